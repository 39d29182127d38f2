// The application object: checks the platform and runs the main window.
#pragma once

#include "platform/framework/framework.h"

class CViewerApp : public CWinApp {
public:
    CViewerApp();
    ~CViewerApp() override = default;

    // Runs the main window modally; false in every case, so the program ends after it.
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
