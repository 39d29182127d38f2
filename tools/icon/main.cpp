// buslens_icon_gen <icon.ico> [<icon-32.png> <icon-16.png>]
// Writes the program's icon (32 x 32 and 16 x 16) and, when asked, the same pictures
// as PNG files for the desktop's icon theme.
#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_picture.h"

#include <QImage>

#include <cstdio>
#include <fstream>

namespace {

using buslens::icon::Picture;

bool WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WritePng(const char* path, const Picture& picture) {
    QImage image(picture.size, picture.size, QImage::Format_ARGB32);
    for (int y = 0; y < picture.size; ++y) {
        for (int x = 0; x < picture.size; ++x) {
            const auto& pixel = picture.pixels[static_cast<std::size_t>(y * picture.size + x)];
            const auto& rgb = buslens::icon::kPalette[pixel.value_or(0)];
            image.setPixel(x, y, qRgba(rgb.red, rgb.green, rgb.blue, pixel ? 255 : 0));
        }
    }
    return image.save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s <icon.ico> [<icon-32.png> <icon-16.png>]\n", argv[0]);
        return 2;
    }
    const std::vector<Picture> pictures = {buslens::icon::DrawIcon(32), buslens::icon::DrawIcon(16)};
    bool ok = WriteFile(argv[1], buslens::icon::WriteIco(pictures));
    if (argc == 4) {
        ok = WritePng(argv[2], pictures[0]) && WritePng(argv[3], pictures[1]) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "%s: could not write the icon files\n", argv[0]);
        return 1;
    }
    return 0;
}
