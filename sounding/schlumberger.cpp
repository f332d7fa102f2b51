#include "sounding.h"

#include <cmath>
#include <stdexcept>

double FowardCalc(real_1d_array x)
{
    if (Numlay < 1)
        throw std::invalid_argument("FowardCalc: no layer (Numlay < 1)");
    if (x.length() < 2 * Numlay - 1)
        throw std::invalid_argument("FowardCalc: model vector shorter than 2*Numlay-1");
    if (AB.length() < Numdat || RField.length() < Numdat || RRR.length() < Numdat)
        throw std::invalid_argument("FowardCalc: AB, RField and RRR need Numdat entries");
    real_1d_array r, t;
    r.setlength(Numlay);
    t.setlength(Numlay - 1 > 0 ? Numlay - 1 : 0);
    for (int j = 0; j <= Numlay - 2; j++) {
        t[j] = x[j];
        r[j] = x[Numlay - 1 + j];
    }
    r[Numlay - 1] = x[2 * Numlay - 2];
    for (int i = 0; i < Numdat; i++)
        RRR[i] = VES1dmod1(r, t, Numlay, AB[i]);
    return RMS();
}

double VES1dmod1(real_1d_array r, real_1d_array t, int NumLay, double s)
{
    if (NumLay < 1 || r.length() < NumLay || t.length() < NumLay - 1)
        throw std::invalid_argument("VES1dmod1: needs NumLay >= 1, NumLay resistivities, NumLay-1 thicknesses");
    static const double w[13] = {105, -262, 416, -746, 1605, -4390, 13396,
                                 -27841, 16448, 8183, 2525, 336, 225};
    const double L = std::log(10.0);
    const double q = 4.438;
    double T[13];
    for (int m = 0; m <= 12; m++) {
        const double u = s * std::exp((m - 10) * L / q);
        double tr = r[NumLay - 1];
        for (int i = NumLay - 2; i >= 0; i--) {
            const double th = std::tanh(t[i] / u);
            tr = (th * r[i] + tr) / (th * tr / r[i] + 1);
        }
        T[m] = tr;
    }
    double sum = 0.0;
    for (int m = 0; m <= 12; m++)
        sum += w[m] * T[m];
    return sum / 10000;
}
