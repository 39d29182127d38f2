#include "platform/qt/font_metrics_patch.h"
#include "platform/qt/fonts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRawFont>

using platform::qt::BitmapMetrics;
using platform::qt::WithMetrics;

TEST(FontMetricsPatch, SetsLinesAndAdvancesAtEverySize) {
    QFile file(QString::fromUtf8(platform::qt::kScalableDialogFontFile));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "fonts-wine is not installed";
    const QByteArray outline = file.readAll();
    const quint32 glyph = QRawFont(outline, 11).glyphIndexesForString(QStringLiteral("r")).value(0);
    const QByteArray patched = WithMetrics(outline, {11, 11, 2, {{glyph, 3}}});
    ASSERT_FALSE(patched.isEmpty());
    for (const int size : {11, 22, 33}) {
        const QRawFont font(patched, size);
        EXPECT_EQ(font.ascent(), size) << size;
        EXPECT_EQ(font.descent(), 2 * size / 11) << size;
        EXPECT_EQ(font.advancesForGlyphIndexes({glyph}).value(0).x(), 3 * size / 11) << size;
    }
}

// Whatever a damaged file holds, the patch reads and writes only inside it.
TEST(FontMetricsPatch, RefusesWhatIsNoTrueTypeFontWithItsTables) {
    QByteArray directory(12 + 16, '\0');
    directory[5] = 1; // one table
    QByteArray farTable = directory;
    farTable.replace(12, 4, "hhea");
    farTable[12 + 8] = 0x7F; // at an offset far past the end
    const QByteArray cases[] = {{}, QByteArray(3, '\0'), directory, farTable, QByteArray(64, '\xFF')};
    for (const QByteArray& font : cases)
        EXPECT_TRUE(WithMetrics(font, {11, 11, 2, {{0, 3}}}).isEmpty()) << font.size();
    EXPECT_TRUE(WithMetrics(directory, {0, 11, 2, {}}).isEmpty());
}
