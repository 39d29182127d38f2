// A control's text with its "&" mnemonic: "&x" shows as an underlined x, "&&" as "&".
#pragma once

#include <QString>

namespace platform::qt {

struct Mnemonic {
    QString shown;          // the text as shown, without its marks
    qsizetype letter = -1;  // where the underlined letter stands in it; -1 for none
};
Mnemonic ParseMnemonic(const QString& text);

} // namespace platform::qt
