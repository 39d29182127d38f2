// The version block: nested blocks, each a length, a value length, a type (1: text),
// a key, its value and then its children, every part aligned to four bytes. The root
// "VS_VERSION_INFO" holds VS_FIXEDFILEINFO and the children "StringFileInfo" (tables of
// named texts) and "VarFileInfo" ("Translation": language and code-page pairs).
#include "platform/resources/byte_reader.h"
#include "platform/resources/resources.h"

#include <algorithm>
#include <functional>

namespace platform::resources {

namespace {

constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint16_t kFixedInfoSize = 52;
constexpr std::uint16_t kTextValue = 1;

struct Block {
    std::string key;
    std::string text;                    // a text value (type 1)
    std::span<const std::uint8_t> value; // a binary value
    std::span<const std::uint8_t> children;
};

std::string TextUpToNul(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size() && (bytes[i] | bytes[i + 1]) != 0; i += 2) {
        text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    }
    return Utf16ToUtf8(text);
}

std::optional<Block> ReadBlock(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    std::uint16_t length = reader.U16();
    std::uint16_t valueLength = reader.U16();
    std::uint16_t type = reader.U16();
    if (!reader.ok() || length > bytes.size()) {
        return std::nullopt;
    }
    reader = ByteReader(bytes.first(length));
    reader.Skip(6);
    Block block;
    block.key = reader.String();
    reader.Align(4);
    if (type == kTextValue) {
        // A text's value length counts UTF-16 units, though some writers count bytes:
        // the text ends at its NUL, and a value reaching past the block is cut there.
        std::size_t valueBytes = std::min<std::size_t>(2 * std::size_t{valueLength}, reader.remaining());
        block.text = TextUpToNul(reader.Bytes(valueBytes));
    } else {
        block.value = reader.Bytes(valueLength);
    }
    reader.Align(4);
    block.children = reader.Bytes(reader.remaining());
    if (!reader.ok()) {
        return std::nullopt;
    }
    return block;
}

// Calls `visit` with each child block; false when one is malformed. Fewer bytes than a
// block header at the end are padding.
bool ForEachChild(std::span<const std::uint8_t> children,
                  const std::function<bool(const Block&)>& visit) {
    constexpr std::size_t kHeaderSize = 6;
    std::size_t offset = 0;
    while (children.size() - offset >= kHeaderSize) {
        std::size_t length = children[offset] | children[offset + 1] << 8;
        std::optional<Block> child = ReadBlock(children.subspan(offset));
        if (!child || length < kHeaderSize || !visit(*child)) {
            return false;
        }
        offset = std::min(children.size(), (offset + length + 3) & ~std::size_t{3});
    }
    return true;
}

bool ReadStringFileInfo(const Block& info, VersionInfo& version) {
    return ForEachChild(info.children, [&](const Block& table) {
        version.stringTables.push_back({table.key, {}});
        auto& entries = version.stringTables.back().second;
        return ForEachChild(table.children, [&](const Block& entry) {
            entries.emplace_back(entry.key, entry.text);
            return true;
        });
    });
}

bool ReadVarFileInfo(const Block& info, VersionInfo& version) {
    return ForEachChild(info.children, [&](const Block& var) {
        if (var.key == "Translation") {
            ByteReader reader(var.value);
            while (reader.remaining() >= 4) {
                std::uint16_t language = reader.U16();
                version.translations.emplace_back(language, reader.U16());
            }
        }
        return true;
    });
}

} // namespace

std::optional<VersionInfo> ParseVersion(std::span<const std::uint8_t> data) {
    std::optional<Block> root = ReadBlock(data);
    if (!root || root->key != "VS_VERSION_INFO" || root->value.size() != kFixedInfoSize) {
        return std::nullopt;
    }
    ByteReader fixed(root->value);
    if (fixed.U32() != kFixedInfoSignature) {
        return std::nullopt;
    }
    VersionInfo version;
    fixed.Skip(4); // structure version
    version.fileVersionMS = fixed.U32();
    version.fileVersionLS = fixed.U32();
    version.productVersionMS = fixed.U32();
    version.productVersionLS = fixed.U32();
    version.fileFlagsMask = fixed.U32();
    version.fileFlags = fixed.U32();
    version.fileOS = fixed.U32();
    version.fileType = fixed.U32();
    version.fileSubtype = fixed.U32();
    bool ok = ForEachChild(root->children, [&](const Block& child) {
        if (child.key == "StringFileInfo") {
            return ReadStringFileInfo(child, version);
        }
        if (child.key == "VarFileInfo") {
            return ReadVarFileInfo(child, version);
        }
        return true;
    });
    if (!ok) {
        return std::nullopt;
    }
    return version;
}

} // namespace platform::resources
