#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/system/errno_errors.h"
#include "platform/win/errors.h"

namespace {

// The system's text for `code` through the 1024-character buffer the program uses.
std::string SystemText(DWORD code) {
    char buffer[1024];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, buffer, sizeof buffer, nullptr);
    return std::string(buffer, length);
}

// errno values without a Windows code keep their value in the layer's own range
// (bit 29); every code carries the C library's text of its errno value.
TEST(ErrorText, CodesFromErrnoCarryTheCLibraryText) {
    const struct {
        int errnoValue;
        DWORD code;
        const char* text;
    } cases[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND, "No such file or directory\r\n"},
        {EACCES, ERROR_ACCESS_DENIED, "Permission denied\r\n"},
        {EPERM, ERROR_ACCESS_DENIED, "Permission denied\r\n"},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory\r\n"},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE, "File name too long\r\n"},
        {EEXIST, ERROR_ALREADY_EXISTS, "File exists\r\n"},
        {ENOSPC, 0x20000000 | 28, "No space left on device\r\n"},
        {EIO, 0x20000000 | 5, "Input/output error\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        EXPECT_EQ(ErrorFromErrno(c.errnoValue), c.code);
        EXPECT_EQ(SystemText(c.code), c.text);
    }
}

TEST(ErrorText, ServiceManagerCodesHaveTextsOfTheirOwn) {
    for (const DWORD code : {ERROR_SERVICE_EXISTS, ERROR_SERVICE_ALREADY_RUNNING, ERROR_SERVICE_DOES_NOT_EXIST,
                             ERROR_SERVICE_NOT_ACTIVE, ERROR_INVALID_HANDLE, ERROR_INSUFFICIENT_BUFFER,
                             ERROR_INVALID_FUNCTION, ERROR_BAD_FORMAT, ERROR_PROC_NOT_FOUND, ERROR_FILE_CORRUPT}) {
        const std::string text = SystemText(code);
        EXPECT_GT(text.size(), 2u) << code;
        EXPECT_TRUE(text.ends_with(".\r\n")) << code << ": " << text;
    }
    EXPECT_EQ(SystemText(ERROR_SERVICE_DOES_NOT_EXIST), "The service is not registered.\r\n");
    EXPECT_EQ(SystemText(ERROR_PATH_NOT_FOUND), "The system cannot find the path specified.\r\n")
        << "the code of a missing directory has no text of ENOTDIR's";
}

TEST(ErrorText, NoTextOrNoRoomGivesZero) {
    char buffer[1024];
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x1234567, 0, buffer, sizeof buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);

    // "No such file or directory\r\n" is 27 characters: it needs 28 with the terminator.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, buffer, 27, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_FILE_NOT_FOUND, 0, buffer, 28, nullptr),
              27u);
    EXPECT_STREQ(buffer, "No such file or directory\r\n");
}

TEST(ErrorText, LastErrorBelongsToEachThread) {
    SetLastError(ERROR_SERVICE_EXISTS);
    DWORD seenByOther = 1;
    std::thread other([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
    });
    other.join();
    EXPECT_EQ(seenByOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_SERVICE_EXISTS);
}

} // namespace
