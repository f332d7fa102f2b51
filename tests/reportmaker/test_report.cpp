// The Word report read back by an independent reader: libzip for the package,
// QXmlStreamReader for its parts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <zip.h>

#include <stdexcept>

#include "VlrRpt.h"

namespace {

QMap<QString, QByteArray> unzip(const QString& path)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        ADD_FAILURE() << "not a zip archive: " << path.toStdString() << " (libzip error " << error << ")";
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        EXPECT_EQ(zip_fread(file, data.data(), st.size), zip_int64_t(st.size));
        zip_fclose(file);
        entries.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(archive);
    return entries;
}

// What the document shows: paragraphs (style and text) and tables (rows of cell texts).
struct Document {
    QList<std::pair<QString, QString>> paragraphs;
    QList<QList<QStringList>> tables;
    QStringList embeds;
};

Document parseDocument(const QByteArray& xml)
{
    Document doc;
    QXmlStreamReader r(xml);
    int tableDepth = 0;
    QString style, text;
    QStringList row;
    while (!r.atEnd()) {
        r.readNext();
        const QString name = r.qualifiedName().toString();
        if (r.isStartElement()) {
            if (name == QLatin1String("w:tbl")) {
                ++tableDepth;
                doc.tables.append(QList<QStringList>());
            } else if (name == QLatin1String("w:tr")) {
                row.clear();
            } else if (name == QLatin1String("w:p")) {
                style.clear();
                text.clear();
            } else if (name == QLatin1String("w:pStyle")) {
                style = r.attributes().value(QLatin1String("w:val")).toString();
            } else if (name == QLatin1String("w:t")) {
                text += r.readElementText();
            } else if (name == QLatin1String("a:blip")) {
                doc.embeds << r.attributes().value(QLatin1String("r:embed")).toString();
            }
        } else if (r.isEndElement()) {
            if (name == QLatin1String("w:tbl"))
                --tableDepth;
            else if (name == QLatin1String("w:tr"))
                doc.tables.last().append(row);
            else if (name == QLatin1String("w:p")) {
                if (tableDepth > 0)
                    row << text;
                else
                    doc.paragraphs.append({style, text});
            }
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return doc;
}

// Targets of a relationships part by Id.
QMap<QString, QString> relationships(const QByteArray& xml)
{
    QMap<QString, QString> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship"))
            out.insert(r.attributes().value(QLatin1String("Id")).toString(),
                       r.attributes().value(QLatin1String("Target")).toString());
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        // Saved under the name the window uses: PNG data in a ".emf" file.
        picture = dir.filePath(QStringLiteral("tmp.emf"));
        ASSERT_TRUE(image.save(picture, "PNG"));
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pictureBytes = f.readAll();
        target = dir.filePath(QStringLiteral("report.docx"));
    }

    void make(const std::vector<double>& rrr, const std::vector<std::string>& texts)
    {
        VlrRpt::MakeReport(picture.toStdString(), {1, 2, 3.5}, rrr, {100, 90.5, 80}, {10, 5.5, 100, 20.13, 300},
                           4.256, texts, target.toStdString());
    }

    QTemporaryDir dir;
    QString picture;
    QByteArray pictureBytes;
    QString target;
    const std::vector<std::string> texts{"VES 12 <&> \"north\"", "Acme & Sons", "Field 7", "14-December-2026",
                                         "VES 12 <&> \"north\""};
};

TEST_F(ReportTest, PackageHoldsTheWordPartsAndThePicture)
{
    make({99.123, 90, 81.006}, texts);
    const auto entries = unzip(target);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
                             "word/_rels/document.xml.rels", "word/media/image1.png"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(part))) << part;

    EXPECT_EQ(entries.value(QStringLiteral("word/media/image1.png")), pictureBytes);
    EXPECT_EQ(relationships(entries.value(QStringLiteral("_rels/.rels"))).values().count(QStringLiteral("word/document.xml")), 1);
    const Document doc = parseDocument(entries.value(QStringLiteral("word/document.xml")));
    ASSERT_EQ(doc.embeds.size(), 1);
    EXPECT_EQ(relationships(entries.value(QStringLiteral("word/_rels/document.xml.rels"))).value(doc.embeds[0]),
              QStringLiteral("media/image1.png"));
    EXPECT_TRUE(entries.value(QStringLiteral("[Content_Types].xml")).contains("Extension=\"png\""));
}

