#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with data in one step. On failure the previous file
// stays whole, no temporary file is left, and false comes back with the reason
// (naming the file) in *error.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error);
