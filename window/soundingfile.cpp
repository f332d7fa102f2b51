/*
 * Reads and writes the sounding data file described in the header. readSoundingFile checks the
 * size of the file, reads its bytes and hands them to parseSoundingFile. That parser walks the
 * bytes with Tokens: first a count, then that many number pairs, each checked by isDecimalNumber
 * and converted by parseNumber, then the trimmed rest of the file as the array caption. Messages
 * come from fault(), with the line that Tokens reports and offending tokens masked by shown().
 * formatSoundingFile goes the other way, writing each value with formatGeneral and the caption
 * with toEightBit.
 */
#include "soundingfile.h"

#include "plainfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace Vellora5 {

namespace {

bool isSpace(char c)
{
    // ASCII white space only, independent of the C locale, so a byte such as 0xA0 stays part of a
    // token.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Walks the file token by token, keeping the line number (CR LF, LF or a lone CR end a line).
class Tokens {
public:
    Tokens(const char* begin, const char* end)
        : p_(begin)
        , end_(end)
    {
    }

    // The next token and its line; false at the end of the file.
    bool next(QByteArray* token, int* line)
    {
        // White space is skipped first so that line_ already holds the token's own line when it is
        // recorded.
        skipSpace();
        if (p_ == end_)
            return false;
        const char* start = p_;
        while (p_ != end_ && !isSpace(*p_))
            ++p_;
        *token = QByteArray(start, p_ - start);
        *line = line_;
        return true;
    }

    // Everything after the last token taken, white space trimmed at both ends.
    QByteArray rest() const
    {
        const char* b = p_;
        const char* e = end_;
        while (b != e && isSpace(*b))
            ++b;
        while (e != b && isSpace(e[-1]))
            --e;
        return QByteArray(b, e - b);
    }

    // The line the reader stands on after skipping white space (the last line at the end).
    int line()
    {
        skipSpace();
        return line_;
    }

private:
    void skipSpace()
    {
        while (p_ != end_ && isSpace(*p_)) {
            // A CR counts only when no LF follows it, so a CR LF pair adds one line (at its LF)
            // and a lone CR adds one as well.
            if (*p_ == '\n' || (*p_ == '\r' && (p_ + 1 == end_ || p_[1] != '\n')))
                ++line_;
            ++p_;
        }
    }

    const char* p_;
    const char* end_;
    int line_ = 1;
};

// A token as it may be shown in a message: control characters masked, long ones cut.
QString shown(const QByteArray& token)
{
    constexpr int kMax = 40;
    // Bytes are cut before conversion, and Latin-1 maps each byte to one character; DEL and the C0
    // and C1 controls become '?'. A 50-byte token shows its first 40 characters followed by "...".
    QString text = QString::fromLatin1(token.left(kMax));
    for (QChar& c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = QLatin1Char('?');
    if (token.size() > kMax)
        text += QStringLiteral("...");
    return text;
}

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?
bool isDecimalNumber(const QByteArray& t)
{
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i]))
        ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i]))
            ++i, ++digits;
    }
    // Requiring a digit before any exponent rejects ".", "+", "e5", "inf" and "nan", none of which
    // should reach std::from_chars; "1." and ".5" both pass.
    if (digits == 0)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(t[i]))
            ++i, ++expDigits;
        // "1e" and "1e+" fail here, since an exponent letter must be followed by digits.
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

// The decimal exponent of a nonzero number that passed isDecimalNumber (123.4 gives 2, 0.001 gives -3).
long long decimalOrder(const QByteArray& t)
{
    // indexOf gives -1 when a letter is absent, so the larger of the two is the position of
    // whichever letter is present; isDecimalNumber allows at most one.
    const int ePos = int(std::max(t.indexOf('e'), t.indexOf('E')));
    const QByteArray mantissa = ePos >= 0 ? t.left(ePos) : t;
    long long exponent = 0;
    if (ePos >= 0) {
        const QByteArray e = t.mid(ePos + 1);
        const bool neg = e.startsWith('-');
        for (char c : e)
            if (isDigit(c))
                exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
        if (neg)
            exponent = -exponent;
    }
    qsizetype point = mantissa.indexOf('.');
    if (point < 0)
        point = mantissa.size();
    qsizetype first = 0;
    // Finds the first nonzero digit, passing over the sign, leading zeros and the point.
    while (first < mantissa.size() && (mantissa[first] < '1' || mantissa[first] > '9'))
        ++first;
    // "123.4": point 3, first 0, giving 3-0-1 = 2. "0.001": point 1, first 4, giving 1-4 = -3. The
    // exponent is then added on.
    return exponent + (first < point ? point - first - 1 : point - first);
}

