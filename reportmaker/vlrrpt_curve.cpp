#include "VlrRpt.h"
#include "sounding.h"

std::vector<double> VlrRpt::logspac;

// Served by the core's own curve routine: its points 1..M become 0..M-1 here.
std::vector<double> VlrRpt::calcR(double Spac, int E, int M, const std::vector<double>& P)
{
    real_1d_array p;
    p.setcontent(static_cast<alglib::ae_int_t>(P.size()), P.data());
    const real_1d_array curve = ::calcR(Spac, E, M, p);
    logspac.assign(::logspac.getcontent() + 1, ::logspac.getcontent() + 1 + M);
    return std::vector<double>(curve.getcontent() + 1, curve.getcontent() + 1 + M);
}
