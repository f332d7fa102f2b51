#include "soundingplot.h"

#include <algorithm>
#include <cmath>

SoundingCurve::SoundingCurve(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPCurve(keyAxis, valueAxis)
{
}

QVector<QPointF> SoundingCurve::catmullRom(const QVector<QPointF>& points, int steps)
{
    const int n = int(points.size());
    if (n < 3 || steps < 1)
        return points;
    QVector<QPointF> out;
    out.reserve((n - 1) * steps + 1);
    out << points.first();
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p0 = points[qMax(i - 1, 0)];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[qMin(i + 2, n - 1)];
        // Hermite form with tangents (p2 - p0) / 2 and (p3 - p1) / 2.
        const QPointF m1 = (p2 - p0) * 0.5;
        const QPointF m2 = (p3 - p1) * 0.5;
        for (int s = 1; s <= steps; ++s) {
            const double t = double(s) / steps;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double h00 = 2 * t3 - 3 * t2 + 1;
            const double h10 = t3 - 2 * t2 + t;
            const double h01 = -2 * t3 + 3 * t2;
            const double h11 = t3 - t2;
            out << (s == steps ? p2 : p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11);
        }
    }
    return out;
}

QRect SoundingCurve::clipRect() const
{
    const QRect frame = QCPCurve::clipRect();
    if (mScatterStyle.isNone())
        return frame;
    // Half the symbol, its pen (a zero width draws one pixel), and a pixel for antialiasing.
    const double pen = std::max(1.0, mScatterStyle.pen().widthF());
    const int reach = int(std::ceil(mScatterStyle.size() / 2 + pen)) + 1;
    return frame.adjusted(-reach, -reach, reach, reach);
}

void SoundingCurve::drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return;
    // The line keeps to the axis rect, clipped as the chart clips a plottable
    // (one pixel up), set without the half-pixel shift of antialiased drawing.
    painter->save();
    painter->setAntialiasing(false);
    painter->setClipRect(QCPCurve::clipRect().translated(0, -1), Qt::IntersectClip);
    if (smooth_)
        drawSmoothLine(painter);
    else
        QCPCurve::drawCurveLine(painter, lines);
    painter->restore();
}

void SoundingCurve::drawSmoothLine(QCPPainter* painter) const
{
    applyDefaultAntialiasingHint(painter);

    // Points that cannot be placed (non-positive values on a log axis) break the line.
    const double limit = 1e6;
    QVector<QPointF> run;
    const auto flush = [&] {
        if (run.size() > 1)
            painter->drawPolyline(catmullRom(run, 12));
        run.clear();
    };
    for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
        const QPointF p = coordsToPixels(it->key, it->value);
        if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < limit && std::abs(p.y()) < limit)
            run << p;
        else
            flush();
    }
    flush();
}

WholeNumberLogTicker::WholeNumberLogTicker()
{
    setLogBase(10);
    setSubTickCount(8);
}

QString WholeNumberLogTicker::label(double value)
{
    if (!(value >= 0.5))
        return QString();
    return QString::number(std::round(value), 'f', 0);
}

namespace {
// At most this many labelled decades; wider ranges label every n-th one.
constexpr int kMostMajorTicks = 12;
}

QVector<double> WholeNumberLogTicker::createTickVector(double, const QCPRange& range)
{
    QVector<double> ticks;
    if (!(range.lower > 0) || !(range.upper >= range.lower) || !std::isfinite(range.upper))
        return ticks;
    // The decades around the range, one beyond each end, so minor ticks fill it.
    const double first = std::floor(std::log10(range.lower));
    const double last = std::ceil(std::log10(range.upper));
    const double step = std::max(1.0, std::ceil((last - first) / kMostMajorTicks));
    for (double e = std::floor(first / step) * step; e <= last + step / 2; e += step)
        ticks << std::pow(10.0, e);
    return ticks;
}

QVector<double> WholeNumberLogTicker::createSubTickVector(int, const QVector<double>& ticks)
{
    QVector<double> subTicks;
    for (int i = 1; i < ticks.size(); ++i) {
        const double lower = ticks[i - 1];
        const int decades = int(std::lround(std::log10(ticks[i] / lower)));
        if (decades == 1) {
            for (int k = 2; k <= 9; ++k)
                subTicks << k * lower;
        } else {
            for (int j = 1; j < decades; ++j)
                subTicks << lower * std::pow(10.0, j);
        }
    }
    return subTicks;
}

QString WholeNumberLogTicker::getTickLabel(double tick, const QLocale&, QChar, int)
{
    return label(tick);
}
