#include "platform/qt/font_metrics_patch.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace platform::qt {
namespace {

// Big-endian 16-bit fields at checked offsets, as TrueType stores them.
std::optional<std::uint16_t> ReadU16(const QByteArray& data, qsizetype offset) {
    if (offset < 0 || offset + 2 > data.size())
        return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[offset]) << 8 |
                                      static_cast<std::uint8_t>(data[offset + 1]));
}

std::optional<std::uint32_t> ReadU32(const QByteArray& data, qsizetype offset) {
    const auto high = ReadU16(data, offset), low = ReadU16(data, offset + 2);
    if (!high || !low)
        return std::nullopt;
    return std::uint32_t{*high} << 16 | *low;
}

void WriteU16(QByteArray& data, qsizetype offset, int value) {
    data[offset] = static_cast<char>((value >> 8) & 0xFF);
    data[offset + 1] = static_cast<char>(value & 0xFF);
}

void AppendU16(QByteArray& data, int value) {
    data.append(2, '\0');
    WriteU16(data, data.size() - 2, value);
}

// The place of table `tag`'s record in the table directory.
std::optional<qsizetype> FindRecord(const QByteArray& data, const char* tag) {
    const auto count = ReadU16(data, 4);
    for (int i = 0; count && i < *count; ++i) {
        const qsizetype record = 12 + 16 * static_cast<qsizetype>(i);
        if (record + 16 > data.size())
            return std::nullopt;
        if (data.mid(record, 4) == QByteArrayView(tag, 4))
            return record;
    }
    return std::nullopt;
}

// Where the table `tag` starts, when the file holds at least `length` bytes of it.
std::optional<qsizetype> FindTable(const QByteArray& data, const char* tag, std::uint32_t length) {
    const auto record = FindRecord(data, tag);
    const auto offset = record ? ReadU32(data, *record + 8) : std::nullopt;
    const auto size = record ? ReadU32(data, *record + 12) : std::nullopt;
    if (!offset || !size || *size < length || qsizetype{*offset} + qsizetype{length} > data.size())
        return std::nullopt;
    return qsizetype{*offset};
}

} // namespace

QByteArray WithMetrics(const QByteArray& font, const BitmapMetrics& metrics) {
    const auto head = FindTable(font, "head", 54);
    const auto hhea = FindTable(font, "hhea", 36);
    const auto os2 = FindTable(font, "OS/2", 78);
    const int faceUnitsPerEm = head ? ReadU16(font, *head + 18).value_or(0) : 0;
    const int longMetrics = hhea ? ReadU16(font, *hhea + 34).value_or(0) : 0;
    const auto hmtx = FindTable(font, "hmtx", 4 * static_cast<std::uint32_t>(longMetrics));
    // Fewer units to the em draw the same outlines larger.
    const int unitsPerEm = metrics.glyphScale > 0 ? qRound(faceUnitsPerEm / metrics.glyphScale) : 0;
    if (!hhea || !os2 || !hmtx || unitsPerEm < 16 || unitsPerEm > 16384 || metrics.em <= 0)
        return {};
    const auto units = [&](double pixels) { return qRound(unitsPerEm * pixels / metrics.em); };
    QByteArray patched = font;
    WriteU16(patched, *head + 18, unitsPerEm);
    WriteU16(patched, *hhea + 4, units(metrics.ascent));
    WriteU16(patched, *hhea + 6, -units(metrics.descent));
    WriteU16(patched, *hhea + 8, 0);
    WriteU16(patched, *os2 + 68, units(metrics.ascent));
    WriteU16(patched, *os2 + 70, -units(metrics.descent));
    WriteU16(patched, *os2 + 72, 0);
    WriteU16(patched, *os2 + 74, units(metrics.ascent));
    WriteU16(patched, *os2 + 76, units(metrics.descent));
    // Glyphs past the long metrics share the last advance: those keep theirs. A glyph's
    // left side bearing is where its outline starts, unhinted renderers included.
    for (const BitmapMetrics::Advance& advance : metrics.advances) {
        if (advance.glyph >= static_cast<std::uint32_t>(longMetrics))
            continue;
        const qsizetype record = *hmtx + 4 * static_cast<qsizetype>(advance.glyph);
        const int bearing = static_cast<std::int16_t>(ReadU16(font, record + 2).value_or(0));
        WriteU16(patched, record, units(advance.width));
        WriteU16(patched, record + 2, bearing + units(advance.shift));
    }
    // Renderers take the line heights from a face's embedded bitmaps and its VDMX
    // table where it has them: renamed, these are tables that nobody reads.
    for (const auto& tag : {"VDMX", "EBLC", "EBDT"})
        if (const auto record = FindRecord(patched, tag))
            patched[*record + 3] = 'x';
    return patched;
}

QByteArray WithFamily(const QByteArray& font, const QString& family) {
    const auto record = FindRecord(font, "name");
    if (!record)
        return {};
    // Names for Windows in Unicode, US English, sorted by their number: family,
    // style, full name and PostScript name.
    const std::pair<int, QString> names[] = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, QString(family).remove(u' ')}};
    QByteArray table, strings;
    for (const int field : {0, static_cast<int>(std::size(names)), 6 + 12 * static_cast<int>(std::size(names))})
        AppendU16(table, field);
    for (const auto& [id, name] : names) {
        for (const int field : {3, 1, 0x409, id, 2 * static_cast<int>(name.size()), static_cast<int>(strings.size())})
            AppendU16(table, field);
        for (const QChar letter : name)
            AppendU16(strings, letter.unicode());
    }
    table += strings;
    // The new table goes at the end, 4-byte aligned, where the directory points.
    QByteArray patched = font;
    patched.append((4 - patched.size() % 4) % 4, '\0');
    for (const auto& [offset, value] : {std::pair{*record + 8, patched.size()}, {*record + 12, table.size()}}) {
        WriteU16(patched, offset, static_cast<int>(value >> 16));
        WriteU16(patched, offset + 2, static_cast<int>(value & 0xFFFF));
    }
    return patched + table;
}

} // namespace platform::qt
