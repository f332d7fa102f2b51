// A one-page ribbon: a page tab above a strip of groups, each group captioned
// at its foot. Large items show a 32 px picture above their caption; small items
// a 16 px picture beside it (or the picture alone) and stack up to three to a
// column. The ribbon cannot be collapsed and has no menus of its own.
//
// Short of width, the ribbon gives it up in steps: the captions of large items
// break between words into two lines, group by group from the right; the room
// kept beside a static text goes; then the longest captions shorten from their
// end with "…", down to their first letter; last, a static text that keeps its
// whole text shortens too, never inside a number. Narrower still, arrows at the
// ends of the strip scroll it, and the groups keep their shortest widths.
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QLabel;
class QTabBar;
class QToolButton;
struct RibbonFit;

class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    QToolButton* addLargeButton(const QString& text, const QIcon& icon);
    // An empty text gives a button that shows its picture alone.
    QToolButton* addSmallButton(const QString& text, const QIcon& icon);
    // A selector or a static text (a QLabel) as a small item; its column keeps
    // at least minimumWidth while the ribbon has room. A static text with a least
    // width of its own shortens with the captions, down to that width; any other
    // keeps its whole text until every caption is at its shortest.
    void addSmallWidget(QWidget* widget, int minimumWidth = 0);

    // A static text as drawn: whole when all of it is in view, else shortened to
    // what is in view, a number shown whole or not at all.
    static QString shownText(const QLabel* text);
    // A button's caption as drawn, its lines joined by '\n'.
    static QString shownText(const QToolButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Ribbon;
    struct Column {
        QList<QWidget*> items;
        bool large = false;
        int reserve = 0;
    };
    int itemWidth(const QWidget* item, const RibbonFit& fit) const;
    int columnWidth(const Column& column, const RibbonFit& fit) const;
    int widthFor(const RibbonFit& fit) const;
    // Places the items for the fit within the group as it is sized.
    void arrange(const RibbonFit& fit);

    QList<Column> columns_;
    QLabel* caption_ = nullptr;
};

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(const QString& pageCaption, QWidget* parent = nullptr);

    RibbonGroup* addGroup(const QString& caption);
    QString pageCaption() const;
    QList<RibbonGroup*> groups() const { return groups_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void scrollBy(int dx);
    void placeStrip();

    QTabBar* tabs_ = nullptr;
    QWidget* page_ = nullptr;
    QWidget* view_ = nullptr;  // the part of the page that shows the strip
    QWidget* strip_ = nullptr; // the groups side by side
    QToolButton* scrollLeft_ = nullptr;
    QToolButton* scrollRight_ = nullptr;
    int offset_ = 0; // how far the strip is scrolled to the left
    QList<RibbonGroup*> groups_;
};
