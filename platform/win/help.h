// The help viewer.
#pragma once

#include "platform/win/types.h"

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;

// HELP_CONTEXT shows topic `data` of `helpFile`, an absolute path taken as bytes:
// the desktop's opener (xdg-open) gets the HTML page at its section for the topic,
// "#context-" and the number in hexadecimal. HELP_QUIT tells the viewer that
// `window` no longer needs it. FALSE when the viewer cannot be started or the file
// is not there.
BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data);
