// buslens_icon_gen <icon.ico>
// Writes the program's icon: a 32 x 32 and a 16 x 16 picture, 16 colours each.
#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_picture.h"

#include <cstdio>
#include <fstream>

namespace {

bool WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icon.ico>\n", argv[0]);
        return 2;
    }
    const std::vector<buslens::icon::Picture> pictures = {buslens::icon::DrawIcon(32), buslens::icon::DrawIcon(16)};
    if (!WriteFile(argv[1], buslens::icon::WriteIco(pictures))) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
