// The sinking platform: the weight that sinks it, the step of each update
// while sinking and rising, its effects started and stopped once per
// movement, its standing list, a weight step of 0 and the water's question
// about where it touches.
#include "game/platforms/Bor_SinkingPlatformComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/game/platforms/PlatformTestSupport.h"

namespace sinkingtest {

using namespace ZOK;

// Puts a sinking platform on an actor with an object controller, a sound component and an effect
// controller whose services are recorded, then runs it update by update. Actors that stick or hang
// add their weight to the platform's list. From the sink weight on, each update moves it a share
// of the way down to its full depth, and otherwise a share of the way back to rest. Handles that
// differ from NoFX mark a movement still under way, and the tests use them to tell when it has
// settled. The rest height is the actor's initial position or, with a tween, the place the tween
// computes.
const StringID SinkFx("sinkFx");
const StringID RiseFx("riseFx");

class SinkingPlatformTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        m_tpl.m_sinkFX = SinkFx;
        m_tpl.m_riseFX = RiseFx;
        m_platform = new Actor();
        m_platform->setPos(Vec3d(1.f, 2.f, 0.f));
        // The same as the position, so the platform starts at its rest height of 2 with a depth of
        // 0.
        m_platform->setLocalInitialPos(Vec3d(1.f, 2.f, 0.f));
        m_platform->setLocalInitialRot(0.f);
        m_owners.push_back(m_platform);
        // Must be there before the platform component loads: without it the component takes no
        // stick or hang events, as a later test shows.
        m_platform->addComponent(new ObjectControllerComponent());
        m_platform->addComponent(new SoundComponent());
        m_fx = new FXControllerComponent();
        m_fxTpl.m_fxControls.push_back(fxtest::soundControl(SinkFx));
        m_fxTpl.m_fxControls.push_back(fxtest::soundControl(RiseFx));
        // The effect template is completed before it is given to the controller, and the
        // controller is loaded before the platform component that plays through it.
        m_fxTpl.onTemplateLoaded();
        m_fx->setTemplate(&m_fxTpl);
        m_fx->setServices(&m_fxRec);
        m_platform->addComponent(m_fx);
        m_fx->onActorLoaded(Pickable::HotReloadType(0));
        m_sink = zoktest::addLoadedComponent<Bor_SinkingPlatformComponent>(*m_platform, m_tpl);
    }
    void stick(Actor* who, f32 weight, int stuck = 1) {
        EventStickOnPolyline e;
        e.setStuck(stuck);
        e.setActor(who->getRef());
        e.setWeight(weight);
        // Sent to the actor and not to the component, so the event also has to pass through the
        // registration made at load.
        m_platform->onEvent(&e);
    }
    void hang(Actor* who, f32 weight, int hanging = 1) {
        EventHanging e;
        e.setHanging(hanging);
        e.setActor(who->getRef());
        e.setWeight(weight);
        m_platform->onEvent(&e);
    }
    // The effects started and the sounds stopped, by name.
    int started(const StringID& name) const {
        int n = 0;
        for (const auto& s : m_fxRec.starts)
            n += s.name == name;
        return n;
    }

    Bor_SinkingPlatformComponent_Template m_tpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    FXControllerComponent* m_fx = nullptr;
    Actor* m_platform = nullptr;
    Bor_SinkingPlatformComponent* m_sink = nullptr;
};

TEST_F(SinkingPlatformTest, TheTemplatesDefaultsAreTheGivenOnes) {
    // A new template and not m_tpl, whose effect names are already filled in by the set-up.
    const Bor_SinkingPlatformComponent_Template d;
    EXPECT_FLOAT_EQ(d.m_sinkWeight, 0.94f);
    EXPECT_FLOAT_EQ(d.m_sinkSpeed, 0.01f);
    EXPECT_FLOAT_EQ(d.m_weightStep, 0.25f);
    EXPECT_FLOAT_EQ(d.m_maxSinkDepth, 3.f);
    EXPECT_FLOAT_EQ(d.m_riseSpeed, 0.02f);
    EXPECT_FALSE(d.m_waterBone.isValid());
    EXPECT_FALSE(d.m_sinkFX.isValid());
    EXPECT_FALSE(d.m_riseFX.isValid());
}

