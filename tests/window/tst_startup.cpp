// The main window as it starts: ribbon, tables, tabs, header block, settings
// page; how its panels share space on resizing; the entry rows and selectors.
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

#include "entryrowgrid.h"
#include "frmMain.h"
#include "recordingui.h"
#include "ribbon.h"

namespace {

// A window with a fake desktop and its own home, shown at its laid-out size.
struct Fixture {
    // Declared first, so it is built before the window and destroyed after it, because members are
    // built in declaration order and destroyed in reverse.
    TemporaryHome home;
    // Handed to the window, which reports through it. Tests read or clear its record.
    RecordingUi ui;
    Vellora5::frmMain window{&ui};

    Fixture()
    {
        // 1250 by 495 is the size that the fixed geometries and splitter sizes in these tests are
        // measured against.
        window.resize(1250, 495);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    template <class T>
    T* get(const char* name)
    {
        // Looks a child up by object name and ends the whole run with qFatal if none is found,
        // instead of handing the test a null pointer.
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    void resizeTo(int w, int h)
    {
        // The short wait and the event processing let layouts and splitters settle before sizes
        // are read.
        window.resize(w, h);
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }
};

// Every file under a folder, with its size and time.
QStringList filesUnder(const QString& path)
{
    QStringList out;
    // Hidden files count too, and subfolders are walked, so any file a command writes shows up.
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size()) + QLatin1Char(' ')
                + it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
    }
    // Sorting makes two snapshots comparable whatever order the iterator visits files in. A
    // changed size or modification time shows as a different line.
    out.sort();
    return out;
}

double share(const QList<int>& sizes)
{
    // The first pane's fraction of the two, e.g. sizes {276, 970} give 276 / 1246 ≈ 0.2215. A
    // missing entry counts as 0.
    return double(sizes.value(0)) / double(sizes.value(0) + sizes.value(1));
}

QStringList columnTexts(const EntryRowGrid* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->cellValue(r, column).toString();
    return out;
}

// The part of the widget that its window shows: every parent cuts it.
QRect visiblePart(const QWidget* widget)
{
    const QWidget* window = widget->window();
    // Starts from the widget's rectangle in window coordinates and intersects it with each
    // ancestor's, so any clipping container shrinks the result.
    QRect visible(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        visible &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return visible;
}

bool wholeInView(const QWidget* widget)
{
    // True only when no ancestor cuts off any part of the widget.
    return visiblePart(widget).size() == widget->size();
}

// Counts the timer events that reach an object.
struct TimerEvents : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts Timer events on the watched object and lets every event through. A nonzero count
        // after release means a repeat timer still runs.
        count += event->type() == QEvent::Timer;
        return false;
    }
};

} // namespace

