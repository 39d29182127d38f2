// The About box: template 100, centred over the main window, closed by "OK",
// Escape or its close box.
#pragma once

#include "platform/framework/framework.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override = default;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
