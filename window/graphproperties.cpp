/*
 * Holds the table of all 35 graph properties in declaration order. Each entry gives a property's
 * kind, category, shown name and description, plus a getter and setter that reach the
 * GraphProperties field through a QVariant. ENTRY builds these function pairs from a from/to
 * conversion pair, and SIZE builds Int entries whose setter clamps the value to a range that is
 * also stored for the editor. properties() exposes the table, and property() finds an entry by
 * name.
 */
#include "graphproperties.h"

#include <algorithm>
#include <array>

namespace {

using Kind = GraphPropertyInfo::Kind;

// Conversions between a property's own type and the QVariant the grid edits.
QVariant fromTEXT(const QString& v) { return v; }
QVariant fromCOLOUR(const QColor& v) { return v; }
// Text and Font both use the TEXT pair, so a font is held and edited as its family name.
QVariant fromINT(int v) { return v; }
// Sizes that draw in good time: a wider line takes seconds to draw and freezes the window.
constexpr int kLeastWidth = 0;
constexpr int kMostWidth = 20;
// Font sizes run from 1 to 72 points. These bounds are also the spin box range in the grid.
constexpr int kLeastFontSize = 1;
constexpr int kMostFontSize = 72;
QVariant fromFLAG(bool v) { return v; }
// A line style travels as a plain int, which the combo box's item data and findData compare
// directly. toSTYLE casts it back.
QVariant fromSTYLE(Qt::PenStyle v) { return int(v); }
QString toTEXT(const QVariant& v) { return v.toString(); }
QColor toCOLOUR(const QVariant& v) { return v.value<QColor>(); }
bool toFLAG(const QVariant& v) { return v.toBool(); }
Qt::PenStyle toSTYLE(const QVariant& v) { return Qt::PenStyle(v.toInt()); }

// #Name supplies the lookup name, and from##Conv / to##Conv pick the conversion pair. The property
// must have a getter Name() and a setter setName. The lambdas capture nothing, so they convert to
// the function pointers in GraphPropertyInfo.
#define ENTRY(Name, KindName, Conv, Category, Display, Description)                         \
    GraphPropertyInfo                                                                       \
    {                                                                                       \
        #Name, Kind::KindName, Category, Display, Description,                              \
            [](const GraphProperties& p) { return from##Conv(p.Name()); },                  \
            [](GraphProperties& p, const QVariant& v) { p.set##Name(to##Conv(v)); }         \
    }

// Clamps on every write, from the file or the grid. A font size of 0 becomes 1, and a width of 25
// becomes 20. Least and Most also fill minimum and maximum.
#define SIZE(Name, Category, Display, Description, Least, Most)                                     \
    GraphPropertyInfo                                                                               \
    {                                                                                               \
        #Name, Kind::Int, Category, Display, Description,                                           \
            [](const GraphProperties& p) { return fromINT(p.Name()); },                             \
            [](GraphProperties& p, const QVariant& v) { p.set##Name(std::clamp(v.toInt(), Least, Most)); }, \
            Least, Most                                                                             \
    }

// The Y-axis and curve entries pass nullptr as the display name, so the grid shows the property
// name itself.
const std::array<GraphPropertyInfo, 35> kProperties = {{
    ENTRY(ChartLabelText, Text, TEXT, "Chart Title Properties", "Chart Title Text", "Defines the Chart Title"),
    ENTRY(ChartLabelFont, Font, TEXT, "Chart Title Properties", "Chart Title Font", "Defines the Chart Title Font"),
    ENTRY(ChartLabelColor, Colour, COLOUR, "Chart Title Properties", "Chart Title Font Color", "Defines theChart Title Color"),
    SIZE(ChartLabelFontSize, "Chart Title Properties", "Chart Title Font Size", "Defines the Chart Title Font Size", kLeastFontSize, kMostFontSize),
    ENTRY(ChartLabelFontBold, Flag, FLAG, "Chart Title Properties", "Chart Title Font Bold", "Defines the Chart Title Bold status"),
    ENTRY(XLineStyle, LineStyle, STYLE, "X-Axis Properties", "x-Axis Line Style", "Defines the line style of the x-Axis"),
    SIZE(XLineWidth, "X-Axis Properties", "x-Axis Line Thickness", "Defines the thickness the x-Axis", kLeastWidth, kMostWidth),
    ENTRY(XLineColor, Colour, COLOUR, "X-Axis Properties", "x-Axis Line Color", "Defines the color x-Axis"),
    ENTRY(XLineVisibility, Flag, FLAG, "X-Axis Properties", "Show x-Axis ?", "Defines the Visibility of the x-Axis"),
    ENTRY(XLabelText, Text, TEXT, "X-Axis Properties", "x-Axis Label", "Defines the x-Axis Label"),
    ENTRY(XLabelFont, Font, TEXT, "X-Axis Properties", "x-Axis Font", "Defines the x-Axis Label Font"),
    ENTRY(XLabelColor, Colour, COLOUR, "X-Axis Properties", "x-Axis Text Color", "Defines the x-Axis Label Font Color"),
    SIZE(XLabelFontSize, "X-Axis Properties", "x-Axis Text Size", "Defines the x-Axis Label Font Size", kLeastFontSize, kMostFontSize),
    ENTRY(XLabelFontBold, Flag, FLAG, "X-Axis Properties", "Bold x-Axis Text ?", "Defines the x-Axis Label Font Bold status"),
    ENTRY(YLineStyle, LineStyle, STYLE, "Y-Axis Properties", nullptr, "Defines the line style of the y-Axis"),
    SIZE(YLineWidth, "Y-Axis Properties", nullptr, "Defines the thickness of  the y-Axis", kLeastWidth, kMostWidth),
    ENTRY(YLineColor, Colour, COLOUR, "Y-Axis Properties", nullptr, "Defines the color of the y-Axis"),
    ENTRY(YLineVisibility, Flag, FLAG, "Y-Axis Properties", nullptr, "Defines the Visibility of the  y-Axis"),
    ENTRY(YLabelText, Text, TEXT, "Y-Axis Properties", nullptr, "Defines the y-Axis Label"),
    ENTRY(YLabelFont, Font, TEXT, "Y-Axis Properties", nullptr, "Defines the Y-Axis Label Font"),
    ENTRY(YLabelColor, Colour, COLOUR, "Y-Axis Properties", nullptr, "Defines the Y-Axis Label Font Color"),
    SIZE(YLabelFontSize, "Y-Axis Properties", nullptr, "Defines the Y-Axis Label Font Size", kLeastFontSize, kMostFontSize),
    ENTRY(YLabelFontBold, Flag, FLAG, "Y-Axis Properties", nullptr, "Defines the Y-Axis Label Font Bold status"),
    ENTRY(MLineStyle, LineStyle, STYLE, "Model Curve Properties", nullptr, "Defines the style Model Curve"),
    SIZE(MLineWidth, "Model Curve Properties", nullptr, "Defines the thickness of the Model Curve", kLeastWidth, kMostWidth),
    ENTRY(MLineColor, Colour, COLOUR, "Model Curve Properties", nullptr, "Defines the color of the Model Curve"),
    ENTRY(MLineVisibility, Flag, FLAG, "Model Curve Properties", nullptr, "Defines the Visibility of the Model Curve"),
    ENTRY(CLineStyle, LineStyle, STYLE, "Calculated Curve Properties", nullptr, "Defines the style of the Calculated Curve"),
    SIZE(CLineWidth, "Calculated Curve Properties", nullptr, "Defines the thickness of the Calculated Curve", kLeastWidth, kMostWidth),
    ENTRY(CLineColor, Colour, COLOUR, "Calculated Curve Properties", nullptr, "Defines the color of the Calculated Curve"),
    ENTRY(CLineVisibility, Flag, FLAG, "Calculated Curve Properties", nullptr, "Defines the Visibility of the Calculated Curve"),
    ENTRY(FLineStyle, LineStyle, STYLE, "Feild Curve Properties", nullptr, "Defines the style of the Feild Curve"),
    SIZE(FLineWidth, "Feild Curve Properties", nullptr, "Defines the thickness of the Feild Curve", kLeastWidth, kMostWidth),
    ENTRY(FLineColor, Colour, COLOUR, "Feild Curve Properties", nullptr, "Defines the color of the Feild Curve"),
    ENTRY(FLineVisibility, Flag, FLAG, "Feild Curve Properties", nullptr, "Defines the Visibility of the Feild Curve"),
}};

#undef ENTRY
#undef SIZE

} // namespace

std::span<const GraphPropertyInfo> GraphProperties::properties()
{
    // A view of the static table, valid for the whole run.
    return kProperties;
}

const GraphPropertyInfo* GraphProperties::property(const QString& name)
{
    // Linear search with an exact, case-sensitive match of the name.
    for (const GraphPropertyInfo& info : kProperties)
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}
