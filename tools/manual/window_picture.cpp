#include "tools/manual/window_picture.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <vector>

#include "form/control_ids.h"
#include "platform/win/gdi.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "present/show_device.h"
#include "ui/resource.h"

namespace manual {
namespace {

// The marks, numbered from 1 in this order: the controls each one frames (of the
// base address indicators, the first row's). The manual's table of fields follows
// the same numbers.
const std::vector<std::vector<int>> kMarks = {
    {IDC_DEVICE_LIST},
    {IDC_VENDOR_NAME, IDC_DEVICE_NAME},
    {IDC_ABOUT, ID_HELP, IDCANCEL},
    {IDC_VENDOR_ID, IDC_DEVICE_ID},
    {IDC_STATUS},
    {IDC_STATUS_PE, IDC_STATUS_SE, IDC_STATUS_MA, IDC_STATUS_TA, IDC_STATUS_SA, IDC_STATUS_FAST, IDC_STATUS_MED, IDC_STATUS_SLOW,
     IDC_STATUS_DP, IDC_STATUS_B2B},
    {IDC_COMMAND},
    {IDC_COMMAND_B2B, IDC_COMMAND_SERR, IDC_COMMAND_WAIT, IDC_COMMAND_PE, IDC_COMMAND_VGA, IDC_COMMAND_MWI,
     IDC_COMMAND_SPC, IDC_COMMAND_BUSM, IDC_COMMAND_MEM, IDC_COMMAND_IO},
    {IDC_BASE_CLASS, IDC_SUB_CLASS, IDC_BASE_CLASS_NAME, IDC_SUB_CLASS_NAME, IDC_PROG_IF},
    {IDC_REVISION_ID, IDC_BIST, IDC_LATENCY, IDC_CACHE_LINE},
    {IDC_BAR0, IDC_BAR1, IDC_BAR2, IDC_BAR3, IDC_BAR4, IDC_BAR5},
    {IDC_BAR0_IO, IDC_BAR0_PREFETCH, IDC_BAR0_32, IDC_BAR0_1MB, IDC_BAR0_64},
    {IDC_RESERVED_28, IDC_RESERVED_2C, IDC_RESERVED_34, IDC_RESERVED_38},
    {IDC_ROM_ADDRESS, IDC_ROM_ENABLE},
    {IDC_MIN_GNT, IDC_MAX_LAT},
    {IDC_INTERRUPT_LINE, IDC_INTERRUPT_PIN, IDC_PIN_A, IDC_PIN_B, IDC_PIN_C, IDC_PIN_D},
    {IDC_HEX_DUMP},
};

// A host bridge as the window shows it: vendor 0x8086, device 0x1237, command 6,
// status 0x0280, revision 2, class 6/0, latency timer 32.
PciDeviceRecord SampleFunction() {
    PciDeviceRecord record{};
    const std::initializer_list<std::uint8_t> header = {0x86, 0x80, 0x37, 0x12, 0x06, 0x00, 0x80, 0x02,
                                                        0x02, 0x00, 0x00, 0x06, 0x00, 0x20, 0x00, 0x00};
    std::copy(header.begin(), header.end(), record.configSpace);
    return record;
}

// Frames each control of every mark and puts the mark's number in its first one.
void DrawMarks(QImage& picture, const QWidget& window) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(200, 0, 0);
    QFont font = painter.font();
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    for (std::size_t i = 0; i < kMarks.size(); ++i) {
        QRectF first;
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        for (int id : kMarks[i]) {
            const auto* control = window.findChild<QWidget*>(QString::number(id));
            if (control == nullptr)
                continue;
            const QRectF frame = QRectF(control->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5);
            painter.drawRect(frame);
            if (first.isNull())
                first = frame;
        }
        // At the right end of the first control, where its text leaves room.
        const QRectF badge(first.right() - 13, first.center().y() - 5.5, 11, 11);
        painter.setBrush(ink);
        painter.drawEllipse(badge);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
    }
}

INT_PTR PictureProcedure(HWND dialog, UINT message, WPARAM, LPARAM picture) {
    if (message != WM_INITDIALOG)
        return FALSE;
    SendDlgItemMessageA(dialog, IDC_DEVICE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("(0) 0/0"));
    SendDlgItemMessageA(dialog, IDC_DEVICE_LIST, CB_SETCURSEL, 0, 0);
    LOGFONTA description{};
    description.lfPitchAndFamily = FIXED_PITCH;
    const HFONT dumpFont = CreateFontIndirectA(&description);
    present::ShowDevice(dialog, SampleFunction(), dumpFont);
    // Once shown and painted.
    QTimer::singleShot(0, [dialog, dumpFont, picture] {
        QWidget* window = QApplication::activeModalWidget();
        if (window != nullptr) {
            QImage image = window->grab().toImage();
            DrawMarks(image, *window);
            *reinterpret_cast<QImage*>(picture) = image;
        }
        EndDialog(dialog, IDOK);
        DeleteObject(dumpFont);
    });
    return TRUE;
}

} // namespace

QImage MarkedWindowPicture() {
    QImage picture;
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_BUSLENS_DIALOG), nullptr, PictureProcedure,
                    reinterpret_cast<LPARAM>(&picture));
    return picture;
}

} // namespace manual
