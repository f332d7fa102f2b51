/*
 * Builds a fixed-size dialog with a logo, a text line, a link-styled label and an OK button at
 * absolute positions, plus a free function that opens the maker's page through UiServices. The
 * link label is a plain QLabel: the dialog's event filter turns a left button released inside it,
 * or Return, Enter or Space while it has focus, into the click handler. Both text labels are
 * widened, or their font shrunk, so a substituted font still fits inside the window.
 */
#include "frmAbout.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>

#include "uiservices.h"

namespace Vellora5 {

void OpenMakerWebPage(UiServices* ui, QWidget* parent)
{
    const QUrl address(QString::fromLatin1(MakerWebPage));
    // openUrl reporting failure is the only case that shows a message; success is silent.
    if (!ui->openUrl(address))
        ui->message(parent,
                    QStringLiteral("The web page %1 could not be opened.\nNo web browser is available to open it.")
                        .arg(address.toString()),
                    QStringLiteral("Brantwick Website"));
}

namespace {

// The logo scaled to fit the box with its aspect ratio kept; null when there is none.
QPixmap logo(const QSize& box, qreal ratio)
{
    const QString file = QStringLiteral(":/images/logo.svg");
    // A missing resource gives a null pixmap, so the label stays empty instead of failing.
    if (!QFile::exists(file))
        return QPixmap();
    QSvgRenderer renderer(file);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return QPixmap();
    // Fits the drawing's own size into the box; a 100x50 drawing in a 195x188 box becomes 195x97.
    const QSize size = renderer.defaultSize().scaled(box, Qt::KeepAspectRatio);
    // Sized in device pixels with the ratio set, so it shows at the logical size but sharp; ratio
    // 2 gives 390x194 pixels for 195x97.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Filled first because a new pixmap's contents are undefined, and the drawing's gaps must stay
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Width that the label's text needs in the given font.
int TextWidth(const QLabel* label, const QFont& font)
{
    // The 4000-pixel box only keeps the measure from being limited; the 2 extra pixels are slack
    // against clipping.
    return QFontMetrics(font).boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, label->text()).width() + 2;
}

// Grows a label to the right to hold its text, as auto-sizing labels do, up to rightEdge;
// a text still too wide there gets a smaller font.
void FitLabel(QLabel* label, int rightEdge)
{
    const int room = rightEdge - label->x();
    QFont font = label->font();
    // Shrinks in quarter-point steps down to no less than 6 points; labelControl1 at x 233 with
    // edge 479 has 246 pixels of room.
    while (TextWidth(label, font) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
    // Width only grows from the design width and never passes the room, even when the 6-point
    // floor still does not fit.
    label->resize(qMax(label->width(), qMin(room, TextWidth(label, font))), label->height());
}

} // namespace

// Custom hints with only the title hint keep a title bar while turning off the default title-bar
// buttons.
frmAbout::frmAbout(UiServices* ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui_(ui)
{
    InitializeComponent();
}

frmAbout::~frmAbout() = default;

void frmAbout::InitializeComponent()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    const QString icon = QStringLiteral(":/images/app-icon.svg");
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    setFixedSize(487, 208);
    setSizeGripEnabled(false);

    panelControl1 = new QWidget(this);
    panelControl1->setObjectName(QStringLiteral("panelControl1"));
    panelControl1->setGeometry(0, 0, 487, 208);

    pictureBox1 = new QLabel(panelControl1);
    pictureBox1->setObjectName(QStringLiteral("pictureBox1"));
    pictureBox1->setGeometry(12, 12, 195, 188);
    pictureBox1->setAlignment(Qt::AlignCenter);
    pictureBox1->setFocusPolicy(Qt::NoFocus);
    // The logo is rendered for the label's size and the application's pixel ratio.
    pictureBox1->setPixmap(logo(pictureBox1->size(), qApp->devicePixelRatio()));

    simpleButton1 = new QPushButton(QStringLiteral("Ok"), panelControl1);
    simpleButton1->setObjectName(QStringLiteral("simpleButton1"));
    simpleButton1->setGeometry(320, 148, 153, 52);
    // Default, so Enter anywhere in the dialog presses Ok, unless the link has focus and its
    // filter takes the key.
    simpleButton1->setDefault(true);
    connect(simpleButton1, &QPushButton::clicked, this, &frmAbout::simpleButton1_Click);

    QFont textFont(QStringLiteral("Segoe UI"));
    textFont.setPointSizeF(12);
    // The leading newline leaves the first line blank, pushing the text down inside its 42-pixel
    // height.
    labelControl1 = new QLabel(QStringLiteral("\nResistivity Sounding Interpretation"), panelControl1);
    labelControl1->setObjectName(QStringLiteral("labelControl1"));
    labelControl1->setGeometry(233, 21, 240, 42);
    labelControl1->setFont(textFont);
    labelControl1->setTextFormat(Qt::PlainText);
    labelControl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QFont linkFont(QStringLiteral("Segoe UI"));
    linkFont.setPointSizeF(14.25);
    linkFont.setBold(true);
    hyperlinkLabelControl1 = new QLabel(QStringLiteral("Brantwick Technologies"), panelControl1);
    hyperlinkLabelControl1->setObjectName(QStringLiteral("hyperlinkLabelControl1"));
    hyperlinkLabelControl1->setGeometry(233, 84, 163, 25);
    hyperlinkLabelControl1->setFont(linkFont);
    hyperlinkLabelControl1->setTextFormat(Qt::PlainText);
    // Cursor, link colour and tab focus give the plain label a link's look and keyboard reach; the
    // filter supplies the click.
    hyperlinkLabelControl1->setCursor(Qt::PointingHandCursor);
    hyperlinkLabelControl1->setFocusPolicy(Qt::TabFocus);
    QPalette linkPalette = hyperlinkLabelControl1->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    hyperlinkLabelControl1->setPalette(linkPalette);
    hyperlinkLabelControl1->installEventFilter(this);

    // The substitute for the design font may be wider than it.
    FitLabel(labelControl1, width() - 8);
    FitLabel(hyperlinkLabelControl1, width() - 8);

    // Ok comes before the link in tab order and starts with focus.
    setTabOrder(simpleButton1, hyperlinkLabelControl1);
    simpleButton1->setFocus();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == hyperlinkLabelControl1) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Requires the release inside the label, so pressing and dragging out cancels the
            // click.
            if (mouse->button() == Qt::LeftButton && hyperlinkLabelControl1->rect().contains(mouse->position().toPoint())) {
                hyperlinkLabelControl1_Click();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                hyperlinkLabelControl1_Click();
                return true;
            }
        }
    }
    // Other events and other objects go on to the base handling.
    return QDialog::eventFilter(watched, event);
}

void frmAbout::hyperlinkLabelControl1_Click()
{
    OpenMakerWebPage(ui_, this);
}

void frmAbout::simpleButton1_Click()
{
    // Closes the dialog with the Accepted result.
    accept();
}

} // namespace Vellora5
