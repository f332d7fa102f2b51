#include "plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Failed(const QString& path, const QString& reason, QString* error)
{
    if (error)
        *error = QStringLiteral("%1 cannot be saved: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

// Writes all of data and flushes it; a failed flush (a full disk) leaves only errno to tell why.
bool WriteAll(QFileDevice& file, const QByteArray& data, QString* reason)
{
    errno = 0;
    if (file.write(data) == data.size() && file.flush())
        return true;
    const int cause = errno;
    *reason = cause ? QString::fromLocal8Bit(std::strerror(cause)) : file.errorString();
    return false;
}

} // namespace

QString NotPlainFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("it is not a plain file");
    return QString();
}

bool OpenPlainFile(const QString& path, QFile& file, QString* reason)
{
    if (path.startsWith(QLatin1Char(':'))) { // a resource is compiled in, never a device
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
        *reason = file.errorString();
        return false;
    }
    // Opening a named pipe without O_NONBLOCK waits for a writer; with it, the open
    // returns at once and the descriptor tells what it is.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    QString refused;
    if (::fstat(fd, &status) != 0)
        refused = QString::fromLocal8Bit(std::strerror(errno));
    else if (S_ISDIR(status.st_mode))
        refused = QStringLiteral("it is a folder");
    else if (!S_ISREG(status.st_mode))
        refused = QStringLiteral("it is not a plain file");
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = QString::fromLocal8Bit(std::strerror(errno));
    if (!refused.isEmpty()) {
        ::close(fd);
        *reason = refused;
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

bool ReadPlainFile(const QString& path, QByteArray* content, QString* reason)
{
    QFile file;
    if (!OpenPlainFile(path, file, reason))
        return false;
    *content = file.readAll();
    if (file.error() == QFileDevice::NoError)
        return true;
    *reason = file.errorString();
    return false;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    const QString notPlain = NotPlainFileReason(path);
    if (!notPlain.isEmpty())
        return Failed(path, notPlain, error);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(path, file.errorString(), error);
    // commit() can report success after its own flush failed, so the flush is checked first.
    QString reason;
    if (!WriteAll(file, data, &reason)) {
        file.cancelWriting();
        return Failed(path, reason, error);
    }
    if (!file.commit())
        return Failed(path, file.errorString(), error);
    return true;
}

bool WriteNewFile(const QString& path, const QByteArray& data, QString* error)
{
    // NewOnly is O_CREAT | O_EXCL: an existing file or a link at path is refused, never followed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Failed(path, file.errorString(), error);
    QString reason;
    if (!WriteAll(file, data, &reason)) {
        file.close();
        file.remove();
        return Failed(path, reason, error);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        const QString closeError = file.errorString();
        file.remove();
        return Failed(path, closeError, error);
    }
    return true;
}
