// The real dialogs of DesktopUiServices, driven while they run.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "recordingui.h"
#include "uiservices.h"

namespace {

// Runs `inspect` on the modal window as soon as it shows; `inspect` closes it.
template <typename Dialog>
void whenShown(const std::function<void(Dialog*)>& inspect)
{
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inspect(dialog);
    });
}

QString nameBox(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
}

} // namespace

class Tst_uiservices : public QObject {
    Q_OBJECT
private slots:
    void init() { QCoreApplication::setApplicationName(QStringLiteral("vellora")); }

    // A missing start folder: the nearest existing one, and no name in the box.
    void saveDialogStartsInTheNearestExistingFolder()
    {
        TemporaryHome home;
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/Documents")));
        FileDialogSpec request{QStringLiteral("Save Vellora Input Data File"), QStringLiteral("Vellora Data File (*.vlr)"),
                               home.path() + QStringLiteral("/Documents/Vellora/Data"), QString()};
        QString folder, name;
        whenShown<QFileDialog>([&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            name = nameBox(d);
            d->reject();
        });
        DesktopUiServices ui;
        QCOMPARE(ui.saveFileName(nullptr, request), QString());
        QCOMPARE(folder, home.path() + QStringLiteral("/Documents"));
        QCOMPARE(name, QString());
    }

    // The reused open dialog keeps the whole path: the next Open starts in that
    // folder with that name, and confirming it opens the same file.
    void openDialogKeepsTheLastFileChosen()
    {
        TemporaryHome home;
        const QString site = home.path() + QStringLiteral("/field/site.vlr");
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/field")));
        QFile file(site);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString data = home.path() + QStringLiteral("/Documents/Vellora/Data");
        FileDialogSpec request{QStringLiteral("Select an Vellora File"), QStringLiteral("Vellora Files (*.vlr)"), data,
                               QStringLiteral("openFileDialog1")};
        DesktopUiServices ui;

        QString folder, name;
        whenShown<QFileDialog>([&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            name = nameBox(d);
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(site);
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        });
        QCOMPARE(ui.openFileName(nullptr, request), site);
        QCOMPARE(folder, home.path());
        QCOMPARE(name, QStringLiteral("openFileDialog1"));
        QCOMPARE(request.fileName, site);

        request.initialDirectory = data; // set again at every Open
        whenShown<QFileDialog>([&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            name = nameBox(d);
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        });
        QCOMPARE(ui.openFileName(nullptr, request), site);
        QCOMPARE(folder, home.path() + QStringLiteral("/field"));
        QCOMPARE(name, QStringLiteral("site.vlr"));
    }

    // A box without a caption hands the window system a title that shows nothing
    // (an empty one is replaced there by the program's name); a caption stays.
    void messageBoxCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << QString();
        QTest::newRow("Vellora") << QStringLiteral("Vellora");
    }
    void messageBoxCaptions()
    {
        QFETCH(QString, caption);
        QString title;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowHandle()->title();
            box->accept();
        });
        DesktopUiServices ui;
        ui.message(nullptr, QStringLiteral("Array type not selected \n Please select and array and try again"), caption);
        QVERIFY2(!title.isEmpty(), "an empty title shows the program's name");
        QCOMPARE(title.trimmed(), caption);
    }

    // A message naming a file or a typed value shows it as it stands, markup included.
    void messageBoxShowsTheTextAsItStands()
    {
        const QString text = QStringLiteral("<b>site</b> &amp; co.vlr: the file cannot be opened");
        QSize shown, asTyped;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QLabel plain(text);
            plain.setTextFormat(Qt::PlainText);
            plain.setFont(label->font());
            plain.setWordWrap(label->wordWrap());
            plain.setContentsMargins(label->contentsMargins());
            shown = label->sizeHint();
            asTyped = plain.sizeHint();
            box->accept();
        });
        DesktopUiServices ui;
        ui.message(nullptr, text, QStringLiteral("Vellora"));
        QCOMPARE(shown, asTyped);
    }
};

QTEST_MAIN(Tst_uiservices)
#include "tst_uiservices.moc"
