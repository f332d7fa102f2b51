#include "cellnumber.h"

#include <cmath>
#include <stdexcept>

namespace Vellora5 {

namespace {

// Direction marks that some locales put in their signs ("\u061C-" in Arabic); they carry no value.
bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

bool isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Drops the locale's group separators that stand between digits of the integer part,
// wherever they are ("1.5" in a decimal-comma locale is 15).
QString withoutGroupSeparators(const QString& text, const QLocale& locale)
{
    const QString group = locale.groupSeparator();
    if (group.isEmpty())
        return text;
    const QString decimal = locale.decimalPoint();
    const QString exponent = locale.exponential();
    // A blank group separator (no-break spaces) also matches a typed blank.
    const bool blankGroup = group.size() == 1 && isBlank(group.at(0));

    QString out;
    out.reserve(text.size());
    bool inInteger = true;
    for (qsizetype i = 0; i < text.size();) {
        if (inInteger) {
            if (!decimal.isEmpty() && text.mid(i).startsWith(decimal)) {
                inInteger = false;
            } else if (!exponent.isEmpty() && text.mid(i).startsWith(exponent, Qt::CaseInsensitive)) {
                inInteger = false;
            } else {
                qsizetype len = 0;
                if (text.mid(i).startsWith(group))
                    len = group.size();
                else if (blankGroup && isBlank(text.at(i)))
                    len = 1;
                if (len > 0 && i > 0 && text.at(i - 1).isDigit() && i + len < text.size()
                    && text.at(i + len).isDigit()) {
                    i += len;
                    continue;
                }
            }
        }
        out.append(text.at(i));
        ++i;
    }
    return out;
}

} // namespace

double CellTextNumber(const QString& original, const QLocale& base)
{
    QString text = original;
    text.removeIf(isDirectionMark);
    text = text.trimmed();
    if (text.isEmpty())
        throw std::invalid_argument("The cell is empty.");
    QLocale locale = base;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = locale.toDouble(withoutGroupSeparators(text, locale), &ok);
    if (!ok || !std::isfinite(number))
        throw std::invalid_argument(QStringLiteral("Input string '%1' was not in a correct format.")
                                        .arg(original)
                                        .toStdString());
    return number;
}

} // namespace Vellora5
