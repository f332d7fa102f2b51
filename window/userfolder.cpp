/*
 * Gives the per-user folder inside Documents, or inside the home folder when Documents is unknown.
 */
#include "userfolder.h"

#include <QDir>
#include <QStandardPaths>

QString UserFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("Vellora"));
}
