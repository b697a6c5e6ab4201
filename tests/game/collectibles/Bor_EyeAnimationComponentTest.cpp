// The eyes: the record's eight positional fields with their defaults, the
// values wanted for a player at offsets (range edge, eye offset scaled and
// turned with the actor), the smoothing from (0, 0) into the two animation
// inputs, equal bounds (which used to divide by zero) and the values kept
// without a living player.
#include "game/collectibles/Bor_EyeAnimationComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/display/AnimatedComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace eyetest {
namespace {

using namespace ZOK;
using namespace testsupport;

TEST(Bor_EyeAnimationComponentTest, TheRecordIsEightPositionalFieldsWithTheirDefaults) {
    Bor_EyeAnimationComponent_Template d;
    EXPECT_EQ(d.m_smoothing, 0.5f);
    EXPECT_EQ(d.m_horizontalInput, StringID("Eye_LeftToRight"));
    EXPECT_EQ(d.m_verticalInput, StringID("Eye_UpToDown"));
    EXPECT_EQ(d.m_inputMin, Vec2d(0.f, 0.f));
    EXPECT_EQ(d.m_inputMax, Vec2d(1.f, 1.f));
    EXPECT_EQ(d.m_targetOffset, Vec2d(0.f, 0.5f));
    EXPECT_EQ(d.m_eyeOffset, Vec2d(0.f, 0.f));
    EXPECT_EQ(d.m_distanceScale, 0.1f);

    Bor_EyeAnimationComponent_Template t;
    t.m_smoothing = 0.25f;
    t.m_horizontalInput = StringID("H");
    t.m_verticalInput = StringID("V");
    t.m_inputMin = Vec2d(-1.f, -2.f);
    t.m_inputMax = Vec2d(3.f, 4.f);
    t.m_targetOffset = Vec2d(5.f, 6.f);
    t.m_eyeOffset = Vec2d(7.f, 8.f);
    t.m_distanceScale = 9.f;
    const Bytes bytes = writeRecord(t);
    // The tail is the eight fields, big-endian, nothing between them.
    ASSERT_GE(bytes.size(), 48u);
    const size_t at = bytes.size() - 48;
    const u32 tail[12] = {0x3E800000u, StringID("H").getId(), StringID("V").getId(), 0xBF800000u,
                          0xC0000000u, 0x40400000u,           0x40800000u,           0x40A00000u,
                          0x40C00000u, 0x40E00000u,           0x41000000u,           0x41100000u};
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(be32At(bytes, at + 4 * i), tail[i]) << "word " << i;
    Bor_EyeAnimationComponent_Template back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_smoothing, 0.25f);
    EXPECT_EQ(back.m_horizontalInput, StringID("H"));
    EXPECT_EQ(back.m_verticalInput, StringID("V"));
    EXPECT_EQ(back.m_inputMin, Vec2d(-1.f, -2.f));
    EXPECT_EQ(back.m_inputMax, Vec2d(3.f, 4.f));
    EXPECT_EQ(back.m_targetOffset, Vec2d(5.f, 6.f));
    EXPECT_EQ(back.m_eyeOffset, Vec2d(7.f, 8.f));
    EXPECT_EQ(back.m_distanceScale, 9.f);
    // Cut anywhere in the fields, the read fails.
    for (size_t cut = at; cut < bytes.size(); cut += 4) {
        Bor_EyeAnimationComponent_Template part;
        EXPECT_TRUE(readRecord(part, bytes.data(), cut).failed) << "cut at " << cut;
    }
}