// Holds no state. Each test builds its own Fixture, so no window carries over between tests.
class Tst_startup : public QObject {
    Q_OBJECT
private slots:
    // The C locale fixes number parsing and formatting, e.g. the decimal point in typed entries
    // such as 2.5.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void windowStartsAsLaidOut()
    {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vellora"));
        // The icon must render at 64 px, showing that it loaded.
        QVERIFY(!f.window.windowIcon().pixmap(64, 64).isNull());

        auto* tabs = f.get<QTabWidget>("xtraTabControl1");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Sounding Curve"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Settings"));
        QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("xtraTabPage1"));
        QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("xtraTabPage2"));
        QCOMPARE(tabs->currentIndex(), 0);

        // The header block's initial texts, by cell.
        const QList<std::pair<const char*, const char*>> header = {
            {"lblCompanyName", "Company Name"}, {"labelControl1", "Survey Id"}, {"lblSurveyId", ""},
            {"labelControl2", "Date"},          {"lblDate", "Now"},             {"labelControl5", "Project"},
            {"lblProject", "Project"},          {"labelControl3", "Instrument"}, {"lblInstrument", "SAS 1000"},
            {"labelControl9", "Geophysicisit"}, {"lblGeophysicisit", "Geophysicist"},
            {"labelControl4", "Software"},      {"lblSoftware", "Vellora 5"},   {"labelControl13", "Client"},
            {"lblClientName", "Client Name"},   {"labelControl6", "Location"},  {"lblLocation", "(long, Lat)"}};
        auto* block = f.get<QWidget>("tableLayoutPanel1");
        auto* grid = qobject_cast<QGridLayout*>(block->layout());
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(grid->columnCount(), 4);
        // The first label spans all four columns of row 0, and the rest fill rows 1 to 4, four to
        // a row. Example: i = 6 gives row (6 - 1) / 4 + 1 = 2 and column (6 - 1) % 4 = 1.
        for (int i = 0; i < header.size(); ++i) {
            auto* l = f.get<QLabel>(header[i].first);
            QCOMPARE(l->text(), QString::fromLatin1(header[i].second));
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(l), &row, &column, &rowSpan, &columnSpan);
            const int expectedRow = i == 0 ? 0 : (i - 1) / 4 + 1;
            const int expectedColumn = i == 0 ? 0 : (i - 1) % 4;
            QCOMPARE(row, expectedRow);
            QCOMPARE(column, expectedColumn);
            QCOMPARE(columnSpan, i == 0 ? 4 : 1);
            // Even columns hold the captions, which must be bold. The weight of the value labels
            // in odd columns is not checked.
            if (expectedColumn % 2 == 0 && i > 0)
                QVERIFY2(l->font().bold(), header[i].first);
        }
        // The company line has its own font, 10 pt and bold.
        const QFont company = f.get<QLabel>("lblCompanyName")->font();
        QCOMPARE(company.family(), QStringLiteral("Microsoft Sans Serif"));
        QCOMPARE(company.pointSizeF(), 10.0);
        QVERIFY(company.bold());

        // Report inputs: empty, the date alone disabled.
        for (const char* name : {"txtTitle", "txtClient", "txtLocation", "txtDate", "txtInstrument",
                                 "txtGeophysicist", "txtCompany"}) {
            auto* box = f.get<QLineEdit>(name);
            QVERIFY2(box->text().isEmpty(), name);
            QCOMPARE(box->isEnabled(), qstrcmp(name, "txtDate") != 0);
        }
        // The input block sits at a fixed position inside panel2, not laid out by size.
        QCOMPARE(f.get<QWidget>("tableLayoutPanel2")->geometry(), QRect(30, 60, 402, 246));
        QCOMPARE(f.get<QWidget>("tableLayoutPanel2")->parentWidget()->objectName(), QStringLiteral("panel2"));

        // "Apply Settings" stands in front of the grid's top strip.
        auto* apply = f.get<QPushButton>("cmdApplySettings");
        QCOMPARE(apply->text(), QStringLiteral("Apply Settings"));
        QCOMPARE(apply->geometry(), QRect(124, 0, 97, 26));
        // The settings page is shown so its panel is laid out before the hit test.
        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QWidget* gridPanel = apply->parentWidget();
        QVERIFY(gridPanel->isAncestorOf(f.get<QWidget>("propertyGrid1")));
        // childAt at the button's centre must return the button, so it lies on top of the grid.
        QCOMPARE(gridPanel->childAt(apply->geometry().center()), apply);
        tabs->setCurrentIndex(0);
    }

    void tablesStartWithTheirColumnsAndEntryRow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<bool>>("rightAligned");
        // Each row gives a table's column object names, which are kept in the header items'
        // UserRole, the shown headers, the starting widths and which columns align right.
        QTest::newRow("DataGrid") << "DataGrid" << QStringList{"AB2", "FRest", "MRest"}
                                  << QStringList{"Spacing (m)", "App Rest", "Model"} << QList<int>{75, 75, 75}
                                  << QList<bool>{false, true, true};
        QTest::newRow("dataGridView1") << "dataGridView1" << QStringList{"Sn", "Thickness", "Resistivity"}
                                       << QStringList{"Sn", "Thickness", "Resistivity"}
                                       << QList<int>{50, 75, 75} << QList<bool>{true, true, true};
    }
    void tablesStartWithTheirColumnsAndEntryRow()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, names);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, widths);
        QFETCH(QList<bool>, rightAligned);
        Fixture f;
        auto* grid = f.get<EntryRowGrid>(table.toLatin1().constData());
        // A new table has only its blank entry row, which valueRowCount does not count.
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->valueRowCount(), 0);
        QCOMPARE(grid->columnCount(), names.size());
        QVERIFY(grid->verticalHeader()->isVisible());
        QVERIFY(grid->horizontalHeader()->isVisible());
        // The header is at least one line of its font high.
        QVERIFY(grid->horizontalHeader()->height() >= grid->fontMetrics().height());
        for (int c = 0; c < names.size(); ++c) {
            QCOMPARE(grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString(), names[c]);
            QCOMPARE(grid->horizontalHeaderItem(c)->text(), headers[c]);
            QCOMPARE(grid->columnWidth(c), widths[c]);
            const Qt::Alignment expected = (rightAligned[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            QCOMPARE(grid->columnAlignment(c), expected);
        }
        // Any key press starts an edit, which is how typing into the entry row begins.
        QVERIFY(grid->editTriggers() & QAbstractItemView::AnyKeyPressed);
    }

    // The header row is as high as its texts need, wrapped at the columns' widths, in the bold
    // of the current column, whatever the widths: no text is cut at the top or bottom.
    void headerRowFitsItsTexts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        // Each row either keeps the laid-out width or narrows the column so that its header text
        // must wrap.
        QTest::addColumn<int>("width"); // 0: as laid out
        QTest::newRow("Spacing current") << "DataGrid" << 0 << 0;
        QTest::newRow("Spacing narrowed") << "DataGrid" << 0 << 30;
        QTest::newRow("Resistivity current") << "dataGridView1" << 2 << 0;
        QTest::newRow("Resistivity narrowed") << "dataGridView1" << 2 << 25;
    }
    void headerRowFitsItsTexts()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(int, width);
        Fixture f;
        auto* grid = f.get<EntryRowGrid>(table.toLatin1().constData());
        QHeaderView* header = grid->horizontalHeader();
        const int startHeight = header->height();
        // The style's header margin is added above and below the text when working out the height
        // the header needs.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        if (width > 0)
            grid->setColumnWidth(column, width);
        // Clicking a cell makes its column current, and that column's header is bold, so the
        // needed height is measured in bold.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, column)).center());
        QCOMPARE(grid->currentIndex().column(), column);
        QFont bold = header->font();
        bold.setBold(true);
        const QString text = grid->horizontalHeaderItem(column)->text();
        // The fewest lines the bold text can take in the column, broken anywhere.
        const int needed = QFontMetrics(bold)
                               .boundingRect(QRect(0, 0, grid->columnWidth(column) - 2 * margin, 1000),
                                             Qt::TextWrapAnywhere, text)
                               .height();
        // Polled because the header recomputes its height only after layout events run. Example:
        // two wrapped lines of 13 px with a margin of 4 need 26 + 8 = 34 px.
        QTRY_VERIFY2(header->height() >= needed + 2 * margin,
                     qPrintable(QStringLiteral("header %1 high, \"%2\" needs %3")
                                    .arg(header->height())
                                    .arg(text)
                                    .arg(needed + 2 * margin)));
        // The rows start below the grown header, not under it.
        QVERIFY(grid->viewport()->geometry().top() >= header->geometry().bottom());

        // Wide columns take the header back to one line.
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setColumnWidth(c, 200);
        // At 200 px every text fits on one line again, so the height drops back to at most where
        // it started, but never below one bold line plus margins.
        QTRY_VERIFY(header->height() <= startHeight);
        QVERIFY(header->height() >= QFontMetrics(bold).height() + 2 * margin);
    }

    void ribbonStartsWithItsPageGroupsAndItems()
    {
        Fixture f;
        auto* ribbon = f.get<Ribbon>("ribbonControl1");
        // The ribbon's height is fixed at 116 px, the same height the resizing test relies on.
        QCOMPARE(ribbon->height(), 116);
        QCOMPARE(ribbon->pageCaption(), QStringLiteral("Vellora 5"));
        const QList<QTabBar*> tabBars = ribbon->findChildren<QTabBar*>();
        // One tab bar with one page.
        QCOMPARE(tabBars.size(), 1);
        QCOMPARE(tabBars.first()->count(), 1);

        // Groups left to right, each with its items in reading order (columns left to right, top down).
        const QList<std::tuple<const char*, const char*, QStringList>> groups = {
            {"ribbonPageGroup1", "Data", {"cmdOpen", "cmdSave"}},
            {"ribbonPageGroup3", "Calculate",
             {"cmdSub", "cmbNumlay", "cmdAdd", "CmdGuess", "cmdForward", "cmdInvert", "barStaticItem1", "cmbArray"}},
            {"ribbonPageGroup2", "Output", {"cmd2Word", "cmd2PDF", "cmd2PNG", "LabelRMS"}},
            {"ribbonPageGroup4", "Help", {"cmdHelp", "cmdURL"}}};
        QCOMPARE(ribbon->groups().size(), groups.size());
        // Groups must not overlap: each starts right of the previous group's right edge. Starting
        // at -1 lets the first group begin at x 0.
        int lastRight = -1;
        for (int g = 0; g < groups.size(); ++g) {
            const auto& [name, caption, items] = groups[g];
            RibbonGroup* group = ribbon->groups()[g];
            QCOMPARE(group->objectName(), QString::fromLatin1(name));
            QCOMPARE(group->caption(), QString::fromLatin1(caption));
            QVERIFY(group->x() > lastRight);
            lastRight = group->geometry().right();
            // Items go down one column and then on to the next column to the right, so each later
            // item is further right or, in the same column, lower.
            QPoint last(-1, -1);
            for (const QString& item : items) {
                auto* w = f.get<QWidget>(item.toLatin1().constData());
                QCOMPARE(w->parentWidget(), group);
                QVERIFY(w->isVisible());
                const QPoint at = w->geometry().topLeft();
                QVERIFY2(at.x() > last.x() || (at.x() == last.x() && at.y() > last.y()), qPrintable(item));
                last = at;
            }
        }

        // Every button: caption, picture size by style, a picture that renders, no shortcut, no hint.
        const QList<std::tuple<const char*, const char*, bool>> buttons = {
            {"cmdOpen", "Open", true},          {"cmdSave", "Save", false},
            {"cmdSub", "", false},              {"cmdAdd", "", false},
            {"CmdGuess", "Guess", true},        {"cmdForward", "Forward", false},
            {"cmdInvert", "Invert", true},      {"cmd2Word", "Save to Word", true},
            {"cmd2PDF", "Save to PDF", true},   {"cmd2PNG", "Save to PNG", true},
            {"cmdHelp", "About", true},         {"cmdURL", "Brantwick Website", true}};
        // Counts the tool buttons whose parent is a group, leaving out any other tool button in
        // the ribbon, and expects exactly the listed ones.
        int itemButtons = 0;
        for (QToolButton* b : ribbon->findChildren<QToolButton*>())
            itemButtons += qobject_cast<RibbonGroup*>(b->parentWidget()) ? 1 : 0;
        QCOMPARE(itemButtons, buttons.size());
        for (const auto& [name, caption, large] : buttons) {
            auto* b = f.get<QToolButton>(name);
            QCOMPARE(b->text(), QString::fromLatin1(caption));
            QCOMPARE(b->iconSize(), large ? QSize(32, 32) : QSize(16, 16));
            // Large buttons put the caption under a 32 px icon. Small ones with a caption put it
            // beside a 16 px icon, and an empty caption shows the icon alone.
            const Qt::ToolButtonStyle style = large ? Qt::ToolButtonTextUnderIcon
                : *caption                          ? Qt::ToolButtonTextBesideIcon
                                                    : Qt::ToolButtonIconOnly;
            QCOMPARE(b->toolButtonStyle(), style);
            QVERIFY2(!b->icon().pixmap(b->iconSize()).isNull(), name);
            QVERIFY2(b->shortcut().isEmpty() && b->toolTip().isEmpty(), name);
            QVERIFY(b->isEnabled());
        }

        auto* numlay = f.get<QSpinBox>("cmbNumlay");
        QCOMPARE(numlay->value(), 1);
        auto* array = f.get<QComboBox>("cmbArray");
        // The array selector starts with nothing chosen: index -1 and empty text.
        QCOMPARE(array->currentIndex(), -1);
        QCOMPARE(array->currentText(), QString());
        QCOMPARE(array->width(), 100);
        QCOMPARE(f.get<QLabel>("barStaticItem1")->text(), QStringLiteral("Sounding Configuration"));
        QCOMPARE(f.get<QLabel>("LabelRMS")->text(), QStringLiteral("Fitting Error (RMS) :"));
        // The ribbon holds exactly one combo box and one spin box.
        QCOMPARE(ribbon->findChildren<QComboBox*>().size(), 1);
        QCOMPARE(ribbon->findChildren<QSpinBox*>().size(), 1);
    }

    // Every ribbon item with a caption, as drawn: whole from 960 px up (a large item's on
    // one or two lines broken between words); narrower, shortened from its end with "…"
    // after at least its first letter. An item out of view is brought into view with the
    // arrows at the ends of the strip.
    void ribbonCaptionsReadWholeOrShortenFromTheirEnd_data()
    {
        // The 0 row asks for a width below the minimum, so the window ends at its minimum size
        // hint width, as checked below.
        QTest::addColumn<int>("width");
        for (const int width : {1250, 1024, 960, 800, 700})
            QTest::addRow("%d px", width) << width;
        QTest::newRow("least width") << 0;
    }
    void ribbonCaptionsReadWholeOrShortenFromTheirEnd()
    {
        QFETCH(int, width);
        Fixture f;
        f.resizeTo(width, 495);
        QCOMPARE(f.window.width(), width > 0 ? width : f.window.minimumSizeHint().width());
        auto* ribbon = f.get<Ribbon>("ribbonControl1");
        auto* left = ribbon->findChild<QToolButton*>(QStringLiteral("ribbonScrollLeft"));
        auto* right = ribbon->findChild<QToolButton*>(QStringLiteral("ribbonScrollRight"));

        // Collects each group's direct children except its caption, in creation order: 2 + 8 + 4 +
        // 2 = 16 items across the four groups.
        QList<QWidget*> items;
        for (RibbonGroup* group : ribbon->groups())
            for (QWidget* item : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (item->objectName() != QLatin1String("groupCaption"))
                    items << item;
        QCOMPARE(items.size(), 16);
        // From the right end back, so that the strip scrolls both ways.
        for (auto it = items.crbegin(); it != items.crend(); ++it) {
            QWidget* item = *it;
            const QString name = item->objectName();
            // Scrolls fully left first. The 100-click cap ends the loop even if an arrow never
            // hides.
            for (int clicks = 0; left && left->isVisible() && clicks < 100; ++clicks)
                left->click();
            int clicks = 0;
            // Then clicks right until the item is whole. At 960 px and wider, every item must
            // already be whole without a click.
            for (; !wholeInView(item) && right && right->isVisible() && clicks < 100; ++clicks)
                right->click();
            QVERIFY2(wholeInView(item), qPrintable(name + QStringLiteral(" cannot be brought into view")));
            if (width >= 960)
                QVERIFY2(clicks == 0, qPrintable(name));

            QString caption;
            QStringList lines;
            int room = 0; // for the caption's widest line
            int maxLines = 1;
            if (auto* button = qobject_cast<QToolButton*>(item)) {
                caption = button->text();
                lines = RibbonGroup::shownText(button).split(QLatin1Char('\n'));
                const bool large = button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
                // A small button's caption shares the width with the icon, while a large button's
                // caption, under the icon, gets the whole width.
                room = button->width() - (large ? 0 : button->iconSize().width());
                maxLines = large ? 2 : 1;
            } else if (auto* text = qobject_cast<QLabel*>(item)) {
                caption = text->text();
                lines = QStringList{RibbonGroup::shownText(text)};
                // A label's room is only the part of it that its ancestors leave visible.
                room = visiblePart(text).width();
            }
            // Items without a caption, such as icon-only buttons, the spin box and the combo box,
            // are skipped.
            if (caption.isEmpty())
                continue;
            const QString seen = QStringLiteral("%1: \"%2\"").arg(name, lines.join(QStringLiteral(" / ")));
            QVERIFY2(lines.size() <= maxLines, qPrintable(seen));
            for (const QString& line : lines)
                QVERIFY2(item->fontMetrics().horizontalAdvance(line) <= room, qPrintable(seen));
            const QString joined = lines.join(QLatin1Char(' '));
            // Wide windows must show the caption exactly. Narrower ones may shorten it to a prefix
            // followed by an ellipsis, with at least one letter kept: "Save to Word" may read
            // "Save t…" but not "…".
            if (width >= 960) {
                QVERIFY2(joined == caption, qPrintable(seen));
            } else if (joined != caption) {
                QVERIFY2(joined.endsWith(QChar(0x2026)), qPrintable(seen));
                const QString kept = joined.chopped(1);
                QVERIFY2(caption.startsWith(kept) && kept.contains(QRegularExpression(QStringLiteral("\\p{L}"))),
                         qPrintable(seen));
            }
        }
    }

    // An arrow held through the window system and let go where it was pressed: the
    // strip stays put, the arrow is up and its repeat timer stopped, and the arrows
    // then scroll as before. Held to the strip's end, the arrow hides under the pointer
    // and the release goes to another widget; turning the ribbon off while the arrow
    // is held lifts the arrow, but on its own leaves the repeat running.
    void ribbonArrowStopsWhenLetGo_data()
    {
        // held is the arrow that is pressed, and then the arrow clicked afterwards to show
        // scrolling still works.
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("turnOff");
        QTest::addColumn<QString>("then");
        QTest::newRow("right arrow to the end") << "ribbonScrollRight" << false << "ribbonScrollLeft";
        QTest::newRow("left arrow to the end") << "ribbonScrollLeft" << false << "ribbonScrollRight";
        QTest::newRow("right arrow, ribbon off") << "ribbonScrollRight" << true << "ribbonScrollRight";
    }
    void ribbonArrowStopsWhenLetGo()
    {
        QFETCH(QString, held);
        QFETCH(bool, turnOff);
        QFETCH(QString, then);
        Fixture f;
        // At 500 px the groups overflow the strip, so the arrows appear.
        f.resizeTo(500, 495);
        QCOMPARE(f.window.width(), 500);
        auto* ribbon = f.get<Ribbon>("ribbonControl1");
        auto* arrow = ribbon->findChild<QToolButton*>(held);
        auto* next = ribbon->findChild<QToolButton*>(then);
        auto* right = ribbon->findChild<QToolButton*>(QStringLiteral("ribbonScrollRight"));
        QVERIFY(arrow && next && right);
        // The left arrow starts from the strip's far end.
        for (int clicks = 0; arrow != right && right->isVisible() && clicks < 100; ++clicks)
            right->click();
        // A held arrow must be visible before it can be pressed.
        QVERIFY(arrow->isVisible());

        QWindow* window = f.window.windowHandle();
        // Points are in window coordinates because presses go through the QWindow, as a real
        // mouse's would, not straight to a button.
        const auto centre = [&](QToolButton* button) { return button->mapTo(&f.window, button->rect().center()); };
        const QWidget* group = ribbon->groups().first();
        // The first group's x in the window tracks how far the strip has scrolled.
        const auto groupX = [&] { return group->mapTo(&f.window, QPoint(0, 0)).x(); };

        const QPoint at = centre(arrow);
        // Pressed through the window system, so the later release goes to whatever widget is under
        // the pointer by then.
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QVERIFY(arrow->isDown());
        if (turnOff) {
            // The ribbon is turned off while the arrow is held. It is turned back on right after
            // the release, before the checks.
            ribbon->setEnabled(false);
            QTest::qWait(500);
        } else {
            // Held until the strip reaches its end and the arrow hides. The extra wait gives any
            // pending repeat time to fire.
            QTRY_VERIFY_WITH_TIMEOUT(!arrow->isVisible(), 3000);
            QTest::qWait(250);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        ribbon->setEnabled(true);

        // Installed after the release, so any Timer event it counts comes from a repeat that was
        // not stopped.
        TimerEvents timers;
        arrow->installEventFilter(&timers);
        const int stopped = groupX();
        QTest::qWait(500);
        // The strip must not move during half a second of waiting.
        QCOMPARE(groupX(), stopped);
        QVERIFY(!arrow->isDown());
        QCOMPARE(timers.count, 0);

        QVERIFY(next->isVisible());
        const QPoint nextAt = centre(next);
        QTest::mousePress(window, Qt::LeftButton, {}, nextAt);
        QTest::mouseRelease(window, Qt::LeftButton, {}, nextAt);
        const int moved = groupX();
        // The right arrow moves the groups left, lowering x, and the left arrow raises it.
        QVERIFY2(next == right ? moved < stopped : moved > stopped,
                 qPrintable(QStringLiteral("%1 -> %2").arg(stopped).arg(moved)));
        QTest::qWait(500);
        // One click scrolls once and then stops.
        QCOMPARE(groupX(), moved);
    }

    void layerColumnIsSetUpEmpty()
    {
        Fixture f;
        auto* chart = f.get<QCustomPlot>("chart2");
        QCOMPARE(chart->plottableCount(), 0);
        // The x axis shows no tick labels, ticks or grid, and the y axis runs downward as depth
        // with no axis line.
        QVERIFY(!chart->xAxis->tickLabels());
        QVERIFY(!chart->xAxis->ticks());
        QVERIFY(!chart->xAxis->grid()->visible());
        QVERIFY(chart->yAxis->rangeReversed());
        QCOMPARE(chart->yAxis->basePen().style(), Qt::NoPen);
        QVERIFY(!chart->yAxis->grid()->visible());
        QVERIFY(chart->yAxis->subTicks());
        QCOMPARE(chart->yAxis->label(), QStringLiteral("Depth (m)"));

        QCPLegend* legend = chart->legend;
        QVERIFY(legend->visible());
        QCOMPARE(legend->brush().color(), QColor(224, 224, 224));
        QCOMPARE(legend->borderPen().color(), QColor(192, 192, 192));
        QCOMPARE(legend->font().family(), QStringLiteral("Calibri"));
        // The legend's first element is its title, bold at 8.25 pt.
        auto* title = qobject_cast<QCPTextElement*>(legend->elementAt(0));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Model"));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pointSizeF(), 8.25);
        chart->replot();
        // After a replot the legend sits to the right of the axis rect, not over the plot.
        QVERIFY(legend->outerRect().left() >= chart->axisRect()->outerRect().right());

        // Series added later list under the title, which stays when they go.
        auto* layer = new QCPBars(chart->xAxis, chart->yAxis);
        layer->setName(QStringLiteral("10 Ohm-m"));
        QCOMPARE(legend->elementAt(0), title);
        // QCustomPlot adds a legend item when a plottable is created, and here it lands in row 1,
        // under the title.
        QVERIFY(legend->itemWithPlottable(layer));
        QCOMPARE(legend->element(1, 0), legend->itemWithPlottable(layer));
        // Clearing plottables and legend items leaves only the title, because it is a text element
        // and not a legend item.
        chart->clearPlottables();
        legend->clearItems();
        QCOMPARE(legend->elementCount(), 1);
        QCOMPARE(legend->elementAt(0), title);
    }

    void panelsShareSpaceOnResizing_data()
    {
        // Sizes range from larger than the laid-out window to narrower and shorter.
        QTest::addColumn<QSize>("size");
        QTest::newRow("as laid out") << QSize(1250, 495);
        QTest::newRow("wider and taller") << QSize(1600, 784);
        QTest::newRow("full hd") << QSize(1920, 1040);
        QTest::newRow("smaller") << QSize(1100, 470);
        QTest::newRow("narrow") << QSize(900, 470);
    }
    void panelsShareSpaceOnResizing()
    {
        QFETCH(QSize, size);
        Fixture f;
        f.resizeTo(size.width(), size.height());
        QCOMPARE(f.get<QWidget>("ribbonControl1")->height(), 116);
        // panel1 fills the height left under the 116 px ribbon, e.g. 495 - 116 = 379.
        QCOMPARE(f.get<QWidget>("panel1")->height(), size.height() - 116);

        const auto sizes = [&](const char* name) { return f.get<QSplitter>(name)->sizes(); };
        // The two panes plus 4 px for the handle fill the width, e.g. 276 + 970 + 4 = 1250.
        QCOMPARE(sizes("splitContainer1").value(0) + sizes("splitContainer1").value(1) + 4, size.width());
        // The first pane keeps its laid-out share of 276 / 1246 ≈ 0.2215, within 0.003, at every
        // size.
        QVERIFY2(qAbs(share(sizes("splitContainer1")) - 276.0 / 1246.0) < 0.003,
                 qPrintable(QString::number(share(sizes("splitContainer1")))));
        // splitContainer2 keeps 314 / 375 ≈ 0.837.
        QVERIFY(qAbs(share(sizes("splitContainer2")) - 314.0 / 375.0) < 0.006);
        // These panes keep a fixed 314 and 118 px rather than scaling.
        QCOMPARE(sizes("splitContainer3").value(1), 314);
        QCOMPARE(sizes("splitContainer4").value(1), 118);
        if (size == QSize(1250, 495)) {
            QCOMPARE(sizes("splitContainer1"), (QList<int>{276, 970}));
            QCOMPARE(sizes("splitContainer2"), (QList<int>{314, 61}));
        }

        auto* tabs = f.get<QTabWidget>("xtraTabControl1");
        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        // The settings page splitter keeps 404 / 960 ≈ 0.421.
        QVERIFY(qAbs(share(sizes("splitContainer5")) - 404.0 / 960.0) < 0.006);
        QCOMPARE(f.get<QWidget>("tableLayoutPanel2")->geometry(), QRect(30, 60, 402, 246));
    }

    // Long texts that the commands write into the header block stay inside
    // their cells: the columns keep their widths and the block its place.
    void headerBlockKeepsItsColumnsWithLongTexts()
    {
        Fixture f;
        auto* block = f.get<QWidget>("tableLayoutPanel1");
        auto* grid = qobject_cast<QGridLayout*>(block->layout());
        QVERIFY(grid);
        // The widths of the four columns, read from row 1, which has one label per column.
        const auto columnWidths = [&] {
            QList<int> widths;
            for (int c = 0; c < 4; ++c)
                widths << grid->cellRect(1, c).width();
            return widths;
        };
        const QList<int> before = columnWidths();

        const QString long_ = QStringLiteral("Brantwick Geophysical Surveys and Consulting Engineers Limited");
        for (const char* name : {"lblCompanyName", "lblSurveyId", "lblDate", "lblInstrument", "lblGeophysicisit",
                                 "lblLocation"})
            f.get<QLabel>(name)->setText(long_);
        // Run twice so that layout requests posted during the first pass are handled as well.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        QCOMPARE(columnWidths(), before);
        // cellRect(4, 3) is the last row's last column.
        QVERIFY2(grid->cellRect(4, 3).right() < block->width(), "the last column runs out of the block");
        QCOMPARE(f.get<QSplitter>("splitContainer3")->sizes().value(1), 314);
        QCOMPARE(f.get<QSplitter>("splitContainer4")->sizes().value(1), 118);
        // These value labels must lie wholly inside the block.
        for (const char* name : {"lblSurveyId", "lblDate", "lblLocation"}) {
            const QLabel* value = f.get<QLabel>(name);
            QVERIFY2(block->rect().contains(value->geometry()), name);
        }
    }

    void onlyTheSoundingCurveSplittersAreFixed_data()
    {
        // page is the tab the splitter lives on, which must be shown before the drag.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("movable");
        QTest::newRow("tables | tabs") << "splitContainer1" << 0 << true;
        QTest::newRow("data / model") << "splitContainer2" << 0 << true;
        QTest::newRow("graph | column") << "splitContainer3" << 0 << false;
        QTest::newRow("column / header") << "splitContainer4" << 0 << false;
        QTest::newRow("settings") << "splitContainer5" << 1 << true;
    }
    void onlyTheSoundingCurveSplittersAreFixed()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(bool, movable);
        Fixture f;
        f.resizeTo(1400, 700);
        f.get<QTabWidget>("xtraTabControl1")->setCurrentIndex(page);
        QCoreApplication::processEvents();
        auto* s = f.get<QSplitter>(name.toLatin1().constData());
        // Neither pane may collapse, in any of the splitters.
        QVERIFY(!s->isCollapsible(0) && !s->isCollapsible(1));
        const QList<int> before = s->sizes();
        // handle(1) lies between panes 0 and 1. The drag is 30 px along the splitter's
        // orientation.
        QSplitterHandle* handle = s->handle(1);
        const QPoint from = handle->rect().center();
        const QPoint step = s->orientation() == Qt::Horizontal ? QPoint(30, 0) : QPoint(0, 30);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + step);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + step);
        QCoreApplication::processEvents();
        // A movable splitter grows pane 0 by exactly the 30 px drag, and a fixed one keeps all its
        // sizes.
        if (movable)
            QCOMPARE(s->sizes().value(0), before.value(0) + 30);
        else
            QCOMPARE(s->sizes(), before);
    }

    void typingIntoTheEntryRowAddsARow_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("data") << "DataGrid";
        QTest::newRow("model") << "dataGridView1";
    }
    void typingIntoTheEntryRowAddsARow()
    {
        QFETCH(QString, table);
        Fixture f;
        auto* grid = f.get<EntryRowGrid>(table.toLatin1().constData());
        // Typing into the last row makes it a value row and adds a new blank entry row below it.
        typeInto(grid, 0, 1, QStringLiteral("2.5"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->cellValue(0, 1).toString(), QStringLiteral("2.5"));
        // The new entry row is blank: its cell holds no value at all.
        QVERIFY(!grid->cellValue(1, 1).isValid());
        typeInto(grid, 1, 2, QStringLiteral("10"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->valueRowCount(), 2);
        // Editing a value row adds nothing.
        typeInto(grid, 0, 0, QStringLiteral("7"));
        QCOMPARE(grid->rowCount(), 3);
    }

    void headerClickSortsAndDeleteRemovesRows()
    {
        Fixture f;
        auto* grid = f.get<EntryRowGrid>("DataGrid");
        // Each value goes into the current last row, the entry row, so each adds a row.
        for (const char* v : {"10", "2", "3.5"})
            typeInto(grid, grid->rowCount() - 1, 0, QString::fromLatin1(v));
        QCOMPARE(grid->rowCount(), 4);

        QHeaderView* header = grid->horizontalHeader();
        // A point 5 px into column 0's header section.
        const QPoint column0(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column0);
        // The first click sorts by number, so 10 comes after 3.5, where text order would put it
        // first. The entry row stays last.
        QCOMPARE(columnTexts(grid, 0), (QStringList{"2", "3.5", "10", ""}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column0);
        // A second click reverses the order, and the entry row still stays last.
        QCOMPARE(columnTexts(grid, 0), (QStringList{"10", "3.5", "2", ""}));

        // Deleting selected rows: the entry row stays.
        grid->clearSelection();
        grid->selectRow(0);
        // Rows 0 and 3 are selected. Row 3 is the entry row, which the delete keeps.
        grid->selectionModel()->select(grid->model()->index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(columnTexts(grid, 0), (QStringList{"3.5", "2", ""}));
        grid->selectAll();
        QTest::keyClick(grid, Qt::Key_Delete);
        // Selecting everything deletes every value row and keeps only the entry row.
        QCOMPARE(grid->rowCount(), 1);
    }

    void arraySelectorListsItsArraysAndTakesTypedText()
    {
        Fixture f;
        auto* array = f.get<QComboBox>("cmbArray");
        QVERIFY(array->isEditable());
        QCOMPARE(array->count(), 2);
        QCOMPARE(array->itemText(0), QStringLiteral("Schlumberger Array"));
        QCOMPARE(array->itemText(1), QStringLiteral("Wenner Array"));
        QCOMPARE(array->maxVisibleItems(), 3);

        // Typed text becomes the current text but is not added to the list, which keeps its two
        // items.
        QTest::keyClicks(array->lineEdit(), QStringLiteral("Dipole-dipole"));
        QTest::keyClick(array->lineEdit(), Qt::Key_Return);
        QCOMPARE(array->currentText(), QStringLiteral("Dipole-dipole"));
        QCOMPARE(array->count(), 2); // the list keeps its two arrays

        // Picking from the list still works after the typed text.
        array->setCurrentIndex(1);
        QCOMPARE(array->currentText(), QStringLiteral("Wenner Array"));
    }

    // The open list of the 100-pixel selector shows each item whole.
    void arraySelectorListShowsWholeItems()
    {
        Fixture f;
        auto* array = f.get<QComboBox>("cmbArray");
        array->showPopup();
        QAbstractItemView* list = array->view();
        QTRY_VERIFY(list->isVisible());
        for (int i = 0; i < array->count(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            // The delegate's preferred width for the item, which the viewport must be able to
            // hold.
            const int needed = list->itemDelegate()->sizeHint(QStyleOptionViewItem(), index).width();
            const QRect shown = list->visualRect(index).intersected(list->viewport()->rect());
            // The part of the item's row inside the viewport must be wide enough for its text.
            QVERIFY2(shown.width() >= QFontMetrics(list->font()).horizontalAdvance(array->itemText(i)),
                     qPrintable(array->itemText(i)));
            QVERIFY2(list->viewport()->width() >= needed, qPrintable(array->itemText(i)));
        }
        array->hidePopup();
        // Opening the list must not widen the selector itself.
        QCOMPARE(array->width(), 100);
    }

    void layerSelectorHoldsWholeNumbersFrom1To20_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        // Per the rows, input that is not a digit or would leave 1..20 does not stick: "35" ends
        // at 3, "2.5" at 2, "-4" at 4 and "0" at the minimum 1.
        QTest::newRow("in range") << "7" << 7;
        QTest::newRow("top") << "20" << 20;
        QTest::newRow("above the top") << "35" << 3;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("decimal") << "2.5" << 2;
        QTest::newRow("negative") << "-4" << 4;
    }
    void layerSelectorHoldsWholeNumbersFrom1To20()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        Fixture f;
        auto* numlay = f.get<QSpinBox>("cmbNumlay");
        numlay->selectAll();
        QTest::keyClicks(numlay, typed);
        QTest::keyClick(numlay, Qt::Key_Return);
        // Commits any text the Return key left uncommitted.
        numlay->interpretText();
        QCOMPARE(numlay->value(), value);

        numlay->setValue(1);
        // 25 steps each way go past the range, showing that stepping stops at 20 and at 1.
        for (int i = 0; i < 25; ++i)
            numlay->stepUp();
        QCOMPARE(numlay->value(), 20);
        for (int i = 0; i < 25; ++i)
            numlay->stepDown();
        QCOMPARE(numlay->value(), 1);
    }

    void saveToPdfDoesNothing()
    {
        Fixture f;
        // Snapshots every file under the home and the current folder, with sizes and times, so
        // anything the click writes shows up.
        const QStringList filesBefore = filesUnder(f.home.path());
        const QStringList hereBefore = filesUnder(QDir::currentPath());
        // Clears the ui record so that only calls made by the click count.
        f.ui.clear();
        auto* pdf = f.get<QToolButton>("cmd2PDF");
        QTest::mouseClick(pdf, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(f.ui.calls.isEmpty());
        QCOMPARE(filesUnder(f.home.path()), filesBefore);
        QCOMPARE(filesUnder(QDir::currentPath()), hereBefore);
        // No other top-level window, such as a dialog, may be visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(w == &f.window || !w->isVisible(), w->metaObject()->className());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vellora"));
    }

    // Last: runs the event loop to its end.
    void closingTheWindowEndsTheLoopWithStatus0()
    {
        Fixture f;
        // The close is queued and runs once exec starts the loop. The 10 s timer exits with 99, so
        // a window that fails to end the loop fails the test instead of hanging.
        QTimer::singleShot(0, &f.window, &QWidget::close);
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
        // Status 0 means the loop ended because the last window closed, not through the fallback
        // timer.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!f.window.isVisible());
    }
};

QTEST_MAIN(Tst_startup)
#include "tst_startup.moc"
