#include "serve_diagram.h"

#include <cmath>

#include "colour_math.h"
#include "measurements.h"

namespace vrdx4ctl::serve {
namespace {

nlohmann::json PlanckPoint(double kelvin) {
    const auto chromaticity = ChromaticityOf(BlackBody(kelvin));
    return {kelvin, chromaticity->x, chromaticity->y};
}

}  // namespace

nlohmann::json DiagramJson() {
    nlohmann::json spectral = nlohmann::json::array();
    // Whole nanometres, which the page labels by.
    for (const auto& point : SpectralLocus()) spectral.push_back({std::lround(point.nanometres), point.x, point.y});
    // In mired (1e6 / K) steps, where the locus is spaced more evenly than in kelvin.
    nlohmann::json planckian = nlohmann::json::array();
    for (double mired = 1000; mired >= 10; mired -= 10) planckian.push_back(PlanckPoint(1e6 / mired));
    nlohmann::json marks = nlohmann::json::array();
    for (const double kelvin : {1500.0, 2000.0, 2500.0, 3000.0, 4000.0, 5000.0, 6500.0, 10000.0}) {
        marks.push_back(PlanckPoint(kelvin));
    }
    nlohmann::json columns = nlohmann::json::array();
    for (const auto& column : kXyzColumns) columns.push_back({{"key", column.key}, {"heading", column.heading}});
    return {
        {"spectralLocus", spectral}, {"planckianLocus", planckian}, {"planckianMarks", marks}, {"columns", columns}};
}

}  // namespace vrdx4ctl::serve
