// A one-page ribbon: a page tab above a strip of groups, each group captioned
// at its foot. Large items show a 32 px picture above their caption; small items
// a 16 px picture beside it (or the picture alone) and stack up to three to a
// column. The ribbon cannot be collapsed and has no menus of its own.
//
// Short of width, the buttons give it up first: their captions shorten with "…"
// down to a set width, and so does a static text given a least width. Any other
// static text keeps its whole text. Narrower still, the groups keep those widths
// and the window cuts them off on the right; a static text that the cut reaches
// shortens with "…" and never inside a number.
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QTabBar;
class QToolButton;
class QVBoxLayout;

class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    QToolButton* addLargeButton(const QString& text, const QIcon& icon);
    // An empty text gives a button that shows its picture alone.
    QToolButton* addSmallButton(const QString& text, const QIcon& icon);
    // A selector or a static text (a QLabel) as a small item; its column is at
    // least minimumWidth wide. A static text is laid out whole, unless it has a
    // least width of its own: then it may be laid out down to that width.
    void addSmallWidget(QWidget* widget, int minimumWidth = 0);

    // A static text as drawn: whole when all of it is in view, else shortened to
    // what is in view, a number shown whole or not at all.
    static QString shownText(const QLabel* text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addLarge(QWidget* widget);
    QHBoxLayout* items_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int inColumn_ = 0;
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
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* tabs_ = nullptr;
    QWidget* page_ = nullptr;
    QHBoxLayout* pageLayout_ = nullptr;
    QList<RibbonGroup*> groups_;
};
