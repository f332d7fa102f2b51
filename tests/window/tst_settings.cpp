/*
 * Tests how graph properties are saved to and loaded from the user's XML settings file through
 * frmMain, how a missing or unreadable user file is recovered from a seed MySettings.xml found in
 * the seed folders, and how the property grid lists, edits and bounds the record's values. init
 * points the seed search at seedDir and fills it with a copy of the built-in settings, and cleanup
 * undoes both, so each test starts with one complete seed. Tests that touch the user file create a
 * TemporaryHome before calling SettingsFilePath. Helpers build settings XML by hand and read files
 * back through XmlSettings::AppSettings, so assertions check what actually reached the disk and
 * not only what the loader returns.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <qcustomplot.h>

#include "XmlSettings.h"
#include "frmMain.h"
#include "propertygrid.h"
#include "recordingui.h"
#include "settingsfile.h"

using Vellora5::frmMain;

namespace {

// The chart title carried by the seeds that several tests write; finding it after a load shows
// that the seed was the source.
const QString kSeedText = QStringLiteral("Seeded title");

// Parent folders are created first so a path under a fresh home can be written. A failing QVERIFY
// here returns only from this helper, so the calling test continues.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, the same result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settings file with the given LineProperty keys (name, type, text) and nothing else.
QByteArray settingsFile(const QList<std::tuple<const char*, const char*, const char*>>& keys,
                        const QByteArray& more = QByteArray())
{
    // Built by plain concatenation with no escaping, so keys and texts must not hold markup
    // characters. Sections in more go after LineProperty, inside the root. Example:
    // {{"xWidth","int","7"}} gives <Settings><Section name="LineProperty"><Setting name="xWidth"
    // type="int">7</Setting></Section></Settings>.
    QByteArray out = "<Settings><Section name=\"LineProperty\">";
    for (const auto& [key, type, text] : keys)
        out += QByteArray("<Setting name=\"") + key + "\" type=\"" + type + "\">" + text + "</Setting>";
    return out + "</Section>" + more + "</Settings>";
}

// Loads a file into a fresh AppSettings so tests inspect what was written on disk rather than what
// the program holds in memory. The result of Load is ignored.
XmlSettings::AppSettings store(const QString& path)
{
    XmlSettings::AppSettings settings;
    settings.Load(path);
    return settings;
}

// Keeps the order in which AppSettings holds its sections, so callers can check section order as
// well as membership.
QStringList sectionNames(const XmlSettings::AppSettings& settings)
{
    QStringList out;
    for (int i = 0; i < settings.Sections().count(); ++i)
        out << settings.Sections().at(i).name();
    return out;
}

} // namespace

// seedDir lives as long as the test object and is set as the only seed folder before each test.
class Tst_settings : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with the shipped seed as the only one.
    void init()
    {
        // The built-in settings are copied into seedDir as MySettings.xml. Tests that need other
        // seed content overwrite or remove this file afterwards.
        SetSeedFolders({seedDir.path()});
        writeFile(seedDir.filePath(QStringLiteral("MySettings.xml")), readFile(BuiltInSettingsPath()));
    }
    void cleanup()
    {
        // The folder list is cleared before the seed is removed; the next init sets both again.
        SetSeedFolders({});
        QFile::remove(seedDir.filePath(QStringLiteral("MySettings.xml")));
    }

    void lineStyleCodes_data()
    {
        // Codes 0 to 4 map to the five Qt dash styles in order. Any code outside that range reads
        // as solid.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("style");
        QTest::newRow("0 solid") << 0 << int(Qt::SolidLine);
        QTest::newRow("1 dash") << 1 << int(Qt::DashLine);
        QTest::newRow("2 dot") << 2 << int(Qt::DotLine);
        QTest::newRow("3 dash-dot") << 3 << int(Qt::DashDotLine);
        QTest::newRow("4 dash-dot-dot") << 4 << int(Qt::DashDotDotLine);
        QTest::newRow("5 reads as solid") << 5 << int(Qt::SolidLine);
        QTest::newRow("-1 reads as solid") << -1 << int(Qt::SolidLine);
    }
    void lineStyleCodes()
    {
        QFETCH(int, code);
        QFETCH(int, style);
        QCOMPARE(int(frmMain::GetStyleFromint(code)), style);
        // Only codes 0 to 4 are converted back: 5 and -1 read as SolidLine, which converts to 0
        // and not to the row's code.
        if (code >= 0 && code <= 4)
            QCOMPARE(frmMain::StyleToint(Qt::PenStyle(style)), code);
        // CustomDashLine has no code of its own and is written as 0, the solid code, whichever row
        // runs.
        QCOMPARE(frmMain::StyleToint(Qt::CustomDashLine), 0);
    }

    // Every key goes out and comes back; colours as signed ARGB, custom as solid.
    void keyTableRoundTrip()
    {
        TemporaryHome home;
        // The user folder is made before saving, so this test does not rely on SaveAppSettings
        // creating it.
        QDir().mkpath(UserFolderPath());
        GraphProperties out;
        for (const GraphPropertyInfo& info : GraphProperties::properties()) {
            // Position of this entry in the property table, used to give every property a distinct
            // value. Example: entry 3 gets colour (3, 6, 9) with alpha 252.
            const int i = int(&info - GraphProperties::properties().data());
            switch (info.kind) {
            case GraphPropertyInfo::Kind::Text:
            case GraphPropertyInfo::Kind::Font:
                // The text holds XML special characters and a non-Latin-1 letter, so escaping and
                // encoding are both exercised by the round trip.
                info.set(out, QStringLiteral("%1 <&> Ω %2").arg(QLatin1String(info.name)).arg(i));
                break;
            case GraphPropertyInfo::Kind::Colour:
                // Alpha 255 - i differs per entry, so a loss of alpha in the signed ARGB storage
                // would show up.
                info.set(out, QColor(i, 2 * i, 3 * i, 255 - i));
                break;
            case GraphPropertyInfo::Kind::Int:
                // Wraps i into the property's inclusive range. Example: with minimum 1 and maximum
                // 72, i = 80 gives 1 + 80 % 72 = 9.
                info.set(out, info.minimum + i % (info.maximum - info.minimum + 1));
                break;
            case GraphPropertyInfo::Kind::Flag:
                info.set(out, i % 2 == 0);
                break;
            case GraphPropertyInfo::Kind::LineStyle:
                // Every line style starts as DashDotDot, and the calls after the loop override
                // some of them.
                info.set(out, int(Qt::DashDotDotLine));
                break;
            }
        }
        // Opaque red is ARGB 0xFFFF0000, which read as a signed 32-bit int is -65536, the value
        // checked after the save.
        out.setXLineColor(QColor(Qt::red));
        // A custom dash has no stored code and is saved as 0. It therefore reads back as solid,
        // and the comparison loop skips MLineStyle.
        out.setMLineStyle(Qt::CustomDashLine);
        // DotLine is code 2, the value checked for yDash below.
        out.setYLineStyle(Qt::DotLine);
        frmMain::SaveAppSettings(&out);

        const XmlSettings::AppSettings saved = store(SettingsFilePath());
        // The save writes exactly these five sections, in this order.
        QCOMPARE(sectionNames(saved), (QStringList{QStringLiteral("LineProperty"), QStringLiteral("TextProperty"),
                                                   QStringLiteral("GeneralProperty"), QStringLiteral("InversionProperty"),
                                                   QStringLiteral("LdaineProperty")}));
        const QStringList keys = saved.Sections().find(QStringLiteral("LineProperty"))->keys();
        // There are 34 line keys, from ChartTitleColor to fWidth. The model dash key is kept out
        // of LineProperty and is the only key in LdaineProperty.
        QCOMPARE(keys.size(), 34);
        QCOMPARE(keys.first(), QStringLiteral("ChartTitleColor"));
        QCOMPARE(keys.last(), QStringLiteral("fWidth"));
        QVERIFY(!keys.contains(QStringLiteral("mDash")));
        QCOMPARE(saved.Sections().find(QStringLiteral("LdaineProperty"))->keys(), QStringList{QStringLiteral("mDash")});
        // Each fallback passed to GetVal differs from the expected value (0 against -65536, 9
        // against 0 and 2), so a missing key cannot pass by returning its fallback.
        QCOMPARE(int(saved.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xColor"), 0)), -65536);
        QCOMPARE(int(saved.GetVal(QStringLiteral("LdaineProperty"), QStringLiteral("mDash"), 9)), 0);
        QCOMPARE(int(saved.GetVal(QStringLiteral("LineProperty"), QStringLiteral("yDash"), 9)), 2);

        GraphProperties in;
        // A fresh record is loaded from the file just written, so every get() must equal what was
        // set on out.
        frmMain::LoadAppSettings(&in);
        for (const GraphPropertyInfo& info : GraphProperties::properties()) {
            if (QLatin1String(info.name) == QLatin1String("MLineStyle"))
                continue;
            QCOMPARE(info.get(in), info.get(out));
        }
        // Checked as RGBA so that opaque red, alpha included, is shown to come back.
        QCOMPARE(in.XLineColor().rgba(), qRgba(255, 0, 0, 255));
        QCOMPARE(in.MLineStyle(), Qt::SolidLine);
    }

    void absentKeysTakeTheirDefaults()
    {
        TemporaryHome home;
        // Only two keys are present: xWidth, and mDash placed under LineProperty with no
        // LdaineProperty section at all.
        writeFile(SettingsFilePath(), settingsFile({{"xWidth", "int", "7"}, {"mDash", "int", "3"}}));
        GraphProperties p;
        frmMain::LoadAppSettings(&p);
        QCOMPARE(p.XLineWidth(), 7);
        // mDash under "LineProperty" is not read; without "LdaineProperty" the default dash applies.
        QCOMPARE(p.MLineStyle(), Qt::DashLine);
        // These are the values the loader supplies for keys absent from the file. Changing a
        // loader default changes these expectations.
        QCOMPARE(p.FLineVisibility(), false);
        QCOMPARE(p.FLineColor().rgba(), QRgb(256));
        QCOMPARE(p.CLineColor().rgba(), QRgb(252));
        QCOMPARE(p.MLineColor().rgba(), QRgb(200));
        QCOMPARE(p.XLineColor().rgba(), QRgb(0));
        QCOMPARE(p.ChartLabelText(), QStringLiteral("Resisitivity Sounding Curve"));
        QCOMPARE(p.ChartLabelFont(), QStringLiteral("Tahoma"));
        QCOMPARE(p.ChartLabelFontBold(), true);
        QCOMPARE(p.ChartLabelFontSize(), 12);
        QCOMPARE(p.XLabelText(), QStringLiteral("Spacing (m)"));
        QCOMPARE(p.YLabelText(), QStringLiteral("Apparent Resisitivity (?m)"));
        QCOMPARE(p.YLabelFont(), QStringLiteral("Calibri"));
        QCOMPARE(p.YLineWidth(), 3);
        QCOMPARE(p.CLineWidth(), 5);
        QCOMPARE(p.MLineWidth(), 5);
        QCOMPARE(p.FLineWidth(), 2);
        QCOMPARE(p.XLineVisibility(), true);

        // The read writes the store back with the program's sections added.
        const XmlSettings::AppSettings back = store(SettingsFilePath());
        QVERIFY(back.Sections().find(QStringLiteral("InversionProperty")));
        // The one key the file had keeps its value through the write-back.
        QCOMPARE(int(back.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xWidth"), 0)), 7);
    }

    void mDashIsReadFromLdaineProperty()
    {
        TemporaryHome home;
        // The same key has different values in the two sections, 1 under LineProperty and 2 under
        // LdaineProperty, so the result shows which section was read.
        writeFile(SettingsFilePath(),
                  settingsFile({{"mDash", "int", "1"}},
                               "<Section name=\"LdaineProperty\"><Setting name=\"mDash\" type=\"int\">2</Setting></Section>"));
        GraphProperties p;
        frmMain::LoadAppSettings(&p);
        // Code 2 is DotLine, so the value came from LdaineProperty.
        QCOMPARE(p.MLineStyle(), Qt::DotLine);
    }

    void badValueEndsTheRead()
    {
        TemporaryHome home;
        // The non-numeric int value makes the load throw. ChartTitleText comes before it in the
        // file and has already been applied when the throw happens.
        writeFile(SettingsFilePath(), settingsFile({{"ChartTitleText", "string", "First"}, {"xWidth", "int", "wide"}}));
        GraphProperties p;
        QVERIFY_THROWS_EXCEPTION(std::exception, frmMain::LoadAppSettings(&p));
        QCOMPARE(p.ChartLabelText(), QStringLiteral("First")); // set before the failing key
        // XLineWidth keeps the fresh record's value because the failing key is never assigned.
        QCOMPARE(p.XLineWidth(), 0);
    }

    void seedRecovery_data()
    {
        // Rows pair the state of the user's file with whether a seed exists.
        QTest::addColumn<QByteArray>("userFile"); // empty: no user file
        QTest::addColumn<bool>("seed");
        QTest::newRow("no user file, seed") << QByteArray() << true;
        QTest::newRow("malformed user file, seed") << QByteArray("<Settings><Section name=\"LineProperty\">") << true;
        QTest::newRow("foreign user file, seed") << QByteArray("<html><body/></html>") << true;
        QTest::newRow("no user file, no seed") << QByteArray() << false;
        QTest::newRow("malformed user file, no seed") << QByteArray("not xml at all") << false;
    }
    void seedRecovery()
    {
        QFETCH(QByteArray, userFile);
        QFETCH(bool, seed);
        TemporaryHome home;
        const QString user = SettingsFilePath();
        if (!userFile.isEmpty())
            writeFile(user, userFile);
        // The seed has only two keys, so every other property shows whether defaults filled the
        // rest after recovery.
        const QByteArray seedContent = settingsFile({{"ChartTitleText", "string", "Seeded title"}, {"cWidth", "int", "4"}});
        if (seed)
            writeFile(seedDir.filePath(QStringLiteral("MySettings.xml")), seedContent);
        else
            QFile::remove(seedDir.filePath(QStringLiteral("MySettings.xml")));

        GraphProperties p;
        // Marks the record so the no-seed case can show that a failed load assigns nothing.
        p.setChartLabelText(QStringLiteral("untouched"));
        if (!seed) {
            // Without a seed the load throws, the user's file keeps its bytes, and no .bad copy is
            // made.
            QVERIFY_THROWS_EXCEPTION(std::exception, frmMain::LoadAppSettings(&p));
            QCOMPARE(p.ChartLabelText(), QStringLiteral("untouched"));
            QCOMPARE(readFile(user), userFile); // nothing the user had is changed
            QVERIFY(!QFile::exists(user + QStringLiteral(".bad")));
            return;
        }
        // With a seed, a missing or unreadable user file is replaced by the seed, which is then
        // read.
        frmMain::LoadAppSettings(&p);
        QCOMPARE(p.ChartLabelText(), kSeedText);
        QCOMPARE(p.CLineWidth(), 4);
        QCOMPARE(p.MLineStyle(), Qt::DashLine); // the seed lacks it: default
        // Recovery creates the user folder if it is not there.
        QVERIFY(QFileInfo(UserFolderPath()).isDir());
        // The seed's title is now stored at the user path, read straight from disk.
        QCOMPARE(QString(store(user).GetVal(QStringLiteral("LineProperty"), QStringLiteral("ChartTitleText"), "")), kSeedText);
        // A user file that existed but could not be read is moved aside to <path>.bad byte for
        // byte. When there was no user file, no .bad file appears.
        if (userFile.isEmpty())
            QVERIFY(!QFile::exists(user + QStringLiteral(".bad")));
        else
            QCOMPARE(readFile(user + QStringLiteral(".bad")), userFile);
    }

    // A seed is used only once it reads as a settings file, so the user's file is never
    // replaced by one that does not; a copy kept aside is never replaced by a later one.
    void userFileKeptWholeWhateverTheSeed_data()
    {
        QTest::addColumn<QByteArray>("workingSeed"); // null: none
        QTest::addColumn<bool>("programSeed");       // a good seed in the program's folder
        QTest::addColumn<QByteArray>("keptEarlier"); // MySettings.xml.bad before; null: none
        // A minimal seed that parses as a settings file.
        const QByteArray good = settingsFile({{"ChartTitleText", "string", "Seeded title"}});
        QTest::newRow("foreign seed alone") << QByteArray("<configuration/>") << false << QByteArray();
        QTest::newRow("malformed seed alone") << QByteArray("<Settings><Section name=\"a\"") << false << QByteArray();
        QTest::newRow("empty seed alone") << QByteArray("") << false << QByteArray();
        QTest::newRow("foreign seed, a good one behind it") << QByteArray("<configuration/>") << true << QByteArray();
        QTest::newRow("good seed, a copy kept earlier") << good << false << QByteArray("kept earlier"); // recovers
    }
    void userFileKeptWholeWhateverTheSeed()
    {
        QFETCH(QByteArray, workingSeed);
        QFETCH(bool, programSeed);
        QFETCH(QByteArray, keptEarlier);
        TemporaryHome home;
        QTemporaryDir working;
        QTemporaryDir program;
        // The working folder is searched first and the program folder second, so a bad seed in the
        // first must not block a good one in the second.
        SetSeedFolders({working.path(), program.path()});
        if (!workingSeed.isNull())
            writeFile(working.filePath(QStringLiteral("MySettings.xml")), workingSeed);
        if (programSeed)
            writeFile(program.filePath(QStringLiteral("MySettings.xml")), settingsFile({{"ChartTitleText", "string", "Seeded title"}}));
        const QString user = SettingsFilePath();
        const QString aside = user + QStringLiteral(".bad");
        // The user's file is malformed XML, so every row goes through seed recovery.
        const QByteArray mine = "<Settings><Section name=\"LineProperty\"</Section></Settings>"; // one '>' missing
        writeFile(user, mine);
        if (!keptEarlier.isNull())
            writeFile(aside, keptEarlier);

        GraphProperties p;
        // Only the first three rows take this branch. The fourth has a good program seed, and the
        // last has a good seed in the working folder.
        if (!programSeed && keptEarlier.isNull()) {
            // No seed can be used: told why, and the user's file stays; so at every later drawing.
            for (int drawing = 0; drawing < 2; ++drawing) {
                try {
                    frmMain::LoadAppSettings(&p);
                    QFAIL("a seed that is no settings file was used");
                } catch (const std::exception& e) {
                    const QString message = QString::fromUtf8(e.what());
                    // The error text names the problem and the path of the seed that failed, here
                    // the working folder.
                    QVERIFY2(message.contains(QStringLiteral("malformed")) && message.contains(working.path()),
                             qPrintable(message));
                }
                QCOMPARE(readFile(user), mine);
                QVERIFY(!QFile::exists(aside));
            }
            return;
        }
        frmMain::LoadAppSettings(&p);
        QCOMPARE(p.ChartLabelText(), kSeedText);
        // A .bad copy that already exists is never overwritten. The new copy goes to .bad.2
        // instead.
        const QString keptNow = keptEarlier.isNull() ? aside : aside + QStringLiteral(".2");
        QCOMPARE(readFile(keptNow), mine);
        if (!keptEarlier.isNull())
            QCOMPARE(readFile(aside), keptEarlier);

        // The file turns bad again: kept beside the earlier copies, which stay as they were.
        writeFile(user, "not settings either");
        frmMain::LoadAppSettings(&p);
        QCOMPARE(readFile(keptNow), mine);
        // The next free name follows: .bad.2 when the first copy took .bad, and .bad.3 when .bad
        // already existed before the test.
        QCOMPARE(readFile(keptNow == aside ? aside + QStringLiteral(".2") : aside + QStringLiteral(".3")),
                 QByteArray("not settings either"));
    }

    void seedIsTakenFromTheFirstFolderHoldingOne()
    {
        TemporaryHome home;
        QTemporaryDir first;
        QTemporaryDir second;
        // At first only the second folder holds a seed, so the empty first folder is skipped.
        writeFile(second.filePath(QStringLiteral("MySettings.xml")), settingsFile({{"ChartTitleText", "string", "second"}}));
        SetSeedFolders({first.path(), second.path()});
        GraphProperties p;
        frmMain::LoadAppSettings(&p);
        QCOMPARE(p.ChartLabelText(), QStringLiteral("second"));

        // Removing the user file makes the next load recover from a seed again.
        QFile::remove(SettingsFilePath());
        writeFile(first.filePath(QStringLiteral("MySettings.xml")), settingsFile({{"ChartTitleText", "string", "first"}}));
        // Both folders now hold a seed, and the first in the list wins.
        frmMain::LoadAppSettings(&p);
        QCOMPARE(p.ChartLabelText(), QStringLiteral("first"));

        SetSeedFolders({});
        // An empty folder list falls back to the current directory as the first seed folder.
        QCOMPARE(SeedFolders().value(0), QDir::currentPath());
    }

    // The seed shipped with the program is a good one: opaque colours, all keys.
    void shippedSeedIsComplete()
    {
        // Reads the built-in seed directly, without going through LoadAppSettings.
        const XmlSettings::AppSettings seed = store(BuiltInSettingsPath());
        for (const char* key : {"ChartTitleColor", "xColor", "xLabelColor", "yColor", "yLabelColor", "cColor", "mColor", "fColor"})
            QVERIFY2(quint32(int(seed.GetVal(QStringLiteral("LineProperty"), QString::fromLatin1(key), 0))) >> 24 == 0xFF, key);
        QCOMPARE(seed.Sections().find(QStringLiteral("LineProperty"))->keys().size(), 34);
        QVERIFY(seed.Sections().find(QStringLiteral("LdaineProperty"))->find(QStringLiteral("mDash")));
        // The built-in seed must match, byte for byte, the MySettings.xml beside the test
        // executable.
        QCOMPARE(readFile(BuiltInSettingsPath()), readFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MySettings.xml"))));
    }

    void startUpHandsTheSettingsToTheGrid()
    {
        TemporaryHome home;
        // Replaces the seed from init with one that sets only the title, which start-up is
        // expected to load.
        writeFile(seedDir.filePath(QStringLiteral("MySettings.xml")), settingsFile({{"ChartTitleText", "string", "Seeded title"}}));
        RecordingUi ui;
        // The window reports through ui, and a normal start must leave its message list empty.
        frmMain window(&ui);
        window.show();
        auto* grid = window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"));
        QVERIFY(grid->selectedObject());
        QCOMPARE(grid->selectedObject()->ChartLabelText(), kSeedText);
        // Column 1 of the grid row shows the value, which must match the record's.
        QCOMPARE(grid->itemOf(QStringLiteral("ChartLabelText"))->text(1), kSeedText);
        QVERIFY(ui.messages().isEmpty());
    }

    void startUpWithoutAnySettingsGoesOnWithTheBuiltInOnes()
    {
        TemporaryHome home;
        QTemporaryDir empty;
        // The only seed folder is empty, so no settings file can be found or recovered.
        SetSeedFolders({empty.path()});
        RecordingUi ui;
        frmMain window(&ui);
        window.show();
        // A single message, naming the settings path with native separators, is shown, and
        // start-up carries on.
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(ui.messages().first().contains(QDir::toNativeSeparators(SettingsFilePath())));
        GraphProperties builtIn;
        // Gives the built-in values that the grid and the blank graph are expected to use.
        ReadBuiltInSettings(&builtIn);
        auto* grid = window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"));
        QVERIFY(grid->selectedObject());
        QCOMPARE(grid->selectedObject()->ChartLabelText(), builtIn.ChartLabelText());
        QCOMPARE(grid->selectedObject()->CLineColor(), builtIn.CLineColor());
        // The blank graph is drawn with them.
        auto* plot = window.findChild<QCustomPlot*>(QStringLiteral("zedGraphControl1"));
        // The blank graph has one plottable, and its title text is the built-in chart label.
        QCOMPARE(plot->plottableCount(), 1);
        QCOMPARE(plot->findChild<QCPTextElement*>()->text(), builtIn.ChartLabelText());
    }

    // "Apply Settings" writes the grid's record alone: other sections and keys go.
    void applySettingsReplacesTheFile()
    {
        TemporaryHome home;
        // The file holds an unknown key and an unknown section, both of which the apply must drop,
        // and xWidth 7, which must survive through the grid's record.
        writeFile(SettingsFilePath(),
                  settingsFile({{"xWidth", "int", "7"}, {"Foreign", "int", "1"}},
                               "<Section name=\"Other\"><Setting name=\"k\" type=\"string\">v</Setting></Section>"));
        RecordingUi ui;
        frmMain window(&ui);
        window.show();
        auto* grid = window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"));
        // Changes made through the grid go into its record, which the click then writes.
        grid->setPropertyValue(QStringLiteral("XLineColor"), QColor(Qt::red));
        grid->setPropertyValue(QStringLiteral("MLineStyle"), int(Qt::DotLine));
        window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"))->click();

        QVERIFY(ui.messages().isEmpty());
        const XmlSettings::AppSettings saved = store(SettingsFilePath());
        QCOMPARE(saved.Sections().find(QStringLiteral("Other")), nullptr);
        QVERIFY(!saved.Sections().find(QStringLiteral("LineProperty"))->find(QStringLiteral("Foreign")));
        // -65536 is opaque red as a signed ARGB int, and DotLine is stored as 2 under
        // LdaineProperty.
        QCOMPARE(int(saved.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xColor"), 0)), -65536);
        QCOMPARE(int(saved.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xWidth"), 0)), 7);
        QCOMPARE(int(saved.GetVal(QStringLiteral("LdaineProperty"), QStringLiteral("mDash"), 0)), 2);
        QCOMPARE(grid->selectedObject()->XLineColor(), QColor(Qt::red)); // the grid keeps its record
    }

    void applySettingsFailureIsReported()
    {
        TemporaryHome home;
        RecordingUi ui;
        frmMain window(&ui);
        window.show();
        // Putting a plain file where the user folder belongs makes the write fail. The failure
        // must surface as exactly one message naming the settings file.
        QVERIFY(QDir(UserFolderPath()).removeRecursively());
        writeFile(UserFolderPath(), "a file where the folder should be");
        window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"))->click();
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(ui.messages().first().contains(QStringLiteral("MySettings.xml")));
    }

    void gridShowsCategoriesAndEntriesSorted()
    {
        GraphProperties record;
        PropertyGrid grid;
        grid.setSelectedObject(&record);
        QTreeWidget* tree = grid.tree();
        QStringList categories;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            categories << tree->topLevelItem(i)->text(0);
        // The categories appear sorted by their names.
        QCOMPARE(categories, (QStringList{"Calculated Curve Properties", "Chart Title Properties", "Feild Curve Properties",
                                          "Model Curve Properties", "X-Axis Properties", "Y-Axis Properties"}));
        // Index 4 is X-Axis Properties in the sorted list above.
        QTreeWidgetItem* x = tree->topLevelItem(4);
        QStringList xEntries;
        for (int i = 0; i < x->childCount(); ++i)
            xEntries << x->child(i)->text(0);
        // Entries are ordered by their shown names, not by property names.
        QCOMPARE(xEntries, (QStringList{"Bold x-Axis Text ?", "Show x-Axis ?", "x-Axis Font", "x-Axis Label",
                                        "x-Axis Line Color", "x-Axis Line Style", "x-Axis Line Thickness",
                                        "x-Axis Text Color", "x-Axis Text Size"}));
        // YLabelColor is listed under its property name, just as YLineWidth's help title below
        // uses its property name.
        QCOMPARE(tree->topLevelItem(5)->child(0)->text(0), QStringLiteral("YLabelColor"));

        // Selecting a property fills the help pane with its title and its description.
        QVERIFY(grid.selectProperty(QStringLiteral("YLineWidth")));
        QCOMPARE(grid.helpTitle(), QStringLiteral("YLineWidth"));
        QCOMPARE(grid.helpDescription(), QStringLiteral("Defines the thickness of  the y-Axis"));
        QVERIFY(grid.selectProperty(QStringLiteral("ChartLabelColor")));
        QCOMPARE(grid.helpTitle(), QStringLiteral("Chart Title Font Color"));
        QCOMPARE(grid.helpDescription(), QStringLiteral("Defines theChart Title Color"));

        // The alphabetical view flattens the tree to 35 top-level entries, and the categorized
        // view brings back the six categories.
        grid.findChild<QToolButton*>(QStringLiteral("alphabeticalButton"))->click();
        QCOMPARE(tree->topLevelItemCount(), 35);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Bold x-Axis Text ?"));
        QCOMPARE(tree->topLevelItem(34)->text(0), QStringLiteral("YLineWidth"));
        QCOMPARE(grid.helpTitle(), QStringLiteral("Chart Title Font Color")); // selection kept
        grid.findChild<QToolButton*>(QStringLiteral("categorizedButton"))->click();
        QCOMPARE(tree->topLevelItemCount(), 6);
    }

    void gridEditorsByType_data()
    {
        // Each row names a property of one kind and the text its value must show after editing.
        // The picked colour shows three components, and the typed one keeps the four it was given.
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << "XLabelText" << "Depth of AB/2";
        QTest::newRow("font") << "YLabelFont" << "DejaVu Sans";
        QTest::newRow("number") << "CLineWidth" << "4";
        QTest::newRow("flag") << "FLineVisibility" << "True";
        QTest::newRow("dash style") << "MLineStyle" << "DashDotDot";
        QTest::newRow("colour picked") << "CLineColor" << "255, 0, 0";
        QTest::newRow("colour typed") << "FLineColor" << "128, 0, 128, 0";
    }
    void gridEditorsByType()
    {
        QFETCH(QString, property);
        QFETCH(QString, shown);
        GraphProperties record;
        PropertyGrid grid;
        grid.setSelectedObject(&record);
        // The picker is replaced, so clicking the colour button returns red without opening a
        // dialog.
        grid.setColorPicker([](QWidget*, const QColor&) { return QColor(Qt::red); });
        QTreeWidgetItem* item = grid.itemOf(property);
        QVERIFY(item);
        // The value sits in column 1 under the category item, so the index is built from the
        // item's row within its parent.
        const QModelIndex index = grid.tree()->model()->index(item->parent()->indexOfChild(item), 1,
                                                              grid.tree()->indexFromItem(item->parent()));
        QAbstractItemDelegate* delegate = grid.tree()->itemDelegate();
        // The editor is created through the delegate, outside the view's own editing, and the test
        // owns it.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.tree()->viewport(), QStyleOptionViewItem(), index));
        QVERIFY(editor);
        // Loads the current value first, as the view would, so the editor starts from the record.
        delegate->setEditorData(editor.get(), index);
        const GraphPropertyInfo::Kind kind = GraphProperties::property(property)->kind;
        switch (kind) {
        case GraphPropertyInfo::Kind::Text:
        case GraphPropertyInfo::Kind::Font:
            qobject_cast<QLineEdit*>(editor.get())->setText(shown);
            break;
        case GraphPropertyInfo::Kind::Int:
            qobject_cast<QSpinBox*>(editor.get())->setValue(shown.toInt());
            break;
        case GraphPropertyInfo::Kind::Flag:
        case GraphPropertyInfo::Kind::LineStyle: {
            auto* combo = qobject_cast<QComboBox*>(editor.get());
            // A flag offers two choices and a line style six. The choice is then made by its shown
            // text.
            QCOMPARE(combo->count(), kind == GraphPropertyInfo::Kind::Flag ? 2 : 6);
            combo->setCurrentText(shown);
            break;
        }
        case GraphPropertyInfo::Kind::Colour:
            // A picked colour is committed through the delegate's commitData signal. The view did
            // not open this editor, so its warning about a foreign editor is expected.
            if (QTest::currentDataTag() == QByteArray("colour picked")) {
                QSignalSpy committed(delegate, &QAbstractItemDelegate::commitData);
                QTest::ignoreMessage(QtWarningMsg, "QAbstractItemView::commitData called with an editor that does not belong to this view");
                editor->findChild<QToolButton*>(QStringLiteral("colourButton"))->click();
                QCOMPARE(committed.size(), 1);
            } else {
                editor->findChild<QLineEdit*>(QStringLiteral("colourText"))->setText(shown);
            }
            break;
        }
        // Writes the editor's value back, which must update both the tree item's text and the
        // record.
        delegate->setModelData(editor.get(), grid.tree()->model(), index);
        QCOMPARE(item->text(1), shown);
        // valueText formats the value stored in the record, so this checks the record and not only
        // the tree item.
        QCOMPARE(PropertyGrid::valueText(*GraphProperties::property(property),
                                         GraphProperties::property(property)->get(record)),
                 shown);
    }

    // Widths and font sizes stay in a drawable range, whatever is typed.
    void gridBoundsSizes_data()
    {
        // Per the rows, widths are held to 0..20 and font sizes to 1..72.
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("huge width") << "CLineWidth" << 100000 << 20;
        QTest::newRow("negative width") << "MLineWidth" << -3 << 0;
        QTest::newRow("width in range") << "MLineWidth" << 6 << 6;
        QTest::newRow("huge font size") << "XLabelFontSize" << 5000 << 72;
        QTest::newRow("zero font size") << "ChartLabelFontSize" << 0 << 1;
    }
    void gridBoundsSizes()
    {
        QFETCH(QString, property);
        QFETCH(int, typed);
        QFETCH(int, kept);
        GraphProperties record;
        PropertyGrid grid;
        grid.setSelectedObject(&record);
        QTreeWidgetItem* item = grid.itemOf(property);
        const QModelIndex index = grid.tree()->model()->index(item->parent()->indexOfChild(item), 1,
                                                              grid.tree()->indexFromItem(item->parent()));
        QAbstractItemDelegate* delegate = grid.tree()->itemDelegate();
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.tree()->viewport(), QStyleOptionViewItem(), index));
        auto* spin = qobject_cast<QSpinBox*>(editor.get());
        QVERIFY(spin);
        // The spin box's own range may already clamp the value. Either way, setModelData must
        // leave the record within bounds.
        spin->setValue(typed);
        delegate->setModelData(editor.get(), grid.tree()->model(), index);
        QCOMPARE(GraphProperties::property(property)->get(record).toInt(), kept);
        // Setting the value through the grid's API bypasses the editor, and the same bounds must
        // hold on this path.
        grid.setPropertyValue(property, typed);
        QCOMPARE(GraphProperties::property(property)->get(record).toInt(), kept);
    }

    void applyButtonStandsOverTheGridStrip()
    {
        TemporaryHome home;
        RecordingUi ui;
        frmMain window(&ui);
        window.show();
        auto* grid = window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"));
        auto* apply = window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"));
        // Offsets are taken relative to the grid, so the check holds wherever the grid sits in the
        // window.
        QCOMPARE(QRect(apply->mapTo(&window, QPoint()) - grid->mapTo(&window, QPoint()), apply->size()),
                 QRect(124, 0, 97, 26));
        auto* alphabetical = grid->findChild<QToolButton*>(QStringLiteral("alphabeticalButton"));
        // The alphabetical button ends at or before x 124, so the apply button covers none of the
        // grid's own buttons.
        QVERIFY(alphabetical->mapTo(grid, QPoint(alphabetical->width(), 0)).x() <= 124);
        // In front of the grid's strip.
        QWidget* host = apply->parentWidget();
        // A point 130 px into the grid's strip lies inside the button's span, and hitting the
        // button there shows it is stacked above the strip.
        QCOMPARE(host->childAt(host->mapFrom(&window, grid->mapTo(&window, QPoint(130, 5)))), apply);
    }

private:
    // Worked out on each call, so it follows whatever SettingsFilePath currently returns.
    static QString UserFolderPath() { return QFileInfo(SettingsFilePath()).absolutePath(); }
    // Seed folder shared by every test in this class.
    QTemporaryDir seedDir;
};

QTEST_MAIN(Tst_settings)
#include "tst_settings.moc"
