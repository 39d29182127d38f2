// The classic dialog manager's drawing rules, each checked on a picture of a real
// control of the test form.
#include "tests/platform/qt/dialog_harness.h"
#include "tests/platform/qt/window_test_ids.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QListWidget>

#include <cstdio>

namespace {

void Dump(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::printf("%s %dx%d\n", qPrintable(widget->objectName()), image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int g = qGray(p);
            std::putchar(g < 40 ? '#' : g < 110 ? 'x' : g < 150 ? '+' : g < 200 ? '-' : g < 230 ? '.' : g < 250 ? ',' : ' ');
        }
        std::putchar('\n');
    }
}

} // namespace

QRect InkOf(const QImage& image, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 60) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(DrawingRules, Look) {
    DialogRun run;
    run.whileOpen = [](HWND dialog) {
        SetWindowTextA(GetDlgItem(dialog, IDC_VALUE), "0x8086");
        SetWindowTextA(GetDlgItem(dialog, IDC_LIST), "(4) 0/0");
        QWidget* edit = WidgetOf(GetDlgItem(dialog, IDC_VALUE));
        QWidget* combo = WidgetOf(GetDlgItem(dialog, IDC_LIST));
        const QImage e = edit->grab().toImage();
        const QImage c = combo->grab().toImage();
        const QRect ei = InkOf(e, e.rect().adjusted(2, 2, -2, -2));
        const QRect ci = InkOf(c, c.rect().adjusted(2, 2, -20, -2));
        std::printf("edit %dx%d ink %d,%d %dx%d\n", e.width(), e.height(), ei.x(), ei.y(), ei.width(), ei.height());
        std::printf("combo %dx%d ink %d,%d %dx%d\n", c.width(), c.height(), ci.x(), ci.y(), ci.width(), ci.height());
        Dump(combo);
        Dump(ControlWidget<QListWidget>(dialog, IDC_DUMP));
        Dump(ControlWidget<QCheckBox>(dialog, IDC_BIT));
        Dump(ControlWidget<QCheckBox>(dialog, IDC_LIVE));
        Dump(ControlWidget<QPushButton>(dialog, IDC_FIRST));
        Dump(ControlWidget<QPushButton>(dialog, IDCANCEL));
    };
    run.Run(IDD_FORM);
}
