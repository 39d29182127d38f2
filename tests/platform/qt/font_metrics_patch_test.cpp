#include "platform/qt/font_metrics_patch.h"
#include "platform/qt/fonts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainterPath>
#include <QRawFont>

using platform::qt::BitmapMetrics;
using platform::qt::WithFamily;
using platform::qt::WithMetrics;

namespace {

QByteArray OutlineFont() {
    QFile file(QString::fromUtf8(platform::qt::kScalableDialogFontFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lines and advances in pixels of the em, the outline drawn 1.25 times its size and
// moved half a pixel right in its advance, at every size.
TEST(FontMetricsPatch, SetsLinesAdvancesAndGlyphPlacesAtEverySize) {
    const QByteArray outline = OutlineFont();
    if (outline.isEmpty())
        GTEST_SKIP() << "fonts-liberation is not installed";
    const quint32 glyph = QRawFont(outline, 11).glyphIndexesForString(QStringLiteral("r")).value(0);
    const QByteArray patched = WithMetrics(outline, {11, 11, 2, {{glyph, 3, 0.5}}, 1.25});
    ASSERT_FALSE(patched.isEmpty());
    for (const int size : {11, 22, 33}) {
        const QRawFont font(patched, size);
        EXPECT_EQ(font.ascent(), size) << size;
        EXPECT_EQ(font.descent(), 2 * size / 11) << size;
        EXPECT_EQ(font.advancesForGlyphIndexes({glyph}).value(0).x(), 3 * size / 11) << size;
        const QRectF before = QRawFont(outline, size).pathForGlyph(glyph).boundingRect();
        const QRectF after = font.pathForGlyph(glyph).boundingRect();
        EXPECT_NEAR(after.height(), before.height() * 1.25, 0.05) << size;
        EXPECT_NEAR(after.left(), before.left() * 1.25 + 0.5 * size / 11, 0.05) << size;
    }
}

// The font goes by the new name only, whatever it was called before.
TEST(FontMetricsPatch, GivesTheFontAFamilyOfItsOwn) {
    const QByteArray outline = OutlineFont();
    if (outline.isEmpty())
        GTEST_SKIP() << "fonts-liberation is not installed";
    const QByteArray renamed = WithFamily(outline, QStringLiteral("Patched Face"));
    EXPECT_EQ(QRawFont(renamed, 11).familyName(), QStringLiteral("Patched Face"));
    EXPECT_EQ(QRawFont(renamed, 11).glyphIndexesForString(QStringLiteral("r")),
              QRawFont(outline, 11).glyphIndexesForString(QStringLiteral("r")));
}

// Whatever a damaged file holds, the patch reads and writes only inside it.
TEST(FontMetricsPatch, RefusesWhatIsNoTrueTypeFontWithItsTables) {
    QByteArray directory(12 + 16, '\0');
    directory[5] = 1; // one table
    QByteArray farTable = directory;
    farTable.replace(12, 4, "hhea");
    farTable[12 + 8] = 0x7F; // at an offset far past the end
    const QByteArray cases[] = {{}, QByteArray(3, '\0'), directory, farTable, QByteArray(64, '\xFF')};
    for (const QByteArray& font : cases) {
        EXPECT_TRUE(WithMetrics(font, {11, 11, 2, {{0, 3}}}).isEmpty()) << font.size();
        EXPECT_TRUE(WithFamily(font, QStringLiteral("Patched Face")).isEmpty()) << font.size();
    }
    EXPECT_TRUE(WithMetrics(directory, {0, 11, 2, {}}).isEmpty());
    const QByteArray outline = OutlineFont();
    if (!outline.isEmpty()) {
        EXPECT_TRUE(WithMetrics(outline, {11, 11, 2, {}, 0}).isEmpty());
    }
}
