#include "frmMain.h"

#include "plainfile.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <limits>
#include <stdexcept>

#include "userfolder.h"

namespace Vellora5 {

namespace {

// The literal text that follows the first field of a locale format whose
// field letters are `fields` ("/" in "M/d/yy", "." in "H.mm").
QString separatorAfterFirstField(const QString& format, const QString& fields, const QString& fallback)
{
    qsizetype i = 0;
    while (i < format.size() && !fields.contains(format.at(i)))
        ++i;
    while (i < format.size() && fields.contains(format.at(i)))
        ++i;
    QString separator;
    while (i < format.size() && !format.at(i).isLetter())
        separator.append(format.at(i++));
    separator.remove(QLatin1Char('\''));
    separator = separator.trimmed();
    return separator.isEmpty() ? fallback : separator;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString frmMain::GetNow()
{
    // "ddd/MMMM/yy, hh:mm:ss tt": abbreviated day, full month, two-digit year,
    // 12-hour clock, the locale's separators and AM/PM designator.
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    const QString dateSeparator =
        separatorAfterFirstField(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"), QStringLiteral("/"));
    const QString timeSeparator =
        separatorAfterFirstField(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("hH"), QStringLiteral(":"));
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString text = locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + dateSeparator
        + locale.standaloneMonthName(date.month(), QLocale::LongFormat) + dateSeparator + twoDigits(date.year() % 100)
        + QStringLiteral(", ") + twoDigits(hour12) + timeSeparator + twoDigits(time.minute()) + timeSeparator
        + twoDigits(time.second()) + QLatin1Char(' ') + (time.hour() < 12 ? locale.amText() : locale.pmText());
    lblDate->setText(text);
    return text;
}

int frmMain::GetSerial()
{
    const QString path = QDir(UserFolder()).filePath(QStringLiteral("serial"));

    // Every read failure counts as 0; a device or a named pipe is never waited on.
    qint64 last = 0;
    QByteArray bytes;
    QString notRead;
    if (ReadPlainFile(path, &bytes, &notRead)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        const QString line = (end < 0 ? text : text.left(end)).trimmed();
        // The user's locale, then the file's own form whatever the locale; digit grouping is no number.
        for (QLocale locale : {QLocale(), QLocale::c()}) {
            locale.setNumberOptions(QLocale::RejectGroupSeparator);
            bool ok = false;
            const int number = locale.toInt(line, &ok);
            if (ok) {
                last = number;
                break;
            }
        }
    }

    // Past the largest 32-bit number the count starts again at 1.
    const int serial = last >= std::numeric_limits<int>::max() ? 1 : int(last + 1);

    QString error;
    if (!WriteFileAtomically(path, QByteArray::number(serial) + QByteArrayLiteral("\r\n"), &error))
        throw std::runtime_error(QStringLiteral("The survey number could not be saved: %1").arg(error).toStdString());
    return serial;
}

void frmMain::UpdateDetails()
{
    lblCompanyName->setText(txtCompany->text());
    lblSurveyId->setText(QStringLiteral("VLRA-0") + QString::number(GetSerial()));
    lblLocation->setText(txtLocation->text());
    const QLocale locale;
    const QDate today = QDate::currentDate();
    txtDate->setText(twoDigits(today.day()) + QLatin1Char('-') + locale.monthName(today.month(), QLocale::LongFormat)
                     + QLatin1Char('-') + QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0')));
    lblInstrument->setText(txtInstrument->text());
    lblGeophysicisit->setText(txtGeophysicist->text());
}

} // namespace Vellora5
