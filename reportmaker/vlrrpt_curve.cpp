#include "VlrRpt.h"
#include "wennercurve.h"

std::vector<double> VlrRpt::logspac;

// Served by the core's own curve routine: its points 1..M are the L = M points here, 0-based.
std::vector<double> VlrRpt::calcR(double Spac, int E, int M, const std::vector<double>& P)
{
    std::vector<double> curve(M > 0 ? static_cast<size_t>(M) : 0);
    WennerCurve(Spac, E, M, P.data(), static_cast<long>(P.size()), curve.data());
    logspac.resize(curve.size());
    WennerSpacings(Spac, M, logspac.data());
    return curve;
}
