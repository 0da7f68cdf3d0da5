#pragma once

#include <optional>
#include <vector>

namespace vrdx4ctl {

// CIE 1931 tristimulus values.
struct Xyz {
    double x = 0;
    double y = 0;
    double z = 0;
};

// CIE 1931 x, y and CIE 1976 u', v'.
struct Chromaticity {
    double x = 0;
    double y = 0;
    double uPrime = 0;
    double vPrime = 0;
};

// Correlated colour temperature in kelvin, and the signed distance from the Planckian locus in
// the CIE 1960 uv diagram (positive above it).
struct ColourTemperature {
    double kelvin = 0;
    double duv = 0;
};

// CIE 1960 u, v.
struct Uv {
    double u = 0;
    double v = 0;
};

// None when X + Y + Z is not positive.
std::optional<Chromaticity> ChromaticityOf(const Xyz& xyz);

// Not finite when X + 15 Y + 3 Z is 0.
Uv Uv1960(const Xyz& xyz);

// The nearest point of the Planckian locus between 1000 K and 100000 K; none without a
// chromaticity or when the nearest point lies at either end of that range.
std::optional<ColourTemperature> ColourTemperatureOf(const Xyz& xyz);

// A black body's colour by Planck's law and the CIE 1931 2° observer, scaled to Y = 100.
Xyz BlackBody(double kelvin);

// The CIE 1931 x, y of each wavelength of the colour-matching functions, 380 nm to 780 nm in
// steps of 5 nm: the spectral locus.
struct SpectralPoint {
    double nanometres = 0;
    double x = 0;
    double y = 0;
};
std::vector<SpectralPoint> SpectralLocus();

}  // namespace vrdx4ctl
