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

#include "../docxreader.h"
#include "VlrRpt.h"

namespace {

// The document part of the report, checked to be well formed.
Document parseChecked(const QByteArray& xml)
{
    // The parse error is checked without stopping the test, so the partial Document still comes
    // back for later checks.
    const Document doc = parseDocument(xml);
    EXPECT_TRUE(doc.error.isEmpty()) << doc.error.toStdString();
    return doc;
}

// Targets of a relationships part by Id.
QMap<QString, QString> relationships(const QByteArray& xml)
{
    QMap<QString, QString> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Relationships are matched by local name, so any namespace prefix works; a repeated Id
        // keeps the last Target.
        if (r.isStartElement() && r.name() == QLatin1String("Relationship"))
            out.insert(r.attributes().value(QLatin1String("Id")).toString(),
                       r.attributes().value(QLatin1String("Target")).toString());
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// Each test gets a fresh temporary directory holding a picture file and the path of the target
// report.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the C locale, any Qt number formatting uses a dot, as expected strings such as
        // 99.12 assume.
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
        // A 64 by 48 PNG is saved and its bytes are kept, so the package test can compare the
        // embedded image byte for byte.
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
        // AB/2 is 1, 2 and 3.5, measured 100, 90.5 and 80; the model 10, 5.5, 100, 20.13, 300
        // reads as thicknesses 10 and 5.5, then resistivities 100, 20.13 and 300, as the model
        // table shows; 4.256 is the RMS, shown as 4.26.
        VlrRpt::MakeReport(picture.toStdString(), {1, 2, 3.5}, rrr, {100, 90.5, 80}, {10, 5.5, 100, 20.13, 300},
                           4.256, texts, target.toStdString());
    }

    QTemporaryDir dir;
    QString picture;
    QByteArray pictureBytes;
    QString target;
    // Title, client, location, date and one more text; the first and last carry XML-special
    // characters.
    const std::vector<std::string> texts{"VES 12 <&> \"north\"", "Acme & Sons", "Field 7", "14-December-2026",
                                         "VES 12 <&> \"north\""};
};

TEST_F(ReportTest, PackageHoldsTheWordPartsAndThePicture)
{
    make({99.123, 90, 81.006}, texts);
    const auto entries = unzip(target);
    // Content types, package relationships, document, styles, document relationships and the
    // picture must all be present.
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
                             "word/_rels/document.xml.rels", "word/media/image1.png"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(part))) << part;

    // The picture is stored unchanged as image1.png, although its source file ends in .emf.
    EXPECT_EQ(entries.value(QStringLiteral("word/media/image1.png")), pictureBytes);
    // Exactly one package relationship points at the document part.
    EXPECT_EQ(relationships(entries.value(QStringLiteral("_rels/.rels"))).values().count(QStringLiteral("word/document.xml")), 1);
    const Document doc = parseChecked(entries.value(QStringLiteral("word/document.xml")));
    // The single picture's r:embed Id must resolve, through the document's relationships, to the
    // stored picture.
    ASSERT_EQ(doc.embeds.size(), 1);
    EXPECT_EQ(relationships(entries.value(QStringLiteral("word/_rels/document.xml.rels"))).value(doc.embeds[0]),
              QStringLiteral("media/image1.png"));
    // The picture's content type is expected to come from a Default entry for the png extension.
    EXPECT_TRUE(entries.value(QStringLiteral("[Content_Types].xml")).contains("Extension=\"png\""));
}