TEST(Bor_EyeAnimationComponentTest, TheWantedValuesFollowTheTargetAndStayInTheRange) {
    const f32 r = 0.5f * std::sqrt(0.5f);
    struct Row {
        const char* name;
        Vec2d min, max, eyeOffset;
        Vec2d target, eye;
        f32 angle;
        Vec2d want;
    };
    const Row rows[] = {
        {"straight ahead", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, 0.f, {0.5f, 0.5f}},
        {"right, inside the range", {0, 0}, {1, 1}, {0, 0}, {2, 0}, {0, 0}, 0.f, {0.7f, 0.5f}},
        {"left, inside the range", {0, 0}, {1, 1}, {0, 0}, {-3, 0}, {0, 0}, 0.f, {0.2f, 0.5f}},
        {"above gives a lower vertical value", {0, 0}, {1, 1}, {0, 0}, {0, 2.5f}, {0, 0}, 0.f, {0.5f, 0.25f}},
        {"far above stops on the low edge", {0, 0}, {1, 1}, {0, 0}, {0, 50}, {0, 0}, 0.f, {0.5f, 0.f}},
        {"far right stops on the edge", {0, 0}, {1, 1}, {0, 0}, {100, 0}, {0, 0}, 0.f, {1.f, 0.5f}},
        {"far diagonal is scaled to length 1", {0, 0}, {1, 1}, {0, 0}, {30, 30}, {0, 0}, 0.f, {0.5f + r, 0.5f - r}},
        {"a wider range", {-2, 10}, {2, 20}, {0, 0}, {10, -10}, {0, 0}, 0.f, {1.f, 16.f}},
        {"a wider range, past its edge", {-2, 10}, {2, 20}, {0, 0}, {30, -30}, {0, 0}, 0.f, {1.856953f, 16.856953f}},
        {"measured from the eye", {0, 0}, {1, 1}, {0, 0}, {12, 5}, {10, 5}, 0.f, {0.7f, 0.5f}},
        {"turned actor: world up is its right", {0, 0}, {1, 1}, {0, 0}, {0, 1}, {0, 0}, MTH_PI * 0.5f, {0.6f, 0.5f}},
        {"equal x bounds give their value", {0.3f, 0}, {0.3f, 1}, {0, 0}, {50, 0}, {0, 0}, 0.f, {0.3f, 0.5f}},
        {"equal bounds both ways", {0.3f, 0.7f}, {0.3f, 0.7f}, {0, 0}, {-2, 9}, {0, 0}, 0.f, {0.3f, 0.7f}},
    };
    for (const Row& row : rows) {
        Bor_EyeAnimationComponent_Template t;
        t.m_inputMin = row.min;
        t.m_inputMax = row.max;
        t.m_eyeOffset = row.eyeOffset;
        const Vec2d got = Bor_EyeAnimationComponent::wantedValues(t, row.target, row.eye, row.angle);
        EXPECT_NEAR(got.x, row.want.x, 1e-4f) << row.name;
        EXPECT_NEAR(got.y, row.want.y, 1e-4f) << row.name;
        EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y)) << row.name;
    }
}

class EyeWorldTest : public doortest::DoorWorldFixture {
protected:
    // Eyes on an actor at pos whose animation has the two inputs (and one
    // before them, so that the indices are not 0 by chance).
    Bor_EyeAnimationComponent& eyes(Actor& a) {
        m_anim = new AnimatedComponent();
        a.addComponent(m_anim);
        m_anim->getInputs().push_back(Input(StringID("Other"), InputType_F32));
        m_anim->getInputs().push_back(Input(m_tpl.m_verticalInput, InputType_F32));
        m_anim->getInputs().push_back(Input(m_tpl.m_horizontalInput, InputType_F32));
        Bor_EyeAnimationComponent* e = zoktest::addLoadedComponent<Bor_EyeAnimationComponent>(a, m_tpl);
        e->onResourceReady();
        return *e;
    }
    f32 horizontal() const { return m_anim->getInputs()[2].getF32(); }
    f32 vertical() const { return m_anim->getInputs()[1].getF32(); }

    Bor_EyeAnimationComponent_Template m_tpl;
    AnimatedComponent* m_anim = nullptr;
};

