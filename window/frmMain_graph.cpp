#include "frmMain.h"

namespace Vellora5 {

void frmMain::frmMain_Load() {}
void frmMain::PlotBlank() {}
void frmMain::CreateGraph(real_1d_array, real_1d_array, real_1d_array, int, int) {}

} // namespace Vellora5
