#include "colour_math.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace vrdx4ctl {
namespace {

struct KnownPoint {
    std::string name;
    Xyz xyz;
    double kelvin;
    double kelvinTolerance;
    double duv;
};

// Standard illuminants and black bodies with their published temperatures and distances from the locus.
TEST(ColourTemperature, MatchesKnownPoints) {
    const KnownPoint points[] = {
        {"D65", {95.047, 100, 108.883}, 6504, 1.5, 0.0032},
        {"D50", {96.422, 100, 82.521}, 5003, 2, 0.0032},
        {"A", {109.85, 100, 35.585}, 2856, 1, 0},
        {"black body 2000 K", BlackBody(2000), 2000, 0.05, 0},
        {"black body 4000 K", BlackBody(4000), 4000, 0.05, 0},
        {"black body 20000 K", BlackBody(20000), 20000, 0.5, 0},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.name);
        const auto temperature = ColourTemperatureOf(point.xyz);
        ASSERT_TRUE(temperature.has_value());
        EXPECT_NEAR(temperature->kelvin, point.kelvin, point.kelvinTolerance);
        EXPECT_NEAR(temperature->duv, point.duv, 0.0001);
    }
}

// A point moved off the locus along v reads as the same sign of Duv; the scale of XYZ does not matter.
TEST(ColourTemperature, SignAndScale) {
    const Xyz onLocus = BlackBody(4000);
    const Xyz brighter{onLocus.x * 7, onLocus.y * 7, onLocus.z * 7};
    EXPECT_NEAR(ColourTemperatureOf(brighter)->kelvin, 4000, 0.05);

    // Adding Y raises v (greenish, above the locus); removing it lowers v (pinkish, below).
    const auto above = ColourTemperatureOf({onLocus.x, onLocus.y * 1.03, onLocus.z});
    const auto below = ColourTemperatureOf({onLocus.x, onLocus.y * 0.97, onLocus.z});
    ASSERT_TRUE(above && below);
    EXPECT_GT(above->duv, 0.003);
    EXPECT_LT(below->duv, -0.003);
}

TEST(Chromaticity, OfD65) {
    const auto chromaticity = ChromaticityOf({95.047, 100, 108.883});
    ASSERT_TRUE(chromaticity.has_value());
    EXPECT_NEAR(chromaticity->x, 0.3127, 0.00005);
    EXPECT_NEAR(chromaticity->y, 0.3290, 0.00005);
    EXPECT_NEAR(chromaticity->uPrime, 0.1978, 0.00005);
    EXPECT_NEAR(chromaticity->vPrime, 0.4683, 0.00005);
}

TEST(Chromaticity, NoneWithoutLight) {
    const Xyz cases[] = {{0, 0, 0}, {-1, 0, 1}, {-1, -1, -1}, {NAN, 1, 1}};
    for (const auto& xyz : cases) {
        EXPECT_FALSE(ChromaticityOf(xyz).has_value());
        EXPECT_FALSE(ColourTemperatureOf(xyz).has_value());
    }
}

// Far from white, the nearest point of the locus lies beyond its ends: no temperature.
TEST(ColourTemperature, NoneBeyondTheLocus) {
    EXPECT_FALSE(ColourTemperatureOf({0.1, 0.05, 10}).has_value());  // deep blue
    EXPECT_FALSE(ColourTemperatureOf({10, 3, 0}).has_value());       // deep red
}

}  // namespace
}  // namespace vrdx4ctl
