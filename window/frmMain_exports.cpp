#include "frmMain.h"

namespace Vellora5 {

void frmMain::cmd2Word_ItemClick() {}
QStringList frmMain::Gettmps() { return {}; }
std::vector<double> frmMain::alg2dbl(real_1d_array vector)
{
    std::vector<double> out(static_cast<size_t>(vector.length()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = vector[static_cast<alglib::ae_int_t>(i)];
    return out;
}
void frmMain::cmd2PNG_ItemClick() {}
void frmMain::barButtonItem1_ItemClick() {}
void frmMain::cmdURL_ItemClick() {}

} // namespace Vellora5
