/*
 * Checks how volumes in decibels build up and reach a child. A group clamps its volume to between
 * -96 and 0 dB and moves there at once or over a fade that updateFade() advances by the seconds
 * given. A child turns a linear volume into decibels, and updateVolume() adds the volumes of the
 * groups above it and sends the sum. A probe child records the last value sent and the number of
 * sends, so a send with nothing changed shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "soundengine/Routing.h"

namespace {

class RoutingProbe : public sorn::RoutingChild {
public:
    void internalSetDecibelVolume(float dB) override {
        applied = dB;
        ++sends;
    }
    float applied = 1000.f;
    int sends = 0;
};

TEST(RoutingTest, GroupVolumesAreClampedAndFadedInDecibels) {
    struct Case {
        float dB, fade, expected;
        bool fades;
    };
    // Fades of 0.01 and 100 seconds are not accepted as fades and set the volume at once. 0.02 is
    // accepted, so 0 dB stays applied until the first update. NaN ends at the floor, -96 dB.
    const Case cases[] = {
        {6.f, 0.f, 0.f, false},       {-120.f, 0.f, -96.f, false},
        {-20.f, 0.01f, -20.f, false}, {-20.f, 100.f, -20.f, false},
        {-20.f, 0.02f, 0.f, true},    {std::numeric_limits<float>::quiet_NaN(), 0.f, -96.f, false},
    };
    for (const Case& c : cases) {
        sorn::SoftwareRoutingGroup g;
        g.setDecibelVolume(c.dB, c.fade);
        EXPECT_EQ(g.isFading(), c.fades) << c.dB << " over " << c.fade;
        EXPECT_FLOAT_EQ(g.getAppliedVolume(), c.expected) << c.dB << " over " << c.fade;
    }
    sorn::SoftwareRoutingGroup g;
    g.setDecibelVolume(-60.f, 2.f);
    // One of two seconds is half the way to -60 dB. The next fade then runs from -30 to 0 and
    // stands at -15 after half of its second.
    g.updateFade(1.f);
    EXPECT_FLOAT_EQ(g.getAppliedVolume(), -30.f);
    // A new volume during the fade starts from where it got.
    g.setDecibelVolume(0.f, 1.f);
    g.updateFade(0.5f);
    EXPECT_FLOAT_EQ(g.getAppliedVolume(), -15.f);
    g.updateFade(0.5f);
    EXPECT_FLOAT_EQ(g.getAppliedVolume(), 0.f);
    EXPECT_FALSE(g.isFading());

    // A fade from 0 to -60 dB over 2 s ends exactly at -60 dB on the frame
    // that reaches 2 s, and the volume stays there.
    sorn::SoftwareRoutingGroup f;
    f.setDecibelVolume(-60.f, 2.f);
    EXPECT_FLOAT_EQ(f.getAppliedVolume(), 0.f) << "nothing moves before the first frame";
    const float expected[] = {-15.f, -30.f, -45.f, -60.f};
    for (float dB : expected) {
        EXPECT_TRUE(f.isFading());
        f.updateFade(0.5f);
        EXPECT_FLOAT_EQ(f.getAppliedVolume(), dB);
    }
    EXPECT_EQ(f.getAppliedVolume(), -60.f);
    EXPECT_FALSE(f.isFading());
    f.updateFade(0.5f);
    EXPECT_EQ(f.getAppliedVolume(), -60.f);
}

TEST(RoutingTest, LinearVolumesOfAChild) {
    struct Case {
        float linear, dB;
    };
    const Case cases[] = {{0.f, -96.f}, {-0.5f, -96.f}, {std::numeric_limits<float>::quiet_NaN(), -96.f},
                          {2.f, 0.f},   {1.f, 0.f},     {0.5f, -6.0206f}};
    for (const Case& c : cases) {
        RoutingProbe child;
        // Setting 0.25 first, about -12 dB, means that the 0 and -96 dB results come from the
        // case's own call and not from a starting value.
        child.setLinearVolume(0.25f);
        child.setLinearVolume(c.linear);
        EXPECT_NEAR(child.getDecibelVolume(), c.dB, 1e-3f) << c.linear;
    }
    RoutingProbe child;
    child.setLinearVolume(0.5f);
    child.updateVolume(false);
    child.setLinearVolume(0.5f);
    EXPECT_FALSE(child.hasVolumeChanged());
    child.updateVolume(false);
    EXPECT_EQ(child.sends, 1);
}

TEST(RoutingTest, AChildPlaysAtTheSumOfItsGroups) {
    sorn::SoftwareRoutingGroup top, mid;
    mid.setParent(&top);
    top.setDecibelVolume(-10.f, 0.f);
    mid.setDecibelVolume(-5.f, 0.f);
    RoutingProbe child;
    child.setRoutingGroup(&mid);
    child.setLinearVolume(0.5f);
    child.updateVolume(false);
    // The sum is -10 - 5 - 6.0206, the last being 20 * log10(0.5).
    EXPECT_NEAR(child.applied, -21.0206f, 1e-3f);
    // Nothing changed: nothing sent.
    top.resetVolumeUpdateFlag();
    mid.resetVolumeUpdateFlag();
    child.updateVolume(false);
    EXPECT_EQ(child.sends, 1);
    // A change two groups up reaches it.
    top.setDecibelVolume(0.f, 0.f);
    child.updateVolume(false);
    EXPECT_EQ(child.sends, 2);
    EXPECT_NEAR(child.applied, -11.0206f, 1e-3f);
    EXPECT_NEAR(sorn::Calcs::getLinearVolumeFromDecibelVolume(-6.0206f), 0.5f, 1e-4f);
}

} // namespace
