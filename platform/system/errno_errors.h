// Error codes for the C library's errno values.
#pragma once

#include "platform/win/types.h"

// The Windows code of the same meaning where there is one; otherwise a code of
// this layer's own range (bit 29, the range Windows leaves to applications) that
// keeps the errno value, so that its text can still be the C library's.
DWORD ErrorFromErrno(int errnoValue);

// The errno value whose C library text is the text of `code`, or 0 for none.
int ErrnoOfError(DWORD code);

// SetLastError(ErrorFromErrno(errno)).
void SetLastErrorFromErrno();
