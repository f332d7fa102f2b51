/*
 * Provides a property-editor widget for one GraphProperties record: a tool strip switching between
 * categorized and alphabetical order, a two-column tree of names and values, and a help area for
 * the current row. rebuild fills the tree from GraphProperties::properties() and stores each
 * property name in kNameRole on column 0. PropertyDelegate reads that name back to pick an editor
 * by kind, fills the editor from the record, and sends edits to setPropertyValue. setPropertyValue
 * runs the property's setter, refreshes the row and emits propertyValueChanged. The grid keeps a
 * pointer to the record; with none set, the tree is empty and no editor opens.
 */
#include "propertygrid.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

constexpr int kNameRole = Qt::UserRole + 1; // property name of an entry; empty for a category
const QColor kCategoryText(67, 78, 84);
const QColor kCategoryBack(240, 240, 240);

using Kind = GraphPropertyInfo::Kind;

// Editors sit in column 1, so the name is read from column 0 of the same row. Category rows carry
// no name and give null.
const GraphPropertyInfo* infoOf(const QModelIndex& index)
{
    const QString name = index.siblingAtColumn(0).data(kNameRole).toString();
    return name.isEmpty() ? nullptr : GraphProperties::property(name);
}

// "R, G, B" for an opaque colour, "A, R, G, B" otherwise.
QString colourText(const QColor& c)
{
    // Opaque red shows as "255, 0, 0". Half-transparent red shows as "128, 255, 0, 0", with alpha
    // first, matching the order parseColour reads.
    if (c.alpha() == 255)
        return QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue());
    return QStringLiteral("%1, %2, %3, %4").arg(c.alpha()).arg(c.red()).arg(c.green()).arg(c.blue());
}

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // A checkerboard shows through transparent colours.
    p.fillRect(0, 0, 10, 6, Qt::white);
    p.fillRect(10, 0, 10, 6, Qt::lightGray);
    p.fillRect(0, 6, 10, 6, Qt::lightGray);
    p.fillRect(10, 6, 10, 6, Qt::white);
    // The colour is painted over the checkerboard, so a partly transparent colour lets it show
    // through.
    p.fillRect(pixmap.rect(), colour);
    p.setPen(Qt::black);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QIcon stripIcon(bool alphabetical)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 120), 1.5));
    // The alphabetical icon draws "A" over "Z" with a downward arrow; the categorized icon draws
    // two square bullets, each with two lines.
    if (alphabetical) {
        QFont f;
        f.setPixelSize(8);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 0, 10, 8), Qt::AlignCenter, QStringLiteral("A"));
        p.drawText(QRect(0, 8, 10, 8), Qt::AlignCenter, QStringLiteral("Z"));
        p.drawLine(QPointF(13, 2), QPointF(13, 14));
        p.drawLine(QPointF(11, 11), QPointF(13, 14));
        p.drawLine(QPointF(15, 11), QPointF(13, 14));
    } else {
        for (int row : {2, 9}) {
            p.fillRect(QRectF(1, row, 4, 4), QColor(40, 70, 120));
            p.drawLine(QPointF(7, row + 1), QPointF(15, row + 1));
            p.drawLine(QPointF(7, row + 4), QPointF(13, row + 4));
        }
    }
    return QIcon(pixmap);
}

// A colour typed as text or picked with the "..." button.
class ColourEditor : public QWidget {
public:
    ColourEditor(const PropertyGrid::ColorPicker& picker, QWidget* parent)
        : QWidget(parent)
        , picker_(picker)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("colourText"));
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("colourButton"));
        button->setText(QStringLiteral("..."));
        row->addWidget(text, 1);
        row->addWidget(button);
        // Focus given to the editor goes straight to the text field.
        setFocusProxy(text);
    }
    // Text that is not a colour gives an invalid QColor.
    QColor colour() const { return PropertyGrid::parseColour(text->text()); }
    void setColour(const QColor& c) { text->setText(colourText(c)); }
    // Opens the picker; true when the user chose a colour.
    bool pick()
    {
        if (!picker_)
            return false;
        const QColor chosen = picker_(this, colour());
        // QColorDialog::getColor returns an invalid colour when the dialog is cancelled.
        if (!chosen.isValid())
            return false;
        setColour(chosen);
        return true;
    }

    // Public so that the delegate can connect to the button.
    QLineEdit* text = nullptr;
    QToolButton* button = nullptr;

private:
    PropertyGrid::ColorPicker picker_;
};

