// Fuzzes the sounding data file reader: any bytes give either a clear error or
// readings that write back and read again to the same sounding.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "soundingfile.h"

using namespace Vellora5;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool near(double a, double b)
{
    // The file keeps 15 significant digits.
    return std::abs(a - b) <= 1e-14 * std::max(std::abs(a), std::abs(b)) + std::numeric_limits<double>::min();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    SoundingData sounding;
    QString error;
    if (!parseSoundingFile(content, QStringLiteral("fuzz.vlr"), &sounding, &error)) {
        check(!error.isEmpty());
        check(sounding.spacings.empty() && sounding.resistivities.empty());
        return 0;
    }
    check(sounding.spacings.size() == sounding.resistivities.size());
    check(sounding.arrayCaption == QLatin1String(kSchlumbergerArray)
          || sounding.arrayCaption == QLatin1String(kWennerArray));
    for (size_t i = 0; i < sounding.spacings.size(); ++i)
        check(std::isfinite(sounding.spacings[i]) && std::isfinite(sounding.resistivities[i]));

    // What was read is written and read back alike.
    QString writeError;
    const QByteArray bytes = formatSoundingFile(sounding, &writeError);
    check(writeError.isEmpty());
    SoundingData again;
    if (!parseSoundingFile(bytes, QStringLiteral("again.vlr"), &again, &error))
        std::abort();
    check(again.arrayCaption == sounding.arrayCaption);
    check(again.spacings.size() == sounding.spacings.size());
    for (size_t i = 0; i < again.spacings.size(); ++i) {
        check(near(again.spacings[i], sounding.spacings[i]));
        check(near(again.resistivities[i], sounding.resistivities[i]));
    }
    return 0;
}
