#include "ribbon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRibbonHeight = 116;
constexpr int kSmallItemHeight = 22;
constexpr int kItemsPerColumn = 3;
// A button's caption shortens with "…" down to this width of the button.
constexpr int kShortButtonWidth = 40;

const char* const kStyle = R"(
Ribbon { background: #f3f3f3; }
QTabBar { background: transparent; }
QTabBar::tab {
    color: #2b579a; background: #fbfbfb;
    border: 1px solid #c8c8c8; border-bottom: none;
    padding: 3px 14px 4px 14px; margin-left: 6px;
}
QWidget#ribbonPage1 { background: #fbfbfb; border-top: 1px solid #c8c8c8; border-bottom: 1px solid #c8c8c8; }
RibbonGroup { background: transparent; }
QLabel#groupCaption { color: #666666; }
QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 1px 3px; background: transparent; }
QToolButton:hover { background: #dfedf9; border-color: #a9cdec; }
QToolButton:pressed { background: #c2dcf2; border-color: #86b6e0; }
)";

QFont ribbonFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

QToolButton* makeButton(const QString& text, const QIcon& icon)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// What its parents leave in view of the widget's contents, in its own coordinates.
QRect contentsInView(const QWidget* widget)
{
    QRect inView = widget->contentsRect();
    QPoint origin; // of the widget, in the coordinates of w's parent
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        origin += w->pos();
        inView &= w->parentWidget()->rect().translated(-origin);
    }
    return inView;
}

// The text in at most width pixels. What is left out shows as "…": first the
// words before the first number, then the number with all that follows it.
QString shortened(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    static const QRegularExpression number(QStringLiteral("[-+\\x{2212}]?[.,]?\\d"));
    const QString ellipsis(QChar(0x2026));
    const qsizetype at = text.indexOf(number);
    QString words = at < 0 ? text : text.left(at);
    QString rest = at < 0 ? QString() : text.mid(at);
    if (metrics.horizontalAdvance(ellipsis + rest) > width)
        rest.clear();
    while (!words.isEmpty() && metrics.horizontalAdvance(words + ellipsis + rest) > width)
        words = words.chopped(1).trimmed();
    const QString shown = words + ellipsis + rest;
    return metrics.horizontalAdvance(shown) <= width ? shown : QString();
}

} // namespace

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 4, 1);
    layout->setSpacing(0);
    items_ = new QHBoxLayout;
    items_->setContentsMargins(0, 0, 0, 0);
    items_->setSpacing(2);
    layout->addLayout(items_, 1);
    caption_ = new QLabel(caption);
    caption_->setObjectName(QStringLiteral("groupCaption"));
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(caption_);
}

QString RibbonGroup::caption() const
{
    return caption_->text();
}

void RibbonGroup::addLarge(QWidget* widget)
{
    column_ = nullptr;
    items_->addWidget(widget, 0, Qt::AlignTop);
}

QToolButton* RibbonGroup::addLargeButton(const QString& text, const QIcon& icon)
{
    QToolButton* button = makeButton(text, icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(kShortButtonWidth);
    addLarge(button);
    return button;
}

QToolButton* RibbonGroup::addSmallButton(const QString& text, const QIcon& icon)
{
    QToolButton* button = makeButton(text, icon);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    if (!text.isEmpty())
        button->setMinimumWidth(kShortButtonWidth);
    addSmallWidget(button);
    return button;
}

void RibbonGroup::addSmallWidget(QWidget* widget, int minimumWidth)
{
    if (!column_ || inColumn_ == kItemsPerColumn) {
        column_ = new QVBoxLayout;
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(0);
        column_->setAlignment(Qt::AlignTop);
        items_->addLayout(column_);
        inColumn_ = 0;
    }
    widget->setFixedHeight(kSmallItemHeight);
    if (auto* text = qobject_cast<QLabel*>(widget)) {
        // Laid out whole, or down to a least width set on it; the filter draws it
        // shortened where it is narrower than its text or cut off.
        text->setSizePolicy(text->minimumWidth() > 0 ? QSizePolicy::Preferred : QSizePolicy::Minimum,
                            QSizePolicy::Fixed);
        text->installEventFilter(this);
    }
    column_->addWidget(widget, 0, Qt::AlignLeft);
    if (minimumWidth > 0)
        column_->addItem(new QSpacerItem(minimumWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    ++inColumn_;
}

QString RibbonGroup::shownText(const QLabel* text)
{
    return shortened(text->text(), text->fontMetrics(), contentsInView(text).width());
}

bool RibbonGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Only the static texts are watched.
    auto* text = qobject_cast<QLabel*>(watched);
    if (!text || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    const QString shown = shownText(text);
    if (shown == text->text())
        return false;
    QPainter painter(text);
    text->style()->drawItemText(&painter, contentsInView(text),
                                int(QStyle::visualAlignment(text->layoutDirection(), text->alignment())),
                                text->palette(), text->isEnabled(), shown, text->foregroundRole());
    return true;
}

void RibbonGroup::paintEvent(QPaintEvent*)
{
    // The separator at the group's right edge.
    QPainter painter(this);
    painter.setPen(QColor(0xd6, 0xd6, 0xd6));
    const int x = width() - 1;
    painter.drawLine(x, 4, x, height() - 5);
}

Ribbon::Ribbon(const QString& pageCaption, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setFont(ribbonFont());
    setStyleSheet(QString::fromLatin1(kStyle));
    setFixedHeight(kRibbonHeight);
    // A narrow window clips the groups on the right instead of being held wide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 0);
    layout->setSpacing(0);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("ribbonPageTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->addTab(pageCaption);
    layout->addWidget(tabs_, 0, Qt::AlignLeft);

    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("ribbonPage1"));
    page_->setAttribute(Qt::WA_StyledBackground);
    pageLayout_ = new QHBoxLayout(page_);
    pageLayout_->setContentsMargins(2, 1, 2, 1);
    pageLayout_->setSpacing(3);
    // The groups are never squeezed below their least widths: a window too narrow for them cuts them off.
    pageLayout_->setSizeConstraint(QLayout::SetMinimumSize);
    pageLayout_->addStretch(1);
    layout->addWidget(page_, 1);
}

RibbonGroup* Ribbon::addGroup(const QString& caption)
{
    auto* group = new RibbonGroup(caption);
    pageLayout_->insertWidget(pageLayout_->count() - 1, group);
    groups_ << group;
    return group;
}

void Ribbon::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Where the window cuts a static text off, it is drawn anew, shortened.
    for (QLabel* text : page_->findChildren<QLabel*>())
        text->update();
}

QString Ribbon::pageCaption() const
{
    return tabs_->tabText(0);
}
