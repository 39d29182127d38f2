#include "platform/qt/mnemonic.h"

namespace platform::qt {

Mnemonic ParseMnemonic(const QString& text) {
    Mnemonic parsed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && parsed.letter < 0)
                parsed.letter = parsed.shown.size();
        }
        parsed.shown += text[i];
    }
    return parsed;
}

} // namespace platform::qt
