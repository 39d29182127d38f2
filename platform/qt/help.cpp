// The help viewer: the desktop's opener shows the program's manual, an HTML page,
// in the user's browser, at the section of the context asked for.
#include "platform/win/help.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// The page as a file URL whose fragment names the context's section
// ("#context-20066"). The path's bytes are percent-encoded as they stand, so that
// a name that is not UTF-8 reaches the browser unchanged.
QString TopicUrl(const char* helpFile, ULONG_PTR context) {
    return QStringLiteral("file://") + QString::fromLatin1(QByteArray(helpFile).toPercentEncoding("/")) +
           QStringLiteral("#context-") + QString::number(context, 16);
}

bool IsFile(const char* path) {
    struct stat status {};
    return path != nullptr && path[0] == '/' && ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

BOOL WinHelpA(HWND, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    switch (command) {
    case HELP_QUIT:
        return TRUE;
    case HELP_CONTEXT: {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!IsFile(helpFile) || opener.isEmpty())
            return FALSE;
        // Started on its own, with the URL as one argument; no shell in between.
        return QProcess::startDetached(opener, {TopicUrl(helpFile, data)}) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}
