/*
 * Saves the readings in memory with the array caption to a sounding file, and opens one back into
 * the window. Save writes AB, RField and Numdat as LoadInputData leaves them, through
 * formatSoundingFile and an atomic write. Open replaces those readings, sets the array selector,
 * refills the data table and graph, and clears the layer model.
 */
#include "frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "plainfile.h"
#include "entryrowgrid.h"
#include "soundingfile.h"
#include "userfolder.h"

namespace Vellora5 {

namespace {

QString dataFolder()
{
    return QDir(UserFolder()).filePath(QStringLiteral("Data"));
}

const QString kMessageCaption = QStringLiteral("Vellora");

} // namespace

void frmMain::cmdSave_ItemClick()
{
    const QString caption = cmbArray->currentText();
    // An empty caption stops the save before the table is read.
    if (caption.isEmpty()) {
        ui_->message(this, QStringLiteral("Array type not selected \n Please select and array and try again"));
        return;
    }
    // When LoadInputData reports false, nothing is saved.
    if (!LoadInputData())
        return;

    FileDialogSpec dialog;
    dialog.title = QStringLiteral("Save Vellora Input Data File");
    dialog.filter = QStringLiteral("Vellora Data File (*.vlr)");
    dialog.initialDirectory = dataFolder();
    const QString path = ui_->saveFileName(this, dialog);
    if (path.isEmpty())
        return;

    SoundingData data;
    // qMax keeps a negative Numdat from wrapping to a huge size_t reserve.
    data.spacings.reserve(size_t(qMax(0, Numdat)));
    data.resistivities.reserve(size_t(qMax(0, Numdat)));
    for (int i = 0; i < Numdat; ++i) {
        data.spacings.push_back(AB[i]);
        data.resistivities.push_back(RField[i]);
    }
    data.arrayCaption = caption;

    QString error;
    const QByteArray bytes = formatSoundingFile(data, &error);
    // A non-empty error, not the returned bytes, marks a failed format.
    if (!error.isEmpty()) {
        ui_->message(this, QStringLiteral("%1 was not saved: %2").arg(QFileInfo(path).fileName(), error),
                     kMessageCaption);
        return;
    }
    if (!WriteFileAtomically(path, bytes, &error))
        ui_->message(this, error + QStringLiteral("\nAny previous file of that name is unchanged."), kMessageCaption);
}

void frmMain::cmdOpen_ItemClick()
{
    openFileDialog1.initialDirectory = dataFolder();
    openFileDialog1.filter = QStringLiteral("Vellora Files (*.vlr)");
    openFileDialog1.title = QStringLiteral("Select an Vellora File");
    const QString path = ui_->openFileName(this, openFileDialog1);
    if (path.isEmpty())
        return;

    // The whole file is parsed before anything changes.
    SoundingData data;
    QString error;
    if (!readSoundingFile(path, &data, &error)) {
        ui_->message(this, error, kMessageCaption);
        return;
    }

    // Both column lookups throw before Numdat, AB or RField change, so a missing column leaves the
    // old readings intact.
    const int ab2 = GridColumn(DataGrid, "AB2");
    const int frest = GridColumn(DataGrid, "FRest");
    const int n = int(data.spacings.size());
    Numdat = n;
    AB.setlength(n);
    RField.setlength(n);
    for (int i = 0; i < n; ++i) {
        AB[i] = data.spacings[size_t(i)];
        RField[i] = data.resistivities[size_t(i)];
    }

    // Only an exact, case-sensitive item is selected. The edit text is always set, so an unknown
    // caption still shows, and cursor 0 shows its start.
    const int item = cmbArray->findText(data.arrayCaption, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        cmbArray->setCurrentIndex(item);
    cmbArray->setEditText(data.arrayCaption);
    cmbArray->lineEdit()->setCursorPosition(0);

    // A file with no readings empties the readings in memory but leaves the table and graph as
    // they were.
    if (Numdat == 0)
        return;

    DataGrid->setValueRowCount(Numdat);
    for (int i = 0; i < Numdat; ++i) {
        DataGrid->setCellValue(i, ab2, _Round(AB[i]));
        DataGrid->setCellValue(i, frest, _Round(RField[i]));
    }

    CreateGraph(RField, AB, real_1d_array(), Numdat, 1);

    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" -  Vellora 5.0"));

    // No layer count: cmd2Word refuses a report until Guess builds a model for these readings.
    Numlay = 0;
    dataGridView1->setValueRowCount(0);
}

// Text as 8-bit bytes (Latin-1, the nearest to the 8-bit code page); other characters become '?'.
QByteArray frmMain::Cnvt(const QString& text)
{
    return toEightBit(text);
}

} // namespace Vellora5
