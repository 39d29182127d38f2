#include "platform/qt/utf8_text.h"

#include <cstring>

namespace platform::qt {

QString FromUtf8(LPCSTR text) { return text ? QString::fromUtf8(text) : QString(); }

int Utf8Length(const QString& text) { return static_cast<int>(text.toUtf8().size()); }

int CopyUtf8(const QString& text, LPSTR buffer, int bufferSize) {
    if (!buffer || bufferSize < 1)
        return 0;
    const QByteArray bytes = text.toUtf8();
    int length = static_cast<int>(std::min<qsizetype>(bytes.size(), bufferSize - 1));
    // Never end on the middle of a character: step back over continuation bytes.
    if (length < bytes.size())
        while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

int CopyWholeUtf8(const QString& text, LPSTR buffer) {
    const QByteArray bytes = text.toUtf8();
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    return static_cast<int>(bytes.size());
}

} // namespace platform::qt
