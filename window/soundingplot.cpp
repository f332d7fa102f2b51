#include "soundingplot.h"

#include <algorithm>
#include <cmath>
#include <limits>

SoundingCurve::SoundingCurve(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPCurve(keyAxis, valueAxis)
{
}

QVector<QPointF> SoundingCurve::catmullRom(const QVector<QPointF>& input, int steps)
{
    // A point repeated in a row is drawn through once.
    QVector<QPointF> points;
    for (const QPointF& p : input)
        if (points.isEmpty() || p != points.last())
            points << p;
    const int n = int(points.size());
    if (n < 2 || steps < 1)
        return points;

    // Tangents (next - previous) / 2, from the end segment at either end. A tangent
    // reaching across more than three times the width of a segment beside it would
    // carry that segment back on itself (a hook where two points share an abscissa),
    // so it is shortened to that reach, keeping its direction.
    QVector<QPointF> tangents(n);
    for (int i = 0; i < n; ++i) {
        QPointF m = (points[qMin(i + 1, n - 1)] - points[qMax(i - 1, 0)]) * 0.5;
        double reach = std::numeric_limits<double>::infinity();
        if (i > 0)
            reach = std::min(reach, 3 * std::abs(points[i].x() - points[i - 1].x()));
        if (i + 1 < n)
            reach = std::min(reach, 3 * std::abs(points[i + 1].x() - points[i].x()));
        if (std::abs(m.x()) > reach)
            m *= reach / std::abs(m.x());
        tangents[i] = m;
    }

    QVector<QPointF> out;
    out.reserve((n - 1) * steps + 1);
    out << points.first();
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF m1 = tangents[i];
        const QPointF m2 = tangents[i + 1];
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
    // The chart clips each layerable one pixel above the rectangle it gives.
    const QRect closed = framePixels().translated(0, 1);
    if (mScatterStyle.isNone())
        return closed;
    // Half the symbol, its pen (a zero width draws one pixel), and a pixel for antialiasing.
    const double pen = std::max(1.0, mScatterStyle.pen().widthF());
    const int reach = int(std::ceil(mScatterStyle.size() / 2 + pen)) + 1;
    return closed.adjusted(-reach, -reach, reach, reach);
}

QRectF SoundingCurve::frame() const
{
    // The axes put the ends of their ranges on the frame's lines.
    const QCPAxis* keys = keyAxis();
    const QCPAxis* values = valueAxis();
    return QRectF(QPointF(keys->coordToPixel(keys->range().lower), values->coordToPixel(values->range().upper)),
                  QPointF(keys->coordToPixel(keys->range().upper), values->coordToPixel(values->range().lower)))
        .normalized();
}

QRect SoundingCurve::framePixels() const
{
    const QRectF inside = frame();
    return QRect(QPoint(qRound(inside.left()), qRound(inside.top())),
                 QPoint(qRound(inside.right()), qRound(inside.bottom())));
}

QPointF SoundingCurve::keptInside(const QPointF& point, const QRectF& frame, double penWidth, bool wholly)
{
    const double inset = (std::max(1.0, penWidth) - 1) / 2;
    const auto keep = [inset, wholly](double v, double lo, double hi) {
        if (hi - lo <= 2 * inset)
            return v;
        if (v < lo + inset && (wholly || v >= lo - inset))
            return lo + inset;
        if (v > hi - inset && (wholly || v <= hi + inset))
            return hi - inset;
        return v;
    };
    return {keep(point.x(), frame.left(), frame.right()), keep(point.y(), frame.top(), frame.bottom())};
}

void SoundingCurve::drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return;
    // The line keeps to the frame, its lines included, on every edge alike; the clip
    // is set without the half-pixel shift of antialiased drawing.
    const QRectF inside = frame();
    const double width = painter->pen().widthF();
    painter->save();
    painter->setAntialiasing(false);
    painter->setClipRect(framePixels(), Qt::IntersectClip);
    if (smooth_) {
        applyDefaultAntialiasingHint(painter);
        // A smoothed piece between two points in the frame stays in it where it would
        // swing out past an edge.
        const QRectF held = inside.adjusted(-0.01, -0.01, 0.01, 0.01);
        for (const QVector<QPointF>& run : smoothRuns()) {
            QVector<QPointF> line = catmullRom(run, kSmoothSteps);
            // The points drawn through stand at every kSmoothSteps-th place of the line.
            for (int from = 0; from + 1 < line.size(); from += kSmoothSteps) {
                const int to = std::min(from + kSmoothSteps, int(line.size()) - 1);
                const bool wholly = held.contains(line[from]) && held.contains(line[to]);
                for (int j = from + 1; j < to; ++j)
                    line[j] = keptInside(line[j], inside, width, wholly);
            }
            for (int j = 0; j < line.size(); j += kSmoothSteps)
                line[j] = keptInside(line[j], inside, width, false);
            painter->drawPolyline(line);
        }
    } else {
        QVector<QPointF> kept = lines;
        for (QPointF& p : kept)
            p = keptInside(p, inside, width, false);
        QCPCurve::drawCurveLine(painter, kept);
    }
    painter->restore();
}

QList<QVector<QPointF>> SoundingCurve::smoothRuns() const
{
    // Points that cannot be placed (non-positive values on a log axis) break the line.
    const double limit = 1e6;
    QList<QVector<QPointF>> runs{{}};
    for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
        const QPointF p = coordsToPixels(it->key, it->value);
        if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < limit && std::abs(p.y()) < limit)
            runs.last() << p;
        else if (!runs.last().isEmpty())
            runs << QVector<QPointF>();
    }
    runs.removeIf([](const QVector<QPointF>& run) { return run.size() < 2; });
    return runs;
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
