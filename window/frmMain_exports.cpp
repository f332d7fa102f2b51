#include "frmMain.h"

#include "plainfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <qcustomplot.h>

#include "VlrRpt.h"
#include "frmAbout.h"
#include "userfolder.h"

namespace Vellora5 {

// The report writer; tests put a recorder here.
decltype(&VlrRpt::MakeReport) reportMaker = &VlrRpt::MakeReport;

namespace {

// The longest file name that file systems take, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;

// A file name for the report from its title: characters that no file name may hold become '_';
// a long title is cut after a whole character so that the name, extension included, fits.
QString ReportFileName(const QString& title)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    static const QString extension = QStringLiteral(".docx");
    QString name = title.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    const qsizetype room = kMaxFileNameBytes - extension.toUtf8().size();
    if (name.toUtf8().size() > room) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
        qsizetype end = 0;
        for (qsizetype next = characters.toNextBoundary(); next > 0 && name.left(next).toUtf8().size() <= room;
             next = characters.toNextBoundary())
            end = next;
        name = name.left(end).trimmed();
    }
    if (name.isEmpty())
        name = QStringLiteral("Vellora report");
    return name + extension;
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

// The curves that DrawGraph adds for a calculation, beside the field curve.
QList<QCPAbstractPlottable*> CalculationCurves(QCustomPlot* plot)
{
    QList<QCPAbstractPlottable*> curves;
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable* curve = plot->plottable(i);
        if (curve->name() == QLatin1String("Calculated") || curve->name() == QLatin1String("Model"))
            curves << curve;
    }
    return curves;
}

bool ShowsCalculatedCurve(QCustomPlot* plot)
{
    for (const QCPAbstractPlottable* curve : CalculationCurves(plot))
        if (curve->name() == QLatin1String("Calculated"))
            return true;
    return false;
}

// The graph as drawn on screen, at twice its pixel size for print; without the
// calculation's curves (and their legend entries) unless withCalculation.
QImage GraphPicture(QCustomPlot* plot, bool withCalculation)
{
    const QList<QCPAbstractPlottable*> hidden = withCalculation ? QList<QCPAbstractPlottable*>() : CalculationCurves(plot);
    for (QCPAbstractPlottable* curve : hidden) {
        curve->setVisible(false);
        curve->removeFromLegend();
    }
    const QImage picture = plot->toPixmap(0, 0, 2.0).toImage();
    for (QCPAbstractPlottable* curve : hidden) {
        curve->setVisible(true);
        curve->addToLegend();
    }
    if (!hidden.isEmpty())
        plot->replot();
    return picture;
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

void frmMain::RememberCalculation()
{
    calculation_ = Calculation{alg2dbl(AB), alg2dbl(RField), alg2dbl(LoadModelData()), AryTyp};
}

bool frmMain::CalculationBelongsTo(const real_1d_array& x) const
{
    return calculation_ && calculation_->AB == alg2dbl(AB) && calculation_->RField == alg2dbl(RField)
        && calculation_->array == ArrayTypeFromSelector() && calculation_->model == alg2dbl(x);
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
    // The user chose a file: a report that is not written is said, with the reason.
    const auto notWritten = [&](const QString& reason) {
        return QStringLiteral("The report was not written to %1:\n%2").arg(QDir::toNativeSeparators(target), reason);
    };

    real_1d_array x;
    try {
        x = LoadModelData();
    } catch (const std::exception& e) {
        ui_->message(this,
                     notWritten(QStringLiteral("The model table does not hold a model of %1 layers: %2")
                                    .arg(Numlay)
                                    .arg(QString::fromLocal8Bit(e.what()))),
                     caption);
        return;
    }
    // The calculated curve and the misfit go in only with the readings and the model they were computed from.
    const bool withCalculation = CalculationBelongsTo(x) && ShowsCalculatedCurve(zedGraphControl1);
    for (alglib::ae_int_t i = 0; i < x.length(); ++i)
        x[i] = _Round(x[i]);

    // The picture lives in a folder of this user's own, made for this report and removed
    // before anything is said, so that none is left behind whatever happens while a box shows.
    QString failure;
    {
        QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("vellora-report-XXXXXX")));
        const QString picture = folder.isValid() ? folder.filePath(QStringLiteral("tmp.emf")) : QDir::tempPath();
        QString error;
        const QByteArray png = PngBytes(GraphPicture(zedGraphControl1, withCalculation));
        if (!folder.isValid())
            error = QStringLiteral("No folder of its own can be made there: %1").arg(folder.errorString());
        else if (png.isEmpty())
            error = QStringLiteral("The graph could not be drawn.");
        if (!error.isEmpty() || !WriteNewFile(picture, png, &error)) {
            failure = QStringLiteral("The picture of the sounding graph could not be written to %1:\n%2")
                          .arg(QDir::toNativeSeparators(picture), error);
        } else {
            try {
                std::vector<std::string> texts;
                for (const QString& text : Gettmps())
                    texts.push_back(text.toStdString());
                reportMaker(picture.toStdString(), alg2dbl(AB), withCalculation ? alg2dbl(RRR) : std::vector<double>(),
                            alg2dbl(RField), alg2dbl(x), __rms, texts, target.toStdString());
            } catch (const VlrRpt::WriteError& e) {
                failure = QString::fromStdString(e.what());
            } catch (const std::exception& e) {
                failure = notWritten(QString::fromStdString(e.what()));
            } catch (...) {
                failure = notWritten(QStringLiteral("The report could not be made."));
            }
        }
    }
    if (!failure.isEmpty())
        ui_->message(this, failure, caption);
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
