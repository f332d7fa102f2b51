// The resistivity-transform recursion of a layered earth over many abscissae at
// once ("chains"), layer by layer from the half-space up, remembering what the
// next model can reuse. Internal to the sounding computation.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Kernel: static double term(double thickness, double abscissa), the per-layer value that
// depends on the thickness alone, and static double step(double term, double rho, double below),
// the transform on top of a layer given the transform below it.
//
// The last base model's terms and partial transforms are kept. A model that differs from the
// base recomputes only the layers from its deepest changed one up, and a layer's terms only
// where its thickness changed. A model that moves a single value (a finite-difference probe)
// is worked out beside the base; any other model becomes the base. Every result is the same
// operations on the same values as a fresh recursion, so bit for bit the same.
template <class Kernel>
class LayerChains {
public:
    // Starts over with n >= 1 layers and `count` chains; the caller then fills abscissae().
    void reset(int n, std::size_t count)
    {
        layers_ = n;
        count_ = count;
        abscissae_.assign(count, 0.0);
        terms_.assign(static_cast<std::size_t>(n - 1) * count, 0.0);
        partial_.assign(static_cast<std::size_t>(n) * count, 0.0);
        probe_.assign(count, 0.0);
        probeTerms_.assign(count, 0.0);
        baseT_.assign(static_cast<std::size_t>(n - 1), 0.0);
        baseR_.assign(static_cast<std::size_t>(n), 0.0);
        haveBase_ = false;
    }

    int layers() const { return layers_; }
    double* abscissae() { return abscissae_.data(); }

    // Transform at every chain of the model with thicknesses t[0..n-2] and resistivities
    // r[0..n-1] (top down, r[n-1] the half-space); valid until the next call.
    const double* evaluate(const double* t, const double* r)
    {
        const int n = layers_;
        int deepest = n - 1;
        int changed = 2 * n - 1;
        if (haveBase_) {
            deepest = -1;
            changed = 0;
            for (int i = 0; i < n; ++i) {
                const bool thickness = i < n - 1 && !sameBits(t[i], baseT_[i]);
                const bool rho = !sameBits(r[i], baseR_[i]);
                changed += thickness + rho;
                if (thickness || rho)
                    deepest = i;
            }
            if (changed == 0)
                return partial_.data();
        }
        const bool probe = changed == 1;
        const double* below = nullptr;
        for (int i = deepest; i >= 0; --i) {
            double* out = probe ? probe_.data() : row(partial_, i);
            if (i == n - 1) {
                std::fill(out, out + count_, r[i]);
            } else {
                if (i == deepest)
                    below = row(partial_, i + 1);
                const double* term = termsOf(i, t[i], probe);
                const double rho = r[i];
                for (std::size_t c = 0; c < count_; ++c)
                    out[c] = Kernel::step(term[c], rho, below[c]);
            }
            below = out;
        }
        if (probe)
            return probe_.data();
        std::copy(t, t + (n - 1), baseT_.begin());
        std::copy(r, r + n, baseR_.begin());
        haveBase_ = true;
        return partial_.data();
    }

private:
    double* row(std::vector<double>& v, int i) { return v.data() + static_cast<std::size_t>(i) * count_; }

    // Layer i's terms for thickness h: the base's when h is the base's thickness.
    const double* termsOf(int i, double h, bool probe)
    {
        double* base = row(terms_, i);
        if (haveBase_ && sameBits(h, baseT_[i]))
            return base;
        double* out = probe ? probeTerms_.data() : base;
        for (std::size_t c = 0; c < count_; ++c)
            out[c] = Kernel::term(h, abscissae_[c]);
        return out;
    }

    int layers_ = 0;
    std::size_t count_ = 0;
    bool haveBase_ = false;
    std::vector<double> abscissae_;
    std::vector<double> terms_;    // (n-1) rows of count: layer i's terms of the base
    std::vector<double> partial_;  // n rows: the base's transform on top of layer i (row n-1: the half-space)
    std::vector<double> probe_, probeTerms_;
    std::vector<double> baseT_, baseR_;
};
