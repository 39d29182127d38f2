#include "ui/viewer_dlg.h"

#include "pci/driver_service.h"
#include "pci/dump_view.h"
#include "pci/early_acquisition.h"
#include "pci/query_devices.h"
#include "pci/snapshot_block.h"
#include "platform/win/errors.h"
#include "present/show_device.h"
#include "ui/about_dlg.h"
#include "ui/device_list.h"
#include "ui/resource.h"

#include <optional>
#include <string>

namespace {

constexpr char kHeaderOnlyCaption[] = "header only";

// Everything zero but the pitch: the font mapper picks a fixed-pitch face of the
// default size.
LOGFONTA DumpFontDescription() {
    LOGFONTA description{};
    description.lfPitchAndFamily = FIXED_PITCH;
    return description;
}

} // namespace

BEGIN_MESSAGE_MAP(CViewerDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_CBN_SELCHANGE(IDC_DEVICE_LIST, OnSelchangeDeviceList)
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_LBN_DBLCLK(IDC_HEX_DUMP, OnDblclkHexDump)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CViewerDlg::CViewerDlg(CWnd* pParent)
    : CDialog(IDD_BUSLENS_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_hAccel(::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_ACCELERATORS))), m_pDevices(nullptr),
      m_nDevices(0), m_nCurrent(0), m_bPrivilegeRefused(false) {
    const LOGFONTA description = DumpFontDescription();
    m_font.CreateFontIndirect(&description);
}

CViewerDlg::~CViewerDlg() {
    if (m_pDevices != nullptr) {
        pci::FreeSnapshot(m_pDevices);
        m_pDevices = nullptr;
    }
    StopDriver(); // whether or not this run started the service
    m_font.DeleteObject();
}

void CViewerDlg::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CViewerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();

    const std::string refreshEntry = AfxLoadString(IDS_REFRESH);
    const std::string detailsEntry = AfxLoadString(IDS_DETAILS);
    const std::string aboutEntry = AfxLoadString(IDS_ABOUTBOX);
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (!refreshEntry.empty() && systemMenu != nullptr) {
        systemMenu->AppendMenu(MF_STRING, IDM_REFRESH, refreshEntry.c_str());
    }
    if (!detailsEntry.empty() && systemMenu != nullptr) {
        systemMenu->AppendMenu(MF_STRING, IDM_DETAILS, detailsEntry.c_str());
    }
    if (!aboutEntry.empty() && systemMenu != nullptr) {
        systemMenu->AppendMenu(MF_SEPARATOR);
        systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutEntry.c_str());
    }
    // A double click on the hex dump opens the Details window.
    if (CWnd* dump = GetDlgItem(IDC_HEX_DUMP); dump != nullptr) {
        dump->ModifyStyle(0, LBS_NOTIFY);
    }

    char caption[256] = {};
    ::GetWindowTextA(m_hWnd, caption, sizeof caption);
    m_strFormCaption = caption;
    const bool fetched = QueryDevices();
    if (!fetched) {
        AfxMessageBox(pci::kNoPciData, MB_OK | MB_ICONSTOP);
    }
    // Without the privilege, the window shows what every user may read.
    if (fetched || (m_bPrivilegeRefused && pci::OpenHeaderOnlyView() == ERROR_SUCCESS && QueryDevices())) {
        ShowDevice();
    }
    ShowViewInCaption();
    return TRUE; // the focus goes to the first tab stop, the device list
}

void CViewerDlg::OnSelchangeDeviceList() {
    const LRESULT position = SendDlgItemMessage(IDC_DEVICE_LIST, CB_GETCURSEL, 0, 0);
    if (position == CB_ERR) {
        return;
    }
    // Unsigned, so that a failed read (CB_ERR) is out of range too.
    const auto index = static_cast<ULONG_PTR>(
        SendDlgItemMessage(IDC_DEVICE_LIST, CB_GETITEMDATA, static_cast<WPARAM>(position), 0));
    if (index < m_nDevices) {
        m_nCurrent = static_cast<DWORD>(index);
        ShowDevice();
    }
}

void CViewerDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The low four bits of a system command belong to the platform.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
    } else if ((nID & 0xFFF0) == IDM_REFRESH) {
        OnRefresh();
    } else if ((nID & 0xFFF0) == IDM_DETAILS) {
        OnDetails();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CViewerDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CViewerDlg::OnDetails() {
    const bool opening = m_details.GetSafeHwnd() == nullptr;
    m_details.Open(this);
    if (opening && m_nDevices > 0) {
        m_details.ShowFunction(m_pDevices, m_nDevices, m_nCurrent);
    }
}

void CViewerDlg::OnDblclkHexDump() { OnDetails(); }

// Minimized, the window shows its icon centred in the client area.
void CViewerDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CViewerDlg::OnQueryDragIcon() { return m_hIcon; }

BOOL CViewerDlg::PreTranslateMessage(MSG* pMsg) {
    return (m_hAccel != nullptr && ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg)) || CDialog::PreTranslateMessage(pMsg);
}

