#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace zor {

// One running copy per user: an exclusive lock on a file in the user's runtime
// directory, named after the user and the instance key. The kernel drops the
// lock when the process ends, however it ends, so a killed copy never blocks
// the next start.
//
// Beside the lock the running copy listens on a local socket of the same name.
// A later start, which finds the lock taken, asks through it for the running
// copy to come forward and then ends.
//
// Both files are used only when they are the user's own: a file or socket of
// that name that belongs to someone else, or is a link, is left alone. In the
// shared temporary folder (where the lock lives when there is no runtime
// directory) nobody else can thus keep the program from starting.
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
    // `timeoutMs` for its answer (the running copy may still be starting).
    // True when it answered. Needs a QCoreApplication but no display.
    bool askRunningCopyToComeForward(int timeoutMs = 5000) const;

    // The running copy: answers later starts from now on, emitting
    // comeForwardRequested() for each. Only the holder of the claim listens;
    // a socket left behind by a copy that crashed is replaced. False when
    // there is no claim or the socket cannot be set up.
    bool answerLaterStarts();

signals:
    void comeForwardRequested();

private:
    void answer(QLocalSocket* socket);

    QString m_path;
    QString m_socketPath;
    int m_fd = -1;
    bool m_taken = false;
    QLocalServer* m_server = nullptr;
};

} // namespace zor
