// The report component: the Wenner curve operation and the Word report.
#pragma once

#include <string>
#include <vector>

class VlrRpt {
public:
    VlrRpt() = default;

    // Spacings (m) of the points of the curve that the last calcR returned, index for index.
    static std::vector<double> logspac;

    // Wenner apparent-resistivity curve (ohm-m) of a layered model for the first spacing Spac,
    // E layers and M readings; P is the 1-based model array (P[0] = 0). Throws on failure.
    static std::vector<double> calcR(double Spac, int E, int M, const std::vector<double>& P);
};
