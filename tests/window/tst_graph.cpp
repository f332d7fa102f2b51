/*
 * Qt Test suite for the main window's sounding graph, its layer column and the smoothing and tick
 * helpers behind them. Each window test builds a Fixture, which gives a fresh frmMain, its own
 * home and settings file, and a RecordingUi that collects any messages. The usual order is: save
 * the graph settings to the settings file, set the globals RRR and Numlay, fill the model table,
 * then call CreateGraph. The test then reads the resulting QCustomPlot plottables, axes, legends
 * or rendered pixels. init resets the locale and those globals before every test, because they are
 * shared between tests. The tick and spline tests call WholeNumberLogTicker and
 * SoundingCurve::catmullRom directly, with no window.
 */
#include <QPushButton>
#include <QtTest>
#include <qcustomplot.h>

#include "entryrowgrid.h"
#include "frmMain.h"
#include "propertygrid.h"
#include "recordingui.h"
#include "settingsfile.h"
#include "soundingplot.h"

using Vellora5::frmMain;

namespace {

// Copies a curve's data points in container order, keeping duplicates, so a comparison also checks
// point order and count, such as the two identical (1, 1) points of the blank graph.
QList<QPointF> points(const QCPCurve* curve)
{
    QList<QPointF> out;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        out << QPointF(it->key, it->value);
    return out;
}

// Pairs the first n entries of two arrays into points. n must not exceed either array's length,
// because both are indexed without a check.
QList<QPointF> pointsOf(const real_1d_array& x, const real_1d_array& y, int n)
{
    QList<QPointF> out;
    for (int i = 0; i < n; ++i)
        out << QPointF(x[i], y[i]);
    return out;
}

// Display settings with distinct, visible values for the applied properties.
GraphProperties testSettings()
{
    // Starts from whatever the current settings file holds, so every property not overridden here
    // keeps its loaded value. The model line is left hidden, which is why
    // threeCurvesWithTheirStyles expects lsNone for the model.
    GraphProperties p;
    frmMain::LoadAppSettings(&p);
    p.setChartLabelText(QStringLiteral("Test title"));
    p.setXLabelText(QStringLiteral("AB/2 (m)"));
    p.setYLabelText(QStringLiteral("Rho a (ohm-m)"));
    p.setXLineColor(QColor(10, 20, 30));
    p.setXLabelColor(QColor(40, 50, 60));
    p.setFLineColor(QColor(0, 128, 0));
    p.setFLineVisibility(true);
    p.setCLineColor(QColor(0, 0, 255));
    p.setCLineWidth(3);
    p.setCLineVisibility(true);
    p.setMLineColor(QColor(255, 0, 0));
    p.setMLineStyle(Qt::DashDotLine);
    p.setMLineWidth(4);
    p.setMLineVisibility(false);
    return p;
}

// Takes the colour by value, so the caller's colour is untouched and a changed copy is returned.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// The test settings with the model shown: the model and calculated lines `width` wide,
// the model drawn in `style`, every line's colour at `alpha`.
GraphProperties edgeSettings(int width, Qt::PenStyle style, int alpha = 255)
{
    // Builds on testSettings and makes the model visible, so the model line is drawn at all in the
    // edge tests. The field line keeps its width and only gets the alpha.
    GraphProperties p = testSettings();
    p.setMLineVisibility(true);
    p.setMLineWidth(width);
    p.setMLineStyle(style);
    p.setCLineWidth(width);
    p.setMLineColor(withAlpha(p.MLineColor(), alpha));
    p.setCLineColor(withAlpha(p.CLineColor(), alpha));
    p.setFLineColor(withAlpha(p.FLineColor(), alpha));
    return p;
}

// Soundings with a line along an edge of the frame, or meeting it head-on: the curve
// to look at, and its stretch on the edge in data (none when null).
struct EdgeSounding {
    // Used as the row label in the data-driven tests and in the screenshot file names, with spaces
    // replaced by dashes.
    const char* name;
    // The model vector has n-1 thicknesses and n resistivities, so its length is odd. For example
    // {3, 8, 150, 300, 1000} means thicknesses 3 and 8 and resistivities 150, 300 and 1000, which
    // is 3 layers.
    QList<double> spacings, readings, calculated, model; // model: thicknesses, then resistivities
    // The plottable name to look up with Fixture::curve: "Model", "Calculated" or "Field".
    const char* curve;
    // The ends of the stretch lying on the frame, in data coordinates. Default-constructed (null)
    // points mean the curve only meets the edge head-on, and the tests then skip the stretch
    // checks.
    QPointF from, to;
};

// Seven soundings shared by the edge tests and the screenshots, and replotWithLinesOnTheFrame
// takes the first one. The field-line entry has empty calculated and model lists, so Fixture::draw
// draws the readings alone.
QList<EdgeSounding> edgeSoundings()
{
    const QList<double> ab{1.5, 3, 6, 10, 25, 60, 150};
    const QList<double> rho{100, 130, 250, 600, 900, 700, 500};
    const QList<double> rrr{110, 140, 240, 580, 880, 720, 520};
    const QList<double> decades{1, 3, 10, 30, 100};
    const QList<double> decadesRho{40, 60, 90, 150, 200};
    return {
        {"model on the top edge", ab, rho, rrr, {3, 8, 150, 300, 1000}, "Model", {11, 1000}, {1000, 1000}},
        {"model on the bottom edge", ab, {110, 130, 250, 600, 900, 700, 500}, rrr, {3, 8, 100, 300, 800}, "Model",
         {1, 100}, {3, 100}},
        {"model on the left edge", decades, decadesRho, {42, 58, 95, 140, 210}, {0.001, 20, 50, 200, 80}, "Model",
         {0.001, 50}, {0.001, 200}},
        {"model on the right edge", {1, 10, 100, 1000}, {30, 50, 80, 60}, {32, 48, 85, 55}, {400, 600, 20, 90, 10},
         "Model", {1000, 10}, {1000, 90}},
        {"calculated on the bottom edge", {1, 2, 4, 10, 40}, {105, 110, 120, 200, 500}, {100, 100, 100, 210, 480},
         {3, 150, 800}, "Calculated", {1, 100}, {4, 100}},
        {"calculated meeting the right edge", decades, decadesRho, {42, 58, 95, 140, 210}, {3, 8, 45, 90, 180},
         "Calculated", {}, {}},
        {"field line on the top edge", {1, 3, 10, 30}, {200, 1000, 1000, 1000}, {}, {}, "Field", {3, 1000},
         {30, 1000}},
    };
}

// Log-log pixels, 300 to the decade, the value axis pointing down; one point may be left out.
QVector<QPointF> logLogPixels(const QList<double>& x, const QList<double>& y, int leftOut = -1)
{
    // Turns each (x, y) into (300·log10 x, −300·log10 y). For example (10, 100) becomes (300,
    // −600). Leaving out index leftOut gives the same curve without one reading, and the default
    // −1 matches no index, so every point is kept.
    QVector<QPointF> out;
    for (int i = 0; i < x.size(); ++i)
        if (i != leftOut)
            out << QPointF(300 * std::log10(x[i]), -300 * std::log10(y[i]));
    return out;
}

// The same curve clipped at the frame with nothing drawn again along its edges:
// what any chart draws.
class ClippedCurve : public SoundingCurve {
public:
    using SoundingCurve::SoundingCurve;

protected:
    // Reports no stretches along the frame, so the base class draws this curve with nothing added
    // along the edges. The edge test compares the real curve against this one pixel by pixel.
    QList<Stretch> stretchesAlongTheFrame(const QVector<QPointF>&, int, double) const override { return {}; }
};

// Drags the graph by `by` pixels, press, moves and release arriving at the window as the
// platform delivers them.
void dragGraph(QCustomPlot* plot, const QPoint& by)
{
    // The events go to the QWindow rather than the widget, so they take the same path as platform
    // input. With by = (0, 0) the press and release land on the same point and the range should
    // not move.
    QWindow* window = plot->window()->windowHandle();
    // The drag starts at the centre of the axis rect, mapped into window coordinates, so the press
    // lands on the plotting area and not on an axis or the legend.
    const QPoint start = plot->mapTo(plot->window(), plot->axisRect()->rect().center());
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // A halfway move comes before the final one, so the plot sees motion between press and
    // release. QPoint division rounds, so (4, 4) gives a first step of (2, 2).
    QTest::mouseMove(window, start + by / 2);
    QTest::mouseMove(window, start + by);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + by);
}

} // namespace

// Test class. The private slots run in declaration order, and each slot builds its own Fixture, so
// no window state carries over between tests. Only the globals that init resets are shared.
class Tst_graph : public QObject {
    Q_OBJECT

