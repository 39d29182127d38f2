// The application object and the framework's global operations.
#pragma once

#include <string>

#include "platform/framework/cmd_target.h"
#include "platform/win/window.h"

class CWnd;

// String number of the application's title, when the program defines one.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

class CWinApp : public CCmdTarget {
public:
    // The one application object registers itself; AfxGetApp() returns it.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    // Called once at start; the program's own start-up. Returning FALSE ends it.
    virtual BOOL InitInstance();
    // Called as the program ends; its result is the program's exit code.
    virtual int ExitInstance();

    HICON LoadIcon(UINT iconId) const;

    // The standard ID_HELP handler: the help topic of the main window (or else of the
    // active framework window) from the application's help file.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    // The application's title: the name given to the constructor, else string
    // AFX_IDS_APP_TITLE, else the program file's name without its extension.
    LPCSTR m_pszAppName = nullptr;
    // The program's manual: the program file's path with its extension replaced by
    // ".html" (framework::HelpFilePath).
    LPCSTR m_pszHelpFilePath = nullptr;

private:
    friend BOOL AfxWinInit();
    std::string m_appName;
    std::string m_helpFilePath;
};

CWinApp* AfxGetApp();
// The module whose resources the program loads: the program itself.
HINSTANCE AfxGetResourceHandle();

// Sets up the application object's title and help file path. AfxWinMain calls it;
// a program that starts the platform layer itself calls it before using the framework.
BOOL AfxWinInit();
// The program's start: starts the platform layer, then AfxWinInit, InitInstance
// and ExitInstance; returns ExitInstance's result (-1 without an application object).
int AfxWinMain(int argc, char** argv);

// A modal message box owned by the active window (or the main window), captioned
// with the application's title. `helpId` is accepted for the classic signature;
// this layer's message boxes have no help button.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);

// String `id` of the program's resources; empty when it does not exist.
std::string AfxLoadString(UINT id);
