#include "platform/qt/platform_notices.h"

#include <QGuiApplication>
#include <QString>

namespace platform::qt {
namespace {

QtMessageHandler previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!IsPlatformNotice(type, message))
        previous(type, context, message);
}

} // namespace

bool IsPlatformNotice(QtMsgType type, const QString& message) {
    if (type != QtWarningMsg)
        return false;
    if (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "))
        return true;
    return message.startsWith(u"This plugin does not support ") &&
           QGuiApplication::platformName() == u"offscreen";
}

void SilencePlatformNotices() {
    if (previous)
        return;
    previous = qInstallMessageHandler(Filter);
}

} // namespace platform::qt