// A new snapshot through the same device and request as the start's: the list is
// built again in the driver's order and stays on the shown slot while it exists.
// Without one, what is shown stays, after the message.
void CViewerDlg::OnRefresh() {
    PciDeviceRecord* devices = nullptr;
    DWORD count = 0;
    if (pci::ReloadDump() != ERROR_SUCCESS || !AcquireForRefresh(devices, count)) {
        pci::FreeSnapshot(devices);
        AfxMessageBox(pci::kNoPciData, MB_OK | MB_ICONSTOP);
        return;
    }
    DWORD current = 0;
    if (m_pDevices != nullptr) {
        const PciDeviceRecord& shown = m_pDevices[m_nCurrent];
        for (DWORD i = 0; i < count; ++i) {
            if (devices[i].busNumber == shown.busNumber && devices[i].slotNumber == shown.slotNumber) current = i;
        }
    }
    // The same functions in the same order keep the list as it is.
    const bool sameFunctions = ui::ListsTheSameFunctions(m_pDevices, m_nDevices, devices, count);
    pci::FreeSnapshot(m_pDevices);
    m_pDevices = devices;
    m_nDevices = count;
    m_nCurrent = current;
    if (sameFunctions) {
        SendDlgItemMessage(IDC_DEVICE_LIST, CB_SETCURSEL, m_nCurrent, 0);
    } else {
        SendDlgItemMessage(IDC_DEVICE_LIST, CB_RESETCONTENT, 0, 0);
        ui::ListDevices(::GetDlgItem(m_hWnd, IDC_DEVICE_LIST), m_pDevices, m_nDevices, m_nCurrent);
    }
    ShowDevice(true);
}

// The view without privilege asks for it again; refused once more, it stays what
// every user may read.
bool CViewerDlg::AcquireForRefresh(PciDeviceRecord*& devices, DWORD& count) {
    if (!pci::IsHeaderOnlyView()) {
        return !pci::AcquireDevices(devices, count).has_value();
    }
    pci::CloseLocalView();
    const std::optional<pci::AcquisitionFailure> failure = pci::AcquireDevices(devices, count);
    if (!failure.has_value()) {
        ShowViewInCaption();
        return true;
    }
    pci::FreeSnapshot(devices);
    devices = nullptr;
    const bool refused = failure->service.has_value() && pci::IsPrivilegeRefused(*failure->service);
    return pci::OpenHeaderOnlyView() == ERROR_SUCCESS && refused && !pci::AcquireDevices(devices, count).has_value();
}

void CViewerDlg::OnDestroy() {
    WinHelp(0L, HELP_QUIT);
    CDialog::OnDestroy();
}

// A dump's caption names its file after the form's own caption, the view without
// privilege says that it holds the header only; the live machine keeps the form's.
void CViewerDlg::ShowViewInCaption() {
    const std::string& dump = pci::OpenDumpName();
    const std::string view = !dump.empty() ? dump : pci::IsHeaderOnlyView() ? kHeaderOnlyCaption : "";
    SetWindowText(view.empty() ? m_strFormCaption.c_str() : (m_strFormCaption + " - " + view).c_str());
}

// The service control's failure, where it has a message, is shown here.
bool CViewerDlg::QueryDevices() {
    const std::optional<pci::AcquisitionFailure> failure = pci::TakeAcquisition(m_pDevices, m_nDevices);
    if (failure.has_value()) {
        if (failure->service.has_value()) {
            m_bPrivilegeRefused = pci::IsPrivilegeRefused(*failure->service);
            if (const std::string text = pci::ServiceFailureText(*failure->service); !text.empty()) {
                AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP);
            }
        }
        return false;
    }
    ui::ListDevices(::GetDlgItem(m_hWnd, IDC_DEVICE_LIST), m_pDevices, m_nDevices, m_nCurrent);
    return true;
}

void CViewerDlg::ShowDevice(bool refreshed) {
    present::ShowDevice(m_hWnd, m_pDevices[m_nCurrent], m_font);
    m_details.ShowFunction(m_pDevices, m_nDevices, m_nCurrent, refreshed);
}

bool CViewerDlg::StopDriver() { return pci::StopDevicesDriver(); }
