#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with data in one step. On failure the previous file
// stays whole, no temporary file is left, and false comes back with the reason
// (naming the file) in *error.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error);

// Creates the file at path, which must not exist yet (nor be a link), and writes
// data into it. On failure nothing is left at path and false comes back with the
// reason (naming the file) in *error.
bool WriteNewFile(const QString& path, const QByteArray& data, QString* error);
