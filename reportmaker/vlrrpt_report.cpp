#include "VlrRpt.h"
