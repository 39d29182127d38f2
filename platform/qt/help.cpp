// The help viewer. Linux has none for ".HLP" files: the desktop's opener gets the
// file, when both exist.
#include "platform/win/help.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

BOOL WinHelpA(HWND, LPCSTR helpFile, UINT command, ULONG_PTR) {
    switch (command) {
    case HELP_QUIT:
        return TRUE;
    case HELP_CONTEXT: {
        const QString file = helpFile ? QString::fromUtf8(helpFile) : QString();
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (file.isEmpty() || !QFileInfo(file).isFile() || opener.isEmpty())
            return FALSE;
        // Started on its own, with the path as one argument; no shell in between.
        return QProcess::startDetached(opener, {file}) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}
