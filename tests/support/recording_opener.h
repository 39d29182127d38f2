// The desktop's opener for tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest/QTest>

// While the object lives, PATH holds only a directory of its own whose "xdg-open"
// writes down the arguments it was given.
class RecordingOpener {
public:
    RecordingOpener() : path_(qgetenv("PATH")) {
        QFile opener(directory_.filePath("xdg-open"));
        if (opener.open(QIODevice::WriteOnly))
            opener.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments\"\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", directory_.path().toUtf8());
    }
    ~RecordingOpener() { qputenv("PATH", path_); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // The arguments of the latest run (waiting a while for it), then forgets them.
    QStringList TakeArguments() {
        QFile record(directory_.filePath("xdg-open.arguments"));
        if (!QTest::qWaitFor([&] { return record.size() > 0; }) || !record.open(QIODevice::ReadOnly))
            return {};
        const QStringList arguments = QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
        record.remove();
        return arguments;
    }

private:
    QByteArray path_;
    QTemporaryDir directory_;
};