class PropertyDelegate : public QStyledItemDelegate {
public:
    explicit PropertyDelegate(PropertyGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const GraphPropertyInfo* info = infoOf(index);
        // Only the value column of a property row gets an editor, and only while a record is
        // selected.
        if (!info || index.column() != 1 || !grid_->selectedObject())
            return nullptr;
        switch (info->kind) {
        case Kind::Text:
        case Kind::Font:
            return new QLineEdit(parent);
        case Kind::Int: {
            auto* spin = new QSpinBox(parent);
            spin->setRange(info->minimum, info->maximum);
            return spin;
        }
        case Kind::Flag: {
            auto* combo = new QComboBox(parent);
            // Index 0 means True and index 1 means False. setEditorData and setModelData both rely
            // on this order.
            combo->addItems({QStringLiteral("True"), QStringLiteral("False")});
            return combo;
        }
        case Kind::LineStyle: {
            auto* combo = new QComboBox(parent);
            // Each item carries the style as int item data, which setEditorData finds with
            // findData.
            for (const auto& style : PropertyGrid::dashStyles())
                combo->addItem(style.second, int(style.first));
            return combo;
        }
        case Kind::Colour: {
            auto* editor = new ColourEditor(grid_->colorPicker(), parent);
            // A picked colour is committed at once rather than when the editor closes. commitData
            // is a signal of the delegate, and createEditor is const, hence the const_cast.
            QObject::connect(editor->button, &QToolButton::clicked, editor, [this, editor] {
                if (editor->pick())
                    emit const_cast<PropertyDelegate*>(this)->commitData(editor);
            });
            return editor;
        }
        }
        return nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const GraphPropertyInfo* info = infoOf(index);
        if (!info || !grid_->selectedObject())
            return;
        const QVariant value = info->get(*grid_->selectedObject());
        // ColourEditor declares no Q_OBJECT, so it is matched with dynamic_cast rather than
        // qobject_cast.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(value.toString());
        else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(value.toInt());
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(info->kind == Kind::Flag ? (value.toBool() ? 0 : 1) : combo->findData(value.toInt()));
        else if (auto* colour = dynamic_cast<ColourEditor*>(editor))
            colour->setColour(value.value<QColor>());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const GraphPropertyInfo* info = infoOf(index);
        // There is no record check here; setPropertyValue ignores the call when no record is set.
        if (!info)
            return;
        const QString name = QString::fromLatin1(info->name);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            grid_->setPropertyValue(name, line->text());
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Makes text typed but not yet accepted in the spin box count as its value.
            spin->interpretText();
            grid_->setPropertyValue(name, spin->value());
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (info->kind == Kind::Flag)
                grid_->setPropertyValue(name, combo->currentIndex() == 0);
            else if (combo->currentIndex() >= 0)
                grid_->setPropertyValue(name, combo->currentData());
        } else if (auto* colour = dynamic_cast<ColourEditor*>(editor)) {
            // Text that is no colour leaves the value as it was.
            const QColor c = colour->colour();
            if (c.isValid())
                grid_->setPropertyValue(name, c);
        }
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor covers exactly the cell being edited.
        editor->setGeometry(option.rect);
    }

