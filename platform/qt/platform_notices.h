// Notices that Qt prints about the machine rather than the program: that
// XDG_RUNTIME_DIR is not set (Qt then uses a directory of its own), and, on the
// offscreen platform of headless runs, which window-system features it lacks.
// Every other message goes where it went before.
#pragma once

#include <QtGlobal>

class QString;

namespace platform::qt {

// Whether the message is one of those notices.
bool IsPlatformNotice(QtMsgType type, const QString& message);

// Installs the filter; before the QApplication is made, so that its own start is
// covered too.
void SilencePlatformNotices();

} // namespace platform::qt
