#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QComboBox>
#include <qcustomplot.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "../docxreader.h"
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
    bool privatePicture = false; // a plain file of ours, in a folder of ours that no one else may enter
    QImage image;
    std::vector<double> AB, RRR, RField, model;
    double rms = -1;
    QStringList texts;
    QString output;
};
ReportCall report;

bool isPrivatePicture(const QString& path)
{
    struct stat file {}, folder {};
    const QString dir = QFileInfo(path).absolutePath();
    return lstat(QFile::encodeName(path).constData(), &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == getuid()
        && lstat(QFile::encodeName(dir).constData(), &folder) == 0 && S_ISDIR(folder.st_mode)
        && (folder.st_mode & 07777) == 0700 && folder.st_uid == getuid()
        && QFileInfo(dir).absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath();
}

void recordReport(const std::string& picture, const std::vector<double>& ab, const std::vector<double>& rrr,
                  const std::vector<double>& rfield, const std::vector<double>& model, double rms,
                  const std::vector<std::string>& texts, const std::string& output)
{
    ++report.calls;
    report.picture = QString::fromStdString(picture);
    report.privatePicture = isPrivatePicture(report.picture);
    report.image = QImage(report.picture, "PNG");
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

// A report component that fails with Error.
template <class Error>
void failingReport(const std::string&, const std::vector<double>&, const std::vector<double>&, const std::vector<double>&,
                   const std::vector<double>&, double, const std::vector<std::string>&, const std::string&)
{
    throw Error("the report could not be made");
}

// Where the picture went before it had a folder of its own.
QString sharedPicturePath()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tmp.emf"));
}

// Pixels of about that colour: the graph's calculated curve and model staircase have colours of their own.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qAbs(qRed(p) - qRed(colour)) + qAbs(qGreen(p) - qGreen(colour)) + qAbs(qBlue(p) - qBlue(colour)) < 24;
        }
    return count;
}
const QRgb kCalculatedColour = 0xff1e64c8; // of the seed settings
const QRgb kModelColour = 0xffc81e1e;

// Reports written through the real component: set VELLORA_REPORT_DIR to keep them there (for check-docx).
void keepReport(const QString& path, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELLORA_REPORT_DIR");
    if (!dir.isEmpty()) {
        QFile::remove(dir + QLatin1Char('/') + name);
        QFile::copy(path, dir + QLatin1Char('/') + name);
    }
}

// A Schlumberger sounding with a low layer in the middle, and a Wenner one of 15 readings.
const QByteArray kSite1 = "12\r\n1.5\t120\r\n2\t118\r\n3\t110\r\n4\t98\r\n6\t80\r\n8\t66\r\n10\t55\r\n"
                          "15\t44\r\n20\t40\r\n30\t42\r\n40\t48\r\n60\t60\r\nSchlumberger Array";
