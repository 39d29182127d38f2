// The program's icon drawn from its one list of shapes: the resource's images as
// committed, and the desktop icon theme's drawing and pictures.
#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// `path` under the tree that the environment variable names.
std::string Under(const char* variable, const std::string& path) { return std::getenv(variable) + path; }

TEST(IconDrawing, TheCommittedIconIsWhatTheShapesDraw) {
    std::ifstream file(Under("BUSLENS_SOURCE_DIR", "/ui/buslens.ico"), std::ios::binary);
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(buslens::icon::WriteIco({buslens::icon::DrawIcon(32), buslens::icon::DrawIcon(16)}), committed);
}

TEST(IconDrawing, TheThemeHasTheDrawingAndAPictureOfEverySize) {
    const std::filesystem::path theme = std::filesystem::temp_directory_path() / ("icon_theme_" + std::to_string(getpid()));
    ASSERT_EQ(std::system((Under("BUSLENS_BUILD_DIR", "/bin/buslens_icon_theme '") + theme.string() + "'").c_str()), 0);

    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage picture(QString::fromStdString(theme / (std::to_string(size) + "x" + std::to_string(size)) /
                                                    "apps/buslens.png"));
        ASSERT_EQ(picture.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the top-left corner is outside every shape";
        // The middle of the chip, at (6, 9.5) of 32 units: black, whole.
        EXPECT_EQ(picture.pixel(6 * size / 32, 19 * size / 64), qRgba(0, 0, 0, 255));
    }

    QFile drawing(QString::fromStdString(theme / "scalable/apps/buslens.svg"));
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&drawing);
    std::size_t shapes = 0;
    while (svg.readNext() != QXmlStreamReader::Invalid && !svg.atEnd()) {
        if (!svg.isStartElement()) continue;
        if (svg.name() == u"svg") {
            EXPECT_EQ(svg.attributes().value("viewBox"), u"0 0 32 32");
        }
        if (svg.name() == u"rect" || svg.name() == u"circle") ++shapes;
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(shapes, buslens::icon::kShapes.size());
    std::filesystem::remove_all(theme);
}

} // namespace
