/*
 * Fits a layered-earth model to the stored readings by bounded Levenberg-Marquardt. The residual
 * callback runs the forward curve chosen by AryTyp and subtracts it from the measured values. doit
 * clears the stop flag, copies the readings into the process-wide state and registers its
 * optimiser state in runningFit while minlmoptimize runs, so a RequestFitStop call becomes the
 * optimiser's termination request. It then prints the iteration count, termination type and fitted
 * vector.
 */
#include "sounding.h"

#include <optimization.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::atomic<bool> stopRequested{false};
// The state of the fit that runs on this thread, for the stop request.
alglib::minlmstate* runningFit = nullptr;

// Scoped registration: the destructor clears runningFit even if minlmoptimize throws, so no
// callback can reach a destroyed state.
struct RunningFit {
    explicit RunningFit(alglib::minlmstate& state) { runningFit = &state; }
    ~RunningFit() { runningFit = nullptr; }
    RunningFit(const RunningFit&) = delete;
    RunningFit& operator=(const RunningFit&) = delete;
};

// The vector as ALGLIB's tostring writes it ("[1.00,-2.50,NAN,+INF]"), for values of
// any size: tostring's own buffer overflows on a value of some 60 digits or more.
std::string vectorText(const real_1d_array& x, int decimals)
{
    std::string out = "[";
    for (alglib::ae_int_t i = 0; i < x.length(); ++i) {
        if (i > 0)
            out += ',';
        const double v = x[i];
        if (std::isnan(v)) {
            out += "NAN";
        } else if (std::isinf(v)) {
            out += v > 0 ? "+INF" : "-INF";
        } else {
            // Fixed-point with a decimal point whatever the C locale says.
            std::array<char, 400> item{};
            // Example: -2.5 with decimals 2 gives "-2.50"; an item longer than 400 characters
            // throws instead of being cut.
            const auto [end, ec] = std::to_chars(item.data(), item.data() + item.size(), v,
                                                 std::chars_format::fixed, decimals);
            if (ec != std::errc())
                throw std::length_error("vectorText: a value too long to print");
            out.append(item.data(), end);
        }
    }
    return out + "]";
}

} // namespace

void RequestFitStop()
{
    stopRequested.store(true, std::memory_order_release);
}

void function1_fvec(const real_1d_array& x, real_1d_array& fi, void* ptr)
{
    (void)ptr;
    // Checked at every residual evaluation; outside doit runningFit is null, so a stop request is
    // only kept.
    if (runningFit && stopRequested.load(std::memory_order_acquire))
        alglib::minlmrequesttermination(*runningFit);
    if (AryTyp == 1)
        FowardCalc(x);
    else if (AryTyp == 2)
        FowardCalcWenner(x);
    // Checked after the forward call, because FowardCalcWenner sizes RRR itself.
    if (RField.length() < Numdat || RRR.length() < Numdat || fi.length() < Numdat)
        throw std::invalid_argument("function1_fvec: RField, RRR and residuals need Numdat entries");
    for (int i = 0; i < Numdat; i++)
        fi[i] = RField[i] - RRR[i];
}

void doit(real_1d_array _RField, real_1d_array _AB, int _Numdat, int _Numlay,
          real_1d_array& _Xo, real_1d_array _Xmin, real_1d_array _Xmax)
{
    // Cleared first so a request left over from an earlier fit does not end this one.
    stopRequested.store(false, std::memory_order_release);
    RField = _RField;
    AB = _AB;
    Numlay = _Numlay;
    Numdat = _Numdat;
    // FowardCalc needs RRR to hold Numdat entries before the first call.
    RRR.setlength(_Numdat);

    real_1d_array x = _Xo;
    real_1d_array bndl = _Xmin;
    real_1d_array bndu = _Xmax;

    alglib::minlmstate state;
    alglib::minlmreport rep;
    // Numdat residuals; 0.00001 is the finite-difference step of the numerical Jacobian.
    alglib::minlmcreatev(Numdat, x, 0.00001, state);
    alglib::minlmsetbc(state, bndl, bndu);
    // Stops on step size 0.000001; 0 iterations means no iteration limit.
    alglib::minlmsetcond(state, 0.000001, 0);
    {
        RunningFit running(state);
        using Report = void (*)(const real_1d_array&, double, void*);
        // The cast picks the overload whose report callback has this type; null means no
        // reporting.
        alglib::minlmoptimize(state, function1_fvec, static_cast<Report>(nullptr), nullptr);
    }
    alglib::minlmresults(state, x, rep);
    _Xo = x;

    std::printf("iterationscount = %d\n", static_cast<int>(rep.iterationscount));
    std::printf("terminationtype = %d\n", static_cast<int>(rep.terminationtype));
    std::printf("%s--------\n", vectorText(x, 2).c_str());
    std::fflush(stdout);
}
