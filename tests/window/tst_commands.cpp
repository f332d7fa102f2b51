// The calculation commands (Guess, layer count, Forward, Invert), the report
// header block with its survey counter, and the fit that runs off the window's thread.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "entryrowgrid.h"
#include "frmMain.h"
#include "recordingui.h"
#include "ribbon.h"
#include "userfolder.h"

// Qt's own entry point for window-system input (private API, exported by
// QtGui), so that a test key arrives as one typed by the user would: queued,
// and handed out only by an event loop that takes user input.
class QWindowSystemInterface {
public:
    // An empty tag type; given as the template argument, it picks queued delivery, so the key is
    // posted to the window system's queue instead of being handled inside the call.
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                               const QString& text, bool autorep, ushort count);
};

using Vellora5::frmMain;

namespace {

// The exact text the recording UI logs for a table error; tests compare whole message lists
// against it, so any change to the wording must be made here too.
const QString TableError = QStringLiteral("Data entry error!|Invalid data in input grid");

// The ten readings of a small sounding: spacings and the apparent resistivity
// of a three-layer earth under each array, with a little noise.
const QList<double> SmallSpacings{1, 2, 3, 4, 6, 8, 10, 15, 20, 30};
// Parallel to SmallSpacings: entry i is the reading at spacing i, ten values each, as are the
// Wenner readings below.
const QList<double> SmallSchlumberger{48.43, 46.43, 42.41, 35.88, 29.77, 27.61, 26.34, 31.07, 38.07, 48.79};
const QList<double> SmallWenner{47.51, 42.68, 37.13, 31.51, 28.28, 29.04, 29.59, 38.32, 47.64, 60.08};

// A five-layer sounding whose fit, from the guessed start, runs for many seconds.
const QList<double> LongSpacings{1,     1.47,  2.15,  3.16,   4.64,   6.81,   10,     14.68,  21.54, 31.62,
                                 46.42, 68.13, 100,   146.78, 215.44, 316.23, 464.16, 681.29, 1000};
// Nineteen readings, one for each of the nineteen LongSpacings; fillData pairs them by index.
const QList<double> LongField{274.30, 246.60, 192.30, 130.15, 87.81, 54.40, 31.49, 16.76, 9.45, 5.75,
                              3.90,   3.27,   3.25,   3.11,   3.30,  3.22,  3.17,  3.12,  3.10};

// How much of the widget's contents its window shows, in width: every parent cuts it.
int widthInView(const QWidget* widget)
{
    // The contents rect is mapped into window coordinates and then cut by each ancestor's full
    // rect. For example, contents spanning x 100 to 300 inside a parent that spans x 0 to 250
    // leave 150 px in view.
    QWidget* window = widget->window();
    const QRect contents = widget->contentsRect();
    QRect inView(widget->mapTo(window, contents.topLeft()), contents.size());
    // The walk ends at the window itself, so the window's own edge also cuts the result.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        inView &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    // An ancestor that does not overlap at all leaves an empty rect, which gives a width of 0.
    return inView.width();
}

// The survey counter file inside the user folder; the counter tests read and write it as one
// number and a CRLF.
QString serialPath()
{
    return QDir(UserFolder()).filePath(QStringLiteral("serial"));
}

QByteArray serialContent()
{
    QFile file(serialPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Standard output, taken at the file-descriptor level while it lives.
class StdoutCapture {
public:
    // The order matters: stdio buffers are flushed first, so earlier output still goes to the real
    // stdout. Then descriptor 1 is saved and pointed at the temporary file.
    StdoutCapture()
    {
        file_.open();
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        ::dup2(file_.handle(), STDOUT_FILENO);
    }
    // Restoring in the destructor puts stdout back even when a failed QVERIFY or QCOMPARE returns
    // from the test early.
    ~StdoutCapture() { finish(); }
    // Only the first call restores the descriptor and reads the file; later calls return the same
    // cached text.
    QString finish()
    {
        if (saved_ >= 0) {
            // The flush has to come before the switch back, or text still buffered by stdio would
            // reach the real stdout instead of the file.
            std::fflush(stdout);
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
            saved_ = -1;
            // A second QFile opens the file by name and reads from its start everything written
            // through descriptor 1.
            QFile copy(file_.fileName());
            if (copy.open(QIODevice::ReadOnly))
                text_ = QString::fromUtf8(copy.readAll());
        }
        return text_;
    }

private:
    // The file lives as long as the capture object, so its name can still be opened in finish.
    QTemporaryFile file_;
    // A value of -1 means no saved descriptor is held, which keeps restoring to at most once.
    int saved_ = -1;
    QString text_;
};

// The fitted model from the last "[...]--------" line of the fit's output.
QList<double> printedModel(const QString& output)
{
    // Matches whole lines of the form "[...]--------". MultilineOption lets ^ and $ match at each
    // line break. For example, "[2.1,5.3,48,30,120]--------" captures "2.1,5.3,48,30,120".
    const QRegularExpression line(QStringLiteral("^\\[([^\\]]*)\\]--------$"), QRegularExpression::MultilineOption);
    QList<double> values;
    QRegularExpressionMatchIterator it = line.globalMatch(output);
    // Each match overwrites the last, so only the final printed model counts. With no match, the
    // text stays empty and the result is an empty list.
    QString last;
    while (it.hasNext())
        last = it.next().captured(1);
    // For example, "1.5,2,30" gives {1.5, 2, 30}. A part that is not a number becomes 0.
    for (const QString& part : last.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values << part.toDouble();
    return values;
}

// Counts key presses of one key that reach the application, and when.
class KeyWatch : public QObject {
public:
    // The key code that is counted; the long-fit test posts this same code through the window
    // system.
    int key = Qt::Key_F13;
    // The test sets this just before the Invert click and clears it after; presses seen meanwhile
    // go to duringFit.
    bool fitRunning = false;
    int duringFit = 0;
    int total = 0;
    // Returning false lets every event go on to its target, so the filter only observes and never
    // swallows a key.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only presses of the watched key count; the cast rests on the event type checked first.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key) {
            ++total;
            if (fitRunning)
                ++duringFit;
        }
        return false;
    }
};

// Notes whether the fit's note was ever shown.
class NoteWatch : public QObject {
public:
    bool shown = false;
    // Installed on the application, the filter sees Show events for every object and picks the
    // note out by its object name alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("fitRunningNote"))
            shown = true;
        return false;
    }
};

} // namespace

