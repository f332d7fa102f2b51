#include "sounding.h"

#include "VlrRpt.h"

#include <interpolation.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

const char* const kFilterText =
    "[ 0,.000238935,.00011557,.00017034,.00024935,.00036665,.00053753,.0007896,.0011584,"
    ".0017008,.0024959,.003664,.0053773,.007893,.011583,.016998,.024934,.036558,.053507,"
    ".078121,.11319,.16192,.22363,.28821,.30276,.15523,-.32026,-.53557,.51787,-.196,"
    ".054394,-.015747,.0053941,-.0021446,.000665125 ]";

double Transform_(double y, real_1d_array P, int E)
{
    real_1d_array scratch;
    scratch.setlength(50);
    const double lambda = 1 / std::exp(y);
    double T = P[2 * E - 1];
    scratch[1] = T;
    for (int j = E - 1; j >= 1; j--) {
        const double h = P[j];
        const double rho = P[E - 1 + j];
        const double e = std::exp(h * (-2 * lambda));
        const double t = (1 - e) / (e + 1);
        const double a = rho * t;
        T = (T + a) / (a * T / (rho * rho) + 1);
        scratch[E - j + 1] = T;
    }
    return T;
}

} // namespace

double Alog(double x)
{
    return std::log(x);
}

real_1d_array ReBaseArray(real_1d_array X)
{
    real_1d_array out;
    out.setlength(X.length() + 1);
    out[0] = 0;
    for (int i = 1; i <= X.length(); i++)
        out[i] = X[i - 1];
    return out;
}

real_1d_array Filter(real_1d_array Ftr, int k, real_1d_array R, int M)
{
    real_1d_array O;
    O.setlength(M + 1);
    for (int i = 1; i <= M; i++) {
        double sum = 0.0;
        for (int j = 1; j <= k; j++)
            sum += Ftr[j] * R[k + i - j];
        O[i] = sum;
    }
    return O;
}

real_1d_array calcR(double Spac, int E, int M, real_1d_array P)
{
    if (E < 1 || E > 49)
        throw std::invalid_argument("calcR: layer count must lie between 1 and 49");
    if (M < 0)
        throw std::invalid_argument("calcR: negative number of spacings");
    if (P.length() < 2 * E)
        throw std::invalid_argument("calcR: model array shorter than 2E entries");
    real_1d_array R;
    R.setlength(M + 34);
    real_1d_array F(kFilterText);
    const double s = Alog(Spac);
    const double D = Alog(10.0) / 6;
    const double l2 = Alog(2.0);
    double y = s - 10.8792495 * D;
    for (int k = 1; k <= M + 33; k++) {
        R[k] = 2 * Transform_(y, P, E) - Transform_(y + l2, P, E);
        y = y + D;
    }
    real_1d_array curve = Filter(F, 34, R, M);
    logspac.setlength(M + 1);
    double v = s;
    for (int i = 1; i <= M; i++) {
        logspac[i] = std::exp(v);
        v = v + D;
    }
    return curve;
}

double FowardCalcWenner(real_1d_array x)
{
    try {
        std::vector<double> P(x.length() + 1);
        P[0] = 0;
        for (int k = 1; k <= x.length(); k++)
            P[k] = x[k - 1];
        RRR.setlength(RField.length());
        VlrRpt rpt;
        (void)rpt;
        if (AB.length() < 1)
            throw std::invalid_argument("FowardCalcWenner: no readings");
        std::vector<double> curve = VlrRpt::calcR(AB[0], Numlay, Numdat, P);
        const std::vector<double> G = VlrRpt::logspac;
        const int L = static_cast<int>(G.size());
        if (static_cast<int>(curve.size()) < L)
            throw std::runtime_error("FowardCalcWenner: curve shorter than its spacings");
        real_1d_array V;
        V.setlength(L);
        logspac.setlength(L);
        for (int i = 0; i < L; i++) {
            V[i] = curve[i];
            logspac[i] = G[i];
        }
        alglib::spline1dinterpolant c;
        alglib::spline1dbuildlinear(logspac, V, c);
        if (AB.length() > RRR.length())
            throw std::invalid_argument("FowardCalcWenner: more spacings than readings");
        for (int i = 0; i < AB.length(); i++)
            RRR[i] = alglib::spline1dcalc(c, AB[i]);
        return RMS();
    } catch (...) {
        return 100.0;
    }
}

void Wenner_fvec(const real_1d_array& x, real_1d_array& fi, void* ptr)
{
    (void)ptr;
    real_1d_array P = ReBaseArray(x);
    if (AB.length() < 1)
        throw std::invalid_argument("Wenner_fvec: no readings");
    real_1d_array curve = calcR(AB[0], Numlay, Numdat, P);
    real_1d_array xs, ys;
    xs.setlength(Numdat);
    ys.setlength(Numdat);
    for (int i = 1; i <= Numdat; i++) {
        xs[i - 1] = logspac[i];
        ys[i - 1] = curve[i];
    }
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
