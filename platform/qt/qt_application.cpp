#include "platform/qt/qt_application.h"

#include "platform/qt/fonts.h"
#include "platform/qt/gdi_objects.h"
#include "platform/qt/headless_run.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace platform::qt {

namespace {

// The program's icon group, which is also the application's icon on the desktop.
constexpr WORD kProgramIcon = 128;

// Qt's "Windows" style with the text of a check box as close to its box as the
// dialog manager puts it, so that short indicators ("Fast", "Mem") fit 25 units.
class DialogStyle final : public QProxyStyle {
public:
    DialogStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

int RunPlatform(int argc, char** argv, int (*body)()) {
    QApplication application(argc, argv);
    ConfigureApplication();
    InstallHeadlessRun();
    return body();
}

void ConfigureApplication() {
    // Check boxes of the "Windows" style fit a 10-unit row, and its read-only fields
    // can look read-only.
    QApplication::setStyle(new DialogStyle);
    QApplication::setFont(DialogFont(QStringLiteral("MS Sans Serif"), 8));
    if (const QIcon* icon = IconFromHandle(LoadIconA(nullptr, MAKEINTRESOURCEA(kProgramIcon))))
        QApplication::setWindowIcon(*icon);
}

} // namespace platform::qt
