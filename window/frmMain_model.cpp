#include "frmMain.h"

namespace Vellora5 {

bool frmMain::GuessModel(real_1d_array&)
{
    return false; // TODO
}

void frmMain::GetMax(real_1d_array&, real_1d_array, real_1d_array)
{
}

void frmMain::GetMin(real_1d_array&, real_1d_array, real_1d_array)
{
}

} // namespace Vellora5