enum class NumberStatus { Ok, NotANumber, OutOfRange };

NumberStatus parseNumber(const QByteArray& token, double* value)
{
    if (!isDecimalNumber(token))
        return NumberStatus::NotANumber;
    const char* b = token.constData();
    const char* e = b + token.size();
    // std::from_chars does not take a leading '+', so it is stepped over; the value's sign is
    // unaffected.
    if (*b == '+')
        ++b;
    double v = 0;
    const auto result = std::from_chars(b, e, v, std::chars_format::general);
    // On out-of-range input from_chars leaves v untouched, so the token's decimal order decides
    // the outcome: "1e400" (order 400) is a fault, while "-1e-400" (order -400) reads as -0.0.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large to hold is a fault.
        if (decimalOrder(token) >= 0)
            return NumberStatus::OutOfRange;
        v = (*b == '-') ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != e) {
        return NumberStatus::NotANumber;
    }
    *value = v;
    return NumberStatus::Ok;
}

QString fault(const QString& fileName, int line, const QString& what)
{
    return QStringLiteral("%1: line %2: %3").arg(fileName).arg(line).arg(what);
}

} // namespace

// A surrogate pair is one character outside Latin-1; its low half is skipped, so the pair yields a
// single '?'.
QByteArray toEightBit(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, one replacement
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    }
    return out;
}