    // One window per test, with its own home and settings file.
    struct Fixture {
        // Members are initialised before this body runs, so the window already exists when
        // findChild looks up the sounding plot, the layer chart and the model grid by object name.
        // Passing false lets pictures resize the window before it is first shown.
        explicit Fixture(bool show = true)
        {
            if (show)
                window.show();
            plot = window.findChild<QCustomPlot*>(QStringLiteral("zedGraphControl1"));
            chart = window.findChild<QCustomPlot*>(QStringLiteral("chart2"));
            model = window.findChild<EntryRowGrid*>(QStringLiteral("dataGridView1"));
        }
        // Returns the first plottable with that name cast to QCPCurve, or null when no plottable
        // has the name or it is not a curve. The caller must check for null before using it.
        QCPCurve* curve(const QString& name) const
        {
            for (int i = 0; i < plot->plottableCount(); ++i)
                if (plot->plottable(i)->name() == name)
                    return qobject_cast<QCPCurve*>(plot->plottable(i));
            return nullptr;
        }
        // Plottable names of the sounding plot in creation order, so comparisons also pin the
        // order Field, Calculated, Model.
        QStringList curveNames() const
        {
            QStringList out;
            for (int i = 0; i < plot->plottableCount(); ++i)
                out << plot->plottable(i)->name();
            return out;
        }
        // Names of the layer column's series in plottable order, one per model layer.
        QStringList layerNames() const
        {
            QStringList out;
            for (int i = 0; i < chart->plottableCount(); ++i)
                out << chart->plottable(i)->name();
            return out;
        }
        // Reads the value of the first data point of each layer-column series, taking each
        // plottable to be a QCPBars. The stacked bars give each layer's drawn thickness, for
        // example 2, 8, 52 for the example model.
        QList<double> layerValues() const
        {
            QList<double> out;
            for (int i = 0; i < chart->plottableCount(); ++i)
                out << qobject_cast<QCPBars*>(chart->plottable(i))->data()->at(0)->value;
            return out;
        }
        // Model table rows: thickness text or number, resistivity.
        void setModel(const QList<std::pair<QVariant, QVariant>>& rows)
        {
            // Column 0 holds the 1-based row number, column 1 the thickness and column 2 the
            // resistivity. QVariant values let a test put text such as "inf", "1,5" or an empty
            // string into a cell as well as numbers.
            model->setValueRowCount(int(rows.size()));
            for (int i = 0; i < rows.size(); ++i) {
                model->setCellValue(i, 0, i + 1);
                model->setCellValue(i, 1, rows[i].first);
                model->setCellValue(i, 2, rows[i].second);
            }
        }
        // Model table rows from a model vector: the thicknesses, then the resistivities.
        void setModelVector(const QList<double>& x)
        {
            // For a vector of length 2n−1, n = (length + 1) / 2. For example {2, 8, 100, 20, 500}
            // gives n = 3 and the rows (2, 100), (8, 20), ("inf", 500): the last row takes "inf"
            // in place of a thickness, and resistivity i is read from x[n−1+i]. An empty vector
            // gives n = 0 and an empty table.
            const int n = int(x.size() + 1) / 2;
            QList<std::pair<QVariant, QVariant>> rows;
            for (int i = 0; i < n; ++i)
                rows.append({i + 1 < n ? QVariant(x[i]) : QVariant(QStringLiteral("inf")), x[n - 1 + i]});
            setModel(rows);
        }
        // Draws readings alone (no calculated values), or with the calculated curve and the model.
        void draw(const QList<double>& spacings, const QList<double>& readings, const QList<double>& calculated,
                  const QList<double>& x)
        {
            // Mode 1 draws the readings only. When calculated values are given, the mode becomes
            // 2, and RRR, Numlay and the table are set first, because CreateGraph reads them
            // during the call.
            int ik = 1;
            if (!calculated.isEmpty()) {
                ik = 2;
                RRR = vec(calculated);
                // Numlay follows the same rule as setModelVector, for example 5 entries give 3
                // layers.
                Numlay = int(x.size() + 1) / 2;
                setModelVector(x);
            }
            // CreateGraph takes the readings first and the spacings second, the reverse of this
            // helper's parameter order.
            window.CreateGraph(vec(readings), vec(spacings), vec(x), int(spacings.size()), ik);
        }
        // Declaration order matters here. The home exists before the window, so the window's
        // settings file lies inside it, and the ui is built before the window takes its address.
        TemporaryHome home;
        RecordingUi ui;
        frmMain window{&ui};
        QCustomPlot* plot = nullptr;
        QCustomPlot* chart = nullptr;
        EntryRowGrid* model = nullptr;
    };

    // The example sounding: first ranging gives X 1..1000; thicknesses 2, 8 and resistivities 100, 20, 500.
    void drawExample(Fixture& f)
    {
        // The globals and the table must be set before CreateGraph for the calculated curve, the
        // model and the layer column to be drawn from them.
        const real_1d_array ab = vec({1, 3, 10, 30, 100, 300});
        const real_1d_array rho = vec({90, 60, 30, 40, 120, 300});
        RRR = vec({95, 55, 32, 45, 110, 280});
        Numlay = 3;
        f.setModel({{2.0, 100.0}, {8.0, 20.0}, {QStringLiteral("inf"), 500.0}});
        f.window.CreateGraph(rho, ab, vec({2, 8, 100, 20, 500}), 6, 2);
    }

private slots:
    // Points the seed-settings lookup at the test binary's folder for the whole run.
    // unreadableSettingsDrawWithTheLastRead changes it temporarily and restores it.
    void initTestCase() { SetSeedFolders({QCoreApplication::applicationDirPath()}); }
    void init()
    {
        // Puts back the C locale, because layerNamesFollowTheLocale switches to German and the
        // layer-name strings in other tests expect '.' as the decimal separator.
        QLocale::setDefault(QLocale::c());
        // Numlay and RRR are globals that CreateGraph reads, so a test that sets them would
        // otherwise leak into the next.
        Numlay = 0;
        RRR.setlength(0);
    }