TEST_F(ReportTest, ShowsTextsMisfitAndTables)
{
    make({99.123, 90, 81.006}, texts);
    const Document doc = parseChecked(unzip(target).value(QStringLiteral("word/document.xml")));

    ASSERT_FALSE(doc.paragraphs.isEmpty());
    // User texts survive escaping unchanged.
    EXPECT_EQ(doc.paragraphs[0], std::make_pair(QStringLiteral("Title"), QStringLiteral("VES 12 <&> \"north\"")));
    QStringList all;
    QStringList headings;
    // Heading1 paragraphs are collected in document order, so a missing, extra or reordered
    // heading fails.
    for (const auto& [style, text] : doc.paragraphs) {
        all << text;
        if (style == QLatin1String("Heading1"))
            headings << text;
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Client: Acme & Sons")));
    EXPECT_TRUE(all.contains(QStringLiteral("Location: Field 7")));
    EXPECT_TRUE(all.contains(QStringLiteral("Date: 14-December-2026")));
    // 4.256 is rounded to two decimals and followed by the unit Ω·m.
    EXPECT_TRUE(all.contains(QStringLiteral("Fitting error (RMS): 4.26 \u03A9\u00B7m")));
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Sounding curve"), QStringLiteral("Interpretation"),
                                     QStringLiteral("Field readings")}));

    // There are exactly two tables: the layer model and the readings.
    ASSERT_EQ(doc.tables.size(), 2);
    // Depth to top adds up the thicknesses above: 0, then 10, then 10 + 5.5 = 15.5; the bottom
    // layer is the half-space, so its thickness is inf.
    const QList<QStringList> model{
        {"Layer", "Thickness (m)", "Resistivity (\u03A9\u00B7m)", "Depth to top (m)"},
        {"1", "10.00", "100.00", "0.00"},
        {"2", "5.50", "20.13", "10.00"},
        {"3", "inf", "300.00", "15.50"},
    };
    EXPECT_EQ(doc.tables[0], model);
    // Calculated values are rounded to two decimals (99.123 to 99.12, 81.006 to 81.01), while AB/2
    // keeps its shortest form (1, 3.5).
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
    // current holds the styleId of the last opened w:style, so the w:name and w:outlineLvl inside
    // it are filed under that Id.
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
    // Heading1 must carry the name heading 1 at outline level 0, and Title and TableGrid must be
    // defined.
    EXPECT_EQ(names.value(QStringLiteral("Heading1")), QStringLiteral("heading 1"));
    EXPECT_EQ(outline.value(QStringLiteral("Heading1")), QStringLiteral("0"));
    EXPECT_EQ(names.value(QStringLiteral("Title")), QStringLiteral("Title"));
    EXPECT_TRUE(names.contains(QStringLiteral("TableGrid")));
}

// Without one calculated value per reading the report claims no fit.
TEST_F(ReportTest, NoCalculatedCurve)
{
    // Both an empty curve and a curve of two values for three readings count as no curve.
    for (const std::vector<double>& rrr : {std::vector<double>{}, std::vector<double>{50, 60}}) {
        SCOPED_TRACE(rrr.size());
        make(rrr, {"Title only"});
        const Document doc = parseChecked(unzip(target).value(QStringLiteral("word/document.xml")));
        ASSERT_EQ(doc.tables.size(), 2);
        // A header and three reading rows, each with an en dash in the calculated column.
        ASSERT_EQ(doc.tables[1].size(), 4);
        for (int row = 1; row < 4; ++row)
            EXPECT_EQ(doc.tables[1][row][2], QStringLiteral("\u2013"));
        bool misfitNoted = false;
        // Any paragraph that starts with the not-computed note counts; what follows the note is
        // not checked.
        for (const auto& p : doc.paragraphs)
            misfitNoted |= p.second.startsWith(QStringLiteral("Fitting error (RMS): not computed"));
        EXPECT_TRUE(misfitNoted);
        // Missing texts are blank.
        EXPECT_EQ(doc.paragraphs[1].second, QStringLiteral("Client: "));
    }
}

