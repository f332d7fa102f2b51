#include "atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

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
