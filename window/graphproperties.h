// The display settings of the sounding graph: 35 properties in six groups.
// A plain record copied by value; a fresh one is all zeros (empty texts,
// transparent black, 0, false, solid).
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <span>

struct GraphProperties;

// What the property grid shows of one property and how it reads and writes it.
struct GraphPropertyInfo {
    enum class Kind { Text, Font, Colour, Int, Flag, LineStyle };

    const char* name;        // property name
    Kind kind;
    const char* category;    // category text
    const char* displayName; // null: the grid shows the property name
    const char* description;
    // The value as a QVariant: QString, QColor, int, bool, or int(Qt::PenStyle).
    QVariant (*get)(const GraphProperties&);
    // An Int property is brought into [minimum, maximum] first.
    void (*set)(GraphProperties&, const QVariant&);
    // The range of an Int property (a size or width in points); 0 and 0 for the others.
    int minimum = 0;
    int maximum = 0;

    QString shownName() const { return QString::fromLatin1(displayName ? displayName : name); }
};

#define VELLORA_GRAPH_PROPERTY(Type, Name)                     \
public:                                                        \
    Type Name() const { return m_##Name; }                     \
    void set##Name(const Type& value) { m_##Name = value; }    \
                                                               \
private:                                                       \
    Type m_##Name

struct GraphProperties {
    // Every property in declaration order, with its category, name and description.
    static std::span<const GraphPropertyInfo> properties();
    // The property of that name, or null.
    static const GraphPropertyInfo* property(const QString& name);

    // X axis
    VELLORA_GRAPH_PROPERTY(Qt::PenStyle, XLineStyle) {Qt::SolidLine};
    VELLORA_GRAPH_PROPERTY(int, XLineWidth) {};
    VELLORA_GRAPH_PROPERTY(QColor, XLineColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(bool, XLineVisibility) {};
    VELLORA_GRAPH_PROPERTY(QString, XLabelText) {};
    VELLORA_GRAPH_PROPERTY(QString, XLabelFont) {};
    VELLORA_GRAPH_PROPERTY(QColor, XLabelColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(int, XLabelFontSize) {};
    VELLORA_GRAPH_PROPERTY(bool, XLabelFontBold) {};
    // Y axis
    VELLORA_GRAPH_PROPERTY(Qt::PenStyle, YLineStyle) {Qt::SolidLine};
    VELLORA_GRAPH_PROPERTY(int, YLineWidth) {};
    VELLORA_GRAPH_PROPERTY(QColor, YLineColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(bool, YLineVisibility) {};
    VELLORA_GRAPH_PROPERTY(QString, YLabelText) {};
    VELLORA_GRAPH_PROPERTY(QString, YLabelFont) {};
    VELLORA_GRAPH_PROPERTY(QColor, YLabelColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(int, YLabelFontSize) {};
    VELLORA_GRAPH_PROPERTY(bool, YLabelFontBold) {};
    // chart title
    VELLORA_GRAPH_PROPERTY(QString, ChartLabelText) {};
    VELLORA_GRAPH_PROPERTY(QString, ChartLabelFont) {};
    VELLORA_GRAPH_PROPERTY(QColor, ChartLabelColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(int, ChartLabelFontSize) {};
    VELLORA_GRAPH_PROPERTY(bool, ChartLabelFontBold) {};
    // model curve
    VELLORA_GRAPH_PROPERTY(Qt::PenStyle, MLineStyle) {Qt::SolidLine};
    VELLORA_GRAPH_PROPERTY(int, MLineWidth) {};
    VELLORA_GRAPH_PROPERTY(QColor, MLineColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(bool, MLineVisibility) {};
    // calculated curve
    VELLORA_GRAPH_PROPERTY(Qt::PenStyle, CLineStyle) {Qt::SolidLine};
    VELLORA_GRAPH_PROPERTY(int, CLineWidth) {};
    VELLORA_GRAPH_PROPERTY(QColor, CLineColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(bool, CLineVisibility) {};
    // field curve
    VELLORA_GRAPH_PROPERTY(Qt::PenStyle, FLineStyle) {Qt::SolidLine};
    VELLORA_GRAPH_PROPERTY(int, FLineWidth) {};
    VELLORA_GRAPH_PROPERTY(QColor, FLineColor) {QColor::fromRgba(0)};
    VELLORA_GRAPH_PROPERTY(bool, FLineVisibility) {};
};

#undef VELLORA_GRAPH_PROPERTY
