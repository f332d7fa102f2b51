#include "atomicwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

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
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1 cannot be saved: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    const QString notPlain = NotPlainFileReason(path);
    if (!notPlain.isEmpty())
        return failed(notPlain);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // commit() can report success after its own flush failed (a full disk), so
    // the flush is checked first; a failed flush leaves only errno to tell why.
    errno = 0;
    if (file.write(data) != data.size() || !file.flush()) {
        const int cause = errno;
        file.cancelWriting();
        return failed(cause ? QString::fromLocal8Bit(std::strerror(cause)) : file.errorString());
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}
