#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "VlrRpt.h"
#include "entryrowgrid.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "recordingui.h"
#include "userfolder.h"

namespace Vellora5 {
extern decltype(&VlrRpt::MakeReport) reportMaker;
}

namespace {

// What the last report call received.
struct ReportCall {
    int calls = 0;
    QString picture;
    std::vector<double> AB, RRR, RField, model;
    double rms = -1;
    QStringList texts;
    QString output;
};
ReportCall report;

void recordReport(const std::string& picture, const std::vector<double>& ab, const std::vector<double>& rrr,
                  const std::vector<double>& rfield, const std::vector<double>& model, double rms,
                  const std::vector<std::string>& texts, const std::string& output)
{
    ++report.calls;
    report.picture = QString::fromStdString(picture);
    report.AB = ab;
    report.RRR = rrr;
    report.RField = rfield;
    report.model = model;
    report.rms = rms;
    report.texts.clear();
    for (const std::string& t : texts)
        report.texts << QString::fromStdString(t);
    report.output = QString::fromStdString(output);
}

std::vector<double> values(const real_1d_array& v)
{
    std::vector<double> out;
    for (alglib::ae_int_t i = 0; i < v.length(); ++i)
        out.push_back(v[i]);
    return out;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

int column(EntryRowGrid* grid, const char* name)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == QLatin1String(name))
            return c;
    return -1;
}

QString picturePath()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tmp.emf"));
}

} // namespace

class Tst_exports : public QObject {
    Q_OBJECT

    // A fresh sounding, a fresh home and a window for every test.
    struct Fixture {
        Fixture()
        {
            ResetSoundingState();
            report = ReportCall();
        }
        TemporaryHome home;
        RecordingUi ui;
        Vellora5::frmMain window{&ui};

        template <class T>
        T* find(const char* name) { return window.findChild<T*>(QString::fromLatin1(name)); }
        EntryRowGrid* model() { return find<EntryRowGrid>("dataGridView1"); }

