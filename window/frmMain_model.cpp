/*
 * Builds a starting model vector and its bounds from the loaded readings. GuessModel fills x, read
 * as n-1 thicknesses followed by n resistivities, by sampling AB and RField every N/n readings.
 * Any failure shows the table error and leaves x unchanged. GetMax multiplies each entry by 100,
 * and GetMin sets each entry to 0.01.
 */
#include "frmMain.h"

#include <stdexcept>

namespace Vellora5 {

bool frmMain::GuessModel(real_1d_array& x)
{
    try {
        const int n = int((x.length() + 1) / 2);
        const int N = int(AB.length());
        if (n < 1)
            throw std::invalid_argument("empty model vector");
        // Example: x of length 5 gives n = 3. With 12 readings the step is 4, so guess becomes
        // AB[0], AB[4], RField[0], RField[4], RField[8]. With fewer readings than n, step is 0 and
        // every sample is reading 0.
        const int step = N / n;
        const auto reading = [N](const real_1d_array& values, int i) {
            if (i >= N || i >= values.length())
                throw std::out_of_range("no such reading");
            return values[i];
        };
        real_1d_array guess;
        guess.setlength(x.length());
        for (int j = 0; j <= n - 2; ++j)
            guess[j] = reading(AB, j * step);
        for (int k = 0; k <= n - 1; ++k)
            guess[n - 1 + k] = reading(RField, k * step);
        x = guess;
        return true;
    } catch (...) {
        ShowTableError();
        return false;
    }
}

void frmMain::GetMax(real_1d_array& x, real_1d_array, real_1d_array)
{
    for (int i = 0; i < x.length(); ++i)
        x[i] = x[i] * 100;
}

void frmMain::GetMin(real_1d_array& x, real_1d_array, real_1d_array)
{
    for (int i = 0; i < x.length(); ++i)
        x[i] = 0.01;
}

} // namespace Vellora5
