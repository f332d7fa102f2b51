/*
 * Reads and writes the graph's display settings as MySettings.xml in the user folder. Each kKeys
 * entry ties a file key and section to a GraphProperties property by name, and readKeys and
 * writeKeys walk that table in order, converting each value by its property's kind.
 * LoadAppSettings loads the user's file. If the load fails and the path is a plain file, it
 * replaces the file with the first seed that parses, keeps the old file aside as a .bad copy, and
 * loads again. It then sets the properties and saves the store back. SaveAppSettings writes a
 * store built only from the properties. SetSeedFolders can override the seed folders through a
 * function-local static list.
 */
#include "frmMain.h"

#include "plainfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

#include "XmlSettings.h"
#include "settingsfile.h"
#include "userfolder.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this free function outside one registers
// the compiled settings resource before its ":/settings" path is opened.
static void initSettingsResource()
{
    Q_INIT_RESOURCE(settings);
}

namespace {

using XmlSettings::AppSettings;
using XmlSettings::IniSetting;
using XmlSettings::SettingsError;
using Kind = GraphPropertyInfo::Kind;

const QString kLineProperty = QStringLiteral("LineProperty");
const QString kLdaineProperty = QStringLiteral("LdaineProperty");

// One key of the settings file: where it lives, the property it holds and its default.
struct SettingKey {
    // key and section locate the value in the file. property must name an entry that
    // GraphProperties::property finds, because propertyOf dereferences the lookup unchecked.
    const char* key;
    const char* section;
    const char* property;
    // A function rather than a value, so each default is built as an IniSetting only when a read
    // asks for it.
    IniSetting (*fallback)();
};

// #Key and #Property turn the bare names into strings, and the capture-less lambda converts to the
// fallback function pointer.
#define KEY(Key, Section, Property, Default) \
    SettingKey { #Key, Section, #Property, [] { return IniSetting(Default); } }

// In the order in which the keys are read and written.
const std::array<SettingKey, 35> kKeys = {{
    KEY(ChartTitleColor, "LineProperty", ChartLabelColor, 0),
    KEY(ChartTitleFont, "LineProperty", ChartLabelFont, "Tahoma"),
    KEY(ChartTitleFontBold, "LineProperty", ChartLabelFontBold, true),
    KEY(ChartTitleFontSize, "LineProperty", ChartLabelFontSize, 12),
    KEY(ChartTitleText, "LineProperty", ChartLabelText, "Resisitivity Sounding Curve"),
    KEY(xColor, "LineProperty", XLineColor, 0),
    KEY(xDash, "LineProperty", XLineStyle, 0),
    KEY(xVisibility, "LineProperty", XLineVisibility, true),
    KEY(xWidth, "LineProperty", XLineWidth, 3),
    KEY(xLabelColor, "LineProperty", XLabelColor, 0),
    KEY(xLabelFont, "LineProperty", XLabelFont, "Calibri"),
    KEY(xLabelFontBold, "LineProperty", XLabelFontBold, false),
    KEY(xLabelFontSize, "LineProperty", XLabelFontSize, 10),
    KEY(xLabelText, "LineProperty", XLabelText, "Spacing (m)"),
    KEY(yColor, "LineProperty", YLineColor, 0),
    KEY(yDash, "LineProperty", YLineStyle, 0),
    KEY(yVisibility, "LineProperty", YLineVisibility, true),
    KEY(yWidth, "LineProperty", YLineWidth, 3),
    KEY(yLabelColor, "LineProperty", YLabelColor, 0),
    KEY(yLabelFont, "LineProperty", YLabelFont, "Calibri"),
    KEY(yLabelFontBold, "LineProperty", YLabelFontBold, false),
    KEY(yLabelFontSize, "LineProperty", YLabelFontSize, 10),
    KEY(yLabelText, "LineProperty", YLabelText, "Apparent Resisitivity (?m)"),
    KEY(cColor, "LineProperty", CLineColor, 252),
    KEY(cDash, "LineProperty", CLineStyle, 0),
    KEY(cVisibility, "LineProperty", CLineVisibility, true),
    KEY(cWidth, "LineProperty", CLineWidth, 5),
    KEY(mColor, "LineProperty", MLineColor, 200),
    KEY(mDash, "LdaineProperty", MLineStyle, 1),
    KEY(mVisibility, "LineProperty", MLineVisibility, true),
    KEY(mWidth, "LineProperty", MLineWidth, 5),
    KEY(fColor, "LineProperty", FLineColor, 256),
    KEY(fDash, "LineProperty", FLineStyle, 0),
    KEY(fVisibility, "LineProperty", FLineVisibility, false),
    KEY(fWidth, "LineProperty", FLineWidth, 2),
}};

#undef KEY

// A property name missing from the GraphProperties table would yield null here, which is
// dereferenced.
const GraphPropertyInfo& propertyOf(const SettingKey& key)
{
    return *GraphProperties::property(QString::fromLatin1(key.property));
}

// The sections that every read and every write adds, in this order.
void addSections(AppSettings& settings)
{
    settings.Sections().Add(kLineProperty);
    settings.Sections().Add(QStringLiteral("TextProperty"));
    settings.Sections().Add(QStringLiteral("GeneralProperty"));
    settings.Sections().Add(QStringLiteral("InversionProperty"));
}

// Sets every property from the store, in key order; a key it lacks takes its default.
void readKeys(const AppSettings& settings, GraphProperties* properties)
{
    for (const SettingKey& key : kKeys) {
        const GraphPropertyInfo& info = propertyOf(key);
        // The fallback is passed to GetVal, so a key absent from the file reads as its default.
        const IniSetting value = settings.GetVal(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                                                 key.fallback());
        switch (info.kind) {
        case Kind::Colour:
            // Colours are stored as the signed 32-bit form of the ARGB value. Casting through
            // qint32 and quint32 keeps the bit pattern, so opaque black, stored as -16777216,
            // reads back as 0xFF000000, and the default 0 gives transparent black.
            info.set(*properties, QColor::fromRgba(QRgb(quint32(qint32(value.toInt())))));
            break;
        case Kind::LineStyle:
            // Codes other than 1 to 4 become a solid line. The style then travels as an int,
            // because the setter takes a QVariant and casts it back to Qt::PenStyle.
            info.set(*properties, int(Vellora5::frmMain::GetStyleFromint(value.toInt())));
            break;
        case Kind::Int:
            // Every Int property is a size whose setter clamps the value, so an xWidth of 50 in
            // the file becomes 20.
            info.set(*properties, value.toInt());
            break;
        case Kind::Flag:
            info.set(*properties, value.toBool());
            break;
        case Kind::Text:
        case Kind::Font:
            info.set(*properties, value.toString());
            break;
        }
    }
}

void writeKeys(AppSettings& settings, const GraphProperties& properties)
{
    for (const SettingKey& key : kKeys) {
        const GraphPropertyInfo& info = propertyOf(key);
        const QVariant value = info.get(properties);
        IniSetting stored;
        switch (info.kind) {
        case Kind::Colour:
            // The inverse of the read: rgba() is stored as a signed 32-bit number.
            stored = IniSetting(qint32(value.value<QColor>().rgba()));
            break;
        case Kind::LineStyle:
            // Solid, custom and any other style without a code of its own are written as 0.
            stored = IniSetting(Vellora5::frmMain::StyleToint(Qt::PenStyle(value.toInt())));
            break;
        case Kind::Int:
            stored = IniSetting(value.toInt());
            break;
        case Kind::Flag:
            stored = IniSetting(value.toBool());
            break;
        case Kind::Text:
        case Kind::Font:
            stored = IniSetting(value.toString());
            break;
        }
        settings.SetVal(QString::fromLatin1(key.section), QString::fromLatin1(key.key), stored);
    }
}

// Empty until SetSeedFolders fills it. While it stays empty, SeedFolders computes its default
// list.
QStringList& seedFolderOverride()
{
    static QStringList folders;
    return folders;
}

// A whole file's bytes; throws when it is no plain file or cannot be read.
QByteArray readPlainFile(const QString& path)
{
    QByteArray content;
    QString reason;
    // reason is filled only on failure and ends up in the thrown message.
    if (ReadPlainFile(path, &content, &reason))
        return content;
    throw SettingsError(QStringLiteral("'%1' cannot be read: %2").arg(QDir::toNativeSeparators(path), reason));
}

// The content of the first seed that reads as a settings file; throws, naming
// every seed tried and why, when there is none.
QByteArray readSeed()
{
    QStringList faults;
    for (const QString& folder : SeedFolders()) {
        const QString candidate = QDir(folder).filePath(QStringLiteral("MySettings.xml"));
        if (!QFileInfo::exists(candidate)) {
            faults << QStringLiteral("'%1' does not exist").arg(QDir::toNativeSeparators(candidate));
            continue;
        }
        try {
            const QByteArray content = readPlainFile(candidate);
            // The content is parsed only to check that it is a settings file. A SettingsError from
            // reading or parsing is collected, and the loop tries the next folder, while other
            // exception types propagate.
            AppSettings probe;
            probe.LoadContent(content, QDir::toNativeSeparators(candidate));
            return content;
        } catch (const SettingsError& e) {
            faults << QString::fromUtf8(e.what());
        }
    }
    // The message lists one line per seed folder tried, each saying why that candidate failed.
    throw SettingsError(QStringLiteral("No seed settings file could be used:\n%1").arg(faults.join(QLatin1Char('\n'))));
}

// Why the user's file was left in place: it could not be kept aside first.
SettingsError notKeptAside(const QString& reason)
{
    return SettingsError(
        QStringLiteral("The seed did not replace it, since it could not be kept aside first: %1").arg(reason));
}

// Keeps the user's file beside it as MySettings.xml.bad, or .bad.2, .bad.3, ...
// when that name is taken: a copy kept earlier is never replaced.
void keepAside(const QString& userFile)
{
    QByteArray content;
    QString reason;
    if (!ReadPlainFile(userFile, &content, &reason))
        throw notKeptAside(QStringLiteral("reading it for the copy failed too (%1).").arg(reason));
    // Tries "MySettings.xml.bad", then ".bad.2", ".bad.3", up to ".bad.1000".
    for (int n = 1; n <= 1000; ++n) {
        const QString aside = userFile + QStringLiteral(".bad") + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        const QFileInfo taken(aside);
        // QFileInfo::exists follows links, so a dangling symlink reports false. isSymLink makes
        // such a name count as taken too.
        if (taken.exists() || taken.isSymLink()) {
            QByteArray earlier;
            QString ignored;
            // An earlier copy with the same bytes ends the search, so repeated failed loads of one
            // file leave only one copy.
            if (ReadPlainFile(aside, &earlier, &ignored) && earlier == content)
                return; // kept already
            continue;
        }
        QString error;
        // A copy that cannot be written stops the replacement, leaving the user's file where it
        // was.
        if (!WriteNewFile(aside, content, &error))
            throw notKeptAside(error);
        return;
    }
    throw notKeptAside(QStringLiteral("'%1.bad' and its numbered copies are all taken.")
                           .arg(QDir::toNativeSeparators(userFile)));
}

// Puts a seed that reads as a settings file in the place of the user's file,
// which is kept aside first, so nothing the user had is lost.
void replaceWithSeed(const QString& userFile)
{
    // The seed is read first, so when no seed is usable the user's file is not touched.
    const QByteArray seed = readSeed();
    // If keepAside throws, the atomic write below is never reached.
    if (QFileInfo::exists(userFile))
        keepAside(userFile);
    QString error;
    if (!WriteFileAtomically(userFile, seed, &error))
        throw SettingsError(QStringLiteral("The seed settings could not be copied: %1").arg(error));
}

} // namespace

QString SettingsFilePath()
{
    return QDir(UserFolder()).filePath(QStringLiteral("MySettings.xml"));
}

QStringList SeedFolders()
{
    // A non-empty override replaces the whole default list.
    if (!seedFolderOverride().isEmpty())
        return seedFolderOverride();
    QStringList folders{QDir::currentPath()};
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The program folder is added only when it differs from the current directory, so one folder
    // is not tried twice.
    if (!programFolder.isEmpty() && QDir(programFolder) != QDir::current())
        folders << programFolder;
    return folders;
}

void SetSeedFolders(const QStringList& folders)
{
    seedFolderOverride() = folders;
}

QString BuiltInSettingsPath()
{
    initSettingsResource();
    return QStringLiteral(":/settings/MySettings.xml");
}

void ReadBuiltInSettings(GraphProperties* properties)
{
    AppSettings settings;
    // The built-in copy is only read; nothing is saved back to the resource.
    settings.Load(BuiltInSettingsPath());
    addSections(settings);
    readKeys(settings, properties);
}

namespace Vellora5 {

void frmMain::LoadAppSettings(GraphProperties* properties)
{
    const QString userFile = SettingsFilePath();
    AppSettings settings;
    try {
        // Load throws on any failure; the catch below decides whether recovery is tried.
        settings.Load(userFile);
    } catch (const std::exception& loadFailure) {
        // A folder, a device or a named pipe in the file's place is left as it is.
        if (!NotPlainFileReason(userFile).isEmpty())
            throw;
        try {
            if (!QDir().mkpath(UserFolder()))
                throw SettingsError(QStringLiteral("The folder '%1' cannot be created.").arg(UserFolder()));
            replaceWithSeed(userFile);
        } catch (const std::exception& recovery) {
            // Both the load error and the recovery error are reported, one per line.
            throw SettingsError(QString::fromUtf8(loadFailure.what()) + QLatin1Char('\n') + QString::fromUtf8(recovery.what()));
        }
        // An error from this second load propagates unchanged.
        settings.Load(userFile);
    }
    // Sections are added before the keys are read, as in ReadBuiltInSettings.
    addSections(settings);
    readKeys(settings, properties);
    try {
        // The properties are already set when the save runs, so a SettingsNotSaved still leaves
        // the loaded values in place.
        settings.Save(userFile);
    } catch (const std::exception& e) {
        throw SettingsNotSaved(e.what());
    }
}

void frmMain::SaveAppSettings(const GraphProperties* properties)
{
    // The store starts empty, so it holds only the four sections and the 35 keys written below.
    AppSettings settings;
    addSections(settings);
    writeKeys(settings, *properties);
    settings.Save(SettingsFilePath());
}

Qt::PenStyle frmMain::GetStyleFromint(int code)
{
    // Paired with StyleToint: the codes 0 to 4 round-trip through the two switches, and any other
    // code reads as solid.
    switch (code) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

int frmMain::StyleToint(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    default:
        return 0;
    }
}

void frmMain::cmdApplySettings_Click()
{
    // The properties are passed as a copy.
    const GraphProperties copy = graphProperties_;
    SaveAppSettings(&copy);
}

} // namespace Vellora5
