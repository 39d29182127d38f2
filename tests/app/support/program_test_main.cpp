// The start of every test program that runs the real program's windows: the Qt
// application prepared as the platform layer prepares it, and the framework's
// application object set up, before any test runs.
#include "platform/framework/framework.h"
#include "platform/qt/platform_notices.h"
#include "platform/qt/qt_application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    platform::qt::SilencePlatformNotices();
    QApplication application(argc, argv);
    platform::qt::ConfigureApplication();
    AfxWinInit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
