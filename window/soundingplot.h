// Pieces of the sounding graph that QCustomPlot lacks: a curve that can be
// drawn smoothed, and a logarithmic ticker that labels whole numbers only.
#pragma once

#include <QPointF>
#include <QVector>
#include <qcustomplot.h>

// A curve drawn through its points in their order; smoothed, its line is a
// cardinal (Catmull-Rom) spline through the points in pixel space, which on
// logarithmic axes is log-log space. The data keep the points themselves.
// The line is clipped at the frame, and a stretch that runs along an edge shows
// its whole width inside it; a symbol may cross the frame, so a point on the
// frame shows its whole symbol.
class SoundingCurve : public QCPCurve {
public:
    // Pieces of the smoothed line between two points.
    static constexpr int kSmoothSteps = 12;

    SoundingCurve(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }

    // Catmull-Rom spline through points (tension 0.5, end tangents from the
    // end segments): `steps` pieces per segment; the result passes through
    // every point, one in every `steps`, and starts and ends at the first and
    // last point. A point repeated in a row counts once; between two points
    // the curve runs on along x without stopping, so it never turns back or
    // turns sharply there, and points that share an abscissa are joined straight.
    static QVector<QPointF> catmullRom(const QVector<QPointF>& points, int steps);

protected:
    // The frame with its lines, grown by the reach of a symbol centred on it.
    QRect clipRect() const override;
    // A line seen through (its colour's alpha below 255) shows its transparency once on
    // every pixel it covers, as the same line drawn opaque covers them.
    void drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const override;

    // A stretch of a line that runs along an edge of the frame, moved inward so that
    // the line's whole width shows inside the frame; `from` is the length of the
    // line before it.
    struct Stretch {
        QVector<QPointF> points;
        double from = 0;
    };
    // The stretches along the frame of a line in pixels, `steps` segments from one
    // point drawn through to the next: the runs of pieces whose two ends lie on
    // one edge. They are drawn over the line, which itself stays where the axes
    // put it and is clipped at the frame.
    virtual QList<Stretch> stretchesAlongTheFrame(const QVector<QPointF>& line, int steps, double penWidth) const;

private:
    // How near the frame's line, in pixels, a point lies on it.
    static constexpr double kOnTheLine = 0.5;

    // The frame in pixels: the lines on which the axes' ranges end.
    QRectF frame() const;
    // The pixels of the frame, its lines included.
    QRect framePixels() const;
    // The line in the painter's pen, clipped at the frame, with its stretches along it;
    // leaves the painter's clip, pen and antialiasing changed, for the caller to restore.
    void drawClippedLine(QCPPainter* painter, const QVector<QPointF>& lines) const;
    // The points in pixels, in runs broken where a point cannot be placed.
    QList<QVector<QPointF>> smoothRuns() const;

    bool smooth_ = false;
};

// Major ticks at powers of ten only, whatever the range (a range inside one
// decade has none), labelled as whole numbers with no grouping ("#"): 1, 10,
// 100, 1000; a value below 0.5 gets no label. Minor ticks at 2..9 times each
// decade. A range of many decades labels every n-th decade and puts minor
// ticks on the decades between.
class WholeNumberLogTicker : public QCPAxisTickerLog {
public:
    WholeNumberLogTicker();
    static QString label(double value);

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;
};
