#include "ui/about_dlg.h"

#include "ui/resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Created without a parent, the box has the main window as its owner.
    CenterWindow();
    return TRUE; // the focus goes to the first tab stop, "OK"
}
