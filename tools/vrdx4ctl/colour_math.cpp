#include "colour_math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vrdx4ctl {
namespace {

// CIE 1931 2° colour-matching functions x̄, ȳ, z̄ from 380 nm to 780 nm in steps of 5 nm.
constexpr double kFirstWavelength = 380e-9;
// Wavelengths are in metres to match the radiation constant in m·K.
constexpr double kWavelengthStep = 5e-9;
// A row's wavelength comes from its index alone, so rows must stay in order without gaps: index 35
// is 380 + 35 * 5 = 555 nm, where ȳ peaks at 1. The 81 rows are (780 - 380) / 5 + 1.
constexpr std::array<std::array<double, 3>, 81> kMatching{{
    {0.001368, 0.000039, 0.006450},  // 380
    {0.002236, 0.000064, 0.010550},  // 385
    {0.004243, 0.000120, 0.020050},  // 390
    {0.007650, 0.000217, 0.036210},  // 395
    {0.014310, 0.000396, 0.067850},  // 400
    {0.023190, 0.000640, 0.110200},  // 405
    {0.043510, 0.001210, 0.207400},  // 410
    {0.077630, 0.002180, 0.371300},  // 415
    {0.134380, 0.004000, 0.645600},  // 420
    {0.214770, 0.007300, 1.039050},  // 425
    {0.283900, 0.011600, 1.385600},  // 430
    {0.328500, 0.016840, 1.622960},  // 435
    {0.348280, 0.023000, 1.747060},  // 440
    {0.348060, 0.029800, 1.782600},  // 445
    {0.336200, 0.038000, 1.772110},  // 450
    {0.318700, 0.048000, 1.744100},  // 455
    {0.290800, 0.060000, 1.669200},  // 460
    {0.251100, 0.073900, 1.528100},  // 465
    {0.195360, 0.090980, 1.287640},  // 470
    {0.142100, 0.112600, 1.041900},  // 475
    {0.095640, 0.139020, 0.812950},  // 480
    {0.057950, 0.169300, 0.616200},  // 485
    {0.032010, 0.208020, 0.465180},  // 490
    {0.014700, 0.258600, 0.353300},  // 495
    {0.004900, 0.323000, 0.272000},  // 500
    {0.002400, 0.407300, 0.212300},  // 505
    {0.009300, 0.503000, 0.158200},  // 510
    {0.029100, 0.608200, 0.111700},  // 515
    {0.063270, 0.710000, 0.078250},  // 520
    {0.109600, 0.793200, 0.057250},  // 525
    {0.165500, 0.862000, 0.042160},  // 530
    {0.225750, 0.914850, 0.029840},  // 535
    {0.290400, 0.954000, 0.020300},  // 540
    {0.359700, 0.980300, 0.013400},  // 545
    {0.433450, 0.994950, 0.008750},  // 550
    {0.512050, 1.000000, 0.005750},  // 555
    {0.594500, 0.995000, 0.003900},  // 560
    {0.678400, 0.978600, 0.002750},  // 565
    {0.762100, 0.952000, 0.002100},  // 570
    {0.842500, 0.915400, 0.001800},  // 575
    {0.916300, 0.870000, 0.001650},  // 580
    {0.978600, 0.816300, 0.001400},  // 585
    {1.026300, 0.757000, 0.001100},  // 590
    {1.056700, 0.694900, 0.001000},  // 595
    {1.062200, 0.631000, 0.000800},  // 600
    {1.045600, 0.566800, 0.000600},  // 605
    {1.002600, 0.503000, 0.000340},  // 610
    {0.938400, 0.441200, 0.000240},  // 615
    {0.854450, 0.381000, 0.000190},  // 620
    {0.751400, 0.321000, 0.000100},  // 625
    {0.642400, 0.265000, 0.000050},  // 630
    {0.541900, 0.217000, 0.000030},  // 635
    {0.447900, 0.175000, 0.000020},  // 640
    {0.360800, 0.138200, 0.000010},  // 645
    {0.283500, 0.107000, 0.000000},  // 650
    {0.218700, 0.081600, 0.000000},  // 655
    {0.164900, 0.061000, 0.000000},  // 660
    {0.121200, 0.044580, 0.000000},  // 665
    {0.087400, 0.032000, 0.000000},  // 670
    {0.063600, 0.023200, 0.000000},  // 675
    {0.046770, 0.017000, 0.000000},  // 680
    {0.032900, 0.011920, 0.000000},  // 685
    {0.022700, 0.008210, 0.000000},  // 690
    {0.015840, 0.005723, 0.000000},  // 695
    {0.011359, 0.004102, 0.000000},  // 700
    {0.008111, 0.002929, 0.000000},  // 705
    {0.005790, 0.002091, 0.000000},  // 710
    {0.004109, 0.001484, 0.000000},  // 715
    {0.002899, 0.001047, 0.000000},  // 720
    {0.002049, 0.000740, 0.000000},  // 725
    {0.001440, 0.000520, 0.000000},  // 730
    {0.001000, 0.000361, 0.000000},  // 735
    {0.000690, 0.000249, 0.000000},  // 740
    {0.000476, 0.000172, 0.000000},  // 745
    {0.000332, 0.000120, 0.000000},  // 750
    {0.000235, 0.000085, 0.000000},  // 755
    {0.000166, 0.000060, 0.000000},  // 760
    {0.000117, 0.000042, 0.000000},  // 765
    {0.000083, 0.000030, 0.000000},  // 770
    {0.000059, 0.000021, 0.000000},  // 775
    {0.000042, 0.000015, 0.000000},  // 780
}};

// Second radiation constant, m·K, as used for the CIE standard illuminants.
constexpr double kSecondRadiation = 1.4388e-2;
constexpr double kLowestKelvin = 1000;
constexpr double kHighestKelvin = 100000;
// Answers within half a mired of either end count as lying at that end.
constexpr double kLowestAnswer = 1e6 / (1e6 / kLowestKelvin - 0.5);
constexpr double kHighestAnswer = 1e6 / (1e6 / kHighestKelvin + 0.5);
// Largest ratio of neighbouring temperatures in the locus table, and of the points around its
// first answer.
constexpr double kTableStep = 1.01;
constexpr double kRefinementStep = 1.0005;

double SquaredDistance(Uv a, Uv b) { return (a.u - b.u) * (a.u - b.u) + (a.v - b.v) * (a.v - b.v); }
double Distance(Uv a, Uv b) { return std::sqrt(SquaredDistance(a, b)); }

struct LocusPoint {
    double kelvin = 0;
    Uv uv;
};

// The Planckian locus from a step below kLowestKelvin to a step above kHighestKelvin at evenly
// spaced log temperatures, computed on first use from the colour-matching functions.
const std::vector<LocusPoint>& PlanckianTable() {
    static const std::vector<LocusPoint> table = [] {
        const double lowest = kLowestKelvin / kTableStep;
        const double span = std::log(kHighestKelvin * kTableStep / lowest);
        const int steps = static_cast<int>(std::ceil(span / std::log(kTableStep)));
        std::vector<LocusPoint> points;
        for (int step = 0; step <= steps; ++step) {
            const double kelvin = lowest * std::exp(span * step / steps);
            points.push_back({kelvin, Uv1960(BlackBody(kelvin))});
        }
        return points;
    }();
    return table;
}

// Ohno's combined method on three neighbouring points of the locus: the temperature by the
// triangle of their distances near the locus, or by a parabola through the distances farther off.
ColourTemperature Interpolated(const LocusPoint& before, const LocusPoint& middle, const LocusPoint& after, Uv target) {
    const double t0 = before.kelvin, t1 = middle.kelvin, t2 = after.kelvin;
    const double d0 = Distance(before.uv, target), d1 = Distance(middle.uv, target), d2 = Distance(after.uv, target);

    // Triangular solution: the foot of the perpendicular from the target onto the chord.
    const double chord = Distance(before.uv, after.uv);
    const double along = (d0 * d0 - d2 * d2 + chord * chord) / (2 * chord);
    const double fraction = along / chord;
    const double footV = before.uv.v + (after.uv.v - before.uv.v) * fraction;
    const double side = target.v < footV ? -1 : 1;
    const double triangularDuv = side * std::sqrt(std::max(d0 * d0 - along * along, 0.0));
    if (std::abs(triangularDuv) < 0.002) return {t0 + (t2 - t0) * fraction, triangularDuv};

    // Parabolic solution: d(T) = a T² + b T + c through the three points, at its minimum.
    const double x = (t2 - t1) * (t0 - t2) * (t1 - t0);
    const double a = (t0 * (d2 - d1) + t1 * (d0 - d2) + t2 * (d1 - d0)) / x;
    const double b = -(t0 * t0 * (d2 - d1) + t1 * t1 * (d0 - d2) + t2 * t2 * (d1 - d0)) / x;
    const double c = -(d0 * (t2 - t1) * t1 * t2 + d1 * (t0 - t2) * t0 * t2 + d2 * (t1 - t0) * t0 * t1) / x;
    const double kelvin = -b / (2 * a);
    return {kelvin, side * (a * kelvin * kelvin + b * kelvin + c)};
}

}  // namespace

