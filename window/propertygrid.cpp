#include "propertygrid.h"

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent)
{
}

void PropertyGrid::setSelectedObject(GraphProperties* object)
{
    object_ = object;
}