const QByteArray kSite2 = "15\r\n1\t35\r\n1.5\t38\r\n2\t42\r\n3\t50\r\n4\t58\r\n6\t70\r\n8\t80\r\n"
                          "10\t88\r\n15\t100\r\n20\t105\r\n30\t100\r\n40\t92\r\n60\t80\r\n80\t72\r\n"
                          "100\t68\r\nWenner Array";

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
    // After Open and Guess again: the new readings, and no curve of the previous calculation.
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
        QCOMPARE(report.output, output);
        QVERIFY(f.ui.messages().isEmpty());

        QVERIFY(QDir().mkpath(UserFolder())); // where the survey counter lives
        f.window.cmdForward_ItemClick();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(QLatin1Char('\n'))));
        f.saveToWord();
        QCOMPARE(report.calls, 2);
        QCOMPARE(report.RRR, values(RRR));
        QCOMPARE(int(report.RRR.size()), 4);
        QCOMPARE(report.rms, __rms);

        f.open(second);
        f.guess(2);
        f.saveToWord();
        QCOMPARE(report.calls, 3);
        QCOMPARE(report.AB, (std::vector<double>{1.5, 3, 6}));
        QCOMPARE(report.RField, (std::vector<double>{210.5, 150, 90.25}));
        QVERIFY(report.RRR.empty());
    }

    // The calculated curve (and its misfit, and its curves in the picture) goes into the report only
    // with the readings, the array and the model it was computed from.
    void wordCalculationBelongsToModel_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("belongs");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("Guess again, same model") << "guess" << false;
        QTest::newRow("one layer more") << "add" << false;
        QTest::newRow("model cell edited") << "edit model" << false;
        QTest::newRow("model cell retyped as it was") << "retype model" << true;
        QTest::newRow("array changed") << "array" << false;
        QTest::newRow("reading edited and saved") << "edit readings" << false;
        QTest::newRow("Forward refused by an empty cell, then the cell typed back") << "failed forward" << true;
        QTest::newRow("Forward that failed in the table") << "bad forward" << false;
    }
    void wordCalculationBelongsToModel()
    {
        QFETCH(QString, after);
        QFETCH(bool, belongs);
        Fixture f;
        f.window.resize(1200, 700);
        QVERIFY(QDir().mkpath(UserFolder()));
        const QString site = f.home.path() + QStringLiteral("/site1.vlr");
        writeFile(site, kSite1);
        f.open(site);
        f.guess(3);
        f.window.cmdForward_ItemClick();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(QLatin1Char('\n'))));

        EntryRowGrid* grid = f.model();
        const int resistivity = column(grid, "Resistivity");
        const QVariant firstResistivity = grid->cellValue(0, resistivity);
        if (after == QLatin1String("guess")) {
            f.window.CmdGuess_ItemClick();
        } else if (after == QLatin1String("add")) {
            f.window.cmdAdd_ItemClick();
        } else if (after == QLatin1String("edit model")) {
            grid->setCellValue(0, resistivity, QStringLiteral("250"));
        } else if (after == QLatin1String("retype model")) {
            grid->setCellValue(0, resistivity, firstResistivity.toString());
        } else if (after == QLatin1String("array")) {
            f.find<QComboBox>("cmbArray")->setCurrentText(QStringLiteral("Wenner Array"));
        } else if (after == QLatin1String("edit readings")) {
            auto* data = f.find<EntryRowGrid>("DataGrid");
            data->setCellValue(0, column(data, "FRest"), 125.0);
            f.ui.saveAnswers << f.home.path() + QStringLiteral("/site1b.vlr");
            f.window.cmdSave_ItemClick();
        } else if (after == QLatin1String("failed forward")) {
            grid->setCellValue(0, resistivity, QString());
            f.window.cmdForward_ItemClick(); // refused before anything is computed
            grid->setCellValue(0, resistivity, firstResistivity);
        } else if (after == QLatin1String("bad forward")) {
            grid->setCellValue(0, resistivity, QStringLiteral("many"));
            f.window.cmdForward_ItemClick(); // the table error after the readings were read
            grid->setCellValue(0, resistivity, firstResistivity);
        }
        f.ui.clear();
        f.saveToWord();
        QCOMPARE(report.calls, 1);
        QCOMPARE(f.ui.messages(), QStringList());
        QVERIFY(!report.image.isNull());
        if (belongs) {
            QCOMPARE(report.RRR, values(RRR));
            QCOMPARE(report.rms, __rms);
            QVERIFY(pixelsOf(report.image, kCalculatedColour) > 100);
            QVERIFY(pixelsOf(report.image, kModelColour) > 100);
        } else {
            QVERIFY(report.RRR.empty());
            // The picture shows what the report says: the field readings alone.
            QCOMPARE(pixelsOf(report.image, kCalculatedColour), 0);
            QCOMPARE(pixelsOf(report.image, kModelColour), 0);
        }
        // The graph on screen is left as it was.
        QCOMPARE(f.find<QCustomPlot>("zedGraphControl1")->plottable(0)->visible(), true);
        for (int i = 0; i < f.find<QCustomPlot>("zedGraphControl1")->plottableCount(); ++i)
            QVERIFY(f.find<QCustomPlot>("zedGraphControl1")->plottable(i)->visible());
    }

    // Open a Schlumberger sounding, 3 layers, Guess, Invert; Guess again; Invert, then Open a
    // Wenner sounding and Guess: the report of each step, through the real component.
    void wordAfterInvert()
    {
        Fixture f;
        f.window.resize(1200, 700);
        QVERIFY(QDir().mkpath(UserFolder()));
        const QString site1 = f.home.path() + QStringLiteral("/site1.vlr");
        const QString site2 = f.home.path() + QStringLiteral("/site2.vlr");
        writeFile(site1, kSite1);
        writeFile(site2, kSite2);
        const auto writeReport = [&](const QString& name) {
            Vellora5::reportMaker = &VlrRpt::MakeReport;
            const QString path = f.saveToWord();
            Vellora5::reportMaker = &recordReport;
            keepReport(path, name);
            const Document doc = readReport(path);
            [&] { QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error)); }();
            return doc;
        };
        const auto texts = [](const Document& doc) {
            QStringList out;
            for (const auto& p : doc.paragraphs)
                out << p.second;
            return out;
        };
        const QString misfitLine = QStringLiteral("Fitting error (RMS): %1 \u03A9\u00B7m");
        const QString noMisfit = QStringLiteral("Fitting error (RMS): not computed (no calculated curve belongs to this model)");
        const QString fieldCaption = QStringLiteral("Figure 1. Measured apparent resistivity against AB/2 (field readings alone).");

        f.open(site1);
        f.guess(3);
        f.window.cmdInvert_ItemClick();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(QLatin1Char('\n'))));
        const double fitted = __rms;
        Document doc = writeReport(QStringLiteral("invert.docx"));
        QVERIFY(texts(doc).contains(misfitLine.arg(fitted, 0, 'f', 2)));
        QVERIFY(texts(doc).contains(QStringLiteral("Figure 1. Measured and calculated apparent resistivity against "
                                                   "AB/2, with the layered model.")));
        QCOMPARE(doc.tables.size(), 2);
        QCOMPARE(doc.tables[1][1][2], QString::number(RRR[0], 'f', 2));

        // The same sounding, the guessed model: not the fitted model's misfit and curve.
        f.guess(3);
        doc = writeReport(QStringLiteral("guess-after-invert.docx"));
        QVERIFY(texts(doc).contains(noMisfit));
        QVERIFY(!texts(doc).contains(misfitLine.arg(fitted, 0, 'f', 2)));
        QVERIFY(texts(doc).contains(fieldCaption));
        QCOMPARE(doc.tables[1][1][2], QStringLiteral("\u2013"));

        f.window.cmdInvert_ItemClick();
        f.open(site2);
        f.guess(3);
        QCOMPARE(f.find<QComboBox>("cmbArray")->currentText(), QStringLiteral("Wenner Array"));
        doc = writeReport(QStringLiteral("other-sounding.docx"));
        QCOMPARE(f.ui.messages(), QStringList());
        QVERIFY(texts(doc).contains(noMisfit));
        QVERIFY(texts(doc).contains(fieldCaption));
        QCOMPARE(doc.descriptions, QStringList{QStringLiteral("Sounding curve: measured apparent resistivity against AB/2")});
        QCOMPARE(doc.tables[1].size(), 16);
        for (int row = 1; row < 16; ++row)
            QCOMPARE(doc.tables[1][row][2], QStringLiteral("\u2013"));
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

    // A model the table does not hold: no report, and the user is told why.
    void wordModelFailuresAreSaid_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("resistivity");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty resistivity cell") << 2 << 2 << "" << "The cell is empty.";
        QTest::newRow("text resistivity cell") << 2 << 2 << "abc" << "abc";
        QTest::newRow("missing row") << 3 << 2 << "10" << "The cell holds no value.";
    }
    void wordModelFailuresAreSaid()
    {
        QFETCH(int, layers);
        QFETCH(int, rows);
        QFETCH(QString, resistivity);
        QFETCH(QString, reason);
        Fixture f;
        Numlay = layers;
        EntryRowGrid* grid = f.model();
        grid->setValueRowCount(rows);
        grid->setCellValue(0, column(grid, "Thickness"), 5.0);
        grid->setCellValue(0, column(grid, "Resistivity"), 100.0);
        grid->setCellValue(1, column(grid, "Thickness"), 5.0);
        grid->setCellValue(1, column(grid, "Resistivity"), resistivity);
        const QStringList before = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QString path = f.saveToWord();
        QCOMPARE(report.calls, 0);
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        QCOMPARE(f.ui.messages().size(), 1);
        const QString message = f.ui.messages().constFirst();
        QVERIFY2(message.startsWith(QStringLiteral("Save to Word|The report was not written to ") + path), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("The model table does not hold a model of %1 layers").arg(layers)),
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // Any other failure of the report component is said too.
    void wordComponentFailureIsSaid()
    {
        Fixture f;
        Vellora5::reportMaker = [](const std::string&, const std::vector<double>&, const std::vector<double>&,
                                   const std::vector<double>&, const std::vector<double>&, double,
                                   const std::vector<std::string>&, const std::string&) {
            throw std::runtime_error("The picture is not a PNG, JPEG, GIF or BMP image.");
        };
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        const QString path = f.saveToWord();
        Vellora5::reportMaker = &recordReport;
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Save to Word|The report was not written to %1:\n"
                                                             "The picture is not a PNG, JPEG, GIF or BMP image.")
                                                  .arg(path)});
    }

    // The picture goes into a new folder of this user's own, never through what lies at the old
    // shared name; it is gone when the command ends.
    void wordPictureIsPrivate_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("link to a user's file") << "link";
        QTest::newRow("another user's file") << "file";
        QTest::newRow("a folder") << "folder";
    }
    void wordPictureIsPrivate()
    {
        QFETCH(QString, planted);
        Fixture f;
        const QString precious = f.home.path() + QStringLiteral("/Documents/precious.txt");
        QVERIFY(QDir().mkpath(QFileInfo(precious).absolutePath()));
        writeFile(precious, "keep me");
        const QString shared = sharedPicturePath();
        if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(precious, shared));
        } else if (planted == QLatin1String("file")) {
            writeFile(shared, "someone else's");
            QVERIFY(chown(QFile::encodeName(shared).constData(), 65534, 65534) == 0 || getuid() != 0);
            QVERIFY(QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        } else {
            QVERIFY(QDir().mkpath(shared));
        }
        const QStringList before = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        f.saveToWord();
        QCOMPARE(f.ui.messages(), QStringList());
        QCOMPARE(report.calls, 1);
        QVERIFY2(report.privatePicture, qPrintable(report.picture));
        QCOMPARE(QFileInfo(report.picture).fileName(), QStringLiteral("tmp.emf"));
        QVERIFY(!report.image.isNull());

        QCOMPARE(fileBytes(precious), QByteArray("keep me"));
        if (planted == QLatin1String("file"))
            QCOMPARE(fileBytes(shared), QByteArray("someone else's"));
        QVERIFY(!QFileInfo::exists(report.picture));
        QVERIFY(!QFileInfo::exists(QFileInfo(report.picture).absolutePath()));
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    }

    // A report that fails after the file was chosen has its picture folder removed
    // before the box shows, so none is left should the program end meanwhile.
    void wordPictureFolderGoneBeforeAnyBox_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("the report cannot be made") << "component";
        QTest::newRow("the report cannot be written") << "write";
        QTest::newRow("the picture cannot be written") << "picture";
    }
    void wordPictureFolderGoneBeforeAnyBox()
    {
        QFETCH(QString, failure);
        Fixture f;
        if (failure == QLatin1String("component"))
            Vellora5::reportMaker = &failingReport<std::runtime_error>;
        else if (failure == QLatin1String("write"))
            Vellora5::reportMaker = &failingReport<VlrRpt::WriteError>;
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        QStringList leftWhileShown;
        f.ui.whileMessageShows = [&] {
            leftWhileShown << QDir(QDir::tempPath()).entryList({QStringLiteral("vellora-report-*")}, QDir::AllEntries);
        };
        {
            std::optional<FileSizeLimit> full;
            if (failure == QLatin1String("picture"))
                full.emplace(0);
            f.saveToWord();
        }
        Vellora5::reportMaker = &recordReport;
        QCOMPARE(f.ui.messages().size(), 1);
        QCOMPARE(leftWhileShown, QStringList());
    }

    // The proposed name holds whole characters, the extension and at most 255 bytes.
    void wordProposedNameFits_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << "VES 3" << "VES 3.docx";
        QTest::newRow("ASCII, 300") << QString(300, QLatin1Char('a')) << QString(250, QLatin1Char('a')) + ".docx";
        QTest::newRow("two bytes each") << QString(200, QChar(0x00E9)) << QString(125, QChar(0x00E9)) + ".docx";
        QTest::newRow("three bytes each") << QString(100, QChar(0x6587)) << QString(83, QChar(0x6587)) + ".docx";
        const QString globe = QStringLiteral("\U0001F30D");
        QTest::newRow("four bytes each") << globe.repeated(80) << globe.repeated(62) + ".docx";
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("combining marks") << accented.repeated(100) << accented.repeated(83) + ".docx";
        QTest::newRow("blank at the cut") << QString(249, QLatin1Char('a')) + "  bbb" << QString(249, QLatin1Char('a')) + ".docx";
    }
    void wordProposedNameFits()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        Fixture f;
        Numlay = 1;
        f.find<QLineEdit>("txtTitle")->setText(title);
        f.ui.saveAnswers << QString();
        f.window.cmd2Word_ItemClick();
        QCOMPARE(f.ui.saveSpecs.size(), 1);
        const QString proposed = f.ui.saveSpecs.constFirst().fileName;
        QCOMPARE(proposed, name);
        QVERIFY(proposed.toUtf8().size() <= 255);
    }

    void wordDialog()
    {
        Fixture f;
        Numlay = 1;
        f.model()->setValueRowCount(1);
        f.model()->setCellValue(0, column(f.model(), "Resistivity"), 100.0);
        f.find<QLineEdit>("txtTitle")->setText(QStringLiteral(" VES 3: a/b "));

        // Cancelled: nothing written.
        const QStringList before = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        f.ui.saveAnswers << QString();
        f.window.cmd2Word_ItemClick();
        QCOMPARE(report.calls, 0);
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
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
        const QString notAFolder = f.home.path() + QStringLiteral("/notafolder");
        writeFile(notAFolder, "x");
        qputenv("TMPDIR", QFile::encodeName(notAFolder)); // no folder for the picture can be made
        f.saveToWord();
        qputenv("TMPDIR", QFile::encodeName(f.home.path()));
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
