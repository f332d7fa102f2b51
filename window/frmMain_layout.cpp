/*
 * Builds the whole main window once: a ribbon of command groups sits above a body of nested
 * splitters. The left splitter stacks two EntryRowGrid tables, and the right side holds a two-page
 * tab widget: "Sounding Curve" (graph, layer-column chart and a bordered header block of labels)
 * and "Settings" (property grid with an overlaid Apply button, plus a grid of report inputs).
 * File-local helpers set object names, fonts, resource icons and splitter sizes, so each widget is
 * built, named and stored in its frmMain member in one expression. Any frmMain code that writes to
 * these member widgets depends on InitializeComponent having run first.
 */
#include "frmMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "entryrowgrid.h"
#include "propertygrid.h"
#include "ribbon.h"

namespace Vellora5 {

namespace {

// Handle width in pixels for every splitter made by splitter() below.
constexpr int kSplitterWidth = 4;

// Returns the same pointer with its own type, so a widget can be created, named and assigned to a
// typed member in one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label shows its text as it stands: no label of the window takes markup.
QLabel* label(const char* name, const QString& text)
{
    QLabel* l = named(new QLabel(text), name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Takes sizes in fractional points, as in 8.25, so each font matches the window's layout sizes
// exactly.
QFont namedFont(const char* family, qreal points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Loads an icon from the Qt resource tree, so "open.svg" becomes ":/images/open.svg".
QIcon picture(const char* name)
{
    return QIcon(QStringLiteral(":/images/") + QString::fromLatin1(name));
}

// Makes child fill the whole panel, with no margin or spacing, and returns the panel; each panel
// gets this layout only once.
QWidget* filledBy(QWidget* panel, QWidget* child)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
    return panel;
}

// Panels can't be dragged down to zero; setSplit repeats this per panel once both exist.
QSplitter* splitter(const char* name, Qt::Orientation orientation)
{
    auto* s = named(new QSplitter(orientation), name);
    s->setHandleWidth(kSplitterWidth);
    s->setChildrenCollapsible(false);
    return s;
}

// Gives the splitter's two panels their sizes once both are in place. A fixed
// panel (0 or 1) keeps its size on resizing and the other takes all the change;
// with none fixed (-1) both change in proportion. A fixed splitter cannot be dragged.
void setSplit(QSplitter* s, int first, int second, int fixedPanel, bool movable)
{
    // Example: setSplit(splitContainer3, 646, 314, 1, false) gives the layer column stretch 0 and
    // the graph stretch 1, so widening the window by 100 px widens only the graph, by 100. With -1
    // no factor is set and the splitter shares changes in proportion.
    if (fixedPanel >= 0) {
        s->setStretchFactor(fixedPanel, 0);
        s->setStretchFactor(1 - fixedPanel, 1);
    }
    // Needs both panels already added, since it addresses indexes 0 and 1.
    s->setCollapsible(0, false);
    s->setCollapsible(1, false);
    // If the splitter's real size differs from first + second, the space is shared in the ratio of
    // these two values.
    s->setSizes({first, second});
    if (!movable) {
        // Handle 1 is the one between panel 0 and panel 1; a disabled handle ignores the mouse,
        // and the arrow cursor hides the resize cue.
        QSplitterHandle* handle = s->handle(1);
        handle->setEnabled(false);
        handle->setCursor(Qt::ArrowCursor);
    }
}

// A drop-down selector whose list is as wide as its longest item, however narrow the field.
class WideListComboBox : public QComboBox {
public:
    // Width is the widest item in column 0 plus the frame on both sides. A scroll bar's width is
    // added only when the list has more items than visible rows; cmbArray has 2 items and shows up
    // to 3, so it gets none.
    void showPopup() override
    {
        QAbstractItemView* list = view();
        int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
        if (count() > maxVisibleItems())
            width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        // A minimum width only widens the list; a list that is already wider than this stays as it
        // is.
        list->setMinimumWidth(width);
        QComboBox::showPopup();
    }
};

// A table layout that draws single-line borders around its cells.
class CellBorderPanel : public QWidget {
public:
    // The one-pixel margins and spacing leave one-pixel gaps around every cell, and paintEvent
    // draws the borders in those gaps.
    explicit CellBorderPanel(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        grid = new QGridLayout(this);
        grid->setContentsMargins(1, 1, 1, 1);
        grid->setSpacing(1);
    }
    // Public so the caller places widgets straight into the grid.
    QGridLayout* grid = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The window's header block sets WindowText to gray 171 for all color groups, so
        // darker(120) divides that value by 1.2 and the lines come out at about 142.
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText).darker(120));
        // Every grid position is visited: an empty cell gets its own box, and an item spanning
        // several cells gets one box around its whole span.
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
                QRect cell = grid->cellRect(r, c);
                // itemAtPosition returns the item covering the cell even inside a span; indexOf
                // gives -1 for an empty cell.
                const int index = grid->indexOf(grid->itemAtPosition(r, c));
                if (index >= 0) {
                    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                    if (row != r || column != c)
                        continue; // drawn with the cell where its span starts
                    // For lblCompanyName at (0,0) spanning 1 row and 4 columns, this joins cell
                    // (0,0) with cell (0,3).
                    cell = cell.united(grid->cellRect(r + rowSpan - 1, c + columnSpan - 1));
                }
                // A one-pixel pen's rectangle reaches one pixel past the right and bottom edges,
                // so moving only the top-left corner out by one puts all four lines in the gaps
                // around the cell.
                painter.drawRect(cell.adjusted(-1, -1, 0, 0));
            }
        }
    }
};

