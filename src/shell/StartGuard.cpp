#include "StartGuard.h"

#include "gamedata/FileDescriptor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace zor {

namespace {

// What a later start sends, and what the running copy answers.
constexpr char ComeForward[] = "come-forward\n";
constexpr char Coming[] = "coming\n";
// Longer than any line of the exchange: a caller that sends this much
// without a line end is not a later start of this program.
constexpr int LongestLine = 64;

// Opens the lock file in `folderFd` without following a link, and keeps it
// only when it is a plain file of the user's own with no other name.
int openOwnLockFile(int folderFd, const QByteArray& name)
{
    const int fd =
        ::openat(folderFd, name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

enum class Entry { Missing, OwnSocket, Other };

// What the socket's name in the folder is, without following a link.
Entry socketEntry(int folderFd, const QByteArray& name, struct stat* st = nullptr)
{
    struct stat own {};
    if (!st) st = &own;
    if (::fstatat(folderFd, name.constData(), st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Entry::Missing : Entry::Other;
    return S_ISSOCK(st->st_mode) && st->st_uid == ::geteuid() ? Entry::OwnSocket : Entry::Other;
}

// The socket's address. A path longer than sun_path holds (108 bytes with its
// end on Linux, reached in a deep runtime or temporary folder) is reached
// through the folder's open descriptor instead: /proc/self/fd/N/name fits
// whatever the folder's depth. False when neither fits (no descriptor).
bool socketAddress(const QByteArray& path, int folderFd, const QByteArray& name, sockaddr_un& address,
                   socklen_t& length)
{
    QByteArray target = path;
    if (target.size() >= qsizetype(sizeof address.sun_path) && folderFd >= 0)
        target = "/proc/self/fd/" + QByteArray::number(folderFd) + '/' + name;
    if (target.isEmpty() || target.size() >= qsizetype(sizeof address.sun_path) || target.contains('\0'))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, target.constData(), size_t(target.size()));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(target.size()) + 1);
    return true;
}

// True when the other end of a connected socket runs as this user.
bool peerIsThisUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

// Waits at most `ms` for `events` on `fd`; false when the time ran out.
bool waitFor(int fd, short events, int ms)
{
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, ms);
    return ready != 0; // an error or a signal: the caller tries again
}

} // namespace

struct StartGuard::Caller {
    quint64 serial = 0;
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray request;
    qint64 acceptedAt = 0; // ms on the guard's clock
};

namespace {

// Opens `folder`, making it for the user alone when it is missing, and keeps
// it only when it is the user's own and nobody else may write to it: a folder
// others can write to (the shared temporary folder, say) would let them put
// their own file where the lock goes. A folder that is missing is made with
// room for the user only; one that exists is never changed.
int openPrivateFolder(const QString& folder)
{
    if (folder.isEmpty()) return -1;
    const QByteArray native = QFile::encodeName(QDir::cleanPath(folder));
    int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        const QFileInfo info(QString::fromLocal8Bit(native));
        QDir().mkpath(info.path());
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return -1;
        fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 022) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QStringList StartGuard::defaultFolders()
{
    QStringList folders;
    // Qt returns no runtime directory when the one named is not the user's.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) folders << runtime;
    for (const auto location : {QStandardPaths::GenericCacheLocation, QStandardPaths::GenericDataLocation}) {
        const QString base = QStandardPaths::writableLocation(location);
        if (!base.isEmpty()) folders << QDir(base).filePath(QStringLiteral("zor-world"));
    }
    return folders;
}

StartGuard::StartGuard(const QString& key, const QStringList& folders)
{
    const QString name = QStringLiteral("zor-world-%1-%2").arg(::geteuid()).arg(key);
    m_socketName = QFile::encodeName(name + QStringLiteral(".socket"));
    for (const QString& folder : folders)
        if (claimIn(folder, name)) return;
    // No folder had room for a lock of the user's own.
    m_path.clear();
    m_socketPath.clear();
}

// Takes the claim in `folder`, or finds it taken: true either way. False
// when the folder is not private or the lock file there is not the user's.
// Every copy goes through the same folders in the same order, so all copies
// meet at the same lock.
bool StartGuard::claimIn(const QString& folder, const QString& name)
{
    FileDescriptor folderFd(openPrivateFolder(folder));
    if (folderFd.get() < 0) return false;
    m_fd = openOwnLockFile(folderFd.get(), QFile::encodeName(name + QStringLiteral(".lock")));
    if (m_fd < 0) return false;
    const QDir dir(folder);
    m_path = dir.filePath(name + QStringLiteral(".lock"));
    m_socketPath = dir.filePath(name + QStringLiteral(".socket"));
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_folderFd = folderFd.release();
        return true;
    }
    m_taken = (errno == EWOULDBLOCK);
    ::close(m_fd);
    m_fd = -1;
    if (!m_taken) return false;
    m_folderFd = folderFd.release();
    return true;
}

StartGuard::~StartGuard()
{
    for (const auto& caller : m_callers) {
        delete caller->notifier;
        ::close(caller->fd);
    }
    m_callers.clear();
    if (m_listenFd >= 0) {
        delete m_listener;
        ::close(m_listenFd);
        // Remove the socket, if it is still the one this copy made.
        struct stat st {};
        if (socketEntry(m_folderFd, m_socketName, &st) == Entry::OwnSocket && st.st_dev == m_socketDevice &&
            st.st_ino == m_socketInode)
            ::unlinkat(m_folderFd, m_socketName.constData(), 0);
    }
    if (m_folderFd >= 0) ::close(m_folderFd);
    if (m_fd >= 0) ::close(m_fd);
}

bool StartGuard::askRunningCopyToComeForward(int timeoutMs) const
{
    if (!m_taken || m_folderFd < 0) return false;
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return int(std::max<qint64>(0, timeoutMs - clock.elapsed())); };
    sockaddr_un address{};
    socklen_t addressLength = 0;
    if (!socketAddress(QFile::encodeName(m_socketPath), m_folderFd, m_socketName, address, addressLength))
        return false;

