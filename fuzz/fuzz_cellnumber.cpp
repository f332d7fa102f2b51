// Fuzzes the table-cell number parser: the first byte picks a locale, the rest
// is the cell's text (UTF-8). A parse gives a finite number or throws
// std::invalid_argument; a number it gives reads back from its own text.
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "cellnumber.h"

using namespace Vellora5;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::vector<QLocale>& locales()
{
    static const std::vector<QLocale> all = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),         // 1.234,5
        QLocale(QLocale::French, QLocale::France),          // narrow no-break space groups
        QLocale(QLocale::German, QLocale::Switzerland),     // apostrophe groups
        QLocale(QLocale::Arabic, QLocale::Egypt),           // Arabic-Indic digits
        QLocale(QLocale::Persian, QLocale::Iran),
        QLocale(QLocale::Hindi, QLocale::India),            // 1,23,456
        QLocale(QLocale::Swedish, QLocale::Sweden),         // minus sign U+2212
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QLocale& locale = locales()[data[0] % locales().size()];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    double number = 0;
    try {
        number = CellTextNumber(text, locale);
    } catch (const std::invalid_argument& e) {
        check(e.what()[0] != '\0');
        return 0;
    }
    check(std::isfinite(number));

    // The locale's own fixed-point text of the number, with and without group
    // separators, reads back as the C locale's text of it does. (Qt cannot read
    // back its own exponent forms in some locales, Arabic for one.)
    for (const auto options : {QLocale::OmitGroupSeparator, QLocale::DefaultNumberOptions}) {
        QLocale shown = locale;
        shown.setNumberOptions(options);
        const double expected = std::stod(QLocale::c().toString(number, 'f', 3).toStdString());
        check(CellTextNumber(shown.toString(number, 'f', 3), locale) == expected);
    }
    return 0;
}
