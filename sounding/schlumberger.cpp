#include "sounding.h"
#include "layerchains.h"

#include <cmath>
#include <stdexcept>
#include <vector>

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

const Abscissae& abscissae()
{
    static const Abscissae values;
    return values;
}

const double kWeight[13] = {105, -262, 416, -746, 1605, -4390, 13396, -27841, 16448, 8183, 2525, 336, 225};

// The filter's sum over the 13 transforms of one spacing, added in order m = 0..12.
double weightedSum(const double* T)
{
    double sum = 0.0;
    for (int m = 0; m <= 12; m++)
        sum += kWeight[m] * T[m];
    return sum / 10000;
}

// th = tanh(t/u) of a layer at abscissa u; T on top of it from T below.
struct SchlumbergerKernel {
    static double term(double t, double u) { return std::tanh(t / u); }
    static double step(double th, double r, double T) { return (th * r + T) / (th * T / r + 1); }
};

// Apparent resistivity at AB/2 = s; r: n resistivities, t: n-1 thicknesses.
double apparentResistivity(const double* r, const double* t, int n, double s)
{
    double T[13];
    for (int m = 0; m <= 12; m++) {
        const double u = s * abscissae().factor[m];
        double Tm = r[n - 1];
        for (int i = n - 2; i >= 0; i--)
            Tm = SchlumbergerKernel::step(SchlumbergerKernel::term(t[i], u), r[i], Tm);
        T[m] = Tm;
    }
    return weightedSum(T);
}

// The 13 transforms of every reading as chains 13*i + m, kept per thread for the readings
// and layer count of the last call.
const double* transformsAtReadings(const double* t, const double* r, int n, const double* ab, int count)
{
    thread_local LayerChains<SchlumbergerKernel> chains;
    thread_local std::vector<double> readings;
    const bool sameReadings = readings.size() == static_cast<size_t>(count)
        && std::equal(readings.begin(), readings.end(), ab, sameBits);
    if (!sameReadings || chains.layers() != n) {
        readings.assign(ab, ab + count);
        chains.reset(n, 13 * static_cast<size_t>(count));
        double* u = chains.abscissae();
        for (int i = 0; i < count; i++)
            for (int m = 0; m <= 12; m++)
                u[13 * i + m] = ab[i] * abscissae().factor[m];
    }
    return chains.evaluate(t, r);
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
    const double* T = transformsAtReadings(t, r, Numlay, ab, Numdat);
    for (int i = 0; i < Numdat; i++)
        out[i] = weightedSum(T + 13 * i);
    return RMS();
}

double VES1dmod1(const real_1d_array& r, const real_1d_array& t, int NumLay, double s)
{
    if (NumLay < 1 || r.length() < NumLay || t.length() < NumLay - 1)
        throw std::invalid_argument("VES1dmod1: needs NumLay >= 1, NumLay resistivities, NumLay-1 thicknesses");
    return apparentResistivity(r.getcontent(), t.getcontent(), NumLay, s);
}
