#include "VlrRpt.h"
#include "sounding.h"

std::vector<double> VlrRpt::logspac;