        void open(const QString& path)
        {
            ui.openAnswers << path;
            window.cmdOpen_ItemClick();
        }
        void guess(int layers)
        {
            find<QSpinBox>("cmbNumlay")->setValue(layers);
            window.CmdGuess_ItemClick();
        }
        // Save to Word into the home folder; returns the chosen path.
        QString saveToWord()
        {
            const QString path = home.path() + QStringLiteral("/report.docx");
            ui.saveAnswers << path;
            window.cmd2Word_ItemClick();
            return path;
        }
    };

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        Vellora5::reportMaker = &recordReport;
    }

    void reportTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("date");
        QTest::newRow("filled") << "VES 3 <&>" << "Acme" << "Nkwanta" << "14-December-2026";
        QTest::newRow("title only") << "Survey" << "" << "" << "";
        QTest::newRow("no title") << "" << "Client" << "Place" << "Today";
    }
    void reportTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, client);
        QFETCH(QString, location);
        QFETCH(QString, date);
        Fixture f;
        f.find<QLineEdit>("txtTitle")->setText(title);
        f.find<QLineEdit>("txtClient")->setText(client);
        f.find<QLineEdit>("txtLocation")->setText(location);
        f.find<QLineEdit>("txtDate")->setText(date);
        const QStringList expected{title, client, location, date, title};
        QCOMPARE(f.window.Gettmps(), expected);

        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        f.saveToWord();
        QCOMPARE(report.calls, 1);
        QCOMPARE(report.texts, expected);
    }

    // Guess without any calculation: no calculated curve and a misfit of 0.
    // After Open and Guess again: the new readings with the previous calculation's curve.
    void wordArrays()
    {
        Fixture f;
        const QString first = f.home.path() + QStringLiteral("/first.vlr");
        const QString second = f.home.path() + QStringLiteral("/second.vlr");
        writeFile(first, "4\r\n1\t100\r\n2\t80\r\n4\t50\r\n8\t30\r\nSchlumberger Array");
        writeFile(second, "3\r\n1.5\t210.5\r\n3\t150\r\n6\t90.25\r\nSchlumberger Array");

        f.open(first);
        f.guess(2);
        QCOMPARE(Numlay, 2);
        const QString output = f.saveToWord();
        QCOMPARE(report.calls, 1);
        QCOMPARE(report.AB, (std::vector<double>{1, 2, 4, 8}));
        QCOMPARE(report.RField, (std::vector<double>{100, 80, 50, 30}));
        QVERIFY(report.RRR.empty());
        QCOMPARE(report.rms, 0.0);
        QCOMPARE(report.model, (std::vector<double>{1, 100, 50}));
        QCOMPARE(report.picture, picturePath());
        QCOMPARE(report.output, output);
        QVERIFY(f.ui.messages().isEmpty());

        QVERIFY(QDir().mkpath(UserFolder())); // where the survey counter lives
        f.window.cmdForward_ItemClick();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(QLatin1Char('\n'))));
        const std::vector<double> curve = values(RRR);
        const double misfit = __rms;
        QCOMPARE(int(curve.size()), 4);
        QVERIFY(misfit > 0);

        f.open(second);
        f.guess(2);
        f.saveToWord();
        QCOMPARE(report.calls, 2);
        QCOMPARE(report.AB, (std::vector<double>{1.5, 3, 6}));
        QCOMPARE(report.RField, (std::vector<double>{210.5, 150, 90.25}));
        QCOMPARE(report.RRR, curve);
        QCOMPARE(report.rms, misfit);
    }

    void wordModelRoundedUp()
    {
        Fixture f;
        Numlay = 2;
        EntryRowGrid* grid = f.model();
        grid->setValueRowCount(3); // a surplus row is not read
        grid->setCellValue(0, column(grid, "Thickness"), QStringLiteral("12.341"));
        grid->setCellValue(1, column(grid, "Thickness"), QStringLiteral("inf"));
        grid->setCellValue(0, column(grid, "Resistivity"), QStringLiteral("1.1"));
        grid->setCellValue(1, column(grid, "Resistivity"), 250.001);
        grid->setCellValue(2, column(grid, "Resistivity"), QStringLiteral("junk"));
        f.saveToWord();
        QCOMPARE(report.calls, 1);
        QCOMPARE(report.model, (std::vector<double>{12.35, 1.1, 250.01}));
    }

    // Failures after the picture is written end silently.
    void wordModelFailuresAreSilent_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("resistivity");
        QTest::newRow("empty resistivity cell") << 2 << 2 << "";
        QTest::newRow("text resistivity cell") << 2 << 2 << "abc";
        QTest::newRow("missing row") << 3 << 2 << "10";
    }
    void wordModelFailuresAreSilent()
    {
        QFETCH(int, layers);
        QFETCH(int, rows);
        QFETCH(QString, resistivity);
        Fixture f;
        Numlay = layers;
        EntryRowGrid* grid = f.model();
        grid->setValueRowCount(rows);
        grid->setCellValue(0, column(grid, "Thickness"), 5.0);
        grid->setCellValue(0, column(grid, "Resistivity"), 100.0);
        grid->setCellValue(1, column(grid, "Thickness"), 5.0);
        grid->setCellValue(1, column(grid, "Resistivity"), resistivity);
        QFile::remove(picturePath());
        f.saveToWord();
        QCOMPARE(report.calls, 0);
        QCOMPARE(f.ui.messages(), QStringList());
        QImage picture;
        QVERIFY(picture.load(picturePath(), "PNG"));
        QVERIFY(!picture.isNull());
    }

    void wordDialog()
    {
        Fixture f;
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        f.find<QLineEdit>("txtTitle")->setText(QStringLiteral(" VES 3: a/b "));

        // Cancelled: nothing written.
        QFile::remove(picturePath());
        f.ui.saveAnswers << QString();
        f.window.cmd2Word_ItemClick();
        QCOMPARE(report.calls, 0);
        QVERIFY(!QFile::exists(picturePath()));
        QCOMPARE(f.ui.saveSpecs.size(), 1);
        const FileDialogSpec request = f.ui.saveSpecs.first();
        QCOMPARE(request.initialDirectory, QDir(UserFolder()).filePath(QStringLiteral("Output")));
        QCOMPARE(request.fileName, QStringLiteral("VES 3_ a_b.docx"));
        QCOMPARE(request.filter, QStringLiteral("Word document (*.docx)"));

        // A name without extension gets ".docx".
        f.ui.saveAnswers << f.home.path() + QStringLiteral("/plain");
        f.window.cmd2Word_ItemClick();
        QCOMPARE(report.output, f.home.path() + QStringLiteral("/plain.docx"));
        QCOMPARE(f.ui.messages(), QStringList());
    }

    // Before the guard: each failure has its message and asks nothing more.
    void wordRefusals()
    {
        Fixture f;
        f.window.cmd2Word_ItemClick(); // no layers: no dialog expected
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().startsWith(QStringLiteral("Save to Word|There is no layered model")));
        QVERIFY(f.ui.saveSpecs.isEmpty());

        f.ui.clear();
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        QFile::remove(picturePath());
        QVERIFY(QDir().mkpath(picturePath())); // a folder where the picture goes
        f.saveToWord();
        QCOMPARE(report.calls, 0);
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().startsWith(
            QStringLiteral("Save to Word|The picture of the sounding graph could not be written")));
        QVERIFY(f.window.isEnabled());
    }

    // The real report component behind the command.
    void wordWritesDocument()
    {
        Fixture f;
        Vellora5::reportMaker = &VlrRpt::MakeReport;
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        const QString path = f.saveToWord();
        Vellora5::reportMaker = &recordReport;
        QFile docx(path);
        QVERIFY(docx.open(QIODevice::ReadOnly));
        QCOMPARE(docx.read(2), QByteArray("PK"));
        QCOMPARE(f.ui.messages(), QStringList());
    }

    // A report that cannot be written where the user chose is not passed off as saved.
    void wordWriteFailureIsReported()
    {
        Fixture f;
        Vellora5::reportMaker = &VlrRpt::MakeReport;
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        writeFile(f.home.path() + QStringLiteral("/notafolder"), "x");
        f.ui.saveAnswers << f.home.path() + QStringLiteral("/notafolder/report.docx");
        f.window.cmd2Word_ItemClick();
        Vellora5::reportMaker = &recordReport;
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages().constFirst().startsWith(QStringLiteral("Save to Word|")), qPrintable(f.ui.messages().constFirst()));
        QVERIFY(f.ui.messages().constFirst().contains(QStringLiteral("report.docx")));
    }

    void png()
    {
        Fixture f;
        f.window.resize(1250, 611);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QWidget* panel4 = f.find<QWidget>("panel4");
        QVERIFY(panel4->width() > 100 && panel4->height() > 100);

        const QString path = f.home.path() + QStringLiteral("/page.png");
        f.ui.saveAnswers << QString() << path;
        f.window.cmd2PNG_ItemClick();
        QVERIFY(!QFile::exists(path));
        const FileDialogSpec request = f.ui.saveSpecs.first();
        QCOMPARE(request.title, QStringLiteral("Save Vellora Output Screen as Image File"));
        QCOMPARE(request.filter, QStringLiteral("Output as image (*.png)"));
        QCOMPARE(request.initialDirectory, QDir(UserFolder()).filePath(QStringLiteral("Output")));

        f.window.cmd2PNG_ItemClick();
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), panel4->size());
        QCOMPARE(image.depth(), 32);
        QCOMPARE(f.ui.messages(), QStringList());

        // An unwritable place is reported.
        f.ui.saveAnswers << f.home.path() + QStringLiteral("/no/such/folder/page.png");
        f.window.cmd2PNG_ItemClick();
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().startsWith(QStringLiteral("Save to PNG|The picture could not be saved")));
    }

    void about()
    {
        Fixture f;
        f.window.resize(1000, 600);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QList<QDialog*> seen;
        f.ui.dialogAnswers << [&](QDialog* dialog) {
            seen << dialog;
            dialog->show();
            [&] {
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                QCOMPARE(dialog->windowTitle(), QStringLiteral("About"));
                QCOMPARE(dialog->size(), QSize(487, 208));
                QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
                const Qt::WindowFlags flags = dialog->windowFlags();
                QVERIFY(flags & Qt::CustomizeWindowHint);
                QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
                QCOMPARE(dialog->parentWidget(), &f.window);

                auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("simpleButton1"));
                QVERIFY(ok);
                QCOMPARE(ok->text(), QStringLiteral("Ok"));
                QCOMPARE(ok->geometry(), QRect(320, 148, 153, 52));
                QCOMPARE(dialog->focusWidget(), ok);
                auto* text = dialog->findChild<QLabel*>(QStringLiteral("labelControl1"));
                QCOMPARE(text->text(), QStringLiteral("\nResistivity Sounding Interpretation"));
                QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("pictureBox1"))->geometry(), QRect(12, 12, 195, 188));
                auto* link = dialog->findChild<QLabel*>(QStringLiteral("hyperlinkLabelControl1"));
                QCOMPARE(link->text(), QStringLiteral("Brantwick Technologies"));
                // Placed as designed, grown to hold the whole text inside the window.
                for (const auto& [label, designed] : {std::pair{text, QRect(233, 21, 240, 42)},
                                                      std::pair{link, QRect(233, 84, 163, 25)}}) {
                    QCOMPARE(label->pos(), designed.topLeft());
                    QCOMPARE(label->height(), designed.height());
                    QVERIFY(label->width() >= designed.width());
                    QVERIFY(label->geometry().right() < dialog->width());
                    const QRect needed = label->fontMetrics().boundingRect(label->rect(), Qt::AlignLeft | Qt::AlignTop,
                                                                           label->text());
                    QVERIFY2(label->rect().contains(needed), qPrintable(label->objectName()));
                }
                QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

                // The link opens the page and leaves the window open.
                QTest::mouseClick(link, Qt::LeftButton);
                QCOMPARE(f.ui.calls.last().kind, QStringLiteral("url"));
                QCOMPARE(f.ui.calls.last().text, QString::fromLatin1(Vellora5::MakerWebPage));
                QVERIFY(dialog->isVisible());

                QTest::mouseClick(ok, Qt::LeftButton);
                QVERIFY(!dialog->isVisible());
            }();
            return dialog->result();
        };
        f.window.barButtonItem1_ItemClick();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(f.ui.calls.first().text, QStringLiteral("About"));

        // Each click makes a new window.
        f.ui.dialogAnswers << [](QDialog* dialog) { return dialog->result(); };
        f.window.barButtonItem1_ItemClick();
        QCOMPARE(f.ui.calls.count(), 3);
    }

    // Centred on its parent (a small one, which the offscreen screen holds whole).
    void aboutCentred()
    {
        RecordingUi ui;
        QWidget parent;
        parent.setGeometry(50, 40, 700, 500);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        Vellora5::frmAbout about(&ui, &parent);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QPoint offset = about.geometry().center() - parent.geometry().center();
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    void webPage()
    {
        Fixture f;
        f.window.cmdURL_ItemClick();
        QCOMPARE(f.ui.calls.size(), 1);
        QCOMPARE(f.ui.calls.first().kind, QStringLiteral("url"));
        const QUrl address(f.ui.calls.first().text);
        QCOMPARE(address.scheme(), QStringLiteral("https"));
        QVERIFY(address.host().endsWith(QStringLiteral("example.com")));

        // No browser: the user is told.
        f.ui.urlResult = false;
        f.window.cmdURL_ItemClick();
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().contains(address.toString()));
    }
};

QTEST_MAIN(Tst_exports)
#include "tst_exports.moc"