TEST_F(ReportTest, ShowsTextsMisfitAndTables)
{
    make({99.123, 90, 81.006}, texts);
    const Document doc = parseDocument(unzip(target).value(QStringLiteral("word/document.xml")));

    ASSERT_FALSE(doc.paragraphs.isEmpty());
    // User texts survive escaping unchanged.
    EXPECT_EQ(doc.paragraphs[0], std::make_pair(QStringLiteral("Title"), QStringLiteral("VES 12 <&> \"north\"")));
    QStringList all;
    QStringList headings;
    for (const auto& [style, text] : doc.paragraphs) {
        all << text;
        if (style == QLatin1String("Heading1"))
            headings << text;
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Client: Acme & Sons")));
    EXPECT_TRUE(all.contains(QStringLiteral("Location: Field 7")));
    EXPECT_TRUE(all.contains(QStringLiteral("Date: 14-December-2026")));
    EXPECT_TRUE(all.contains(QStringLiteral("Fitting error (RMS): 4.26 \u03A9\u00B7m")));
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Sounding curve"), QStringLiteral("Interpretation"),
                                     QStringLiteral("Field readings")}));

    ASSERT_EQ(doc.tables.size(), 2);
    const QList<QStringList> model{
        {"Layer", "Thickness (m)", "Resistivity (\u03A9\u00B7m)", "Depth to top (m)"},
        {"1", "10.00", "100.00", "0.00"},
        {"2", "5.50", "20.13", "10.00"},
        {"3", "inf", "300.00", "15.50"},
    };
    EXPECT_EQ(doc.tables[0], model);
    const QList<QStringList> readings{
        {"AB/2 (m)", "Measured app. resistivity (\u03A9\u00B7m)", "Calculated app. resistivity (\u03A9\u00B7m)"},
        {"1", "100.00", "99.12"},
        {"2", "90.50", "90.00"},
        {"3.5", "80.00", "81.01"},
    };
    EXPECT_EQ(doc.tables[1], readings);
}

TEST_F(ReportTest, HeadingsAreHeadingStyles)
{
    make({}, texts);
    const QByteArray stylesXml = unzip(target).value(QStringLiteral("word/styles.xml"));
    QXmlStreamReader r(stylesXml);
    QString current;
    QMap<QString, QString> names, outline;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.qualifiedName() == QLatin1String("w:style"))
            current = r.attributes().value(QLatin1String("w:styleId")).toString();
        else if (r.qualifiedName() == QLatin1String("w:name"))
            names[current] = r.attributes().value(QLatin1String("w:val")).toString();
        else if (r.qualifiedName() == QLatin1String("w:outlineLvl"))
            outline[current] = r.attributes().value(QLatin1String("w:val")).toString();
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(names.value(QStringLiteral("Heading1")), QStringLiteral("heading 1"));
    EXPECT_EQ(outline.value(QStringLiteral("Heading1")), QStringLiteral("0"));
    EXPECT_EQ(names.value(QStringLiteral("Title")), QStringLiteral("Title"));
    EXPECT_TRUE(names.contains(QStringLiteral("TableGrid")));
}

// Without one calculated value per reading the report claims no fit.
TEST_F(ReportTest, NoCalculatedCurve)
{
    for (const std::vector<double>& rrr : {std::vector<double>{}, std::vector<double>{50, 60}}) {
        SCOPED_TRACE(rrr.size());
        make(rrr, {"Title only"});
        const Document doc = parseDocument(unzip(target).value(QStringLiteral("word/document.xml")));
        ASSERT_EQ(doc.tables.size(), 2);
        ASSERT_EQ(doc.tables[1].size(), 4);
        for (int row = 1; row < 4; ++row)
            EXPECT_EQ(doc.tables[1][row][2], QStringLiteral("\u2013"));
        bool misfitNoted = false;
        for (const auto& p : doc.paragraphs)
            misfitNoted |= p.second.startsWith(QStringLiteral("Fitting error (RMS): not computed"));
        EXPECT_TRUE(misfitNoted);
        // Missing texts are blank.
        EXPECT_EQ(doc.paragraphs[1].second, QStringLiteral("Client: "));
    }
}

TEST_F(ReportTest, ControlCharactersInTextsStillGiveWellFormedXml)
{
    make({}, {std::string("Line\x01one\ntwo"), "", "", "", ""});
    const Document doc = parseDocument(unzip(target).value(QStringLiteral("word/document.xml")));
    ASSERT_FALSE(doc.paragraphs.isEmpty());
    EXPECT_EQ(doc.paragraphs[0].second, QStringLiteral("Line one two"));
}

// A failure throws and leaves the target as it was.
TEST_F(ReportTest, FailuresLeaveTheTargetAlone)
{
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous report");
    }
    const auto expectUnchanged = [&] {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("previous report"));
    };
    const std::string missing = dir.filePath(QStringLiteral("missing.emf")).toStdString();
    EXPECT_THROW(VlrRpt::MakeReport(missing, {1}, {}, {10}, {10}, 0, texts, target.toStdString()), std::runtime_error);
    expectUnchanged();
    const QString notPicture = dir.filePath(QStringLiteral("text.emf"));
    {
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    EXPECT_THROW(VlrRpt::MakeReport(notPicture.toStdString(), {1}, {}, {10}, {10}, 0, texts, target.toStdString()),
                 std::runtime_error);
    expectUnchanged();
    for (const std::vector<double>& model : {std::vector<double>{}, std::vector<double>{10, 100}}) {
        SCOPED_TRACE(model.size());
        EXPECT_THROW(VlrRpt::MakeReport(picture.toStdString(), {1}, {}, {10}, model, 0, texts, target.toStdString()),
                     std::runtime_error);
        expectUnchanged();
    }
    const std::string noFolder = dir.filePath(QStringLiteral("no/such/folder/r.docx")).toStdString();
    EXPECT_THROW(VlrRpt::MakeReport(picture.toStdString(), {1}, {}, {10}, {10}, 0, texts, noFolder), std::runtime_error);

    // A successful write replaces the old file.
    make({}, texts);
    EXPECT_TRUE(unzip(target).contains(QStringLiteral("word/document.xml")));
}

} // namespace