private:
    PropertyGrid* grid_;
};

} // namespace

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent)
    , colorPicker_([](QWidget* owner, const QColor& initial) {
        // ShowAlphaChannel lets the user set transparency. A cancelled dialog yields an invalid
        // colour, which pick treats as no choice.
        return QColorDialog::getColor(initial, owner, QStringLiteral("Color"), QColorDialog::ShowAlphaChannel);
    })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tool strip; "Apply Settings" is placed over its right part by the window.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("toolStrip"));
    strip->setFixedHeight(26);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(2, 1, 2, 1);
    stripRow->setSpacing(1);
    const auto stripButton = [&](QToolButton*& b, const char* name, const QString& tip, bool alphabetical) {
        b = new QToolButton(strip);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setIcon(stripIcon(alphabetical));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(24, 24);
        stripRow->addWidget(b);
    };
    stripButton(categorizedButton_, "categorizedButton", QStringLiteral("Categorized"), false);
    stripButton(alphabeticalButton_, "alphabeticalButton", QStringLiteral("Alphabetical"), true);
    stripRow->addStretch();
    // A QButtonGroup is exclusive by default, so checking one strip button unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(categorizedButton_);
    group->addButton(alphabeticalButton_);
    categorizedButton_->setChecked(true);
    connect(categorizedButton_, &QToolButton::clicked, this, [this] { setPropertySort(Sort::Categorized); });
    connect(alphabeticalButton_, &QToolButton::clicked, this, [this] { setPropertySort(Sort::Alphabetical); });
    layout->addWidget(strip);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("propertyTree"));
    tree_->setColumnCount(2);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setIndentation(14);
    tree_->setAlternatingRowColors(false);
    tree_->setUniformRowHeights(true);
    // Any trigger, including a single click on a value, opens the editor.
    tree_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    tree_->setItemDelegate(new PropertyDelegate(this));
    tree_->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree_->header()->setStretchLastSection(true);
    tree_->setColumnWidth(0, 190);
    // The help area follows the current row.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { showHelp(); });
    layout->addWidget(tree_, 1);

    auto* help = new QWidget(this);
    help->setObjectName(QStringLiteral("helpArea"));
    help->setAutoFillBackground(true);
    help->setMinimumHeight(64);
    auto* helpColumn = new QVBoxLayout(help);
    helpColumn->setContentsMargins(6, 4, 6, 4);
    helpTitle_ = new QLabel(help);
    helpTitle_->setObjectName(QStringLiteral("helpTitle"));
    QFont bold = helpTitle_->font();
    bold.setBold(true);
    helpTitle_->setFont(bold);
    helpDescription_ = new QLabel(help);
    helpDescription_->setObjectName(QStringLiteral("helpDescription"));
    helpDescription_->setWordWrap(true);
    helpDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpColumn->addWidget(helpTitle_);
    helpColumn->addWidget(helpDescription_, 1);
    layout->addWidget(help);
}

void PropertyGrid::setSelectedObject(GraphProperties* object)
{
    object_ = object;
    rebuild();
}

void PropertyGrid::setPropertySort(Sort sort)
{
    // The buttons are synced before the early return, so a call with the current sort still sets
    // their checked state.
    categorizedButton_->setChecked(sort == Sort::Categorized);
    alphabeticalButton_->setChecked(sort == Sort::Alphabetical);
    if (sort == sort_)
        return;
    sort_ = sort;
    rebuild();
}

void PropertyGrid::rebuild()
{
    // The current row is remembered by property name, because clear() deletes every item.
    const QString selected = tree_->currentItem() ? tree_->currentItem()->data(0, kNameRole).toString() : QString();
    tree_->clear();
    helpTitle_->clear();
    helpDescription_->clear();
    if (!object_)
        return;

    const auto byText = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; };
    std::vector<const GraphPropertyInfo*> entries;
    for (const GraphPropertyInfo& info : GraphProperties::properties())
        entries.push_back(&info);
    // Case-insensitive stable sort by shown name. Equal names keep their table order, and the same
    // order is used inside each category.
    std::stable_sort(entries.begin(), entries.end(), [&](const auto* a, const auto* b) {
        return byText(a->shownName(), b->shownName());
    });

    const auto makeEntry = [&](const GraphPropertyInfo* info) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, info->shownName());
        item->setData(0, kNameRole, QString::fromLatin1(info->name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        refreshItem(item);
        return item;
    };

    if (sort_ == Sort::Alphabetical) {
        for (const GraphPropertyInfo* info : entries)
            tree_->addTopLevelItem(makeEntry(info));
    } else {
        // Each category is collected once, then sorted case-insensitively: "Calculated Curve
        // Properties" comes before "Chart Title Properties", since "a" sorts before "h".
        QStringList categories;
        for (const GraphPropertyInfo* info : entries)
            if (!categories.contains(QString::fromLatin1(info->category)))
                categories << QString::fromLatin1(info->category);
        std::stable_sort(categories.begin(), categories.end(), byText);
        QFont bold = tree_->font();
        bold.setBold(true);
        for (const QString& category : categories) {
            auto* top = new QTreeWidgetItem;
            top->setText(0, category);
            // Category rows are enabled only. They cannot be selected or edited and carry no name
            // in kNameRole.
            top->setFlags(Qt::ItemIsEnabled);
            top->setFont(0, bold);
            top->setForeground(0, kCategoryText);
            top->setBackground(0, kCategoryBack);
            top->setBackground(1, kCategoryBack);
            tree_->addTopLevelItem(top);
            // Called once the item is in the tree, where the first column's span takes effect.
            top->setFirstColumnSpanned(true);
            for (const GraphPropertyInfo* info : entries)
                if (category == QLatin1String(info->category))
                    top->addChild(makeEntry(info));
            top->setExpanded(true);
        }
    }
    // Restores the previous row when that property is still listed.
    if (!selected.isEmpty())
        selectProperty(selected);
}

