#include "frmMain.h"

namespace Vellora5 {

QString frmMain::GetNow()
{
    return QString(); // TODO
}

int frmMain::GetSerial()
{
    return 0; // TODO
}

void frmMain::UpdateDetails() {}

} // namespace Vellora5
