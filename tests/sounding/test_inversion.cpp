/*
 * Runs doit, the bounded fit, from start to finish and checks three things: the lines it prints to
 * standard output, the model it leaves in x, and the shared state it leaves behind. fit wraps doit
 * in a stdout capture, so each test reads the printed text, and kLines splits that text into
 * iteration count, termination code and fitted model. Several tests build noise-free readings
 * first: they run FowardCalc or FowardCalcWenner on a known model and copy RRR into the field
 * vector. The cases cover the box bounds, a decimal-comma locale, huge values, refused arguments
 * and a stop requested from another thread.
 */
#include "soundingtest.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <regex>
#include <string>
#include <thread>

namespace {

// Builds a vector of n copies of value. The tests use it for uniform lower bounds of 0.01 and for
// all-zero field vectors that load needs before a forward run fills RRR.
real_1d_array filled(int n, double value)
{
    real_1d_array v;
    v.setlength(n);
    for (int i = 0; i < n; i++)
        v[i] = value;
    return v;
}

// Bounds of the Invert command: 0.01 and 100 times the start.
real_1d_array upper(const real_1d_array& start)
{
    // Copying start first gives the result its length, and each entry is then overwritten. For
    // example, {1.37, 80.123, 30.6} becomes about {137, 8012.3, 3060}.
    real_1d_array v = start;
    for (int i = 0; i < v.length(); i++)
        v[i] = start[i] * 100;
    return v;
}

double sumOfSquares(const real_1d_array& x)
{
    // The forward routine chosen by AryTyp returns the RMS over Numdat readings, so squaring it
    // and multiplying by Numdat gives back the sum of squares. For example, rms 2 over 19 readings
    // gives 76. The call also rewrites RRR and __rms.
    const double rms = AryTyp == 1 ? FowardCalc(x) : FowardCalcWenner(x);
    return rms * rms * Numdat;
}

// Runs doit and returns what it wrote to standard output.
std::string fit(const real_1d_array& field, const real_1d_array& ab, int layers, real_1d_array& x,
                const real_1d_array& lo, const real_1d_array& hi)
{
    // Capture starts before doit, so every line doit prints ends up in the returned string.
    testing::internal::CaptureStdout();
    try {
        doit(field, ab, static_cast<int>(ab.length()), layers, x, lo, hi);
    } catch (...) {
        // If doit throws, the capture is ended before rethrowing, so it does not stay active into
        // later tests.
        testing::internal::GetCapturedStdout();
        throw;
    }
    return testing::internal::GetCapturedStdout();
}

// Switches the C locale to a decimal-comma one (the system's, else the one the build
// generated for the tests) and back; active() is false when neither exists.
class CommaLocale {
public:
    // setlocale with nullptr only queries the current name. The name is copied into a string
    // because the next setlocale call may overwrite the buffer the pointer refers to.
    CommaLocale()
        : saved_(std::setlocale(LC_ALL, nullptr))
    {
        // The system's de_DE.UTF-8 is tried first. LOCPATH is pointed at the build's generated
        // locales only if that fails and LOCPATH is unset, and ownPath_ records this so the
        // destructor removes only a variable this object set.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::getenv("LOCPATH")) {
            setenv("LOCPATH", VELLORA_TEST_LOCALES, 1);
            ownPath_ = true;
        }
        // The second attempt decides active_, because the locale may now be found through LOCPATH.
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        // The saved locale is restored before LOCPATH is removed, which returns the C library to
        // its earlier state for later tests.
        std::setlocale(LC_ALL, saved_.c_str());
        if (ownPath_)
            unsetenv("LOCPATH");
    }
    // Copying is deleted because a copy would restore the locale and unset LOCPATH a second time.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
    bool ownPath_ = false;
};

// Matches the whole output of one doit call: iteration count (group 1), a termination code that
// may be negative (group 2), and the bracketed model (group 3), then eight dashes. regex_match
// needs an exact match, so any extra output fails.
const std::regex kLines(R"(iterationscount = (\d+)\nterminationtype = (-?\d+)\n(\[[^\]]*\])--------\n)");

} // namespace

using Inversion = SoundingTest;

TEST_F(Inversion, OneLayerEndsAtTheMean)
{
    // With readings 80, 100 and 120, one resistivity x minimises (80-x)^2+(100-x)^2+(120-x)^2. The
    // minimum is the mean, 100, which lies well inside the box [0.01, 5000].
    real_1d_array x = vec({50});
    const std::string out = fit(vec({80, 100, 120}), vec({1, 2, 3}), 1, x, vec({0.01}), vec({5000}));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kLines)) << out;
    EXPECT_EQ(m[3].str(), "[100.00]");
    const int code = std::stoi(m[2].str());
    // Any of these codes counts as a normal stop. The test fixes the model, not which criterion
    // ended the fit.
    EXPECT_TRUE(code == 1 || code == 2 || code == 4 || code == 7) << code;
    EXPECT_NEAR(x[0], 100.0, 1e-4);
    // The state holds what doit was given.
    EXPECT_EQ(Numdat, 3);
    EXPECT_EQ(Numlay, 1);
    EXPECT_EQ(RRR.length(), 3);
    EXPECT_EQ(RField[2], 120);
    EXPECT_EQ(AB[2], 3);
}