// A Qt Test class: each private slot is a test, and init and cleanup run around every one, so each
// test gets a new window and counter state.
class Tst_commands : public QObject {
    Q_OBJECT

    TemporaryHome home;
    // Records the messages the window shows. Paths queued in saveAnswers answer the save prompts
    // in the order the commands ask for them.
    RecordingUi ui;
    // Made in init and destroyed in cleanup, so no widget state carries over from one test to the
    // next.
    std::unique_ptr<frmMain> window;
    // The data and model tables, found by object name. The window owns them, and the pointers are
    // only valid while it lives.
    EntryRowGrid* data = nullptr;
    EntryRowGrid* model = nullptr;

    // Looks a control up by object name. A missing one stops the whole run with qFatal instead of
    // failing later on a null pointer.
    template <class T>
    T* control(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Only for QToolButton controls; other buttons are reached through control<QAbstractButton>.
    void click(const char* name) { control<QToolButton>(name)->click(); }
    QString text(const char* name) { return control<QLabel>(name)->text(); }

    // Writes only the table: spacings go in column 0 and readings in column 1. The values in
    // memory change only when LoadInputData reads the table, and field must hold at least as many
    // entries as spacings.
    void fillData(const QList<double>& spacings, const QList<double>& field)
    {
        data->setValueRowCount(int(spacings.size()));
        for (int i = 0; i < spacings.size(); ++i) {
            data->setCellValue(i, 0, spacings[i]);
            data->setCellValue(i, 1, field[i]);
        }
    }
    // The readings in the data table and in memory, and a guessed model of n layers.
    void prepare(const QList<double>& spacings, const QList<double>& field, int layers)
    {
        // The readings are loaded into memory before Guess, because Guess refuses readings that
        // are only in the table.
        fillData(spacings, field);
        QVERIFY(window->LoadInputData());
        control<QSpinBox>("cmbNumlay")->setValue(layers);
        click("CmdGuess");
        QCOMPARE(Numlay, layers);
        // Messages from the preparation are dropped, so a test checks only the messages of its own
        // command.
        ui.clear();
    }
    // Lists the values in the order GuessModel and the printed model use: n-1 thicknesses from
    // column 1, then n resistivities from column 2. For 3 layers that is {h1, h2, r1, r2, r3},
    // five values, and the last layer's "inf" thickness is left out.
    QList<double> modelTable(int layers)
    {
        QList<double> x;
        for (int i = 0; i < layers - 1; ++i)
            x << model->cellValue(i, 1).toDouble();
        for (int i = 0; i < layers; ++i)
            x << model->cellValue(i, 2).toDouble();
        return x;
    }
    // This is the caption after a computation. It has no space before "(RMS)", unlike the
    // untouched caption the failing tests expect, and it shows __rms rounded to 2 places in the
    // default locale's format.
    QString expectedCaption()
    {
        return QStringLiteral("Fitting Error(RMS) :") + QLocale().toString(frmMain::rounding(__rms, 2), 'g', 15)
            + QStringLiteral(" %");
    }
    // After a Forward or an Invert: MRest holds the curve in RRR, the caption its misfit.
    void verifyCalculatedCurve()
    {
        // Column 2 of the data table must hold each computed value rounded to 2 places. The misfit
        // is recomputed as sqrt(mean((RField-RRR)^2)). For example, differences of 1 and -1 over
        // two readings give sqrt(2/2) = 1.
        double sum = 0;
        for (int i = 0; i < Numdat; ++i) {
            QCOMPARE(data->cellValue(i, 2).toDouble(), frmMain::rounding(RRR[i], 2));
            sum += (RField[i] - RRR[i]) * (RField[i] - RRR[i]);
        }
        QVERIFY(qAbs(std::sqrt(sum / Numdat) - __rms) < 1e-9);
        QCOMPARE(text("LabelRMS"), expectedCaption());
    }
    // The model table holds the printed fitted model, and RRR is that model's curve.
    void verifyFittedModel(const QString& output, int layers)
    {
        // The printed model and the table may differ by about 0.01, which allows for the table's
        // rounding to 2 decimals.
        const QList<double> printed = printedModel(output);
        const QList<double> table = modelTable(layers);
        QCOMPARE(printed.size(), 2 * layers - 1);
        for (int i = 0; i < printed.size(); ++i)
            QVERIFY2(qAbs(printed[i] - table[i]) <= 0.0101,
                     qPrintable(QStringLiteral("%1: printed %2, table %3").arg(i).arg(printed[i]).arg(table[i])));
        // The last layer's thickness reads "inf", and the table has one row more than the layer
        // count.
        QCOMPARE(model->cellValue(layers - 1, 1), QVariant(QStringLiteral("inf")));
        QCOMPARE(model->rowCount(), layers + 1);
        // RRR is copied first, because the forward call below is expected to refill it with the
        // curve of the table's model. Comparing the two then checks that the stored curve belongs
        // to that model.
        const real_1d_array curve = RRR;
        // AryTyp 1 selects the Schlumberger calculation and any other value the Wenner one;
        // invert_small_sounding ties 1 to Schlumberger and 2 to Wenner.
        const double misfit = AryTyp == 1 ? FowardCalc(vec(table)) : FowardCalcWenner(vec(table));
        Q_UNUSED(misfit);
        // The tolerance is 1% plus 0.05. For example, a value of 40 may differ by up to 0.45.
        for (int i = 0; i < Numdat; ++i)
            QVERIFY2(qAbs(curve[i] - RRR[i]) <= 0.01 * qAbs(RRR[i]) + 0.05,
                     qPrintable(QStringLiteral("reading %1: %2 against %3").arg(i).arg(curve[i]).arg(RRR[i])));
    }

private slots:
    void init()
    {
        // A fixed US English locale makes numbers in captions predictable, such as "12.71" with a
        // decimal point.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ResetSoundingState();
        QDir().mkpath(UserFolder());
        // With no counter file, the first refresh of a test gives survey id VLRA-01, which many
        // tests expect.
        QFile::remove(serialPath());
        ui.clear();
        window = std::make_unique<frmMain>(&ui);
        data = window->findChild<EntryRowGrid*>(QStringLiteral("DataGrid"));
        model = window->findChild<EntryRowGrid*>(QStringLiteral("dataGridView1"));
        // Every test relies on both tables, so init fails at once if either is missing.
        QVERIFY(data && model);
    }
    void cleanup()
    {
        // The window goes before the user folder's owner permissions are restored. The locale is
        // reset because getNow changes the default.
        window.reset();
        QFile::setPermissions(UserFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // ---- report header block and survey counter ----

    void surveyCounter_data()
    {
        // Columns: the counter file before the refresh (a null array means no file), the survey id
        // expected on the label, and the file expected after.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("no file") << QByteArray() << "VLRA-01" << QByteArray("1\r\n");
        // The id is "VLRA-0" followed by the new number. For example, 41 becomes 42 and gives
        // "VLRA-042".
        QTest::newRow("41") << QByteArray("41\r\n") << "VLRA-042" << QByteArray("42\r\n");
        QTest::newRow("empty file") << QByteArray("") << "VLRA-01" << QByteArray("1\r\n");
        QTest::newRow("letters") << QByteArray("abc\r\n") << "VLRA-01" << QByteArray("1\r\n");
        // Content that is not a plain integer the counter can step restarts at 1. This covers
        // values past 32 bits, the largest 32-bit int (whose step would overflow), digit grouping
        // and a fraction.
        QTest::newRow("beyond 32 bits") << QByteArray("4294967296\r\n") << "VLRA-01" << QByteArray("1\r\n");
        // Blanks around the number are ignored: 7 becomes 8.
        QTest::newRow("blanks around 7") << QByteArray(" 7 \r\n") << "VLRA-08" << QByteArray("8\r\n");
        // A negative number is stepped as it is: -5 becomes -4, and the id shows it as "VLRA-0-4".
        QTest::newRow("minus 5") << QByteArray("-5\r\n") << "VLRA-0-4" << QByteArray("-4\r\n");
        // Only the first line is read, and the file is written back with that one number.
        QTest::newRow("later lines dropped") << QByteArray("3\r\n99\r\nx") << "VLRA-04" << QByteArray("4\r\n");
        QTest::newRow("largest number") << QByteArray("2147483647\r\n") << "VLRA-01" << QByteArray("1\r\n");
        QTest::newRow("digit grouping") << QByteArray("1,000\r\n") << "VLRA-01" << QByteArray("1\r\n");
        QTest::newRow("fraction") << QByteArray("7.0\r\n") << "VLRA-01" << QByteArray("1\r\n");
    }
    void surveyCounter()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, id);
        QFETCH(QByteArray, after);
        // A null array writes no file. The "empty file" row is an empty but not null array, so it
        // does create an empty file.
        if (!before.isNull()) {
            QFile file(serialPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        control<QLineEdit>("txtCompany")->setText(QStringLiteral("Acme Survey"));
        control<QLineEdit>("txtLocation")->setText(QStringLiteral("7.1, 5.2"));
        control<QLineEdit>("txtInstrument")->setText(QStringLiteral("Terrameter"));
        // An empty geophysicist field must give an empty label.
        control<QLineEdit>("txtGeophysicist")->setText(QString());

        // A single refresh copies the header fields, steps the counter and sets the date field to
        // today in dd-MMMM-yyyy.
        window->UpdateDetails();
        QCOMPARE(text("lblSurveyId"), id);
        QCOMPARE(serialContent(), after);
        QCOMPARE(text("lblCompanyName"), QStringLiteral("Acme Survey"));
        QCOMPARE(text("lblLocation"), QStringLiteral("7.1, 5.2"));
        QCOMPARE(text("lblInstrument"), QStringLiteral("Terrameter"));
        QCOMPARE(text("lblGeophysicisit"), QString());
        QCOMPARE(control<QLineEdit>("txtDate")->text(), QDate::currentDate().toString(QStringLiteral("dd-MMMM-yyyy")));
        QCOMPARE(text("lblProject"), QStringLiteral("Project"));
        // A successful refresh shows no message at all.
        QCOMPARE(ui.messages(), QStringList());
    }

    // The header block shows the texts as typed: markup and entities are no formatting.
    void headerShowsTextsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("tags and an entity") << "<b>Geo</b> &amp; Sons";
        QTest::newRow("an escaped angle") << "a &lt; b";
        QTest::newRow("a tag inside") << "Site <i>4</i> north";
    }
    void headerShowsTextsAsTyped()
    {
        QFETCH(QString, typed);
        for (const char* input : {"txtCompany", "txtLocation", "txtInstrument", "txtGeophysicist"})
            control<QLineEdit>(input)->setText(typed);
        // Each typed text may hold markup, and it must reach every label unchanged.
        window->UpdateDetails();
        for (const char* name : {"lblCompanyName", "lblLocation", "lblInstrument", "lblGeophysicisit"}) {
            const QLabel* shown = control<QLabel>(name);
            QCOMPARE(shown->text(), typed);
            // Laid out as the plain text: every character of it takes its room.
            QLabel plain(typed);
            plain.setTextFormat(Qt::PlainText);
            plain.setFont(shown->font());
            plain.setContentsMargins(shown->contentsMargins());
            QVERIFY2(shown->sizeHint() == plain.sizeHint(), name);
        }
    }

    void surveyCounter_unwritable_ends_the_command_with_a_message()
    {
        // Without the user folder, the counter file cannot be written, so the refresh fails.
        QDir(UserFolder()).removeRecursively();
        control<QLineEdit>("txtCompany")->setText(QStringLiteral("Acme Survey"));
        control<QLineEdit>("txtInstrument")->setText(QStringLiteral("Terrameter"));

        // Forward right after start-up: the table error, then the refresh, which fails.
        click("cmdForward");
        const QStringList shown = ui.messages();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], TableError);
        // The second message names the counter file's path with native separators.
        QVERIFY2(shown[1].contains(QDir::toNativeSeparators(serialPath())), qPrintable(shown[1]));
        // The company label takes the new text, the survey id stays empty, and the instrument
        // label keeps its earlier "SAS 1000". So the refresh stops partway through and does not
        // end the window.
        QCOMPARE(text("lblCompanyName"), QStringLiteral("Acme Survey"));
        QCOMPARE(text("lblSurveyId"), QString());
        QCOMPARE(text("lblInstrument"), QStringLiteral("SAS 1000"));
        QCOMPARE(control<QLineEdit>("txtDate")->text(), text("lblDate"));

        // The window goes on: with the folder back the next refresh works.
        QVERIFY(QDir().mkpath(UserFolder()));
        // The messages are cleared so the second Forward is judged only on its own messages.
        ui.clear();
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList{TableError});
        // The counter file never existed, so the working refresh starts at VLRA-01.
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
    }

    void getNow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dateSeparator");
        QTest::addColumn<QString>("timeSeparator");

        // Each row gives a locale and the date and time separators GetNow must use in it.
        QTest::newRow("en_US") << "en_US" << "/" << ":";
        QTest::newRow("fi_FI") << "fi_FI" << "." << ".";
    }
    void getNow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, dateSeparator);
        QFETCH(QString, timeSeparator);
        const QLocale l(locale);
        QLocale::setDefault(l);
        QDateTime before;
        QString now;
        // The loop retries until `before` and the end of the GetNow call fall in the same second,
        // so the expected text and GetNow read the same clock second.
        do {
            before = QDateTime::currentDateTime();
            now = window->GetNow();
        } while (before.time().second() != QDateTime::currentDateTime().time().second());

        const QTime t = before.time();
        // The expected text is short day name, separator, standalone month name, separator,
        // two-digit year, ", ", then a zero-padded 12-hour time and AM/PM text. For example,
        // 13:05:09 in en_US gives "01:05:09 PM", and hour 0 shows as 12.
        const QString expected = l.dayName(before.date().dayOfWeek(), QLocale::ShortFormat) + dateSeparator
            + l.standaloneMonthName(before.date().month()) + dateSeparator + before.toString(QStringLiteral("yy"))
            + QStringLiteral(", ") + QStringLiteral("%1").arg(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2, 10, QLatin1Char('0'))
            + timeSeparator + t.toString(QStringLiteral("mm")) + timeSeparator + t.toString(QStringLiteral("ss"))
            + QLatin1Char(' ') + (t.hour() < 12 ? l.amText() : l.pmText());
        QCOMPARE(now, expected);
        QCOMPARE(text("lblDate"), now);
        // In en_US the same text also equals QLocale's own "ddd/MMMM/yy, hh:mm:ss AP" format.
        if (locale == QLatin1String("en_US"))
            QCOMPARE(now, l.toString(before, QStringLiteral("ddd/MMMM/yy, hh:mm:ss AP")));
    }

    // ---- the README's first steps, as a new user follows them ----

    void readme_first_steps_with_typed_readings()
    {
        // Readings are typed into the cells as locale-formatted text, as a user would type them.
        for (int i = 0; i < SmallSpacings.size(); ++i) {
            typeInto(data, i, 0, QLocale().toString(SmallSpacings[i]));
            typeInto(data, i, 1, QLocale().toString(SmallSchlumberger[i]));
        }
        auto* array = control<QComboBox>("cmbArray");
        array->setCurrentIndex(array->findText(QStringLiteral("Schlumberger Array")));

        // Typed readings are not in memory yet: Guess alone refuses, which is why the steps Save first.
        click("CmdGuess");
        QCOMPARE(ui.messages(), QStringList{TableError});
        ui.clear();

        // Every output file goes in a folder under the temporary home, named in the answers to the
        // save prompts.
        const QString output = QDir(home.path()).filePath(QStringLiteral("first"));
        QDir().mkpath(output);
        // The three paths answer Save, Word and PNG in that order.
        ui.saveAnswers << output + QStringLiteral("/site.vlr") << output + QStringLiteral("/site.docx")
                       << output + QStringLiteral("/site.png");
        click("cmdSave");
        auto* layers = control<QSpinBox>("cmbNumlay");
        // The layer count is typed over the selected spin-box text, not set by a call.
        layers->selectAll();
        QTest::keyClicks(layers, QStringLiteral("3"));
        click("CmdGuess");
        QCOMPARE(Numlay, 3);
        click("cmdForward");
        // Invert prints its progress on stdout; capturing it keeps it out of the test log.
        StdoutCapture capture;
        click("cmdInvert");
        capture.finish();
        verifyCalculatedCurve();
        click("cmd2Word");
        click("cmd2PNG");
        control<QAbstractButton>("cmdApplySettings")->click();

        // The whole sequence must run without one message and leave three non-empty files.
        QCOMPARE(ui.messages(), QStringList());
        for (const QString& name : {QStringLiteral("site.vlr"), QStringLiteral("site.docx"), QStringLiteral("site.png")})
            QVERIFY2(QFileInfo(QDir(output).filePath(name)).size() > 0, qPrintable(name));
    }

    // ---- Guess and the layer-count buttons ----

    void guess_with_one_layer()
    {
        // The table holds ten readings, but memory holds three set by hand. Guess uses memory:
        // 48.436 rounds to 48.44, while the table's first reading is 48.43.
        fillData(SmallSpacings, SmallSchlumberger);
        AB = vec({1, 2, 3});
        RField = vec({48.436, 1, 2});
        Numdat = 3;
        control<QSpinBox>("cmbNumlay")->setValue(1);
        click("CmdGuess");
        QCOMPARE(ui.messages(), QStringList());
        QCOMPARE(Numlay, 1);
        // One layer gives two rows, and its thickness is "inf".
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->cellValue(0, 1), QVariant(QStringLiteral("inf")));
        QCOMPARE(model->cellValue(0, 2).toDouble(), 48.44);
        // Guess replaces the date placeholder but leaves the survey id empty and writes no counter
        // file.
        QVERIFY(text("lblDate") != QLatin1String("Now"));
        QCOMPARE(control<QLineEdit>("txtDate")->text(), text("lblDate"));
        QCOMPARE(text("lblSurveyId"), QString());
        QCOMPARE(serialContent(), QByteArray("<none>"));
        QCOMPARE(data->cellValue(0, 1).toDouble(), 48.43); // the data table is not read
    }

    void guess_without_readings()
    {
        // Three values make a two-layer model (2n-1 = 3), shown in three rows.
        window->WriteModelGrid(vec({5, 10, 20}));
        control<QSpinBox>("cmbNumlay")->setValue(4);
        click("CmdGuess");
        // With no readings, Guess reports the table error. Numlay still takes the selector's 4,
        // but the model table stays as it was.
        QCOMPARE(ui.messages(), QStringList{TableError});
        QCOMPARE(Numlay, 4);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->cellValue(0, 1).toDouble(), 5.0);
        QCOMPARE(control<QLineEdit>("txtDate")->text(), text("lblDate"));
        QVERIFY(text("lblDate") != QLatin1String("Now"));
    }

    void layerCount_data()
    {
        // Columns: the selector's value before the click, whether cmdAdd (true) or cmdSub is
        // clicked, whether readings are in memory, and the layer count expected after.
        QTest::addColumn<int>("selector");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("readings");
        QTest::addColumn<int>("layers");

        // The rows show the new count is the selector's value plus or minus one, kept within 2 to
        // 20. For example, from 1 "fewer" gives 2, and at 20 "more" stays at 20.
        QTest::newRow("fewer from 1") << 1 << false << true << 2;
        QTest::newRow("fewer from 2") << 2 << false << true << 2;
        QTest::newRow("fewer from 5") << 5 << false << true << 4;
        QTest::newRow("more from 1") << 1 << true << true << 2;
        QTest::newRow("more from 19") << 19 << true << true << 20;
        QTest::newRow("more at 20") << 20 << true << true << 20;
        QTest::newRow("more, no readings") << 3 << true << false << 4;
        QTest::newRow("fewer, no readings") << 3 << false << false << 2;
    }
    void layerCount()
    {
        QFETCH(int, selector);
        QFETCH(bool, more);
        QFETCH(bool, readings);
        QFETCH(int, layers);
        if (readings) {
            AB = vec(SmallSpacings);
            RField = vec(SmallSchlumberger);
            Numdat = 10;
        }
        // Eleven values are 2·6-1, so the table starts with six layers.
        window->WriteModelGrid(vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})); // six layers before
        Numlay = 6;
        control<QSpinBox>("cmbNumlay")->setValue(selector);
        // The layer buttons must leave the date label alone.
        const QString date = text("lblDate");
        click(more ? "cmdAdd" : "cmdSub");

        QCOMPARE(Numlay, layers);
        QCOMPARE(control<QSpinBox>("cmbNumlay")->value(), layers);
        // The table is resized to the new count whether or not there are readings; only with
        // readings is it refilled with a guess.
        QCOMPARE(model->rowCount(), layers + 1);
        QCOMPARE(model->cellValue(layers - 1, 1), QVariant(QStringLiteral("inf")));
        QCOMPARE(text("lblDate"), date);
        if (readings) {
            QCOMPARE(ui.messages(), QStringList());
            real_1d_array x;
            // x holds 2n-1 values: n-1 thicknesses first, then n resistivities. The table's values
            // are those rounded to 2 places.
            x.setlength(2 * layers - 1);
            QVERIFY(window->GuessModel(x));
            for (int i = 0; i < layers; ++i)
                QCOMPARE(model->cellValue(i, 2).toDouble(), frmMain::rounding(x[layers - 1 + i], 2));
            for (int i = 0; i < layers - 1; ++i)
                QCOMPARE(model->cellValue(i, 1).toDouble(), frmMain::rounding(x[i], 2));
        } else {
            QCOMPARE(ui.messages(), QStringList{TableError});
        }
    }

    // ---- Forward ----

    void forward_right_after_startup()
    {
        // Right after start-up no readings are loaded, yet the counter still steps to VLRA-01 and
        // today's date is set. The caption keeps its untouched form, with a space before "(RMS)".
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList{TableError});
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
        QCOMPARE(control<QLineEdit>("txtDate")->text(), QDate::currentDate().toString(QStringLiteral("dd-MMMM-yyyy")));
        QCOMPARE(text("LabelRMS"), QStringLiteral("Fitting Error (RMS) :"));
    }

    void forward_with_an_empty_resistivity_cell()
    {
        prepare(SmallSpacings, SmallSchlumberger, 3);
        // An empty resistivity cell makes Forward fail before the header refresh: no counter file
        // is written and the survey id stays empty.
        model->setCellValue(1, 2, QVariant());
        AryTyp = 1; // the empty array selector makes it 2
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList{TableError});
        QCOMPARE(AryTyp, 2);
        QCOMPARE(text("lblSurveyId"), QString());
        QCOMPARE(serialContent(), QByteArray("<none>"));
        QCOMPARE(control<QLineEdit>("txtDate")->text(), text("lblDate"));
    }

    void forward_with_letters_in_a_thickness_cell()
    {
        prepare(SmallSpacings, SmallSchlumberger, 3);
        // Letters in a thickness cell fail later than an empty resistivity does: the counter has
        // already stepped to VLRA-01, and yet no curve or misfit is written.
        model->setCellValue(0, 1, QStringLiteral("abc"));
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList{TableError});
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
        QCOMPARE(text("LabelRMS"), QStringLiteral("Fitting Error (RMS) :"));
        QVERIFY(!data->cellValue(0, 2).isValid());
    }

    void forward_computes_the_table_model()
    {
        prepare(SmallSpacings, SmallWenner, 3);
        control<QComboBox>("cmbArray")->setCurrentIndex(1);
        // A spacing changed in the table after prepare shows up in AB, so Forward reads the data
        // table again.
        data->setCellValue(0, 0, QStringLiteral("1.5")); // the table is read again
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList());
        QCOMPARE(AB[0], 1.5);
        // Combo item 1 gives AryTyp 2.
        QCOMPARE(AryTyp, 2);
        verifyCalculatedCurve();
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
    }

    // Forward goes by the layer count of the last Guess, the buttons by the selector.
    void selector_spun_by_hand_after_guess()
    {
        prepare(SmallSpacings, SmallSchlumberger, 3);
        control<QComboBox>("cmbArray")->setCurrentIndex(0);
        const QList<double> guessed = modelTable(3);
        // The selector now says 5, but Forward keeps Numlay at 3 and the guessed model unchanged.
        control<QSpinBox>("cmbNumlay")->setValue(5);
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList());
        QCOMPARE(Numlay, 3);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(modelTable(3), guessed);
        verifyCalculatedCurve();

        // cmdAdd counts from the selector's 5, not from Numlay's 3, so the result is 6.
        click("cmdAdd");
        QCOMPARE(Numlay, 6);
        QCOMPARE(control<QSpinBox>("cmbNumlay")->value(), 6);
        QCOMPARE(model->rowCount(), 7);
    }

    void forward_with_only_the_entry_row()
    {
        prepare(SmallSpacings, SmallSchlumberger, 3);
        control<QComboBox>("cmbArray")->setCurrentIndex(0);
        // Only the entry row remains, so Forward has no readings to read.
        data->setValueRowCount(0);
        click("cmdForward");
        // No readings: the misfit is not a number, and the redraw reports the missing spacing.
        QCOMPARE(ui.messages(), QStringList{TableError});
        QCOMPARE(Numdat, 0);
        QCOMPARE(text("LabelRMS"), QStringLiteral("Fitting Error(RMS) :") + QLocale().toString(qQNaN()) + QStringLiteral(" %"));
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
    }

    // The misfit caption, as the ribbon draws it after a Forward: whole at every window
    // width down to 800 px, where a misfit of a few digits leaves every other item of
    // the ribbon in view too; narrower, shortened with "…" but never inside the number,
    // and a misfit of a few digits still shown whole down to 540 px.
    void forward_misfit_caption_shows_its_number_whole_data()
    {
        // Each row is a window width and a misfit, with one short misfit and one long one at every
        // width.
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("misfit");
        for (const int width : {1250, 900, 800, 700, 620, 560, 540})
            for (const double misfit : {12.71, 123456.78})
                QTest::addRow("%d px, misfit %.2f", width, misfit) << width << misfit;
    }
    void forward_misfit_caption_shows_its_number_whole()
    {
        QFETCH(int, width);
        QFETCH(double, misfit);
        // Readings of 1 + misfit over a uniform earth of 1 ohm-m.
        prepare(SmallSpacings, QList<double>(SmallSpacings.size(), 1 + misfit), 2);
        control<QComboBox>("cmbArray")->setCurrentIndex(0);
        model->setCellValue(0, 2, 1.0);
        model->setCellValue(1, 2, 1.0);
        // The window must be shown at this size so the ribbon lays out the caption at the given
        // width.
        window->resize(width, 495);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        click("cmdForward");
        QCOMPARE(ui.messages(), QStringList());
        const QString number = QString::number(misfit, 'f', 2);
        QCOMPARE(text("LabelRMS"), QStringLiteral("Fitting Error(RMS) :") + number + QStringLiteral(" %"));
        // A short wait lets the layouts settle after the caption changes before anything is
        // measured.
        QTest::qWait(20); // the layouts take in the new caption
        QCOMPARE(window->width(), width);

        auto* caption = control<QLabel>("LabelRMS");
        const QFontMetrics metrics = caption->fontMetrics();
        // The test compares the text the ribbon actually draws with the width the caption really
        // has on screen.
        const int inView = widthInView(caption);
        const QString shown = RibbonGroup::shownText(caption);
        const QString seen = QStringLiteral("\"%1\" in %2 px").arg(shown).arg(inView);
        QVERIFY2(metrics.horizontalAdvance(shown) <= inView, qPrintable(seen));
        // At 800 px or more, the whole caption fits. With a short misfit, every ribbon group is
        // also fully in view.
        if (width >= 800) {
            QVERIFY2(metrics.horizontalAdvance(caption->text()) <= inView, qPrintable(seen));
            QCOMPARE(shown, caption->text());
            if (misfit < 1000)
                for (const RibbonGroup* group : control<Ribbon>("ribbonControl1")->groups())
                    QVERIFY2(widthInView(group) == group->contentsRect().width(), qPrintable(group->caption()));
        } else if (shown != caption->text() || width <= 620) { // at 620 px the window cuts the caption
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(seen));
            QVERIFY2(shown.contains(number) || !shown.contains(QRegularExpression(QStringLiteral("\\d"))),
                     qPrintable(seen));
        }
        // A short misfit must stay whole at every width tested, down to 540 px.
        if (misfit < 1000)
            QVERIFY2(shown.contains(number), qPrintable(seen));
    }

    // A cell still being edited when a command starts is stored first, and the command reads it.
    void openCellEditIsCommittedFirst_data()
    {
        // Columns: the command clicked, whether the edited cell is in the model table, and the
        // text typed.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("modelCell");
        QTest::addColumn<QString>("typed");

        QTest::newRow("Save") << "cmdSave" << false << "777";
        QTest::newRow("Forward, data table") << "cmdForward" << false << "777";
        QTest::newRow("Forward, model table") << "cmdForward" << true << "55";
        QTest::newRow("Invert") << "cmdInvert" << false << "777";
        QTest::newRow("Apply Settings") << "cmdApplySettings" << false << "777";
    }
    void openCellEditIsCommittedFirst()
    {
        QFETCH(QString, command);
        QFETCH(bool, modelCell);
        QFETCH(QString, typed);
        // A one-layer model keeps things simple: its curve is one value at every spacing.
        prepare(SmallSpacings, SmallSchlumberger, 1);
        control<QComboBox>("cmbArray")->setCurrentIndex(0);
        // Only Save asks for a path, so only that row queues an answer.
        const QString file = home.path() + QStringLiteral("/edited.vlr");
        if (command == QLatin1String("cmdSave"))
            ui.saveAnswers << file;
        EntryRowGrid* grid = modelCell ? model : data;
        const int column = modelCell ? 2 : 1;

        QLineEdit* editor = openCellEditor(grid, 0, column);
        QVERIFY(editor);
        editor->selectAll();
        // No Return is pressed, so the editor is still open when the command is clicked.
        QTest::keyClicks(editor, typed); // no Return
        control<QAbstractButton>(qPrintable(command))->click();

        QCOMPARE(ui.messages(), QStringList());
        // The typed value is stored in the cell, and the cell's editor widget is gone.
        QCOMPARE(grid->cellValue(0, column), QVariant(typed));
        QVERIFY(!grid->indexWidget(grid->model()->index(0, column)));
        // A half-space's curve equals its resistivity at every spacing, so typing 55 gives a
        // computed value of 55 in the first reading.
        if (modelCell)
            QCOMPARE(data->cellValue(0, 2).toDouble(), typed.toDouble()); // a half-space's curve
        else if (command != QLatin1String("cmdApplySettings"))
            QCOMPARE(RField[0], typed.toDouble());
        // The saved file holds the typed value as a tab-led field ending in CRLF.
        if (command == QLatin1String("cmdSave"))
            QVERIFY(fileBytes(file).contains("\t" + typed.toLatin1() + "\r\n"));
    }

    // A Wenner computation that fails (one reading: no curve to interpolate) is reported,
    // never shown as a misfit of 100 and values that were not computed.
    void wenner_failure_shows_the_message_and_no_values_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Forward") << QStringLiteral("cmdForward");
        QTest::newRow("Invert") << QStringLiteral("cmdInvert");
    }
    void wenner_failure_shows_the_message_and_no_values()
    {
        QFETCH(QString, command);
        // One reading at spacing 10 and two layers: the Wenner calculation cannot produce a curve.
        prepare({10}, {80}, 2);
        control<QComboBox>("cmbArray")->setCurrentIndex(1);
        const QList<double> start = modelTable(2);
        StdoutCapture capture;
        click(command.toLatin1().constData());
        capture.finish();
        QCOMPARE(AryTyp, 2);
        QCOMPARE(ui.messages(), QStringList{TableError});
        // The caption keeps its untouched form, no curve is written and the model is not changed.
        // The counter still steps to VLRA-01.
        QCOMPARE(text("LabelRMS"), QStringLiteral("Fitting Error (RMS) :"));
        QVERIFY(!data->cellValue(0, 2).isValid());
        QCOMPARE(modelTable(2), start);
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
    }

    // ---- Invert ----

    void invert_small_sounding_data()
    {
        // Columns: the array combo item, the readings, and the AryTyp that item must give.
        QTest::addColumn<int>("arrayItem");
        QTest::addColumn<QList<double>>("field");
        QTest::addColumn<int>("arrayType");
        QTest::newRow("Schlumberger") << 0 << SmallSchlumberger << 1;
        QTest::newRow("Wenner") << 1 << SmallWenner << 2;
    }
    void invert_small_sounding()
    {
        QFETCH(int, arrayItem);
        QFETCH(QList<double>, field);
        QFETCH(int, arrayType);
        prepare(SmallSpacings, field, 3);
        const QList<double> start = modelTable(3);
        control<QComboBox>("cmbArray")->setCurrentIndex(arrayItem);
        control<QLineEdit>("txtCompany")->setText(QStringLiteral("Acme Survey"));
        control<QLineEdit>("txtGeophysicist")->setText(QStringLiteral("A. Reader"));

        // Watches application-wide for the fit note being shown during the click.
        NoteWatch note;
        qApp->installEventFilter(&note);
        StdoutCapture capture;
        click("cmdInvert");
        const QString output = capture.finish();
        qApp->removeEventFilter(&note);

        QCOMPARE(ui.messages(), QStringList());
        QVERIFY(!note.shown); // a quick fit shows nothing new
        QCOMPARE(AryTyp, arrayType);
        // The fit's output must include a termination line, which shows the fit itself ran.
        QVERIFY2(output.contains(QStringLiteral("terminationtype = ")), qPrintable(output));
        QVERIFY(modelTable(3) != start);
        verifyCalculatedCurve();
        verifyFittedModel(output, 3);
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
        QCOMPARE(text("lblCompanyName"), QStringLiteral("Acme Survey"));
        QCOMPARE(text("lblGeophysicisit"), QStringLiteral("A. Reader"));
        QCOMPARE(control<QLineEdit>("txtDate")->text(), QDate::currentDate().toString(QStringLiteral("dd-MMMM-yyyy")));
        QVERIFY(text("lblDate") != QLatin1String("Now"));
        // One Invert writes the counter file once.
        QCOMPARE(serialContent(), QByteArray("1\r\n"));
        // After the fit, no note dialog is left and no override cursor is set.
        QVERIFY(!window->findChild<QDialog*>(QStringLiteral("fitRunningNote")));
        QVERIFY(!QApplication::overrideCursor());

        // A second Invert takes the next survey number.
        StdoutCapture again;
        click("cmdInvert");
        again.finish();
        QCOMPARE(ui.messages(), QStringList());
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-02"));
    }

    void invert_with_an_empty_data_table()
    {
        prepare(SmallSpacings, SmallSchlumberger, 3);
        // Only the entry row remains, so Invert has no readings to fit.
        data->setValueRowCount(0);
        const QList<double> start = modelTable(3);
        StdoutCapture capture;
        click("cmdInvert");
        const QString output = capture.finish();
        QCOMPARE(ui.messages(), QStringList{TableError});
        // No termination line means the fit never started, and the guessed model stays as it was.
        QVERIFY2(!output.contains(QStringLiteral("terminationtype")), qPrintable(output));
        QCOMPARE(modelTable(3), start);
        QCOMPARE(Numdat, 0);
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void invert_with_a_bad_data_table()
    {
        prepare(SmallSpacings, SmallSchlumberger, 3);
        // One bad reading in the middle of the data table.
        data->setCellValue(4, 1, QStringLiteral("x"));
        click("cmdInvert");
        // Exactly two calls reach the UI, and the second is the table error. Numdat still holds
        // the ten readings from prepare.
        QCOMPARE(ui.calls.size(), 2);
        QCOMPARE(ui.messages().at(1), TableError);
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));
        QCOMPARE(Numdat, 10);
    }

    // A long fit: the window keeps serving timers, takes no user input, and the
    // note that shows after a second stops the fit at its last accepted model.
    void invert_long_fit_can_be_stopped_data()
    {
        // Each row stops the fit either with the note's Stop button or with Esc.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Esc") << true;
    }
    void invert_long_fit_can_be_stopped()
    {
        QFETCH(bool, escape);
        // Posting real keys needs a shown window with a native handle.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ui.clear();
        prepare(LongSpacings, LongField, 5);
        control<QComboBox>("cmbArray")->setCurrentIndex(0);

        KeyWatch keys;
        qApp->installEventFilter(&keys);
        QElapsedTimer clock;
        int ticks = 0;
        qint64 noteShownAt = -1;
        // Counts 50 ms ticks while the fit runs. At least 15 ticks means timers kept being served
        // for 750 ms or more during the fit.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (keys.fitRunning)
                ++ticks;
        });
        ticker.start(50);
        // At 300 ms a key is posted as a user's key would be. During the fit it must not arrive,
        // so duringFit stays 0.
        QTimer::singleShot(300, this, [&] {
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window->windowHandle(), QEvent::KeyPress, keys.key, Qt::NoModifier, QString(), false, 1);
        });
        bool closeRefused = false;
        // At 500 ms a close event is sent straight to the window. It must be refused, and the
        // window must stay visible.
        QTimer::singleShot(500, this, [&] {
            QCloseEvent close;
            QApplication::sendEvent(window.get(), &close);
            closeRefused = !close.isAccepted() && window->isVisible();
        });
        // Polls every 20 ms for the note. It records when the note first shows and stops the fit
        // once 1.5 s have passed since the click.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto* note = window->findChild<QDialog*>(QStringLiteral("fitRunningNote"));
            if (!note || !note->isVisible())
                return;
            if (noteShownAt < 0)
                noteShownAt = clock.elapsed();
            if (clock.elapsed() < 1500)
                return;
            watcher.stop();
            // The note must be modal.
            QVERIFY(note->isModal());
            if (escape)
                QTest::keyClick(note, Qt::Key_Escape);
            else
                note->findChild<QPushButton*>(QStringLiteral("cmdStopFit"))->click();
        });
        watcher.start(20);

        StdoutCapture capture;
        // The flag is set and the clock started just before the click. The click returns only when
        // the fit is over, and the timers above fire inside it.
        keys.fitRunning = true;
        clock.start();
        click("cmdInvert");
        const qint64 took = clock.elapsed();
        keys.fitRunning = false;
        const QString output = capture.finish();
        ticker.stop();
        watcher.stop();

        // The output must report termination type 8, as every stopped run here does.
        QVERIFY2(output.contains(QStringLiteral("terminationtype = 8")), qPrintable(output));
        // The run must last at least the 1.5 s before the stop and stay under 20 s. The note must
        // first show between 0.9 s and 1.5 s.
        QVERIFY2(took >= 1500 && took < 20000, qPrintable(QString::number(took)));
        QVERIFY2(noteShownAt >= 900 && noteShownAt < 1500, qPrintable(QString::number(noteShownAt)));
        QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
        QCOMPARE(keys.duringFit, 0);
        QVERIFY(closeRefused);
        QCOMPARE(ui.messages(), QStringList());
        QVERIFY(!window->findChild<QDialog*>(QStringLiteral("fitRunningNote")));
        QVERIFY(!QApplication::overrideCursor());
        // The stopped fit still writes its model and curve, and those must agree with each other
        // and with the caption.
        verifyCalculatedCurve();
        verifyFittedModel(output, 5);
        QCOMPARE(text("lblSurveyId"), QStringLiteral("VLRA-01"));

        // The same kind of key reaches the window once the fit is over.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window->windowHandle(), QEvent::KeyPress, keys.key, Qt::NoModifier, QString(), false, 1);
        // QTRY_VERIFY runs the event loop until the posted key arrives, which proves keys reach
        // the window again once the fit is over.
        QTRY_VERIFY(keys.total >= 1);
        qApp->removeEventFilter(&keys);
    }
};

// QTEST_MAIN creates the QApplication that the widget tests need and runs every private slot in
// order.
QTEST_MAIN(Tst_commands)
#include "tst_commands.moc"
