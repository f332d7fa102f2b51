// Fuzzes the settings-file loader: any file either loads or fails with a
// SettingsError that leaves the store as it was; a loaded store converts its
// values without crashing and saves and loads again to the same store.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "XmlSettings.h"

using XmlSettings::AppSettings;
using XmlSettings::IniSections;
using XmlSettings::SettingsError;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString scratch(const char* name)
{
    static const QString folder = [] {
        // Saving syncs the file to disk: keep the scratch files in memory where there is room.
        const QDir base = QDir(QStringLiteral("/dev/shm")).exists() ? QDir(QStringLiteral("/dev/shm")) : QDir::temp();
        const QString path = base.filePath(QStringLiteral("vellora-fuzz-settings-%1").arg(getpid()));
        QDir().mkpath(path);
        return path;
    }();
    return QDir(folder).filePath(QString::fromLatin1(name));
}

bool same(const IniSections& a, const IniSections& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        const auto& s = a.at(i);
        const auto& t = b.at(i);
        if (s.name() != t.name() || s.keys() != t.keys())
            return false;
        for (const QString& key : s.keys())
            if (!(*s.find(key) == *t.find(key)))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = scratch("input.xml");
    {
        QFile file(input);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    AppSettings settings;
    settings.SetVal(QStringLiteral("Before"), QStringLiteral("key"), 7);
    const AppSettings before = settings;
    try {
        settings.Load(input);
    } catch (const SettingsError&) {
        check(same(settings.Sections(), before.Sections()));
        return 0;
    }

    for (int i = 0; i < settings.Sections().count(); ++i) {
        const auto& section = settings.Sections().at(i);
        for (const QString& key : section.keys()) {
            const auto* value = section.find(key);
            check(value != nullptr);
            try {
                (void)value->toInt();
            } catch (const SettingsError&) {
            }
            try {
                (void)value->toBool();
            } catch (const SettingsError&) {
            }
        }
    }

    const QString output = scratch("output.xml");
    settings.Save(output);
    AppSettings again;
    again.Load(output);
    check(same(again.Sections(), settings.Sections()));
    return 0;
}