TEST_F(Inversion, OneLayerMeanOutsideTheBoxEndsAtTheBound)
{
    real_1d_array x = vec({50});
    // An upper bound of 90 lies below the unconstrained optimum of 100, so the fit ends on the
    // bound and prints 90.00.
    const std::string out = fit(vec({80, 100, 120}), vec({1, 2, 3}), 1, x, vec({0.01}), vec({90}));
    EXPECT_NE(out.find("[90.00]--------\n"), std::string::npos) << out;
}

TEST_F(Inversion, InvertedBoundsEndBeforeTheFirstEvaluation)
{
    // __rms is given a marker value that any forward run would overwrite.
    __rms = 42.0;
    real_1d_array x = vec({0});
    // upper({0}) is {0}, so the box is [0.01, 0] with the lower bound above the upper. doit
    // reports code -3 after 0 iterations and leaves x at its start.
    const std::string out = fit(vec({80, 100, 120}), vec({1, 2, 3}), 1, x, vec({0.01}), upper(vec({0})));
    EXPECT_EQ(out, "iterationscount = 0\nterminationtype = -3\n[0.00]--------\n");
    ASSERT_EQ(x.length(), 1);
    EXPECT_EQ(x[0], 0.0);
    EXPECT_EQ(__rms, 42.0);  // no forward computation ran
}

// The lines are the same under a decimal-comma C locale, as the window's toolkit sets from the user's.
TEST_F(Inversion, LinesDoNotFollowTheLocale)
{
    // Each run resets the state and builds its readings from the same model, so the two outputs
    // can differ only through the locale.
    const auto run = [this] {
        reset();
        const real_1d_array ab = vec({1, 2, 4, 8, 16, 32});
        load(ab, filled(6, 0), 2);
        FowardCalc(vec({2.5, 100, 20.4}));
        const real_1d_array field = RRR;
        real_1d_array x = vec({1.37, 80.123, 30.6});
        return fit(field, ab, 2, x, filled(3, 0.01), upper(x));
    };
    // The C-locale output is taken before the switch. The CommaLocale object then lasts until the
    // end of the test.
    const std::string inC = run();
    const CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Checks that the switch really took effect, since otherwise equal outputs would prove
    // nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const std::string inComma = run();
    EXPECT_EQ(inComma, inC);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(inComma, m, kLines)) << inComma;
    // Expects three entries, each with a dot as its decimal point; commas appear only as
    // separators.
    EXPECT_TRUE(std::regex_match(m[3].str(), std::regex(R"(\[\d+\.\d\d(,\d+\.\d\d){2}\])"))) << m[3];
}

// A typed model of enormous values: the printed model keeps every digit, nothing overflows.
TEST_F(Inversion, EnormousValuesArePrintedWhole)
{
    real_1d_array x = vec({1e300});
    // Start and bounds lie near 1e300. The model must be printed in full fixed-point form, with
    // 300 to 302 integer digits, and not in exponent form.
    const std::string out = fit(vec({80, 100, 120}), vec({1, 2, 3}), 1, x, vec({1e299}), vec({1e301}));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kLines)) << out;
    const std::string printed = m[3].str();
    EXPECT_TRUE(std::regex_match(printed, std::regex(R"(\[\d{300,302}\.\d\d\])"))) << printed;
    EXPECT_TRUE(std::isfinite(x[0]));
}

TEST_F(Inversion, StartAtTheSmallestValidValueStaysAtTheLowerBound)
{
    const real_1d_array ab = vec({1, 2, 4, 8, 16, 32});
    load(ab, filled(6, 0), 2);
    FowardCalc(vec({5, 100, 10}));
    const real_1d_array field = RRR;
    // The readings come from the model {5, 100, 10}. upper(x) sets the first upper bound to
    // 0.0001*100 = 0.01, equal to its lower bound, so the box pins x[0] to exactly 0.01.
    real_1d_array x = vec({0.0001, 100, 10});
    fit(field, ab, 2, x, filled(3, 0.01), upper(x));
    EXPECT_EQ(x[0], 0.01);
}

TEST_F(Inversion, FewerReadingsThanParameters)
{
    real_1d_array x = vec({2, 10, 100, 50, 200});
    const real_1d_array hi = upper(x);
    // There are two readings against five parameters (three layers), so many models fit. Only the
    // box is checked afterwards.
    fit(vec({100, 80}), vec({1, 10}), 3, x, filled(5, 0.01), hi);
    for (int i = 0; i < 5; i++) {
        EXPECT_GE(x[i], 0.01);
        EXPECT_LE(x[i], hi[i]);
    }
}

