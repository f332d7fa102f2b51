// Soak run of Invert through the window, offscreen: synthetic soundings of 2 to
// 6 layers on both arrays with 3 % noise, each fitted from its Guess model. A
// fit that runs past the time limit is stopped through the fit's Stop note.
// Checks that every fit ends with a finite model within its bounds or with a
// message, and that the resident memory stays flat; prints the fit times.
//
//   soak_invert [COUNT=200] [STOP_SECONDS=20] [SEED=1]
// SOAK_FIT_LINES=1 keeps the fit's own lines on standard output.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "entryrowgrid.h"
#include "frmMain.h"
#include "settingsfile.h"
#include "uiservices.h"
#include "userfolder.h"

namespace {

// Records messages; no dialog is expected.
class SoakUi final : public UiServices {
public:
    // Each message is kept as "caption|text". main clears the list after start-up and after Guess,
    // so a non-empty list after the Invert click means that fit ended with a message.
    QStringList messages;
    void message(QWidget*, const QString& text, const QString& caption) override { messages << caption + u'|' + text; }
    // Every dialog is answered as cancelled: no path, a rejected modal window and a failed link. A
    // fit that asks for one goes on without blocking the run.
    QString openFileName(QWidget*, FileDialogSpec&) override { return QString(); }
    QString saveFileName(QWidget*, const FileDialogSpec&) override { return QString(); }
    int execDialog(QDialog*) override { return QDialog::Rejected; }
    bool openUrl(const QUrl&) override { return false; }
};

// Reads the VmRSS line of the kernel's status file. For "VmRSS:    123456 kB", mid(6) leaves "
// 123456 kB", trimming and splitting on spaces leave "123456", and the result is 123456. It
// returns -1 when the file cannot be opened or holds no such line; that -1 then enters the peak
// and the growth as it is.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Finds a table column by the name its header item holds under Qt::UserRole, not by the shown
// caption. It returns -1 when no header carries that name.
int column(const EntryRowGrid* grid, const char* name)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == QLatin1String(name))
            return c;
    return -1;
}

// Nearest rank with rounding. For five sorted times, p = 0.5 gives floor(4 * 0.5 + 0.5) = 2, the
// middle one, and p = 0.9 gives floor(4.1) = 4, the largest. The vector is taken by value so that
// sorting leaves the caller's order alone, and an empty list gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)))];
}

} // namespace

