#include "platform/framework/center_window.h"

namespace framework {
namespace {

// The left (or top) edge of a window of `size` centred between `low` and `high`,
// kept inside [areaLow, areaHigh].
LONG CenteredEdge(LONG size, LONG low, LONG high, LONG areaLow, LONG areaHigh) {
    LONG edge = (low + high) / 2 - size / 2;
    if (edge < areaLow) {
        edge = areaLow;
    } else if (edge + size > areaHigh) {
        edge = areaHigh - size;
    }
    return edge;
}

} // namespace

POINT CenteredPosition(const RECT& window, const RECT& center, const RECT& workArea) {
    return POINT{
        CenteredEdge(window.right - window.left, center.left, center.right, workArea.left, workArea.right),
        CenteredEdge(window.bottom - window.top, center.top, center.bottom, workArea.top, workArea.bottom),
    };
}

} // namespace framework