// Each column tuple is: a key stored on the header item, header text, width in pixels, and the
// alignment given to setColumnAlignment.
EntryRowGrid* table(const char* name,
                    const QList<std::tuple<const char*, QString, int, Qt::Alignment>>& columns)
{
    auto* g = named(new EntryRowGrid, name);
    g->setFont(namedFont("Microsoft Sans Serif", 8.25));
    g->setMinimumSize(20, 20);
    g->setColumnCount(int(columns.size()));
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->verticalHeader()->setVisible(true);
    for (int c = 0; c < columns.size(); ++c) {
        const auto& [columnName, text, width, alignment] = columns[c];
        auto* header = new QTableWidgetItem(text);
        // The key is kept apart from the shown text, as "AB2" is for "Spacing (m)", so the text
        // can change without changing the key.
        header->setData(Qt::UserRole, QString::fromLatin1(columnName));
        // Word wrap lets a long header caption break across lines within the set column width.
        header->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
        g->setHorizontalHeaderItem(c, header);
        g->setColumnWidth(c, width);
        g->setColumnAlignment(c, alignment);
    }
    return g;
}

// Depth runs down the reversed y axis with 0 at the top. The x axis draws no ticks, labels or
// grid.
void setUpLayerColumn(QCustomPlot* chart)
{
    chart->setWindowTitle(QStringLiteral("chart1"));

    QCPAxis* x = chart->xAxis;
    x->setTickLabels(false);
    x->setTicks(false);
    x->grid()->setVisible(false);
    x->grid()->setSubGridVisible(false);

    QCPAxis* y = chart->yAxis;
    y->setRangeReversed(true);
    y->setBasePen(Qt::NoPen);
    y->grid()->setVisible(false);
    y->grid()->setSubGridVisible(false);
    y->setTicks(true);
    y->setSubTicks(true);
    y->setTickLength(0, 5); // ticks outside the plotting area
    y->setSubTickLength(0, 3);
    y->setLabel(QStringLiteral("Depth (m)"));

    // The legend stands right of the plotting area, outside it, with its title on top.
    QCPLegend* legend = chart->legend;
    legend->setVisible(true);
    legend->setFont(namedFont("Calibri", 8.25));
    legend->setBrush(QColor(224, 224, 224));
    legend->setBorderPen(QPen(QColor(192, 192, 192)));
    // A layout element belongs to only one layout, so the legend is taken out of the axis rect's
    // inset layout before it is placed in the side grid.
    chart->axisRect()->insetLayout()->take(legend);
    auto* title = new QCPTextElement(chart, QStringLiteral("Model"), namedFont("Calibri", 8.25, true));
    title->setObjectName(QStringLiteral("Legend1Title"));
    legend->addElement(0, 0, title);
    // Without this the title would sit on its own layer and could be hidden behind the legend's
    // brush.
    title->setLayer(legend->layer()); // drawn above the legend's background

    // The side grid takes column 1 of the plot layout. Its stretch of 0.001 against the axis
    // rect's leaves it close to its minimum width.
    auto* side = new QCPLayoutGrid;
    chart->plotLayout()->addElement(0, 1, side);
    chart->plotLayout()->setColumnStretchFactor(1, 0.001);
    side->setMargins(QMargins(0, 6, 6, 6));
    side->addElement(0, 0, legend);
    // An empty element under the legend takes the spare height, so the legend keeps its own height
    // at the top.
    side->addElement(1, 0, new QCPLayoutElement(chart));
    side->setRowStretchFactor(0, 0.001);
    // The second argument false sets the order without moving what is already in the legend, so
    // the title keeps cell (0,0).
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, false);
}

} // namespace

