// A UiServices for tests: every dialog the window asks for is recorded and
// must have been expected, with its answer queued beforehand.
#pragma once

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "../soundingstate.h"
#include "entryrowgrid.h"
#include "sounding.h"
#include "uiservices.h"

class RecordingUi final : public UiServices {
public:
    struct Call {
        QString kind;    // "message", "open", "save", "dialog", "url"
        QString text;    // message text, dialog title, window title or address
        QString caption; // message caption or file filter
    };

    // Answers, taken in order by the dialogs of their kind.
    QStringList openAnswers;                           // path, or "" for cancel
    QStringList saveAnswers;                           // path, or "" for cancel
    QList<std::function<int(QDialog*)>> dialogAnswers; // runs instead of exec()
    bool urlResult = true;
    std::function<void()> whileMessageShows; // runs as each message box shows

    QList<Call> calls;
    QList<FileDialogSpec> openSpecs;
    QList<FileDialogSpec> saveSpecs;

    void message(QWidget*, const QString& text, const QString& caption) override
    {
        calls.append({QStringLiteral("message"), text, caption});
        if (whileMessageShows)
            whileMessageShows();
    }
    QString openFileName(QWidget*, FileDialogSpec& request) override
    {
        calls.append({QStringLiteral("open"), request.title, request.filter});
        openSpecs.append(request);
        if (openAnswers.isEmpty()) {
            QTest::qFail("unexpected open dialog", __FILE__, __LINE__);
            return QString();
        }
        const QString answer = openAnswers.takeFirst();
        if (!answer.isEmpty())
            request.fileName = answer;
        return answer;
    }
    QString saveFileName(QWidget*, const FileDialogSpec& request) override
    {
        calls.append({QStringLiteral("save"), request.title, request.filter});
        saveSpecs.append(request);
        if (saveAnswers.isEmpty()) {
            QTest::qFail("unexpected save dialog", __FILE__, __LINE__);
            return QString();
        }
        return saveAnswers.takeFirst();
    }
    int execDialog(QDialog* dialog) override
    {
        calls.append({QStringLiteral("dialog"), dialog->windowTitle(), QString()});
        if (dialogAnswers.isEmpty()) {
            QTest::qFail("unexpected modal window", __FILE__, __LINE__);
            return QDialog::Rejected;
        }
        return dialogAnswers.takeFirst()(dialog);
    }
    bool openUrl(const QUrl& url) override
    {
        calls.append({QStringLiteral("url"), url.toString(), QString()});
        return urlResult;
    }

    // The messages shown, as "caption|text".
    QStringList messages() const
    {
        QStringList out;
        for (const Call& c : calls)
            if (c.kind == QLatin1String("message"))
                out << c.caption + QLatin1Char('|') + c.text;
        return out;
    }
    void clear() { calls.clear(); }
};

// Points the per-user folders at a fresh temporary folder for the test's lifetime.
class TemporaryHome {
public:
    TemporaryHome()
        : oldHome_(qgetenv("HOME"))
        , oldTmp_(qgetenv("TMPDIR"))
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_DOCUMENTS_DIR", (dir.path() + QStringLiteral("/Documents")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("TMPDIR", dir.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(false);
    }
    ~TemporaryHome()
    {
        qputenv("HOME", oldHome_);
        if (oldTmp_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp_);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    QString path() const { return dir.path(); }

private:
    QByteArray oldHome_;
    QByteArray oldTmp_;

public:
    QTemporaryDir dir;
};

// Limits the size of files this process may write (a full disk), for the object's scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit l = saved_;
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

// A vector of the numerical library holding values.
inline real_1d_array vec(const QList<double>& values)
{
    real_1d_array v;
    v.setlength(values.size());
    for (int i = 0; i < values.size(); ++i)
        v[i] = values[i];
    return v;
}

// A file's bytes, or "<missing>" when it cannot be read (so a missing file never equals an empty one).
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Opens the editor of a table cell as a double click does; null when the cell's editor is no line of text.
inline QLineEdit* openCellEditor(EntryRowGrid* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    return qobject_cast<QLineEdit*>(grid->indexWidget(index));
}

// Types a text over a table cell's text through the cell editor and commits it with Enter.
inline void typeInto(EntryRowGrid* grid, int row, int column, const QString& text)
{
    QLineEdit* editor = openCellEditor(grid, row, column);
    QVERIFY2(editor, "no cell editor");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
}
