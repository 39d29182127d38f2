// The desktop entry and the AppStream metainfo as their own validators judge them,
// and the saved dump that the metainfo's screenshot shows.
#include "tests/app/support/program_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) outcome.output.append(chunk, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool Installed(const std::string& tool) { return RunCommand("command -v " + tool).status == 0; }

TEST(DesktopMetadata, TheDesktopEntryValidatesWithoutAHint) {
    if (!Installed("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    const Outcome outcome = RunCommand("desktop-file-validate '" BUSLENS_DESKTOP_ENTRY "'");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output, "");
}

// The component's id is the desktop entry's name: without a web domain of its own the
// program has no reverse-DNS name, which the validator only advises.
TEST(DesktopMetadata, TheMetainfoValidates) {
    if (!Installed("appstreamcli")) GTEST_SKIP() << "appstreamcli (appstream) is not installed";
    const Outcome outcome =
        RunCommand("appstreamcli validate --no-net --no-color --override=cid-desktopapp-is-not-rdns=info '" BUSLENS_METAINFO "'");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// The screenshot's machine is written as lspci -D -n -xxx writes it: the real lspci
// and the program both read it back to the very same text.
TEST(DesktopMetadata, TheScreenshotsDumpReadsBackAsWritten) {
    std::ostringstream dump;
    dump << std::ifstream(BUSLENS_SCREENSHOT_DUMP, std::ios::binary).rdbuf();
    ASSERT_FALSE(dump.str().empty());

    const auto saved = test_support::RunProgram({"--save", "-", BUSLENS_SCREENSHOT_DUMP}, std::filesystem::current_path());
    EXPECT_EQ(saved.status, 0) << saved.errors;
    EXPECT_EQ(saved.output, dump.str());

    if (!Installed("lspci")) GTEST_SKIP() << "lspci (pciutils) is not installed";
    const Outcome listed = RunCommand("lspci -F '" BUSLENS_SCREENSHOT_DUMP "' -D -n -xxx 2>/dev/null");
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output, dump.str());
}

} // namespace
