// The report component: the Wenner curve operation and the Word report.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

class VlrRpt {
public:
    // The report file itself could not be written (the other failures are std::runtime_error too).
    struct WriteError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    VlrRpt() = default;

    // Spacings (m) of the points of the curve that the last calcR returned, index for index.
    static std::vector<double> logspac;

    // Wenner apparent-resistivity curve (ohm-m) of a layered model for the first spacing Spac,
    // E layers and M readings; P is the 1-based model array (P[0] = 0). Throws on failure.
    static std::vector<double> calcR(double Spac, int E, int M, const std::vector<double>& P);

    // Writes the Word report (.docx) of one sounding to outputPath, replacing any file there
    // atomically. picturePath: the graph picture (PNG, JPEG, GIF or BMP data, whatever its name);
    // AB (m), RRR and RField (ohm-m) index for index; model: 2n-1 values, the n-1 thicknesses (m)
    // then the n resistivities (ohm-m); rms: the misfit (ohm-m); texts: title, client, location,
    // date, title again (UTF-8). Throws std::runtime_error on failure; nothing is written then.
    static void MakeReport(const std::string& picturePath, const std::vector<double>& AB,
                           const std::vector<double>& RRR, const std::vector<double>& RField,
                           const std::vector<double>& model, double rms,
                           const std::vector<std::string>& texts, const std::string& outputPath);
};
