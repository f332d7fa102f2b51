#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <qcustomplot.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

#include "entryrowgrid.h"
#include "frmMain.h"
#include "recordingui.h"
#include "soundingfile.h"

namespace {

const QString kData = QStringLiteral(VELLORA_TEST_DATA);

QString fixture(const QString& name)
{
    return kData + QLatin1Char('/') + name;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QList<double> values(const real_1d_array& a)
{
    QList<double> out;
    for (int i = 0; i < a.length(); ++i)
        out << a[i];
    return out;
}

void setReadings(const QList<double>& ab, const QList<double>& rho)
{
    Numdat = int(ab.size());
    AB.setlength(Numdat);
    RField.setlength(Numdat);
    for (int i = 0; i < Numdat; ++i) {
        AB[i] = ab[i];
        RField[i] = rho[i];
    }
}

QList<QVariant> cells(const EntryRowGrid* g)
{
    QList<QVariant> out;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->cellValue(r, c);
    return out;
}

// Everything an Open may change.
struct Snapshot {
    QList<double> ab, rho;
    int numdat = 0, numlay = 0, dataRows = 0, modelRows = 0;
    QList<QVariant> dataCells, modelCells;
    QString selector, title;
};

} // namespace

class Tst_datafile : public QObject {
    Q_OBJECT

    // One window per test, with its own home and recorder.
    struct Fixture {
        TemporaryHome home;
        RecordingUi ui;
        Vellora5::frmMain window{&ui};
        EntryRowGrid* data = window.findChild<EntryRowGrid*>(QStringLiteral("DataGrid"));
        EntryRowGrid* model = window.findChild<EntryRowGrid*>(QStringLiteral("dataGridView1"));
        QComboBox* array = window.findChild<QComboBox*>(QStringLiteral("cmbArray"));

        Snapshot snapshot() const
        {
            Snapshot s;
            s.ab = values(AB);
            s.rho = values(RField);
            s.numdat = Numdat;
            s.numlay = Numlay;
            s.dataRows = data->rowCount();
            s.modelRows = model->rowCount();
            s.dataCells = cells(data);
            s.modelCells = cells(model);
            s.selector = array->currentText();
            s.title = window.windowTitle();
            return s;
        }

        // A window that already holds a sounding and a model.
        void prime()
        {
            setReadings({1, 2, 4}, {10, 20, 40});
            data->setValueRowCount(3);
            for (int r = 0; r < 3; ++r) {
                data->setCellValue(r, 0, AB[r]);
                data->setCellValue(r, 1, RField[r]);
                data->setCellValue(r, 2, 11.0 * (r + 1));
            }
            Numlay = 2;
            model->setValueRowCount(2);
            model->setCellValue(0, 0, 1);
            model->setCellValue(0, 1, 5.0);
            model->setCellValue(0, 2, 100.0);
            model->setCellValue(1, 0, 2);
            model->setCellValue(1, 1, QStringLiteral("inf"));
            model->setCellValue(1, 2, 10.0);
            array->setCurrentIndex(0);
            window.setWindowTitle(QStringLiteral("before.vlr -  Vellora 5.0"));
        }

        void fillTable(const QList<QVariant>& ab, const QList<QVariant>& rho)
        {
            data->setValueRowCount(int(ab.size()));
            for (int r = 0; r < ab.size(); ++r) {
                data->setCellValue(r, 0, ab[r]);
                data->setCellValue(r, 1, rho[r]);
            }
        }

        void open(const QString& path)
        {
            ui.openAnswers << path;
            window.cmdOpen_ItemClick();
        }

        void save(const QString& path)
        {
            ui.saveAnswers << path;
            window.cmdSave_ItemClick();
        }
    };

