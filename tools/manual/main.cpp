// buslens_manual TEMPLATE (OUTPUT README)...: writes the manual from its HTML
// template once for each OUTPUT, with the marked picture of the main window
// (rendered headless) in place of @WINDOW_PICTURE@ and the address of the README
// in place of @README@.
#include <QApplication>
#include <QBuffer>
#include <QFile>

#include <cstdio>

#include "platform/qt/platform_notices.h"
#include "platform/qt/qt_application.h"
#include "tools/manual/window_picture.h"

namespace {

QByteArray PngDataUrl(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

bool WriteFile(const char* path, const QByteArray& text) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s TEMPLATE (OUTPUT README)...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::qt::SilencePlatformNotices();
    QApplication application(argc, argv);
    platform::qt::ConfigureApplication();

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QByteArray page = source.readAll();
    const QImage picture = manual::MarkedWindowPicture();
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot open the main window's form\n", argv[0]);
        return 1;
    }
    const QByteArray withPicture = QByteArray(page).replace("@WINDOW_PICTURE@", PngDataUrl(picture));
    for (int i = 2; i < argc; i += 2) {
        if (!WriteFile(argv[i], QByteArray(withPicture).replace("@README@", argv[i + 1]))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
