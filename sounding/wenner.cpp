#include "sounding.h"
#include "layerchains.h"
#include "wennercurve.h"

#include "VlrRpt.h"

#include <interpolation.h>

#include <algorithm>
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

// The resistivity transform's recursion at wave number lambda: the layer's term
// tanh(lambda*h) = (1-e)/(e+1), e = exp(-2*lambda*h), and the transform on top of it.
struct WennerKernel {
    static double term(double h, double lambda)
    {
        const double e = std::exp(h * (-2 * lambda));
        return (1 - e) / (e + 1);
    }
    static double step(double t, double rho, double T)
    {
        const double a = rho * t;
        return (T + a) / (a * T / (rho * rho) + 1);
    }
};

// The kernel sample k = 1..M+33 takes the transform at chains 2(k-1) (abscissa y_k) and
// 2(k-1)+1 (y_k + ln 2); the wave numbers are kept per thread for the last Spac and M.
const double* transformsAtSamples(double Spac, int E, int M, const double* P)
{
    thread_local LayerChains<WennerKernel> chains;
    thread_local double spac = 0;
    thread_local int points = -1;
    if (!sameBits(Spac, spac) || M != points || chains.layers() != E) {
        spac = Spac;
        points = M;
        chains.reset(E, 2 * (static_cast<size_t>(M) + kFilterLength - 1));
        double* lambda = chains.abscissae();
        const double D = Alog(10.0) / 6;
        const double l2 = Alog(2.0);
        double y = Alog(Spac) - 10.8792495 * D;
        for (int k = 1; k <= M + 33; k++) {
            lambda[2 * (k - 1)] = 1 / std::exp(y);
            lambda[2 * (k - 1) + 1] = 1 / std::exp(y + l2);
            y = y + D;
        }
    }
    // Layer i (top down): thickness P[1+i], resistivity P[E+i]; the half-space P[2E-1].
    return chains.evaluate(P + 1, P + E);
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
    const double* T = transformsAtSamples(Spac, E, M, P);
    for (int k = 1; k <= M + 33; k++)
        R[k] = 2 * T[2 * (k - 1)] - T[2 * (k - 1) + 1];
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

namespace {

// The linear interpolant's test of its abscissae x[0..n-1]: mapped from [x[0], x[n-1]] onto
// [1, 2], no two neighbours may fall together. x ascending.
bool interpolantTellsApart(const double* x, size_t n)
{
    const double a = x[0];
    const double b = x[n - 1];
    for (size_t i = 1; i < n; i++)
        if ((x[i] - a) / (b - a) + 1 == (x[i - 1] - a) / (b - a) + 1)
            return false;
    return true;
}

} // namespace

const std::vector<double>& WennerGrid(double Spac, int M)
{
    if (M < 0)
        throw std::invalid_argument("calcR: negative number of spacings");
    thread_local std::vector<double> grid;
    thread_local double spac = 0;
    thread_local int points = -1;
    if (sameBits(Spac, spac) && M == points)
        return grid;
    spac = Spac;
    points = M;
    grid.resize(static_cast<size_t>(M));
    WennerSpacings(Spac, M, grid.data());
    // Each point widens the span: keep points up to where the first step would vanish on it.
    size_t kept = std::min<size_t>(grid.size(), 2);
    while (kept < grid.size() && std::isfinite(grid[kept]) && grid[kept] > grid[kept - 1]
           && interpolantTellsApart(grid.data(), kept + 1))
        kept++;
    grid.resize(kept);
    return grid;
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

double FowardCalcWennerOrThrow(const real_1d_array& x)
{
    // The 1-based model array, the curve's values and the interpolant are reused by
    // this thread from call to call.
    thread_local std::vector<double> P;
    thread_local real_1d_array V;
    thread_local alglib::spline1dinterpolant c;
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
    V.setcontent(L, curve.data());
    logspac.setcontent(L, G.data());
    alglib::spline1dbuildlinear(logspac, V, c);
    if (AB.length() > RRR.length())
        throw std::invalid_argument("FowardCalcWenner: more spacings than readings");
    const double* ab = AB.getcontent();
    double* out = RRR.getcontent();
    for (int i = 0; i < AB.length(); i++)
        out[i] = alglib::spline1dcalc(c, ab[i]);
    return RMS();
}

double FowardCalcWenner(const real_1d_array& x)
{
    try {
        return FowardCalcWennerOrThrow(x);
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
