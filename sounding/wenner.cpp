#include "sounding.h"
#include "wennercurve.h"

#include "VlrRpt.h"

#include <interpolation.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kFilterLength = 34;

// F[1..34]; F[0] = 0 takes no part.
const real_1d_array& filterTable()
{
    static const real_1d_array F(
        "[ 0,.000238935,.00011557,.00017034,.00024935,.00036665,.00053753,.0007896,.0011584,"
        ".0017008,.0024959,.003664,.0053773,.007893,.011583,.016998,.024934,.036558,.053507,"
        ".078121,.11319,.16192,.22363,.28821,.30276,.15523,-.32026,-.53557,.51787,-.196,"
        ".054394,-.015747,.0053941,-.0021446,.000665125 ]");
    return F;
}

// Resistivity transform at lambda = 1/e^y of E layers, P 1-based.
double Transform_(double y, const double* P, int E)
{
    const double lambda = 1 / std::exp(y);
    double T = P[2 * E - 1];
    for (int j = E - 1; j >= 1; j--) {
        const double h = P[j];
        const double rho = P[E - 1 + j];
        const double e = std::exp(h * (-2 * lambda));
        const double t = (1 - e) / (e + 1);
        const double a = rho * t;
        T = (T + a) / (a * T / (rho * rho) + 1);
    }
    return T;
}

// out[i-1] = sum_{j=1..k} Ftr[j]*R[k+i-j] for i = 1..M, summed in j order from 0.
// Walking i inside j keeps each output's order of additions and lets the
// independent outputs proceed together.
void filterInto(const double* Ftr, int k, const double* R, int M, double* out)
{
    for (int i = 0; i < M; i++)
        out[i] = 0.0;
    for (int j = 1; j <= k; j++) {
        const double f = Ftr[j];
        const double* r = R + (k - j + 1);
        for (int i = 0; i < M; i++)
            out[i] += f * r[i];
    }
}

} // namespace

void WennerCurve(double Spac, int E, int M, const double* P, long Plength, double* curve)
{
    if (E < 1 || E > 49)
        throw std::invalid_argument("calcR: layer count must lie between 1 and 49");
    if (M < 0)
        throw std::invalid_argument("calcR: negative number of spacings");
    if (Plength < 2L * E)
        throw std::invalid_argument("calcR: model array shorter than 2E entries");
    // Kernel samples R[1..M+33]; kept per thread so a curve allocates nothing once warm.
    thread_local std::vector<double> samples;
    samples.resize(static_cast<size_t>(M) + kFilterLength);
    double* R = samples.data();
    const double s = Alog(Spac);
    const double D = Alog(10.0) / 6;
    const double l2 = Alog(2.0);
    double y = s - 10.8792495 * D;
    for (int k = 1; k <= M + 33; k++) {
        R[k] = 2 * Transform_(y, P, E) - Transform_(y + l2, P, E);
        y = y + D;
    }
    filterInto(filterTable().getcontent(), kFilterLength, R, M, curve);
}

void WennerSpacings(double Spac, int M, double* spacing)
{
    const double D = Alog(10.0) / 6;
    double v = Alog(Spac);
    for (int i = 0; i < M; i++) {
        spacing[i] = std::exp(v);
        v = v + D;
    }
}

double Alog(double x)
{
    return std::log(x);
}

real_1d_array ReBaseArray(const real_1d_array& X)
{
    real_1d_array out;
    out.setlength(X.length() + 1);
    out[0] = 0;
    for (int i = 1; i <= X.length(); i++)
        out[i] = X[i - 1];
    return out;
}

real_1d_array Filter(const real_1d_array& Ftr, int k, const real_1d_array& R, int M)
{
    if (k < 0 || M < 0 || Ftr.length() < k + 1 || R.length() < static_cast<long>(M) + k)
        throw std::invalid_argument("Filter: needs Ftr[1..k] and R[1..M+k-1]");
    real_1d_array O;
    O.setlength(M + 1);
    O[0] = 0;
    filterInto(Ftr.getcontent(), k, R.getcontent(), M, O.getcontent() + 1);
    return O;
}

real_1d_array calcR(double Spac, int E, int M, const real_1d_array& P)
{
    real_1d_array curve;
    curve.setlength(M >= 0 ? M + 1 : 0);
    if (M >= 0)
        curve[0] = 0;
    WennerCurve(Spac, E, M, P.getcontent(), P.length(), curve.getcontent() + 1);
    // P is read in full by now: it may even be logspac itself.
    logspac.setlength(M + 1);
    logspac[0] = 0;
    WennerSpacings(Spac, M, logspac.getcontent() + 1);
    return curve;
}

double FowardCalcWenner(const real_1d_array& x)
{
    try {
        // 1-based model array, reused by this thread from call to call.
        thread_local std::vector<double> P;
        const double* xs = x.getcontent();
        P.assign(1, 0.0);
        P.insert(P.end(), xs, xs + x.length());
        RRR.setlength(RField.length());
        VlrRpt rpt;
        (void)rpt;
        if (AB.length() < 1)
            throw std::invalid_argument("FowardCalcWenner: no readings");
        const std::vector<double> curve = VlrRpt::calcR(AB[0], Numlay, Numdat, P);
        const std::vector<double>& G = VlrRpt::logspac;
        const int L = static_cast<int>(G.size());
        if (static_cast<int>(curve.size()) < L)
            throw std::runtime_error("FowardCalcWenner: curve shorter than its spacings");
        real_1d_array V;
        V.setcontent(L, curve.data());
        logspac.setcontent(L, G.data());
        alglib::spline1dinterpolant c;
        alglib::spline1dbuildlinear(logspac, V, c);
        if (AB.length() > RRR.length())
            throw std::invalid_argument("FowardCalcWenner: more spacings than readings");
        const double* ab = AB.getcontent();
        double* out = RRR.getcontent();
        for (int i = 0; i < AB.length(); i++)
            out[i] = alglib::spline1dcalc(c, ab[i]);
        return RMS();
    } catch (...) {
        return 100.0;
    }
}

void Wenner_fvec(const real_1d_array& x, real_1d_array& fi, void* ptr)
{
    (void)ptr;
    const real_1d_array P = ReBaseArray(x);
    if (AB.length() < 1)
        throw std::invalid_argument("Wenner_fvec: no readings");
    const real_1d_array curve = calcR(AB[0], Numlay, Numdat, P);
    real_1d_array xs, ys;
    xs.setcontent(Numdat, logspac.getcontent() + 1);
    ys.setcontent(Numdat, curve.getcontent() + 1);
    alglib::spline1dinterpolant c;
    alglib::spline1dbuildlinear(xs, ys, c);
    RRR.setlength(RField.length());
    if (AB.length() > RRR.length() || RField.length() < Numdat || fi.length() < Numdat)
        throw std::invalid_argument("Wenner_fvec: readings, RField and residuals differ in length");
    for (int i = 0; i < AB.length(); i++)
        RRR[i] = alglib::spline1dcalc(c, AB[i]);
    for (int i = 0; i < Numdat; i++)
        fi[i] = RField[i] - RRR[i];
}
