/*
 * Main window setup: loads the compiled-in resources, falls back to its own desktop UI services
 * when none are given, builds the widgets and connects each command button to a handler through
 * runCommand. runCommand first commits any open cell editor in both grids, then calls the handler
 * and shows any exception it throws as a message box. The load handler runs on the first show
 * only.
 */
#include "frmMain.h"

#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <exception>

#include "entryrowgrid.h"

// The pictures are compiled into this static library; make sure they are linked in.
static void initResources()
{
    // The resource macro cannot be used inside a namespace, so it sits in this global function.
    Q_INIT_RESOURCE(resources);
}

namespace Vellora5 {

frmMain::frmMain(UiServices* ui, QWidget* parent)
    : QMainWindow(parent)
    , ui_(ui)
{
    initResources();
    if (!ui_) {
        // The window owns the fallback services, and ui_ points at them for the window's lifetime.
        ownUi_ = std::make_unique<DesktopUiServices>();
        ui_ = ownUi_.get();
    }
    // Widgets must exist before wireCommands connects to them.
    InitializeComponent();
    wireCommands();
}

frmMain::~frmMain() = default;

void frmMain::showEvent(QShowEvent* event)
{
    // Later shows after a hide do not run the load again.
    if (!loaded_) {
        loaded_ = true;
        frmMain_Load();
    }
    QMainWindow::showEvent(event);
}

void frmMain::ShowTableError()
{
    ui_->message(this, QStringLiteral("Invalid data in input grid"), QStringLiteral("Data entry error!"));
}

void frmMain::runCommand(void (frmMain::*command)())
{
    // The command reads what the tables show, an edit still open included.
    DataGrid->commitEdit();
    dataGridView1->commitEdit();
    try {
        (this->*command)();
    } catch (const alglib::ap_error& e) {
        // alglib errors carry their text in msg rather than what().
        ui_->message(this, QString::fromStdString(e.msg), QStringLiteral("Vellora"));
    } catch (const std::exception& e) {
        ui_->message(this, QString::fromLocal8Bit(e.what()), QStringLiteral("Vellora"));
    } catch (...) {
        ui_->message(this, QStringLiteral("The command failed with an unknown error."), QStringLiteral("Vellora"));
    }
}

void frmMain::wireCommands()
{
    const auto wire = [this](QToolButton* button, void (frmMain::*command)()) {
        // The member pointer is captured by value, so each button calls its own handler.
        connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
    };
    wire(cmdOpen, &frmMain::cmdOpen_ItemClick);
    wire(cmdSave, &frmMain::cmdSave_ItemClick);
    wire(cmdSub, &frmMain::cmdSub_ItemClick);
    wire(cmdAdd, &frmMain::cmdAdd_ItemClick);
    wire(CmdGuess, &frmMain::CmdGuess_ItemClick);
    wire(cmdForward, &frmMain::cmdForward_ItemClick);
    wire(cmdInvert, &frmMain::cmdInvert_ItemClick);
    wire(cmd2Word, &frmMain::cmd2Word_ItemClick);
    wire(cmd2PNG, &frmMain::cmd2PNG_ItemClick);
    wire(cmdHelp, &frmMain::barButtonItem1_ItemClick);
    wire(cmdURL, &frmMain::cmdURL_ItemClick);
    // "Save to PDF" has no handler.
    connect(cmdApplySettings, &QAbstractButton::clicked, this, [this] { runCommand(&frmMain::cmdApplySettings_Click); });
}

} // namespace Vellora5
