/*
 * Keeps the settings store in memory and reads and writes it as XML. LoadContent parses into a
 * fresh IniSections and assigns it to the store only after the whole document has parsed without
 * error, so a failed load leaves the old content. Save walks sections and keys in the order they
 * were first added. It writes one Setting element per key, with its type name and text, and hands
 * the bytes to WriteFileAtomically. IniSection and IniSections each keep a list for order plus a
 * hash from name to list position, and the two must always change together.
 */
#include "XmlSettings.h"

#include "plainfile.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace XmlSettings {

namespace {

// The element and attribute names are shared by reading and writing, so the two cannot disagree.
const QString kRoot = QStringLiteral("Settings");
const QString kSection = QStringLiteral("Section");
const QString kSetting = QStringLiteral("Setting");
const QString kName = QStringLiteral("name");
const QString kType = QStringLiteral("type");

QString typeName(IniSetting::Type type)
{
    switch (type) {
    case IniSetting::Type::Int:
        return QStringLiteral("int");
    case IniSetting::Type::Bool:
        return QStringLiteral("bool");
    case IniSetting::Type::Text:
        break;
    }
    return QStringLiteral("string");
}

// Any name but "int" or "bool", including the empty one of a missing attribute, gives Text, so the
// value still loads as its raw text.
IniSetting::Type typeFromName(QStringView name)
{
    if (name == u"int")
        return IniSetting::Type::Int;
    if (name == u"bool")
        return IniSetting::Type::Bool;
    return IniSetting::Type::Text;
}

// Reads the Setting elements of one Section; anything else inside is skipped.
void readSection(QXmlStreamReader& xml, IniSection& section)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != kSetting) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString key = attributes.value(kName).toString();
        const IniSetting::Type type = typeFromName(attributes.value(kType));
        // SkipChildElements keeps only the element's own text and leaves the reader on the end
        // tag, so the next readNextStartElement moves on to the following sibling.
        const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
        // A Setting without a name is dropped. After a read error nothing is stored, the loop ends
        // and LoadContent reports the error. A repeated name overwrites the earlier value but
        // keeps its first position.
        if (!key.isEmpty() && !xml.hasError())
            section.set(key, IniSetting::fromStored(type, text));
    }
}

// Element text; the writer drops a carriage return, so it goes as a character reference.
void writeText(QXmlStreamWriter& xml, const QString& text)
{
    // Example: "a\r\nb" splits into "a" and "\nb" and is written as a, &#13;, then \nb; a trailing
    // \r leaves an empty last part, so only the reference is written.
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            xml.writeCharacters(parts[i]);
    }
}

} // namespace

// toStdString encodes the message as UTF-8, so what() returns UTF-8 bytes.
SettingsError::SettingsError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

// ---- IniSetting ----

IniSetting::IniSetting(int value)
    : type_(Type::Int)
    , text_(QString::number(value))
{
}

IniSetting::IniSetting(bool value)
    : type_(Type::Bool)
    , text_(value ? QStringLiteral("true") : QStringLiteral("false"))
{
}

IniSetting::IniSetting(const QString& value)
    : type_(Type::Text)
    , text_(value)
{
}

IniSetting::IniSetting(const char* value)
    : IniSetting(QString::fromUtf8(value))
{
}

// The text is kept as read, without checking that it fits the type; a bad value only shows when it
// is converted.
IniSetting IniSetting::fromStored(Type type, const QString& text)
{
    IniSetting setting;
    setting.type_ = type;
    setting.text_ = text;
    return setting;
}

int IniSetting::toInt() const
{
    // A stored flag reads as 1 or 0, so a Bool setting can be read as a number. Anything else must
    // parse as a decimal int: " 42 " gives 42, while "4.2" or an out-of-range number throws.
    const QString t = text_.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok)
        throw SettingsError(QStringLiteral("The setting value '%1' is not a whole number.").arg(text_));
    return value;
}

bool IniSetting::toBool() const
{
    // Besides true or false in any case, any whole number is accepted and only 0 is false: "2"
    // gives true, "yes" throws.
    const QString t = text_.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok)
        throw SettingsError(QStringLiteral("The setting value '%1' is not true or false.").arg(text_));
    return value != 0;
}

// ---- IniSection, IniSections ----

// Lookups go through the indexes: a file may hold very many sections or keys.
const IniSetting* IniSection::find(const QString& key) const
{
    // The pointer refers into values_ and may be invalidated when a later set appends to the list.
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? nullptr : &values_.at(*it).second;
}

