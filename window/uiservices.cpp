#include "uiservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

void DesktopUiServices::message(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString DesktopUiServices::openFileName(QWidget* parent, FileDialogSpec& request)
{
    QFileDialog dialog(parent, request.title, request.initialDirectory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().constFirst();
    request.fileName = QFileInfo(path).fileName();
    request.initialDirectory = QFileInfo(path).absolutePath();
    return path;
}

QString DesktopUiServices::saveFileName(QWidget* parent, const FileDialogSpec& request)
{
    QFileDialog dialog(parent, request.title, request.initialDirectory, request.filter);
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
