#include "frmMain.h"

#include <QDir>
#include <QFontMetrics>
#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "entryrowgrid.h"
#include "propertygrid.h"
#include "settingsfile.h"
#include "soundingplot.h"

namespace Vellora5 {

namespace {

// Drawn thickness of the half-space in a one-layer column (no layer above to take it from).
constexpr double kOneLayerHalfSpaceThickness = 50.0;
// The field curve's symbol size, in points.
constexpr double kFieldSymbolPoints = 4.0;

const QColor kMajorGrid(128, 128, 128);
const QColor kMinorGrid(211, 211, 211);

// Layer bar colours, one per layer in turn.
const QColor kLayerColours[] = {
    QColor(65, 140, 240), QColor(252, 180, 65), QColor(224, 64, 10),   QColor(5, 100, 146),
    QColor(191, 191, 191), QColor(26, 59, 105), QColor(255, 227, 130), QColor(18, 156, 221),
    QColor(202, 107, 75),  QColor(0, 92, 219),  QColor(243, 210, 136), QColor(80, 99, 129),
    QColor(241, 185, 168), QColor(224, 131, 10), QColor(120, 147, 190),
};

// The placeholder readings of the blank graph: three entries of 1.0.
real_1d_array threeOnes()
{
    real_1d_array ones;
    ones.setlength(3);
    for (int i = 0; i < 3; ++i)
        ones[i] = 1.0;
    return ones;
}

QPen linePen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    // A custom style without a pattern draws solid.
    QPen pen(colour, width, style == Qt::CustomDashLine ? Qt::SolidLine : style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The title element above the graph's axis rect, made on first use.
QCPTextElement* graphTitle(QCustomPlot* plot)
{
    for (int i = 0; i < plot->plotLayout()->elementCount(); ++i)
        if (auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->elementAt(i)))
            return title;
    plot->plotLayout()->insertRow(0);
    QFont font = plot->font();
    font.setPointSizeF(12);
    font.setBold(true);
    auto* title = new QCPTextElement(plot, QString(), font);
    plot->plotLayout()->addElement(0, 0, title);

    // The legend runs in one line under the title.
    plot->legend->setVisible(true);
    plot->axisRect()->insetLayout()->take(plot->legend);
    plot->plotLayout()->insertRow(1);
    plot->plotLayout()->addElement(1, 0, plot->legend);
    plot->plotLayout()->setRowStretchFactor(1, 0.001);
    plot->legend->setFillOrder(QCPLegend::foColumnsFirst);
    plot->legend->setBorderPen(Qt::NoPen);
    plot->legend->setBrush(Qt::NoBrush);
    plot->legend->setMargins(QMargins(4, 0, 4, 0));
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    return title;
}

void setUpLogAxis(QCPAxis* axis, bool labels, bool ticks)
{
    axis->setScaleType(QCPAxis::stLogarithmic);
    axis->setTicker(QSharedPointer<WholeNumberLogTicker>::create());
    axis->setVisible(true);
    axis->setTickLabels(labels);
    axis->setTicks(ticks);
    axis->setNumberPrecision(0);
}

void setGrid(QCPAxis* axis)
{
    axis->grid()->setVisible(true);
    axis->grid()->setPen(QPen(kMajorGrid, 0, Qt::SolidLine));
    axis->grid()->setSubGridVisible(true);
    axis->grid()->setSubGridPen(QPen(kMinorGrid, 0, Qt::SolidLine));
    axis->grid()->setZeroLinePen(Qt::NoPen);
}

// Automatic range of a logarithmic axis: the positive values of every curve,
// widened to whole decades.
QCPRange decadeRange(QCustomPlot* plot, bool keys)
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (int i = 0; i < plot->plottableCount(); ++i) {
        auto* curve = qobject_cast<QCPCurve*>(plot->plottable(i));
        if (!curve)
            continue;
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
            const double v = keys ? it->key : it->value;
            if (v > 0 && std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
    if (!(lo <= hi))
        return QCPRange(1, 10);
    lo = std::pow(10.0, std::floor(std::log10(lo) + 1e-9));
    hi = std::pow(10.0, std::ceil(std::log10(hi) - 1e-9));
    if (!(hi > lo)) {
        lo /= 10;
        hi *= 10;
    }
    return QCPRange(lo, hi);
}

void autoRange(QCustomPlot* plot)
{
    plot->xAxis->setRange(decadeRange(plot, true));
    plot->yAxis->setRange(decadeRange(plot, false));
    plot->xAxis2->setRange(plot->xAxis->range());
    plot->yAxis2->setRange(plot->yAxis->range());
    // The chart leaves out a tick label that would cross the widget's edge: keep room on
    // the right for half the label of the last decade.
    const QString last = WholeNumberLogTicker::label(plot->xAxis->range().upper);
    QMargins margins = plot->axisRect()->minimumMargins();
    margins.setRight(QFontMetrics(plot->xAxis->tickLabelFont()).horizontalAdvance(last) / 2 + 2);
    plot->axisRect()->setMinimumMargins(margins);
}

SoundingCurve* addCurve(QCustomPlot* plot, const QString& label, const std::vector<QPointF>& points)
{
    auto* curve = new SoundingCurve(plot->xAxis, plot->yAxis);
    curve->setName(label);
    QVector<double> t, k, v;
    for (size_t i = 0; i < points.size(); ++i) {
        t << double(i);
        k << points[i].x();
        v << points[i].y();
    }
    curve->setData(t, k, v, true);
    return curve;
}

// The layer's legend text: number, four blanks, hyphen, blank, resistivity rounded up, "Ohm-m".
QString layerName(int layer, double resistivity)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return QString::number(layer) + QStringLiteral("    - ") + locale.toString(frmMain::_Round(resistivity), 'g', 15)
        + QStringLiteral("Ohm-m");
}

} // namespace

void frmMain::frmMain_Load()
{
    graphProperties_ = DisplaySettings();
    propertyGrid1->setSelectedObject(&graphProperties_);
    PlotBlank();
}

GraphProperties frmMain::DisplaySettings()
{
    const QString path = QDir::toNativeSeparators(SettingsFilePath());
    GraphProperties read;
    QString notSaved; // read whole, only the write-back failed
    QString fault;
    try {
        LoadAppSettings(&read);
    } catch (const SettingsNotSaved& e) {
        notSaved = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        fault = QString::fromLocal8Bit(e.what());
    }
    if (fault.isEmpty()) {
        settingsInUse_ = read;
        settingsInUseRead_ = true;
        if (notSaved.isEmpty())
            settingsFault_.clear();
        else
            TellSettingsFault(QStringLiteral("The display settings were read from \"%1\", but could not be saved back "
                                             "to it:\n%2\n\nVellora uses them as read and leaves the file as it is.")
                                  .arg(path, notSaved));
        return read;
    }
    if (!settingsInUse_) {
        settingsInUse_.emplace();
        try {
            ReadBuiltInSettings(&*settingsInUse_);
        } catch (const std::exception&) {
            settingsInUse_.emplace();
        }
    }
    TellSettingsFault(
        QStringLiteral("The display settings could not be read from \"%1\":\n%2\n\nVellora goes on with %3.")
            .arg(path, fault,
                 settingsInUseRead_ ? QStringLiteral("the display settings it read last")
                                    : QStringLiteral("its built-in display settings")));
    return *settingsInUse_;
}

void frmMain::TellSettingsFault(const QString& text)
{
    if (text == settingsFault_)
        return;
    settingsFault_ = text;
    ui_->message(this, text, QStringLiteral("Vellora"));
}

void frmMain::PlotBlank()
{
    try {
        const real_1d_array RField = threeOnes();
        const real_1d_array AB = threeOnes();
        CreateGraph(RField, AB, RField, 2, 1);
    } catch (const std::exception&) {
    }
}

void frmMain::CreateGraph(real_1d_array RField, real_1d_array AB, real_1d_array x, int Numdat, int ik)
{
    try {
        DrawGraph(DisplaySettings(), RField, AB, x, Numdat, ik);
    } catch (...) {
        // Show what was drawn up to the failure.
        zedGraphControl1->replot();
        chart2->replot();
        ShowTableError();
    }
}

void frmMain::DrawGraph(const GraphProperties& settings, real_1d_array RField, real_1d_array AB, real_1d_array x,
                        int Numdat, int ik)
{
    QCustomPlot* plot = zedGraphControl1;

    graphTitle(plot)->setText(settings.ChartLabelText());
    plot->xAxis->setLabel(settings.XLabelText());
    plot->yAxis->setLabel(settings.YLabelText());

    const int count = std::max(Numdat, 0);
    if (RField.length() < count || AB.length() < count || (ik == 2 && RRR.length() < count))
        throw std::out_of_range("fewer values than readings");
    std::vector<QPointF> field;
    std::vector<QPointF> calculated;
    for (int i = 0; i < count; ++i)
        field.emplace_back(AB[i], RField[i]);
    if (ik == 2)
        for (int i = 0; i < count; ++i)
            calculated.emplace_back(AB[i], RRR[i]);

    plot->clearPlottables();

    SoundingCurve* fieldCurve = addCurve(plot, QStringLiteral("Field"), field);
    const QColor fieldColour = settings.FLineColor();
    fieldCurve->setPen(linePen(fieldColour, 1));
    fieldCurve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(fieldColour, 1), QBrush(fieldColour),
                                                kFieldSymbolPoints * plot->logicalDpiY() / 72.0));
    fieldCurve->setSmooth(true);
    fieldCurve->setLineStyle(settings.FLineVisibility() ? QCPCurve::lsLine : QCPCurve::lsNone);

    SoundingCurve* calculatedCurve = nullptr;
    if (ik == 2) {
        calculatedCurve = addCurve(plot, QStringLiteral("Calculated"), calculated);
        calculatedCurve->setPen(linePen(settings.CLineColor(), settings.CLineWidth()));
        calculatedCurve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        calculatedCurve->setSmooth(true);
        calculatedCurve->setLineStyle(settings.CLineVisibility() ? QCPCurve::lsLine : QCPCurve::lsNone);
    }

    // Grids, tic marks and scales: log-log, ticks mirrored on the top edge, none on the right.
    setUpLogAxis(plot->xAxis, true, true);
    setUpLogAxis(plot->yAxis, true, true);
    setUpLogAxis(plot->xAxis2, false, true);
    setUpLogAxis(plot->yAxis2, false, false);
    setGrid(plot->xAxis);
    setGrid(plot->yAxis);
    // The curves lie over the frame and its ticks: a reading on the frame shows its whole symbol.
    plot->moveLayer(plot->layer(QStringLiteral("axes")), plot->layer(QStringLiteral("main")), QCustomPlot::limBelow);

    // First ranging: the model's ends take this X range.
    autoRange(plot);

    if (ik == 2) {
        const int n = Numlay;
        if (n < 1 || x.length() < 2 * n - 1)
            throw std::out_of_range("the model vector does not match the layer count");
        if (AB.length() < 1)
            throw std::out_of_range("no first spacing");
        double xLo = plot->xAxis->range().lower;
        const double xHi = plot->xAxis->range().upper;
        if (xLo >= AB[0])
            xLo /= 10;
        if (xLo >= x[0])
            xLo /= 10;

        std::vector<QPointF> model;
        model.emplace_back(xLo, x[n - 1]);
        double depth = 0;
        for (int k = 1; k < n; ++k) {
            depth += x[k - 1];
            model.emplace_back(depth, x[n - 1 + k - 1]);
            model.emplace_back(depth, x[n - 1 + k]);
        }
        model.emplace_back(xHi, x[2 * n - 2]);

        SoundingCurve* modelCurve = addCurve(plot, QStringLiteral("Model"), model);
        modelCurve->setPen(linePen(settings.MLineColor(), settings.MLineWidth(), settings.MLineStyle()));
        modelCurve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        modelCurve->setSmooth(false);
        modelCurve->setLineStyle(settings.MLineVisibility() ? QCPCurve::lsLine : QCPCurve::lsNone);
    }

    // Curves added earlier lie on top: field over calculated over model.
    for (SoundingCurve* curve : {calculatedCurve, fieldCurve})
        if (curve)
            curve->setLayer(curve->layer()); // moves it to the top of its layer

    plot->xAxis->setBasePen(QPen(settings.XLineColor(), 1));
    plot->xAxis->setLabelColor(settings.XLabelColor());

    // Second ranging, now with the model, which also undoes any zoom or pan.
    autoRange(plot);
    plot->replot();

    if (Numlay <= 0)
        return;

    // The layer column: the table is read completely before the chart is touched.
    const int n = Numlay;
    const int thickness = GridColumn(dataGridView1, "Thickness");
    const int resistivity = GridColumn(dataGridView1, "Resistivity");
    std::vector<double> t(size_t(n), 0.0);
    std::vector<double> r(size_t(n), 0.0);
    for (int i = 0; i + 1 < n; ++i)
        t[size_t(i)] = CellNumber(dataGridView1->cellValue(i, thickness));
    for (int i = 0; i < n; ++i)
        r[size_t(i)] = CellNumber(dataGridView1->cellValue(i, resistivity));
    t[size_t(n - 1)] = n >= 2 ? 2 * t[size_t(n - 2)] : kOneLayerHalfSpaceThickness;

    chart2->clearPlottables();
    std::vector<QCPBars*> layers;
    double depth = 0;
    double top = 0;
    double lowest = 0;
    for (int i = 0; i < n; ++i) {
        auto* bars = new QCPBars(chart2->xAxis, chart2->yAxis);
        bars->setName(layerName(i + 1, r[size_t(i)]));
        const QColor colour = kLayerColours[size_t(i) % std::size(kLayerColours)];
        bars->setBrush(colour);
        bars->setPen(QPen(colour.darker(130), 1));
        bars->setWidth(0.8);
        bars->setStackingGap(0);
        if (!layers.empty())
            bars->moveAbove(layers.back());
        layers.push_back(bars);

        depth += t[size_t(i)];
        top = 2 * depth;
        bars->addData(1.0, i == n - 1 ? top : t[size_t(i)]);
        lowest = std::min(lowest, depth);

        // No side margins; the depth axis ends at top, its start automatic.
        chart2->xAxis->setRange(0.5, 1.5);
        chart2->yAxis->setRange(lowest, top);
    }
    // Legend entries in the reverse order of the layers.
    chart2->legend->clearItems();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        (*it)->addToLegend();
    chart2->replot();
}

} // namespace Vellora5
