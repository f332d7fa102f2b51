/*
 * Holds the fit's shared arrays and counts; RMS takes the root mean square of the first Numdat
 * differences between RField and RRR, keeps it in __rms and returns it.
 */
#include "sounding.h"

#include <cmath>
#include <stdexcept>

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
    if (RField.length() < Numdat || RRR.length() < Numdat)
        throw std::invalid_argument("RMS: RField and RRR need Numdat entries");
    const double* field = RField.getcontent();
    const double* calc = RRR.getcontent();
    double sum = 0.0;
    for (int i = 0; i < Numdat; i++) {
        const double d = field[i] - calc[i];
        sum += d * d;
    }
    // A Numdat of zero makes this 0/0, so the result is NaN.
    sum /= static_cast<double>(Numdat);
    __rms = std::pow(sum, 0.5);
    return __rms;
}