Xyz BlackBody(double kelvin) {
    Xyz sum;
    for (size_t index = 0; index < kMatching.size(); ++index) {
        const double wavelength = kFirstWavelength + static_cast<double>(index) * kWavelengthStep;
        // Planck's law without its constant factor, which the scaling to Y = 100 removes.
        const double fifthPower = wavelength * wavelength * wavelength * wavelength * wavelength;
        const double radiance = 1 / (fifthPower * std::expm1(kSecondRadiation / (wavelength * kelvin)));
        sum.x += radiance * kMatching[index][0];
        sum.y += radiance * kMatching[index][1];
        sum.z += radiance * kMatching[index][2];
    }
    const double scale = 100 / sum.y;
    return {sum.x * scale, sum.y * scale, sum.z * scale};
}

std::vector<SpectralPoint> SpectralLocus() {
    std::vector<SpectralPoint> locus;
    for (size_t index = 0; index < kMatching.size(); ++index) {
        const auto& [x, y, z] = kMatching[index];
        const double sum = x + y + z;
        // The factor 1e9 turns metres back into nanometres. The first row sums to 0.007857, which
        // gives x = 0.1741 and y = 0.0050 at 380 nm.
        locus.push_back({(kFirstWavelength + static_cast<double>(index) * kWavelengthStep) * 1e9, x / sum, y / sum});
    }
    return locus;
}