    // The running copy may still be starting: until it listens there is no
    // socket, or a crashed copy's that refuses. Try again until the time is
    // up; a path that is not the user's own socket is never talked to.
    FileDescriptor socket;
    for (;;) {
        const Entry entry = socketEntry(m_folderFd, m_socketName);
        if (entry == Entry::Other) return false;
        if (entry == Entry::OwnSocket) {
            FileDescriptor attempt(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (attempt.get() < 0) return false;
            // Refused (nobody listens) or busy (the queue is full): later.
            if (::connect(attempt.get(), reinterpret_cast<const sockaddr*>(&address), addressLength) == 0) {
                socket.reset(attempt.release());
                break;
            }
        }
        if (left() == 0) return false;
        QThread::msleep(ulong(std::min(50, left())));
    }
    if (!peerIsThisUser(socket.get())) return false;

    const size_t requestSize = sizeof ComeForward - 1;
    size_t sent = 0;
    while (sent < requestSize) {
        const ssize_t n = ::send(socket.get(), ComeForward + sent, requestSize - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        } else if (n < 0 && errno != EINTR && !waitFor(socket.get(), POLLOUT, left())) {
            return false;
        }
    }
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() < LongestLine) {
        char buffer[LongestLine];
        const ssize_t n = ::recv(socket.get(), buffer, size_t(LongestLine - reply.size()), 0);
        if (n > 0) {
            reply.append(buffer, n);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            break;
        } else if (errno != EINTR && !waitFor(socket.get(), POLLIN, left())) {
            break;
        }
    }
    return reply == Coming;
}

bool StartGuard::answerLaterStarts()
{
    if (m_listenFd >= 0) return true;
    if (m_fd < 0) return false; // no claim: the socket may be another copy's
    // A socket of that name is a crashed copy's: the claim is ours, so
    // nobody listens on it any more. Anything else of that name is not ours
    // to remove.
    switch (socketEntry(m_folderFd, m_socketName)) {
    case Entry::Missing:
        break;
    case Entry::OwnSocket:
        if (::unlinkat(m_folderFd, m_socketName.constData(), 0) != 0 && errno != ENOENT) return false;
        break;
    case Entry::Other:
        return false;
    }
    sockaddr_un address{};
    socklen_t addressLength = 0;
    if (!socketAddress(QFile::encodeName(m_socketPath), m_folderFd, m_socketName, address, addressLength))
        return false;
    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.get() < 0) return false;
    // Only the user may connect: the socket file takes the mode of the socket
    // (less the umask). Set it again on the file where that did not happen;
    // until then every caller's user is checked anyway.
    ::fchmod(listener.get(), 0600);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), addressLength) != 0) return false;
    struct stat st {};
    if (socketEntry(m_folderFd, m_socketName, &st) != Entry::OwnSocket) return false;
    if ((st.st_mode & 077) != 0 && ::fchmodat(m_folderFd, m_socketName.constData(), 0600, 0) != 0) {
        ::unlinkat(m_folderFd, m_socketName.constData(), 0);
        return false;
    }
    if (::listen(listener.get(), 32) != 0) {
        ::unlinkat(m_folderFd, m_socketName.constData(), 0);
        return false;
    }
    m_socketDevice = st.st_dev;
    m_socketInode = st.st_ino;
    m_listenFd = listener.release();
    m_clock.start();
    m_listener = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &StartGuard::acceptCallers);
    return true;
}

