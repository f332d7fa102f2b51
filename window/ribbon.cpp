#include "ribbon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kRibbonHeight = 116;
constexpr int kSmallItemHeight = 22;
constexpr int kItemsPerColumn = 3;
constexpr int kLargeItemHeight = kSmallItemHeight * kItemsPerColumn;
constexpr int kLargePicture = 32;
constexpr int kSmallPicture = 16;
// Between a button's edge and its caption: frame and padding.
constexpr int kLargePad = 4;
constexpr int kSmallPad = 3;
constexpr int kPictureGap = 3; // between a small picture and its caption
// A group's margins, the gap between its columns, and between groups on the page.
constexpr int kGroupLeft = 2;
constexpr int kGroupRight = 3;
constexpr int kGroupTop = 3;
constexpr int kGroupBottom = 1;
constexpr int kItemSpacing = 1;
constexpr int kPageMarginX = 2;
constexpr int kPageMarginY = 1;
constexpr int kGroupSpacing = 2;
constexpr int kArrowWidth = 12;
constexpr int kUnlimited = 1 << 20;

const QChar kEllipsis(0x2026);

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
QToolButton#ribbonScrollLeft, QToolButton#ribbonScrollRight {
    background: #ececec; border: 1px solid #c8c8c8; border-radius: 0;
}
QToolButton#ribbonScrollLeft:hover, QToolButton#ribbonScrollRight:hover { background: #dfedf9; border-color: #a9cdec; }
)";

QFont ribbonFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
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

const QRegularExpression& number()
{
    static const QRegularExpression pattern(QStringLiteral("[-+\\x{2212}]?[.,]?\\d"));
    return pattern;
}

// The text in at most width pixels. What is left out shows as "…": first the
// words before the first number, then the number with all that follows it.
// Nothing at all where not even a letter and "…" fit.
QString shortened(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype at = text.indexOf(number());
    QString words = at < 0 ? text : text.left(at);
    QString rest = at < 0 ? QString() : text.mid(at);
    if (metrics.horizontalAdvance(kEllipsis + rest) > width)
        rest.clear();
    while (!words.isEmpty() && metrics.horizontalAdvance(words + kEllipsis + rest) > width)
        words = words.chopped(1).trimmed();
    if (words.isEmpty() && rest.isEmpty())
        return QString();
    const QString shown = words + kEllipsis + rest;
    return metrics.horizontalAdvance(shown) <= width ? shown : QString();
}

// The narrowest that a static text keeping its whole text is laid out: "…" and
// its number onwards, or its first letter and "…".
int shortestWidth(const QString& text, const QFontMetrics& metrics)
{
    const qsizetype at = text.indexOf(number());
    const QString shortest = at < 0 ? text.left(1) + kEllipsis : kEllipsis + text.mid(at);
    return qMin(metrics.horizontalAdvance(text), metrics.horizontalAdvance(shortest));
}

// The text shortened from its end to fit width with "…", keeping at least its first letter.
QString elided(const QString& text, const QFontMetrics& metrics, int width)
{
    QString kept = text;
    while (kept.size() > 1 && metrics.horizontalAdvance(kept + kEllipsis) > width)
        kept.chop(1);
    return kept.trimmed() + kEllipsis;
}

int widest(const QStringList& lines, const QFontMetrics& metrics)
{
    int width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    return width;
}

// A caption on two lines: the first takes the larger half of its words.
QStringList brokenInTwo(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {text};
    const qsizetype first = (words.size() + 1) / 2;
    return {words.mid(0, first).join(QLatin1Char(' ')), words.mid(first).join(QLatin1Char(' '))};
}

// The caption in at most maxLines lines that fit width: whole on one line; else
// whole on two, broken between words; else shortened from its end, on the second
// line below the whole words that fill the first.
QStringList captionLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    if (maxLines < 2)
        return {elided(text, metrics, width)};
    const QStringList whole = brokenInTwo(text);
    if (whole.size() == 2 && widest(whole, metrics) <= width)
        return whole;
    qsizetype filled = -1; // the last blank before which the first line still fits
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0 && metrics.horizontalAdvance(text.left(at)) <= width;
         at = text.indexOf(QLatin1Char(' '), at + 1))
        filled = at;
    if (filled > 0) {
        const QString second = elided(text.mid(filled + 1), metrics, width);
        if (metrics.horizontalAdvance(second) <= width)
            return {text.left(filled), second};
    }
    return {elided(text, metrics, width)};
}

} // namespace

