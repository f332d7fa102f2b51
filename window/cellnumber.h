// The number that a table cell's text stands for in a locale. Qt Core only.
#pragma once

#include <QLocale>
#include <QString>

namespace Vellora5 {

// Parses text (blanks around it ignored) as a finite number in locale; the
// locale's group separators between digits of the integer part are dropped,
// so "1.5" in a decimal-comma locale is 15. Throws std::invalid_argument when
// the text is empty or holds no finite number.
double CellTextNumber(const QString& text, const QLocale& locale = QLocale());

} // namespace Vellora5
