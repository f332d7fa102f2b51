// The main window: ribbon, data and model tables, sounding graph, layer
// column, report header block, display settings and report inputs. Its member
// definitions are split by concern over the frmMain_*.cpp files.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "graphproperties.h"
#include "sounding.h"
#include "uiservices.h"

class EntryRowGrid;
class PropertyGrid;
class QComboBox;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class Ribbon;

namespace Vellora5 {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // ui: dialogs and the browser; null gives the real desktop ones. Not owned.
    explicit frmMain(UiServices* ui = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- ribbon commands ----
    void cmdOpen_ItemClick();
    void cmdSave_ItemClick();
    void cmdSub_ItemClick();
    void cmdAdd_ItemClick();
    void CmdGuess_ItemClick();
    void cmdForward_ItemClick();
    void cmdInvert_ItemClick();
    void cmd2Word_ItemClick();
    void cmd2PNG_ItemClick();
    void barButtonItem1_ItemClick();
    void cmdURL_ItemClick();
    void cmdApplySettings_Click();

    // ---- start-up and graph ----
    void frmMain_Load();
    void PlotBlank();
    void CreateGraph(real_1d_array RField, real_1d_array AB, real_1d_array x, int Numdat, int ik);

    // ---- tables ----
    bool LoadInputData();
    real_1d_array LoadModelData();
    void WriteModelGrid(real_1d_array x);
    bool checkModelData();
    // Number of a table cell in the user's locale; throws std::invalid_argument when it holds none.
    static double CellNumber(const QVariant& value);
    static double rounding(double A_num, int place);
    static double _Round(double x);

    // ---- starting model and bounds ----
    bool GuessModel(real_1d_array& x);
    static void GetMax(real_1d_array& x, real_1d_array AB, real_1d_array RT);
    static void GetMin(real_1d_array& x, real_1d_array AB, real_1d_array RT);

    // ---- display settings ----
    // Throws SettingsNotSaved when the file was read whole but not written back.
    static void LoadAppSettings(GraphProperties* properties);
    static void SaveAppSettings(const GraphProperties* properties);
    static Qt::PenStyle GetStyleFromint(int code);
    static int StyleToint(Qt::PenStyle style);

    // ---- report header block and survey counter ----
    QString GetNow();
    int GetSerial();
    void UpdateDetails();

    // ---- sounding data file ----
    static QByteArray Cnvt(const QString& text);

    // ---- exports ----
    QStringList Gettmps();
    static std::vector<double> alg2dbl(real_1d_array vector);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitializeComponent();
    void wireCommands();
    // The table-error message: "Invalid data in input grid" / "Data entry error!".
    void ShowTableError();
    // Runs a command; a failure that escapes it is shown with its text and the window goes on.
    void runCommand(void (frmMain::*command)());

    // ---- tables and calculation commands ----
    // Index of the table column with that name; throws std::logic_error when there is none.
    static int GridColumn(const EntryRowGrid* grid, const char* name);
    // 1 when the array selector holds "Schlumberger Array", else 2.
    int ArrayTypeFromSelector() const;
    int LayerSelectorValue() const;
    // Computes the curve of model x for AryTyp into RRR; shows its misfit in LabelRMS and the curve in MRest.
    // A failed Wenner curve raises; false when the misfit is not a number (RRR and __rms then belong to no model).
    bool ShowCalculatedCurve(const real_1d_array& x);
    // A starting model of that many layers from the readings in memory, into the model table and the graph.
    void ShowStartingModel(int layers);
    // The layer-count buttons: one layer more (+1) or fewer (-1), then a fresh starting model.
    void ChangeLayerCount(int delta);

    // ---- graph ----
    // CreateGraph's drawing, with the display settings already read.
    void DrawGraph(const GraphProperties& settings, real_1d_array RField, real_1d_array AB, real_1d_array x,
                   int Numdat, int ik);
    // The display settings for a drawing, read afresh from the file. When the file
    // cannot be read: the settings in use (the last read, else the built-in ones).
    // When it was read but cannot be written back: the settings read. A fault is
    // told once, until a read succeeds again or the fault changes.
    GraphProperties DisplaySettings();
    void TellSettingsFault(const QString& text);

    // ---- what the calculated curve belongs to ----
    // The readings, the array and the model (as the model table holds it) that RRR and __rms were computed from.
    struct Calculation {
        std::vector<double> AB, RField, model;
        int array = 0;
    };
    // After Forward or Invert has drawn its curve: RRR and __rms now belong to the readings, AryTyp and the model table.
    void RememberCalculation();
    // True when RRR and __rms belong to the readings in memory, the array selector and model x.
    bool CalculationBelongsTo(const real_1d_array& x) const;

    UiServices* ui_ = nullptr;
    std::unique_ptr<UiServices> ownUi_;
    bool loaded_ = false;
    GraphProperties graphProperties_;
    std::optional<GraphProperties> settingsInUse_; // the last read, else the built-in ones once needed
    bool settingsInUseRead_ = false;               // read from the file, not built in
    QString settingsFault_; // the settings fault last told

    // ---- controls (object names as the program's own) ----
    Ribbon* ribbonControl1 = nullptr;
    QToolButton* cmdOpen = nullptr;
    QToolButton* cmdSave = nullptr;
    QToolButton* cmdSub = nullptr;
    QSpinBox* cmbNumlay = nullptr;
    QToolButton* cmdAdd = nullptr;
    QToolButton* CmdGuess = nullptr;
    QToolButton* cmdForward = nullptr;
    QToolButton* cmdInvert = nullptr;
    QLabel* barStaticItem1 = nullptr;
    QComboBox* cmbArray = nullptr;
    QToolButton* cmd2Word = nullptr;
    QToolButton* cmd2PDF = nullptr;
    QToolButton* cmd2PNG = nullptr;
    QLabel* LabelRMS = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* cmdURL = nullptr;

    QWidget* panel1 = nullptr;
    QSplitter* splitContainer1 = nullptr;
    QSplitter* splitContainer2 = nullptr;
    EntryRowGrid* DataGrid = nullptr;
    EntryRowGrid* dataGridView1 = nullptr;
    QWidget* panel3 = nullptr;
    QTabWidget* xtraTabControl1 = nullptr;
    QWidget* xtraTabPage1 = nullptr;
    QWidget* xtraTabPage2 = nullptr;
    QWidget* panel4 = nullptr;
    QSplitter* splitContainer3 = nullptr;
    QCustomPlot* zedGraphControl1 = nullptr;
    QSplitter* splitContainer4 = nullptr;
    QCustomPlot* chart2 = nullptr;

    QWidget* tableLayoutPanel1 = nullptr;
    QLabel* lblCompanyName = nullptr;
    QLabel* labelControl1 = nullptr;
    QLabel* lblSurveyId = nullptr;
    QLabel* labelControl2 = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* labelControl5 = nullptr;
    QLabel* lblProject = nullptr;
    QLabel* labelControl3 = nullptr;
    QLabel* lblInstrument = nullptr;
    QLabel* labelControl9 = nullptr;
    QLabel* lblGeophysicisit = nullptr;
    QLabel* labelControl4 = nullptr;
    QLabel* lblSoftware = nullptr;
    QLabel* labelControl13 = nullptr;
    QLabel* lblClientName = nullptr;
    QLabel* labelControl6 = nullptr;
    QLabel* lblLocation = nullptr;

    QSplitter* splitContainer5 = nullptr;
    PropertyGrid* propertyGrid1 = nullptr;
    QPushButton* cmdApplySettings = nullptr;
    QWidget* panel2 = nullptr;
    QWidget* tableLayoutPanel2 = nullptr;
    QLabel* labelControl17 = nullptr;
    QLabel* labelControl18 = nullptr;
    QLabel* labelControl19 = nullptr;
    QLabel* labelControl20 = nullptr;
    QLabel* labelControl21 = nullptr;
    QLabel* labelControl22 = nullptr;
    QLabel* labelControl23 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtClient = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtInstrument = nullptr;
    QLineEdit* txtGeophysicist = nullptr;
    QLineEdit* txtCompany = nullptr;

    // The open dialog of "Open", reused by every Open.
    FileDialogSpec openFileDialog1;
    // Empty when RRR and __rms belong to no model (before any calculation, during one, after one that failed).
    std::optional<Calculation> calculation_;
};

} // namespace Vellora5