// How the ribbon has the items of a group give up width.
struct RibbonFit {
    bool twoLines = false;         // large captions may take two lines
    bool reserve = true;           // columns keep the room set aside for them
    int captionWidth = kUnlimited; // the widest a caption, or a static text with a least width, is drawn
    int wholeWidth = kUnlimited;   // the widest any other static text is laid out
};

namespace {

// A button that draws its own caption: in one or two lines, or shortened with "…".
class RibbonButton : public QToolButton {
public:
    RibbonButton(const QString& text, const QIcon& icon, bool large, QWidget* parent)
        : QToolButton(parent)
    {
        setText(text);
        setIcon(icon);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        const int picture = large ? kLargePicture : kSmallPicture;
        setIconSize(QSize(picture, picture));
        setToolButtonStyle(large           ? Qt::ToolButtonTextUnderIcon
                           : text.isEmpty() ? Qt::ToolButtonIconOnly
                                            : Qt::ToolButtonTextBesideIcon);
        setFixedHeight(large ? kLargeItemHeight : kSmallItemHeight);
    }

    bool isLarge() const { return toolButtonStyle() == Qt::ToolButtonTextUnderIcon; }

    int widthFor(const RibbonFit& fit) const
    {
        const QFontMetrics metrics = fontMetrics();
        if (text().isEmpty())
            return kSmallPad + kSmallPicture + kSmallPad;
        if (!isLarge())
            return besidePicture() + widest(captionLines(text(), metrics, fit.captionWidth, 1), metrics) + kSmallPad;
        const int limit =
            fit.twoLines ? qMin(fit.captionWidth, widest(brokenInTwo(text()), metrics)) : fit.captionWidth;
        return qMax(kLargePicture + 2, widest(captionLines(text(), metrics, limit, 2), metrics) + 2 * kLargePad);
    }

    // The caption's lines at the button's present width.
    QStringList lines() const
    {
        if (text().isEmpty())
            return {};
        if (isLarge())
            return captionLines(text(), fontMetrics(), width() - 2 * kLargePad, 2);
        return captionLines(text(), fontMetrics(), width() - besidePicture() - kSmallPad, 1);
    }

