#pragma once

#include <QString>

namespace zor {

// One running copy per user: an exclusive lock on a file in the user's runtime
// directory, named after the instance key. The kernel drops the lock when the
// process ends, however it ends, so a killed copy never blocks the next start.
class StartGuard {
public:
    explicit StartGuard(const QString& key, const QString& directory = QString());
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

    // True when another process holds the claim. When the lock cannot be
    // created at all, start-up goes on as a first copy.
    bool anotherCopyRuns() const { return m_taken; }
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_taken = false;
};

} // namespace zor
