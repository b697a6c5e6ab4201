// The spiky platform through a real tween component: the occupied set when
// somebody arrives, the vacated set when the last one has left, never
// interrupting a set that runs.
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"

#include <gtest/gtest.h>

#include "gameplay/platforms/PolylineComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/platforms/PlatformTestSupport.h"

namespace spikyplatformtest {

using namespace ZOK;
typedef Bor_SpikyPlatformAIComponent_Template T;

// A polyline component whose standing and hanging users the test sets.
class UsedPolyline final : public PolylineComponent {
public:
    // Both lists are rebuilt from default-made entries, so a call states who is there now and does
    // not add to the last one; setUsers(0, 0) means everybody has left.
    void setUsers(u32 standing, u32 hanging) {
        m_users.clear();
        m_hangingActors.clear();
        for (u32 i = 0; i < standing; ++i)
            m_users.push_back(PolyUsers());
        for (u32 i = 0; i < hanging; ++i)
            m_hangingActors.push_back(HangingActor());
    }
};

class SpikyPlatformTest : public platformtest::PlatformFixture {
protected:
    // The template gets its two sets before the tween is made from it, and the polyline is on the
    // actor before the platform component is loaded.
    void SetUp() override {
        PlatformFixture::SetUp();
        platformtest::addMoveSets(m_tween, {StringID(T::DefaultOccupiedSet), StringID(T::DefaultVacatedSet)});
        Actor* a = named("spiky");
        m_tweenComponent = addTween(a, m_tween);
        m_poly = new UsedPolyline();
        a->addComponent(m_poly);
        m_spiky = zoktest::addLoadedComponent<Bor_SpikyPlatformAIComponent>(*a, m_tpl);
    }
    // One frame of the platform, then of its tween.
    void frame(f32 dt = 0.25f) {
        // The platform goes first, so a set it starts in this frame is already current when the
        // frame ends, which is why the tests can read set() after a single frame.
        m_spiky->Update(dt);
        m_tweenComponent->Update(dt);
    }
    StringID set() const { return m_tweenComponent->getCurrentSetName(); }

    TweenComponent_Template m_tween;
    T m_tpl;
    TweenComponent* m_tweenComponent = nullptr;
    UsedPolyline* m_poly = nullptr;
    Bor_SpikyPlatformAIComponent* m_spiky = nullptr;
};

TEST_F(SpikyPlatformTest, NobodyAtLoadPlaysNothingUntilTheFirstArrives) {
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_FALSE(m_tweenComponent->isPlaying());
    EXPECT_EQ(m_spiky->isEmpty(), 1);
    // Nobody stands here, so only the hanging list can make the platform occupied.
    m_poly->setUsers(0, 1);
    frame();
    EXPECT_EQ(set(), StringID(T::DefaultOccupiedSet)) << "a hanger counts";
    EXPECT_EQ(m_spiky->isEmpty(), 0);
}

TEST_F(SpikyPlatformTest, SeveralArrivingTogetherPlayOneOccupiedSet) {
    // The counter belongs to the class and not to this platform, so the test compares with the
    // value read before and not with zero.
    const u32 occupied = Bor_SpikyPlatformAIComponent::getOccupiedCount();
    m_poly->setUsers(2, 1);
    frame();
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_EQ(Bor_SpikyPlatformAIComponent::getOccupiedCount(), occupied + 1);
    EXPECT_FALSE(m_tweenComponent->isPlaying()) << "the set has ended and nobody left";
}

TEST_F(SpikyPlatformTest, AJumpOffAndBackDuringTheSetCausesNoNewSet) {
    const u32 vacated = Bor_SpikyPlatformAIComponent::getVacatedCount();
    m_poly->setUsers(1, 0);
    frame();
    // The rest needs a set that outlasts one frame of 0.25 s; without it the jump off below would
    // not fall inside a running set.
    ASSERT_TRUE(m_tweenComponent->isPlaying());
    m_poly->setUsers(0, 0);
    frame();
    m_poly->setUsers(1, 0);
    // Empty for one frame, then occupied for 2 s: the gap has closed by the time the set ends, so
    // the vacated count stays as it was.
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_EQ(Bor_SpikyPlatformAIComponent::getVacatedCount(), vacated) << "still there when the set ended";
    EXPECT_EQ(m_spiky->isEmpty(), 0);
    // Leaving while the set runs: the vacated set waits for its end.
    m_poly->setUsers(0, 0);
    frame();
    EXPECT_EQ(set(), StringID(T::DefaultVacatedSet));
    m_poly->setUsers(1, 0);
    frame();
    EXPECT_EQ(set(), StringID(T::DefaultVacatedSet)) << "not interrupted";
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(set(), StringID(T::DefaultOccupiedSet)) << "then the users there are now";
}

} // namespace spikyplatformtest
