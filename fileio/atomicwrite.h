#pragma once

#include <QByteArray>
#include <QString>

// Why path is no plain file to read or replace: "it is a folder", "it is not a
// plain file" (a device, a named pipe, a socket: opening one may block for ever
// or never end), or empty when it is a plain file or does not exist.
QString NotPlainFileReason(const QString& path);

// Replaces the file at path with data in one step; a path that is no plain file
// is refused. On failure the previous file stays whole, no temporary file is
// left, and false comes back with the reason (naming the file) in *error.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error);

// Creates the file at path, which must not exist yet (nor be a link), and writes
// data into it. On failure nothing is left at path and false comes back with the
// reason (naming the file) in *error.
bool WriteNewFile(const QString& path, const QByteArray& data, QString* error);
