#include "frmMain.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "entryrowgrid.h"

namespace Vellora5 {

double frmMain::CellNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw std::invalid_argument("The cell holds no value.");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double number = QLocale().toDouble(text, &ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("Input string '%1' was not in a correct format.")
                                        .arg(value.toString())
                                        .toStdString());
    return number;
}

double frmMain::rounding(double A_num, int place)
{
    int f = 1;
    for (int i = 0; i < place; ++i)
        f *= 10;
    const double factor = f;
    return std::floor(factor * A_num + 0.5) / factor;
}

double frmMain::_Round(double x)
{
    const float a = static_cast<float>(x * 100.0);
    const float c = static_cast<float>(std::ceil(static_cast<double>(a)));
    return static_cast<double>(c) / 100.0;
}

bool frmMain::LoadInputData()
{
    return false; // TODO
}

real_1d_array frmMain::LoadModelData()
{
    return real_1d_array(); // TODO
}

void frmMain::WriteModelGrid(real_1d_array)
{
}

bool frmMain::checkModelData()
{
    return true; // TODO
}

} // namespace Vellora5
