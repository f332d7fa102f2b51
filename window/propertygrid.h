// Edits a GraphProperties record by category, display name and description:
// a small tool strip (categorised / alphabetical), the entries with an editor
// by type, and the selected entry's description in a help area at the bottom.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "graphproperties.h"

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    enum class Sort { Categorized, Alphabetical };
    // Asks the user for a colour; returns an invalid colour when cancelled.
    using ColorPicker = std::function<QColor(QWidget* parent, const QColor& initial)>;

    explicit PropertyGrid(QWidget* parent = nullptr);

    // The record edited in place (not owned); null empties the grid.
    void setSelectedObject(GraphProperties* object);
    GraphProperties* selectedObject() const { return object_; }

    void setPropertySort(Sort sort);
    Sort propertySort() const { return sort_; }

    // The entry of a property (by property name), or null.
    QTreeWidgetItem* itemOf(const QString& name) const;
    bool selectProperty(const QString& name);
    QString helpTitle() const;
    QString helpDescription() const;

    // Sets a property of the record and refreshes its entry.
    void setPropertyValue(const QString& name, const QVariant& value);

    void setColorPicker(ColorPicker picker) { colorPicker_ = std::move(picker); }
    const ColorPicker& colorPicker() const { return colorPicker_; }

    QTreeWidget* tree() const { return tree_; }

    // The text an entry shows for a value.
    static QString valueText(const GraphPropertyInfo& info, const QVariant& value);
    // The six dash styles, in the order of the list editor, with their names.
    static QList<std::pair<Qt::PenStyle, QString>> dashStyles();
    // Parses "R, G, B", "A, R, G, B", "#rrggbb" or a colour name; invalid on failure.
    static QColor parseColour(const QString& text);

signals:
    void propertyValueChanged(const QString& name);

private:
    void rebuild();
    void refreshItem(QTreeWidgetItem* item);
    void showHelp();

    GraphProperties* object_ = nullptr;
    Sort sort_ = Sort::Categorized;
    ColorPicker colorPicker_;
    QToolButton* categorizedButton_ = nullptr;
    QToolButton* alphabeticalButton_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* helpTitle_ = nullptr;
    QLabel* helpDescription_ = nullptr;
};
