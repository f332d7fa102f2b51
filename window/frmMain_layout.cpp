#include "frmMain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "entryrowgrid.h"
#include "propertygrid.h"

namespace Vellora5 {

namespace {

template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* label(const char* name, const QString& text)
{
    return named(new QLabel(text), name);
}

} // namespace

void frmMain::InitializeComponent()
{
    setWindowTitle(QStringLiteral("Vellora"));
    resize(1250, 611);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    setCentralWidget(central);

    // ---- ribbon ----
    ribbonControl1 = named(new QWidget, "ribbonControl1");
    auto* ribbonRow = new QHBoxLayout(ribbonControl1);
    const auto button = [&](QToolButton*& b, const char* name, const QString& text) {
        b = named(new QToolButton, name);
        b->setText(text);
        ribbonRow->addWidget(b);
    };
    button(cmdOpen, "cmdOpen", QStringLiteral("Open"));
    button(cmdSave, "cmdSave", QStringLiteral("Save"));
    button(cmdSub, "cmdSub", QString());
    cmbNumlay = named(new QSpinBox, "cmbNumlay");
    cmbNumlay->setRange(1, 20);
    cmbNumlay->setValue(1);
    ribbonRow->addWidget(cmbNumlay);
    button(cmdAdd, "cmdAdd", QString());
    button(CmdGuess, "CmdGuess", QStringLiteral("Guess"));
    button(cmdForward, "cmdForward", QStringLiteral("Forward"));
    button(cmdInvert, "cmdInvert", QStringLiteral("Invert"));
    barStaticItem1 = label("barStaticItem1", QStringLiteral("Sounding Configuration"));
    ribbonRow->addWidget(barStaticItem1);
    cmbArray = named(new QComboBox, "cmbArray");
    cmbArray->setEditable(true);
    cmbArray->addItems({QStringLiteral("Schlumberger Array"), QStringLiteral("Wenner Array")});
    cmbArray->setCurrentIndex(-1);
    cmbArray->setEditText(QString());
    ribbonRow->addWidget(cmbArray);
    button(cmd2Word, "cmd2Word", QStringLiteral("Save to Word"));
    button(cmd2PDF, "cmd2PDF", QStringLiteral("Save to PDF"));
    button(cmd2PNG, "cmd2PNG", QStringLiteral("Save to PNG"));
    LabelRMS = label("LabelRMS", QStringLiteral("Fitting Error (RMS) :"));
    ribbonRow->addWidget(LabelRMS);
    button(cmdHelp, "cmdHelp", QStringLiteral("About"));
    button(cmdURL, "cmdURL", QStringLiteral("Brantwick Website"));
    ribbonRow->addStretch();
    outer->addWidget(ribbonControl1);

    // ---- body ----
    panel1 = named(new QWidget, "panel1");
    auto* panel1Layout = new QVBoxLayout(panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel1, 1);

    splitContainer1 = named(new QSplitter(Qt::Horizontal), "splitContainer1");
    panel1Layout->addWidget(splitContainer1);
    splitContainer2 = named(new QSplitter(Qt::Vertical), "splitContainer2");
    splitContainer1->addWidget(splitContainer2);

    const auto grid = [](const char* name, const QList<std::pair<const char*, QString>>& columns) {
        auto* g = named(new EntryRowGrid, name);
        g->setColumnCount(int(columns.size()));
        for (int c = 0; c < columns.size(); ++c) {
            auto* header = new QTableWidgetItem(columns[c].second);
            header->setData(Qt::UserRole, QString::fromLatin1(columns[c].first));
            g->setHorizontalHeaderItem(c, header);
        }
        return g;
    };
    DataGrid = grid("DataGrid", {{"AB2", QStringLiteral("Spacing (m)")},
                                 {"FRest", QStringLiteral("App Rest")},
                                 {"MRest", QStringLiteral("Model")}});
    dataGridView1 = grid("dataGridView1", {{"Sn", QStringLiteral("Sn")},
                                           {"Thickness", QStringLiteral("Thickness")},
                                           {"Resistivity", QStringLiteral("Resistivity")}});
    splitContainer2->addWidget(DataGrid);
    splitContainer2->addWidget(dataGridView1);

    panel3 = named(new QWidget, "panel3");
    auto* panel3Layout = new QVBoxLayout(panel3);
    panel3Layout->setContentsMargins(0, 0, 0, 0);
    splitContainer1->addWidget(panel3);
    xtraTabControl1 = named(new QTabWidget, "xtraTabControl1");
    panel3Layout->addWidget(xtraTabControl1);

    // Sounding Curve page
    xtraTabPage1 = named(new QWidget, "xtraTabPage1");
    auto* page1Layout = new QVBoxLayout(xtraTabPage1);
    page1Layout->setContentsMargins(0, 0, 0, 0);
    panel4 = named(new QWidget, "panel4");
    auto* panel4Layout = new QVBoxLayout(panel4);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    page1Layout->addWidget(panel4);
    splitContainer3 = named(new QSplitter(Qt::Horizontal), "splitContainer3");
    panel4Layout->addWidget(splitContainer3);
    zedGraphControl1 = named(new QCustomPlot, "zedGraphControl1");
    splitContainer3->addWidget(zedGraphControl1);
    splitContainer4 = named(new QSplitter(Qt::Vertical), "splitContainer4");
    splitContainer3->addWidget(splitContainer4);
    chart2 = named(new QCustomPlot, "chart2");
    splitContainer4->addWidget(chart2);

    tableLayoutPanel1 = named(new QWidget, "tableLayoutPanel1");
    auto* header = new QGridLayout(tableLayoutPanel1);
    lblCompanyName = label("lblCompanyName", QStringLiteral("Company Name"));
    header->addWidget(lblCompanyName, 0, 0, 1, 4);
    const auto headerRow = [&](int row, QLabel*& c0, const char* n0, const char* t0, QLabel*& v0, const char* m0,
                               const char* u0, QLabel*& c2, const char* n2, const char* t2, QLabel*& v2,
                               const char* m2, const char* u2) {
        c0 = label(n0, QString::fromLatin1(t0));
        v0 = label(m0, QString::fromLatin1(u0));
        c2 = label(n2, QString::fromLatin1(t2));
        v2 = label(m2, QString::fromLatin1(u2));
        header->addWidget(c0, row, 0);
        header->addWidget(v0, row, 1);
        header->addWidget(c2, row, 2);
        header->addWidget(v2, row, 3);
    };
    headerRow(1, labelControl1, "labelControl1", "Survey Id", lblSurveyId, "lblSurveyId", "", labelControl2,
              "labelControl2", "Date", lblDate, "lblDate", "Now");
    headerRow(2, labelControl5, "labelControl5", "Project", lblProject, "lblProject", "Project", labelControl3,
              "labelControl3", "Instrument", lblInstrument, "lblInstrument", "SAS 1000");
    headerRow(3, labelControl9, "labelControl9", "Geophysicisit", lblGeophysicisit, "lblGeophysicisit",
              "Geophysicist", labelControl4, "labelControl4", "Software", lblSoftware, "lblSoftware", "Vellora 5");
    headerRow(4, labelControl13, "labelControl13", "Client", lblClientName, "lblClientName", "Client Name",
              labelControl6, "labelControl6", "Location", lblLocation, "lblLocation", "(long, Lat)");
    splitContainer4->addWidget(tableLayoutPanel1);
    xtraTabControl1->addTab(xtraTabPage1, QStringLiteral("Sounding Curve"));

    // Settings page
    xtraTabPage2 = named(new QWidget, "xtraTabPage2");
    auto* page2Layout = new QVBoxLayout(xtraTabPage2);
    page2Layout->setContentsMargins(0, 0, 0, 0);
    splitContainer5 = named(new QSplitter(Qt::Horizontal), "splitContainer5");
    page2Layout->addWidget(splitContainer5);
    propertyGrid1 = named(new PropertyGrid, "propertyGrid1");
    splitContainer5->addWidget(propertyGrid1);
    cmdApplySettings = named(new QPushButton(QStringLiteral("Apply Settings"), propertyGrid1), "cmdApplySettings");
    cmdApplySettings->setGeometry(124, 0, 97, 26);
    panel2 = named(new QWidget, "panel2");
    splitContainer5->addWidget(panel2);
    tableLayoutPanel2 = named(new QWidget(panel2), "tableLayoutPanel2");
    tableLayoutPanel2->setGeometry(30, 60, 402, 246);
    auto* inputs = new QGridLayout(tableLayoutPanel2);
    const auto input = [&](int row, QLabel*& l, const char* ln, const char* text, QLineEdit*& e, const char* en) {
        l = label(ln, QString::fromLatin1(text));
        e = named(new QLineEdit, en);
        inputs->addWidget(l, row, 0);
        inputs->addWidget(e, row, 1);
    };
    input(0, labelControl17, "labelControl17", "Report Title", txtTitle, "txtTitle");
    input(1, labelControl18, "labelControl18", "Client", txtClient, "txtClient");
    input(2, labelControl19, "labelControl19", "Location", txtLocation, "txtLocation");
    input(3, labelControl20, "labelControl20", "Date", txtDate, "txtDate");
    input(4, labelControl21, "labelControl21", "Instrument", txtInstrument, "txtInstrument");
    input(5, labelControl22, "labelControl22", "Geophysicist", txtGeophysicist, "txtGeophysicist");
    input(6, labelControl23, "labelControl23", "Comapany Name", txtCompany, "txtCompany");
    txtDate->setEnabled(false);
    xtraTabControl1->addTab(xtraTabPage2, QStringLiteral("Settings"));
    xtraTabControl1->setCurrentIndex(0);

    openFileDialog1.title = QStringLiteral("Select an Vellora File");
    openFileDialog1.filter = QStringLiteral("Vellora Files (*.vlr)");
    openFileDialog1.fileName = QStringLiteral("openFileDialog1");
}

} // namespace Vellora5
