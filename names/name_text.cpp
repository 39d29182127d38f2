#include "names/name_text.h"

#include <cstring>

#include "names/device_names.h"

namespace {

constexpr bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A UTF-8 character has at most three continuation bytes.
constexpr int kMaxContinuationBytes = 3;

}  // namespace

void WriteNameText(char* buffer, std::initializer_list<std::string_view> pieces) {
    constexpr std::size_t kCapacity = kNameTextSize - 1;
    std::size_t used = 0;
    for (std::string_view piece : pieces) {
        const std::size_t room = kCapacity - used;
        if (piece.size() > room) {
            std::memcpy(buffer + used, piece.data(), room);
            used += room;
            // piece[room] is the first byte left out: step back over the bytes of the
            // character it continues, so no character is kept in part.
            char firstLeftOut = piece[room];
            for (int step = 0; step < kMaxContinuationBytes && used > 0 && IsContinuationByte(firstLeftOut);
                 ++step) {
                firstLeftOut = buffer[--used];
            }
            break;
        }
        std::memcpy(buffer + used, piece.data(), piece.size());
        used += piece.size();
    }
    buffer[used] = '\0';
}
