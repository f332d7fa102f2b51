// Sounding computation: the process-wide state of one sounding, the forward
// curves of a layered earth (Schlumberger, Wenner), the misfit and the fit.
// Thicknesses and spacings in metres, resistivities in ohm-metres.
// A model vector of n layers holds 2n-1 values: n-1 thicknesses, then n
// resistivities (the last one the half-space).
#pragma once

#include <ap.h>

using alglib::real_1d_array;

// ---- process-wide state (created in this order, destroyed in reverse) ----
extern real_1d_array RRR;      // calculated apparent resistivity at each AB entry
extern real_1d_array RField;   // measured apparent resistivity of each reading
extern real_1d_array AB;       // AB/2 of each reading
extern real_1d_array logspac;  // spacings of the last Wenner curve's points
extern int Numdat;             // number of readings
extern int Numlay;             // number of layers (0: no model yet)
extern int AryTyp;             // 1 Schlumberger, 2 Wenner
extern double __rms;           // last misfit computed by RMS

// Root-mean-square of RField - RRR over Numdat readings (NaN for none); stored in __rms.
// Throws std::invalid_argument, __rms unchanged, when RField or RRR is shorter than Numdat.
double RMS();

// Schlumberger curve of model x at AB[0..Numdat-1] into RRR (caller sizes RRR to Numdat); returns RMS().
// Throws std::invalid_argument, nothing written, for Numlay < 1, x shorter than 2*Numlay-1,
// or AB, RField or RRR shorter than Numdat.
double FowardCalc(const real_1d_array& x);
// Schlumberger apparent resistivity at AB/2 = s of NumLay layers (r: resistivities, t: thicknesses).
// Throws std::invalid_argument for NumLay < 1 or r, t shorter than NumLay, NumLay-1.
double VES1dmod1(const real_1d_array& r, const real_1d_array& t, int NumLay, double s);

// Wenner curve of model x at every AB into RRR (sized to RField); returns RMS(), or 100 on
// any failure (no readings included), which leaves __rms unchanged.
double FowardCalcWenner(const real_1d_array& x);
// The same computation, raising the failure instead of returning 100.
double FowardCalcWennerOrThrow(const real_1d_array& x);
// Wenner curve at M spacings Spac*10^((i-1)/6), entries 1..M; spacings left in logspac[1..M].
// P: 1-based model array (entry k = model entry k-1), E layers.
// Throws std::invalid_argument for E outside 1..49, M < 0 or P shorter than 2E.
real_1d_array calcR(double Spac, int E, int M, const real_1d_array& P);
// Discrete convolution: O[i] = sum_{j=1..k} Ftr[j]*R[k+i-j], i = 1..M; returns M+1 entries.
real_1d_array Filter(const real_1d_array& Ftr, int k, const real_1d_array& R, int M);
// 1-based copy of X: length(X)+1 entries, entry i = X[i-1].
real_1d_array ReBaseArray(const real_1d_array& X);
// Residuals RField - RRR of model x through calcR (optimiser callback form).
void Wenner_fvec(const real_1d_array& x, real_1d_array& fi, void* ptr);
// Natural logarithm.
double Alog(double x);

// Bounded Levenberg-Marquardt fit of _Xo (replaced by the fitted model) to the readings.
// Stores the readings and counts in the process-wide state first; prints three lines.
void doit(real_1d_array _RField, real_1d_array _AB, int _Numdat, int _Numlay,
          real_1d_array& _Xo, real_1d_array _Xmin, real_1d_array _Xmax);
// Residual callback of the fit: fi[i] = RField[i] - RRR[i] after the forward curve of x
// (AryTyp 1 Schlumberger, 2 Wenner); turns a stop request into the fit's termination.
void function1_fvec(const real_1d_array& x, real_1d_array& fi, void* ptr);
// Asks the running fit to end at its last accepted point, completion code 8 (callable from
// any thread). doit clears the request when it starts.
void RequestFitStop();
