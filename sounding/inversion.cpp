#include "sounding.h"