QByteArray formatGeneral(double value)
{
    // -0.0 also compares equal to zero here, so it is written as "0".
    if (value == 0)
        return QByteArrayLiteral("0");
    // 15 significant digits, correctly rounded, independent of the C locale.
    char buf[64];
    // Precision 14 in scientific form gives 15 significant digits, for example
    // "1.23450000000000e+03" for 1234.5.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const QByteArray sci(buf, result.ptr - buf); // [-]d.dddddddddddddde[+-]xx
    const int ePos = int(sci.indexOf('e'));
    const bool negative = sci.startsWith('-');
    QByteArray digits = sci.left(ePos);
    if (negative)
        digits.remove(0, 1);
    digits.remove(1, 1); // the point
    // Trailing zeros go, but at least one digit stays: 1234.5 leaves "12345" with exponent 3.
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    const int exponent = sci.mid(ePos + 1).toInt();

    QByteArray out;
    if (negative)
        out += '-';
    // 1234.5 gives 4 integer digits, "1234.5"; 1.2e-4 gives "0." then three zeros then "12"; 1e14
    // gives "1" followed by 14 zeros; 1e-5 and 1e15 take the scientific branch below.
    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            const int intDigits = exponent + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out += QByteArray(intDigits - digits.size(), '0');
            } else {
                out += digits.left(intDigits);
                out += '.';
                out += digits.mid(intDigits);
            }
        } else {
            out += "0.";
            out += QByteArray(-exponent - 1, '0');
            out += digits;
        }
    } else {
        out += digits.left(1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.mid(1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        QByteArray e = QByteArray::number(std::abs(exponent));
        // The exponent is padded to two digits ("1E-05"); a three-digit exponent is written as it
        // is ("1E+100").
        if (e.size() < 2)
            e.prepend('0');
        out += e;
    }
    return out;
}

bool parseSoundingFile(const QByteArray& content, const QString& fileName, SoundingData* out, QString* error)
{
    Tokens tokens(content.constData(), content.constData() + content.size());
    QByteArray token;
    int line = 1;

    if (!tokens.next(&token, &line)) {
        *error = fault(fileName, tokens.line(), QStringLiteral("the reading count is missing"));
        return false;
    }
    bool negative = false;
    QByteArray countDigits = token;
    // The sign is handled by hand, so "-0" and "-000" are accepted as a count of zero, while any
    // other negative count is a fault.
    if (countDigits.startsWith('+') || countDigits.startsWith('-')) {
        negative = countDigits.startsWith('-');
        countDigits.remove(0, 1);
    }
    const bool allDigits = !countDigits.isEmpty()
        && std::all_of(countDigits.cbegin(), countDigits.cend(), [](char c) { return isDigit(c); });
    if (!allDigits) {
        *error = fault(fileName, line, QStringLiteral("expected the reading count, found '%1'").arg(shown(token)));
        return false;
    }
    // Leading zeros are stripped so that the length test below measures significant digits only.
    while (countDigits.size() > 1 && countDigits.startsWith('0'))
        countDigits.remove(0, 1);
    if (negative && countDigits != "0") {
        *error = fault(fileName, line, QStringLiteral("the reading count is negative (%1)").arg(shown(token)));
        return false;
    }
    bool ok = false;
    // Eleven or more digits cannot fit an int, and toInt fails for ten-digit values above its
    // range; either way ok stays false and the count is reported as too large.
    const int count = countDigits.size() <= 10 ? countDigits.toInt(&ok) : 0;
    if (!ok) {
        *error = fault(fileName, line, QStringLiteral("the reading count %1 is too large").arg(shown(token)));
        return false;
    }

    // The vectors grow with the pairs actually present, never with the count alone.
    SoundingData data;
    for (int i = 0; i < count; ++i) {
        double pair[2] = {0, 0};
        for (double& value : pair) {
            if (!tokens.next(&token, &line)) {
                *error = fault(fileName, tokens.line(),
                               QStringLiteral("the file ends after %1 of %2 readings").arg(i).arg(count));
                return false;
            }
            switch (parseNumber(token, &value)) {
            case NumberStatus::Ok:
                break;
            case NumberStatus::NotANumber:
                *error = fault(fileName, line, QStringLiteral("expected a number, found '%1' (reading %2 of %3)")
                                                   .arg(shown(token))
                                                   .arg(i + 1)
                                                   .arg(count));
                return false;
            case NumberStatus::OutOfRange:
                *error = fault(fileName, line, QStringLiteral("the number '%1' is out of range").arg(shown(token)));
                return false;
            }
        }
        data.spacings.push_back(pair[0]);
        data.resistivities.push_back(pair[1]);
    }

    // rest() starts after the last pair taken, or after the count when it is zero. The comparison
    // is exact after trimming, so "wenner array" gives Schlumberger.
    const QByteArray caption = tokens.rest();
    data.arrayCaption = QLatin1String(caption == "Wenner Array" || caption == "WennerArray" ? kWennerArray
                                                                                              : kSchlumbergerArray);
    *out = std::move(data);
    return true;
}

bool readSoundingFile(const QString& path, SoundingData* out, QString* error)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    QFile file;
    QString cause;
    if (!OpenPlainFile(path, file, &cause)) {
        *error = QStringLiteral("%1: the file cannot be opened (%2)").arg(name, cause);
        return false;
    }
    // The reported size is checked before reading so that an oversized file is refused without
    // reading its contents.
    if (file.size() > kMaxSoundingFileSize) {
        *error = QStringLiteral("%1: the file is too large for a sounding file (%2 bytes; at most %3)")
                     .arg(name)
                     .arg(file.size())
                     .arg(kMaxSoundingFileSize);
        return false;
    }
    // One byte past the limit is requested, so a file that grows after the size check is still
    // caught by the length test below.
    const QByteArray content = file.read(kMaxSoundingFileSize + 1);
    if (content.size() > kMaxSoundingFileSize) {
        *error = QStringLiteral("%1: the file is too large for a sounding file (at most %2 bytes)")
                     .arg(name)
                     .arg(kMaxSoundingFileSize);
        return false;
    }
    // The read error is checked after the read, because read returns whatever bytes it managed to
    // get.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: the file cannot be read (%2)").arg(name, file.errorString());
        return false;
    }
    return parseSoundingFile(content, name, out, error);
}

QByteArray formatSoundingFile(const SoundingData& data, QString* error)
{
    // When the vectors differ in length, only the shorter length is written, in the count and in
    // the rows alike.
    const size_t n = std::min(data.spacings.size(), data.resistivities.size());
    QByteArray out = QByteArray::number(qulonglong(n)) + "\r\n";
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(data.spacings[i]) || !std::isfinite(data.resistivities[i])) {
            *error = QStringLiteral("Reading %1 is not a finite number; it could not be read back.").arg(i + 1);
            // Nothing partial is returned: the first non-finite value discards every row already
            // built.
            return QByteArray();
        }
        out += formatGeneral(data.spacings[i]);
        out += '\t';
        out += formatGeneral(data.resistivities[i]);
        out += "\r\n";
    }
    // The caption ends the file with no line end after it, matching what parseSoundingFile reads
    // back through rest().
    out += toEightBit(data.arrayCaption);
    return out;
}

} // namespace Vellora5
