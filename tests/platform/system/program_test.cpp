#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/platform/system/scratch_directory.h"
#include "platform/system/test_seams.h"
#include "platform/win/errors.h"
#include "platform/win/system.h"

namespace {

class CurrentDirectory : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(chdir(scratch_.path().c_str()), 0); }
    void TearDown() override { std::filesystem::current_path(previous_); }

    const std::filesystem::path previous_ = std::filesystem::current_path();
    ScratchDirectory scratch_;
};

TEST_F(CurrentDirectory, GivesLengthWrittenOrSizeNeeded) {
    const std::string& path = scratch_.path();
    const DWORD length = static_cast<DWORD>(path.size());
    char buffer[512];
    EXPECT_EQ(GetCurrentDirectoryA(length + 1, buffer), length);
    EXPECT_EQ(buffer, path);

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetCurrentDirectoryA(length, buffer), length + 1);
    EXPECT_EQ(buffer[0], 'x') << "a buffer that is too small is left unwritten";
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
}

TEST_F(CurrentDirectory, RemovedDirectoryFails) {
    const std::string gone = scratch_ / "gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    char buffer[512];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(ProgramModule, NamesTheProgramFile) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const HMODULE module = GetModuleHandleA(nullptr);
    ASSERT_NE(module, nullptr);
    char buffer[4096];
    EXPECT_EQ(GetModuleFileNameA(module, buffer, sizeof buffer), program.size());
    EXPECT_EQ(buffer, program);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer, program.substr(0, 4));
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

class VersionQuery : public testing::Test {
protected:
    void SetUp() override { info_.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA); }
    void TearDown() override { system_test_seams::ResetVersionQuery(); }
    OSVERSIONINFOA info_{};
};

TEST_F(VersionQuery, ReportsNtWithTheKernelRelease) {
    ASSERT_TRUE(GetVersionExA(&info_));
    EXPECT_EQ(info_.dwPlatformId, VER_PLATFORM_WIN32_NT);
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    unsigned major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(system.release, "%u.%u", &major, &minor), 2);
    EXPECT_EQ(info_.dwMajorVersion, major);
    EXPECT_EQ(info_.dwMinorVersion, minor);
}

TEST_F(VersionQuery, WrongSizeIsRefused) {
    info_.dwOSVersionInfoSize = 156;
    EXPECT_FALSE(GetVersionExA(&info_));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(VersionQuery, SeamFailsOrReportsAnotherPlatform) {
    system_test_seams::FailVersionQuery(ERROR_GEN_FAILURE);
    EXPECT_FALSE(GetVersionExA(&info_));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);

    system_test_seams::ResetVersionQuery();
    system_test_seams::ReportVersionPlatform(VER_PLATFORM_WIN32_WINDOWS);
    ASSERT_TRUE(GetVersionExA(&info_));
    EXPECT_EQ(info_.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);

    system_test_seams::ResetVersionQuery();
    ASSERT_TRUE(GetVersionExA(&info_));
    EXPECT_EQ(info_.dwPlatformId, VER_PLATFORM_WIN32_NT);
}

} // namespace
