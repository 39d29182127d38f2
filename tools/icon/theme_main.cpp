// buslens_icon_theme <dir>
// Writes the program's icon for the desktop's icon theme from the same shapes as the
// resource's icon: <dir>/scalable/apps/buslens.svg and <dir>/NxN/apps/buslens.png.
#include "tools/icon/icon_picture.h"
#include "tools/icon/icon_svg.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

bool WriteSvg(const QString& folder) {
    QFile file(folder + "/buslens.svg");
    const std::string svg = buslens::icon::WriteSvg();
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size());
}

bool WritePng(const QString& folder, int size) {
    const std::vector<std::uint32_t> pixels = buslens::icon::DrawSmoothIcon(size);
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), size, size, size * 4, QImage::Format_ARGB32);
    return QDir().mkpath(folder) && image.save(folder + "/buslens.png", "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <dir>\n", argv[0]);
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    bool written = WriteSvg(theme + "/scalable/apps");
    for (const int size : kSizes) {
        written = written && WritePng(QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size), size);
    }
    if (!written) {
        std::fprintf(stderr, "%s: could not write the icons in %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
