// Pieces of the sounding graph that QCustomPlot lacks: a curve that can be
// drawn smoothed, and a logarithmic ticker that labels whole numbers only.
#pragma once

#include <QPointF>
#include <QVector>
#include <qcustomplot.h>

// A curve drawn through its points in their order; smoothed, its line is a
// cardinal (Catmull-Rom) spline through the points in pixel space, which on
// logarithmic axes is log-log space. The data keep the points themselves.
// The line keeps inside the axis rect; a symbol may cross its frame, so a
// point on the frame shows its whole symbol.
class SoundingCurve : public QCPCurve {
public:
    SoundingCurve(QCPAxis* keyAxis, QCPAxis* valueAxis);

    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }

    // Catmull-Rom spline through points (tension 0.5, end tangents from the
    // end segments): `steps` pieces per segment; the result passes through
    // every point and starts and ends at the first and last point.
    static QVector<QPointF> catmullRom(const QVector<QPointF>& points, int steps);

protected:
    // The axis rect, grown by the reach of a symbol centred on its frame.
    QRect clipRect() const override;
    void drawCurveLine(QCPPainter* painter, const QVector<QPointF>& lines) const override;

private:
    void drawSmoothLine(QCPPainter* painter) const;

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
