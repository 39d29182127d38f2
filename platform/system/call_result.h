// The BOOL result of a call from the error code of its work.
#pragma once

#include "platform/win/errors.h"

// TRUE for ERROR_SUCCESS; otherwise FALSE, with `error` as the last error.
inline BOOL Succeeded(DWORD error) {
    if (error == ERROR_SUCCESS) return TRUE;
    SetLastError(error);
    return FALSE;
}