Uv Uv1960(const Xyz& xyz) {
    const double denominator = xyz.x + 15 * xyz.y + 3 * xyz.z;
    return {4 * xyz.x / denominator, 6 * xyz.y / denominator};
}

std::optional<Chromaticity> ChromaticityOf(const Xyz& xyz) {
    const double sum = xyz.x + xyz.y + xyz.z;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with zero and negative sums.
    if (!(sum > 0) || !std::isfinite(sum)) return std::nullopt;
    const double denominator = xyz.x + 15 * xyz.y + 3 * xyz.z;
    // u' equals the 1960 u, while v' is 1.5 times the 1960 v, hence 9 here and 6 in Uv1960. For X
    // = Y = Z = 1 the result is x = y = 1/3, u' = 4/19 and v' = 9/19.
    return Chromaticity{xyz.x / sum, xyz.y / sum, 4 * xyz.x / denominator, 9 * xyz.y / denominator};
}

std::optional<ColourTemperature> ColourTemperatureOf(const Xyz& xyz) {
    if (!ChromaticityOf(xyz)) return std::nullopt;
    const Uv target = Uv1960(xyz);
    const auto& table = PlanckianTable();
    size_t nearest = 0;
    double nearestDistance = SquaredDistance(table[0].uv, target);
    for (size_t index = 1; index < table.size(); ++index) {
        const double d = SquaredDistance(table[index].uv, target);
        if (d < nearestDistance) {
            nearest = index;
            nearestDistance = d;
        }
    }
    if (nearest == 0 || nearest + 1 == table.size()) return std::nullopt;
    const double coarse = Interpolated(table[nearest - 1], table[nearest], table[nearest + 1], target).kelvin;
    // The same again on three points of the locus close around the first answer.
    const auto exact = [](double kelvin) { return LocusPoint{kelvin, Uv1960(BlackBody(kelvin))}; };
    const auto found =
        Interpolated(exact(coarse / kRefinementStep), exact(coarse), exact(coarse * kRefinementStep), target);
    if (!(found.kelvin >= kLowestAnswer && found.kelvin <= kHighestAnswer)) return std::nullopt;
    return found;
}

}  // namespace vrdx4ctl
