#include "StartGuard.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zor {

StartGuard::StartGuard(const QString& key, const QString& directory)
{
    QString dir = directory;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = QDir(dir).filePath(QStringLiteral("zor-world-%1.lock").arg(key));

    const QByteArray native = QFile::encodeName(m_path);
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) return; // cannot claim: behave as the first copy
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_taken = (errno == EWOULDBLOCK);
        ::close(m_fd);
        m_fd = -1;
    }
}

StartGuard::~StartGuard()
{
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace zor
