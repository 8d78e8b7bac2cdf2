#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

namespace zor {

// One running copy per user: an exclusive lock on a file in a folder only the
// user can write, named after the user and the instance key. The kernel drops
// the lock when the process ends, however it ends, so a killed copy never
// blocks the next start.
//
// The folder is the user's runtime directory; without one (or when it is not
// the user's own, or others may write to it) a folder below the user's cache
// or data folder, made with room for the user alone. The shared temporary
// folder is never used: anyone could put a file where the lock goes and so
// keep the program from taking it. Every copy of one user picks the same
// folder, so two of them never both hold a claim.
//
// Beside the lock the running copy listens on a Unix stream socket of the same
// name. A later start, which finds the lock taken, asks through it for the
// running copy to come forward and then ends.
//
// Both files are used only when they are the user's own: a file or socket of
// that name that belongs to someone else, or is a link, is left alone. The
// socket is open to its owner only, and each side of a connection checks that
// the other runs as the same user.
class StartGuard : public QObject {
    Q_OBJECT
public:
    // Takes the claim in the first of `folders` that is the user's own and
    // that nobody else may write to; a missing folder is made, for the user
    // alone.
    explicit StartGuard(const QString& key, const QStringList& folders = defaultFolders());
    StartGuard(const QString& key, const QString& folder)
        : StartGuard(key, QStringList{folder})
    {}
    ~StartGuard() override;
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

    // The runtime directory, else zor-world below the user's cache folder,
    // else below the user's data folder.
    static QStringList defaultFolders();

    // True when another process holds the claim.
    bool anotherCopyRuns() const { return m_taken; }
    // True when this copy holds the claim. Neither this nor anotherCopyRuns()
    // holds when no folder had room for the lock: the start can then prove
    // no other copy, and goes on as the first.
    bool holdsClaim() const { return m_fd >= 0; }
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
    // to send its request, before the running copy hangs up on it. When
    // all places are taken, the caller that has sent nothing for longest
    // goes first, but only once it has had CallerGraceMs to send: a later
    // start sends its request right after connecting.
    static constexpr int MaxCallers = 8;
    static constexpr int CallerGraceMs = 250;
    void setCallerTimeout(int ms) { m_callerTimeoutMs = ms; }

signals:
    void comeForwardRequested();

private:
    struct Caller;

    bool claimIn(const QString& folder, const QString& name);
    void acceptCallers();
    bool makeRoom();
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
    QElapsedTimer m_clock;       // when callers came
    bool m_acceptPaused = false; // all places are taken by callers still in their grace
    std::vector<std::unique_ptr<Caller>> m_callers;
    // Each caller's number, to find it again once its request arrives.
    quint64 m_lastSerial = 0;
};

} // namespace zor
