#include "frmMain.h"

namespace Vellora5 {

void frmMain::CmdGuess_ItemClick() {}
void frmMain::cmdSub_ItemClick() {}
void frmMain::cmdAdd_ItemClick() {}
void frmMain::cmdForward_ItemClick() {}
void frmMain::cmdInvert_ItemClick() {}

} // namespace Vellora5