TEST_F(EyeWorldTest, TheInputsApproachTheWantedValuesFromZeroAtTheSmoothingRate) {
    // The eye centre sits 1 right of the actor turned a quarter turn and
    // scaled 2: at (0, 2) above the actor at the origin.
    m_tpl.m_eyeOffset = Vec2d(1.f, 0.f);
    Actor& a = actorAt(Vec2d(0.f, 0.f), MTH_PI * 0.5f);
    a.setScale(Vec2d(2.f, 2.f));
    Bor_EyeAnimationComponent& e = eyes(a);
    EXPECT_EQ(e.getHorizontalIndex(), 2);
    EXPECT_EQ(e.getVerticalIndex(), 1);
    EXPECT_EQ(e.getValues(), Vec2d(0.f, 0.f));
    // The point looked at is 0.5 above the player: the player at (-4, 1.5)
    // is 4 left of the eye, which is the turned actor's +y (up): wanted
    // (0.5, 0.5 - 0.4 / 0.5 x 0.5) = (0.5, 0.1).
    playerAt(0, Vec2d(-4.f, 1.5f));
    e.Update(1.f / 60.f);
    EXPECT_NEAR(e.getValues().x, 0.25f, 1e-5f);
    EXPECT_NEAR(e.getValues().y, 0.05f, 1e-5f);
    EXPECT_NEAR(horizontal(), 0.25f, 1e-5f);
    EXPECT_NEAR(vertical(), 0.05f, 1e-5f);
    e.Update(1.f / 60.f);
    EXPECT_NEAR(horizontal(), 0.375f, 1e-5f);
    EXPECT_NEAR(vertical(), 0.075f, 1e-5f);
    for (int i = 0; i < 40; ++i)
        e.Update(1.f / 60.f);
    EXPECT_NEAR(horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(vertical(), 0.1f, 1e-4f);
    EXPECT_EQ(m_anim->getInputs()[0].getF32(), 0.f) << "another input is left alone";
}

TEST_F(EyeWorldTest, TheClosestLivingPlayerIsFollowedAndWithoutOneTheValuesStay) {
    m_tpl.m_smoothing = 1.f;
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Bor_EyeAnimationComponent& e = eyes(a);
    e.Update(1.f / 60.f);
    EXPECT_EQ(e.getValues(), Vec2d(0.f, 0.f)) << "nobody to look at";
    EXPECT_EQ(horizontal(), 0.f);
    playerAt(0, Vec2d(3.f, -0.5f));
    playerAt(1, Vec2d(-2.f, -0.5f));
    e.Update(1.f / 60.f);
    EXPECT_NEAR(horizontal(), 0.3f, 1e-5f) << "the nearer player, on the left";
    EXPECT_NEAR(vertical(), 0.5f, 1e-5f);
    // Dead, the near player is not looked at any more.
    gameManager().getBorPlayer(1)->m_hitPoints = 0;
    e.Update(1.f / 60.f);
    EXPECT_NEAR(horizontal(), 0.8f, 1e-5f);
    // Nobody alive: the last values stay.
    gameManager().getBorPlayer(0)->m_hitPoints = 0;
    e.Update(1.f / 60.f);
    EXPECT_NEAR(horizontal(), 0.8f, 1e-5f);
    EXPECT_NEAR(vertical(), 0.5f, 1e-5f);
}

TEST_F(EyeWorldTest, WithoutTheInputsOrAnAnimationNothingIsWrittenButTheValuesMove) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Bor_EyeAnimationComponent* e = zoktest::addLoadedComponent<Bor_EyeAnimationComponent>(a, m_tpl);
    e->onResourceReady();
    EXPECT_EQ(e->getHorizontalIndex(), -1);
    EXPECT_EQ(e->getVerticalIndex(), -1);
    playerAt(0, Vec2d(2.f, -0.5f));
    e->Update(1.f / 60.f);
    EXPECT_NEAR(e->getValues().x, 0.35f, 1e-5f);
}

} // namespace
} // namespace eyetest
