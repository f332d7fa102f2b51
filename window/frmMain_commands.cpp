#include "frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <cmath>
#include <stdexcept>

#include "entryrowgrid.h"
#include "fitrunner.h"

namespace Vellora5 {

int frmMain::ArrayTypeFromSelector() const
{
    // Schlumberger only for that item; an empty or other selector gives Wenner.
    return cmbArray->currentText() == QLatin1String("Schlumberger Array") ? 1 : 2;
}

int frmMain::LayerSelectorValue() const
{
    // The spin box always holds 1 to 20; anything below 1 counts as one layer.
    return qMax(1, cmbNumlay->value());
}

bool frmMain::ShowCalculatedCurve(const real_1d_array& x)
{
    // A failed Wenner computation raises here: the commands show their message and no values.
    const double computed = AryTyp == 1 ? FowardCalc(x) : FowardCalcWennerOrThrow(x);
    const double misfit = rounding(computed, 2);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    LabelRMS->setText(QStringLiteral("Fitting Error(RMS) :") + locale.toString(misfit, 'g', 15)
                      + QStringLiteral(" %"));
    const int column = GridColumn(DataGrid, "MRest");
    for (int i = 0; i < Numdat; ++i)
        DataGrid->setCellValue(i, column, rounding(RRR[i], 2));
    // A misfit that is not a number (no readings) belongs to no curve.
    return computed == __rms;
}

void frmMain::CmdGuess_ItemClick()
{
    txtDate->setText(GetNow());
    Numlay = LayerSelectorValue();
    ShowStartingModel(Numlay);
}

void frmMain::ShowStartingModel(int layers)
{
    real_1d_array x;
    x.setlength(2 * layers - 1);
    if (!GuessModel(x))
        return;
    WriteModelGrid(x);
    if (Numdat > 0)
        CreateGraph(RField, AB, x, Numdat, 1);
}

void frmMain::ChangeLayerCount(int delta)
{
    try {
        int n = LayerSelectorValue() + delta;
        n = qBound(2, n, 20);
        Numlay = n;
        dataGridView1->setValueRowCount(n);
        dataGridView1->setCellValue(n - 1, GridColumn(dataGridView1, "Thickness"), QStringLiteral("inf"));
        cmbNumlay->setValue(n);
        ShowStartingModel(n);
    } catch (...) {
        // The layer-count buttons end quietly on any other failure.
    }
}

void frmMain::cmdSub_ItemClick()
{
    ChangeLayerCount(-1);
}

void frmMain::cmdAdd_ItemClick()
{
    ChangeLayerCount(+1);
}

void frmMain::cmdForward_ItemClick()
{
    txtDate->setText(GetNow());
    AryTyp = ArrayTypeFromSelector();
    if (!checkModelData()) {
        ShowTableError();
        return;
    }
    if (!LoadInputData()) {
        UpdateDetails();
        return;
    }
    try {
        calculation_.reset();
        RRR.setlength(Numdat);
        const real_1d_array x = LoadModelData();
        const bool computed = ShowCalculatedCurve(x);
        CreateGraph(RField, AB, x, Numdat, 2);
        if (computed)
            RememberCalculation();
    } catch (...) {
        ShowTableError();
    }
    UpdateDetails();
}

void frmMain::cmdInvert_ItemClick()
{
    AryTyp = ArrayTypeFromSelector();
    txtDate->setText(GetNow());
    if (!LoadInputData()) {
        UpdateDetails();
        return;
    }
    try {
        calculation_.reset();
        RRR.setlength(Numdat);
        real_1d_array x = LoadModelData();
        real_1d_array upper = x;
        real_1d_array lower = x;
        GetMax(upper, AB, RField);
        GetMin(lower, AB, RField);
        // A start value at or below 0.0001 (zero, negative) has its upper bound below its lower one:
        // the fit would end at once and hand back zeros in place of the user's model.
        for (alglib::ae_int_t i = 0; i < x.length(); ++i)
            if (!(lower[i] <= upper[i]))
                throw std::invalid_argument("A model value is too small for the fit's bounds.");

        // The fit runs off the window's thread on copies; the window only waits.
        const real_1d_array fieldCopy = RField;
        const real_1d_array spacingCopy = AB;
        const int readings = Numdat;
        const int layers = Numlay;
        FitRunner runner(this);
        runner.run([&] { doit(fieldCopy, spacingCopy, readings, layers, x, lower, upper); },
                   [] { RequestFitStop(); });
        for (alglib::ae_int_t i = 0; i < x.length(); ++i)
            if (!std::isfinite(x[i]))
                throw std::runtime_error("The fit ended without a finite model.");

        const bool computed = ShowCalculatedCurve(x);
        CreateGraph(RField, AB, x, Numdat, 2);
        WriteModelGrid(x);
        CreateGraph(RField, AB, x, Numdat, 2);
        if (computed)
            RememberCalculation();
    } catch (...) {
        ShowTableError();
    }
    UpdateDetails();
}

} // namespace Vellora5
