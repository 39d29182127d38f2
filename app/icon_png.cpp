// Build-time tool: writes the images of an icon file as PNGs of the desktop's icon
// theme. Usage: buslens_icon_png ICON.ico OUTDIR SIZE... -> OUTDIR/SIZExSIZE/buslens.png
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s ICON.ico OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    QList<QImage> images;
    QImageReader reader(args[1], "ico");
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (reader.jumpToImage(i)) {
            images.append(reader.read());
        }
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        const int size = args[i].toInt();
        const auto image = std::find_if(images.begin(), images.end(),
                                        [size](const QImage& candidate) { return candidate.width() == size; });
        if (image == images.end()) {
            std::fprintf(stderr, "%s has no %dx%d image\n", qPrintable(args[1]), size, size);
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2").arg(args[2]).arg(size);
        if (!QDir().mkpath(folder) || !image->save(folder + "/buslens.png", "PNG")) {
            std::fprintf(stderr, "cannot write %s/buslens.png\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
