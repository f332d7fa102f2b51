// A Word report read back by an independent reader: libzip for the package,
// QXmlStreamReader for its parts. Shared by the report and the window tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

#include <utility>

// The package's entries by name; empty when the file is no zip archive.
inline QMap<QString, QByteArray> unzip(const QString& path)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const bool whole = file && zip_fread(file, data.data(), st.size) == zip_int64_t(st.size);
        if (file)
            zip_fclose(file);
        entries.insert(QString::fromUtf8(st.name), whole ? data : QByteArray());
    }
    zip_close(archive);
    return entries;
}

// What the document shows: paragraphs (style and text) and tables (rows of cell texts).
struct Document {
    QList<std::pair<QString, QString>> paragraphs;
    QList<QList<QStringList>> tables;
    QStringList embeds;
    QStringList descriptions; // of the pictures
    QString error;            // of the XML reader, empty when well formed
};

inline Document parseDocument(const QByteArray& xml)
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
            } else if (name == QLatin1String("wp:docPr")) {
                doc.descriptions << r.attributes().value(QLatin1String("descr")).toString();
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
    if (r.hasError())
        doc.error = r.errorString();
    return doc;
}

// The document of the report at path.
inline Document readReport(const QString& path)
{
    return parseDocument(unzip(path).value(QStringLiteral("word/document.xml")));
}
