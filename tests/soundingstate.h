// Shared by the sounding and the window tests.
#pragma once

#include "sounding.h"

// Puts the process-wide sounding back to its start values.
inline void ResetSoundingState()
{
    RRR.setlength(0);
    RField.setlength(0);
    AB.setlength(0);
    logspac.setlength(0);
    Numdat = 0;
    Numlay = 0;
    AryTyp = 1;
    __rms = 0.0;
}
