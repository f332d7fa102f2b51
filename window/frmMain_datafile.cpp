#include "frmMain.h"

namespace Vellora5 {

void frmMain::cmdOpen_ItemClick() {}
void frmMain::cmdSave_ItemClick() {}
QByteArray frmMain::Cnvt(const QString& text) { return text.toLatin1(); }

} // namespace Vellora5
