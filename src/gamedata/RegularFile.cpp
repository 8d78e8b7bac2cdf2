/*
 * Reads a whole file into memory, or says why it could not, as a status that reason() turns into a
 * sentence. On Unix, openRegularFile() opens the file and judges it by its descriptor;
 * probeRegularFile() stops there, while readRegularFile() goes on to read from that same
 * descriptor. Elsewhere QFileInfo judges the name first and QFile reads it. Both branches fill the
 * same result, so a change to the meaning of a status has to be made in each.
 */
#include "RegularFile.h"

#include "FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zor {

QString RegularFileRead::reason() const
{
    // Without a default label, a compiler that checks switches over enums can point out a status
    // added later. Missing and Failed leave the switch to return the platform's own text.
    switch (status) {
    case Status::Read:
        return {};
    case Status::Folder:
        return QStringLiteral("It is a folder, not a file.");
    case Status::NotRegular:
        return QStringLiteral("It is not an ordinary file but a device, a pipe or a socket, "
                              "which cannot be read as a file.");
    case Status::TooLarge:
        return QStringLiteral("It is larger than %1, too large for this kind of file.").arg(sizeText(limit));
    case Status::Missing:
    case Status::Failed:
        break;
    }
    return error;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 KB = 1024;
    // Only exact multiples take the larger unit, so no size is rounded: 1572864 bytes read "1536
    // KB", and 1500 stay "1500 bytes".
    if (bytes >= KB * KB && bytes % (KB * KB) == 0) return QStringLiteral("%1 MB").arg(bytes / (KB * KB));
    if (bytes >= KB && bytes % KB == 0) return QStringLiteral("%1 KB").arg(bytes / KB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

#ifdef Q_OS_UNIX

namespace {

RegularFileRead failed(RegularFileRead::Status status, int error)
{
    RegularFileRead result;
    result.status = status;
    result.error = qt_error_string(error);
    return result;
}

// Opens `path` for reading and says what it is; `fd` holds the open file
// for a regular one.
RegularFileRead openRegularFile(const QString& path, FileDescriptor& fd, struct stat& info)
{
    // Opening without blocking: opening a pipe for reading would otherwise
    // wait for a writer. What the name turned out to be is checked on the
    // open file, so it cannot change between the check and the read.
    const QByteArray name = QFile::encodeName(path);
    // O_NOCTTY keeps a terminal opened by name from becoming the program's controlling terminal,
    // and O_CLOEXEC keeps the descriptor from programs started meanwhile.
    fd.reset(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // ENOTDIR means that a part of the path is itself a file, as in "a.txt/b", so nothing of that
    // name can exist.
    if (fd.get() < 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? RegularFileRead::Status::Missing
                                                          : RegularFileRead::Status::Failed,
                      errno);
    if (::fstat(fd.get(), &info) != 0) return failed(RegularFileRead::Status::Failed, errno);
    RegularFileRead result;
    if (S_ISDIR(info.st_mode))
        result.status = RegularFileRead::Status::Folder;
    else if (!S_ISREG(info.st_mode))
        result.status = RegularFileRead::Status::NotRegular;
    else
        result.status = RegularFileRead::Status::Read;
    return result;
}

} // namespace

RegularFileRead probeRegularFile(const QString& path)
{
    FileDescriptor fd;
    struct stat info {};
    // Read here comes with empty bytes, so ok() says nothing about the content.
    return openRegularFile(path, fd, info);
}

RegularFileRead readRegularFile(const QString& path, qint64 limit)
{
    FileDescriptor fd;
    struct stat info {};
    RegularFileRead result = openRegularFile(path, fd, info);
    result.limit = limit;
    if (result.status != RegularFileRead::Status::Read) return result;
    // Refuses a file already known to be too large before a buffer is allocated for it.
    if (info.st_size > limit) {
        result.status = RegularFileRead::Status::TooLarge;
        return result;
    }
    // The reported size is only a hint: a file may grow while it is read, and
    // some file systems report 0. At most one byte more than the limit is read.
    const qint64 wanted = limit + 1;
    // The extra byte leaves room for the read that finds the end: a file of 10000 bytes gets a
    // buffer of 10001, so the second read returns 0 without the buffer growing. A reported size of
    // 0 starts with 4096, or with limit + 1 if that is less.
    result.bytes.resize(qsizetype(std::min<qint64>(std::max<qint64>(info.st_size + 1, 4096), wanted)));
    qint64 got = 0;
    for (;;) {
        // The buffer must have room before each read, since a request for 0 bytes would return 0
        // and look like the end of the file. Doubling runs from 4096 to 8192 and so on, up to
        // limit + 1.
        if (got == result.bytes.size()) {
            if (got >= wanted) break;
            result.bytes.resize(qsizetype(std::min<qint64>(got * 2, wanted)));
        }
        const ssize_t n = ::read(fd.get(), result.bytes.data() + got, size_t(result.bytes.size() - got));
        if (n < 0) {
            // A signal interrupted the call before it read a byte, so the same read is repeated.
            if (errno == EINTR) continue;
            return failed(RegularFileRead::Status::Failed, errno);
        }
        if (n == 0) break;
        got += n;
    }
    result.bytes.truncate(qsizetype(got));
    // A file of exactly the limit passes; the one byte beyond it proves that there is more.
    if (got > limit) {
        result.bytes.clear();
        result.status = RegularFileRead::Status::TooLarge;
        return result;
    }
    result.status = RegularFileRead::Status::Read;
    return result;
}

bool isRegularFile(const QString& path)
{
    struct stat info {};
    // Nothing is opened here, so a regular file the user may not read still counts.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

#else

RegularFileRead readRegularFile(const QString& path, qint64 limit)
{
    RegularFileRead result;
    result.limit = limit;
    const QFileInfo info(path);
    if (!info.exists()) {
        // The status keeps its initial value, Missing.
        result.error = QStringLiteral("No such file or directory");
        return result;
    }
    if (info.isDir()) {
        result.status = RegularFileRead::Status::Folder;
        return result;
    }
    if (!info.isFile()) {
        result.status = RegularFileRead::Status::NotRegular;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = RegularFileRead::Status::Failed;
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.read(limit + 1);
    // read() returns an empty array both for an empty file and on an error, so only error() tells
    // them apart.
    if (file.error() != QFileDevice::NoError) {
        result.status = RegularFileRead::Status::Failed;
        result.error = file.errorString();
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > limit) {
        result.status = RegularFileRead::Status::TooLarge;
        result.bytes.clear();
        return result;
    }
    result.status = RegularFileRead::Status::Read;
    return result;
}

RegularFileRead probeRegularFile(const QString& path)
{
    RegularFileRead result;
    const QFileInfo info(path);
    // Existence is tested first because isDir() and isFile() are both false for a missing file,
    // which would otherwise come out as NotRegular.
    if (!info.exists())
        result.error = QStringLiteral("No such file or directory");
    else if (info.isDir())
        result.status = RegularFileRead::Status::Folder;
    else if (!info.isFile())
        result.status = RegularFileRead::Status::NotRegular;
    else
        result.status = RegularFileRead::Status::Read;
    return result;
}

bool isRegularFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

#endif

} // namespace zor