TEST_F(Inversion, WennerFitGoesThroughTheWennerCurve)
{
    // AryTyp 2 selects the Wenner forward routine used by the fit and by sumOfSquares.
    AryTyp = 2;
    // The spacings are 10^(k/6) for k = 0 to 12, the same grid calcR uses from a first spacing of
    // 1 m.
    const real_1d_array ab = vec({1, 1.4678, 2.1544, 3.1623, 4.6416, 6.8129, 10, 14.678, 21.544, 31.623, 46.416, 68.129, 100});
    load(ab, filled(13, 0), 2);
    FowardCalcWenner(vec({8, 100, 20}));
    const real_1d_array field = RRR;
    const real_1d_array start = vec({3, 60, 40});
    real_1d_array x = start;
    // logspac is emptied first, so its length afterwards shows that the Wenner computation ran.
    logspac.setlength(0);
    fit(field, ab, 2, x, filled(3, 0.01), upper(start));
    EXPECT_EQ(logspac.length(), 13);  // written by the Wenner computation only
    // The readings are exact values of {8, 100, 20}, so the fit must recover that model.
    EXPECT_NEAR(x[0], 8, 1e-3);
    EXPECT_NEAR(x[1], 100, 1e-2);
    EXPECT_NEAR(x[2], 20, 1e-3);
}

// Refusals of the library: the state holds what was passed, x is unchanged, nothing is printed.
TEST_F(Inversion, RefusedArguments)
{
    struct Case {
        const char* name;
        real_1d_array field, ab, start;
    };
    const Case cases[] = {
        {"no readings", vec({}), vec({}), vec({50})},
        {"NaN start", vec({80, 100}), vec({1, 2}), vec({std::nan("")})},
        {"infinite start", vec({80, 100}), vec({1, 2}), vec({INFINITY})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the start values. __rms then gets a marker value that any forward
        // run would overwrite.
        reset();
        __rms = 3.0;
        real_1d_array x = c.start;
        std::string out = "not run";
        testing::internal::CaptureStdout();
        // EXPECT_THROW catches the exception, so the capture opened above is always ended on the
        // next line.
        EXPECT_THROW(doit(c.field, c.ab, static_cast<int>(c.ab.length()), 1, x, vec({0.01}), vec({5000})),
                     alglib::ap_error);
        out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "");
        // The state is loaded before the refusal: Numdat, AB, RField and RRR follow the given
        // readings, even when there are none.
        EXPECT_EQ(Numdat, c.ab.length());
        EXPECT_EQ(Numlay, 1);
        EXPECT_EQ(AB.length(), c.ab.length());
        EXPECT_EQ(RField.length(), c.field.length());
        EXPECT_EQ(RRR.length(), c.ab.length());
        ASSERT_EQ(x.length(), 1);
        // A NaN never equals itself, so the NaN case is compared with isnan and the other cases by
        // value.
        EXPECT_EQ(std::isnan(x[0]), std::isnan(c.start[0]));
        if (!std::isnan(c.start[0]))
            EXPECT_EQ(x[0], c.start[0]);
        EXPECT_EQ(__rms, 3.0);
    }
}

// A stop requested from another thread ends the fit at its last accepted point (code 8).
TEST_F(Inversion, StopFromAnotherThread)
{
    real_1d_array ab, field;
    ab.setlength(19);
    // Builds 19 spacings 10^(i/6), covering three decades from 1 m to 1000 m.
    for (int i = 0; i < 19; i++)
        ab[i] = std::pow(10.0, i / 6.0);
    load(ab, filled(19, 0), 4);
    FowardCalc(vec({2, 8, 30, 100, 20, 300, 50}));
    field = RRR;
    for (int i = 0; i < 19; i++)
        field[i] *= 1.0 + 0.03 * std::sin(1.7 * i);
    // The benchmark's long fit (seconds), so that a request lands however the threads are scheduled.
    const real_1d_array start = vec({ab[0], ab[4], ab[8], field[0], field[4], field[8], field[12]});
    const real_1d_array lo = filled(7, 0.01), hi = upper(start);
    real_1d_array x = start;

    // done is atomic because the worker writes it while the main thread polls it.
    std::atomic<bool> done{false};
    std::string out;
    testing::internal::CaptureStdout();
    std::thread worker([&] {
        doit(field, ab, 19, 4, x, lo, hi);
        done = true;
    });
    // A stop is requested every millisecond until doit returns, so at least one request arrives
    // while the fit runs.
    while (!done) {
        RequestFitStop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    out = testing::internal::GetCapturedStdout();

    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, kLines)) << out;
    EXPECT_EQ(m[2].str(), "8");
    for (int i = 0; i < 7; i++) {
        EXPECT_GE(x[i], lo[i]);
        EXPECT_LE(x[i], hi[i]);
    }
    // The fit stopped at an accepted point, so its misfit is no larger than the start's.
    EXPECT_LE(sumOfSquares(x), sumOfSquares(start));

    // The next fit starts with the request cleared.
    real_1d_array y = vec({50});
    // A second fit must run to a normal end, which shows the stop request was cleared.
    const std::string next = fit(vec({80, 100, 120}), vec({1, 2, 3}), 1, y, vec({0.01}), vec({5000}));
    EXPECT_EQ(next.find("terminationtype = 8"), std::string::npos) << next;
    // The tail "[100.00]--------\n" is 8 + 8 + 1 = 17 characters.
    EXPECT_EQ(next.substr(next.size() - 17), "[100.00]--------\n");
}