    // A freshly shown window draws the blank graph: one Field curve of two points at (1, 1), log
    // axes, titles from the built-in seed settings, and no layer column.
    void blankStartUpGraph()
    {
        Fixture f;
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(f.curveNames(), QStringList{QStringLiteral("Field")});
        QCOMPARE(points(f.curve(QStringLiteral("Field"))), (QList<QPointF>{{1, 1}, {1, 1}}));
        QCOMPARE(f.curve(QStringLiteral("Field"))->scatterStyle().shape(), QCPScatterStyle::ssCircle);
        QCOMPARE(f.plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
        QCOMPARE(f.plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
        GraphProperties seed;
        ReadBuiltInSettings(&seed);
        QCOMPARE(f.plot->xAxis->label(), seed.XLabelText());
        QCOMPARE(f.plot->yAxis->label(), seed.YLabelText());
        QCOMPARE(f.plot->findChild<QCPTextElement*>()->text(), seed.ChartLabelText());
        QCOMPARE(f.chart->plottableCount(), 0);
    }

    // Saves the test settings before drawing, because the graph takes its styles from the settings
    // file at draw time.
    void threeCurvesWithTheirStyles()
    {
        Fixture f;
        const GraphProperties s = testSettings();
        frmMain::SaveAppSettings(&s);
        drawExample(f);
        QVERIFY(f.ui.messages().isEmpty());

        // The legend has one entry per curve, and the field's entry comes first.
        QCOMPARE(f.curveNames(), (QStringList{"Field", "Calculated", "Model"}));
        QCOMPARE(f.plot->legend->itemCount(), 3);
        QCOMPARE(qobject_cast<QCPPlottableLegendItem*>(f.plot->legend->item(0))->plottable()->name(), QStringLiteral("Field"));

        auto* field = static_cast<SoundingCurve*>(f.curve(QStringLiteral("Field")));
        QCOMPARE(points(field), pointsOf(vec({1, 3, 10, 30, 100, 300}), vec({90, 60, 30, 40, 120, 300}), 6));
        QCOMPARE(field->pen().color(), QColor(0, 128, 0));
        QCOMPARE(field->scatterStyle().shape(), QCPScatterStyle::ssCircle);
        QCOMPARE(field->scatterStyle().brush().color(), QColor(0, 128, 0));
        QCOMPARE(field->scatterStyle().pen().color(), QColor(0, 128, 0));
        QCOMPARE(field->lineStyle(), QCPCurve::lsLine);
        // Both the field and calculated curves are smoothed, while the model stays stepwise.
        QVERIFY(field->isSmooth());

        auto* calculated = static_cast<SoundingCurve*>(f.curve(QStringLiteral("Calculated")));
        QCOMPARE(points(calculated), pointsOf(vec({1, 3, 10, 30, 100, 300}), RRR, 6));
        QCOMPARE(calculated->pen().color(), QColor(0, 0, 255));
        QCOMPARE(calculated->pen().widthF(), 3.0);
        QCOMPARE(calculated->scatterStyle().shape(), QCPScatterStyle::ssNone);
        QCOMPARE(calculated->lineStyle(), QCPCurve::lsLine);
        QVERIFY(calculated->isSmooth());

        auto* model = static_cast<SoundingCurve*>(f.curve(QStringLiteral("Model")));
        // The model draws as steps. It starts at x = 0.1 (see modelLeftEnd) at 100, drops at the
        // first interface x = 2 to 20, rises at 2 + 8 = 10 to 500, and runs to the range's right
        // end at 1000.
        QCOMPARE(points(model), (QList<QPointF>{{0.1, 100}, {2, 100}, {2, 20}, {10, 20}, {10, 500}, {1000, 500}}));
        QCOMPARE(model->pen().color(), QColor(255, 0, 0));
        QCOMPARE(model->pen().style(), Qt::DashDotLine);
        QCOMPARE(model->pen().widthF(), 4.0);
        QCOMPARE(model->lineStyle(), QCPCurve::lsNone); // MLineVisibility false
        QVERIFY(!model->isSmooth());

        // Axes: titles, colours, log scales, and the second ranging taking in the model's left end.
        QCOMPARE(f.plot->findChild<QCPTextElement*>()->text(), QStringLiteral("Test title"));
        QCOMPARE(f.plot->xAxis->label(), QStringLiteral("AB/2 (m)"));
        QCOMPARE(f.plot->yAxis->label(), QStringLiteral("Rho a (ohm-m)"));
        QCOMPARE(f.plot->xAxis->basePen().color(), QColor(10, 20, 30));
        // The axis line alone: the tick marks keep the control's colour, and the Y axis line too.
        QCOMPARE(f.plot->xAxis->tickPen().color(), QColor(Qt::black));
        QCOMPARE(f.plot->xAxis->subTickPen().color(), QColor(Qt::black));
        QCOMPARE(f.plot->yAxis->basePen().color(), QColor(Qt::black));
        QCOMPARE(f.plot->xAxis->labelColor(), QColor(40, 50, 60));
        // The X range starts at 0.1 rather than the first spacing 1, because the second ranging
        // takes in the model's left end.
        QCOMPARE(f.plot->xAxis->range(), QCPRange(0.1, 1000));
        QCOMPARE(f.plot->yAxis->range(), QCPRange(10, 1000));
        QCOMPARE(f.plot->xAxis->grid()->pen().color(), QColor(128, 128, 128));
        QCOMPARE(f.plot->yAxis->grid()->subGridPen().color(), QColor(211, 211, 211));
        QVERIFY(f.plot->yAxis->grid()->subGridVisible());
        // Only the top axis shows ticks among the two secondary axes.
        QVERIFY(!f.plot->yAxis2->ticks());
        QVERIFY(f.plot->xAxis2->ticks());

        // The layer column.
        QCOMPARE(f.layerNames(), (QStringList{"1    - 100Ohm-m", "2    - 20Ohm-m", "3    - 500Ohm-m"}));
        // The first two bars are the thicknesses 2 and 8, and the half-space bar is 52. The
        // column's value axis ends at that bar's value and is reversed, so depth grows downwards.
        QCOMPARE(f.layerValues(), (QList<double>{2, 8, 52}));
        QCOMPARE(f.chart->yAxis->range().upper, 52.0);
        QVERIFY(f.chart->yAxis->rangeReversed());
        // The bars are stacked: layer 3 sits on layer 2.
        QCOMPARE(qobject_cast<QCPBars*>(f.chart->plottable(2))->barBelow(), qobject_cast<QCPBars*>(f.chart->plottable(1)));
        QStringList legend;
        for (int i = 0; i < f.chart->legend->elementCount(); ++i)
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(f.chart->legend->elementAt(i)))
                legend << item->plottable()->name();
        // The column's legend lists the layers in the reverse of plottable order, with the deepest
        // layer first. Only plottable items are collected, so other legend elements are skipped.
        QCOMPARE(legend, (QStringList{"3    - 500Ohm-m", "2    - 20Ohm-m", "1    - 100Ohm-m"}));
    }

    // The model's left end, traced through the rows. It is 1 by default. With a first spacing of 1
    // it is 0.1. When the first thickness, 0.05, also lies left of 0.1, it drops to 0.01.
    void modelLeftEnd_data()
    {
        QTest::addColumn<double>("firstSpacing");
        QTest::addColumn<double>("firstThickness");
        QTest::addColumn<double>("leftEnd");
        QTest::newRow("neither test") << 1.5 << 2.0 << 1.0;
        QTest::newRow("spacing test") << 1.0 << 2.0 << 0.1;
        QTest::newRow("both tests") << 1.0 << 0.05 << 0.01;
    }
    void modelLeftEnd()
    {
        QFETCH(double, firstSpacing);
        QFETCH(double, firstThickness);
        QFETCH(double, leftEnd);
        Fixture f;
        RRR = vec({10, 20, 30});
        Numlay = 2;
        f.setModel({{firstThickness, 10.0}, {QStringLiteral("inf"), 30.0}});
        // The model vector passed to CreateGraph matches the table, {thickness, 10, 30}, and it
        // also carries the resistivities of the two layers.
        f.window.CreateGraph(vec({10, 20, 30}), vec({firstSpacing, 10, 100}), vec({firstThickness, 10, 30}), 3, 2);
        QVERIFY(f.ui.messages().isEmpty());
        const QList<QPointF> model = points(f.curve(QStringLiteral("Model")));
        QCOMPARE(model.first(), QPointF(leftEnd, 10));
        // The model ends at (100, 30): the half-space resistivity at the right end of the X range,
        // which here is the last spacing, 100.
        QCOMPARE(model.last(), QPointF(100, 30));
    }

    // An interface at 2000 m lies beyond the readings' X range, which ends at 1000. The model
    // still steps at 2000, the half-space segment runs back to 1000, and the axis upper bound
    // widens to 10000 so that the step is shown.
    void interfaceBeyondTheXRangeWidensIt()
    {
        Fixture f;
        RRR = vec({10, 20, 30});
        Numlay = 2;
        f.setModel({{2000.0, 100.0}, {QStringLiteral("inf"), 10.0}});
        f.window.CreateGraph(vec({10, 20, 30}), vec({2, 20, 300}), vec({2000, 100, 10}), 3, 2);
        QCOMPARE(points(f.curve(QStringLiteral("Model"))),
                 (QList<QPointF>{{1, 100}, {2000, 100}, {2000, 10}, {1000, 10}}));
        QCOMPARE(f.plot->xAxis->range().upper, 10000.0);
    }

    void oneLayerModel()
    {
        Fixture f;
        RRR = vec({10, 20});
        Numlay = 1;
        f.setModel({{QStringLiteral("inf"), 55.5}});
        f.window.CreateGraph(vec({10, 20}), vec({1.5, 10}), vec({55.5}), 2, 2);
        QVERIFY(f.ui.messages().isEmpty());
        // Second test compares the left end (1) with the only entry, the resistivity: no division.
        QCOMPARE(points(f.curve(QStringLiteral("Model"))), (QList<QPointF>{{1, 55.5}, {10, 55.5}}));
        // The half-space is drawn 50 m thick: the bar and the axis reach twice that.
        QCOMPARE(f.layerNames(), QStringList{QStringLiteral("1    - 55.5Ohm-m")});
        QCOMPARE(f.layerValues(), QList<double>{100});
        QCOMPARE(f.chart->yAxis->range().upper, 100.0);
    }

    // Mode 1 with Numlay 2 and a filled table draws only the field curve, yet the layer column is
    // still built from the table. 12.341 is shown as 12.35, and the half-space bar is 30.
    void fieldAloneButColumnDrawnWhenModeIsOne()
    {
        Fixture f;
        Numlay = 2;
        f.setModel({{5.0, 12.341}, {QStringLiteral("inf"), 3.0}});
        f.window.CreateGraph(vec({10, 20}), vec({1, 10}), vec({5, 12.341, 3}), 2, 1);
        QCOMPARE(f.curveNames(), QStringList{QStringLiteral("Field")});
        QCOMPARE(f.layerNames(), (QStringList{"1    - 12.35Ohm-m", "2    - 3Ohm-m"}));
        QCOMPARE(f.layerValues(), (QList<double>{5, 30}));
    }

    void layerNamesFollowTheLocale()
    {
        Fixture f;
        // Switched after the Fixture exists, so the table's text "1,5" and "12,341" are parsed,
        // and the names formatted, with ',' as the decimal separator.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Numlay = 2;
        f.setModel({{QStringLiteral("1,5"), 1234.561}, {QStringLiteral("inf"), QStringLiteral("12,341")}});
        // The model vector is empty, yet the column is still drawn, which shows that it is built
        // from the table and not from this argument.
        f.window.CreateGraph(vec({10, 20}), vec({1, 10}), vec({}), 2, 1);
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(f.layerNames(), (QStringList{"1    - 1234,57Ohm-m", "2    - 12,35Ohm-m"}));
    }

    // With Numlay 0 and an empty table, the earlier column is kept unchanged instead of being
    // cleared.
    void columnLeftAloneWithoutLayers()
    {
        Fixture f;
        drawExample(f);
        const QStringList before = f.layerNames();
        Numlay = 0;
        f.model->setValueRowCount(0);
        f.window.CreateGraph(vec({10, 20}), vec({1, 10}), vec({}), 2, 1);
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(f.layerNames(), before);
        QCOMPARE(f.layerValues(), (QList<double>{2, 8, 52}));
    }

    // One bad cell per row: text where a thickness belongs, an empty resistivity, and a null
    // QVariant as a resistivity.
    void badModelCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text thickness") << 1 << 1 << QVariant(QStringLiteral("abc"));
        QTest::newRow("empty resistivity") << 2 << 2 << QVariant(QString());
        QTest::newRow("no resistivity") << 0 << 2 << QVariant();
    }
    void badModelCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        Fixture f;
        drawExample(f);
        f.model->setCellValue(row, column, value);
        // The plottables are cleared first, so the three curves found afterwards can only come
        // from this second CreateGraph call.
        f.plot->clearPlottables();
        f.window.CreateGraph(vec({90, 60, 30, 40, 120, 300}), vec({1, 3, 10, 30, 100, 300}), vec({2, 8, 100, 20, 500}), 6, 2);
        // RecordingUi records each message as title and text joined by '|'. Exactly one message is
        // expected, naming the input grid.
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Data entry error!|Invalid data in input grid")});
        // The sounding graph was redrawn; the column keeps its series.
        QCOMPARE(f.curveNames(), (QStringList{"Field", "Calculated", "Model"}));
        // The bad cell leaves the layer column as the first draw made it.
        QCOMPARE(f.layerValues(), (QList<double>{2, 8, 52}));
    }

    // Zero and negative values have no place on log axes; they are left out of the picture, nothing fails.
    void nonPositiveValuesAreDrawnWithoutFailing()
    {
        Fixture f;
        RRR = vec({-1, 0, 20, 30});
        Numlay = 3;
        f.setModel({{0.0, -10.0}, {-2.0, 0.0}, {QStringLiteral("inf"), 30.0}});
        // Zero and negative spacings, readings, RRR values, thicknesses and resistivities at once.
        // No message is raised and all three curves exist.
        f.window.CreateGraph(vec({-5, 0, 20, 30}), vec({0, -1, 10, 100}), vec({0, -2, -10, 0, 30}), 4, 2);
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(f.curveNames(), (QStringList{"Field", "Calculated", "Model"}));
        // The bar values follow the table's thicknesses, 0 and −2, and the half-space bar comes
        // out at −12.
        QCOMPARE(f.layerValues(), (QList<double>{0, -2, -12}));
        // Grabbing the panel forces a full paint, so a failure while painting the non-positive
        // points would show up here.
        QVERIFY(!f.window.findChild<QWidget*>(QStringLiteral("panel4"))->grab().isNull());
    }

    void noReadingsStopsBeforeTheModel()
    {
        Fixture f;
        Numlay = 2;
        f.setModel({{2.0, 10.0}, {QStringLiteral("inf"), 30.0}});
        // No readings in mode 2: exactly one message, a field curve without data, the calculated
        // curve but no model, and no layer column, so drawing stops before the model.
        f.window.CreateGraph(vec({}), vec({}), vec({2, 10, 30}), 0, 2);
        QCOMPARE(f.ui.messages().size(), 1);
        QCOMPARE(f.curveNames(), (QStringList{"Field", "Calculated"}));
        QCOMPARE(f.curve(QStringLiteral("Field"))->dataCount(), 0);
        QCOMPARE(f.chart->plottableCount(), 0);
    }

    // A redraw whose settings file cannot be read draws with the settings read last,
    // says so once without blaming the table, and leaves the file as it is.
    void unreadableSettingsDrawWithTheLastRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The first row is cut-off XML. The second is well-formed but gives an int setting the
        // value 2.5.
        QTest::newRow("malformed, no seed") << QByteArray("<Settings>");
        QTest::newRow("a width that is no whole number")
            << QByteArray("<Settings><Section name=\"LineProperty\"><Setting name=\"cWidth\" type=\"int\">2.5</Setting>"
                          "</Section></Settings>");
    }
    void unreadableSettingsDrawWithTheLastRead()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        const GraphProperties s = testSettings();
        frmMain::SaveAppSettings(&s);
        drawExample(f);
        // With the seed folder pointed at the empty home, no built-in seed can take the place of
        // the bad file.
        SetSeedFolders({f.home.path()}); // no seed there
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Two draws after the file is spoiled check that the message comes once, not once per
        // draw. The second draw's three points show that drawing went on.
        f.window.CreateGraph(vec({5, 7}), vec({1, 2}), vec({}), 2, 1);
        f.window.CreateGraph(vec({5, 7, 9}), vec({1, 2, 4}), vec({}), 3, 1);
        // The seed folders are restored before any check, so a failing QCOMPARE, which returns
        // early, cannot leave later tests without a seed.
        SetSeedFolders({QCoreApplication::applicationDirPath()});
        QCOMPARE(f.ui.messages().size(), 1);
        // The message must start with the application's own title rather than the table's error
        // title, name the settings file with native separators, and say that the last-read
        // settings are used.
        QVERIFY2(f.ui.messages()[0].startsWith(QStringLiteral("Vellora|"))
                     && f.ui.messages()[0].contains(QDir::toNativeSeparators(SettingsFilePath()))
                     && f.ui.messages()[0].contains(QStringLiteral("read last")),
                 qPrintable(f.ui.messages()[0]));
        QCOMPARE(f.curveNames(), QStringList{QStringLiteral("Field")});
        QCOMPARE(f.curve(QStringLiteral("Field"))->dataCount(), 3);
        // The title and field colour are still those of the test settings saved before the file
        // was spoiled.
        QCOMPARE(f.plot->findChild<QCPTextElement*>()->text(), QStringLiteral("Test title"));
        QCOMPARE(f.curve(QStringLiteral("Field"))->pen().color(), QColor(0, 128, 0));
        // The unreadable file is left byte for byte as it was written.
        QCOMPARE(fileBytes(SettingsFilePath()), content);
    }

    // Edits reach the graph only once applied, and then at the next drawing.
    void settingsReachTheGraphThroughApply()
    {
        Fixture f;
        auto* grid = f.window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"));
        auto* title = f.plot->findChild<QCPTextElement*>();
        const QString before = title->text();
        grid->setPropertyValue(QStringLiteral("ChartLabelText"), QStringLiteral("Edited"));
        // PlotBlank before Apply shows that an edit in the property grid alone does not reach the
        // graph.
        f.window.PlotBlank();
        QCOMPARE(title->text(), before);
        // Apply stores the settings but does not redraw, so the title changes only at the next
        // PlotBlank.
        f.window.findChild<QPushButton*>(QStringLiteral("cmdApplySettings"))->click();
        QCOMPARE(title->text(), before);
        f.window.PlotBlank();
        QCOMPARE(title->text(), QStringLiteral("Edited"));
        QVERIFY(f.ui.messages().isEmpty());
    }

    // Labels are whole numbers with no digit grouping, 0.5 rounds to "1", and ticks at 0.1 and
    // below get an empty label.
    void tickLabels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << 1.0 << "1";
        QTest::newRow("10") << 10.0 << "10";
        QTest::newRow("1000 without grouping") << 1000.0 << "1000";
        QTest::newRow("100000") << 100000.0 << "100000";
        QTest::newRow("0.5 rounds up") << 0.5 << "1";
        QTest::newRow("0.1 no label") << 0.1 << "";
        QTest::newRow("0.01 no label") << 0.01 << "";
    }
    void tickLabels()
    {
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(WholeNumberLogTicker::label(value), label);
    }

    // Labelled major ticks at powers of ten alone, in the window, for soundings of about one decade.
    void logAxesLabelDecadesOnly_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<QStringList>("xLabels");
        QTest::addColumn<QStringList>("yLabels");
        QTest::newRow("30 to 76 ohm-m") << QList<double>{1, 2, 5, 10, 20, 50, 100}
                                        << QList<double>{30, 35, 48, 60, 70, 74, 76} << QStringList{"1", "10", "100"}
                                        << QStringList{"10", "100"};
        QTest::newRow("1 to 3 m") << QList<double>{1, 1.5, 2, 2.5, 3} << QList<double>{120, 80, 45, 20, 9}
                                  << QStringList{"1", "10"} << QStringList{"1", "10", "100", "1000"};
        QTest::newRow("0.25 to 0.85 ohm-m") << QList<double>{1, 2, 5, 10, 20, 50, 100}
                                            << QList<double>{0.25, 0.3, 0.42, 0.55, 0.7, 0.8, 0.85}
                                            << QStringList{"1", "10", "100"} << QStringList{"", "1"};
        QTest::newRow("1 to 1000 m") << QList<double>{1, 10, 100, 1000} << QList<double>{1500, 150, 15, 1.5}
                                     << QStringList{"1", "10", "100", "1000"}
                                     << QStringList{"1", "10", "100", "1000", "10000"};
    }
    void logAxesLabelDecadesOnly()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, readings);
        QFETCH(QStringList, xLabels);
        QFETCH(QStringList, yLabels);
        Fixture f;
        real_1d_array ab, rho;
        // setcontent copies the list's values into the array, so the lists may go out of scope
        // afterwards.
        ab.setcontent(spacings.size(), spacings.constData());
        rho.setcontent(readings.size(), readings.constData());
        f.window.CreateGraph(rho, ab, vec({}), int(spacings.size()), 1);
        QVERIFY(f.ui.messages().isEmpty());
        for (QCPAxis* axis : {f.plot->xAxis, f.plot->yAxis}) {
            // A tick is a power of ten exactly when rounding its log10 and raising ten to it gives
            // the tick back. For example 100 gives log10 = 2 and 10² = 100, while 200 would give
            // 10²·³ ≈ 200 rounded to 10² = 100 and fail.
            for (double tick : axis->tickVector())
                QCOMPARE(std::pow(10.0, std::round(std::log10(tick))), tick);
        }
        // For 0.25 to 0.85 ohm-m the lower Y tick is 0.1 with an empty label, matching the
        // ticker's rule for values below 0.5.
        QCOMPARE(f.plot->xAxis->tickVectorLabels().toList(), xLabels);
        QCOMPARE(f.plot->yAxis->tickVectorLabels().toList(), yLabels);
        // The chart leaves out a label that would cross the widget's edge: every label fits.
        const QFontMetrics metrics(f.plot->xAxis->tickLabelFont());
        const QVector<double> ticks = f.plot->xAxis->tickVector();
        // xLabels[i] is indexed by tick, which holds because the comparison above has already
        // matched the label list to the ticks one to one.
        for (int i = 0; i < ticks.size(); ++i) {
            // A label is centred on its tick, so it fits when half its advance on each side of the
            // tick's pixel stays between 0 and the plot's width.
            const double half = metrics.horizontalAdvance(xLabels[i]) / 2.0;
            const double at = f.plot->xAxis->coordToPixel(ticks[i]);
            QVERIFY2(at - half >= 0 && at + half <= f.plot->width(),
                     qPrintable(QStringLiteral("'%1' at %2 in %3").arg(xLabels[i]).arg(at).arg(f.plot->width())));
        }
    }

    // The ticker itself: decades only, minor ticks at 2..9 times a decade.
    void decadeTicker_data()
    {
        // The ticker yields only decades as major ticks, and the integer multiples 2 to 9 of a
        // decade as minor ticks.
        QTest::addColumn<QCPRange>("range");
        QTest::addColumn<QList<double>>("ticks");
        QTest::addColumn<QList<double>>("subTicks");
        QTest::newRow("one decade") << QCPRange(10, 100) << QList<double>{10, 100}
                                    << QList<double>{20, 30, 40, 50, 60, 70, 80, 90};
        QTest::newRow("inside a decade") << QCPRange(25, 55) << QList<double>{} << QList<double>{30, 40, 50};
        // Minor ticks between 0.5 and 1 come from the decade 0.1 (5·0.1 to 9·0.1), and those after
        // 1 from the decade 1, cut at the range end 3.
        QTest::newRow("across a decade") << QCPRange(0.5, 3) << QList<double>{1} << QList<double>{0.5, 0.6, 0.7, 0.8, 0.9, 2, 3};
        // Forty decades give a major tick every fourth decade, eleven in all. An empty expected
        // list skips the minor-tick check.
        QTest::newRow("forty decades") << QCPRange(1e-20, 1e20)
                                       << QList<double>{1e-20, 1e-16, 1e-12, 1e-8, 1e-4, 1, 1e4, 1e8, 1e12, 1e16, 1e20}
                                       << QList<double>{};
    }
    void decadeTicker()
    {
        QFETCH(QCPRange, range);
        QFETCH(QList<double>, ticks);
        QFETCH(QList<double>, subTicks);
        WholeNumberLogTicker ticker;
        QVector<double> major, minor;
        QVector<QString> labels;
        // generate fills the major ticks, minor ticks and labels through its output arguments,
        // with precision 0 and the C locale.
        ticker.generate(range, QLocale::c(), QLatin1Char('g'), 0, major, &minor, &labels);
        QCOMPARE(major.size(), ticks.size());
        for (int i = 0; i < ticks.size(); ++i)
            QVERIFY2(qFuzzyCompare(major[i], ticks[i]), qPrintable(QString::number(major[i])));
        if (!subTicks.isEmpty()) {
            QCOMPARE(minor.size(), subTicks.size());
            for (int i = 0; i < subTicks.size(); ++i)
                QVERIFY2(qFuzzyCompare(minor[i], subTicks[i]), qPrintable(QString::number(minor[i])));
        }
    }

    // Field over calculated over model: a wide calculated line through the field
    // points leaves the field symbols showing.
    void fieldCurveDrawnOnTop()
    {
        Fixture f;
        GraphProperties s = testSettings();
        s.setCLineWidth(6);
        s.setMLineVisibility(true);
        frmMain::SaveAppSettings(&s);
        drawExample(f);
        // Setting RRR to the readings puts the 6-pixel calculated line straight through every
        // field symbol, so only drawing order decides what shows on top.
        RRR = vec({90, 60, 30, 40, 120, 300});
        f.window.CreateGraph(vec({90, 60, 30, 40, 120, 300}), vec({1, 3, 10, 30, 100, 300}), vec({2, 8, 100, 20, 500}),
                             6, 2);
        QVERIFY(f.ui.messages().isEmpty());
        // Children of a layer are drawn in list order, so a higher index paints over a lower one.
        const QList<QCPLayerable*> order = f.curve(QStringLiteral("Field"))->layer()->children();
        QVERIFY(order.indexOf(f.curve(QStringLiteral("Field"))) > order.indexOf(f.curve(QStringLiteral("Calculated"))));
        QVERIFY(order.indexOf(f.curve(QStringLiteral("Calculated"))) > order.indexOf(f.curve(QStringLiteral("Model"))));
        const QImage image = f.plot->toPixmap(0, 0, 1.0).toImage();
        const QPointF p = f.curve(QStringLiteral("Field"))->coordsToPixels(10, 30);
        // The reading (10, 30) is one where the wide calculated line crosses the symbol, and the
        // pixel at its centre must still be the field green.
        QCOMPARE(image.pixelColor(p.toPoint()), QColor(0, 128, 0));
    }

    // A reading on the end of a decade range, or in a corner, shows its whole symbol:
    // on screen and in the picture for print, at the window's usual widths.
    void fieldSymbolsDrawnWhole_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("readings");
        // Passed on to Fixture::draw, which picks mode 1 when this list is empty.
        QTest::addColumn<QList<double>>("calculated"); // empty: field curve alone (ik 1)
        QTest::addColumn<QList<double>>("model");      // thicknesses, then resistivities
        QTest::addColumn<int>("width");
        QTest::newRow("left and right ends") << QList<double>{1, 3, 10, 30, 100} << QList<double>{25, 40, 30, 45, 60}
                                             << QList<double>{} << QList<double>{} << 1250;
        QTest::newRow("bottom and top ends") << QList<double>{1.5, 3, 6, 15, 40} << QList<double>{10, 25, 100, 40, 20}
                                             << QList<double>{} << QList<double>{} << 1250;
        QTest::newRow("corners, 800 wide") << QList<double>{1, 5, 10} << QList<double>{1000, 300, 100}
                                           << QList<double>{} << QList<double>{} << 800;
        QTest::newRow("calculation, top right corner")
            << QList<double>{1, 10, 100} << QList<double>{10, 50, 1000} << QList<double>{12, 60, 900}
            << QList<double>{3, 10, 1000} << 1250;
        QTest::newRow("calculation, bottom right corner, 800 wide")
            << QList<double>{1.5, 10, 100} << QList<double>{300, 50, 10} << QList<double>{280, 60, 12}
            << QList<double>{2, 300, 10} << 800;
    }
    void fieldSymbolsDrawnWhole()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, readings);
        QFETCH(QList<double>, calculated);
        QFETCH(QList<double>, model);
        QFETCH(int, width);
        Fixture f;
        const GraphProperties s = testSettings();
        frmMain::SaveAppSettings(&s);
        // The width is checked after resizing, because a window minimum could silently refuse the
        // size and void the test.
        f.window.resize(width, f.window.height());
        QCOMPARE(f.window.width(), width);
        f.draw(spacings, readings, calculated, model);
        QVERIFY(f.ui.messages().isEmpty());

        const QCPCurve* field = f.curve(QStringLiteral("Field"));
        const QColor colour = s.FLineColor();
        // Reach is half the symbol size plus half its outline pen. For example a size of 7 with a
        // 1-pixel pen reaches 3.5 + 0.5 = 4 pixels from the centre.
        const double reach = field->scatterStyle().size() / 2 + field->scatterStyle().pen().widthF() / 2;
        for (double scale : {1.0, 2.0}) { // the Word report takes the graph at twice its size
            // Both 1× and 2× pictures are checked, because the report takes the graph at twice its
            // size.
            const QImage image = f.plot->toPixmap(0, 0, scale).toImage();
            // Every pixel lying wholly inside a symbol's disc has the field colour, give or take
            // antialiasing (the chart draws antialiased shapes half a pixel down and right).
            const double inner = reach * scale - 0.75;
            const auto fieldColoured = [&](const QColor& c) {
                // Each channel may differ from the field colour by up to 32 to allow for
                // antialiasing blends inside the disc.
                return std::abs(c.red() - colour.red()) <= 32 && std::abs(c.green() - colour.green()) <= 32
                    && std::abs(c.blue() - colour.blue()) <= 32;
            };
            for (int i = 0; i < readings.size(); ++i) {
                // The 0.5-pixel shift follows the chart's antialiased drawing offset, and the sum
                // is scaled as a whole, so that offset doubles at scale 2.
                const QPointF centre = (field->coordsToPixels(spacings[i], readings[i]) + QPointF(0.5, 0.5)) * scale;
                QStringList wrong;
                // Scans the bounding square of the disc and keeps only pixels whose centre lies
                // within the inner radius.
                for (int y = int(std::floor(centre.y() - inner)); y <= int(std::ceil(centre.y() + inner)); ++y)
                    for (int x = int(std::floor(centre.x() - inner)); x <= int(std::ceil(centre.x() + inner)); ++x)
                        if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() <= inner
                            && !fieldColoured(image.pixelColor(x, y)))
                            wrong << QStringLiteral("(%1,%2) %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
                QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("reading %1 at %2 m, %3 ohm-m, scale %4: %5")
                                                          .arg(i)
                                                          .arg(spacings[i])
                                                          .arg(readings[i])
                                                          .arg(scale)
                                                          .arg(wrong.join(QStringLiteral(", ")))));
            }
        }
    }

    // A line lying on an edge of the frame shows there as elsewhere: its whole width
    // inside the frame, in its colour and dashes, and nothing of it outside the frame;
    // on screen and in the picture for print, at the window's usual widths.
    void linesOnTheFrameDrawnWhole_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<QList<double>>("calculated");
        QTest::addColumn<QList<double>>("model"); // thicknesses, then resistivities
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QPointF>("from"); // the stretch of the line on the edge, in data
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<int>("width");
        const QList<double> ab{1.5, 3, 6, 10, 25, 60, 150};
        const QList<double> rho{100, 130, 250, 600, 900, 700, 500};
        const QList<double> rrr{110, 140, 240, 580, 880, 720, 520};
        // Every sounding is repeated at the three window widths, so each row name carries its
        // width.
        for (int width : {1250, 960, 800}) {
            const auto row = [width](const char* name) {
                // newRow returns a reference that the lambda hands back as a pointer, so each call
                // can be dereferenced and fed with <<.
                return &QTest::newRow(qPrintable(QStringLiteral("%1, %2 wide").arg(QLatin1String(name)).arg(width)));
            };
            *row("model, bottom edge") << ab << QList<double>{110, 130, 250, 600, 900, 700, 500} << rrr << QList<double>{3, 8, 100, 300, 800} << "Model"
                                       << "bottom" << QPointF(1, 100) << QPointF(3, 100) << width;
            *row("model, top edge") << ab << rho << rrr << QList<double>{3, 8, 150, 300, 1000} << "Model"
                                    << "top" << QPointF(11, 1000) << QPointF(1000, 1000) << width;
            *row("model, left edge") << QList<double>{1, 3, 10, 30, 100} << QList<double>{40, 60, 90, 150, 200}
                                     << QList<double>{42, 58, 95, 140, 210} << QList<double>{0.001, 20, 50, 200, 80}
                                     << "Model"
                                     << "left" << QPointF(0.001, 55) << QPointF(0.001, 180) << width;
            *row("model, right edge") << QList<double>{1, 10, 100, 1000} << QList<double>{30, 50, 80, 60}
                                      << QList<double>{32, 48, 85, 55} << QList<double>{400, 600, 20, 90, 10}
                                      << "Model"
                                      << "right" << QPointF(1000, 12) << QPointF(1000, 75) << width;
            *row("calculated, bottom edge") << QList<double>{1, 2, 4, 10, 40} << QList<double>{105, 110, 120, 200, 500}
                                            << QList<double>{100, 100, 100, 210, 480} << QList<double>{3, 150, 800}
                                            << "Calculated"
                                            << "bottom" << QPointF(1.2, 100) << QPointF(3.5, 100) << width;
            *row("field line, top edge") << QList<double>{1, 3, 10, 30} << QList<double>{200, 1000, 1000, 1000}
                                         << QList<double>{} << QList<double>{} << "Field"
                                         << "top" << QPointF(4, 1000) << QPointF(25, 1000) << width;
        }
    }
    void linesOnTheFrameDrawnWhole()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, readings);
        QFETCH(QList<double>, calculated);
        QFETCH(QList<double>, model);
        QFETCH(QString, curve);
        QFETCH(QString, edge);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(int, width);
        Fixture f;
        GraphProperties s = testSettings();
        s.setMLineVisibility(true);
        // A dashed 5-pixel model line and a 4-pixel calculated line, wide enough that losing half
        // their width at the frame would be visible.
        s.setMLineWidth(5);
        s.setMLineStyle(Qt::DashLine);
        s.setCLineWidth(4);
        frmMain::SaveAppSettings(&s);
        f.window.resize(width, f.window.height());
        QCOMPARE(f.window.width(), width);
        f.draw(spacings, readings, calculated, model);
        QVERIFY(f.ui.messages().isEmpty());

        const QCPCurve* line = f.curve(curve);
        QVERIFY(line);
        const QColor colour = line->pen().color();
        // A zero-width pen draws 1 pixel, so the width used below is never less than 1.
        const double lineWidth = std::max(1.0, line->pen().widthF());
        const bool horizontal = edge == QLatin1String("top") || edge == QLatin1String("bottom");
        // The edge lies where the axis range ends; the stretch is checked away from its ends.
        const QPointF a = line->coordsToPixels(from.x(), from.y());
        const QPointF b = line->coordsToPixels(to.x(), to.y());
        // The stretch's ends must map to the same pixel row (top, bottom) or column (left, right),
        // or the data points do not run along an edge.
        QVERIFY2(horizontal ? qAbs(a.y() - b.y()) < 0.01 : qAbs(a.x() - b.x()) < 0.01, "the stretch lies along the edge");
        const QCPRange xPixels(f.plot->xAxis->coordToPixel(f.plot->xAxis->range().lower),
                               f.plot->xAxis->coordToPixel(f.plot->xAxis->range().upper));
        // Y pixels grow downwards, so the upper data bound maps to the smaller pixel.
        // yPixels.lower is therefore the top edge and yPixels.upper the bottom.
        const QCPRange yPixels(f.plot->yAxis->coordToPixel(f.plot->yAxis->range().upper),
                               f.plot->yAxis->coordToPixel(f.plot->yAxis->range().lower));
        const double edgeAt = horizontal ? a.y() : a.x();
        QVERIFY(qAbs(edgeAt - (horizontal ? (edge == QLatin1String("top") ? yPixels.lower : yPixels.upper)
                                           : (edge == QLatin1String("left") ? xPixels.lower : xPixels.upper)))
                < 0.01);
        // +1 for top and left, where pixel indices grow into the frame, and −1 for bottom and
        // right, where they grow out of it.
        const int inward = (edge == QLatin1String("top") || edge == QLatin1String("left")) ? 1 : -1;
        // Six pixels are dropped at each end of the stretch to stay clear of corners and of the
        // ends where the line leaves the edge. At least 10 pixels must remain.
        const double along0 = std::min(horizontal ? a.x() : a.y(), horizontal ? b.x() : b.y()) + 6;
        const double along1 = std::max(horizontal ? a.x() : a.y(), horizontal ? b.x() : b.y()) - 6;
        QVERIFY(along1 - along0 > 10);
        // The field symbols lie over the lines: the stretch is checked clear of them.
        const QCPCurve* field = f.curve(QStringLiteral("Field"));
        // Points closer than half a symbol plus the line width and 2 pixels to any reading are
        // skipped, since the field symbols are drawn over the lines.
        const double clear = field->scatterStyle().size() / 2 + lineWidth + 2;
        const auto underASymbol = [&](const QPointF& p) {
            for (int i = 0; i < spacings.size(); ++i)
                if (QLineF(p, field->coordsToPixels(spacings[i], readings[i])).length() < clear)
                    return true;
            return false;
        };

        const auto lineColoured = [&](const QColor& c) {
            // A tolerance of 40 per channel allows for antialiasing and dash ends.
            return std::abs(c.red() - colour.red()) <= 40 && std::abs(c.green() - colour.green()) <= 40
                && std::abs(c.blue() - colour.blue()) <= 40;
        };
        for (double scale : {1.0, 2.0}) {
            const QImage image = f.plot->toPixmap(0, 0, scale).toImage();
            // Pixel rows (or columns) of the edge: the frame's outermost one, and inward from it.
            const int edgePixel = int(std::floor((edgeAt + (inward > 0 ? 0.0 : 1.0)) * scale)) - (inward > 0 ? 0 : 1);
            int widest = 0;
            int coloured = 0;
            QStringList outside;
            int length = 0;
            for (int t = int(std::ceil(along0 * scale)); t <= int(std::floor(along1 * scale)); ++t) {
                // The symbol test works in unscaled pixels, so t is divided by the scale.
                if (underASymbol(horizontal ? QPointF(t / scale, edgeAt) : QPointF(edgeAt, t / scale)))
                    continue;
                ++length;
                const auto at = [&](int across) {
                    return horizontal ? image.pixelColor(t, across) : image.pixelColor(across, t);
                };
                int run = 0;
                // Counts line-coloured pixels over the line's scaled width plus 4, going inward
                // from the edge pixel. For example a 5-pixel line at scale 2 scans 14 pixels and
                // must show at least 10.
                for (int k = 0; k < int(std::ceil(lineWidth * scale)) + 4; ++k)
                    if (lineColoured(at(edgePixel + inward * k)))
                        ++run;
                widest = std::max(widest, run);
                coloured += run > 0;
                // Any line colour within 8 pixels outside the edge means the line spilled beyond
                // the frame.
                for (int k = 1; k <= 8; ++k)
                    if (lineColoured(at(edgePixel - inward * k)))
                        outside << QString::number(t);
            }
            const QString where = QStringLiteral("%1 on the %2 edge, scale %3").arg(curve, edge).arg(scale);
            // The widest run across the stretch must cover the line's whole scaled width, floored.
            QVERIFY2(widest >= int(std::floor(lineWidth * scale)),
                     qPrintable(QStringLiteral("%1: %2 px of %3 drawn").arg(where).arg(widest).arg(lineWidth * scale)));
            QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("%1: drawn outside the frame at %2")
                                                       .arg(where, outside.join(QLatin1Char(' ')))));
            // Dashed lines show dashes and gaps; solid ones all along.
            if (line->pen().style() == Qt::SolidLine)
                QVERIFY2(coloured == length, qPrintable(where));
            else
                QVERIFY2(coloured > length / 4 && coloured < length, qPrintable(where));
        }
    }

    // Only a stretch that runs along an edge of the frame is drawn otherwise than any
    // chart draws it, clipped at the frame: ends meeting an edge head-on reach it, and
    // after a drag nothing lying outside the frame is brought into it. Thin and thick
    // pens, on screen and in the picture for print.
    void onlyStretchesAlongAnEdgeDifferFromPlainClipping_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<QList<double>>("calculated");
        QTest::addColumn<QList<double>>("model"); // thicknesses, then resistivities
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QPointF>("from"); // the stretch on an edge, in data; none when null
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<QPoint>("drag");
        // Seven soundings times four pens times three drags, less the field rows with pens other
        // than 1, gives 75 rows.
        for (const EdgeSounding& c : edgeSoundings())
            for (int width : {1, 2, 12, 20})
                for (const QPoint& drag : {QPoint(0, 0), QPoint(4, 4), QPoint(-4, -4)}) {
                    if (QLatin1String(c.curve) == QLatin1String("Field") && width != 1)
                        continue; // the field line is always 1 px wide
                    // The drags (0, 0), (4, 4) and (−4, −4) differ in x, so the name keeps only
                    // drag.x.
                    QTest::addRow("%s, pen %d, dragged %d px", c.name, width, drag.x())
                        << c.spacings << c.readings << c.calculated << c.model << QString::fromLatin1(c.curve)
                        << c.from << c.to << width << drag;
                }
    }
    void onlyStretchesAlongAnEdgeDifferFromPlainClipping()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, readings);
        QFETCH(QList<double>, calculated);
        QFETCH(QList<double>, model);
        QFETCH(QString, curve);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(int, penWidth);
        QFETCH(QPoint, drag);
        Fixture f;
        // The drag goes through real window events, so the window must be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        GraphProperties s = edgeSettings(penWidth, Qt::DashLine);
        frmMain::SaveAppSettings(&s);
        f.draw(spacings, readings, calculated, model);
        QVERIFY(f.ui.messages().isEmpty());
        const QCPRange xRange = f.plot->xAxis->range();
        dragGraph(f.plot, drag);
        // The lower X bound's old value, placed by the new mapping, must sit exactly drag.x pixels
        // from the new lower bound. That means the drag moved the range by the full distance, with
        // nothing lost.
        const double moved =
            f.plot->xAxis->coordToPixel(xRange.lower) - f.plot->xAxis->coordToPixel(f.plot->xAxis->range().lower);
        QVERIFY2(qAbs(moved - drag.x()) < 0.01, qPrintable(QString::number(moved)));

        // The curve alone, then the same curve plainly clipped in its place.
        auto* line = dynamic_cast<SoundingCurve*>(f.curve(curve));
        QVERIFY(line);
        // Built on the same axes, so the copy joins the plot with the curve's data, pen, symbols,
        // line style and smoothing.
        auto* clipped = new ClippedCurve(f.plot->xAxis, f.plot->yAxis);
        clipped->setData(line->data());
        clipped->setPen(line->pen());
        clipped->setScatterStyle(line->scatterStyle());
        clipped->setLineStyle(line->lineStyle());
        clipped->setSmooth(line->isSmooth());
        // Hides every plottable but the curve, including the newly added copy, so each render
        // shows one line alone.
        for (int i = 0; i < f.plot->plottableCount(); ++i)
            f.plot->plottable(i)->setVisible(f.plot->plottable(i) == line);
        const auto render = [&](double scale) { return f.plot->toPixmap(0, 0, scale).toImage(); };
        const QImage drawn[] = {render(1), render(2)};
        line->setVisible(false);
        clipped->setVisible(true);
        const QImage plain[] = {render(1), render(2)};

        // Where they may differ: around the stretch on the edge, before any drag.
        QRectF stretch;
        // Differences are allowed only around a stretch on the edge and only before a drag. After
        // a drag, or for a head-on ending, the rectangle stays null and contains nothing.
        if (!from.isNull() && drag.isNull()) {
            // Pen width plus 2 pixels around the stretch's ends, in unscaled pixels.
            const double reach = penWidth + 2;
            stretch = QRectF(line->coordsToPixels(from.x(), from.y()), line->coordsToPixels(to.x(), to.y()))
                          .normalized()
                          .adjusted(-reach, -reach, reach, reach);
        }
        for (int k = 0; k < 2; ++k) {
            const double scale = k + 1;
            QCOMPARE(drawn[k].size(), plain[k].size());
            QStringList differ;
            int inStretch = 0;
            for (int y = 0; y < drawn[k].height(); ++y)
                for (int x = 0; x < drawn[k].width(); ++x)
                    if (drawn[k].pixel(x, y) != plain[k].pixel(x, y)) {
                        // Pixel centres are divided by the scale, so the 2× picture is compared
                        // against the same unscaled rectangle.
                        if (stretch.contains(QPointF(x + 0.5, y + 0.5) / scale))
                            ++inStretch;
                        else if (differ.size() < 12)
                            differ << QStringLiteral("(%1,%2)").arg(x).arg(y);
                    }
            QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("scale %1: drawn otherwise than clipped at %2")
                                                      .arg(scale)
                                                      .arg(differ.join(QLatin1Char(' ')))));
            // A stretch on the edge shows more of the line than clipping leaves of it.
            if (!stretch.isNull() && penWidth > 2)
                QVERIFY2(inStretch > 0, qPrintable(QStringLiteral("scale %1: the stretch is drawn as clipped").arg(scale)));
        }
    }

    // A line in a colour seen through colours each pixel it covers once: drawn half
    // transparent it lies halfway between the graph without it and the same line drawn
    // opaque, along the edges, at corners, in its dashes and where it is smoothed; dragged
    // or not, on screen and in the picture for print.
    void seeThroughLinesColourEachPixelOnce_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<QList<double>>("calculated");
        QTest::addColumn<QList<double>>("model"); // thicknesses, then resistivities
        QTest::addColumn<QString>("curve");
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<int>("style");
        QTest::addColumn<QPoint>("drag");
        // Soundings whose line only meets the frame head-on have no stretch and are left out.
        for (const EdgeSounding& c : edgeSoundings()) {
            if (c.from.isNull())
                continue;
            const QString curve = QString::fromLatin1(c.curve);
            const bool model = curve == QLatin1String("Model");
            for (int width : {1, 12})
                for (Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine})
                    for (const QPoint& drag : {QPoint(0, 0), QPoint(-4, -4)}) {
                        // Only the model is drawn dashed, and the field line stays 1 pixel wide,
                        // so other combinations are skipped.
                        if ((!model && style != Qt::SolidLine) || (curve == QLatin1String("Field") && width != 1))
                            continue; // the smoothed lines draw solid; the field line is 1 px wide
                        QTest::addRow("%s, pen %d%s%s", c.name, width, style == Qt::DashLine ? ", dashed" : "",
                                      drag.isNull() ? "" : ", dragged")
                            << c.spacings << c.readings << c.calculated << c.model << curve << width << int(style)
                            << drag;
                    }
        }
    }
    void seeThroughLinesColourEachPixelOnce()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, readings);
        QFETCH(QList<double>, calculated);
        QFETCH(QList<double>, model);
        QFETCH(QString, curve);
        QFETCH(int, penWidth);
        QFETCH(int, style);
        QFETCH(QPoint, drag);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        GraphProperties s = edgeSettings(penWidth, Qt::PenStyle(style));
        frmMain::SaveAppSettings(&s);
        f.draw(spacings, readings, calculated, model);
        QVERIFY(f.ui.messages().isEmpty());
        dragGraph(f.plot, drag);

        QCPCurve* line = f.curve(curve);
        QVERIFY(line);
        // The line alone, with no legend; the field line without its symbols, which lie over it.
        f.plot->legend->setVisible(false);
        for (int i = 0; i < f.plot->plottableCount(); ++i)
            f.plot->plottable(i)->setVisible(f.plot->plottable(i) == line);
        line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        const auto lineAlpha = [&](int alpha) {
            QPen pen = line->pen();
            pen.setColor(withAlpha(pen.color(), alpha));
            line->setPen(pen);
        };
        // On screen, on a screen of 1.5 device pixels to the pixel, and in the picture at scale 1 and 2.
        const auto onScreen = [&](double ratio) {
            // The buffer ratio is set before each on-screen render. The last on-screen call sets
            // it back to 1, so the two pictures after it are drawn at the plain ratio.
            f.plot->setBufferDevicePixelRatio(ratio);
            f.plot->replot(QCustomPlot::rpImmediateRefresh);
            // The grab is converted to RGB32 so its pixel values can be compared with the other
            // renders.
            return f.plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto renders = [&] {
            return QList<QImage>{onScreen(1.5), onScreen(1), f.plot->toPixmap(0, 0, 1).toImage(),
                                 f.plot->toPixmap(0, 0, 2).toImage()};
        };
        // The same pen at alpha 255 and then 128, then the line hidden, gives the three pictures
        // that each check below needs.
        lineAlpha(255);
        const QList<QImage> opaque = renders();
        lineAlpha(128);
        const QList<QImage> seenThrough = renders();
        line->setVisible(false);
        const QList<QImage> without = renders();

        const char* roads[] = {"on screen at 1.5", "on screen", "scale 1", "scale 2"};
        for (int k = 0; k < opaque.size(); ++k) {
            QCOMPARE(seenThrough[k].size(), opaque[k].size());
            QCOMPARE(without[k].size(), opaque[k].size());
            int covered = 0;
            int wrong = 0;
            QStringList where;
            for (int y = 0; y < opaque[k].height(); ++y)
                for (int x = 0; x < opaque[k].width(); ++x) {
                    const QColor o = opaque[k].pixelColor(x, y);
                    const QColor b = without[k].pixelColor(x, y);
                    const QColor t = seenThrough[k].pixelColor(x, y);
                    // Counts pixels the opaque line changes, which proves the line is in view for
                    // this render.
                    covered += o != b;
                    // The colour laid once at half strength over the graph: halfway from the graph to the opaque line.
                    const auto once = [](int graph, int line) { return graph + (line - graph) * 128 / 255.0; };
                    // Up to 3 per channel is allowed for rounding in blending.
                    if (std::abs(t.red() - once(b.red(), o.red())) > 3 || std::abs(t.green() - once(b.green(), o.green())) > 3
                        || std::abs(t.blue() - once(b.blue(), o.blue())) > 3) {
                        // Only the first eight failing pixels are listed in the message, while all
                        // of them are counted.
                        if (++wrong <= 8)
                            where << QStringLiteral("(%1,%2) %3 over %4 where opaque is %5")
                                         .arg(x)
                                         .arg(y)
                                         .arg(t.name(), b.name(), o.name());
                    }
                }
            QVERIFY2(covered > 0, roads[k]);
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1: %2 pixels not coloured once (the opaque line covers %3): %4")
                                                .arg(QLatin1String(roads[k]))
                                                .arg(wrong)
                                                .arg(covered)
                                                .arg(where.join(QStringLiteral(", ")))));
        }
    }

    // Replotting a graph whose lines lie on the frame, opaque and seen through.
    void replotWithLinesOnTheFrame_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque") << 255;
        QTest::newRow("seen through") << 128;
    }
    void replotWithLinesOnTheFrame()
    {
        QFETCH(int, alpha);
        Fixture f;
        f.window.resize(1250, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // A 12-pixel dashed pen on the first sounding, whose model lies on the top edge, is the
        // costly case to replot.
        GraphProperties s = edgeSettings(12, Qt::DashLine, alpha);
        frmMain::SaveAppSettings(&s);
        const EdgeSounding c = edgeSoundings().first();
        f.draw(c.spacings, c.readings, c.calculated, c.model);
        QVERIFY(f.ui.messages().isEmpty());
        // Confirms that the chosen alpha reached the model's pen, so the opaque and seen-through
        // rows really time different paths.
        QCOMPARE(f.curve(QStringLiteral("Model"))->pen().color().alpha(), alpha);
        QBENCHMARK {
            f.plot->replot(QCustomPlot::rpImmediateRefresh);
        }
    }

    void smoothingPassesThroughThePoints()
    {
        const QVector<QPointF> in{{0, 0}, {10, 5}, {20, -3}, {30, 8}};
        const QVector<QPointF> out = SoundingCurve::catmullRom(in, 8);
        // Eight steps per segment over three segments, plus the final point, gives 25 points.
        // Every eighth point is an input point.
        QCOMPARE(out.size(), 3 * 8 + 1);
        for (int i = 0; i < in.size(); ++i)
            QCOMPARE(out[i * 8], in[i]);
        // Points on a line stay on it.
        for (const QPointF& p : SoundingCurve::catmullRom({{0, 0}, {1, 2}, {2, 4}, {5, 10}}, 5))
            QVERIFY(qAbs(p.y() - 2 * p.x()) < 1e-9);
    }

    // Overlapping Schlumberger segments repeat a spacing: the smoothed curves pass
    // such readings without a hook or a loop, and elsewhere keep their shape.
    void smoothingPassesRepeatedSpacingsWithoutHooks_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("repeated"); // index of the second reading of a spacing
        const QList<double> ab{1, 2, 3, 3, 5, 10, 10, 20, 40};
        QTest::newRow("field readings") << ab << QList<double>{100, 95, 80, 84, 60, 45, 48, 52, 70} << 3;
        QTest::newRow("field readings, second repeat") << ab << QList<double>{100, 95, 80, 84, 60, 45, 48, 52, 70} << 6;
        QTest::newRow("calculated values") << ab << QList<double>{98, 93, 82, 82, 61, 46, 46, 53, 69} << 3;
        QTest::newRow("spacings a hair apart")
            << QList<double>{1, 2, 3, 3.0001, 5, 10, 20} << QList<double>{100, 95, 80, 84, 60, 45, 52} << 3;
    }
    void smoothingPassesRepeatedSpacingsWithoutHooks()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, values);
        QFETCH(int, repeated);
        const int steps = SoundingCurve::kSmoothSteps;
        // Smoothing works on log-log pixels, as the graph draws it, not on raw data.
        const QVector<QPointF> in = logLogPixels(spacings, values);
        const QVector<QPointF> out = SoundingCurve::catmullRom(in, steps);
        // x may stay equal at a repeated spacing, but it must never decrease, which would be a
        // hook or loop.
        for (int i = 1; i < out.size(); ++i)
            QVERIFY2(out[i].x() >= out[i - 1].x(), qPrintable(QStringLiteral("the curve turns back at (%1, %2)")
                                                                  .arg(out[i - 1].x())
                                                                  .arg(out[i - 1].y())));
        for (const QPointF& p : in)
            QVERIFY(out.contains(p));

        // Away from the repeated reading the curve is the one drawn without it.
        const QVector<QPointF> without = SoundingCurve::catmullRom(logLogPixels(spacings, values, repeated), steps);
        // In "calculated values" the repeated reading equals its neighbour (82 at 3 m twice), so
        // the two pixels coincide and the output must be exactly the curve without the repeat.
        if (in[repeated] == in[repeated - 1]) {
            QCOMPARE(out, without); // the same point twice is drawn through once
            return;
        }
        // For a repeat at index 3, before = 1, so the first segment's steps + 1 points must match
        // the curve without the repeat.
        const int before = repeated - 2; // the segments ending at this reading are the same
        QCOMPARE(out.mid(0, before * steps + 1), without.mid(0, before * steps + 1));
        // For 9 readings with the repeat at 3, after = 3, so the last three segments must match.
        // With the repeat at 6, after = 0 and only the final point is compared.
        const int after = int(in.size()) - (repeated + 3); // and those from the second after it on
        QCOMPARE(out.mid(out.size() - after * steps - 1), without.mid(without.size() - after * steps - 1));
    }

    // The smoothed lines turn gradually between readings, also where a short step sits
    // between long ones; where a reading's steps to its neighbours differ by less than a
    // factor of 3 on the graph, they are the plain Catmull-Rom spline.
    void smoothingTurnsGraduallyBetweenReadings_data()
    {
        QTest::addColumn<QList<double>>("spacings");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("plain"); // every reading's two steps within a factor of 3
        QTest::newRow("short step between long ones") << QList<double>{1, 1.5, 2, 30, 40, 400}
                                                      << QList<double>{105.87, 97.07, 89.02, 41.3, 42.88, 117.94} << false;
        QTest::newRow("10 to 12 m between decades")
            << QList<double>{1, 10, 12, 100, 1000} << QList<double>{50, 20, 20, 50, 40} << false;
        QTest::newRow("10 to 12 m, rising") << QList<double>{1, 10, 12, 100, 1000} << QList<double>{50, 20, 25, 80, 200}
                                            << false;
        QTest::newRow("ordinary sounding")
            << QList<double>{1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30, 40, 60, 80, 100, 150, 200}
            << QList<double>{48, 47, 44, 38, 31, 22, 17, 14.5, 13.5, 14.8, 19, 24, 35, 46, 57, 78, 96} << true;
        QTest::newRow("steps 2.9 times apart") << QList<double>{1, 10, 7943} << QList<double>{30, 80, 20} << true;
    }
    void smoothingTurnsGraduallyBetweenReadings()
    {
        QFETCH(QList<double>, spacings);
        QFETCH(QList<double>, values);
        QFETCH(bool, plain);
        const int steps = SoundingCurve::kSmoothSteps;
        const QVector<QPointF> in = logLogPixels(spacings, values);
        const QVector<QPointF> out = SoundingCurve::catmullRom(in, steps);
        // n readings give (n − 1)·steps + 1 points, with every steps-th point on a reading.
        QCOMPARE(out.size(), (in.size() - 1) * steps + 1);
        for (int i = 0; i < in.size(); ++i)
            QCOMPARE(out[i * steps], in[i]);
        // From one drawn piece to the next, away from the readings, the line turns by little.
        for (int j = 1; j + 1 < out.size(); ++j) {
            // Corners at the readings themselves are allowed, and only the bends between pieces
            // inside a segment are checked.
            if (j % steps == 0)
                continue;
            const QLineF before(out[j - 1], out[j]);
            const QLineF after(out[j], out[j + 1]);
            // x must strictly increase inside each segment.
            QVERIFY2(out[j].x() > out[j - 1].x(), "the line runs on along x");
            // angleTo returns 0 to 360, so the smaller of it and its complement is the real turn.
            const double turn = std::min(before.angleTo(after), 360 - before.angleTo(after));
            QVERIFY2(turn < 30, qPrintable(QStringLiteral("a corner of %1 degrees at (%2, %3)")
                                               .arg(turn, 0, 'f', 1)
                                               .arg(out[j].x())
                                               .arg(out[j].y())));
        }
        if (!plain)
            return;
        // Hermite form of the plain spline, tangents (next - previous) / 2, end tangents from the end segments.
        const int n = int(in.size());
        for (int i = 0; i + 1 < n; ++i) {
            // At the first reading the previous point is clamped to the reading itself, so the
            // tangent is half the first segment. The last segment is handled the same way at its
            // end.
            const QPointF m1 = (in[i + 1] - in[std::max(i - 1, 0)]) * 0.5;
            const QPointF m2 = (in[std::min(i + 2, n - 1)] - in[i]) * 0.5;
            for (int k = 1; k < steps; ++k) {
                const double t = double(k) / steps;
                // Hermite basis at parameter t for the segment from in[i] to in[i+1] with tangents
                // m1 and m2. The output must match it to within 1e-9 on every piece.
                const QPointF expected = in[i] * (2 * t * t * t - 3 * t * t + 1) + m1 * (t * t * t - 2 * t * t + t)
                    + in[i + 1] * (-2 * t * t * t + 3 * t * t) + m2 * (t * t * t - t * t);
                const QPointF got = out[i * steps + k];
                QVERIFY2(QLineF(expected, got).length() < 1e-9,
                         qPrintable(QStringLiteral("segment %1, piece %2: (%3, %4), expected (%5, %6)")
                                        .arg(i)
                                        .arg(k)
                                        .arg(got.x())
                                        .arg(got.y())
                                        .arg(expected.x())
                                        .arg(expected.y())));
            }
        }
    }

    // Pictures for a look by eye: set VELLORA_SCREENSHOT_DIR to write them.
    void pictures()
    {
        const QString dir = qEnvironmentVariable("VELLORA_SCREENSHOT_DIR");
        // Skipped unless the screenshot folder variable is set, so normal runs write no files.
        if (dir.isEmpty())
            QSKIP("VELLORA_SCREENSHOT_DIR not set");
        // The window is not shown at construction, so it can be sized before its first paint.
        Fixture f(false);
        f.window.resize(1400, 700);
        f.window.show();
        auto* panel = f.window.findChild<QWidget*>(QStringLiteral("panel4"));
        QVERIFY(panel->grab().save(dir + QStringLiteral("/graph-blank.png")));

        const real_1d_array ab = vec({1, 1.5, 2, 3, 4, 6, 8, 10, 15, 20, 30, 40, 60, 80, 100, 150, 200});
        const real_1d_array rho = vec({48, 47, 44, 38, 31, 22, 17, 14.5, 13.5, 14.8, 19, 24, 35, 46, 57, 78, 96});
        RRR = vec({49, 47.5, 44.8, 37.5, 30.2, 21.8, 17.4, 15, 13.8, 14.7, 18.6, 23.8, 34.6, 45.4, 56, 77.5, 95.2});
        Numlay = 4;
        f.setModel({{1.8, 50.2}, {4.5, 12.341}, {14.0, 18.0}, {QStringLiteral("inf"), 240.0}});
        f.window.CreateGraph(rho, ab, vec({1.8, 4.5, 14, 50.2, 12.341, 18, 240}), 17, 2);
        QVERIFY(f.ui.messages().isEmpty());
        QVERIFY(panel->grab().save(dir + QStringLiteral("/graph-four-layers.png")));
        // Soundings that span about one decade or less on one axis.
        const struct {
            const char* name;
            real_1d_array ab, rho;
        } narrow[] = {
            {"graph-30-76-ohm-m", vec({1, 2, 5, 10, 20, 50, 100}), vec({30, 35, 48, 60, 70, 74, 76})},
            {"graph-1-3-m", vec({1, 1.5, 2, 2.5, 3}), vec({120, 80, 45, 20, 9})},
            {"graph-0.25-0.85-ohm-m", vec({1, 2, 5, 10, 20, 50, 100}), vec({0.25, 0.3, 0.42, 0.55, 0.7, 0.8, 0.85})},
        };
        for (const auto& s : narrow) {
            f.window.CreateGraph(s.rho, s.ab, vec({}), int(s.ab.length()), 1);
            QVERIFY(panel->grab().save(dir + QLatin1Char('/') + QLatin1String(s.name) + QStringLiteral(".png")));
        }
        // A model layer on the frame's bottom edge, another on its top edge, readings that
        // repeat a spacing and a short step between long ones; at the window's usual widths, and the Word report's picture.
        const struct {
            const char* name;
            QList<double> ab, rho, model;
        } calculated[] = {
            {"graph-layer-on-bottom-edge", {1.5, 3, 6, 10, 25, 60, 150}, {100, 130, 250, 600, 900, 700, 500},
             {3, 8, 100, 300, 800}},
            {"graph-layer-on-top-edge", {1.5, 3, 6, 10, 25, 60, 150}, {100, 130, 250, 600, 900, 700, 500},
             {3, 8, 150, 300, 1000}},
            {"graph-repeated-spacings", {1, 2, 3, 3, 5, 10, 10, 20, 40}, {100, 95, 80, 84, 60, 45, 48, 52, 70},
             {1.5, 12, 105, 40, 150}},
            {"graph-short-step", {1, 1.5, 2, 30, 40, 400}, {105.87, 97.07, 89.02, 41.3, 42.88, 117.94}, {8, 110, 45}},
        };
        GraphProperties shown;
        frmMain::LoadAppSettings(&shown);
        shown.setFLineVisibility(true);
        frmMain::SaveAppSettings(&shown);
        for (const auto& c : calculated) {
            // The globals are set before FowardCalc, and RRR is sized to Numdat first, since the
            // calculated values are read back from RRR by CreateGraph below.
            AB = vec(c.ab);
            RField = vec(c.rho);
            Numdat = int(c.ab.size());
            Numlay = int(c.model.size() + 1) / 2;
            RRR.setlength(Numdat);
            FowardCalc(vec(c.model));
            f.setModelVector(c.model);
            // Each case is drawn at the three window widths, and a 2× picture is saved next to
            // each screenshot.
            for (int width : {1250, 960, 800}) {
                f.window.resize(width, 700);
                f.window.CreateGraph(RField, AB, vec(c.model), Numdat, 2);
                QVERIFY(f.ui.messages().isEmpty());
                const QString base = dir + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral("-%1").arg(width);
                QVERIFY(panel->grab().save(base + QStringLiteral(".png")));
                QVERIFY(f.plot->toPixmap(0, 0, 2.0).save(base + QStringLiteral("-word.png")));
            }
        }
        // Thin and thick lines on each edge of the frame, and meeting it head-on; as drawn,
        // and dragged 4 px up and to the left.
        f.window.resize(1250, 700);
        // The settings are saved before each draw, because the graph reads pen widths from the
        // settings file when it draws.
        for (int pen : {2, 20})
            for (const EdgeSounding& c : edgeSoundings()) {
                shown.setMLineWidth(pen);
                shown.setCLineWidth(pen);
                frmMain::SaveAppSettings(&shown);
                for (const QPoint& drag : {QPoint(0, 0), QPoint(-4, -4)}) {
                    // Redrawn before each drag, so the dragged picture starts from the undragged
                    // range.
                    f.draw(c.spacings, c.readings, c.calculated, c.model);
                    QVERIFY(f.ui.messages().isEmpty());
                    dragGraph(f.plot, drag);
                    QVERIFY(f.plot->toPixmap(0, 0, 1.0).save(
                        dir + QStringLiteral("/graph-%1-pen%2%3.png")
                                  .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')))
                                  .arg(pen)
                                  .arg(drag.isNull() ? QString() : QStringLiteral("-dragged"))));
                }
            }
        // The same lines on the edges in colours seen through (alpha 128), thin and thick.
        GraphProperties seenThrough = shown;
        // The seen-through copy keeps every other setting of the shown settings and changes only
        // the three line colours' alpha.
        seenThrough.setMLineColor(withAlpha(shown.MLineColor(), 128));
        seenThrough.setCLineColor(withAlpha(shown.CLineColor(), 128));
        seenThrough.setFLineColor(withAlpha(shown.FLineColor(), 128));
        for (int pen : {1, 12})
            for (const EdgeSounding& c : edgeSoundings()) {
                seenThrough.setMLineWidth(pen);
                seenThrough.setCLineWidth(pen);
                frmMain::SaveAppSettings(&seenThrough);
                f.draw(c.spacings, c.readings, c.calculated, c.model);
                QVERIFY(f.ui.messages().isEmpty());
                QVERIFY(f.plot->toPixmap(0, 0, 1.0).save(
                    dir + QStringLiteral("/graph-%1-pen%2-seen-through.png")
                              .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')))
                              .arg(pen)));
            }
        f.window.resize(1400, 700);
        auto* tabs = f.window.findChild<QTabWidget*>(QStringLiteral("xtraTabControl1"));
        // Switches to the settings tab and selects the model line style in the property grid
        // before grabbing the whole window.
        tabs->setCurrentIndex(1);
        f.window.findChild<PropertyGrid*>(QStringLiteral("propertyGrid1"))->selectProperty(QStringLiteral("MLineStyle"));
        QVERIFY(f.window.grab().save(dir + QStringLiteral("/settings-page.png")));
    }
};

// Creates the application object the widgets need and runs every private slot, with the _data
// slots feeding their rows.
QTEST_MAIN(Tst_graph)
#include "tst_graph.moc"
