#include "platform/system/errno_errors.h"

#include <cerrno>

#include "platform/win/errors.h"

namespace {

constexpr DWORD kErrnoRange = 0x20000000;
constexpr DWORD kErrnoMask = 0xFFFF;

struct ErrnoCode {
    int errnoValue;
    DWORD code;
};

// Where two entries share a code, the first gives the code's text; where two share
// an errno value, the first gives its code.
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {ENOMEM, ERROR_OUTOFMEMORY},
    {EEXIST, ERROR_ALREADY_EXISTS},
    {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
};

} // namespace

DWORD ErrorFromErrno(int errnoValue) {
    for (const ErrnoCode& entry : kErrnoCodes) {
        if (entry.errnoValue == errnoValue) return entry.code;
    }
    return kErrnoRange | (static_cast<DWORD>(errnoValue) & kErrnoMask);
}

int ErrnoOfError(DWORD code) {
    for (const ErrnoCode& entry : kErrnoCodes) {
        if (entry.code == code) return entry.errnoValue;
    }
    if ((code & ~kErrnoMask) == kErrnoRange) return static_cast<int>(code & kErrnoMask);
    return 0;
}

void SetLastErrorFromErrno() { SetLastError(ErrorFromErrno(errno)); }