int main(int argc, char** argv)
{
    // The platform and the home folders must be set before QApplication is built, so that the
    // window draws without a display and its settings and user folder land in the temporary
    // folder.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toLocal8Bit());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Arguments are read by position. A text that is no number reads as 0, so a COUNT of 0 runs no
    // fit and a STOP_SECONDS of 0 asks every fit to stop as soon as events are processed.
    const int count = args.size() > 1 ? args[1].toInt() : 200;
    const int stopSeconds = args.size() > 2 ? args[2].toInt() : 20;
    const unsigned seed = args.size() > 3 ? args[3].toUInt() : 1u;

    // The fit's own three lines per run go nowhere; the report goes to standard error.
    if (qEnvironmentVariableIsEmpty("SOAK_FIT_LINES") && !std::freopen("/dev/null", "w", stdout))
        return 2;

    // The settings seed is looked for beside the executable, and the user folder is made as
    // start-up expects to find it.
    SetSeedFolders({QCoreApplication::applicationDirPath()});
    QDir().mkpath(UserFolder());
    SoakUi ui;
    Vellora5::frmMain window(&ui);
    window.resize(1200, 700);
    window.show();
    // Lets the window finish showing. Whatever it said at start-up is then dropped, so that it is
    // not counted against the first fit.
    QCoreApplication::processEvents();
    ui.messages.clear();

    // The widgets are found by object name. The model table is looked up but not used further; the
    // fitted model is read back through LoadModelData.
    auto* data = window.findChild<EntryRowGrid*>(QStringLiteral("DataGrid"));
    auto* model = window.findChild<EntryRowGrid*>(QStringLiteral("dataGridView1"));
    auto* array = window.findChild<QComboBox*>(QStringLiteral("cmbArray"));
    auto* layers = window.findChild<QSpinBox*>(QStringLiteral("cmbNumlay"));
    auto* invert = window.findChild<QToolButton*>(QStringLiteral("cmdInvert"));

    // A fixed seed gives the same soundings, layer counts and noise on every run, so a slow or
    // faulty sounding can be repeated by its number.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::normal_distribution<double> noise(0.0, 0.03);
    // Log-uniform draw: lo * (hi / lo)^u. For lo = 1, hi = 40 and u = 0.5 it gives sqrt(40), about
    // 6.32, so each decade is drawn equally often.
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, uniform(random)); };

    // For i = 0 to 18, AB/2 = 10^(i/6): 1 m at i = 0, 10 m at i = 6 and 1000 m at i = 18, that is
    // six readings per decade.
    const int readings = 19; // AB/2 = 10^(i/6): 1 m to 1000 m
    std::vector<double> times;
    int stopped = 0, withMessage = 0, bad = 0;
    long rssAfterWarmUp = 0, rssMax = 0;
    QElapsedTimer total;
    total.start();

    for (int k = 0; k < count; ++k) {
        // uniform() lies in [0, 1), so int(u * 5) is 0 to 4 and n is 2 to 6. Even runs use
        // Schlumberger and odd runs use Wenner.
        const int n = 2 + int(uniform(random) * 5); // 2 to 6 layers
        const bool schlumberger = k % 2 == 0;

        // The true earth and its curve, with 3 % noise.
        real_1d_array truth;
        // 2n - 1 values: the first n - 1 are drawn from 1 to 40 and the last n from 5 to 1000. For
        // n = 3 that is two values from the first range and three from the second.
        truth.setlength(2 * n - 1);
        for (int i = 0; i < n - 1; ++i)
            truth[i] = logUniform(1.0, 40.0);
        for (int i = 0; i < n; ++i)
            truth[n - 1 + i] = logUniform(5.0, 1000.0);
        // The forward calculation works on the process-wide sounding. The reading count, the
        // spacings and the buffers are set, and the field values zeroed, before it fills RRR with
        // the true curve.
        Numdat = readings;
        AB.setlength(readings);
        RField.setlength(readings);
        RRR.setlength(readings);
        for (int i = 0; i < readings; ++i) {
            AB[i] = std::pow(10.0, i / 6.0);
            RField[i] = 0;
        }
        // The array type and the layer count must match the chosen forward routine before it runs.
        AryTyp = schlumberger ? 1 : 2;
        Numlay = n;
        if (schlumberger)
            FowardCalc(truth);
        else
            FowardCalcWenner(truth);

        // Each noisy value is RRR[i] * (1 + e) with e drawn from N(0, 0.03). A true 200 with e =
        // 0.02 becomes 204. It is put both in memory and in the data table.
        data->setValueRowCount(readings);
        for (int i = 0; i < readings; ++i) {
            const double rho = RRR[i] * (1.0 + noise(random));
            RField[i] = rho;
            data->setCellValue(i, column(data, "AB2"), AB[i]);
            data->setCellValue(i, column(data, "FRest"), rho);
        }
        // Index 0 of the selector is Schlumberger and 1 is Wenner. Guess then fills the model
        // table, and LoadModelData reads it back as the start. A table it cannot read counts as a
        // fault, and the run skips to the next sounding.
        array->setCurrentIndex(schlumberger ? 0 : 1);
        layers->setValue(n);
        window.CmdGuess_ItemClick();
        real_1d_array start;
        try {
            start = window.LoadModelData();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sounding %d: no starting model: %s\n", k + 1, e.what());
            ++bad;
            continue;
        }
        // Drops what Guess said, so that only the fit's own messages decide the outcome below.
        ui.messages.clear();

        // Past the limit, the Stop button of the fit's note asks the fit to end.
        bool stopAsked = false;
        // The click below runs the whole fit before it returns, so this timer fires only while the
        // fit processes events. It presses the Stop button of the fit's note when that button is
        // shown, and otherwise asks for the stop directly.
        QTimer limit;
        limit.setSingleShot(true);
        limit.setTimerType(Qt::PreciseTimer);
        QObject::connect(&limit, &QTimer::timeout, &window, [&] {
            stopAsked = true;
            auto* stop = window.findChild<QAbstractButton*>(QStringLiteral("cmdStopFit"));
            if (stop && stop->isVisible())
                stop->click();
            else
                RequestFitStop();
        });
        QElapsedTimer timer;
        timer.start();
        limit.start(stopSeconds * 1000);
        // The limit is stopped right after the click, so a timer that has not fired cannot fire
        // during the next sounding. stopAsked adds 1 to the count of stopped fits.
        invert->click();
        limit.stop();
        const double seconds = timer.elapsed() / 1000.0;
        times.push_back(seconds);
        stopped += stopAsked;

        // A finite model within its bounds (values shown rounded to 2 decimals), or a message.
        bool ok = true;
        QString detail;
        // A fit that ended with a message counts as ended; its messages are kept as the detail of
        // the report line.
        if (!ui.messages.isEmpty()) {
            ++withMessage;
            detail = ui.messages.join(QStringLiteral("; "));
            for (const QString& m : ui.messages)
                if (m.isEmpty())
                    ok = false;
        } else {
            try {
                // Each fitted value must be finite and lie between 0.01 and 100 times the matching
                // start value. The 0.005 of slack on both ends allows for the two-decimal rounding
                // of the table. A start of 4 gives an upper bound of 400.005. A model the table
                // cannot give back is a fault with the exception's text.
                const real_1d_array fitted = window.LoadModelData();
                for (int i = 0; i < fitted.length(); ++i) {
                    const double lo = 0.01 - 0.005, hi = 100.0 * start[i] + 0.005;
                    if (!std::isfinite(fitted[i]) || fitted[i] < lo || fitted[i] > hi) {
                        ok = false;
                        detail += QStringLiteral(" value %1 = %2 outside [0.01, %3]").arg(i).arg(fitted[i]).arg(100.0 * start[i]);
                    }
                }
            } catch (const std::exception& e) {
                ok = false;
                detail = QString::fromLocal8Bit(e.what());
            }
        }
        bad += !ok;

        // The resident size is sampled after every fit. The warm-up value is taken after the tenth
        // fit, or after the last one when fewer run: with COUNT = 3, k = 2.
        const long rss = residentKiB();
        rssMax = std::max(rssMax, rss);
        if (k == std::min(count - 1, 9))
            rssAfterWarmUp = rss;
        // One line per fit on standard error, since standard output may have been sent to
        // /dev/null.
        std::fprintf(stderr, "%3d/%d %-12s %d layers %7.2f s%s rss %ld KiB%s%s\n", k + 1, count,
                     schlumberger ? "Schlumberger" : "Wenner", n, seconds, stopAsked ? " (stopped)" : "", rss,
                     ok ? "" : " FAULT:", qPrintable(detail.isEmpty() ? QString() : QStringLiteral(" ") + detail));
        ui.messages.clear();
    }

    // Growth is measured from the warm-up sample to the end, so memory taken by the first fits is
    // not counted.
    const long rssEnd = residentKiB();
    const long growth = rssEnd - rssAfterWarmUp;
    // The summary line uses the total wall time, Guess and table work included, not only the sum
    // of the fit times.
    std::fprintf(stderr, "\n%d fits in %.0f s: %d stopped after %d s, %d ended with a message, %d faults\n",
                 int(times.size()), total.elapsed() / 1000.0, stopped, stopSeconds, withMessage, bad);
    std::fprintf(stderr, "fit time (s): min %.2f  median %.2f  90%% %.2f  99%% %.2f  max %.2f\n",
                 percentile(times, 0), percentile(times, 0.5), percentile(times, 0.9), percentile(times, 0.99),
                 percentile(times, 1));
    // Bins are [from, to). The last edge, 1e9, stands for "and more", so every time falls in
    // exactly one bin.
    const double edges[] = {0.1, 0.5, 1, 2, 5, 10, 20, 1e9};
    // Rounds n * 50 / fits up: 7 of 200 fits give (350 + 199) / 200 = 2 marks. The max with 1
    // keeps a run of no fits from dividing by zero.
    const auto bar = [&](long long n) { return std::string(size_t((n * 50 + long(times.size()) - 1) / std::max<long>(1, long(times.size()))), '#'); };
    double from = 0;
    for (const double to : edges) {
        const auto inBin = std::count_if(times.begin(), times.end(), [&](double t) { return t >= from && t < to; });
        if (to < 1e9)
            std::fprintf(stderr, "  %5.1f - %5.1f s: %4d %s\n", from, to, int(inBin), bar(inBin).c_str());
        else
            std::fprintf(stderr, "  %5.1f s and more: %4d %s\n", from, int(inBin), bar(inBin).c_str());
        from = to;
    }
    std::fprintf(stderr, "resident memory: %ld KiB after the first fits, %ld KiB at the end (%+ld KiB), peak %ld KiB\n",
                 rssAfterWarmUp, rssEnd, growth, rssMax);
    // Flat: under 20 MiB of growth after the warm-up.
    const bool flat = growth < 20 * 1024;
    // The run passes only with no fault and less than 20 MiB (20480 KiB) of growth. It exits 0 on
    // a pass and 1 otherwise; 2 is used earlier when standard output cannot be sent away.
    std::fprintf(stderr, "%s\n", bad == 0 && flat ? "SOAK OK" : "SOAK FAILED");
    return bad == 0 && flat ? 0 : 1;
}
