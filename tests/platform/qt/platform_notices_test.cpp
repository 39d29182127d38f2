#include "platform/qt/platform_notices.h"

#include <gtest/gtest.h>

#include <QString>

// The tests run on the offscreen platform, whose missing features are no news.
TEST(PlatformNotices, OnlyNoticesAboutTheMachineAreSilenced) {
    struct Case {
        QtMsgType type;
        const char* message;
        bool silenced;
    };
    const Case cases[] = {
        {QtWarningMsg, "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", true},
        {QtWarningMsg, "This plugin does not support propagateSizeHints()", true},
        {QtWarningMsg, "This plugin does not support grabbing the keyboard", true},
        {QtCriticalMsg, "This plugin does not support propagateSizeHints()", false},
        {QtWarningMsg, "QStandardPaths: wrong permissions on runtime directory /tmp/runtime-root", false},
        {QtWarningMsg, "QWidget::setLayout: Attempting to set QLayout on a widget", false},
        {QtWarningMsg, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::qt::IsPlatformNotice(c.type, QString::fromUtf8(c.message)), c.silenced) << c.message;
}
