#include "frmMain.h"

namespace Vellora5 {

void frmMain::LoadAppSettings(GraphProperties*) {}
void frmMain::SaveAppSettings(const GraphProperties*) {}
Qt::PenStyle frmMain::GetStyleFromint(int) { return Qt::SolidLine; }
int frmMain::StyleToint(Qt::PenStyle) { return 0; }
void frmMain::cmdApplySettings_Click() {}

} // namespace Vellora5
