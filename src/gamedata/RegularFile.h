#pragma once

#include <QByteArray>
#include <QString>

namespace zor {

// Reading a file the user names, in one go and with a size limit.
//
// Only a regular file (or a link to one) is read. A device such as /dev/zero
// would never end and a pipe would block the program until someone writes to
// it, so both are refused before a byte is read. The reader asks for at most
// the limit plus one byte, so a file whose reported size is wrong cannot make
// it read without end either.
struct RegularFileRead {
    enum class Status {
        Read,       // `bytes` holds the whole file
        Missing,    // no file of that name
        Folder,     // the name is a folder
        NotRegular, // a device, a pipe or a socket
        TooLarge,   // more bytes than the limit
        Failed,     // the platform refused to open or read it: `error` says why
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error; // the platform's reason for Missing and Failed
    qint64 limit = 0;

    bool ok() const { return status == Status::Read; }
    // Why the file was not read, as a sentence for a message ("It is a folder,
    // not a file."); empty for a file that was read.
    QString reason() const;
};

RegularFileRead readRegularFile(const QString& path, qint64 limit);

// What readRegularFile() would find at `path`, without reading a byte: Read
// for a regular file (or a link to one) that opens, else why it would not be
// read (Missing, Folder, NotRegular or Failed).
RegularFileRead probeRegularFile(const QString& path);

// Whether the file is a regular file or a link to one; false for a missing
// file, a folder, a device, a pipe or a socket.
bool isRegularFile(const QString& path);

// The limit as a size for messages: "1 MB", "16 MB", "512 KB".
QString sizeText(qint64 bytes);

} // namespace zor
