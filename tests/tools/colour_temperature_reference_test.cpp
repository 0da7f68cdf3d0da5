// The tool's table-driven CCT and Duv against a direct search of the locus by Planck's law.
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "colour_math.h"

namespace vrdx4ctl {
namespace {

// Inverts the CIE 1960 projection and fixes Y at 1, because only chromaticity matters to the
// searches. For u = 0.2 and v = 0.3 the denominator is 2, x and y are both 0.3, and the result is
// {1, 1, 1.333}.
Xyz XyzOf(Uv uv) {
    const double denominator = 2 * uv.u - 8 * uv.v + 4;
    const double x = 3 * uv.u / denominator;
    const double y = 2 * uv.v / denominator;
    return {x / y, 1, (1 - x - y) / y};
}

double Distance(Uv a, Uv b) { return std::hypot(a.u - b.u, a.v - b.v); }

// Scan of the locus in steps of 1 mired from 1000 K to 100000 K, then a golden-section search
// around the nearest step.
std::optional<ColourTemperature> SearchedTemperature(const Xyz& xyz) {
    const Uv target = Uv1960(xyz);
    const auto distance = [&](double mired) { return Distance(Uv1960(BlackBody(1e6 / mired)), target); };
    // Mired is 1e6 / K, so the hot end of the locus is the low end of the scan: 100000 K is 10
    // mired and 1000 K is 1000 mired.
    const double lowest = 1e6 / 100000;
    const double highest = 1e6 / 1000;
    double best = lowest;
    double bestDistance = distance(lowest);
    for (double mired = lowest + 1; mired <= highest; mired += 1) {
        const double d = distance(mired);
        if (d < bestDistance) {
            best = mired;
            bestDistance = d;
        }
    }
    // A minimum at either end means that the true nearest point may lie outside the range. Passing
    // this test also keeps the bracket of best ± 1 within 10 to 1000 mired.
    if (best <= lowest || best + 1 > highest) return std::nullopt;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double low = best - 1;
    double high = best + 1;
    // Each pass keeps about 0.618 of the bracket, so it shrinks from 2 mired to 1e-7 in about 35
    // passes. At 25000 K that leaves less than 0.001 K.
    while (high - low > 1e-7) {
        const double left = high - ratio * (high - low);
        const double right = low + ratio * (high - low);
        if (distance(left) < distance(right)) {
            high = right;
        } else {
            low = left;
        }
    }
    const double kelvin = 1e6 / ((low + high) / 2);
    const Uv nearest = Uv1960(BlackBody(kelvin));
    // The distance has no sign of its own; it takes that of the v difference, positive above the
    // locus.
    return ColourTemperature{kelvin, std::copysign(Distance(nearest, target), target.v - nearest.v)};
}

// The point at `duv` from the locus at `kelvin`, along the normal that points to higher v.
Xyz OffLocus(double kelvin, double duv) {
    const Uv on = Uv1960(BlackBody(kelvin));
    const Uv colder = Uv1960(BlackBody(kelvin * 0.999));
    const Uv hotter = Uv1960(BlackBody(kelvin * 1.001));
    const double du = hotter.u - colder.u, dv = hotter.v - colder.v;
    const double length = std::hypot(du, dv);
    Uv normal{-dv / length, du / length};
    // Either perpendicular of the tangent may come out above. Turning it towards higher v makes a
    // positive duv agree with the sign that SearchedTemperature gives.
    if (normal.v < 0) normal = {-normal.u, -normal.v};
    return XyzOf({on.u + duv * normal.u, on.v + duv * normal.v});
}

TEST(ColourTemperature, AgreesWithTheSearchFrom1700To25000K) {
    const double temperatures[] = {1700, 1850, 2000, 2300, 2700, 3000, 3500, 4000, 4500, 5000,
                                   5500, 6500, 7500, 9000, 11000, 13000, 16000, 20000, 23000, 25000};
    const double distances[] = {-0.02, -0.012, -0.005, -0.0021, -0.001, 0, 0.0005, 0.0019, 0.003, 0.01, 0.02};
    double worstKelvin = 0, worstDuv = 0;
    for (const double kelvin : temperatures) {
        for (const double duv : distances) {
            SCOPED_TRACE(testing::Message() << kelvin << " K, Duv " << duv);
            const Xyz xyz = OffLocus(kelvin, duv);
            // The reference is the search result, not the kelvin that built the point.
            const auto searched = SearchedTemperature(xyz);
            const auto computed = ColourTemperatureOf(xyz);
            ASSERT_TRUE(searched && computed);
            EXPECT_NEAR(computed->kelvin, searched->kelvin, 1);
            EXPECT_NEAR(computed->duv, searched->duv, 0.0001);
            worstKelvin = std::max(worstKelvin, std::abs(computed->kelvin - searched->kelvin));
            worstDuv = std::max(worstDuv, std::abs(computed->duv - searched->duv));
        }
    }
    // Goes into the test report only; the limits are checked in the loop.
    RecordProperty("worstKelvin", std::to_string(worstKelvin));
    RecordProperty("worstDuv", std::to_string(worstDuv));
}

// Both give no temperature where the nearest point of the locus lies at one of its ends.
TEST(ColourTemperature, NoneWhereTheSearchFindsNone) {
    // The list holds both outcomes, and only their agreement is checked. 97000 K is 10.31 mired,
    // nearest to the end step 10, so the search gives none; 93000 K is 10.75 mired, nearest to
    // step 11, so it gives a temperature.
    const Xyz points[] = {{0.1, 0.05, 10},   {10, 3, 0},           {1, 1, 3},           {0.5, 0.6, 0.01},
                          BlackBody(1000),   BlackBody(1001),      BlackBody(93000),    BlackBody(97000),
                          BlackBody(100000), OffLocus(1100, 0.02), OffLocus(1010, -0.01), OffLocus(80000, 0.02)};
    for (const auto& xyz : points) {
        SCOPED_TRACE(testing::Message() << xyz.x << " " << xyz.y << " " << xyz.z);
        EXPECT_EQ(ColourTemperatureOf(xyz).has_value(), SearchedTemperature(xyz).has_value());
    }
}

}  // namespace
}  // namespace vrdx4ctl
