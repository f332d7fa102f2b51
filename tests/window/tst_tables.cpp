// The data and model tables, the rounding rules, the starting model and the bounds.
#include <QtTest>

#include <cmath>
#include <limits>

#include "entryrowgrid.h"
#include "frmMain.h"
#include "recordingui.h"

using Vellora5::frmMain;

namespace {

// Expected ui.messages() entry when a table read fails; it is compared whole, so any change to the
// window's wording must be copied here.
const QString TableError = QStringLiteral("Data entry error!|Invalid data in input grid");

// Copies an array into a QList element by element so QCOMPARE can compare and print whole vectors;
// a zero-length array gives an empty list.
QList<double> list(const real_1d_array& v)
{
    QList<double> out;
    for (int i = 0; i < v.length(); ++i)
        out << v[i];
    return out;
}

// The ten readings of the starting-model examples.
void loadTenReadings()
{
    AB = vec({1, 2, 3, 4, 6, 8, 10, 15, 20, 30});
    RField = vec({50, 48, 45, 40, 33, 30, 35, 45, 60, 80});
    // Numdat is set together with the arrays; guessModel later trims all three to the row's
    // reading count.
    Numdat = 10;
}

// Rows of cells, each cell a number, a text or an invalid QVariant for none.
void fill(EntryRowGrid* grid, const QList<QVariantList>& rows)
{
    // Sizes the grid before setting cells; the tests then expect rowCount() to be one more, the
    // trailing entry row, so an empty rows list leaves only that row.
    grid->setValueRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setCellValue(r, c, rows[r][c]);
}

} // namespace

// Each slot gets a fresh window built by init over the globals AB, RField, Numdat and Numlay,
// which init resets through ResetSoundingState. Tests set those globals directly, call the window,
// and read the globals or the grids back.
class Tst_tables : public QObject {
    Q_OBJECT

    TemporaryHome home;
    // Records every message the window shows; tests check ui.messages() and ui.calls to see what
    // the user would have been told.
    RecordingUi ui;
    // Owned here so cleanup can destroy it before the next init; data and model point into it and
    // are valid only while it lives.
    std::unique_ptr<frmMain> window;
    EntryRowGrid* data = nullptr;
    EntryRowGrid* model = nullptr;

    // Also called again by cellsEditAsTypedText after a locale change, because the grids format
    // numbers in the locale in force when they are built.
    void makeWindow()
    {
        window = std::make_unique<frmMain>(&ui);
        data = window->findChild<EntryRowGrid*>(QStringLiteral("DataGrid"));
        model = window->findChild<EntryRowGrid*>(QStringLiteral("dataGridView1"));
        QVERIFY(data && model);
    }

private slots:
    void init()
    {
        // The default locale is set before the window is built so its grids show en_US numbers;
        // data rows change it, so cleanup sets it back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Globals and the recorder are reset before the window exists, so nothing from the
        // previous test reaches the new one.
        ResetSoundingState();
        ui.clear();
        makeWindow();
    }
    void cleanup()
    {
        // The window goes first, then the locale is restored for the next test.
        window.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void loadInputData_reads_the_table_in_the_locale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QList<double>>("ab");
        QTest::addColumn<QList<double>>("field");

        // No cells: the read succeeds with zero readings and replaces the three 9s.
        QTest::newRow("only the entry row") << "en_US" << QList<QVariantList>{} << QList<double>{} << QList<double>{};
        // Texts are trimmed, "1,200" reads as 1200 because the comma groups in en_US, and "1e2"
        // gives 100; the third cell of the first row is not read.
        QTest::newRow("numbers and texts")
            << "en_US"
            << QList<QVariantList>{{1.0, 100.0, 7.0}, {QStringLiteral(" 2.5 "), QStringLiteral("1,200")},
                                   {QStringLiteral("-3"), QStringLiteral("1e2")}}
            << QList<double>{1, 2.5, -3} << QList<double>{100, 1200, 100};
        // In de_DE the comma is decimal and the point groups: "1.5" gives 15 and "1.234,5" gives
        // 1234.5.
        QTest::newRow("decimal comma")
            << "de_DE"
            << QList<QVariantList>{{QStringLiteral("1,5"), QStringLiteral("1.5")},
                                   {QStringLiteral("1.234,5"), QStringLiteral("0,25")}}
            << QList<double>{1.5, 1234.5} << QList<double>{15, 0.25};
    }
    void loadInputData_reads_the_table_in_the_locale()
    {
        QFETCH(QString, locale);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QList<double>, ab);
        QFETCH(QList<double>, field);
        // Set after the window was built in en_US, so the read follows the locale in force at read
        // time.
        QLocale::setDefault(QLocale(locale));
        // Preset to 9s so the comparisons prove the read replaces the old readings rather than
        // adding to them.
        AB = vec({9, 9, 9});
        RField = vec({9, 9, 9});
        Numdat = 3;
        fill(data, rows);

