// The forward curves against a plain transcription of their formulas, bit for bit:
// the fast paths must not change a single result.
#include "soundingtest.h"

#include "fitcorpus.h"

#include <interpolation.h>
#include <optimization.h>

#include <cstring>
#include <vector>

namespace {

// Computes the Schlumberger value at half-spacing s for thicknesses t and resistivities r of n
// layers. At each of 13 sample points u = s*10^((m-10)/q), it folds the layers with a tanh
// recurrence. It then returns the w-weighted sum of the 13 results divided by 10000.
double refSchlumberger(const std::vector<double>& r, const std::vector<double>& t, int n, double s)
{
    static const double w[13] = {105, -262, 416, -746, 1605, -4390, 13396, -27841, 16448, 8183, 2525, 336, 225};
    const double L = std::log(10.0), q = 4.438;
    double T[13];
    for (int m = 0; m <= 12; m++) {
        const double u = s * std::exp((m - 10) * L / q);
        double tr = r[n - 1];
        // The fold starts from the half-space r[n-1] and moves upward, so each step combines layer
        // i with the result for everything below it.
        for (int i = n - 2; i >= 0; i--) {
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

double refTransform(double y, const std::vector<double>& P, int E)
{
    const double lambda = 1 / std::exp(y);
    // P holds a leading 0, the thicknesses in P[1..E-1] and the resistivities in P[E..2E-1]. The
    // recursion starts from the half-space P[2E-1].
    double T = P[2 * E - 1];
    for (int j = E - 1; j >= 1; j--) {
        const double h = P[j], rho = P[E - 1 + j];
        const double e = std::exp(h * (-2 * lambda));
        // Because e = exp(-2*h*lambda), (1-e)/(1+e) equals tanh(h*lambda).
        const double t = (1 - e) / (e + 1);
        const double a = rho * t;
        T = (T + a) / (a * T / (rho * rho) + 1);
    }
    return T;
}

std::vector<double> refWenner(double Spac, int E, int M, const std::vector<double>& P, std::vector<double>& spacings)
{
    const real_1d_array F(
        "[ 0,.000238935,.00011557,.00017034,.00024935,.00036665,.00053753,.0007896,.0011584,.0017008,.0024959,"
        ".003664,.0053773,.007893,.011583,.016998,.024934,.036558,.053507,.078121,.11319,.16192,.22363,.28821,"
        ".30276,.15523,-.32026,-.53557,.51787,-.196,.054394,-.015747,.0053941,-.0021446,.000665125 ]");
    // R is indexed from 1: entries 1 to M+33 are filled, and R[0] stays 0.
    std::vector<double> R(M + 34);
    const double s = std::log(Spac), D = std::log(10.0) / 6, l2 = std::log(2.0);
    // D = ln10/6 gives six steps per decade, and y starts a fixed number of those steps below
    // ln(Spac).
    double y = s - 10.8792495 * D;
    for (int k = 1; k <= M + 33; k++) {
        // Each sample is 2T(y) - T(y+ln2); the second term is the transform at lambda/2.
        R[k] = 2 * refTransform(y, P, E) - refTransform(y + l2, P, E);
        y = y + D;
    }
    std::vector<double> O(M + 1);
    for (int i = 1; i <= M; i++) {
        double sum = 0.0;
        // Output point i is the sum of F[j]*R[34+i-j] for j = 1 to 34, which uses R[i..i+33]. F[0]
        // is never read.
        for (int j = 1; j <= 34; j++)
            sum += F[j] * R[34 + i - j];
        O[i] = sum;
    }
    // spacings[i] = Spac*10^((i-1)/6), and index 0 stays 0.
    spacings.assign(M + 1, 0.0);
    double v = s;
    for (int i = 1; i <= M; i++) {
        spacings[i] = std::exp(v);
        v = v + D;
    }
    return O;
}

bool sameBits(double a, double b)
{
    // Compares the stored bytes, so 0.0 and -0.0 count as different and a NaN matches only an
    // identical NaN.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Model {
    const char* name;
    std::vector<double> x;  // thicknesses, then resistivities
};

// Each model has (size+1)/2 layers. For example, 1 entry gives one layer and 7 entries give four.
const Model kModels[] = {
    {"one layer", {37.1}},
    {"two layers", {10, 100, 10}},
    {"three layers", {5, 20, 50, 500, 20}},
    {"four layers", {2, 8, 30, 100, 20, 300, 50}},
    {"thin and thick", {0.013, 0, 740, 3.3, 1.7, 2900, 0.02, 88}},
};

} // namespace

using Reference = SoundingTest;

TEST_F(Reference, SchlumbergerBitForBit)
{
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        const int n = static_cast<int>(m.x.size() + 1) / 2;
        std::vector<double> t(m.x.begin(), m.x.begin() + (n - 1)), r(m.x.begin() + (n - 1), m.x.end());
        real_1d_array ab;
        // Builds 40 spacings 0.37*1.31^i, running from 0.37 to about 1.4e4.
        ab.setlength(40);
        for (int i = 0; i < 40; i++)
            ab[i] = 0.37 * std::pow(1.31, i);
        // ab also fills the field vector; only RRR is compared.
        load(ab, ab, n);
        real_1d_array x;
        x.setcontent(static_cast<alglib::ae_int_t>(m.x.size()), m.x.data());
        FowardCalc(x);
        for (int i = 0; i < 40; i++)
            EXPECT_TRUE(sameBits(RRR[i], refSchlumberger(r, t, n, ab[i]))) << "AB/2 " << ab[i];
    }
}

TEST_F(Reference, WennerBitForBit)
{
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        const int n = static_cast<int>(m.x.size() + 1) / 2;
        // P starts with the 0 that calcR and refWenner expect before the model entries.
        std::vector<double> P{0};
        P.insert(P.end(), m.x.begin(), m.x.end());
        real_1d_array p;
        p.setcontent(static_cast<alglib::ae_int_t>(P.size()), P.data());
        for (double spac : {0.5, 1.0, 3.7}) {
            std::vector<double> spacings;
            const std::vector<double> expected = refWenner(spac, n, 25, P, spacings);
            const real_1d_array curve = calcR(spac, n, 25, p);
            for (int i = 1; i <= 25; i++) {
                EXPECT_TRUE(sameBits(curve[i], expected[i])) << "Spac " << spac << " entry " << i;
                EXPECT_TRUE(sameBits(logspac[i], spacings[i])) << "Spac " << spac << " entry " << i;
            }
        }
    }
}

namespace {

// Residuals of the plain transcriptions above: the optimiser callback of a fit without
// anything kept between evaluations.
void plainResiduals(const real_1d_array& x, real_1d_array& fi, void*)
{
    const int n = Numlay;
    // The model is copied out of x and passed to the plain routines. Nothing is kept between
    // calls.
    const std::vector<double> model(x.getcontent(), x.getcontent() + x.length());
    if (AryTyp == 1) {
        const std::vector<double> t(model.begin(), model.begin() + (n - 1)), r(model.begin() + (n - 1), model.end());
        for (int i = 0; i < Numdat; i++)
            RRR[i] = refSchlumberger(r, t, n, AB[i]);
    } else {
        std::vector<double> P{0}, spacings;
        P.insert(P.end(), model.begin(), model.end());
        // For Wenner, the curve runs from the first reading's spacing with Numdat points and is
        // then read at each reading through a linear interpolant.
        const std::vector<double> curve = refWenner(AB[0], n, Numdat, P, spacings);
        real_1d_array xs, ys;
        // The +1 skips the unused index 0 of the curve vectors.
        xs.setcontent(Numdat, spacings.data() + 1);
        ys.setcontent(Numdat, curve.data() + 1);
        alglib::spline1dinterpolant c;
        alglib::spline1dbuildlinear(xs, ys, c);
        for (int i = 0; i < Numdat; i++)
            RRR[i] = alglib::spline1dcalc(c, AB[i]);
    }
    for (int i = 0; i < Numdat; i++)
        fi[i] = RField[i] - RRR[i];
}

// doit's optimiser calls around plainResiduals; returns the fitted model.
real_1d_array plainFit(const fitcorpus::Fit& f)
{
    // Fills the shared state the way the test expects doit to, because plainResiduals reads all of
    // it.
    RField = f.field;
    AB = f.ab;
    Numdat = static_cast<int>(f.ab.length());
    Numlay = f.layers;
    RRR.setlength(Numdat);
    real_1d_array x = f.start;
    alglib::minlmstate state;
    alglib::minlmreport rep;
    // Differentiation step 1e-5, step criterion 1e-6, and maxits 0, which sets no iteration limit.
    alglib::minlmcreatev(Numdat, x, 0.00001, state);
    alglib::minlmsetbc(state, f.lower, f.upper);
    alglib::minlmsetcond(state, 0.000001, 0);
    using Report = void (*)(const real_1d_array&, double, void*);
    // The cast gives nullptr the report-callback type, so the call resolves to one overload and no
    // report is made.
    alglib::minlmoptimize(state, plainResiduals, static_cast<Report>(nullptr), nullptr);
    alglib::minlmresults(state, x, rep);
    return x;
}

void expectSameBits(const real_1d_array& fast, const real_1d_array& plain, const char* what)
{
    // Lengths are checked first so the entry loop cannot read past the shorter vector.
    ASSERT_EQ(fast.length(), plain.length()) << what;
    for (int i = 0; i < fast.length(); i++)
        EXPECT_TRUE(sameBits(fast[i], plain[i])) << what << " entry " << i << ": " << fast[i] << " against " << plain[i];
}

} // namespace

// Fits of 2 to 5 layers under both arrays, with the readings changed between some of them:
// the fit on its fast curves and the fit on the plain transcriptions end at the same model
// and the same calculated curves, bit for bit.
TEST_F(Reference, FitsBitForBit)
{
    std::vector<fitcorpus::Fit> fits;
    for (int variant : {0, 2})
        for (int arrayType : {1, 2})
            for (int n = 2; n <= 5; n++) {
                // Creates the base fit, with readings from fitcorpus::earth(n, variant).
                fits.push_back(fitcorpus::makeFit(arrayType, n, fitcorpus::earth(n, variant), n + variant));
                // The same fit at other spacings: the readings change under the kept values.
                fitcorpus::Fit moved = fits.back();
                for (int i = 0; i < moved.ab.length(); i++)
                    moved.ab[i] *= 1.37;
                fits.push_back(moved);
            }
    for (const fitcorpus::Fit& f : fits) {
        SCOPED_TRACE(testing::Message() << "array " << f.arrayType << ", " << f.layers << " layers, AB/2 from " << f.ab[0]);
        AryTyp = f.arrayType;
        real_1d_array fast = f.start;
        testing::internal::CaptureStdout();
        doit(f.field, f.ab, static_cast<int>(f.ab.length()), f.layers, fast, f.lower, f.upper);
        // The printed lines are discarded; only the model and RRR are compared.
        testing::internal::GetCapturedStdout();
        // RRR is copied now because plainFit overwrites it.
        const real_1d_array fastLast = RRR;
        const real_1d_array plain = plainFit(f);
        expectSameBits(fast, plain, "model");
        expectSameBits(fastLast, RRR, "RRR of the last evaluation");

        // The fitted models are put through the fast and the plain forward paths again, to compare
        // the curves they give.
        if (f.arrayType == 1)
            FowardCalc(fast);
        else
            FowardCalcWenner(fast);
        const real_1d_array fastCurve = RRR;
        real_1d_array residuals;
        residuals.setlength(Numdat);
        plainResiduals(plain, residuals, nullptr);
        expectSameBits(fastCurve, RRR, "RRR of the fitted model");
    }
}