    QSize sizeHint() const override { return {widthFor(RibbonFit()), height()}; }
    QSize minimumSizeHint() const override { return {widthFor({true, false, 0, 0}), height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        // The style draws the button's panel; its picture and caption are placed here.
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);

        const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
        const QStringList lines = this->lines();
        if (isLarge()) {
            const QRect picture((width() - kLargePicture) / 2, kLargePad - 1, kLargePicture, kLargePicture);
            icon().paint(&painter, picture, Qt::AlignCenter, mode);
            QRect line(0, picture.bottom() + 3, width(), fontMetrics().height());
            for (const QString& text : lines) {
                painter.drawItemText(line, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text,
                                     QPalette::ButtonText);
                line.translate(0, fontMetrics().height());
            }
            return;
        }
        const int left = lines.isEmpty() ? (width() - kSmallPicture) / 2 : kSmallPad;
        const QRect picture(left, (height() - kSmallPicture) / 2, kSmallPicture, kSmallPicture);
        icon().paint(&painter, picture, Qt::AlignCenter, mode);
        if (!lines.isEmpty())
            painter.drawItemText(rect().adjusted(besidePicture(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 palette(), isEnabled(), lines.first(), QPalette::ButtonText);
    }

private:
    static int besidePicture() { return kSmallPad + kSmallPicture + kPictureGap; }
};

// A button at an end of the strip, with an arrow that points along it; it takes
// a step on each click and, held down, again and again until let go.
class ScrollArrow : public QToolButton {
public:
    ScrollArrow(Qt::ArrowType direction, QWidget* parent, std::function<void()> step)
        : QToolButton(parent)
    {
        setArrowType(direction);
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
        connect(this, &QToolButton::clicked, this, [this, step = std::move(step)] {
            // Still down, the click is a repeat; with no button held, the release went elsewhere.
            if (isDown() && QGuiApplication::mouseButtons() == Qt::NoButton)
                setDown(false);
            else
                step();
        });
    }

protected:
    // Gone from under the pointer, the arrow never gets its release.
    void hideEvent(QHideEvent* event) override
    {
        setDown(false);
        QToolButton::hideEvent(event);
    }
    void changeEvent(QEvent* event) override
    {
        // Ahead of the button's own handling, which lifts it but leaves the repeat running.
        if (event->type() == QEvent::EnabledChange && !isEnabled())
            setDown(false);
        QToolButton::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.arrowType = Qt::NoArrow;
        option.features &= ~QStyleOptionToolButton::Arrow;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        // A triangle 5 px wide and 9 px high, in the middle.
        const QPointF middle = QRectF(rect()).center();
        const qreal tip = arrowType() == Qt::LeftArrow ? -2.5 : 2.5;
        const QPointF triangle[] = {middle + QPointF(tip, 0), middle + QPointF(-tip, -4.5),
                                    middle + QPointF(-tip, 4.5)};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? QColor(0x44, 0x44, 0x44) : QColor(0xa0, 0xa0, 0xa0));
        painter.drawPolygon(triangle, 3);
    }
};

} // namespace

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    caption_ = new QLabel(caption, this);
    caption_->setObjectName(QStringLiteral("groupCaption"));
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

QString RibbonGroup::caption() const
{
    return caption_->text();
}

QToolButton* RibbonGroup::addLargeButton(const QString& text, const QIcon& icon)
{
    auto* button = new RibbonButton(text, icon, true, this);
    columns_.append(Column{{button}, true, 0});
    return button;
}

QToolButton* RibbonGroup::addSmallButton(const QString& text, const QIcon& icon)
{
    auto* button = new RibbonButton(text, icon, false, this);
    addSmallWidget(button);
    return button;
}

void RibbonGroup::addSmallWidget(QWidget* widget, int minimumWidth)
{
    if (columns_.isEmpty() || columns_.last().large || columns_.last().items.size() == kItemsPerColumn)
        columns_.append(Column());
    Column& column = columns_.last();
    widget->setParent(this);
    widget->setFixedHeight(kSmallItemHeight);
    if (auto* text = qobject_cast<QLabel*>(widget))
        text->installEventFilter(this); // drawn shortened where it is narrower than its text or cut off
    column.items << widget;
    column.reserve = qMax(column.reserve, minimumWidth);
}

int RibbonGroup::itemWidth(const QWidget* item, const RibbonFit& fit) const
{
    if (auto* button = dynamic_cast<const RibbonButton*>(item))
        return button->widthFor(fit);
    if (auto* text = qobject_cast<const QLabel*>(item)) {
        const QFontMetrics metrics = text->fontMetrics();
        const int frame = text->contentsMargins().left() + text->contentsMargins().right();
        const int whole = metrics.horizontalAdvance(text->text()) + frame;
        if (text->minimumWidth() > 0)
            return qMax(text->minimumWidth(), qMin(whole, fit.captionWidth + frame));
        return qMin(whole, qMax(shortestWidth(text->text(), metrics), fit.wholeWidth) + frame);
    }
    return qBound(item->minimumWidth(), item->minimumSizeHint().width(), item->maximumWidth());
}

int RibbonGroup::columnWidth(const Column& column, const RibbonFit& fit) const
{
    int width = fit.reserve ? column.reserve : 0;
    for (const QWidget* item : column.items)
        width = qMax(width, itemWidth(item, fit));
    return width;
}

int RibbonGroup::widthFor(const RibbonFit& fit) const
{
    int width = kGroupLeft + kGroupRight - kItemSpacing;
    for (const Column& column : columns_)
        width += columnWidth(column, fit) + kItemSpacing;
    // The caption is never cut short: the group widens to fit it.
    return qMax(width, kGroupLeft + caption_->sizeHint().width() + kGroupRight);
}

void RibbonGroup::arrange(const RibbonFit& fit)
{
    int x = kGroupLeft;
    for (const Column& column : columns_) {
        const int width = columnWidth(column, fit);
        int y = kGroupTop;
        for (QWidget* item : column.items) {
            // A button takes its own width, a selector or a static text its column's.
            item->setGeometry(x, y, dynamic_cast<RibbonButton*>(item) ? itemWidth(item, fit) : width, item->height());
            y += item->height();
        }
        x += width + kItemSpacing;
    }
    const int captionHeight = caption_->sizeHint().height();
    caption_->setGeometry(kGroupLeft, height() - kGroupBottom - captionHeight, width() - kGroupLeft - kGroupRight,
                          captionHeight);
}

QString RibbonGroup::shownText(const QLabel* text)
{
    return shortened(text->text(), text->fontMetrics(), contentsInView(text).width());
}

QString RibbonGroup::shownText(const QToolButton* button)
{
    auto* ribbonButton = dynamic_cast<const RibbonButton*>(button);
    return ribbonButton ? ribbonButton->lines().join(QLatin1Char('\n')) : button->text();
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
    // A narrow window narrows the ribbon instead of being held wide.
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
    page_->installEventFilter(this);
    view_ = new QWidget(page_);
    strip_ = new QWidget(view_);
    const auto arrow = [this](Qt::ArrowType type, const char* name, int direction) {
        auto* button = new ScrollArrow(type, page_, [this, direction] { scrollBy(direction * view_->width() / 2); });
        button->setObjectName(QString::fromLatin1(name));
        button->hide();
        return button;
    };
    scrollLeft_ = arrow(Qt::LeftArrow, "ribbonScrollLeft", -1);
    scrollRight_ = arrow(Qt::RightArrow, "ribbonScrollRight", 1);
    layout->addWidget(page_, 1);
}

RibbonGroup* Ribbon::addGroup(const QString& caption)
{
    auto* group = new RibbonGroup(caption, strip_);
    group->installEventFilter(this);
    groups_ << group;
    relayout();
    return group;
}

QString Ribbon::pageCaption() const
{
    return tabs_->tabText(0);
}

bool Ribbon::eventFilter(QObject* watched, QEvent* event)
{
    // The page's width and the items' texts decide where the items go.
    if ((watched == page_ && event->type() == QEvent::Resize)
        || (event->type() == QEvent::LayoutRequest && watched->parent() == strip_))
        relayout();
    return QWidget::eventFilter(watched, event);
}

void Ribbon::relayout()
{
    const int room = page_->width();
    QList<RibbonFit> fits(groups_.size());
    const auto stripWidth = [&] {
        int width = 2 * kPageMarginX - kGroupSpacing;
        for (qsizetype g = 0; g < groups_.size(); ++g)
            width += groups_[g]->widthFor(fits[g]) + kGroupSpacing;
        return width;
    };
    // Each step gives up more width, until the groups fit.
    bool fitting = stripWidth() <= room;
    for (qsizetype g = groups_.size() - 1; g >= 0 && !fitting; --g) {
        fits[g].twoLines = true;
        fitting = stripWidth() <= room;
    }
    if (!fitting) {
        for (RibbonFit& fit : fits)
            fit.reserve = false;
        fitting = stripWidth() <= room;
    }
    // The widest limit that fits, found by halving; the narrowest if none does.
    const auto narrow = [&](int RibbonFit::*limit) {
        int fits_ = 0;
        int fails = room;
        while (fails - fits_ > 1) {
            const int middle = (fits_ + fails) / 2;
            for (RibbonFit& fit : fits)
                fit.*limit = middle;
            (stripWidth() <= room ? fits_ : fails) = middle;
        }
        for (RibbonFit& fit : fits)
            fit.*limit = fits_;
        return stripWidth() <= room;
    };
    if (!fitting)
        fitting = narrow(&RibbonFit::captionWidth);
    if (!fitting)
        narrow(&RibbonFit::wholeWidth);

    int x = kPageMarginX;
    const int height = page_->height() - 2 * kPageMarginY;
    for (qsizetype g = 0; g < groups_.size(); ++g) {
        const int width = groups_[g]->widthFor(fits[g]);
        groups_[g]->setGeometry(x, kPageMarginY, width, height);
        groups_[g]->arrange(fits[g]);
        x += width + kGroupSpacing;
    }
    strip_->resize(x - kGroupSpacing + kPageMarginX, page_->height());
    placeStrip();
}

void Ribbon::scrollBy(int dx)
{
    offset_ += dx;
    placeStrip();
}

void Ribbon::placeStrip()
{
    // An arrow stands at each end beyond which the strip goes on; the view lies between them.
    const int page = page_->width();
    const int overflow = qMax(0, strip_->width() - page);
    offset_ = qBound(0, offset_, overflow);
    const bool left = offset_ > 0;
    const bool right = offset_ < overflow;
    const int from = left ? kArrowWidth : 0;
    const int to = right ? page - kArrowWidth : page;
    view_->setGeometry(from, 0, to - from, page_->height());
    strip_->move(-offset_ - from, 0);
    const int arrowHeight = page_->height() - 2 * kPageMarginY;
    scrollLeft_->setGeometry(0, kPageMarginY, kArrowWidth, arrowHeight);
    scrollRight_->setGeometry(page - kArrowWidth, kPageMarginY, kArrowWidth, arrowHeight);
    scrollLeft_->setVisible(left);
    scrollRight_->setVisible(right);
    // Static texts shorten to what is in view.
    view_->update();
}
