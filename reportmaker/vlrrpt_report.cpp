// The Word report: an Office Open XML document built in memory with libzip
// and QXmlStreamWriter, then written over the target in one step.

#include "VlrRpt.h"

#include "plainfile.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QLocale>
#include <QString>
#include <QXmlStreamWriter>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <stdexcept>
#include <utility>

namespace {

// Standard Office Open XML names: the first five are bound to the w, r, wp, a and pic prefixes in
// Body, kRels is the namespace of relationships(), and the last four are the relationship types
// written into the two .rels parts.
const char* const kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const char* const kA = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const kPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
const char* const kRels = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const kDocType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const char* const kCoreType = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
const char* const kStylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const kImageType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// A4 page with 2 cm margins, in twentieths of a point.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMargin = 1134;
// 11906 - 2 * 1134 = 9638 twentieths of a point; this width is split among the table columns and
// also caps the picture's width.
constexpr int kTextWidth = kPageWidth - 2 * kMargin;
// English Metric Units: 914400 per inch, 635 per twip, 9525 per pixel at 96 dpi.
constexpr qint64 kEmuPerTwip = 635;
constexpr qint64 kEmuPerPixel = 9525;
// 914400 * 11 / 2 = 5029200 EMU, the picture's height limit.
constexpr qint64 kMaxPictureHeight = 914400LL * 11 / 2;

// Ohm-metre as capital omega, middle dot and m; it appears in the table headings and in the RMS
// line.
const QString kOhmM = QStringLiteral("\u03A9\u00B7m");

// Each message becomes a std::runtime_error holding the UTF-8 text; MakeReport lets it pass
// through unchanged to its caller.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// User text made safe for XML 1.0: control characters become blanks.
QString clean(const std::string& utf8)
{
    // The loop works on UTF-16 units. Tab, line feed and carriage return are below 0x20 too, so a
    // client name typed over two lines comes out on one line, while surrogate pairs pass
    // unchanged.
    QString text = QString::fromStdString(utf8);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QLatin1Char(' ');
    return text;
}

QString fixed2(double v)
{
    // Uses the default locale, so 2.5 shows as "2.50" in an English locale and as "2,50" in a
    // German one.
    return QLocale().toString(v, 'f', 2);
}

// A spacing as typed: at most 4 decimals, no trailing zeros.
QString spacing(double v)
{
    // The value is rounded first and then shown in its shortest form: 1.46779927 becomes 1.4678
    // and shows as "1.4678", while 100.0 shows as "100".
    return QLocale().toString(std::round(v * 1e4) / 1e4, 'f', QLocale::FloatingPointShortest);
}

// ---- the package: files collected in memory, zipped in memory ----

class Package {
public:
    // The archive is written into a growing in-memory buffer and never to disk. ZIP_TRUNCATE
    // starts it empty.
    Package()
    {
        zip_error_init(&error_);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
        if (!source_)
            fail(QStringLiteral("Cannot create the report in memory: %1").arg(zip_error_strerror(&error_)));
        zip_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error_);
        if (!zip_) {
            // When the open fails, the source has not been taken over by an archive, so it is
            // freed here, and the destructor then has nothing left to free.
            zip_source_free(source_);
            source_ = nullptr;
            fail(QStringLiteral("Cannot create the report in memory: %1").arg(zip_error_strerror(&error_)));
        }
        // The archive holds the only reference to the buffer and drops it on close. This extra
        // reference keeps the buffer alive after zip_close, so finish can read the bytes back and
        // the destructor releases it.
        zip_source_keep(source_);
    }
    // zip_ is still set only when finish never ran or its zip_close failed; discarding it then
    // drops the archive without writing. source_ is released whenever it is set.
    ~Package()
    {
        if (zip_)
            zip_discard(zip_);
        if (source_)
            zip_source_free(source_);
        zip_error_fini(&error_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // parts_ is a std::list, which never relocates its elements, so each pointer given to
    // zip_source_buffer stays valid until finish; the 0 flag leaves the data owned here.
    void add(const char* name, const QByteArray& data, bool compress = true)
    {
        parts_.push_back(data); // libzip reads it at close time
        const QByteArray& kept = parts_.back();
        zip_source_t* part = zip_source_buffer(zip_, kept.constData(), zip_uint64_t(kept.size()), 0);
        if (!part)
            failZip();
        // The archive takes over part only when zip_file_add succeeds; otherwise it is freed here
        // before throwing.
        const zip_int64_t index = zip_file_add(zip_, name, part, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(part);
            failZip();
        }
        // The picture is added with compress false and stored as is; every XML part is deflated.
        if (zip_set_file_compression(zip_, zip_uint64_t(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) < 0)
            failZip();
    }

    // The bytes of the finished archive.
    QByteArray finish()
    {
        // zip_close writes all entries and the central directory into source_ and frees the
        // archive on success. Clearing zip_ keeps the destructor from discarding freed memory. On
        // failure zip_ stays valid, so failZip can still read its error.
        if (zip_close(zip_) < 0)
            failZip();
        zip_ = nullptr;
        zip_stat_t st;
        zip_stat_init(&st);
        // The archive size comes from the source's stat, and the whole buffer is then copied out
        // in one read. A short read counts as a failure.
        if (zip_source_stat(source_, &st) < 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(source_) < 0)
            fail(QStringLiteral("Cannot read back the report from memory."));
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_source_read(source_, bytes.data(), st.size);
        zip_source_close(source_);
        if (got != zip_int64_t(st.size))
            fail(QStringLiteral("Cannot read back the report from memory."));
        return bytes;
    }

private:
    // Reports the archive's own last error, so it may only be called while zip_ is open, that is,
    // before finish clears it.
    [[noreturn]] void failZip()
    {
        fail(QStringLiteral("Cannot build the report: %1").arg(zip_strerror(zip_)));
    }

    // Filled only by the constructor's libzip calls; later errors are read from the archive
    // itself.
    zip_error_t error_;
    zip_source_t* source_ = nullptr;
    zip_t* zip_ = nullptr;
    std::list<QByteArray> parts_;
};

// ---- XML helpers ----

class Xml {
public:
    // The writer appends into bytes. The standalone flag makes the declaration say
    // standalone="yes".
    Xml()
        : w(&bytes)
    {
        w.writeStartDocument(QStringLiteral("1.0"), true);
    }
    // writeEndDocument closes any element still open, so a missing end() leaves no trace in the
    // bytes returned.
    QByteArray done()
    {
        w.writeEndDocument();
        return bytes;
    }
    // Element and attribute names are written literally, prefix included. Namespaces are declared
    // as plain xmlns attributes, so the writer does no namespace handling of its own.
    void attr(const char* name, const QString& value) { w.writeAttribute(QLatin1String(name), value); }
    void attr(const char* name, const char* value) { w.writeAttribute(QLatin1String(name), QLatin1String(value)); }
    void attr(const char* name, qint64 value) { w.writeAttribute(QLatin1String(name), QString::number(value)); }
    void start(const char* name) { w.writeStartElement(QLatin1String(name)); }
    void end() { w.writeEndElement(); }
    // <name w:val="value"/>
    void val(const char* name, const QString& value)
    {
        // Attributes attach to the element just started, so every attr call must come straight
        // after start, empty or val, before any child or text.
        w.writeEmptyElement(QLatin1String(name));
        attr("w:val", value);
    }
    void val(const char* name, const char* value) { val(name, QString::fromLatin1(value)); }
    void empty(const char* name) { w.writeEmptyElement(QLatin1String(name)); }

    // bytes is declared before w, so it is constructed before the writer is bound to it.
    QByteArray bytes;
    QXmlStreamWriter w;
};

// Every part needs a content type. The .rels and .xml parts get theirs by extension, the picture
// gets its type through the extension readPicture chose, and the three named parts override the
// generic application/xml.
QByteArray contentTypes(const QString& pictureExtension, const QString& pictureType)
{
    Xml x;
    x.start("Types");
    x.attr("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
    const auto deflt = [&](const QString& ext, const char* type) {
        x.empty("Default");
        x.attr("Extension", ext);
        x.attr("ContentType", type);
    };
    deflt(QStringLiteral("rels"), "application/vnd.openxmlformats-package.relationships+xml");
    deflt(QStringLiteral("xml"), "application/xml");
    x.empty("Default");
    x.attr("Extension", pictureExtension);
    x.attr("ContentType", pictureType);
    const auto override = [&](const char* part, const char* type) {
        x.empty("Override");
        x.attr("PartName", part);
        x.attr("ContentType", type);
    };
    override("/word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    override("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
    override("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    x.end();
    return x.done();
}

// Ids run from rId1 in list order. In document.xml.rels the styles therefore get rId1 and the
// picture rId2, the id MakeReport passes to Body::picture; reordering that list breaks the image
// link.
QByteArray relationships(const QList<std::pair<const char*, QString>>& targets)
{
    Xml x;
    x.start("Relationships");
    x.attr("xmlns", kRels);
    int id = 1;
    for (const auto& [type, target] : targets) {
        x.empty("Relationship");
        x.attr("Id", QStringLiteral("rId%1").arg(id++));
        x.attr("Type", type);
        x.attr("Target", target);
    }
    x.end();
    return x.done();
}

// The creation time is the current UTC time in ISO 8601 form, marked as W3CDTF through xsi:type.
QByteArray coreProperties(const QString& title)
{
    Xml x;
    x.start("cp:coreProperties");
    x.attr("xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    x.attr("xmlns:dc", "http://purl.org/dc/elements/1.1/");
    x.attr("xmlns:dcterms", "http://purl.org/dc/terms/");
    x.attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    x.w.writeTextElement(QStringLiteral("dc:title"), title);
    x.w.writeTextElement(QStringLiteral("dc:creator"), QStringLiteral("Vellora 5"));
    x.start("dcterms:created");
    x.attr("xsi:type", "dcterms:W3CDTF");
    x.w.writeCharacters(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    x.end();
    x.end();
    return x.done();
}

// Paragraph and character styles: Normal, Title, Heading 1, Caption and the table style.
QByteArray styles()
{
    Xml x;
    x.start("w:styles");
    x.attr("xmlns:w", kW);

    x.start("w:docDefaults");
    x.start("w:rPrDefault");
    x.start("w:rPr");
    x.empty("w:rFonts");
    x.attr("w:ascii", "Calibri");
    x.attr("w:hAnsi", "Calibri");
    x.attr("w:eastAsia", "Calibri");
    x.attr("w:cs", "Calibri");
    x.val("w:sz", "22");
    x.val("w:szCs", "22");
    x.val("w:lang", "en-GB");
    x.end();
    x.end();
    x.start("w:pPrDefault");
    x.start("w:pPr");
    x.empty("w:spacing");
    x.attr("w:after", "120");
    x.attr("w:line", "264");
    x.attr("w:lineRule", "auto");
    x.end();
    x.end();
    x.end();

    // Leaves w:style open: the caller adds the style's pPr and rPr and then closes the style with
    // x.end(). Normal adds nothing and is closed at once.
    const auto paragraphStyle = [&](const char* id, const char* name, bool isDefault) {
        x.start("w:style");
        x.attr("w:type", "paragraph");
        if (isDefault)
            x.attr("w:default", "1");
        x.attr("w:styleId", id);
        x.val("w:name", name);
        if (!isDefault) {
            x.val("w:basedOn", "Normal");
            x.val("w:next", "Normal");
        }
        x.empty("w:qFormat");
    };

    paragraphStyle("Normal", "Normal", true);
    x.end();

    paragraphStyle("Title", "Title", false);
    x.start("w:pPr");
    x.start("w:pBdr");
    x.empty("w:bottom");
    x.attr("w:val", "single");
    x.attr("w:sz", "8");
    x.attr("w:space", "4");
    x.attr("w:color", "2F5496");
    x.end();
    x.empty("w:spacing");
    x.attr("w:after", "240");
    x.end();
    x.start("w:rPr");
    x.val("w:color", "1F3864");
    x.val("w:sz", "48");
    x.val("w:szCs", "48");
    x.end();
    x.end();

    paragraphStyle("Heading1", "heading 1", false);
    x.start("w:pPr");
    x.empty("w:keepNext");
    x.empty("w:spacing");
    x.attr("w:before", "360");
    x.attr("w:after", "120");
    x.val("w:outlineLvl", "0");
    x.end();
    x.start("w:rPr");
    x.empty("w:b");
    x.val("w:color", "2F5496");
    x.val("w:sz", "30");
    x.val("w:szCs", "30");
    x.end();
    x.end();

    paragraphStyle("Caption", "caption", false);
    x.start("w:pPr");
    x.empty("w:spacing");
    x.attr("w:after", "200");
    x.val("w:jc", "center");
    x.end();
    x.start("w:rPr");
    x.empty("w:i");
    x.val("w:color", "404040");
    x.val("w:sz", "18");
    x.val("w:szCs", "18");
    x.end();
    x.end();

    // Inside tables the paragraph spacing after drops to 0 and lines go back to single spacing, so
    // rows stay tight. Cell margins are given in dxa, twentieths of a point.
    x.start("w:style");
    x.attr("w:type", "table");
    x.attr("w:styleId", "TableGrid");
    x.val("w:name", "Table Grid");
    x.start("w:pPr");
    x.empty("w:spacing");
    x.attr("w:after", "0");
    x.attr("w:line", "240");
    x.attr("w:lineRule", "auto");
    x.end();
    x.start("w:tblPr");
    x.start("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        x.empty(side);
        x.attr("w:val", "single");
        x.attr("w:sz", "4");
        x.attr("w:space", "0");
        x.attr("w:color", "8EAADB");
    }
    x.end();
    x.start("w:tblCellMar");
    for (const auto& [side, width] : {std::pair{"w:top", "30"}, std::pair{"w:left", "108"},
                                      std::pair{"w:bottom", "30"}, std::pair{"w:right", "108"}}) {
        x.empty(side);
        x.attr("w:w", width);
        x.attr("w:type", "dxa");
    }
    x.end();
    x.end();
    x.end();

    x.end();
    return x.done();
}

// ---- the document body ----

class Body {
public:
    // w:document and w:body stay open until finish; every paragraph, picture and table must be
    // added before finish is called.
    Body()
    {
        x.start("w:document");
        x.attr("xmlns:w", kW);
        x.attr("xmlns:r", kR);
        x.attr("xmlns:wp", kWp);
        x.attr("xmlns:a", kA);
        x.attr("xmlns:pic", kPic);
        x.start("w:body");
    }

    // sectPr is written as the last child of the body and sets the A4 page with its margins. Once
    // finish is called, the Body must not be used again.
    QByteArray finish()
    {
        x.start("w:sectPr");
        x.empty("w:pgSz");
        x.attr("w:w", kPageWidth);
        x.attr("w:h", kPageHeight);
        x.empty("w:pgMar");
        for (const char* side : {"w:top", "w:right", "w:bottom", "w:left"})
            x.attr(side, kMargin);
        x.attr("w:header", "709");
        x.attr("w:footer", "709");
        x.attr("w:gutter", "0");
        x.end();
        x.end(); // body
        x.end(); // document
        return x.done();
    }

    // xml:space="preserve" keeps blanks at the edges of the text, such as the trailing space of
    // "Client: ".
    void run(const QString& text, bool bold = false)
    {
        x.start("w:r");
        if (bold) {
            x.start("w:rPr");
            x.empty("w:b");
            x.end();
        }
        x.start("w:t");
        x.attr("xml:space", "preserve");
        x.w.writeCharacters(text);
        x.end();
        x.end();
    }

    // A null style omits pPr, so the paragraph takes the default Normal style.
    void paragraph(const char* style, const QString& text)
    {
        x.start("w:p");
        if (style) {
            x.start("w:pPr");
            x.val("w:pStyle", style);
            x.end();
        }
        run(text);
        x.end();
    }

    // "Label: value" with the label in bold.
    void field(const QString& label, const QString& value)
    {
        x.start("w:p");
        x.start("w:pPr");
        x.empty("w:spacing");
        x.attr("w:after", "40");
        x.end();
        run(label + QStringLiteral(": "), true);
        run(value);
        x.end();
    }

    // cx and cy are in EMU and appear twice, in wp:extent and in a:ext, which must agree. relId
    // must name the picture's relationship, and name is the media file name. The docPr id is fixed
    // at 1, which allows one picture per document.
    void picture(const QString& relId, const QString& name, const QString& description, qint64 cx, qint64 cy)
    {
        x.start("w:p");
        x.start("w:pPr");
        x.empty("w:keepNext");
        x.val("w:jc", "center");
        x.end();
        x.start("w:r");
        x.start("w:drawing");
        x.start("wp:inline");
        for (const char* d : {"distT", "distB", "distL", "distR"})
            x.attr(d, "0");
        x.empty("wp:extent");
        x.attr("cx", cx);
        x.attr("cy", cy);
        x.empty("wp:docPr");
        x.attr("id", "1");
        x.attr("name", "Sounding curve");
        x.attr("descr", description);
        x.start("wp:cNvGraphicFramePr");
        x.empty("a:graphicFrameLocks");
        x.attr("noChangeAspect", "1");
        x.end();
        x.start("a:graphic");
        x.start("a:graphicData");
        x.attr("uri", kPic);
        x.start("pic:pic");
        x.start("pic:nvPicPr");
        x.empty("pic:cNvPr");
        x.attr("id", "0");
        x.attr("name", name);
        x.empty("pic:cNvPicPr");
        x.end();
        x.start("pic:blipFill");
        x.empty("a:blip");
        x.attr("r:embed", relId);
        x.start("a:stretch");
        x.empty("a:fillRect");
        x.end();
        x.end();
        x.start("pic:spPr");
        x.start("a:xfrm");
        x.empty("a:off");
        x.attr("x", "0");
        x.attr("y", "0");
        x.empty("a:ext");
        x.attr("cx", cx);
        x.attr("cy", cy);
        x.end();
        x.start("a:prstGeom");
        x.attr("prst", "rect");
        x.empty("a:avLst");
        x.end();
        x.end(); // spPr
        x.end(); // pic
        x.end(); // graphicData
        x.end(); // graphic
        x.end(); // inline
        x.end(); // drawing
        x.end(); // r
        x.end(); // p
    }

    // A bordered table; the first row is the header, repeated on every page.
    // align: one of "left", "center", "right" per column.
    void table(const QStringList& header, const QList<QStringList>& rows, const QList<const char*>& align)
    {
        // header must not be empty, since its size divides the width. For 4 columns the width is
        // 9638 / 4 = 2409 and the table 9636; for 3 columns it is 3212 and again 9636, so tblW
        // always matches the grid.
        const int columns = int(header.size());
        const int width = kTextWidth / columns;
        x.start("w:tbl");
        x.start("w:tblPr");
        x.val("w:tblStyle", "TableGrid");
        x.empty("w:tblW");
        x.attr("w:w", qint64(width) * columns);
        x.attr("w:type", "dxa");
        x.val("w:jc", "center");
        x.end();
        x.start("w:tblGrid");
        for (int c = 0; c < columns; ++c) {
            x.empty("w:gridCol");
            x.attr("w:w", width);
        }
        x.end();
        row(header, width, align, true);
        for (const QStringList& r : rows)
            row(r, width, align, false);
        x.end();
    }

private:
    // A row may have fewer or more cells than the header, and align.value gives "left" to any
    // column past the list. cantSplit keeps each row on one page. Header cells are centred, bold
    // and shaded.
    void row(const QStringList& cells, int width, const QList<const char*>& align, bool header)
    {
        x.start("w:tr");
        x.start("w:trPr");
        x.empty("w:cantSplit");
        if (header)
            x.empty("w:tblHeader");
        x.end();
        for (int c = 0; c < cells.size(); ++c) {
            x.start("w:tc");
            x.start("w:tcPr");
            x.empty("w:tcW");
            x.attr("w:w", width);
            x.attr("w:type", "dxa");
            if (header) {
                x.empty("w:shd");
                x.attr("w:val", "clear");
                x.attr("w:color", "auto");
                x.attr("w:fill", "D9E2F3");
            }
            x.end();
            x.start("w:p");
            x.start("w:pPr");
            x.val("w:jc", header ? "center" : align.value(c, "left"));
            x.end();
            run(cells[c], header);
            x.end();
            x.end();
        }
        x.end();
    }

    Xml x;
};

struct Picture {
    QByteArray bytes;
    QString extension;
    QString contentType;
    QSize pixels;
};

// The format is detected from the bytes, not from the name, and the size comes from the image
// header. "jpg" and "jpeg" both become the jpeg extension, and a reader that cannot tell the size
// fails here.
Picture readPicture(const QString& path)
{
    Picture picture;
    QString reason;
    if (!ReadPlainFile(path, &picture.bytes, &reason))
        fail(QStringLiteral("Cannot read the picture %1: %2").arg(path, reason));
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    picture.pixels = reader.size();
    if (format == "png")
        picture.extension = QStringLiteral("png"), picture.contentType = QStringLiteral("image/png");
    else if (format == "jpeg" || format == "jpg")
        picture.extension = QStringLiteral("jpeg"), picture.contentType = QStringLiteral("image/jpeg");
    else if (format == "gif")
        picture.extension = QStringLiteral("gif"), picture.contentType = QStringLiteral("image/gif");
    else if (format == "bmp")
        picture.extension = QStringLiteral("bmp"), picture.contentType = QStringLiteral("image/bmp");
    else
        fail(QStringLiteral("The picture %1 is not a PNG, JPEG, GIF or BMP image.").arg(path));
    if (!picture.pixels.isValid() || picture.pixels.isEmpty())
        fail(QStringLiteral("The picture %1 has no size.").arg(path));
    return picture;
}

// A missing entry gives an empty string. MakeReport reads indices 0 to 3: the title, then client,
// location and date.
QString textAt(const std::vector<std::string>& texts, size_t i)
{
    return i < texts.size() ? clean(texts[i]) : QString();
}

} // namespace

void VlrRpt::MakeReport(const std::string& picturePath, const std::vector<double>& AB, const std::vector<double>& RRR,
                        const std::vector<double>& RField, const std::vector<double>& model, double rms,
                        const std::vector<std::string>& texts, const std::string& outputPath)
{
    // n layers need 2n - 1 values, so 7 values mean 4 layers. Both checks come before any file is
    // touched.
    if (model.empty() || model.size() % 2 == 0)
        fail(QStringLiteral("A layered model needs an odd number of values (2n-1 for n layers), not %1.")
                 .arg(model.size()));
    if (outputPath.empty())
        fail(QStringLiteral("No file name was given for the report."));
    // The picture is read first, so a missing or unknown image fails before anything is built.
    const Picture picture = readPicture(QString::fromStdString(picturePath));

    QString title = textAt(texts, 0).trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Resistivity Sounding Report");

    Body body;
    body.paragraph("Title", title);
    body.field(QStringLiteral("Client"), textAt(texts, 1));
    body.field(QStringLiteral("Location"), textAt(texts, 2));
    body.field(QStringLiteral("Date"), textAt(texts, 3));

    // The picture at 96 dpi, shrunk to the text width and to at most 5.5 inches high.
    qint64 cx = picture.pixels.width() * kEmuPerPixel;
    // The shrink never enlarges. A 1200 x 900 pixel picture is 11430000 x 8572500 EMU. The width
    // limit 9638 * 635 = 6120130 gives 0.5354, below the height limit's 0.5867, so the picture
    // becomes about 6120130 x 4590097.
    qint64 cy = picture.pixels.height() * kEmuPerPixel;
    const double shrink = std::min({1.0, double(kTextWidth * kEmuPerTwip) / double(cx),
                                    double(kMaxPictureHeight) / double(cy)});
    cx = qint64(double(cx) * shrink);
    cy = qint64(double(cy) * shrink);
    // Calculated values come with the readings only when there is one per reading; the caller
    // passes none when they were not computed from these readings and this model.
    const bool calculated = !AB.empty() && RRR.size() == AB.size();
    body.paragraph("Heading1", QStringLiteral("Sounding curve"));
    const QString mediaName = QStringLiteral("image1.") + picture.extension;
    // rId2 must match the picture's place in document.xml.rels, built further down.
    body.picture(QStringLiteral("rId2"), mediaName,
                 calculated ? QStringLiteral("Sounding curve: measured and calculated apparent resistivity against AB/2")
                            : QStringLiteral("Sounding curve: measured apparent resistivity against AB/2"),
                 cx, cy);
    body.paragraph("Caption",
                   calculated ? QStringLiteral("Figure 1. Measured and calculated apparent resistivity against AB/2, "
                                               "with the layered model.")
                              : QStringLiteral("Figure 1. Measured apparent resistivity against AB/2 (field readings "
                                               "alone)."));

    body.paragraph("Heading1", QStringLiteral("Interpretation"));
    if (calculated)
        body.field(QStringLiteral("Fitting error (RMS)"), fixed2(rms) + QLatin1Char(' ') + kOhmM);
    else
        body.field(QStringLiteral("Fitting error (RMS)"),
                   QStringLiteral("not computed (no calculated curve belongs to this model)"));

    // Thicknesses sit at indices 0 to n-2 and resistivities at n-1 onwards. For [2, 8, 30, 100,
    // 20, 300, 50] the rows show thicknesses 2, 8, 30 and inf, and depths to top 0, 2, 10 and 40.
    const size_t layers = (model.size() + 1) / 2;
    QList<QStringList> modelRows;
    double depth = 0.0;
    for (size_t i = 0; i < layers; ++i) {
        const bool halfSpace = i + 1 == layers;
        modelRows.append({QString::number(i + 1), halfSpace ? QStringLiteral("inf") : fixed2(model[i]),
                          fixed2(model[layers - 1 + i]), fixed2(depth)});
        if (!halfSpace)
            depth += model[i];
    }
    body.paragraph(nullptr, QStringLiteral("Layered model, top layer first; the last layer is a half-space of "
                                           "unbounded thickness."));
    body.table({QStringLiteral("Layer"), QStringLiteral("Thickness (m)"), QStringLiteral("Resistivity (") + kOhmM + u')',
                QStringLiteral("Depth to top (m)")},
               modelRows, {"center", "right", "right", "right"});

    QList<QStringList> readingRows;
    // One row for each spacing. A missing measured value leaves its cell blank, and the calculated
    // column shows an en dash when the model curve does not apply.
    for (size_t i = 0; i < AB.size(); ++i) {
        readingRows.append({spacing(AB[i]), i < RField.size() ? fixed2(RField[i]) : QString(),
                            calculated ? fixed2(RRR[i]) : QStringLiteral("\u2013")});
    }
    body.paragraph("Heading1", QStringLiteral("Field readings"));
    body.table({QStringLiteral("AB/2 (m)"), QStringLiteral("Measured app. resistivity (") + kOhmM + u')',
                QStringLiteral("Calculated app. resistivity (") + kOhmM + u')'},
               readingRows, {"right", "right", "right"});

    // Everything from here to finish builds the archive in memory. A throw on the way leaves
    // nothing at outputPath, and the destructor discards the unfinished archive.
    Package package;
    package.add("[Content_Types].xml", contentTypes(picture.extension, picture.contentType));
    package.add("_rels/.rels", relationships({{kDocType, QStringLiteral("word/document.xml")},
                                              {kCoreType, QStringLiteral("docProps/core.xml")}}));
    package.add("docProps/core.xml", coreProperties(title));
    package.add("word/document.xml", body.finish());
    package.add("word/styles.xml", styles());
    package.add("word/_rels/document.xml.rels",
                relationships({{kStylesType, QStringLiteral("styles.xml")},
                               {kImageType, QStringLiteral("media/") + mediaName}}));
    package.add(QStringLiteral("word/media/%1").arg(mediaName).toUtf8().constData(), picture.bytes, false);
    const QByteArray docx = package.finish();

    const QString target = QString::fromStdString(outputPath);
    QString error;
    // The write failure gets its own WriteError type, so callers can tell it from the other
    // failures above; its message names the file.
    if (!WriteFileAtomically(target, docx, &error))
        throw VlrRpt::WriteError(error.toStdString());
}
