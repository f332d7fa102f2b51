#include "sounding.h"

#include <cmath>
#include <stdexcept>

namespace {

// u_m / s = exp((m-10)*ln10/4.438), m = 0..12: the same values at every call.
struct Abscissae {
    double factor[13];
    Abscissae()
    {
        const double L = std::log(10.0);
        const double q = 4.438;
        for (int m = 0; m <= 12; m++)
            factor[m] = std::exp((m - 10) * L / q);
    }
};

const double kWeight[13] = {105, -262, 416, -746, 1605, -4390, 13396, -27841, 16448, 8183, 2525, 336, 225};

// Apparent resistivity at AB/2 = s; r: n resistivities, t: n-1 thicknesses.
double apparentResistivity(const double* r, const double* t, int n, double s)
{
    static const Abscissae abscissae;
    double sum = 0.0;
    for (int m = 0; m <= 12; m++) {
        const double u = s * abscissae.factor[m];
        double T = r[n - 1];
        for (int i = n - 2; i >= 0; i--) {
            const double th = std::tanh(t[i] / u);
            T = (th * r[i] + T) / (th * T / r[i] + 1);
        }
        sum += kWeight[m] * T;
    }
    return sum / 10000;
}

} // namespace

double FowardCalc(const real_1d_array& x)
{
    if (Numlay < 1)
        throw std::invalid_argument("FowardCalc: no layer (Numlay < 1)");
    if (x.length() < 2 * Numlay - 1)
        throw std::invalid_argument("FowardCalc: model vector shorter than 2*Numlay-1");
    if (AB.length() < Numdat || RField.length() < Numdat || RRR.length() < Numdat)
        throw std::invalid_argument("FowardCalc: AB, RField and RRR need Numdat entries");
    if (&x == &RRR) {
        const real_1d_array copy = x;
        return FowardCalc(copy);
    }
    // Thicknesses are entries 0..n-2 of x, resistivities n-1..2n-2.
    const double* t = x.getcontent();
    const double* r = t + (Numlay - 1);
    const double* ab = AB.getcontent();
    double* out = RRR.getcontent();
    for (int i = 0; i < Numdat; i++)
        out[i] = apparentResistivity(r, t, Numlay, ab[i]);
    return RMS();
}

double VES1dmod1(const real_1d_array& r, const real_1d_array& t, int NumLay, double s)
{
    if (NumLay < 1 || r.length() < NumLay || t.length() < NumLay - 1)
        throw std::invalid_argument("VES1dmod1: needs NumLay >= 1, NumLay resistivities, NumLay-1 thicknesses");
    return apparentResistivity(r.getcontent(), t.getcontent(), NumLay, s);
}
