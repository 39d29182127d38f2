#include "platform/framework/win_app.h"
#include "platform/qt/qt_application.h"

namespace {

int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !AfxWinInit()) {
        return -1;
    }
    // There is no application message loop: a program runs its main window modally
    // inside InitInstance, so both answers end the program here.
    app->InitInstance();
    return app->ExitInstance();
}

} // namespace

int AfxWinMain(int argc, char** argv) { return platform::qt::RunPlatform(argc, argv, &RunApplication); }
