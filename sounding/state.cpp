#include "sounding.h"

// Defined in this order: created RRR, RField, AB, logspac; destroyed in reverse.
real_1d_array RRR;
real_1d_array RField;
real_1d_array AB;
real_1d_array logspac;
int Numdat = 0;
int Numlay = 0;
int AryTyp = 1;
double __rms = 0.0;

double RMS()
{
    return __rms; // TODO
}