    static void compare(const Snapshot& a, const Snapshot& b)
    {
        QCOMPARE(a.ab, b.ab);
        QCOMPARE(a.rho, b.rho);
        QCOMPARE(a.numdat, b.numdat);
        QCOMPARE(a.numlay, b.numlay);
        QCOMPARE(a.dataRows, b.dataRows);
        QCOMPARE(a.dataCells, b.dataCells);
        QCOMPARE(a.modelRows, b.modelRows);
        QCOMPARE(a.modelCells, b.modelCells);
        QCOMPARE(a.selector, b.selector);
        QCOMPARE(a.title, b.title);
    }

    QByteArray tmpdir_ = qgetenv("TMPDIR");

private slots:
    void init()
    {
        // Each home points TMPDIR into itself; start the next one from the real one.
        if (tmpdir_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir_);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setReadings({}, {});
        Numlay = 0;
    }

    // ---- the writer's numbers ----

    void generalForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("fraction") << 1.5 << QByteArray("1.5");
        QTest::newRow("whole") << 120.0 << QByteArray("120");
        QTest::newRow("negative") << -98.25 << QByteArray("-98.25");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        QTest::newRow("negative zero") << -0.0 << QByteArray("0");
        QTest::newRow("1E-05") << 0.00001 << QByteArray("1E-05");
        QTest::newRow("0.0001 stays fixed") << 0.0001 << QByteArray("0.0001");
        QTest::newRow("small mantissa") << 1.5e-7 << QByteArray("1.5E-07");
        QTest::newRow("1E+15") << 1e15 << QByteArray("1E+15");
        QTest::newRow("15 digits stay fixed") << 123456789012345.0 << QByteArray("123456789012345");
        QTest::newRow("16 digits go scientific") << 1234567890123456.0 << QByteArray("1.23456789012346E+15");
        QTest::newRow("rounds to 15 digits") << 0.1 + 0.2 << QByteArray("0.3");
        QTest::newRow("rounding carries into exponent") << 999999999999999.9 << QByteArray("1E+15");
        QTest::newRow("three-digit exponent") << -2.5e-300 << QByteArray("-2.5E-300");
    }
    void generalForm()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        // The C library's own formatting must not leak in (comma locales).
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(Vellora5::formatGeneral(value), text);
    }

    void eightBitText()
    {
        QCOMPARE(Vellora5::frmMain::Cnvt(QStringLiteral("Wenner Array")), QByteArray("Wenner Array"));
        QCOMPARE(Vellora5::frmMain::Cnvt(QString::fromUtf8("Ré \u2603 \U0001F600.")), QByteArray("R\xE9 ? ?."));
    }

    // Limits of the reader's numbers: what a double cannot hold.
    void readerNumberLimits()
    {
        Vellora5::SoundingData data;
        QString error;
        QVERIFY2(Vellora5::parseSoundingFile("1 1e-400 -0.5E+2", QStringLiteral("t.vlr"), &data, &error),
                 qPrintable(error));
        QCOMPARE(data.spacings, std::vector<double>{0.0});
        QCOMPARE(data.resistivities, std::vector<double>{-50.0});
        QVERIFY(!Vellora5::parseSoundingFile("1 1 -1e400", QStringLiteral("t.vlr"), &data, &error));
        QCOMPARE(error, QStringLiteral("t.vlr: line 1: the number '-1e400' is out of range"));
    }

    // ---- Open ----

    void openReadsFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<double>>("ab");
        QTest::addColumn<QList<double>>("rho");
        QTest::addColumn<QString>("array");
        const QList<double> ab{1.5, 3}, rho{120, 98.25};
        const QString w = QStringLiteral("Wenner Array"), s = QStringLiteral("Schlumberger Array");
        QTest::newRow("lines, Wenner") << "wenner_two.vlr" << ab << rho << w;
        QTest::newRow("lines, Schlumberger") << "schlumberger_two.vlr" << ab << rho << s;
        QTest::newRow("one line") << "one_line.vlr" << ab << rho << w;
        QTest::newRow("tokens spread over lines") << "spread_lines.vlr" << ab << rho << w;
        QTest::newRow("line end after caption") << "caption_line_end.vlr" << ab << rho << w;
        QTest::newRow("WennerArray") << "wenner_one_word.vlr" << ab << rho << w;
        QTest::newRow("SchlumbergerArray") << "schlumberger_one_word.vlr" << ab << rho << s;
        QTest::newRow("other letter case") << "wenner_lower_case.vlr" << ab << rho << s;
        QTest::newRow("no caption") << "no_caption.vlr" << ab << rho << s;
        QTest::newRow("number forms") << "exponent_forms.vlr" << QList<double>{1e-5, 0.5, -1250}
                                      << QList<double>{250, 7, 0} << w;
    }
    void openReadsFile()
    {
        QFETCH(QString, file);
        QFETCH(QList<double>, ab);
        QFETCH(QList<double>, rho);
        QFETCH(QString, array);
        // Files carry a point whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Fixture f;
        f.prime();
        f.open(fixture(file));

        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(u'\n')));
        QCOMPARE(Numdat, int(ab.size()));
        QCOMPARE(values(AB), ab);
        QCOMPARE(values(RField), rho);
        QCOMPARE(f.array->currentText(), array);
        QCOMPARE(f.array->currentIndex(), f.array->findText(array));
        QCOMPARE(f.data->rowCount(), int(ab.size()) + 1);
        for (int r = 0; r < ab.size(); ++r) {
            QCOMPARE(f.data->cellValue(r, 0).toDouble(), Vellora5::frmMain::_Round(ab[r]));
            QCOMPARE(f.data->cellValue(r, 1).toDouble(), Vellora5::frmMain::_Round(rho[r]));
        }
        QCOMPARE(f.window.windowTitle(), file + QStringLiteral(" -  Vellora 5.0"));
        QCOMPARE(Numlay, 0);
        QCOMPARE(f.model->rowCount(), 1);
        QCOMPARE(cells(f.model), QList<QVariant>(3));
    }

    void openDialog()
    {
        Fixture f;
        f.open(fixture(QStringLiteral("wenner_two.vlr")));
        f.ui.openAnswers << QString();
        f.window.cmdOpen_ItemClick();
        QCOMPARE(f.ui.openSpecs.size(), 2);
        const FileDialogSpec first = f.ui.openSpecs[0];
        QCOMPARE(first.title, QStringLiteral("Select an Vellora File"));
        QCOMPARE(first.filter, QStringLiteral("Vellora Files (*.vlr)"));
        QCOMPARE(first.fileName, QStringLiteral("openFileDialog1"));
        QCOMPARE(QDir::cleanPath(first.initialDirectory), QDir::cleanPath(f.home.path() + "/Documents/Vellora/Data"));
        // The same dialog again: it remembers the last file chosen.
        QVERIFY(f.ui.openSpecs[1].fileName.endsWith(QStringLiteral("wenner_two.vlr")));
        QVERIFY(!QDir(first.initialDirectory).exists());
    }

    void openCancelledChangesNothing()
    {
        Fixture f;
        f.prime();
        const Snapshot before = f.snapshot();
        f.ui.openAnswers << QString();
        f.window.cmdOpen_ItemClick();
        QVERIFY(f.ui.messages().isEmpty());
        compare(f.snapshot(), before);
    }

    // The table shows readings rounded up to 2 decimals; memory keeps the file's values.
    void openShowsRoundedReadings()
    {
        Fixture f;
        f.open(fixture(QStringLiteral("round_up.vlr")));
        QCOMPARE(f.data->cellValue(0, 0).toDouble(), 1.01);
        QCOMPARE(f.data->cellValue(0, 1).toDouble(), 98.26);
        QCOMPARE(AB[0], 1.001);
        QCOMPARE(RField[0], 98.251);
        // The graph plots the file's values.
        auto* plot = f.window.findChild<QCustomPlot*>(QStringLiteral("zedGraphControl1"));
        QCPCurve* field = nullptr;
        for (int i = 0; i < plot->plottableCount(); ++i)
            if (plot->plottable(i)->name() == QLatin1String("Field"))
                field = qobject_cast<QCPCurve*>(plot->plottable(i));
        QVERIFY(field);
        QCOMPARE(field->data()->size(), 1);
        QCOMPARE(field->data()->at(0)->key, 1.001);
        QCOMPARE(field->data()->at(0)->value, 98.251);
        QCOMPARE(f.array->currentText(), QStringLiteral("Schlumberger Array"));
    }

    void openLeavesExactRows_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::newRow("empty table") << 0;
        QTest::newRow("fewer rows") << 2;
        QTest::newRow("same rows") << 4;
        QTest::newRow("more rows") << 7;
    }
    void openLeavesExactRows()
    {
        QFETCH(int, rowsBefore);
        Fixture f;
        f.data->setValueRowCount(rowsBefore);
        for (int r = 0; r < rowsBefore; ++r) {
            f.data->setCellValue(r, 0, 100.0 + r);
            f.data->setCellValue(r, 1, 200.0 + r);
            f.data->setCellValue(r, 2, 300.0 + r);
        }
        f.open(fixture(QStringLiteral("four_readings.vlr")));
        QCOMPARE(f.data->rowCount(), 5);
        QCOMPARE(f.data->valueRowCount(), 4);
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(f.data->cellValue(r, 0).toDouble(), r + 1.0);
            QCOMPARE(f.data->cellValue(r, 1).toDouble(), 10.0 * (r + 1));
            // A row that was there keeps its model value; a new row has none.
            QCOMPARE(f.data->cellValue(r, 2), r < rowsBefore ? QVariant(300.0 + r) : QVariant());
        }
        for (int c = 0; c < 3; ++c)
            QVERIFY(!f.data->cellValue(4, c).isValid());
    }

    void openCountZeroChangesReadingsAndSelector()
    {
        Fixture f;
        f.prime();
        Snapshot expected = f.snapshot();
        f.open(fixture(QStringLiteral("count_zero.vlr")));
        QVERIFY(f.ui.messages().isEmpty());
        expected.ab.clear();
        expected.rho.clear();
        expected.numdat = 0;
        expected.selector = QStringLiteral("Wenner Array");
        compare(f.snapshot(), expected);
    }

    void openBadFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing file") << "no_such_file.vlr" << "no_such_file.vlr: the file cannot be opened";
        QTest::newRow("folder") << "" << "data: the file cannot be opened (it is a folder)";
        QTest::newRow("not a number") << "bad_number.vlr"
                                      << "bad_number.vlr: line 4: expected a number, found 'abc' (reading 3 of 3)";
        QTest::newRow("decimal comma") << "bad_comma.vlr" << "bad_comma.vlr: line 2: expected a number, found '1,5'";
        QTest::newRow("out of range") << "bad_out_of_range.vlr"
                                      << "bad_out_of_range.vlr: line 2: the number '1e999' is out of range";
        QTest::newRow("count missing") << "bad_count_missing.vlr"
                                       << "bad_count_missing.vlr: line 3: the reading count is missing";
        QTest::newRow("count negative") << "bad_count_negative.vlr"
                                        << "bad_count_negative.vlr: line 1: the reading count is negative (-2)";
        QTest::newRow("count not a number") << "bad_count_text.vlr"
                                            << "bad_count_text.vlr: line 1: expected the reading count, found 'two'";
        QTest::newRow("count not whole") << "bad_count_fraction.vlr"
                                         << "bad_count_fraction.vlr: line 1: expected the reading count, found '2.5'";
        QTest::newRow("count above pairs") << "bad_short.vlr"
                                           << "bad_short.vlr: line 4: expected a number, found 'Wenner' (reading 3 of 5)";
        QTest::newRow("count above pairs, no caption")
            << "bad_short_no_caption.vlr" << "bad_short_no_caption.vlr: line 4: the file ends after 2 of 5 readings";
        QTest::newRow("count alone") << "bad_count_only.vlr"
                                     << "bad_count_only.vlr: line 2: the file ends after 0 of 5 readings";
        QTest::newRow("half a pair") << "bad_half_pair.vlr"
                                     << "bad_half_pair.vlr: line 4: the file ends after 1 of 2 readings";
        QTest::newRow("huge count") << "bad_huge_count.vlr"
                                    << "bad_huge_count.vlr: line 3: the file ends after 1 of 2000000000 readings";
        QTest::newRow("count beyond any file") << "bad_count_overflow.vlr"
                                               << "bad_count_overflow.vlr: line 1: the reading count "
                                                  "99999999999999999999 is too large";
    }
    void openBadFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, fault);
        Fixture f;
        f.prime();
        const Snapshot before = f.snapshot();
        f.open(file.isEmpty() ? kData : fixture(file));
        const QStringList messages = f.ui.messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(fault), qPrintable(messages[0]));
        compare(f.snapshot(), before);
    }

    // ---- Save ----

    void saveRefusesEmptySelector()
    {
        Fixture f;
        f.fillTable({1.5}, {120.0});
        f.window.cmdSave_ItemClick();
        QCOMPARE(f.ui.calls.size(), 1);
        QCOMPARE(f.ui.messages(), QStringList{"|Array type not selected \n Please select and array and try again"});
        QCOMPARE(Numdat, 0); // the table was not read
    }

    void saveWritesFile_data()
    {
        QTest::addColumn<QList<QVariant>>("ab");
        QTest::addColumn<QList<QVariant>>("rho");
        QTest::addColumn<QString>("array");
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two readings, Wenner") << QList<QVariant>{1.5, 3.0} << QList<QVariant>{120.0, 98.25}
                                              << "Wenner Array" << false << fileBytes(fixture("wenner_two.vlr"));
        QTest::newRow("typed numbers, comma locale")
            << QList<QVariant>{"1,5", "3"} << QList<QVariant>{"120", "98,25"} << "Wenner Array" << true
            << fileBytes(fixture("wenner_two.vlr"));
        QTest::newRow("no readings") << QList<QVariant>{} << QList<QVariant>{} << "Schlumberger Array" << false
                                     << QByteArray("0\r\nSchlumberger Array");
        QTest::newRow("exponent forms") << QList<QVariant>{0.00001, -2.5} << QList<QVariant>{1e15, 0.0001}
                                        << "Schlumberger Array" << true
                                        << QByteArray("2\r\n1E-05\t1E+15\r\n-2.5\t0.0001\r\nSchlumberger Array");
        QTest::newRow("typed caption") << QList<QVariant>{1.0} << QList<QVariant>{2.0}
                                       << QString::fromUtf8("wenner  R\u00e9seau \u2603\n") << false
                                       << QByteArray("1\r\n1\t2\r\nwenner  R\xE9seau ?\n");
    }
    void saveWritesFile()
    {
        QFETCH(QList<QVariant>, ab);
        QFETCH(QList<QVariant>, rho);
        QFETCH(QString, array);
        QFETCH(bool, commaLocale);
        QFETCH(QByteArray, bytes);
        if (commaLocale)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Fixture f;
        f.fillTable(ab, rho);
        f.array->setEditText(array);
        const QString path = f.home.path() + QStringLiteral("/site7.vlr");
        f.save(path);

        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(u'\n')));
        QCOMPARE(fileBytes(path), bytes);
        QCOMPARE(Numdat, int(ab.size()));
        QCOMPARE(f.ui.saveSpecs.size(), 1);
        const FileDialogSpec request = f.ui.saveSpecs[0];
        QCOMPARE(request.title, QStringLiteral("Save Vellora Input Data File"));
        QCOMPARE(request.filter, QStringLiteral("Vellora Data File (*.vlr)"));
        QCOMPARE(request.fileName, QString());
        QCOMPARE(QDir::cleanPath(request.initialDirectory), QDir::cleanPath(f.home.path() + "/Documents/Vellora/Data"));
        QVERIFY(!QDir(request.initialDirectory).exists());
        // Nothing on screen changes.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vellora"));
    }

    // Saved under a decimal-comma locale, read back under it: the same readings.
    void saveThenOpenRoundTrip()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Fixture f;
        f.fillTable({"1,5", 0.00001, 1234.5678}, {"98,25", 1e-7, 3e20});
        f.array->setCurrentIndex(1);
        const QString path = f.home.path() + QStringLiteral("/round.vlr");
        f.save(path);
        f.array->setCurrentIndex(0);
        f.open(path);
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(u'\n')));
        QCOMPARE(values(AB), (QList<double>{1.5, 0.00001, 1234.5678}));
        QCOMPARE(values(RField), (QList<double>{98.25, 1e-7, 3e20}));
        QCOMPARE(f.array->currentText(), QStringLiteral("Wenner Array"));
    }

    // After Open the table holds the rounded readings, and Save writes those.
    void saveAfterOpenWritesShownValues()
    {
        Fixture f;
        f.open(fixture(QStringLiteral("round_up.vlr")));
        const QString path = f.home.path() + QStringLiteral("/again.vlr");
        f.save(path);
        QCOMPARE(fileBytes(path), QByteArray("1\r\n1.01\t98.26\r\nSchlumberger Array"));
    }

    void saveCancelled()
    {
        Fixture f;
        f.fillTable({1.5}, {120.0});
        f.array->setCurrentIndex(0);
        f.save(QString());
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(Numdat, 1); // the table was read before the dialog
        QVERIFY(QDir(f.home.path()).entryList({QStringLiteral("*.vlr")}, QDir::Files).isEmpty());
    }

    void saveBadTableShowsNoDialog()
    {
        Fixture f;
        f.fillTable({1.5}, {QStringLiteral("abc")});
        f.array->setCurrentIndex(0);
        f.window.cmdSave_ItemClick();
        QVERIFY(f.ui.saveSpecs.isEmpty());
        QVERIFY(f.ui.messages().contains(QStringLiteral("Data entry error!|Invalid data in input grid")));
    }

    // A value the reader could not take back is refused with a message, and no file is written.
    void saveRefusesNonFinite()
    {
        Fixture f;
        f.fillTable({1.5, 2.0}, {120.0, qInf()});
        f.array->setCurrentIndex(0);
        const QString path = f.home.path() + QStringLiteral("/inf.vlr");
        f.save(path);
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages()[0].contains(QStringLiteral("inf.vlr was not saved: Reading 2 is not a finite number")),
                 qPrintable(f.ui.messages()[0]));
        QVERIFY(!QFile::exists(path));
    }

    void saveFailureKeepsOldFile_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("cause");
        QTest::newRow("folder is a file") << false << ENOTDIR;
        QTest::newRow("disk full") << true << EFBIG;
    }
    void saveFailureKeepsOldFile()
    {
        QFETCH(bool, diskFull);
        QFETCH(int, cause);
        Fixture f;
        f.fillTable({1.5, 3.0, 6.0}, {120.0, 98.25, 77.0});
        f.array->setCurrentIndex(1);
        const QByteArray old("1\r\n9\t9\r\nSchlumberger Array");
        // The old file: the target itself, or the file that stands where the folder should be.
        const QString oldPath = f.home.path() + QStringLiteral("/old.vlr");
        writeBytes(oldPath, old);
        const QString target = diskFull ? oldPath : oldPath + QStringLiteral("/site7.vlr");
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(old.size());
            f.save(target);
        }
        QCOMPARE(f.ui.messages().size(), 1);
        const QString message = f.ui.messages()[0];
        QVERIFY2(message.contains(target) && message.contains(QString::fromLocal8Bit(std::strerror(cause))) && message.contains("unchanged"),
                 qPrintable(message));
        QCOMPARE(fileBytes(oldPath), old);
        // No temporary file is left behind.
        QCOMPARE(QDir(f.home.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.vlr")});
    }
};

QTEST_MAIN(Tst_datafile)
#include "tst_datafile.moc"
