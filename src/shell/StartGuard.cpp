#include "StartGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zor {

namespace {

// What a later start sends, and what the running copy answers.
constexpr char ComeForward[] = "come-forward\n";
constexpr char Coming[] = "coming\n";

enum class Claim { Held, Taken, NotUsable };

// Opens the lock file without following a link, and keeps it only when it is
// a plain file of the user's own with no other name.
int openOwnLockFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when `path` names a socket of the user's own (not a link to one).
bool isOwnSocket(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool pathExists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

StartGuard::StartGuard(const QString& key, const QString& directory)
{
    // Without a runtime directory (or when Qt refuses it) the shared temporary
    // folder is next; the user id in the names keeps users apart there.
    QStringList folders;
    if (!directory.isEmpty()) {
        folders << directory;
    } else {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty()) folders << runtime;
        folders << QDir::tempPath();
    }
    const QString name = QStringLiteral("zor-world-%1-%2").arg(::geteuid()).arg(key);

    for (const QString& folder : std::as_const(folders)) {
        QDir().mkpath(folder);
        const QDir dir(folder);
        m_path = dir.filePath(name + QStringLiteral(".lock"));
        m_socketPath = dir.filePath(name + QStringLiteral(".socket"));
        m_fd = openOwnLockFile(m_path);
        if (m_fd < 0) continue; // not usable here: try the next folder
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
        m_taken = (errno == EWOULDBLOCK);
        ::close(m_fd);
        m_fd = -1;
        if (m_taken) return;
    }
    // No usable lock anywhere: behave as the first copy, without a socket.
}

StartGuard::~StartGuard()
{
    if (m_server) {
        m_server->close(); // removes the socket file
        delete m_server;
        m_server = nullptr;
    }
    if (m_fd >= 0) ::close(m_fd);
}

bool StartGuard::askRunningCopyToComeForward(int timeoutMs) const
{
    if (!m_taken) return false;
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return int(std::max<qint64>(0, timeoutMs - clock.elapsed())); };

    // The running copy may still be starting: until it listens there is no
    // socket, or a crashed copy's that refuses. Try again until the time is
    // up; a path that is not the user's own socket is never talked to.
    QLocalSocket socket;
    for (;;) {
        if (pathExists(m_socketPath)) {
            if (!isOwnSocket(m_socketPath)) return false;
            socket.connectToServer(m_socketPath);
            if (socket.waitForConnected(left())) break;
            socket.abort();
        }
        if (left() == 0) return false;
        QThread::msleep(std::min(50, left()));
    }
    socket.write(ComeForward);
    if (!socket.waitForBytesWritten(left())) return false;
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() < 64) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(left())) break;
        reply += socket.read(64 - reply.size());
    }
    return reply == Coming;
}

bool StartGuard::answerLaterStarts()
{
    if (m_server) return true;
    if (m_fd < 0) return false; // no claim: the socket may be another copy's
    // A socket of that name is a crashed copy's: the claim is ours, so
    // nobody listens on it any more. Anything else of that name is not ours
    // to remove.
    if (pathExists(m_socketPath)) {
        if (!isOwnSocket(m_socketPath)) return false;
        QLocalServer::removeServer(m_socketPath);
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            answer(socket);
        }
    });
    return true;
}

void StartGuard::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        // A caller that sends more than the request without a line end is
        // not a later start of this program.
        if (socket->bytesAvailable() > 64) socket->abort();
        return;
    }
    const QByteArray request = socket->readLine(64);
    if (request == ComeForward) {
        socket->write(Coming);
        socket->flush();
        emit comeForwardRequested();
    }
    socket->disconnectFromServer();
}

} // namespace zor