// Builds each widget only here; none of the members it assigns exists before this call.
void frmMain::InitializeComponent()
{
    setWindowTitle(QStringLiteral("Vellora"));
    setWindowIcon(picture("app-icon.svg"));
    resize(1250, 495);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    setCentralWidget(central);

    // ---- ribbon ----
    ribbonControl1 = named(new Ribbon(QStringLiteral("Vellora 5")), "ribbonControl1");
    // Each ribbon group gets its object name when it is created.
    const auto group = [this](const char* name, const QString& caption) {
        return named(ribbonControl1->addGroup(caption), name);
    };
    RibbonGroup* data = group("ribbonPageGroup1", QStringLiteral("Data"));
    cmdOpen = named(data->addLargeButton(QStringLiteral("Open"), picture("open.svg")), "cmdOpen");
    cmdSave = named(data->addSmallButton(QStringLiteral("Save"), picture("save.svg")), "cmdSave");

    RibbonGroup* calculate = group("ribbonPageGroup3", QStringLiteral("Calculate"));
    cmdSub = named(calculate->addSmallButton(QString(), picture("minus.svg")), "cmdSub");
    cmbNumlay = named(new QSpinBox, "cmbNumlay");
    // Holds whole numbers from 1 to 20 only, starting at 1.
    cmbNumlay->setRange(1, 20);
    cmbNumlay->setSingleStep(1);
    cmbNumlay->setValue(1);
    calculate->addSmallWidget(cmbNumlay, 60); // narrower when short of room
    cmdAdd = named(calculate->addSmallButton(QString(), picture("plus.svg")), "cmdAdd");
    CmdGuess = named(calculate->addLargeButton(QStringLiteral("Guess"), picture("guess.svg")), "CmdGuess");
    cmdForward = named(calculate->addSmallButton(QStringLiteral("Forward"), picture("forward.svg")), "cmdForward");
    cmdInvert = named(calculate->addLargeButton(QStringLiteral("Invert"), picture("invert.svg")), "cmdInvert");
    barStaticItem1 = label("barStaticItem1", QStringLiteral("Sounding Configuration"));
    barStaticItem1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barStaticItem1->setMinimumWidth(100); // short of room, as narrow as the selector below it
    calculate->addSmallWidget(barStaticItem1);
    cmbArray = named(new WideListComboBox, "cmbArray");
    cmbArray->setEditable(true);
    // Editable with NoInsert, so typed text is never added to the list as a new item.
    cmbArray->setInsertPolicy(QComboBox::NoInsert);
    cmbArray->addItems({QStringLiteral("Schlumberger Array"), QStringLiteral("Wenner Array")});
    cmbArray->setMaxVisibleItems(3);
    cmbArray->setFixedWidth(100);
    // Starts with no array chosen and an empty field rather than the first item.
    cmbArray->setCurrentIndex(-1);
    cmbArray->setEditText(QString());
    // A caption chosen from the list shows from its start in the narrow box.
    connect(cmbArray, &QComboBox::currentIndexChanged, this, [this] { cmbArray->lineEdit()->setCursorPosition(0); });
    calculate->addSmallWidget(cmbArray);

    RibbonGroup* output = group("ribbonPageGroup2", QStringLiteral("Output"));
    cmd2Word = named(output->addLargeButton(QStringLiteral("Save to Word"), picture("word.svg")), "cmd2Word");
    cmd2PDF = named(output->addLargeButton(QStringLiteral("Save to PDF"), picture("pdf.svg")), "cmd2PDF");
    cmd2PNG = named(output->addLargeButton(QStringLiteral("Save to PNG"), picture("png.svg")), "cmd2PNG");
    LabelRMS = label("LabelRMS", QStringLiteral("Fitting Error (RMS) :"));
    LabelRMS->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // While the ribbon has room, 170 px keeps the groups in place for a misfit of a few digits.
    output->addSmallWidget(LabelRMS, 170);

    RibbonGroup* help = group("ribbonPageGroup4", QStringLiteral("Help"));
    cmdHelp = named(help->addLargeButton(QStringLiteral("About"), picture("about.svg")), "cmdHelp");
    cmdURL = named(help->addLargeButton(QStringLiteral("Brantwick Website"), picture("globe.svg")), "cmdURL");
    outer->addWidget(ribbonControl1);

    // ---- body ----
    panel1 = named(new QWidget, "panel1");
    // Stretch 1 gives the body all the height left under the ribbon.
    outer->addWidget(panel1, 1);

    splitContainer1 = splitter("splitContainer1", Qt::Horizontal);
    filledBy(panel1, splitContainer1);
    splitContainer2 = splitter("splitContainer2", Qt::Vertical);
    splitContainer1->addWidget(splitContainer2);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    DataGrid = table("DataGrid", {{"AB2", QStringLiteral("Spacing (m)"), 75, left},
                                  {"FRest", QStringLiteral("App Rest"), 75, right},
                                  {"MRest", QStringLiteral("Model"), 75, right}});
    dataGridView1 = table("dataGridView1", {{"Sn", QStringLiteral("Sn"), 50, right},
                                            {"Thickness", QStringLiteral("Thickness"), 75, right},
                                            {"Resistivity", QStringLiteral("Resistivity"), 75, right}});
    splitContainer2->addWidget(DataGrid);
    splitContainer2->addWidget(dataGridView1);
    // No fixed panel, so the two tables share any height change in the ratio 314 to 61.
    setSplit(splitContainer2, 314, 61, -1, true);

    panel3 = named(new QWidget, "panel3");
    splitContainer1->addWidget(panel3);
    setSplit(splitContainer1, 276, 970, -1, true);
    xtraTabControl1 = named(new QTabWidget, "xtraTabControl1");
    filledBy(panel3, xtraTabControl1);

    // "Sounding Curve" page: graph left; layer column over the header block right.
    xtraTabPage1 = named(new QWidget, "xtraTabPage1");
    panel4 = named(new QWidget, "panel4");
    filledBy(xtraTabPage1, panel4);
    splitContainer3 = splitter("splitContainer3", Qt::Horizontal);
    filledBy(panel4, splitContainer3);
    zedGraphControl1 = named(new QCustomPlot, "zedGraphControl1");
    splitContainer3->addWidget(zedGraphControl1);
    splitContainer4 = splitter("splitContainer4", Qt::Vertical);
    splitContainer3->addWidget(splitContainer4);
    // The layer column and header block keep 314 px while the graph takes every width change, and
    // the handle can't be dragged.
    setSplit(splitContainer3, 646, 314, 1, false);
    chart2 = named(new QCustomPlot, "chart2");
    setUpLayerColumn(chart2);
    splitContainer4->addWidget(chart2);

    auto* headerBlock = new CellBorderPanel;
    tableLayoutPanel1 = named(headerBlock, "tableLayoutPanel1");
    QPalette headerPalette = headerBlock->palette();
    headerPalette.setColor(QPalette::WindowText, QColor(171, 171, 171)); // application workspace
    headerBlock->setPalette(headerPalette);
    QGridLayout* header = headerBlock->grid;
    // Equal stretches give the four columns equal shares of the block's width.
    for (int c = 0; c < 4; ++c)
        header->setColumnStretch(c, 25);
    // These are relative weights out of a total of 99695; row 1 gets a slightly smaller share and
    // row 2 a slightly larger one, for example 20611/99695, about 20.7 percent.
    const int rowPercent[] = {20000, 19084, 20611, 20000, 20000};
    for (int r = 0; r < 5; ++r)
        header->setRowStretch(r, rowPercent[r]);
    lblCompanyName = label("lblCompanyName", QStringLiteral("Company Name"));
    lblCompanyName->setFont(namedFont("Microsoft Sans Serif", 10, true));
    lblCompanyName->setAlignment(Qt::AlignCenter);
    lblCompanyName->setAutoFillBackground(true);
    QPalette companyPalette = lblCompanyName->palette();
    companyPalette.setColor(QPalette::Window, Qt::white);
    lblCompanyName->setPalette(companyPalette);
    // Texts written later never widen the block's columns: a long one is cut at its cell.
    lblCompanyName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The company name spans all four columns of row 0.
    header->addWidget(lblCompanyName, 0, 0, 1, 4);
    // Even columns hold bold captions and odd columns hold values. Values ignore their width hint,
    // so a long text written later is cut at its cell instead of widening the column.
    const auto cell = [&](QLabel*& l, const char* name, const char* text, int row, int column) {
        l = label(name, QString::fromLatin1(text));
        l->setFont(column % 2 == 0 ? namedFont("Tahoma", 8.25, true) : namedFont("Tahoma", 8.25));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setContentsMargins(2, 1, 2, 0);
        if (column % 2 == 1)
            l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Each caption and value sits at its cell's top-left corner.
        header->addWidget(l, row, column, Qt::AlignLeft | Qt::AlignTop);
    };
    cell(labelControl1, "labelControl1", "Survey Id", 1, 0);
    cell(lblSurveyId, "lblSurveyId", "", 1, 1);
    cell(labelControl2, "labelControl2", "Date", 1, 2);
    cell(lblDate, "lblDate", "Now", 1, 3);
    cell(labelControl5, "labelControl5", "Project", 2, 0);
    cell(lblProject, "lblProject", "Project", 2, 1);
    cell(labelControl3, "labelControl3", "Instrument", 2, 2);
    cell(lblInstrument, "lblInstrument", "SAS 1000", 2, 3);
    cell(labelControl9, "labelControl9", "Geophysicisit", 3, 0);
    cell(lblGeophysicisit, "lblGeophysicisit", "Geophysicist", 3, 1);
    cell(labelControl4, "labelControl4", "Software", 3, 2);
    cell(lblSoftware, "lblSoftware", "Vellora 5", 3, 3);
    cell(labelControl13, "labelControl13", "Client", 4, 0);
    cell(lblClientName, "lblClientName", "Client Name", 4, 1);
    cell(labelControl6, "labelControl6", "Location", 4, 2);
    cell(lblLocation, "lblLocation", "(long, Lat)", 4, 3);
    splitContainer4->addWidget(tableLayoutPanel1);
    // The header block keeps 118 px height, the chart above takes height changes, and the handle
    // is fixed.
    setSplit(splitContainer4, 229, 118, 1, false);
    xtraTabControl1->addTab(xtraTabPage1, QStringLiteral("Sounding Curve"));

    // "Settings" page: the property grid with its Apply button in front, the report inputs right.
    xtraTabPage2 = named(new QWidget, "xtraTabPage2");
    splitContainer5 = splitter("splitContainer5", Qt::Horizontal);
    filledBy(xtraTabPage2, splitContainer5);
    auto* gridPanel = new QWidget;
    propertyGrid1 = named(new PropertyGrid, "propertyGrid1");
    filledBy(gridPanel, propertyGrid1);
    // The button is a plain child of gridPanel and outside its layout. It sits at fixed
    // coordinates over the property grid, which fills the panel, and raise() keeps it drawn above
    // that grid.
    cmdApplySettings = named(new QPushButton(QStringLiteral("Apply Settings"), gridPanel), "cmdApplySettings");
    cmdApplySettings->setGeometry(124, 0, 97, 26);
    cmdApplySettings->raise();
    splitContainer5->addWidget(gridPanel);
    panel2 = named(new QWidget, "panel2");
    splitContainer5->addWidget(panel2);
    setSplit(splitContainer5, 404, 556, -1, true);
    // The input block has fixed geometry inside panel2, which has no layout, so it keeps its
    // position and size when the splitter resizes panel2.
    tableLayoutPanel2 = named(new QWidget(panel2), "tableLayoutPanel2");
    tableLayoutPanel2->setFont(namedFont("Segoe UI", 9));
    tableLayoutPanel2->setGeometry(30, 60, 402, 246);
    auto* inputs = new QGridLayout(tableLayoutPanel2);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->setColumnStretch(0, 1);
    inputs->setColumnStretch(1, 1);
    for (int r = 0; r < 7; ++r)
        inputs->setRowStretch(r, 1);
    // Puts each caption in column 0 and its line edit in column 1 of the given row.
    const auto input = [&](int row, QLabel*& l, const char* ln, const char* text, QLineEdit*& e, const char* en) {
        l = label(ln, QString::fromLatin1(text));
        e = named(new QLineEdit, en);
        l->setFont(namedFont("Segoe UI", 9.75));
        e->setFont(namedFont("Segoe UI", 9.75));
        inputs->addWidget(l, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        inputs->addWidget(e, row, 1);
    };
    input(0, labelControl17, "labelControl17", "Report Title", txtTitle, "txtTitle");
    input(1, labelControl18, "labelControl18", "Client", txtClient, "txtClient");
    input(2, labelControl19, "labelControl19", "Location", txtLocation, "txtLocation");
    input(3, labelControl20, "labelControl20", "Date", txtDate, "txtDate");
    input(4, labelControl21, "labelControl21", "Instrument", txtInstrument, "txtInstrument");
    input(5, labelControl22, "labelControl22", "Geophysicist", txtGeophysicist, "txtGeophysicist");
    input(6, labelControl23, "labelControl23", "Comapany Name", txtCompany, "txtCompany");
    // The date field can't be edited by the user; only code sets its text.
    txtDate->setEnabled(false);
    xtraTabControl1->addTab(xtraTabPage2, QStringLiteral("Settings"));
    // The window opens on the "Sounding Curve" page, with keyboard focus in the spacing table.
    xtraTabControl1->setCurrentIndex(0);
    DataGrid->setFocus();

    // Only the dialog's title, file filter and initial file name are stored here; no dialog is
    // shown.
    openFileDialog1.title = QStringLiteral("Select an Vellora File");
    openFileDialog1.filter = QStringLiteral("Vellora Files (*.vlr)");
    openFileDialog1.fileName = QStringLiteral("openFileDialog1");
}

} // namespace Vellora5
