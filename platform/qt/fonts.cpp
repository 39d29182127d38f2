#include "platform/qt/fonts.h"

#include "platform/qt/dialog_units.h"
#include "platform/qt/gdi_objects.h"
#include "platform/qt/font_metrics_patch.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>

#include <algorithm>
#include <cstring>

namespace platform::qt {
namespace {

// The em of the bitmap font's 8-point strike, in pixels.
constexpr int kBitmapEm = 11;
// The family of the outline face patched to the bitmap font's metrics.
constexpr char kScaledDialogFamily[] = "BusLens Dialog";
// The line height of a font described with height 0: the system font's, 16 pixels.
constexpr int kDefaultCellHeight = 16;

// The first family of font data added to the application; empty when Qt refuses it.
QString AddedFamily(const QByteArray& data) {
    const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

QByteArray FileContents(const char* path) {
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The glyph of `letter` in `font`, or 0 when it has none.
quint32 GlyphOf(const QRawFont& font, char16_t letter) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar{letter}));
    return glyphs.size() == 1 ? glyphs[0] : 0;
}

// The outline face with the metrics of the bitmap font's 8-point strike: its ascent,
// descent, the height of its letters and the advance of every character of Latin-1,
// each glyph centred on the bitmap glyph's ink, so that a text's ends stand where
// they did.
QByteArray OutlineTwin(const QByteArray& bitmapFile, const QByteArray& outlineFile) {
    const QRawFont bitmap(bitmapFile, kBitmapEm);
    QRawFont outline(outlineFile, kBitmapEm);
    if (!bitmap.isValid() || !outline.isValid())
        return {};
    // At a pixel a font unit, the outline's glyph boxes are exact; in pixels of the em:
    const double unitsToEm = static_cast<double>(kBitmapEm) / outline.unitsPerEm();
    outline.setPixelSize(outline.unitsPerEm());
    const auto outlineInk = [&](quint32 glyph) {
        const QRectF box = outline.boundingRect(glyph);
        return QRectF(box.topLeft() * unitsToEm, box.size() * unitsToEm);
    };
    // The outline's capitals drawn as tall as the bitmap font's.
    const double capitalHeight = outlineInk(GlyphOf(outline, u'H')).height();
    if (capitalHeight <= 0)
        return {};
    BitmapMetrics metrics{kBitmapEm, qRound(bitmap.ascent()), qRound(bitmap.descent()), {},
                          bitmap.boundingRect(GlyphOf(bitmap, u'H')).height() / capitalHeight};
    for (char16_t code = 0x20; code <= 0xFF; ++code) {
        const quint32 from = GlyphOf(bitmap, code), to = GlyphOf(outline, code);
        if (!from || !to)
            continue;
        const QRectF ink = bitmap.boundingRect(from), box = outlineInk(to);
        const double shift = ink.isEmpty() || box.isEmpty()
                                 ? 0
                                 : ink.center().x() - box.center().x() * metrics.glyphScale;
        metrics.advances.push_back({to, qRound(bitmap.advancesForGlyphIndexes({from}).value(0).x()), shift});
    }
    return WithFamily(WithMetrics(outlineFile, metrics), QString::fromUtf8(kScaledDialogFamily));
}

// The family for the dialog's text, each loaded when first needed; the fallback
// without it.
const QString& DialogFamily(bool scaled) {
    static const QString fallback = QString::fromUtf8(kDialogFontFallback);
    if (scaled) {
        static const QString outline =
            AddedFamily(OutlineTwin(FileContents(kDialogFontFile), FileContents(kScalableDialogFontFile)));
        return outline.isEmpty() ? fallback : outline;
    }
    static const QString bitmap = AddedFamily(FileContents(kDialogFontFile));
    return bitmap.isEmpty() ? fallback : bitmap;
}

bool ScreenScales() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->devicePixelRatio() != 1.0;
}

bool IsDialogFace(const QString& face) {
    return face.isEmpty() || face.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
           face.startsWith(u"MS Shell Dlg", Qt::CaseInsensitive);
}

// Whether every letter of the font is as wide as every other, as its metrics say.
bool IsFixedPitch(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(u'0');
    for (const QChar letter : QStringLiteral("iW .lm_"))
        if (metrics.horizontalAdvance(letter) != width)
            return false;
    return width > 0;
}

// Liberation Mono, when it is there and its letters are all as wide; else the
// system's fixed font when it really is one.
QFont FixedPitchFont() {
    QFont font(QString::fromUtf8(kFixedPitchFace));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (QFontInfo(font).family() == font.family() && IsFixedPitch(font))
        return font;
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return IsFixedPitch(system) ? system : font;
}

// The largest pixel size at which the font's lines (ascent and descent) are at most
// `cell` pixels high.
void SetCellHeight(QFont& font, int cell) {
    for (int size = cell; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cell)
            return;
    }
    font.setPixelSize(1);
}

} // namespace

QFont DialogFont(const QString& faceName, int pointSize) {
    QFont font(IsDialogFace(faceName) ? DialogFamily(ScreenScales()) : faceName);
    // Bitmap text knows no kerning; the outline face's pairs would change its widths.
    font.setKerning(false);
    font.setPixelSize(MulDiv(pointSize > 0 ? pointSize : 8, 96, 72));
    return font;
}

QFont DescribedFont(const LOGFONTA& description) {
    const std::size_t faceLength = strnlen(description.lfFaceName, LF_FACESIZE);
    const QString face = QString::fromUtf8(description.lfFaceName, static_cast<qsizetype>(faceLength));
    QFont font = (description.lfPitchAndFamily & 0x3) == FIXED_PITCH ? FixedPitchFont() : QApplication::font();
    if (!face.isEmpty())
        font.setFamily(face);
    if (description.lfHeight < 0)
        font.setPixelSize(-description.lfHeight);
    else
        SetCellHeight(font, description.lfHeight ? description.lfHeight : kDefaultCellHeight);
    if (description.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(description.lfWeight, 1, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    return font;
}

} // namespace platform::qt

HFONT CreateFontIndirectA(const LOGFONTA* description) {
    return description ? platform::qt::AddFont(platform::qt::DescribedFont(*description)) : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) { return platform::qt::RemoveFont(static_cast<HFONT>(object)) ? TRUE : FALSE; }
