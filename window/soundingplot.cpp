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
    // reaching across more than twice the width of a segment beside it is shortened
    // to that reach, keeping its direction: the segment then runs on along x without
    // stopping, so it neither turns back (a hook where two points share an abscissa)
    // nor turns sharply where a short step sits between long ones.
    QVector<QPointF> tangents(n);
    for (int i = 0; i < n; ++i) {
        QPointF m = (points[qMin(i + 1, n - 1)] - points[qMax(i - 1, 0)]) * 0.5;
        double reach = std::numeric_limits<double>::infinity();
        if (i > 0)
            reach = std::min(reach, 2 * std::abs(points[i].x() - points[i - 1].x()));
        if (i + 1 < n)
            reach = std::min(reach, 2 * std::abs(points[i + 1].x() - points[i].x()));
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

QList<SoundingCurve::Stretch> SoundingCurve::stretchesAlongTheFrame(const QVector<QPointF>& line, int steps,
                                                                   double penWidth) const
{
    const QRectF f = frame();
    const double inset = (std::max(1.0, penWidth) - 1) / 2;
    const auto on = [](double a, double b, double edge) {
        return std::abs(a - edge) <= kOnTheLine && std::abs(b - edge) <= kOnTheLine;
    };
    enum Edge { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    // The edges along which each point's pieces run.
    QList<int> edges(line.size(), 0);
    for (int from = 0; from + 1 < line.size(); from += steps) {
        const int to = std::min(from + steps, int(line.size()) - 1);
        const QPointF a = line[from];
        const QPointF b = line[to];
        int piece = 0;
        if (f.width() > 2 * inset)
            piece |= (on(a.x(), b.x(), f.left()) ? Left : 0) | (on(a.x(), b.x(), f.right()) ? Right : 0);
        if (f.height() > 2 * inset)
            piece |= (on(a.y(), b.y(), f.top()) ? Top : 0) | (on(a.y(), b.y(), f.bottom()) ? Bottom : 0);
        for (int j = from; piece && j <= to; ++j)
            edges[j] |= piece;
    }
    QList<Stretch> stretches;
    double length = 0;
    for (int j = 0; j < line.size(); ++j) {
        // A point that cannot be placed breaks the line, and its dashes start anew after it.
        const double step = j > 0 ? QLineF(line[j - 1], line[j]).length() : 0;
        length = std::isfinite(step) ? length + step : 0;
        if (!edges[j])
            continue;
        if (j == 0 || !edges[j - 1])
            stretches << Stretch{{}, length};
        QPointF p = line[j];
        if (edges[j] & Left)
            p.rx() = std::max(p.x(), f.left() + inset);
        if (edges[j] & Right)
            p.rx() = std::min(p.x(), f.right() - inset);
        if (edges[j] & Top)
            p.ry() = std::max(p.y(), f.top() + inset);
        if (edges[j] & Bottom)
            p.ry() = std::min(p.y(), f.bottom() - inset);
        stretches.last().points << p;
    }
    return stretches;
}

void SoundingCurve::drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return;
    painter->save();
    painter->setAntialiasing(false);
    // A line seen through is drawn opaque on a layer of its own, then laid over the
    // graph once with its transparency: where its stretches along the frame, its
    // joins or its dashes cover a pixel twice, the pixel is still coloured once.
    const int alpha = painter->pen().color().alpha();
    const QTransform toDevice = painter->deviceTransform();
    // The frame in device pixels, with a margin: the frame clips the line, not the layer's
    // edge, which at a fractional pixel ratio would cut dashes otherwise than on the graph.
    const QRect area = toDevice.mapRect(QRectF(framePixels())).toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage layer;
    if (alpha < 255)
        layer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        // Opaque, or no room for a layer: straight onto the graph.
        drawClippedLine(painter, lines);
    } else {
        layer.fill(Qt::transparent);
        {
            QCPPainter onLayer(&layer);
            onLayer.setModes(painter->modes());
            onLayer.setRenderHints(painter->renderHints() & ~QPainter::Antialiasing);
            onLayer.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
            QPen opaque = painter->pen();
            QColor colour = opaque.color();
            colour.setAlpha(255);
            opaque.setColor(colour);
            onLayer.setPen(opaque);
            drawClippedLine(&onLayer, lines);
        }
        // The layer's pixels fall one to one on the device's: the world transform that, followed
        // by the device's own (a pixel ratio), moves the layer's origin to the area's corner.
        painter->setWorldTransform(QTransform::fromTranslate(area.left(), area.top()) * toDevice.inverted()
                                   * painter->worldTransform());
        painter->setOpacity(painter->opacity() * alpha / 255.0);
        painter->drawImage(QPointF(0, 0), layer);
    }
    painter->restore();
}

void SoundingCurve::drawClippedLine(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    // The line is clipped at the frame, its lines included, on every edge alike; the
    // clip is set without the half-pixel shift of antialiased drawing.
    const QPen pen = painter->pen();
    painter->setClipRect(framePixels(), Qt::IntersectClip);
    const auto draw = [&](const QVector<QPointF>& line) {
        if (smooth_)
            painter->drawPolyline(line);
        else
            QCPCurve::drawCurveLine(painter, line);
    };
    const auto drawWithStretches = [&](const QVector<QPointF>& line, int steps) {
        draw(line);
        // Each stretch along an edge again, moved inward, its dashes in step with the line's.
        for (const Stretch& stretch : stretchesAlongTheFrame(line, steps, pen.widthF())) {
            QPen moved = pen;
            moved.setDashOffset(pen.dashOffset() + stretch.from / std::max(1.0, pen.widthF()));
            painter->setPen(moved);
            draw(stretch.points);
        }
    };
    if (smooth_) {
        applyDefaultAntialiasingHint(painter);
        for (const QVector<QPointF>& run : smoothRuns())
            drawWithStretches(catmullRom(run, kSmoothSteps), kSmoothSteps);
    } else {
        drawWithStretches(lines, 1);
    }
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