TEST_F(ReportTest, ControlCharactersInTextsStillGiveWellFormedXml)
{
    // The control character and the newline each become a space, so "Line\x01one\ntwo" reads back
    // as "Line one two".
    make({}, {std::string("Line\x01one\ntwo"), "", "", "", ""});
    const Document doc = parseChecked(unzip(target).value(QStringLiteral("word/document.xml")));
    ASSERT_FALSE(doc.paragraphs.isEmpty());
    EXPECT_EQ(doc.paragraphs[0].second, QStringLiteral("Line one two"));
}

// Word checks the order of properties: each element's children in the order its schema sequence lists them.
TEST_F(ReportTest, PropertiesKeepTheSchemaOrder)
{
    // Sequences of ECMA-376 (Transitional), for the property elements a report uses.
    const QMap<QString, QStringList> sequences{
        {QStringLiteral("w:style"),
         QStringList{"w:name", "w:aliases", "w:basedOn", "w:next", "w:link", "w:autoRedefine", "w:uiPriority",
                     "w:semiHidden", "w:unhideWhenUsed", "w:qFormat", "w:locked", "w:personal", "w:personalCompose",
                     "w:personalReply", "w:rsid", "w:pPr", "w:rPr", "w:tblPr", "w:trPr", "w:tcPr", "w:tblStylePr"}},
        {QStringLiteral("w:pPr"),
         QStringList{"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
                     "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens",
                     "w:kinsoku", "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN",
                     "w:bidi", "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing",
                     "w:mirrorIndents", "w:suppressOverlap", "w:jc", "w:textDirection", "w:textAlignment",
                     "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr", "w:sectPr",
                     "w:pPrChange"}},
        {QStringLiteral("w:pBdr"), QStringList{"w:top", "w:left", "w:bottom", "w:right", "w:between", "w:bar"}},
        {QStringLiteral("w:tblPr"),
         QStringList{"w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize",
                     "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd", "w:tblBorders",
                     "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription"}},
        // start/left and end/right are one place each.
        {QStringLiteral("w:tblBorders"),
         QStringList{"w:top", "w:start|w:left", "w:bottom", "w:end|w:right", "w:insideH", "w:insideV"}},
        {QStringLiteral("w:tblCellMar"), QStringList{"w:top", "w:start|w:left", "w:bottom", "w:end|w:right"}},
        {QStringLiteral("w:trPr"),
         QStringList{"w:cnfStyle", "w:divId", "w:gridBefore", "w:gridAfter", "w:wBefore", "w:wAfter", "w:cantSplit",
                     "w:trHeight", "w:tblHeader", "w:tblCellSpacing", "w:jc", "w:hidden"}},
        {QStringLiteral("w:tcPr"),
         QStringList{"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
                     "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"}},
        {QStringLiteral("w:rPr"),
         QStringList{"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike",
                     "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid",
                     "w:vanish", "w:webHidden", "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz",
                     "w:szCs", "w:highlight", "w:u", "w:effect", "w:bdr", "w:shd", "w:fitText", "w:vertAlign",
                     "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout", "w:specVanish", "w:oMath"}},
    };
    // Gives the index of the slot that holds child, where a slot may list alternatives joined by
    // '|'; gives -1 when the child is not in the sequence at all.
    const auto place = [](const QStringList& sequence, const QString& child) {
        for (int i = 0; i < sequence.size(); ++i)
            if (sequence[i].split(QLatin1Char('|')).contains(child))
                return i;
        return -1;
    };

    make({99.123, 90, 81.006}, texts);
    const auto entries = unzip(target);
    for (const char* part : {"word/styles.xml", "word/document.xml"}) {
        SCOPED_TRACE(part);
        QXmlStreamReader r(entries.value(QString::fromLatin1(part)));
        QStringList path;    // open elements
        // A child whose slot is lower than the highest slot already seen under the same parent
        // stands out of order; repeated children share one slot, so equal places pass.
        QList<int> reached;  // per open element: the place of its last child in its sequence
        int checked = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                const QString name = r.qualifiedName().toString();
                // Only children of the listed parents are checked; everything else may nest
                // freely.
                if (!path.isEmpty() && sequences.contains(path.last())) {
                    const int at = place(sequences.value(path.last()), name);
                    EXPECT_GE(at, 0) << path.join(QLatin1Char('/')).toStdString() << " holds " << name.toStdString();
                    EXPECT_GE(at, reached.last()) << path.join(QLatin1Char('/')).toStdString() << ": "
                                                  << name.toStdString() << " stands too late";
                    reached.last() = std::max(at, reached.last());
                    ++checked;
                }
                path << name;
                // A new element starts at slot 0, so its first child always passes the order
                // check.
                reached << 0;
            } else if (r.isEndElement()) {
                // path and reached shrink together, keeping one entry per open element.
                path.removeLast();
                reached.removeLast();
            }
        }
        ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
        // Each part must check more than 10 children, so the test cannot pass merely because the
        // listed elements stopped appearing.
        EXPECT_GT(checked, 10);
    }
}

