#include "uiservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// The folder itself when it exists, else its nearest existing parent. (A file
// dialog started in a missing folder takes the folder's name for the file name.)
QString nearestExistingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder.isEmpty() ? QDir::homePath() : folder).absoluteFilePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

void DesktopUiServices::message(QWidget* parent, const QString& text, const QString& caption)
{
    // The window system shows the program's name for an empty title; a blank shows nothing.
    QMessageBox box(QMessageBox::NoIcon, caption.isEmpty() ? QStringLiteral(" ") : caption, text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText); // file names and typed values show as they stand
    box.exec();
}

QString DesktopUiServices::openFileName(QWidget* parent, FileDialogSpec& request)
{
    // A whole path (the last file chosen) starts the dialog in that file's folder.
    const QFileInfo last(request.fileName);
    const QString folder = last.isAbsolute() ? last.absolutePath() : request.initialDirectory;
    QFileDialog dialog(parent, request.title, nearestExistingFolder(folder), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.fileName.isEmpty())
        dialog.selectFile(last.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    request.fileName = dialog.selectedFiles().constFirst();
    return request.fileName;
}

QString DesktopUiServices::saveFileName(QWidget* parent, const FileDialogSpec& request)
{
    QFileDialog dialog(parent, request.title, nearestExistingFolder(request.initialDirectory), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the filter's, as the user expects.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(request.filter);
    if (match.hasMatch())
        dialog.setDefaultSuffix(match.captured(1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

int DesktopUiServices::execDialog(QDialog* dialog)
{
    return dialog->exec();
}

bool DesktopUiServices::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