TEST_F(SinkingPlatformTest, TheFirstUpdateMovesByTheWeightsFactor) {
    const struct {
        const char* name;
        f32 weightStep, weight;
        // One update covers 0.01 of the depth of 3, which is 0.03, times the factor 1 +
        // fmod(weight, step). For 0.94 and 0.25 the remainder is 0.19, so the factor is 1.19. A
        // heavier load is not always faster: 1.0 leaves no remainder and gives 1.
        f32 depth; // after one update from the rest height
    } rows[] = {
        {"below the sink weight: stays", 0.25f, 0.9f, 0.f},
        {"exactly the sink weight sinks: 1 + fmod(0.94, 0.25) = 1.19", 0.25f, 0.94f, -0.03f * 1.19f},
        {"1.0: the factor is 1", 0.25f, 1.f, -0.03f},
        {"1.1: the factor is 1.1", 0.25f, 1.1f, -0.03f * 1.1f},
        {"a step of 0 gives the factor 1", 0.f, 1.1f, -0.03f},
        {"a negative step gives the factor 1", -0.5f, 1.1f, -0.03f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_weightStep = row.weightStep;
        m_platform->setPos(Vec3d(1.f, 2.f, 0.f));
        // Loaded again after the position is put back, so each row is measured from the rest
        // height and not from where the last one ended.
        m_sink->onActorLoaded(Pickable::HotReloadType(0));
        Actor* who = other(5);
        stick(who, row.weight);
        m_sink->Update(1.f / 60.f);
        // The remainder of a division by 0 is not a number, and added to the position it would
        // spoil the height for good.
        EXPECT_TRUE(std::isfinite(m_platform->getPos().y));
        EXPECT_NEAR(m_sink->getDepth(), row.depth, 1e-6f);
        EXPECT_NEAR(m_platform->getPos().y, 2.f + row.depth, 1e-6f);
        EXPECT_FLOAT_EQ(m_platform->getPos().x, 1.f) << "moves vertically only";
        // Takes the row's weight off again, or it would add to the next row's total.
        stick(who, row.weight, 0);
    }
}

TEST_F(SinkingPlatformTest, SinkingAndRisingSettleWithTheirEffectsStartedAndStoppedOnce) {
    Actor* who = other(5);
    stick(who, 1.f);
    int sinkingUpdates = 0;
    // The handle is still NoFX before the first update, so the count makes sure the loop is
    // entered. At weight 1 the factor is 1, and settling takes about 797 updates.
    while (m_sink->getSinkFXHandle() != Bor_SinkingPlatformComponent::NoFX || sinkingUpdates == 0) {
        m_sink->Update(1.f / 60.f);
        // Ends the test if the platform never settles, where the loop would otherwise run for
        // ever.
        ASSERT_LT(++sinkingUpdates, 2000);
    }
    // Each update keeps 99 % of the way left: within 0.001 of 3 after
    // ln(0.001 / 3) / ln(0.99) updates.
    EXPECT_NEAR(sinkingUpdates, std::ceil(std::log(0.001 / 3.0) / std::log(0.99)), 1.0);
    EXPECT_NEAR(m_sink->getDepth(), -3.f, 0.001f);
    EXPECT_EQ(started(SinkFx), 1);
    EXPECT_EQ(started(RiseFx), 0);
    EXPECT_EQ(m_fxRec.soundStops.size(), 1u) << "the sinking effect, once settled";

    stick(who, 1.f, 0);
    int risingUpdates = 0;
    // Rising keeps 98 % per update instead of 99 %, so it settles in about 397 updates, half as
    // many as sinking.
    while (m_sink->getRiseFXHandle() != Bor_SinkingPlatformComponent::NoFX || risingUpdates == 0) {
        m_sink->Update(1.f / 60.f);
        ASSERT_LT(++risingUpdates, 2000);
    }
    // 98 % of the offset kept per update, from -3 to within 0.001.
    EXPECT_NEAR(risingUpdates, std::ceil(std::log(0.001 / 3.0) / std::log(0.98)), 1.0);
    EXPECT_NEAR(m_sink->getDepth(), 0.f, 0.001f);
    EXPECT_EQ(started(SinkFx), 1);
    EXPECT_EQ(started(RiseFx), 1);
    EXPECT_EQ(m_fxRec.soundStops.size(), 2u);
    // Half a second more at rest, to show that a settled platform does not start its effect anew
    // with each update.
    for (int i = 0; i < 30; ++i)
        m_sink->Update(1.f / 60.f);
    EXPECT_EQ(m_fxRec.starts.size(), 2u) << "nothing more once settled";
    EXPECT_EQ(m_fxRec.soundStops.size(), 2u);
}

TEST_F(SinkingPlatformTest, ATurnBeforeSettlingSwapsTheEffects) {
    Actor* who = other(5);
    stick(who, 1.f);
    m_sink->Update(1.f / 60.f);
    const u32 sinking = m_sink->getSinkFXHandle();
    ASSERT_NE(sinking, Bor_SinkingPlatformComponent::NoFX);
    // After one update the depth is about -0.03, far from settled, so the stop counted below comes
    // from the turn and not from arriving.
    stick(who, 1.f, 0);
    m_sink->Update(1.f / 60.f);
    EXPECT_EQ(m_sink->getSinkFXHandle(), Bor_SinkingPlatformComponent::NoFX);
    EXPECT_NE(m_sink->getRiseFXHandle(), Bor_SinkingPlatformComponent::NoFX);
    EXPECT_EQ(started(RiseFx), 1);
    ASSERT_EQ(m_fxRec.soundStops.size(), 1u);
}

TEST_F(SinkingPlatformTest, TheStandingListCountsStickersAndHangersAndIgnoresUnknownLeaves) {
    Actor* a = other(5);
    Actor* b = other(5);
    Actor* stranger = other(5);
    stick(a, 0.5f);
    hang(b, 0.25f);
    // The weights are sums of powers of two, so the total is exact.
    EXPECT_FLOAT_EQ(m_sink->getTotalWeight(), 0.75f);
    stick(stranger, 1.f, 0);
    hang(stranger, 1.f, 0);
    EXPECT_EQ(m_sink->getLoads().size(), 2u) << "a leave without an entry changes nothing";
    EXPECT_FLOAT_EQ(m_sink->getTotalWeight(), 0.75f);
    stick(a, 0.5f, 0);
    ASSERT_EQ(m_sink->getLoads().size(), 1u);
    // Removal fills the gap with the last entry, so the order of the list is not kept and an index
    // does not stay with its actor.
    EXPECT_EQ(m_sink->getLoads()[0].m_actor, b->getRef()) << "the last entry moved into the hole";
    // Repeated sticks by the same actor are not merged: each adds an entry, so 1 + 20 makes 21.
    for (int i = 0; i < 20; ++i)
        stick(a, 0.1f);
    EXPECT_EQ(m_sink->getLoads().size(), 21u) << "the list grows past its first capacity";
}

TEST_F(SinkingPlatformTest, WithoutAnObjectControllerTheEventsAreNotListened) {
    Actor* bare = new Actor();
    m_owners.push_back(bare);
    Bor_SinkingPlatformComponent* sink = zoktest::addLoadedComponent<Bor_SinkingPlatformComponent>(*bare, m_tpl);
    EventStickOnPolyline e;
    e.setStuck(1);
    e.setActor(other(5)->getRef());
    e.setWeight(2.f);
    // Given straight to the component, so the empty list shows that the component itself ignores
    // the event and not merely that nothing delivered it.
    sink->onEvent(&e);
    EXPECT_TRUE(sink->getLoads().empty());
}

TEST_F(SinkingPlatformTest, TheWaterQueryIsAnsweredOnlyWithAResolvedBone) {
    EventQueryWaterInfluence q;
    // The platform stands at (1, 2), so a 7 read back means that nobody wrote an answer.
    q.setPosition(Vec2d(7.f, 7.f));
    m_platform->onEvent(&q);
    EXPECT_FLOAT_EQ(q.getPosition().x, 7.f) << "no bone named: not registered";
    // Goes past the registration to test the second guard: even when the event arrives, a bone
    // index of -1 leaves the position alone.
    m_sink->onEvent(&q);
    EXPECT_FLOAT_EQ(q.getPosition().x, 7.f) << "no bone resolved";
    EXPECT_EQ(m_sink->getWaterBoneIndex(), -1);
}

TEST_F(SinkingPlatformTest, WithATweenTheRestIsWhereTheTweenWouldPutTheActor) {
    TweenComponent_Template tweenTpl;
    platformtest::addMoveSets(tweenTpl, {StringID("up")});
    Actor* a = named("tweened", Vec3d(3.f, 1.f, 0.f));
    TweenComponent* tween = addTween(a, tweenTpl);
    Bor_SinkingPlatformComponent* sink = zoktest::addLoadedComponent<Bor_SinkingPlatformComponent>(*a, m_tpl);
    // Loading the platform component switches this off. If both placed the actor, the tween would
    // overwrite the sinking on its updates.
    EXPECT_FALSE(tween->appliesPosition()) << "the tween no longer places the actor";
    EXPECT_FALSE(tween->appliesAngle());
    EXPECT_FALSE(tween->appliesScale());
    tween->playSet(StringID("up"));
    for (int i = 0; i < 30; ++i)
        tween->Update(1.f / 60.f);
    const f32 raised = tween->getAppliedCoordinates().m_pos.y;
    // Makes sure the tween has really moved, since with no offset the checks below would hold
    // without testing anything.
    ASSERT_GT(raised, 0.2f);
    EXPECT_FLOAT_EQ(a->getPos().y, 1.f) << "computed, not applied";
    // Nothing on it: it rises towards the tween's position, keeping 98 %
    // of the way left.
    EXPECT_NEAR(sink->getDepth(), -raised, 1e-5f);
    // The tween is not updated in between, so the rest height is still 1 + raised. If raised were
    // 0.5, the depth would go from -0.5 to -0.49 and the height from 1 to 1.01.
    sink->Update(1.f / 60.f);
    EXPECT_NEAR(a->getPos().y, 1.f + raised - raised * 0.98f, 1e-5f);
    EXPECT_FLOAT_EQ(a->getPos().x, 3.f);
}

} // namespace sinkingtest
