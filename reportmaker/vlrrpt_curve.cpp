#include "VlrRpt.h"
#include "wennercurve.h"

std::vector<double> VlrRpt::logspac;

// Served by the core's own curve routine on its grid of spacings, as far as the linear
// interpolant of the curve's users can take it: its points 1..L are the L points here, 0-based.
std::vector<double> VlrRpt::calcR(double Spac, int E, int M, const std::vector<double>& P)
{
    const std::vector<double>& grid = WennerGrid(Spac, M);
    std::vector<double> curve(grid.size());
    WennerCurve(Spac, E, static_cast<int>(grid.size()), P.data(), static_cast<long>(P.size()), curve.data());
    logspac.assign(grid.begin(), grid.end());
    return curve;
}
