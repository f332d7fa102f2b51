/*
 * Tests AppSettings, a store of named sections holding typed values that is saved to and loaded
 * from XML. Values must come back through Save and Load with their conversions, lookups of absent
 * keys give the caller's default without adding it, and Load skips elements it does not know. A
 * failing Load throws SettingsError and keeps what the store held; a failing Save throws and
 * leaves the old file. Each test works in its own temporary folder through the fixture's path and
 * write helpers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

#include "XmlSettings.h"

using XmlSettings::AppSettings;
using XmlSettings::IniSetting;
using XmlSettings::SettingsError;

namespace {

class XmlSettingsTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("MySettings.xml")) const { return dir.filePath(name); }
    // Overwrites the file whole; QFile closes when it goes out of scope, so the content is on disk
    // before the test loads it.
    void write(const QString& file, const QByteArray& content) const
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTemporaryDir dir;
};

TEST_F(XmlSettingsTest, ValuesSetAndSavedReadBackThroughTheirConversion)
{
    AppSettings out;
    out.Sections().Add(QStringLiteral("LineProperty"));
    // A negative int and both int extremes must keep their exact values through the file.
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("xColor"), -65536);
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("big"), 2147483647);
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("small"), int(-2147483647 - 1));
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("fVisibility"), false);
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("bold"), true);
    // Leading and trailing spaces, markup characters, quotes, a non-ASCII letter and a newline
    // must all come back unchanged.
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("title"), QStringLiteral("  <Ω & \"m\"> \n line "));
    out.SetVal(QStringLiteral("LineProperty"), QStringLiteral("empty"), QString());
    // A section never added is created by SetVal.
    out.SetVal(QStringLiteral("LdaineProperty"), QStringLiteral("mDash"), 3);
    out.Save(path());

    // A second store, so every value read comes only from the file.
    AppSettings in;
    in.Load(path());
    const QString line = QStringLiteral("LineProperty");
    EXPECT_EQ(int(in.GetVal(line, QStringLiteral("xColor"), 0)), -65536);
    EXPECT_EQ(int(in.GetVal(line, QStringLiteral("big"), 0)), 2147483647);
    EXPECT_EQ(int(in.GetVal(line, QStringLiteral("small"), 0)), -2147483647 - 1);
    EXPECT_FALSE(bool(in.GetVal(line, QStringLiteral("fVisibility"), true)));
    EXPECT_TRUE(bool(in.GetVal(line, QStringLiteral("bold"), false)));
    EXPECT_EQ(QString(in.GetVal(line, QStringLiteral("title"), QString())), QStringLiteral("  <Ω & \"m\"> \n line "));
    // An empty string was saved, so the read gives it rather than the default "x".
    EXPECT_EQ(QString(in.GetVal(line, QStringLiteral("empty"), QStringLiteral("x"))), QString());
    EXPECT_EQ(int(in.GetVal(QStringLiteral("LdaineProperty"), QStringLiteral("mDash"), 1)), 3);
}

TEST_F(XmlSettingsTest, AbsentKeysAndSectionsGiveTheDefaultWithoutAddingIt)
{
    AppSettings settings;
    settings.Sections().Add(QStringLiteral("LineProperty"));
    EXPECT_EQ(int(settings.GetVal(QStringLiteral("LineProperty"), QStringLiteral("cWidth"), 5)), 5);
    EXPECT_EQ(QString(settings.GetVal(QStringLiteral("Nowhere"), QStringLiteral("x"), "Tahoma")), QStringLiteral("Tahoma"));
    EXPECT_TRUE(bool(settings.GetVal(QStringLiteral("Nowhere"), QStringLiteral("x"), true)));
    // The lookups added neither a section nor a key.
    EXPECT_EQ(settings.Sections().count(), 1);
    EXPECT_EQ(settings.Sections().find(QStringLiteral("LineProperty"))->keys().size(), 0);
}

TEST_F(XmlSettingsTest, AddingAHeldSectionKeepsItsValues)
{
    write(path(), "<Settings><Section name=\"LineProperty\"><Setting name=\"xWidth\" type=\"int\">7</Setting>"
                  "</Section></Settings>");
    AppSettings settings;
    settings.Load(path());
    // Adding a section already loaded keeps its values and makes no second copy, so the count is
    // 2.
    settings.Sections().Add(QStringLiteral("LineProperty"));
    settings.Sections().Add(QStringLiteral("TextProperty"));
    EXPECT_EQ(int(settings.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xWidth"), 3)), 7);
    EXPECT_EQ(settings.Sections().count(), 2);
}

TEST_F(XmlSettingsTest, UnknownElementsAreSkipped)
{
    // Holds a comment, a root attribute, an unknown element, a Setting nested in Note (not read),
    // a child element after "4", a Setting without a name and a Section without a name.
    write(path(), "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<Settings version=\"9\">"
                  "<Comment>ignored</Comment>"
                  "<Section name=\"LineProperty\"><Note><Setting name=\"hidden\" type=\"int\">1</Setting></Note>"
                  "<Setting name=\"xWidth\" type=\"int\">4<b>bold</b></Setting>"
                  "<Setting type=\"int\">9</Setting>"
                  "<Setting name=\"kind\" type=\"colour\">red</Setting></Section>"
                  "<Section><Setting name=\"lost\" type=\"int\">2</Setting></Section>"
                  "</Settings>");
    AppSettings settings;
    ASSERT_NO_THROW(settings.Load(path()));
    EXPECT_EQ(int(settings.GetVal(QStringLiteral("LineProperty"), QStringLiteral("xWidth"), 0)), 4);
    EXPECT_EQ(int(settings.GetVal(QStringLiteral("LineProperty"), QStringLiteral("hidden"), -1)), -1);
    // An unknown type is kept as text.
    EXPECT_EQ(QString(settings.GetVal(QStringLiteral("LineProperty"), QStringLiteral("kind"), "")), QStringLiteral("red"));
    // The nameless Section is dropped, leaving only LineProperty.
    EXPECT_EQ(settings.Sections().count(), 1);
}

TEST_F(XmlSettingsTest, LoadFailsOnMissingOrBrokenFilesAndKeepsTheStore)
{
    const struct {
        const char* name;
        QByteArray content; // empty name: no file at all
    } cases[] = {
        {"missing", QByteArray()},
        {"empty", QByteArray("")},
        {"not xml", QByteArray("ChartTitleText=Hello\n")},
        {"unclosed", QByteArray("<Settings><Section name=\"LineProperty\">")},
        {"wrong root", QByteArray("<Preferences/>")},
        {"trailing junk", QByteArray("<Settings/><Settings/>")},
        {"undeclared entity", QByteArray("<Settings><Section name=\"a\"><Setting name=\"b\">&xxe;</Setting></Section></Settings>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        // The "missing" case writes no file at all.
        if (QByteArray(c.name) != "missing")
            write(file, c.content);
        AppSettings settings;
        // Set before Load so the check below proves a failed Load keeps earlier content.
        settings.SetVal(QStringLiteral("Kept"), QStringLiteral("k"), 1);
        EXPECT_THROW(settings.Load(file), SettingsError);
        EXPECT_EQ(int(settings.GetVal(QStringLiteral("Kept"), QStringLiteral("k"), 0)), 1);
    }
}

TEST_F(XmlSettingsTest, ExternalEntitiesAreNeverResolved)
{
    QFile secret(path(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    // The DOCTYPE declares an external entity pointing at the file written above.
    write(path(), "<!DOCTYPE Settings [<!ENTITY xxe SYSTEM \"file://" + secret.fileName().toUtf8()
                      + "\">]><Settings><Section name=\"a\"><Setting name=\"b\">&xxe;</Setting></Section></Settings>");
    AppSettings settings;
    // Load may either throw or succeed; in both cases the value must not contain the file's text.
    try {
        settings.Load(path());
    } catch (const SettingsError&) {
    }
    EXPECT_FALSE(QString(settings.GetVal(QStringLiteral("a"), QStringLiteral("b"), "")).contains(QStringLiteral("TOPSECRET")));
}

TEST_F(XmlSettingsTest, ConversionsOfStoredValues)
{
    EXPECT_EQ(int(IniSetting(true)), 1);
    EXPECT_FALSE(bool(IniSetting(0)));
    EXPECT_TRUE(bool(IniSetting(-3)));
    // Surrounding spaces are trimmed before parsing.
    EXPECT_EQ(int(IniSetting(QStringLiteral(" 42 "))), 42);
    EXPECT_TRUE(bool(IniSetting(QStringLiteral("True"))));
    EXPECT_EQ(QString(IniSetting(-65536)), QStringLiteral("-65536"));
    // Trailing letters and values outside int range throw instead of giving part of a number.
    EXPECT_THROW((void)int(IniSetting(QStringLiteral("12px"))), SettingsError);
    EXPECT_THROW((void)int(IniSetting(QStringLiteral("99999999999"))), SettingsError);
    EXPECT_THROW((void)bool(IniSetting(QStringLiteral("maybe"))), SettingsError);
}

TEST_F(XmlSettingsTest, SaveReplacesTheFileWholeAndFailsWhereItCannotWrite)
{
    write(path(), "<Settings><Section name=\"Old\"><Setting name=\"gone\" type=\"int\">1</Setting></Section></Settings>");
    AppSettings settings;
    settings.SetVal(QStringLiteral("New"), QStringLiteral("here"), 2);
    settings.Save(path());
    AppSettings back;
    back.Load(path());
    // Save replaces the file whole: the old section is gone.
    EXPECT_EQ(back.Sections().find(QStringLiteral("Old")), nullptr);
    EXPECT_EQ(int(back.GetVal(QStringLiteral("New"), QStringLiteral("here"), 0)), 2);

    // A folder that does not exist makes Save throw.
    EXPECT_THROW(settings.Save(dir.filePath(QStringLiteral("no/such/folder/MySettings.xml"))), SettingsError);
}

TEST_F(XmlSettingsTest, SaveOnAFullDiskFailsAndKeepsTheOldFile)
{
    const QByteArray old = "<Settings><Section name=\"Old\"/></Settings>";
    write(path(), old);
    AppSettings settings;
    // Fifty keys make the new file larger than the old one.
    for (int i = 0; i < 50; ++i)
        settings.SetVal(QStringLiteral("New"), QStringLiteral("key%1").arg(i), i);
    {
        // Files may grow to the old file's size only: a disk that fills up.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // The file size limit is the old file's size in bytes.
        limited.rlim_cur = rlim_t(old.size());
        setrlimit(RLIMIT_FSIZE, &limited);
        EXPECT_THROW(settings.Save(path()), SettingsError);
        // Restored before the checks so the test can read the file again.
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // No temporary or extra file may be left beside the settings file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("MySettings.xml")});
}

TEST_F(XmlSettingsTest, CarriageReturnsInTextsSurviveSaveAndLoad)
{
    // Typed in a value, and read from a file as a character reference.
    write(path(QStringLiteral("in.xml")),
          "<Settings><Section name=\"S\"><Setting name=\"r\" type=\"string\">a&#13;b</Setting></Section></Settings>");
    AppSettings settings;
    settings.Load(path(QStringLiteral("in.xml")));
    // XML parsers turn literal CR and CRLF into LF, so these survive only if Save writes them as
    // references.
    settings.SetVal(QStringLiteral("S"), QStringLiteral("typed"), QStringLiteral("\r1\r\n2\r"));
    settings.Save(path());

    AppSettings again;
    again.Load(path());
    EXPECT_EQ(QString(again.GetVal(QStringLiteral("S"), QStringLiteral("r"), QString())), QStringLiteral("a\rb"));
    EXPECT_EQ(QString(again.GetVal(QStringLiteral("S"), QStringLiteral("typed"), QString())), QStringLiteral("\r1\r\n2\r"));
}

TEST_F(XmlSettingsTest, ManySectionsAndKeysLoadInLinearTime)
{
    // 100000 sections and one section of 100000 keys: seconds (under the sanitizers too), not hours.
    QByteArray xml = "<Settings><Section name=\"Wide\">";
    for (int i = 0; i < 100000; ++i)
        xml += "<Setting name=\"k" + QByteArray::number(i) + "\" type=\"int\">" + QByteArray::number(i) + "</Setting>";
    xml += "</Section>";
    for (int i = 0; i < 100000; ++i)
        xml += "<Section name=\"S" + QByteArray::number(i) + "\"><Setting name=\"k\" type=\"int\">1</Setting></Section>";
    xml += "</Settings>";
    write(path(), xml);
    QElapsedTimer timer;
    timer.start();
    AppSettings settings;
    settings.Load(path());
    EXPECT_LT(timer.elapsed(), 60000);
    // 100001 sections: Wide plus S0 to S99999.
    EXPECT_EQ(settings.Sections().count(), 100001);
    EXPECT_EQ(int(settings.GetVal(QStringLiteral("Wide"), QStringLiteral("k99999"), 0)), 99999);
    EXPECT_EQ(int(settings.GetVal(QStringLiteral("S99999"), QStringLiteral("k"), 0)), 1);
    // The last section loaded is at index 100000, so sections keep file order.
    EXPECT_EQ(settings.Sections().at(100000).name(), QStringLiteral("S99999"));
}

} // namespace