void StartGuard::acceptCallers()
{
    for (;;) {
        // A place for the next caller first: while every place is held by a
        // caller still in its grace, the next ones wait in the socket's queue,
        // where what they send is kept until they are taken.
        // Only a caller that waits is made room for.
        if (m_callers.size() >= size_t(MaxCallers) && (!waitFor(m_listenFd, POLLIN, 0) || !makeRoom()))
            return;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return; // none waiting (or out of descriptors: the next call tries again)
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto caller = std::make_unique<Caller>();
        const quint64 serial = ++m_lastSerial;
        caller->serial = serial;
        caller->fd = fd;
        caller->acceptedAt = m_clock.elapsed();
        caller->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        const auto find = [this, serial]() -> Caller* {
            for (const auto& each : m_callers)
                if (each->serial == serial) return each.get();
            return nullptr;
        };
        connect(caller->notifier, &QSocketNotifier::activated, this, [this, find] {
            if (Caller* c = find()) readFrom(c);
        });
        // A caller that never sends its request is let go after a while.
        QTimer::singleShot(m_callerTimeoutMs, this, [this, find] {
            if (Caller* c = find()) hangUp(c);
        });
        Caller* const added = caller.get();
        m_callers.push_back(std::move(caller));
        // A later start has usually sent its request by now: it is answered
        // at once and holds no place.
        readFrom(added);
    }
}

// Frees a place: the callers whose request has come meanwhile are answered;
// else the caller that has sent nothing for longest is let go, or, when all
// have sent part of a line, the one that began longest ago. A caller in its
// grace is not let go: accepting pauses until the first grace ends. False
// when no place is free.
bool StartGuard::makeRoom()
{
    // Reading may answer callers and so change the list.
    std::vector<quint64> serials;
    for (const auto& caller : m_callers)
        serials.push_back(caller->serial);
    for (const quint64 serial : serials)
        for (const auto& caller : m_callers)
            if (caller->serial == serial) {
                readFrom(caller.get());
                break;
            }
    if (m_callers.size() < size_t(MaxCallers)) return true;

    const qint64 now = m_clock.elapsed();
    Caller* leaving = nullptr;
    for (const auto& caller : m_callers) {
        if (now - caller->acceptedAt < CallerGraceMs) continue;
        const bool idle = caller->request.isEmpty();
        if (!leaving || (idle && !leaving->request.isEmpty()) ||
            (idle == leaving->request.isEmpty() && caller->acceptedAt < leaving->acceptedAt))
            leaving = caller.get();
    }
    if (leaving) {
        hangUp(leaving);
        return true;
    }
    // Everyone is in their grace: take the next caller when the oldest's ends.
    if (!m_acceptPaused) {
        m_acceptPaused = true;
        m_listener->setEnabled(false);
        qint64 firstEnd = now + CallerGraceMs;
        for (const auto& caller : m_callers)
            firstEnd = std::min(firstEnd, caller->acceptedAt + CallerGraceMs);
        QTimer::singleShot(int(std::max<qint64>(1, firstEnd - now)), this, [this] {
            m_acceptPaused = false;
            m_listener->setEnabled(true);
            acceptCallers();
        });
    }
    return false;
}

void StartGuard::readFrom(Caller* caller)
{
    for (;;) {
        char buffer[LongestLine];
        const ssize_t n = ::recv(caller->fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            caller->request.append(buffer, n);
            if (caller->request.contains('\n') || caller->request.size() > LongestLine) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return; // the rest comes later
        hangUp(caller); // it hung up, or the connection failed, before a whole line
        return;
    }
    const qsizetype end = caller->request.indexOf('\n');
    const bool comeForward = end >= 0 && caller->request.left(end + 1) == ComeForward;
    if (comeForward) ::send(caller->fd, Coming, sizeof Coming - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    hangUp(caller);
    if (comeForward) emit comeForwardRequested();
}

void StartGuard::hangUp(Caller* caller)
{
    const auto it = std::find_if(m_callers.begin(), m_callers.end(),
                                 [caller](const auto& each) { return each.get() == caller; });
    if (it == m_callers.end()) return;
    // The notifier may be the one that called: it goes once the call is done.
    caller->notifier->setEnabled(false);
    caller->notifier->deleteLater();
    ::close(caller->fd);
    m_callers.erase(it);
}

} // namespace zor
