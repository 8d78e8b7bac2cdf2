#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

namespace zor {

// One running copy per user: an exclusive lock on a file in the user's runtime
// directory, named after the user and the instance key. The kernel drops the
// lock when the process ends, however it ends, so a killed copy never blocks
// the next start.
//
// Beside the lock the running copy listens on a Unix stream socket of the same
// name. A later start, which finds the lock taken, asks through it for the
// running copy to come forward and then ends.
//
// Both files are used only when they are the user's own: a file or socket of
// that name that belongs to someone else, or is a link, is left alone. In the
// shared temporary folder (where the lock lives when there is no runtime
// directory) nobody else can thus keep the program from starting. The socket
// is open to its owner only, and each side of a connection checks that the
// other runs as the same user.
class StartGuard : public QObject {
    Q_OBJECT
public:
    explicit StartGuard(const QString& key, const QString& directory = QString());
    ~StartGuard() override;
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

    // True when another process holds the claim. When the lock cannot be
    // created or is not the user's own, start-up goes on as a first copy.
    bool anotherCopyRuns() const { return m_taken; }
    QString lockPath() const { return m_path; }
    QString socketPath() const { return m_socketPath; }

    // A later start: asks the running copy to come forward and waits at most
    // `timeoutMs` for its answer (the running copy may still be starting, so
    // a missing or refusing socket is tried again every 50 ms). True when it
    // answered. Needs no display and no event loop.
    bool askRunningCopyToComeForward(int timeoutMs = 5000) const;

    // The running copy: answers later starts from now on, emitting
    // comeForwardRequested() for each. Only the holder of the claim listens;
    // a socket left behind by a copy that crashed is replaced. False when
    // there is no claim or the socket cannot be set up.
    bool answerLaterStarts();

    // How many callers may be connected at once, and how long one may take
    // to send its request, before the running copy hangs up on it.
    static constexpr int MaxCallers = 8;
    void setCallerTimeout(int ms) { m_callerTimeoutMs = ms; }

signals:
    void comeForwardRequested();

private:
    struct Caller;

    void acceptCallers();
    void readFrom(Caller* caller);
    void hangUp(Caller* caller);

    QString m_path;
    QString m_socketPath;
    QByteArray m_socketName; // the socket's name within its folder
    int m_fd = -1;           // the lock file, while the claim is ours
    int m_folderFd = -1;     // the folder of lock and socket
    bool m_taken = false;
    int m_callerTimeoutMs = 5000;

    int m_listenFd = -1;
    dev_t m_socketDevice = 0; // which file our socket is, to remove only that one
    ino_t m_socketInode = 0;
    QSocketNotifier* m_listener = nullptr;
    std::vector<std::unique_ptr<Caller>> m_callers;
    // Each caller's number, to find it again once its request arrives.
    quint64 m_lastSerial = 0;
};

} // namespace zor
