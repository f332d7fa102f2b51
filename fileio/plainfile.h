#pragma once

// User files, touched only when they are plain files: reading them whole, and
// replacing or creating them in one step.

#include <QByteArray>
#include <QFile>
#include <QString>

// Why path is no plain file to read or replace: "it is a folder", "it is not a
// plain file" (a device, a named pipe, a socket: opening one may block for ever
// or never end), or empty when it is a plain file or does not exist.
QString NotPlainFileReason(const QString& path);

// Opens path into file for reading when it is a plain file (or a Qt resource).
// A device, a named pipe or a socket is refused without waiting on it ("it is
// not a plain file"), a folder with "it is a folder"; any other failure gives
// the system's reason. The check and the open are one step, so nothing put in
// the file's place meanwhile is opened. On failure false comes back with the
// reason in *reason.
bool OpenPlainFile(const QString& path, QFile& file, QString* reason);

// Reads the whole of path, opened as OpenPlainFile opens it. On failure false
// comes back with the reason in *reason.
bool ReadPlainFile(const QString& path, QByteArray* content, QString* reason);

// Replaces the file at path with data in one step; a path that is no plain file
// is refused. On failure the previous file stays whole, no temporary file is
// left, and false comes back with the reason (naming the file) in *error.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error);

// Creates the file at path, which must not exist yet (nor be a link), and writes
// data into it. On failure nothing is left at path and false comes back with the
// reason (naming the file) in *error.
bool WriteNewFile(const QString& path, const QByteArray& data, QString* error);
