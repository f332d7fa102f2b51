// The window's only road to message boxes, file dialogs, modal windows and the
// web browser. Production uses the real dialogs; tests hand in a recorder.
#pragma once

#include <QString>
#include <QUrl>

class QDialog;
class QWidget;

// What a file dialog is asked to show; "fileName" is the file-name box's text.
struct FileDialogSpec {
    QString title;
    QString filter;
    QString initialDirectory;
    QString fileName;
};

class UiServices {
public:
    virtual ~UiServices() = default;
    // A modal box with an OK button; an empty caption gives an empty title bar.
    virtual void message(QWidget* parent, const QString& text, const QString& caption = QString()) = 0;
    // Returns the chosen path, or an empty text when the user cancels. An open
    // dialog that is reused keeps the whole path chosen in request.fileName, and
    // starts in that file's folder next time. Dialogs start in the nearest
    // existing folder of request.initialDirectory.
    virtual QString openFileName(QWidget* parent, FileDialogSpec& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogSpec& request) = 0;
    // Runs a modal window to its end; returns its result code.
    virtual int execDialog(QDialog* dialog) = 0;
    // Opens a web page or a document with the desktop's default program.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The real dialogs.
class DesktopUiServices final : public UiServices {
public:
    void message(QWidget* parent, const QString& text, const QString& caption) override;
    QString openFileName(QWidget* parent, FileDialogSpec& request) override;
    QString saveFileName(QWidget* parent, const FileDialogSpec& request) override;
    int execDialog(QDialog* dialog) override;
    bool openUrl(const QUrl& url) override;
};
