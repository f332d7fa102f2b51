// Where the display settings are kept and where their seed copy is looked for.
#pragma once

#include <QStringList>
#include <stdexcept>

// The user's settings file: UserFolder()/MySettings.xml.
QString SettingsFilePath();
// The folders searched, in order, for the seed MySettings.xml: the working
// folder, then the program's own folder.
QStringList SeedFolders();
// Replaces the folders searched for the seed; an empty list restores the usual ones.
void SetSeedFolders(const QStringList& folders);
// The seed shipped inside the program (a Qt resource path).
QString BuiltInSettingsPath();

struct GraphProperties;
// Fills every property from the built-in seed (used when the user's file and
// the seed on disk both fail at start-up).
void ReadBuiltInSettings(GraphProperties* properties);

// Thrown by the settings read when the file was read whole but could not be
// written back: the record it filled holds the settings read.
class SettingsNotSaved : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
