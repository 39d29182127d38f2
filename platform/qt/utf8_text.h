// Texts of the "A" functions: UTF-8 bytes on one side, QString on the other.
#pragma once

#include "platform/win/types.h"

#include <QString>

namespace platform::qt {

// The NUL-terminated UTF-8 text; empty for a null pointer.
QString FromUtf8(LPCSTR text);

// Length of the text in UTF-8 bytes.
int Utf8Length(const QString& text);

// Copies the text as UTF-8 into buffer, NUL-terminated and cut at a character
// boundary to fit bufferSize bytes; returns the bytes copied (without the NUL).
// Copies nothing and returns 0 for a null buffer or a size below 1.
int CopyUtf8(const QString& text, LPSTR buffer, int bufferSize);

// Copies the whole text as UTF-8 and a NUL into a buffer that the caller made big
// enough (Utf8Length + 1 bytes); returns the bytes copied (without the NUL).
int CopyWholeUtf8(const QString& text, LPSTR buffer);

} // namespace platform::qt
