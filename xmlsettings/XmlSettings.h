// A store of named sections holding named values (integers, flags, texts),
// kept in an XML file:
//
//   <Settings>
//     <Section name="LineProperty">
//       <Setting name="xWidth" type="int">3</Setting>
//     </Section>
//   </Settings>
//
// Load fails on a missing, unreadable or malformed file; elements it does not
// know are skipped. Save replaces the file atomically.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>

namespace XmlSettings {

// A failure of the store: a file that cannot be read or written, or a value
// that does not convert to the type asked for.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message);
};

// One value as stored: its type and its text form.
class IniSetting {
public:
    enum class Type { Int, Bool, Text };

    IniSetting() = default;
    IniSetting(int value);
    IniSetting(bool value);
    IniSetting(const QString& value);
    IniSetting(const char* value);

    static IniSetting fromStored(Type type, const QString& text);

    Type type() const { return type_; }
    // The text form written to the file.
    const QString& text() const { return text_; }

    // Conversions; each throws SettingsError when the value has no such form.
    int toInt() const;
    bool toBool() const;
    QString toString() const { return text_; }

    operator int() const { return toInt(); }
    operator bool() const { return toBool(); }
    operator QString() const { return toString(); }

    friend bool operator==(const IniSetting& a, const IniSetting& b)
    {
        return a.type_ == b.type_ && a.text_ == b.text_;
    }

private:
    Type type_ = Type::Text;
    QString text_;
};

// A named section: its keys in the order they were first set.
class IniSection {
public:
    explicit IniSection(const QString& name)
        : name_(name)
    {
    }
    const QString& name() const { return name_; }
    // The value of key, or null when the section does not hold it.
    const IniSetting* find(const QString& key) const;
    void set(const QString& key, const IniSetting& value);
    QStringList keys() const;

private:
    QString name_;
    QList<std::pair<QString, IniSetting>> values_;
    QHash<QString, qsizetype> index_; // key -> position in values_
};

// The sections of a store, in the order they were added.
class IniSections {
public:
    // Adds a section, or gives the one of that name already held (its values kept).
    IniSection& Add(const QString& name);
    IniSection* find(const QString& name);
    const IniSection* find(const QString& name) const;
    int count() const { return int(sections_.size()); }
    const IniSection& at(int i) const { return sections_.at(i); }
    void clear()
    {
        sections_.clear();
        index_.clear();
    }

private:
    QList<IniSection> sections_;
    QHash<QString, qsizetype> index_; // name -> position in sections_
};

class AppSettings {
public:
    AppSettings() = default;

    // Replaces the store's content with the file's; throws SettingsError when
    // the file is missing, no plain file, unreadable or not a settings file.
    // On failure the store is left as it was.
    void Load(const QString& path);
    // The same for the content of a file read already; path names it in the messages.
    void LoadContent(const QByteArray& content, const QString& path);
    // Writes the whole store to path, replacing the file atomically; throws
    // SettingsError when it cannot be written.
    void Save(const QString& path) const;

    IniSections& Sections() { return sections_; }
    const IniSections& Sections() const { return sections_; }

    // The value of key in section, or defaultValue when the store does not hold
    // it (the store is not changed).
    IniSetting GetVal(const QString& section, const QString& key, const IniSetting& defaultValue) const;
    // Sets key in section, adding the section when it is missing.
    void SetVal(const QString& section, const QString& key, const IniSetting& value);

private:
    IniSections sections_;
};

} // namespace XmlSettings
