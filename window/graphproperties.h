// The display settings of the sounding graph: 35 properties in six groups.
#pragma once

#include <QColor>
#include <QString>

struct GraphProperties {
};