void PropertyGrid::refreshItem(QTreeWidgetItem* item)
{
    const GraphPropertyInfo* info = GraphProperties::property(item->data(0, kNameRole).toString());
    if (!info || !object_)
        return;
    const QVariant value = info->get(*object_);
    item->setText(1, valueText(*info, value));
    // A colour row gets a swatch; any other kind has its icon cleared, which matters when an item
    // is refreshed.
    item->setIcon(1, info->kind == Kind::Colour ? swatch(value.value<QColor>()) : QIcon());
}

QTreeWidgetItem* PropertyGrid::itemOf(const QString& name) const
{
    // Walks category rows and their children alike, returning the first row whose stored name
    // matches.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->data(0, kNameRole).toString() == name)
            return *it;
    return nullptr;
}

bool PropertyGrid::selectProperty(const QString& name)
{
    QTreeWidgetItem* item = itemOf(name);
    if (!item)
        return false;
    // Makes the value column current, so an edit trigger opens that row's editor.
    tree_->setCurrentItem(item, 1);
    showHelp();
    return true;
}

QString PropertyGrid::helpTitle() const
{
    return helpTitle_->text();
}

QString PropertyGrid::helpDescription() const
{
    return helpDescription_->text();
}

void PropertyGrid::showHelp()
{
    QTreeWidgetItem* item = tree_->currentItem();
    const GraphPropertyInfo* info = item ? GraphProperties::property(item->data(0, kNameRole).toString()) : nullptr;
    // With no current row the help is cleared. A category row shows only its title, and a property
    // row shows its shown name and description.
    if (!item) {
        helpTitle_->clear();
        helpDescription_->clear();
    } else if (!info) {
        helpTitle_->setText(item->text(0));
        helpDescription_->clear();
    } else {
        helpTitle_->setText(info->shownName());
        helpDescription_->setText(QString::fromLatin1(info->description));
    }
}

void PropertyGrid::setPropertyValue(const QString& name, const QVariant& value)
{
    const GraphPropertyInfo* info = GraphProperties::property(name);
    if (!info || !object_)
        return;
    // An Int property's setter clamps the value, so the refreshed row can show a different value
    // than the one given.
    info->set(*object_, value);
    if (QTreeWidgetItem* item = itemOf(name))
        refreshItem(item);
    // Emitted after every accepted call, even when the value did not change.
    emit propertyValueChanged(name);
}

QString PropertyGrid::valueText(const GraphPropertyInfo& info, const QVariant& value)
{
    switch (info.kind) {
    case Kind::Text:
    case Kind::Font:
        return value.toString();
    case Kind::Int:
        return QString::number(value.toInt());
    case Kind::Flag:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::LineStyle:
        // A style missing from dashStyles shows as empty text.
        for (const auto& style : dashStyles())
            if (int(style.first) == value.toInt())
                return style.second;
        return QString();
    case Kind::Colour:
        return colourText(value.value<QColor>());
    }
    return QString();
}

QList<std::pair<Qt::PenStyle, QString>> PropertyGrid::dashStyles()
{
    // This order is the combo box order. Custom is listed, though StyleToint in the settings code
    // writes it as 0.
    return {{Qt::SolidLine, QStringLiteral("Solid")},           {Qt::DashLine, QStringLiteral("Dash")},
            {Qt::DotLine, QStringLiteral("Dot")},               {Qt::DashDotLine, QStringLiteral("DashDot")},
            {Qt::DashDotDotLine, QStringLiteral("DashDotDot")}, {Qt::CustomDashLine, QStringLiteral("Custom")}};
}

QColor PropertyGrid::parseColour(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Three parts read as red, green and blue. Four parts read with alpha first, so "128, 0, 0,
    // 255" gives alpha 128 and blue 255. Each part must be a whole number from 0 to 255, or the
    // result is invalid.
    if (parts.size() == 3 || parts.size() == 4) {
        QList<int> v;
        for (const QString& part : parts) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok);
            if (!ok || n < 0 || n > 255)
                return QColor();
            v << n;
        }
        return parts.size() == 3 ? QColor(v[0], v[1], v[2]) : QColor(v[1], v[2], v[3], v[0]);
    }
    const QString name = text.trimmed();
    // Otherwise the whole text is taken as a colour name that QColor accepts, such as "red" or
    // "#ff0000".
    if (QColor::isValidColorName(name))
        return QColor::fromString(name);
    return QColor();
}
