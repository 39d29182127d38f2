// The arithmetic of CWnd::CenterWindow, on its own so that it can be checked on
// known rectangles.
#pragma once

#include "platform/win/types.h"

namespace framework {

// The top-left corner for `window` (only its size counts) centred on `center`: each
// edge is the centre of `center` minus half the window's size, both in integer
// division toward zero; an edge sticking out of `workArea` is then moved back to the
// work area's left or top edge, or else so that the right or bottom edge meets the
// work area's.
POINT CenteredPosition(const RECT& window, const RECT& center, const RECT& workArea);

} // namespace framework
