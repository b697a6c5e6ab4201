/*
 * Checks the sound modifiers by building small SoundInstance records and comparing the volume,
 * pan, pitch and filter they return with values worked out by hand. The roll-offs and the panning
 * read the instance's position through the current screen, so those tests first build an
 * IdentityScreen, whose matrix makes the numbers easy to follow. The control modifiers instead go
 * from the instance's owner to its sound component's inputs and map the value found there to an
 * output range. The running value passed as the second argument differs between calls, yet the
 * expected results do not scale with it.
 */
#include "engine/sound/SoundModifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/sound/SoundInstance.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"

using namespace ZOK;

namespace {

// A screen of 640 x 480 seen through the identity: a world point (x, y)
// lands at the normalised screen point (x, -y).
class IdentityScreen : public RecordingGFXAdapter {
public:
    IdentityScreen() {
        m_viewProj.setIdentity();
        // The size does not enter the expected distances: (1, 1) counts as sqrt(2) away from the
        // centre, with no correction for 640 being wider than 480.
        setResolution(640, 480);
    }
};

// An instance at a world position (held by the caller).
struct At {
    SoundInstance i;
    At(f32 x, f32 y, f32 z = 0.f) { i.m_position = Vec3d(x, y, z); }
};

TEST(SoundModifierTest, ScreenRollOffs) {
    IdentityScreen screen;
    ScreenRollOff roll;
    struct Row {
        f32 x, y, expected;
    } rows[] = {{0, 0, 1}, {1, 1, 1.f - std::sqrt(2.f) / 2.f}, {2, 0, 0}, {3, 0, 0}, {-1, 0, 0.5f}};
    // The volume falls linearly from 1 at the centre to 0 at distance 2 and stays 0 beyond. For
    // (1, 1) the distance is 1.414, giving 1 - 0.707 = 0.293.
    for (const Row& r : rows) {
        At i_(r.x, r.y);
        SoundInstance& i = i_.i;
        EXPECT_NEAR(roll.getVolume(&i, 0.3f), r.expected, 1e-5f) << r.x << ", " << r.y;
    }
    // An empty range: full up to start, silent beyond.
    roll.m_start = roll.m_end = 0.5f;
    At inside_(0.25f, 0);
    SoundInstance& inside = inside_.i;
    At outside_(0.75f, 0);
    SoundInstance& outside = outside_.i;
    EXPECT_EQ(roll.getVolume(&inside, 1.f), 1.f);
    EXPECT_EQ(roll.getVolume(&outside, 1.f), 0.f);

    ScreenRollOffXY xy;
    xy.m_useY = 0;
    At right_(1, 0.5f);
    SoundInstance& right = right_.i;
    // An axis that is switched off counts as 1: x gives 0.5, y gives 1, and (0.5 + 1) / 2 = 0.75,
    // where a product would give 0.5.
    EXPECT_NEAR(xy.getVolume(&right, 1.f), 0.75f, 1e-6f); // the average, not the product
    xy.m_useY = 1;
    At corner_(1, 1);
    SoundInstance& corner = corner_.i;
    EXPECT_NEAR(xy.getVolume(&corner, 1.f), 0.5f, 1e-6f);
    xy.m_useX = 0;
    xy.m_useY = 0;
    EXPECT_EQ(xy.getVolume(&corner, 1.f), 1.f);

    ZRollOff z;
    z.m_start = 5.f;
    z.m_end = 15.f;
    At ten_(0, 0, 10.f);
    SoundInstance& ten = ten_.i;
    At twenty_(0, 0, -20.f);
    SoundInstance& twenty = twenty_.i;
    At near_(0, 0, 3.f);
    SoundInstance& near = near_.i;
    EXPECT_NEAR(z.getVolume(&ten, 1.f), 0.5f, 1e-6f);
    // The depth counts by its size, not its sign. Taken as signed, -20 would lie before the start
    // at 5 and give full volume.
    EXPECT_EQ(z.getVolume(&twenty, 1.f), 0.f);
    EXPECT_EQ(z.getVolume(&near, 1.f), 1.f);
}

TEST(SoundModifierTest, PanningAndDoppler) {
    IdentityScreen screen;
    SpatializedPanning pan;
    // Pan is 0 up to |x| = 0.5, then grows linearly to 1 at |x| = 2 and keeps the sign of x. For
    // 1.25 that is (1.25 - 0.5) / 1.5 = 0.5.
    struct Row {
        f32 x, expected;
    } rows[] = {{1.25f, 0.5f}, {-0.25f, 0}, {0.5f, 0},       {2.f, 1},
                {3.f, 1},      {-2.f, -1},  {-1.25f, -0.5f}, {1.f, 1.f / 3.f}};
    for (const Row& r : rows) {
        At i_(r.x, 0);
        SoundInstance& i = i_.i;
        EXPECT_NEAR(pan.getPan(&i), r.expected, 1e-6f) << r.x;
    }
    // Panning shapes neither volume nor pitch.
    At i_(0.7f, 0);
    SoundInstance& i = i_.i;
    EXPECT_EQ(pan.getVolume(&i, 0.25f), 1.f);
    EXPECT_EQ(pan.getPitch(&i, 0.25f), 1.f);
    EXPECT_FALSE(pan.modifiesPitch());

    Doppler doppler;
    At away_(10, 0);
    SoundInstance& away = away_.i;
    away.m_sourceVelocity = Vec3d(3.432f, 0, 0);
    // The source moving away lowers the pitch by 0.01. The tolerance is tight enough to tell 1 -
    // 0.01 = 0.99 from 1 / 1.01 = 0.990099.
    EXPECT_NEAR(doppler.getPitch(&away, 0.5f), 0.99f, 1e-6f); // d, not d times the running value
    away.m_listenerVelocity = Vec3d(3.432f, 0, 0);
    // With equal velocities the distance does not change, so the pitch is back at 1.
    EXPECT_NEAR(doppler.getPitch(&away, 1.f), 1.f, 1e-6f);
    At same_(0, 0);
    SoundInstance& same = same_.i;
    same.m_sourceVelocity = Vec3d(5, 0, 0);
    EXPECT_EQ(doppler.getPitch(&same, 1.f), 1.f); // listener and source coincide
    EXPECT_EQ(doppler.getVolume(&same, 0.3f), 1.f);
    EXPECT_TRUE(doppler.modifiesPitch());
    EXPECT_FALSE(doppler.modifiesFilter());
}

TEST(SoundModifierTest, ControlsReadTheOwnersInputs) {
    IdServer ids;
    {
        Actor actor;
        SoundComponent* component = SoundComponent::CreateNewObjectStatic();
        actor.addComponent(component);
        const StringID speed(0xC0u);
        component->getInputs().push_back(Input(speed, InputType_F32));
        // Set on the element inside the component's list, because push_back stored a copy of the
        // temporary Input.
        component->getInputs()[0].setValue(0.5f);

        ControlVolume volume;
        volume.m_input.m_inputName = speed;
        volume.m_input.m_outMin = -12.f;
        volume.m_input.m_outMax = 0.f;
        ControlPitch pitch;
        pitch.m_input.m_inputName = speed;
        pitch.m_input.m_outMin = 1.f;
        pitch.m_input.m_outMax = 2.f;
        ControlFilter filter;
        filter.m_input.m_inputName = speed;
        filter.m_input.m_outMax = 1000.f;

        SoundInstance i;
        i.m_owner = actor.getRef();
        // The input 0.5 is halfway from -12 to 0, so -6 dB, and 10^(-6/20) = 0.501187.
        EXPECT_NEAR(volume.getVolume(&i, 1.f), 0.501187f, 1e-5f); // -6 dB
        EXPECT_NEAR(pitch.getPitch(&i, 1.f), 1.5f, 1e-6f);
        EXPECT_NEAR(filter.getFilter(&i, 0.f), 500.f, 1e-3f);
        EXPECT_TRUE(pitch.modifiesPitch());
        EXPECT_TRUE(filter.modifiesFilter());

        // An input the actor lacks maps to 0: 0 dB for the volume, 0 for the pitch.
        ControlVolume missing;
        missing.m_input.m_inputName = StringID(0xC1u);
        ControlPitch missingPitch;
        missingPitch.m_input.m_inputName = StringID(0xC1u);
        EXPECT_EQ(missing.getVolume(&i, 1.f), 1.f);
        EXPECT_EQ(missingPitch.getPitch(&i, 1.f), 0.f);
        // An owner without a sound component has no inputs.
        SoundInstance orphan;
        // This instance has no owner set. Reading the input as 0 would give the range's low end,
        // -12 dB or about 0.25, so a result of 1 shows that the range is bypassed.
        EXPECT_EQ(volume.getVolume(&orphan, 1.f), 1.f);
    }
    Pickable::registerAllModifiedInWorldCells();
}

// No IdentityScreen is built here. With one, the point (5, 5) would be silent and panned fully to
// the right, so both results show that the position is ignored.
TEST(SoundModifierTest, WithoutAScreenTheSoundIsAtTheCentre) {
    ScreenRollOff roll;
    At i_(5, 5);
    SoundInstance& i = i_.i;
    EXPECT_EQ(roll.getVolume(&i, 1.f), 1.f);
    SpatializedPanning pan;
    EXPECT_EQ(pan.getPan(&i), 0.f);
}

} // namespace
