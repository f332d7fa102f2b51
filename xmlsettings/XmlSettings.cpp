#include "XmlSettings.h"
