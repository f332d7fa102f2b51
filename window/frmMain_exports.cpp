#include "frmMain.h"

#include "atomicwrite.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <qcustomplot.h>

#include "VlrRpt.h"
#include "frmAbout.h"
#include "userfolder.h"

namespace Vellora5 {

// The report writer; tests put a recorder here.
decltype(&VlrRpt::MakeReport) reportMaker = &VlrRpt::MakeReport;

namespace {

// A file name for the report from its title: characters that no file name may hold become '_'.
QString ReportFileName(const QString& title)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Vellora report");
    return name + QStringLiteral(".docx");
}

// The chosen path, with the extension added when the user typed none.
QString WithSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

} // namespace

QStringList frmMain::Gettmps()
{
    return {txtTitle->text(), txtClient->text(), txtLocation->text(), txtDate->text(), txtTitle->text()};
}

std::vector<double> frmMain::alg2dbl(real_1d_array vector)
{
    std::vector<double> out(static_cast<size_t>(vector.length()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = vector[static_cast<alglib::ae_int_t>(i)];
    return out;
}

void frmMain::cmd2Word_ItemClick()
{
    const QString caption = QStringLiteral("Save to Word");
    { VlrRpt unused; (void)unused; }

    if (Numlay <= 0) {
        ui_->message(this,
                     QStringLiteral("There is no layered model for the report yet.\n"
                                    "Choose the number of layers and click Guess, then try again."),
                     caption);
        return;
    }

    FileDialogSpec dialog;
    dialog.title = QStringLiteral("Save Vellora Report as Word Document");
    dialog.filter = QStringLiteral("Word document (*.docx)");
    dialog.initialDirectory = QDir(UserFolder()).filePath(QStringLiteral("Output"));
    dialog.fileName = ReportFileName(txtTitle->text());
    QString target = ui_->saveFileName(this, dialog);
    if (target.isEmpty())
        return;
    target = WithSuffix(target, QStringLiteral("docx"));

    // The graph as drawn on screen, at twice its pixel size for print.
    const QString picture = QDir(QDir::tempPath()).filePath(QStringLiteral("tmp.emf"));
    QString error;
    const QByteArray png = PngBytes(zedGraphControl1->toPixmap(0, 0, 2.0).toImage());
    if (png.isEmpty())
        error = QStringLiteral("The graph could not be drawn.");
    if (png.isEmpty() || !WriteFileAtomically(picture, png, &error)) {
        ui_->message(this,
                     QStringLiteral("The picture of the sounding graph could not be written to %1:\n%2")
                         .arg(QDir::toNativeSeparators(picture), error),
                     caption);
        return;
    }

    // Any failure from here on ends the command without a message.
    try {
        real_1d_array x = LoadModelData();
        for (alglib::ae_int_t i = 0; i < x.length(); ++i)
            x[i] = _Round(x[i]);
        const std::vector<double> model = alg2dbl(x);
        const std::vector<double> field = alg2dbl(RField);
        const std::vector<double> calculated = alg2dbl(RRR);
        const std::vector<double> spacings = alg2dbl(AB);
        std::vector<std::string> texts;
        for (const QString& text : Gettmps())
            texts.push_back(text.toStdString());
        reportMaker(picture.toStdString(), spacings, calculated, field, model, __rms, texts, target.toStdString());
    } catch (const VlrRpt::WriteError& e) {
        // The user chose this file: not writing it must not pass for success.
        ui_->message(this, QString::fromStdString(e.what()), caption);
    } catch (...) {
    }
}

void frmMain::cmd2PNG_ItemClick()
{
    FileDialogSpec dialog;
    dialog.title = QStringLiteral("Save Vellora Output Screen as Image File");
    dialog.filter = QStringLiteral("Output as image (*.png)");
    dialog.initialDirectory = QDir(UserFolder()).filePath(QStringLiteral("Output"));
    QString path = ui_->saveFileName(this, dialog);
    if (path.isEmpty())
        return;
    path = WithSuffix(path, QStringLiteral("png"));

    QImage image(panel4->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    panel4->render(&image);
    QString error;
    const QByteArray png = PngBytes(image);
    if (png.isEmpty())
        error = QStringLiteral("The page could not be drawn.");
    if (png.isEmpty() || !WriteFileAtomically(path, png, &error))
        ui_->message(this,
                     QStringLiteral("The picture could not be saved to %1:\n%2").arg(QDir::toNativeSeparators(path), error),
                     QStringLiteral("Save to PNG"));
}

void frmMain::barButtonItem1_ItemClick()
{
    frmAbout about(ui_, this);
    ui_->execDialog(&about);
}

void frmMain::cmdURL_ItemClick()
{
    OpenMakerWebPage(ui_, this);
}

} // namespace Vellora5