void IniSection::set(const QString& key, const IniSetting& value)
{
    // An existing key keeps its position and only its value changes. A new key's index is
    // values_.size() taken before the append, which is the position the key lands at.
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        values_[*it].second = value;
        return;
    }
    index_.insert(key, values_.size());
    values_.append({key, value});
}

QStringList IniSection::keys() const
{
    QStringList out;
    out.reserve(values_.size());
    for (const auto& entry : values_)
        out << entry.first;
    return out;
}

IniSection& IniSections::Add(const QString& name)
{
    // A name already held returns the existing section, so Add is find-or-create. References and
    // pointers into sections_ may be invalidated by a later append.
    if (IniSection* existing = find(name))
        return *existing;
    index_.insert(name, sections_.size());
    sections_.append(IniSection(name));
    return sections_.last();
}

IniSection* IniSections::find(const QString& name)
{
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

const IniSection* IniSections::find(const QString& name) const
{
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &sections_.at(*it);
}

// ---- AppSettings ----

void AppSettings::Load(const QString& path)
{
    // This check comes first so that a missing file gets its own message rather than
    // ReadPlainFile's reason.
    if (!QFileInfo::exists(path))
        throw SettingsError(QStringLiteral("The settings file '%1' does not exist.").arg(path));
    QByteArray content;
    QString reason;
    if (!ReadPlainFile(path, &content, &reason))
        throw SettingsError(QStringLiteral("The settings file '%1' cannot be read: %2").arg(path, reason));
    LoadContent(content, path);
}

void AppSettings::LoadContent(const QByteArray& content, const QString& path)
{
    // External entities are never resolved by the reader.
    QXmlStreamReader xml(content);
    // Parsing goes into this local copy, so any throw below leaves sections_ unchanged.
    IniSections loaded;
    // When the reader has already failed, the error check below reports it with its position. Only
    // well-formed content with another root gets the message that it is not a settings file.
    if (!xml.readNextStartElement() || xml.name() != kRoot) {
        if (!xml.hasError())
            throw SettingsError(QStringLiteral("The file '%1' is not a settings file.").arg(path));
    } else {
        while (xml.readNextStartElement()) {
            if (xml.name() == kSection) {
                const QString name = xml.attributes().value(kName).toString();
                // A section with no name is read into a throwaway, so its content is consumed and
                // checked for well-formedness but nothing is kept.
                IniSection scratch(name);
                readSection(xml, name.isEmpty() ? scratch : loaded.Add(name));
            } else {
                xml.skipCurrentElement();
            }
        }
        // Anything after the root element must still be well-formed.
        while (!xml.atEnd() && !xml.hasError())
            xml.readNext();
    }
    if (xml.hasError())
        throw SettingsError(QStringLiteral("The settings file '%1' is malformed (line %2, column %3): %4")
                                .arg(path)
                                .arg(xml.lineNumber())
                                .arg(xml.columnNumber())
                                .arg(xml.errorString()));
    // The old content is dropped wholesale, including sections the file does not hold.
    sections_ = loaded;
}

void AppSettings::Save(const QString& path) const
{
    QByteArray content;
    // The whole document is built in memory so that it can go to the file in one atomic write.
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    for (int i = 0; i < sections_.count(); ++i) {
        const IniSection& section = sections_.at(i);
        xml.writeStartElement(kSection);
        xml.writeAttribute(kName, section.name());
        for (const QString& key : section.keys()) {
            // find cannot return null here, since keys() lists exactly the keys the section holds.
            const IniSetting* value = section.find(key);
            xml.writeStartElement(kSetting);
            xml.writeAttribute(kName, key);
            xml.writeAttribute(kType, typeName(value->type()));
            writeText(xml, value->text());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    QString error;
    if (!WriteFileAtomically(path, content, &error))
        throw SettingsError(error);
}

// The default is returned when either the section or the key is missing, and it is never stored.
IniSetting AppSettings::GetVal(const QString& section, const QString& key, const IniSetting& defaultValue) const
{
    if (const IniSection* s = sections_.find(section))
        if (const IniSetting* value = s->find(key))
            return *value;
    return defaultValue;
}

void AppSettings::SetVal(const QString& section, const QString& key, const IniSetting& value)
{
    // A missing section is added at the end and a new key after the existing ones, so this order
    // is the one Save writes.
    sections_.Add(section).set(key, value);
}

} // namespace XmlSettings
