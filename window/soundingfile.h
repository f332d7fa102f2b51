// The sounding data file (".vlr"): the reading count, one reading per line
// (AB/2 in metres, a tab, apparent resistivity in ohm-metres) and the array
// caption without a line end; 8-bit text, CR LF line ends. Qt Core only.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace Vellora5 {

// The two captions the array selector offers.
inline constexpr const char* kSchlumbergerArray = "Schlumberger Array";
inline constexpr const char* kWennerArray = "Wenner Array";

// The contents of one sounding data file.
struct SoundingData {
    std::vector<double> spacings;      // AB/2, m
    std::vector<double> resistivities; // apparent resistivity, ohm-m; same length as spacings
    QString arrayCaption;              // on reading: kSchlumbergerArray or kWennerArray
};

// Text as 8-bit Latin-1 bytes; a character outside Latin-1 becomes '?'.
QByteArray toEightBit(const QString& text);

// A double in the general form: at most 15 significant digits, no trailing
// zeros, a point as decimal separator, scientific ("1E-05", "1E+15") when the
// decimal exponent is not between -5 and 15. Finite values only.
QByteArray formatGeneral(double value);

// Parses a whole file. Tokens are separated by white space; the count, then
// that many pairs (a point as decimal separator), then the rest of the file,
// trimmed, is the caption: "Wenner Array"/"WennerArray" give Wenner, anything
// else Schlumberger. On a fault returns false and sets *error to
// "<fileName>: line N: <fault>"; *out is only written on success.
bool parseSoundingFile(const QByteArray& content, const QString& fileName, SoundingData* out, QString* error);

// The largest file readSoundingFile takes, in bytes.
inline constexpr qint64 kMaxSoundingFileSize = 4 * 1024 * 1024;

// Reads and parses the file at path; errors name the file without its folder.
// Only plain files of at most kMaxSoundingFileSize bytes are read.
bool readSoundingFile(const QString& path, SoundingData* out, QString* error);

// The file's bytes: count line, readings, caption; CR LF line ends. spacings and
// resistivities must have the same length. Returns an empty array and sets
// *error when a value is not finite (it could not be read back).
QByteArray formatSoundingFile(const SoundingData& data, QString* error);

} // namespace Vellora5
