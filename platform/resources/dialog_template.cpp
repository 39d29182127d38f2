// The plain dialog template (DLGTEMPLATE): a header, the menu, class, caption and font,
// then per control (each aligned to four bytes) its DLGITEMTEMPLATE, class, text and
// creation data.
#include "platform/resources/byte_reader.h"
#include "platform/resources/resources.h"

#include <array>

namespace platform::resources {

namespace {

constexpr std::uint32_t kSetFont = 0x40;            // DS_SETFONT
constexpr std::uint32_t kExtendedMarker = 0xFFFF0001; // first DWORD of DLGTEMPLATEEX

// The predefined window classes by their ordinals 0x80 to 0x85.
constexpr std::array<const char*, 6> kPredefinedClasses = {"button",    "edit",    "static",
                                                           "listbox",   "scrollbar", "combobox"};

// "#" and the number for an ordinal. The number is appended to "#" rather than "#"
// inserted before it: GCC 12 at -O3 misreads the insertion as an overlapping copy.
std::string NameOf(const ByteReader::NameOrOrdinal& field) {
    if (!field.ordinal) {
        return field.name;
    }
    std::string text = "#";
    text += std::to_string(*field.ordinal);
    return text;
}

std::string ClassName(const ByteReader::NameOrOrdinal& field) {
    if (field.ordinal && *field.ordinal >= 0x80 && *field.ordinal < 0x80 + kPredefinedClasses.size()) {
        return kPredefinedClasses[*field.ordinal - 0x80];
    }
    return NameOf(field);
}

std::int16_t Signed(std::uint16_t value) { return static_cast<std::int16_t>(value); }

DialogItem ReadItem(ByteReader& reader) {
    DialogItem item;
    reader.Align(4);
    item.style = reader.U32();
    item.exStyle = reader.U32();
    item.x = Signed(reader.U16());
    item.y = Signed(reader.U16());
    item.cx = Signed(reader.U16());
    item.cy = Signed(reader.U16());
    item.id = reader.U16();
    item.className = ClassName(reader.NameOrNumber());
    ByteReader::NameOrOrdinal text = reader.NameOrNumber();
    item.text = text.name;
    item.textResource = text.ordinal;
    auto creationData = reader.Bytes(reader.U16());
    item.creationData.assign(creationData.begin(), creationData.end());
    return item;
}

} // namespace

std::optional<DialogTemplate> ParseDialog(std::span<const std::uint8_t> data) {
    ByteReader reader(data);
    DialogTemplate dialog;
    dialog.style = reader.U32();
    if (dialog.style == kExtendedMarker) {
        return std::nullopt;
    }
    dialog.exStyle = reader.U32();
    std::uint16_t count = reader.U16();
    dialog.x = Signed(reader.U16());
    dialog.y = Signed(reader.U16());
    dialog.cx = Signed(reader.U16());
    dialog.cy = Signed(reader.U16());
    dialog.menu = NameOf(reader.NameOrNumber());
    dialog.windowClass = NameOf(reader.NameOrNumber());
    dialog.caption = reader.String();
    if (dialog.style & kSetFont) {
        dialog.pointSize = reader.U16();
        dialog.faceName = reader.String();
    }
    for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
        dialog.items.push_back(ReadItem(reader));
    }
    if (!reader.ok()) {
        return std::nullopt;
    }
    return dialog;
}

} // namespace platform::resources
