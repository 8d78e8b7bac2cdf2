#pragma once

// Files that are not regular files, made in a test's own folder: a named pipe
// that no one writes to, and a link to a device that never ends.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace specialfiles {

// A named pipe at `path`; true when it was made.
inline bool makePipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A link at `path` to /dev/zero, which reports the size 0 and reads zeros
// without end; true when it was made.
inline bool makeLinkToZero(const QString& path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

} // namespace specialfiles
