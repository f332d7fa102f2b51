// The Wenner curve routine on plain buffers, shared by calcR and by the report
// component's curve operation (one copy of the math, no allocation per point).
#pragma once

#include <vector>

// Curve of E layers (P: 1-based model array of at least 2E entries, Plength of them)
// at the M spacings Spac*10^(i/6), i = 0..M-1, into curve[0..M-1].
// Throws std::invalid_argument for E outside 1..49, M < 0 or a short P.
void WennerCurve(double Spac, int E, int M, const double* P, long Plength, double* curve);

// The M spacings of WennerCurve's points into spacing[0..M-1], metres.
void WennerSpacings(double Spac, int M, double* spacing);

// The first of the M spacings above that a linear interpolant tells apart: all M of them,
// unless they span too many decades for that (about 15). Per thread, valid until the next call.
// Throws std::invalid_argument for M < 0.
const std::vector<double>& WennerGrid(double Spac, int M);
