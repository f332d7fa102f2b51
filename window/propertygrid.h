// Edits a GraphProperties record by category, display name and description.
#pragma once

#include <QWidget>

struct GraphProperties;

class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    void setSelectedObject(GraphProperties* object);
    GraphProperties* selectedObject() const { return object_; }

private:
    GraphProperties* object_ = nullptr;
};