// Texts that XML, Word or a file name may trip over. Set VELLORA_REPORT_DIR to keep the reports
// there (for check-docx).
TEST_F(ReportTest, OddTextsGiveWellFormedReports)
{
    // Cases: markup characters including a CDATA end and a literal entity, non-Latin text, 5000
    // characters, empty, and spaces only.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"markup", "A & B <c> \"d\" 'e' ]]> &amp;"},
        {"non-latin", "\u0645\u0633\u062D \u0643\u0647\u0631\u0628\u0627\u0626\u064A \u4E2D\u6587 \u0420\u0443\u0441 "
                      "\U0001F30D e\u0301"},
        {"very long", std::string(5000, 'x') + " end"},
        {"empty", ""},
        {"blank", "   "},
    };
    const QString keep = qEnvironmentVariable("VELLORA_REPORT_DIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each text is tried both with a calculated curve and without one.
        for (const std::vector<double>& rrr : {std::vector<double>{99.123, 90, 81.006}, std::vector<double>{}}) {
            make(rrr, {c.text, c.text, c.text, c.text, c.text});
            const Document doc = parseChecked(unzip(target).value(QStringLiteral("word/document.xml")));
            ASSERT_FALSE(doc.paragraphs.isEmpty());
            // The title is trimmed and falls back to "Resistivity Sounding Report" when blank,
            // while the client line keeps the text as given.
            const QString title = QString::fromStdString(c.text).trimmed();
            EXPECT_EQ(doc.paragraphs[0].second,
                      title.isEmpty() ? QStringLiteral("Resistivity Sounding Report") : title);
            EXPECT_EQ(doc.paragraphs[1].second, QStringLiteral("Client: ") + QString::fromStdString(c.text));
            // Copies are named after the case, with -readings added for the run without a curve.
            if (!keep.isEmpty())
                QFile::copy(target, QStringLiteral("%1/%2%3.docx").arg(keep, QString::fromLatin1(c.name),
                                                                         rrr.empty() ? "-readings" : ""));
        }
    }
}

// A failure throws and leaves the target as it was.
TEST_F(ReportTest, FailuresLeaveTheTargetAlone)
{
    {
        // A placeholder stands for an earlier report, and each failing call below must leave its
        // bytes as they are.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous report");
    }
    const auto expectUnchanged = [&] {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("previous report"));
    };
    // Failing inputs follow: a picture that does not exist, a file that is no image, an empty or a
    // two-value model, and a folder that does not exist.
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
    // This target lies in a different place, so only the throw is checked.
    EXPECT_THROW(VlrRpt::MakeReport(picture.toStdString(), {1}, {}, {10}, {10}, 0, texts, noFolder), std::runtime_error);

    // A successful write replaces the old file.
    make({}, texts);
    // The placeholder is no zip archive, so finding the document part shows the new package
    // replaced it.
    EXPECT_TRUE(unzip(target).contains(QStringLiteral("word/document.xml")));
}

} // namespace