        QVERIFY(window->LoadInputData());
        QCOMPARE(Numdat, ab.size());
        QCOMPARE(list(AB), ab);
        QCOMPARE(list(RField), field);
        QCOMPARE(ui.messages(), QStringList());
        // One row more than filled: the grid keeps its empty entry row.
        QCOMPARE(data->rowCount(), rows.size() + 1);
    }

    // A cell, a number written by the program included, edits as the text it shows and keeps what is typed.
    void cellsEditAsTypedText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("modelTable");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("read"); // NaN: the table's read fails

        // A NaN in "read" marks a case in which the read must fail; the test compares ok with
        // !isnan(read).
        const double fails = std::numeric_limits<double>::quiet_NaN();
        // WriteModelGrid shows 10.126 as "10.13"; typed "0.005" is kept as text and read at full
        // precision, not rounded to two decimals.
        QTest::newRow("small thickness") << "en_US" << true << 1 << "10.13" << "0.005" << QVariant("0.005") << 0.005;
        QTest::newRow("third decimal") << "en_US" << false << 0 << "1.13" << "1.125" << QVariant("1.125") << 1.125;
        QTest::newRow("exponent") << "en_US" << false << 1 << "100" << "1e-3" << QVariant("1e-3") << 0.001;
        QTest::newRow("letters") << "en_US" << true << 2 << "100" << "abc" << QVariant("abc") << fails;
        QTest::newRow("emptied") << "en_US" << false << 1 << "100" << "" << QVariant("") << fails;
        // Left untouched, the cell still holds the double 10.13 that WriteModelGrid wrote, not a
        // text.
        QTest::newRow("untouched number") << "en_US" << true << 1 << "10.13" << "10.13" << QVariant(10.13) << 10.13;
        // Column 0 holds the layer number; "1st" is stored there but LoadModelData does not read
        // it, so x[0] is still the first thickness, 10.13.
        QTest::newRow("layer number") << "en_US" << true << 0 << "1" << "1st" << QVariant("1st") << 10.13;
        // A de_DE grid shows 1.13 as "1,13", and "2,5" reads as 2.5.
        QTest::newRow("decimal comma") << "de_DE" << false << 0 << "1,13" << "2,5" << QVariant("2,5") << 2.5;
    }
    void cellsEditAsTypedText()
    {
        QFETCH(QString, locale);
        QFETCH(bool, modelTable);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(double, read);
        QLocale::setDefault(QLocale(locale));
        makeWindow(); // its tables show numbers in the locale
        EntryRowGrid* grid = modelTable ? model : data;
        // As Guess and Open write them.
        Numlay = 3;
        // Numlay 3 with five values: two thicknesses, then three resistivities; 10.126 shows as
        // 10.13 and 20.125 as 20.13.
        window->WriteModelGrid(vec({10.126, 5.5, 100.004, 20.125, 300}));
        // Gives AB[0] = 1.13 and RField[0] = 100 when the data row is not edited.
        fill(data, {{1.13, 100.0}});

        // The editor must be a QLineEdit, since the test reads and types its text.
        QLineEdit* editor = openCellEditor(grid, 0, column);
        QVERIFY2(editor, "the cell's editor is no line of text");
        QCOMPARE(editor->text(), shown);
        // Escape closes the editor without committing, so the written number stays until typeInto
        // replaces it.
        QTest::keyClick(editor, Qt::Key_Escape);
        typeInto(grid, 0, column, typed);
        QCOMPARE(grid->cellValue(0, column), stored);

        double number = 0;
        bool ok = true;
        if (modelTable) {
            try {
                const real_1d_array x = window->LoadModelData();
                // The vector is thicknesses then resistivities: with 3 layers x = {t1, t2, r1, r2,
                // r3}, so row 0 column 2 is r1 at index 2 and row 0 column 1 is t1 at index 0.
                number = x[column == 2 ? 2 : 0];
            } catch (const std::exception&) {
                ok = false;
            }
        } else {
            ok = window->LoadInputData();
            if (ok)
                number = column == 0 ? AB[0] : RField[0];
        }
        // Model failures throw and data failures return false; both set ok to false here.
        QCOMPARE(ok, !std::isnan(read));
        if (ok)
            QCOMPARE(number, read);
        ui.clear();
    }

    void loadInputData_failure_keeps_the_readings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QString>("cellText");

        // An invalid QVariant in the second column of the second row fails the whole read.
        QTest::newRow("empty FRest cell")
            << "en_US" << QList<QVariantList>{{1.0, 10.0}, {2.0, QVariant()}} << QString();
        QTest::newRow("empty text") << "en_US" << QList<QVariantList>{{1.0, 10.0}, {QString(), 20.0}} << QString();
        QTest::newRow("letters") << "en_US" << QList<QVariantList>{{QStringLiteral("abc"), 10.0}}
                                 << QStringLiteral("abc");
        // fr_FR takes the comma as decimal, so "1.5" does not parse.
        QTest::newRow("point in a decimal-comma locale")
            << "fr_FR" << QList<QVariantList>{{QStringLiteral("1.5"), 10.0}} << QStringLiteral("1.5");
        // "inf" is rejected as not finite.
        QTest::newRow("not finite") << "en_US" << QList<QVariantList>{{QStringLiteral("inf"), 10.0}}
                                    << QStringLiteral("inf");
    }
    void loadInputData_failure_keeps_the_readings()
    {
        QFETCH(QString, locale);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QString, cellText);
        QLocale::setDefault(QLocale(locale));
        // Distinct presets let the test prove a failed read leaves Numdat, AB and RField as they
        // were.
        AB = vec({5, 6, 7});
        RField = vec({50, 60, 70});
        Numdat = 3;
        fill(data, rows);

        QVERIFY(!window->LoadInputData());
        // The failure's own text in a plain box, then the table error.
        QCOMPARE(ui.calls.size(), 2);
        QCOMPARE(ui.calls[0].caption, QString());
        QVERIFY(ui.calls[0].text.startsWith(QStringLiteral("Row ")));
        // For empty cells cellText is empty and contains() is true for it, so those rows only
        // check the "Row " prefix.
        QVERIFY2(ui.calls[0].text.contains(cellText), qPrintable(ui.calls[0].text));
        QCOMPARE(ui.messages().at(1), TableError);
        QCOMPARE(Numdat, 3);
        QCOMPARE(list(AB), (QList<double>{5, 6, 7}));
        QCOMPARE(list(RField), (QList<double>{50, 60, 70}));
    }

    void writeModelGrid_data()
    {
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<QVariantList>("thickness");
        QTest::addColumn<QVariantList>("resistivity");
        const QString inf = QStringLiteral("inf");

        // x = {t1, t2, r1, r2, r3}: the last layer's thickness shows as the text "inf", 100.004
        // gives 100.0 and 20.125 gives 20.13.
        QTest::newRow("three layers")
            << QList<double>{10.126, 5.5, 100.004, 20.125, 300} << 0 << QVariantList{10.13, 5.5, inf}
            << QVariantList{100.0, 20.13, 300.0};
        // A single value is one layer: thickness "inf", resistivity 123.456 rounded to 123.46.
        QTest::newRow("one layer") << QList<double>{123.456} << 0 << QVariantList{inf} << QVariantList{123.46};
        // Six preset rows shrink to two value rows plus the entry row.
        QTest::newRow("surplus rows removed")
            << QList<double>{2, 30, 40} << 6 << QVariantList{2.0, inf} << QVariantList{30.0, 40.0};
    }
    void writeModelGrid()
    {
        QFETCH(QList<double>, x);
        QFETCH(int, rowsBefore);
        QFETCH(QVariantList, thickness);
        QFETCH(QVariantList, resistivity);
        // Filled with "old" text so any cell left unwritten fails the comparison.
        model->setValueRowCount(rowsBefore);
        for (int r = 0; r < rowsBefore; ++r)
            for (int c = 0; c < 3; ++c)
                model->setCellValue(r, c, QStringLiteral("old"));

        window->WriteModelGrid(vec(x));
        const int n = int(thickness.size());
        QCOMPARE(model->rowCount(), n + 1);
        for (int r = 0; r < n; ++r) {
            // The layer number must be an int QVariant; a QVariant comparison also checks the
            // type.
            QCOMPARE(model->cellValue(r, 0), QVariant(r + 1));
            QCOMPARE(model->cellValue(r, 1), thickness[r]);
            QCOMPARE(model->cellValue(r, 2), resistivity[r]);
        }
        // The trailing entry row is left invalid in all three columns.
        for (int c = 0; c < 3; ++c)
            QVERIFY(!model->cellValue(n, c).isValid());
    }

    void checkModelData_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("emptyRow");
        QTest::addColumn<int>("emptyColumn");
        QTest::addColumn<QVariant>("emptyValue");
        QTest::addColumn<bool>("expected");

        QTest::newRow("full") << 4 << 4 << -1 << 0 << QVariant() << true;
        QTest::newRow("third resistivity empty") << 4 << 4 << 2 << 2 << QVariant() << false;
        QTest::newRow("second thickness empty text") << 4 << 4 << 1 << 1 << QVariant(QString()) << false;
        // With 4 layers the last thickness (row 3, column 1) is the "inf" cell and is not checked,
        // so emptying it still passes.
        QTest::newRow("last thickness not looked at") << 4 << 4 << 3 << 1 << QVariant() << true;
        // Only emptiness is checked, not whether a cell parses: blanks and letters both pass.
        QTest::newRow("blanks are not empty") << 4 << 4 << 1 << 2 << QVariant(QStringLiteral("  ")) << true;
        QTest::newRow("texts are not tested") << 4 << 4 << 1 << 2 << QVariant(QStringLiteral("abc")) << true;
        // Three rows for four layers fails.
        QTest::newRow("a row missing") << 4 << 3 << -1 << 0 << QVariant() << false;
        // Zero layers with no rows passes.
        QTest::newRow("layer count 0") << 0 << 0 << -1 << 0 << QVariant() << true;
    }
    void checkModelData()
    {
        QFETCH(int, layers);
        QFETCH(int, rows);
        QFETCH(int, emptyRow);
        QFETCH(int, emptyColumn);
        QFETCH(QVariant, emptyValue);
        QFETCH(bool, expected);
        QList<double> x;
        // 2*rows-1 values 10, 11, ... fill exactly `rows` grid rows.
        for (int i = 0; i < 2 * rows - 1; ++i)
            x << 10 + i;
        if (rows > 0)
            window->WriteModelGrid(vec(x));
        if (emptyRow >= 0)
            model->setCellValue(emptyRow, emptyColumn, emptyValue);
        // Set after writing, so the layer count and the row count can differ.
        Numlay = layers;
        QCOMPARE(window->checkModelData(), expected);
    }

    void loadModelData_goes_by_the_layer_count()
    {
        // Nine values are five layers: thicknesses 1–4, resistivities 10–50; Numlay 3 reads the
        // first two thicknesses and the first three resistivities, giving {1, 2, 10, 20, 30}.
        window->WriteModelGrid(vec({1, 2, 3, 4, 10, 20, 30, 40, 50})); // five layers
        Numlay = 3;
        QCOMPARE(list(window->LoadModelData()), (QList<double>{1, 2, 10, 20, 30}));

        // "2,5" reads as 25 in en_US.
        model->setCellValue(1, 1, QStringLiteral("2,5")); // a group separator in en_US
        QCOMPARE(list(window->LoadModelData()), (QList<double>{1, 25, 10, 20, 30}));

        window->WriteModelGrid(vec({1, 10, 20})); // two layers
        // Two layers written while Numlay is still 3: too few rows, so the read throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, window->LoadModelData());
        Numlay = 2;
        model->setCellValue(0, 2, QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(std::exception, window->LoadModelData());
        Numlay = 0;
        QVERIFY_THROWS_EXCEPTION(std::exception, window->LoadModelData());
        // LoadModelData shows no message; its failures only throw.
        QCOMPARE(ui.messages(), QStringList());
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // 0.125 is exact in binary and rounds up to 0.13.
        QTest::newRow("half up") << 0.125 << 0.13;
        // Halves go toward +inf, so -0.125 gives -0.12.
        QTest::newRow("negative half toward +inf") << -0.125 << -0.12;
        // 1.005 is stored just below the half and gives 1.0.
        QTest::newRow("binary below the half") << 1.005 << 1.0;
        QTest::newRow("already short") << 12.3 << 12.3;
        QTest::newRow("misfit") << 12.3456 << 12.35;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        // The second argument is the number of decimals kept.
        QCOMPARE(frmMain::rounding(value, 2), expected);
    }

    void round_up_through_single_precision_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.1 stays") << 1.1 << 1.1;
        // Rounds up to two decimals: 1.234 gives 1.24, while -1.234 goes toward zero to -1.23.
        QTest::newRow("up") << 1.234 << 1.24;
        QTest::newRow("negative toward zero") << -1.234 << -1.23;
        // Near 167772 single precision cannot hold two decimals exactly, so the result is not the
        // plain round-up of the input.
        QTest::newRow("past single precision") << 167772.17 << 167772.16;
        QTest::newRow("large") << 200000.004 << 200000.0;
        QTest::newRow("layer name example") << 12.341 << 12.35;
    }
    void round_up_through_single_precision()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(frmMain::_Round(value), expected);
    }

    void guessModel_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<int>("readings");
        QTest::addColumn<QList<double>>("expected");

        // Expected picks use a step of readings/layers in integer division: 10/3 = 3 takes AB[0],
        // AB[3] = 1, 4 and RField[0], [3], [6] = 50, 40, 35.
        QTest::newRow("three layers") << 3 << 10 << QList<double>{1, 4, 50, 40, 35};
        QTest::newRow("one layer") << 1 << 10 << QList<double>{50};
        // Step 10/10 = 1 takes AB[0..8] and all ten RField values.
        QTest::newRow("ten layers") << 10 << 10
                                    << QList<double>{1, 2, 3, 4, 6, 8, 10, 15, 20, 50, 48, 45, 40, 33, 30, 35, 45, 60, 80};
        QList<double> twenty;
        for (int i = 0; i < 19; ++i)
            twenty << 1;
        for (int i = 0; i < 20; ++i)
            twenty << 50;
        // Step 10/20 = 0 takes index 0 every time: 19 ones, then 20 fifties.
        QTest::newRow("twenty layers") << 20 << 10 << twenty;
        // Step 7/3 = 2: AB[0], AB[2] = 1, 3 and RField[0], [2], [4] = 50, 45, 33.
        QTest::newRow("seven readings") << 3 << 7 << QList<double>{1, 3, 50, 45, 33};
    }
    void guessModel()
    {
        QFETCH(int, layers);
        QFETCH(int, readings);
        QFETCH(QList<double>, expected);
        loadTenReadings();
        // Keeps the first `readings` values of each array.
        AB = vec(list(AB).mid(0, readings));
        RField = vec(list(RField).mid(0, readings));
        Numdat = readings;
        real_1d_array x;
        // The vector's length, 2*layers-1, tells GuessModel the layer count.
        x.setlength(2 * layers - 1);
        QVERIFY(window->GuessModel(x));
        QCOMPARE(list(x), expected);
        QCOMPARE(ui.messages(), QStringList());
    }

    // With only what init left, GuessModel is expected to return false, leave x as it was and show
    // TableError once per call.
    void guessModel_without_readings_keeps_the_vector()
    {
        for (int layers : {1, 3, 20}) {
            // Cleared on each pass so each layer count must show exactly one message.
            ui.clear();
            real_1d_array x;
            x.setlength(2 * layers - 1);
            for (int i = 0; i < x.length(); ++i)
                x[i] = 7 + i;
            const QList<double> before = list(x);
            QVERIFY(!window->GuessModel(x));
            QCOMPARE(list(x), before);
            QCOMPARE(ui.messages(), QStringList{TableError});
        }
    }

    void bounds_data()
    {
        QTest::addColumn<QList<double>>("start");
        QTest::addColumn<QList<double>>("upper");

        // Expected upper bound is start*100; the lower bound is 0.01 for every element.
        QTest::newRow("three-layer start") << QList<double>{1, 4, 50, 40, 35} << QList<double>{100, 400, 5000, 4000, 3500};
        // 0.0001 gives an upper bound of 0.01, equal to the lower one.
        QTest::newRow("lower meets upper") << QList<double>{0.0001} << QList<double>{0.01};
        // 0 stays 0 and -5 gives -500, while the lower bound is still 0.01.
        QTest::newRow("zero and negative") << QList<double>{0, -5} << QList<double>{0, -500};
        QTest::newRow("empty") << QList<double>{} << QList<double>{};
    }
    void bounds()
    {
        QFETCH(QList<double>, start);
        QFETCH(QList<double>, upper);
        // Both copies are changed in place by GetMax and GetMin.
        real_1d_array high = vec(start);
        real_1d_array low = vec(start);
        frmMain::GetMax(high, AB, RField);
        frmMain::GetMin(low, AB, RField);
        QCOMPARE(high.length(), start.size());
        for (int i = 0; i < start.size(); ++i) {
            // Adding 1 lets qFuzzyCompare handle the zero case.
            QVERIFY(qFuzzyCompare(1 + high[i], 1 + upper[i]));
            QCOMPARE(low[i], 0.01);
        }
    }
};

QTEST_MAIN(Tst_tables)
#include "tst_tables.moc"
