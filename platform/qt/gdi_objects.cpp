#include "platform/qt/gdi_objects.h"

#include "platform/qt/handle_table.h"
#include "platform/resources/resources.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <map>

namespace platform::qt {
namespace {

HandleTable<HFONT, QFont>& Fonts() {
    static HandleTable<HFONT, QFont> fonts;
    return fonts;
}

HandleTable<HICON, QIcon>& Icons() {
    static HandleTable<HICON, QIcon> icons;
    return icons;
}

// Every image of an .ico file, in the sizes it holds.
QIcon ReadIcon(const std::vector<std::uint8_t>& file) {
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    QIcon icon;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (!reader.jumpToNextImage())
            break;
    }
    return icon;
}

} // namespace

HFONT AddFont(const QFont& font) { return Fonts().Add(std::make_unique<QFont>(font)); }
const QFont* FontFromHandle(HFONT font) { return Fonts().Find(font); }
bool RemoveFont(HFONT font) { return Fonts().Remove(font); }

HICON ProgramIcon(std::uint16_t id) {
    static std::map<std::uint16_t, HICON> loaded;
    if (const auto found = loaded.find(id); found != loaded.end())
        return found->second;
    const auto file = resources::AssembleIconFile(resources::ProgramResources(), id);
    QIcon icon = file.empty() ? QIcon() : ReadIcon(file);
    const HICON handle = icon.isNull() ? nullptr : Icons().Add(std::make_unique<QIcon>(std::move(icon)));
    loaded[id] = handle;
    return handle;
}

const QIcon* IconFromHandle(HICON icon) { return Icons().Find(icon); }

} // namespace platform::qt
