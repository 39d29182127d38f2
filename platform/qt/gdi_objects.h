// The fonts and icons behind HFONT and HICON handles.
#pragma once

#include "platform/win/types.h"

#include <QFont>
#include <QIcon>

#include <cstdint>

namespace platform::qt {

// The system's icon size (SM_CXICON, SM_CYICON): icons are drawn at it.
inline constexpr int kIconSize = 32;

HFONT AddFont(const QFont& font);
// Null for a handle that names no live font.
const QFont* FontFromHandle(HFONT font);
bool RemoveFont(HFONT font);

// Icon group `id` of the program's resources, read once through Qt's ICO reader and
// kept for the program's life; null when the group is absent or unreadable.
HICON ProgramIcon(std::uint16_t id);
// Null for a handle that names no icon.
const QIcon* IconFromHandle(HICON icon);

} // namespace platform::qt
