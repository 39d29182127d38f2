#include "platform/qt/fonts.h"

#include "platform/qt/dialog_units.h"
#include "platform/qt/gdi_objects.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <cstdlib>
#include <cstring>

namespace platform::qt {
namespace {

// The family that the dialog font file gives, loaded once; the fallback without it.
const QString& DialogFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kDialogFontFile));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString::fromUtf8(kDialogFontFallback) : families.first();
    }();
    return family;
}

bool IsDialogFace(const QString& face) {
    return face.isEmpty() || face.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
           face.startsWith(u"MS Shell Dlg", Qt::CaseInsensitive);
}

// Liberation Mono where it is installed, so that the face does not depend on what
// the machine's fontconfig takes for "monospace" (a face of double-width glyphs
// too is not fixed-pitch to Qt); else the system's fixed font, else any monospace.
QFont FixedPitchFont() {
    QFont font(QString::fromUtf8(kFixedPitchFamily));
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    if (!QFontInfo(font).fixedPitch()) {
        font = QFont(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    return font;
}

} // namespace

QFont DialogFont(const QString& faceName, int pointSize) {
    QFont font(IsDialogFace(faceName) ? DialogFamily() : faceName);
    font.setPixelSize(MulDiv(pointSize > 0 ? pointSize : 8, 96, 72));
    return font;
}

QFont DescribedFont(const LOGFONTA& description) {
    const std::size_t faceLength = strnlen(description.lfFaceName, LF_FACESIZE);
    const QString face = QString::fromUtf8(description.lfFaceName, static_cast<qsizetype>(faceLength));
    QFont font = (description.lfPitchAndFamily & 0x3) == FIXED_PITCH ? FixedPitchFont() : QApplication::font();
    if (!face.isEmpty())
        font.setFamily(face);
    const int height = std::abs(description.lfHeight);
    font.setPixelSize(height ? height : QFontInfo(QApplication::font()).pixelSize());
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
