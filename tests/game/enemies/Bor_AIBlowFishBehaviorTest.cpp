// The blow fish over frames: detection at the range's edge and on another
// depth, the inflated stay, the contact damage with its re-hit memory, a
// touch through an owned polyline, the punches while inflated, the drift,
// durations of 0, a fish without a circle, and its record.
#include <gtest/gtest.h>

#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/StrikeTestSupport.h"
#include "tests/game/enemies/WaterCreatureSupport.h"

namespace blowfishtest {

using namespace ZOK;
using namespace striketest;
typedef Bor_AIBlowFishBehavior F;

// At 0.05 s a frame, 20 frames make one second: the 0.5 s inflation takes about 10 frames, the 1 s
// stay about 20, and until() gives up after 10 s by default.
constexpr f32 Dt = 0.05f;

// SetUp builds the templates but no fish, so a test can change m_fishTpl first and then call
// fish(), which loads the components from them. The frames are driven by hand through step().
class BlowFishTest : public StrikeFixture {
protected:
    void SetUp() override {
        StrikeFixture::SetUp();
        m_fishTpl = new Bor_AIBlowFishBehavior_Template();
        m_fishTpl->m_idleAction = new aitest::RecAction_Template();
        m_fishTpl->m_detectAction = new aitest::RecAction_Template();
        m_fishTpl->m_inflatedIdleAction = new aitest::RecAction_Template();
        m_fishTpl->m_inflateAction = new aitest::RecAction_Template();
        m_fishTpl->m_deflateAction = new aitest::RecAction_Template();
        // The ranges leave a band from 2 to 5 in which a player is detected without causing
        // inflation, and a scale of 3 takes the 0.5 circle to a radius of 1.5. These differ from
        // the template's defaults.
        m_fishTpl->m_detectRange = 5.f;
        m_fishTpl->m_inflateRange = 2.f;
        m_fishTpl->m_inflateDuration = 0.5f;
        m_fishTpl->m_inflatedScale = 3.f;
        m_fishTpl->m_deflateDuration = 0.5f;
        m_fishTpl->m_inflatedStayDuration = 1.f;
        m_fishTpl->m_rehitDelay = 0.2f;
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_behavior = m_fishTpl;
        m_catcher.listenTo(m_hero);
        // Twenty units away is far outside the detect range of 5, so a new fish starts idle. Tests
        // that build several fish send the hero back here before the next one.
        m_hero->setPos(Vec3d(-20.f, 0.f, 0.f));
        // The hero plays.
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
    }
    void TearDown() override {
        // The listener leaves the hero and the fish is destroyed before the base fixture takes
        // down the world they were used in.
        m_catcher.stop();
        m_fish.reset();
        StrikeFixture::TearDown();
    }
    // The fish at the origin, a circle of radius 0.5 as its body (or a box,
    // or no phantom at all).
    F* fish(int body = 1, Vec2d at = Vec2d(0.f, 0.f)) {
        // step() updates the phantom whenever this pointer is set, so it must not keep pointing at
        // the previous fish's component when the new one has no body.
        m_phantom = nullptr;
        // The previous fish goes here, before m_phantomTpl is replaced below, so its phantom
        // component never outlives its template.
        m_fish.reset(new Actor());
        m_fish->setPos(Vec3d(at.x, at.y, 0.f));
        // The drift test later moves the position alone and expects the fish to come back towards
        // this initial one.
        m_fish->setWorldInitialPos(Vec3d(at.x, at.y, 0.f));
        if (body) {
            m_phantomTpl.reset(new PhantomComponent_Template());
            if (body == 1)
                m_phantomTpl->setShape(new PhysShapeCircle(0.5f));
            else
                m_phantomTpl->setShape(new PhysShapeBox(Vec2d(0.5f, 0.5f)));
            m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_fish, *m_phantomTpl);
        }
        m_fish->onBecomeActive();
        m_ai = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_fish, m_tpl);
        // A null result means that the component did not load or runs another behavior; hence the
        // ASSERT_NE after the calls to fish().
        return m_ai ? DynamicCast<F>(m_ai->getCurrentBehavior()) : nullptr;
    }
    // Needs a fish built by fish(): m_ai is used unchecked, and both component pointers are stale
    // between m_fish.reset() and the next fish().
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The body first, as the actor updates its components.
            if (m_phantom)
                m_phantom->Update(Dt);
            m_ai->Update(Dt);
        }
    }
    // Frames until the action is current (at most n); how many it took.
    int until(F* f, AIAction* a, int n = 200) {
        int i = 0;
        while (f->getCurrentAction() != a && i < n) {
            step();
            ++i;
        }
        return i;
    }
    void heroAt(Vec2d p, f32 z = 0.f) {
        // The hero has no template: its depth is set past the actor's guard.
        m_hero->setPos(Vec3d(p.x, p.y, 0.f));
        m_hero->Pickable::setDepth(z);
    }

    Bor_FixedAIComponent_Template m_tpl;
    Bor_AIBlowFishBehavior_Template* m_fishTpl = nullptr; // m_tpl's
    // Declared before m_fish because members are destroyed in reverse order: the actor and its
    // phantom component go first, then the template they were loaded from.
    std::unique_ptr<PhantomComponent_Template> m_phantomTpl;
    std::unique_ptr<Actor> m_fish;
    PhantomComponent* m_phantom = nullptr;
    Bor_FixedAIComponent* m_ai = nullptr;
    watertest::HitCatcher m_catcher;
};

TEST_F(BlowFishTest, DefaultsAndConstantsAreTheDocumentedOnes) {
    // A fresh template, since SetUp has already overwritten several of these values in m_fishTpl.
    const Bor_AIBlowFishBehavior_Template d;
    EXPECT_EQ(d.m_detectRange, 10.f);
    EXPECT_EQ(d.m_inflateRange, 1.f);
    EXPECT_EQ(d.m_inflateDuration, 1.f);
    EXPECT_EQ(d.m_inflatedScale, 10.f);
    EXPECT_EQ(d.m_deflateDuration, 2.f);
    EXPECT_EQ(d.m_unusedFloat, 1.f);
    EXPECT_EQ(d.m_inflatedStayDuration, 1.f);
    EXPECT_EQ(d.m_repulsionFactor, 1.f);
    EXPECT_EQ(d.m_homeAttraction, 1.f);
    EXPECT_EQ(d.m_velocityDamping, 0.9f);
    EXPECT_EQ(d.m_rehitDelay, 0.2f);
    EXPECT_EQ(F::StimFilter, 30u);
    EXPECT_EQ(F::DriftFilter, 4u);
}

TEST_F(BlowFishTest, DetectionIsStrictAndKeepsToTheDepthRange) {
    const struct {
        const char* name;
        Vec2d at;
        f32 z;
        bool detected;
    } rows[] = {
        {"exactly at the range", Vec2d(5.f, 0.f), 0.f, false},
        {"just inside", Vec2d(4.99f, 0.f), 0.f, true},
        {"same place, other depth range", Vec2d(0.f, 0.f), 3.f, false},
        {"same depth range", Vec2d(1.f, 0.f), 0.3f, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        F* f = fish();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->getCurrentAction(), f->getIdleAction());
        // Progress reads 1 on a fish that has never inflated; it is 0 only once a deflation has
        // finished, as the next test shows. It cannot be used alone to tell whether the fish is
        // inflated.
        EXPECT_EQ(f->getInflateProgress(), 1.f);
        heroAt(r.at, r.z);
        step(2);
        // Checks the row itself: had the hero not kept the depth asked for, the depth rows would
        // prove nothing.
        EXPECT_EQ(m_hero->getDepth(), r.z);
        EXPECT_EQ(f->isPlayerDetected(false), r.detected);
        // Only leaving idle is asked for, because the hero at (1, 0) is also within the inflate
        // range of 2 and the second frame may already have started the inflation.
        EXPECT_EQ(f->getCurrentAction() != f->getIdleAction(), r.detected);
        m_fish.reset();
        heroAt(Vec2d(-20.f, 0.f));
    }
}

TEST_F(BlowFishTest, ItInflatesNearAPlayerStaysWhileOneIsAroundAndDeflatesLater) {
    F* f = fish();
    ASSERT_NE(f, nullptr);
    heroAt(Vec2d(4.f, 0.f));
    step();
    ASSERT_EQ(f->getCurrentAction(), f->getDetectAction());
    step(5);
    EXPECT_EQ(f->getCurrentAction(), f->getDetectAction()) << "waits for the inflate range";
    heroAt(Vec2d(1.5f, 0.f));
    step();
    ASSERT_EQ(f->getCurrentAction(), f->getInflateAction());
    until(f, f->getInflatedIdleAction());
    ASSERT_EQ(f->getCurrentAction(), f->getInflatedIdleAction());
    EXPECT_FLOAT_EQ(f->getInflateProgress(), 1.f);
    EXPECT_FLOAT_EQ(f->getCurrentRadius(), 1.5f);
    // The player leaves: the wait starts; he comes back before it is over.
    heroAt(Vec2d(4.5f, 3.f));
    // At (4.5, 3) the hero is about 5.41 from the fish, the root of 29.25: outside the detect
    // range of 5 although neither coordinate is.
    step(10);
    EXPECT_EQ(f->getCurrentAction(), f->getInflatedIdleAction());
    heroAt(Vec2d(-20.f, 0.f));
    step(10); // half the stay
    heroAt(Vec2d(3.f, 0.f));
    // Thirty frames are 1.5 s, longer than the whole stay, so the fish would deflate if the hero
    // did not hold it. At 3 he is past the inflate range of 2: being detected is enough.
    step(30);
    EXPECT_EQ(f->getCurrentAction(), f->getInflatedIdleAction()) << "a returning player keeps it inflated";
    heroAt(Vec2d(-20.f, 0.f));
    const int waited = until(f, f->getDeflateAction());
    // A full stay of 1 s is 20 frames, with a little room for rounding and for the frame of the
    // change. A wait that still counted the frames from before the hero's return would end sooner
    // and miss the lower bound.
    EXPECT_GE(waited, 19);
    EXPECT_LE(waited, 22);
    until(f, f->getIdleAction());
    EXPECT_EQ(f->getCurrentAction(), f->getIdleAction());
    EXPECT_FLOAT_EQ(f->getInflateProgress(), 0.f);
    EXPECT_FLOAT_EQ(f->getCurrentRadius(), 0.5f);
}

// One actor touching all along is hurt once per rehit delay; the memory
// clears when the fish starts inflating.
TEST_F(BlowFishTest, ATouchingActorIsHurtOncePerRehitDelay) {
    // The centres are 0.9 apart and the radii add up to 1, so the two circles touch even before
    // the fish grows.
    Actor* v = victim(Vec2d(0.9f, 0.f), 0.5f);
    F* f = fish();
    ASSERT_NE(f, nullptr);
    heroAt(Vec2d(1.f, 0.f));
    // The first frame takes the fish from idle to detection, the second from detection to
    // inflation.
    step();
    step();
    ASSERT_EQ(f->getCurrentAction(), f->getInflateAction());
    EXPECT_EQ(f->getHitMemoryCount(), 0u);
    step(40); // two seconds
    const int n = punches(0).count;
    // Two seconds at one hit per 0.2 s give about 10 hits. The bounds allow for a hit at the very
    // start and for delays that end between frames.
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 11);
    // The behavior's own total equals the victim's count, so it counted no hit on anyone else, the
    // hero included.
    EXPECT_EQ(f->getHitsDelivered(), u32(n));
    EXPECT_EQ(punches(0).last.level, F::StimLevel);
    EXPECT_EQ(punches(0).last.type, F::StimPunchType);
    EXPECT_EQ(punches(0).last.sender, m_fish->getRef());
    EXPECT_GE(punches(0).last.contacts, 1u);
    EXPECT_NEAR(punches(0).last.dir.x, 1.f, 1e-4f);
    (void)v;
}

// A polyline that an actor owns (a platform's, in the world as a phantom)
// is that actor's body: its owner is hurt, once per rehit delay; a polyline
// of nobody's hurts no one.
TEST_F(BlowFishTest, ATouchThroughAnOwnedPolylineHurtsItsOwner) {
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned);
        // The owner stands at (8, 8), more than 11 units away and well beyond the inflated radius
        // of 1.5, so a punch can reach it only through the wall at x = 0.9.
        Actor* owner = other(HeroFaction, Vec2d(8.f, 8.f));
        PunchLog log;
        log.listenTo(owner);
        std::unique_ptr<PolyLine> wall(new PolyLine());
        wall->addPoint(Vec2d(0.9f, -3.f));
        wall->addPoint(Vec2d(0.9f, 3.f));
        if (owned)
            wall->setOwnerActor(owner);
        wall->forceRecomputeData();
        wall->setPhysShape(new PhysShapePolyline(wall.get()));
        PhysPhantom* phantom = wall->allocShapePhantom();
        ASSERT_NE(phantom, nullptr);
        m_world.insertPhantom(phantom, 0.f);
        F* f = fish();
        ASSERT_NE(f, nullptr);
        heroAt(Vec2d(1.f, 0.f));
        step(2);
        ASSERT_EQ(f->getCurrentAction(), f->getInflateAction());
        step(40); // two seconds, the circle past the wall from its first half
        if (owned) {
            // The lower bound is one less than for the touching victim: the circle starts at 0.5
            // and must first grow to 0.9 to meet the wall.
            EXPECT_GE(log.count, 7);
            EXPECT_LE(log.count, 11);
            EXPECT_EQ(log.last.sender, m_fish->getRef());
            EXPECT_GE(log.last.contacts, 1u);
        } else {
            EXPECT_EQ(log.count, 0);
        }
        // The order matters: the fish goes first, then the phantom leaves the world and is freed,
        // and only then is the polyline destroyed, since the phantom's shape was built on it.
        m_fish.reset();
        m_world.removePhantom(phantom);
        m_world.deallocPhantom(phantom);
        wall->setOwnerActor(nullptr);
        wall.reset();
        // The log is local to this pass while the owner stays with the fixture, so the
        // registration must end before the log does.
        owner->unregisterEvent(PunchStim::GetClassCRCStatic(), &log);
        log.m_actor = nullptr;
        heroAt(Vec2d(-20.f, 0.f));
    }
}

TEST_F(BlowFishTest, APunchWhileInflatedByKind) {
    const struct {
        const char* name;
        u32 faction;
        i32 type;
        int counters;
        int answers;
    } rows[] = {
        {"enemy punch", HeroFaction, 0, 1, 0},
        {"type 7 punch", HeroFaction, 7, 0, 1},
        {"allied punch", CreatureFaction, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        F* f = fish();
        ASSERT_NE(f, nullptr);
        heroAt(Vec2d(1.f, 0.f));
        until(f, f->getInflatedIdleAction());
        ASSERT_EQ(f->getCurrentAction(), f->getInflatedIdleAction());
        EventQueryCanReceiveHit can;
        m_fish->onEvent(&can);
        EXPECT_EQ(can.getCanReceive(), 0);
        // Drops whatever the hero was sent while the fish inflated, so that the counts below come
        // from this one punch.
        m_catcher.punches.clear();
        m_catcher.answers.clear();
        PunchStim p = punch(m_hero, 1, Vec2d(1.f, 0.f), r.type);
        p.setFaction(r.faction);
        m_fish->onEvent(&p);
        EXPECT_EQ(int(m_catcher.punches.size()), r.counters);
        EXPECT_EQ(int(m_catcher.answers.size()), r.answers);
        if (r.counters) {
            EXPECT_EQ(m_catcher.punches[0].level, F::CounterPunchLevel);
            // No contacts marks this as the answer to a punch; the damage by touch carries at
            // least one.
            EXPECT_EQ(m_catcher.punches[0].contacts, 0u);
            EXPECT_NEAR(m_catcher.punches[0].direction.x, 1.f, 1e-4f);
        }
        if (r.answers) {
            EXPECT_EQ(m_catcher.answers[0], 0);
        }
        EXPECT_EQ(m_ai->getCurrentBehavior(), static_cast<AIBehavior*>(f));
        m_fish.reset();
        heroAt(Vec2d(-20.f, 0.f));
    }
}

TEST_F(BlowFishTest, TheDriftGoesHomeAndApartFromItsOwnFaction) {
    F* f = fish(1, Vec2d(0.f, 0.f));
    ASSERT_NE(f, nullptr);
    // Only the position moves; the initial position stays at the origin, which is the home the
    // fish is drawn to. The hero is still far away, so no reaction mixes with the drift.
    m_fish->setPos(Vec3d(2.f, 0.f, 0.f));
    step(20);
    EXPECT_LT(m_fish->getPos().x, 2.f) << "pulled home";
    EXPECT_LT(f->getVelocity().x, 0.f);
    m_fish.reset();

    // Beside a fish of its faction it is pushed away, not by another.
    for (u32 faction : {CreatureFaction, HeroFaction}) {
        SCOPED_TRACE(faction);
        // With no pull home and a damping factor of 1, the neighbour is the only thing left that
        // could move the fish. That is why the other faction's case can expect exactly 0.
        m_fishTpl->m_homeAttraction = 0.f;
        m_fishTpl->m_velocityDamping = 1.f;
        Actor* n = other(faction, Vec2d(-0.6f, 0.f));
        m_shapes.emplace_back(new PhysShapeCircle(0.5f));
        PhysPhantomInitCommonInfo info;
        // Centres 0.6 apart with radii of 0.5 each overlap, and the neighbour is on the left, so a
        // push away from it raises x.
        info.m_pos = Vec2d(-0.6f, 0.f);
        info.m_owner = n->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
        f = fish(1, Vec2d(0.f, 0.f));
        step(5);
        if (faction == CreatureFaction)
            EXPECT_GT(m_fish->getPos().x, 0.f);
        else
            EXPECT_EQ(m_fish->getPos().x, 0.f);
        m_fish.reset();
        // The phantom is taken out so that the second pass meets only its own neighbour, and
        // popped so that the fixture's list keeps no freed pointer.
        m_world.removePhantom(p);
        m_world.deallocPhantom(p);
        m_phantoms.pop_back();
    }
}

// Durations of 0 complete at once: nothing divides by them.
TEST_F(BlowFishTest, DurationsOfZeroCompleteAtOnce) {
    m_fishTpl->m_inflateDuration = 0.f;
    m_fishTpl->m_deflateDuration = 0.f;
    m_fishTpl->m_inflatedStayDuration = 0.f;
    F* f = fish();
    ASSERT_NE(f, nullptr);
    heroAt(Vec2d(1.f, 0.f));
    step(2);
    ASSERT_EQ(f->getCurrentAction(), f->getInflateAction());
    step();
    // Exact equality also rules out a 0 / 0, whose NaN equals nothing.
    EXPECT_EQ(f->getInflateProgress(), 1.f);
    EXPECT_FLOAT_EQ(f->getCurrentRadius(), 1.5f);
    EXPECT_EQ(f->getCurrentAction(), f->getInflatedIdleAction());
    heroAt(Vec2d(-20.f, 0.f));
    step(3);
    EXPECT_EQ(f->getInflateProgress(), 0.f);
    EXPECT_EQ(f->getCurrentAction(), f->getIdleAction());
}

// Without a circle the fish reacts but neither hurts nor changes a shape.
TEST_F(BlowFishTest, WithoutACircleItHurtsNothingAndChangesNoShape) {
    // 0 builds the fish with no phantom, 2 with a box. Neither has a radius to read, so the base
    // radius is expected to be 1 and not the box's 0.5.
    for (int body : {0, 2}) {
        SCOPED_TRACE(body);
        victim(Vec2d(0.5f, 0.f), 0.5f);
        F* f = fish(body);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getBaseRadius(), 1.f);
        heroAt(Vec2d(1.f, 0.f));
        until(f, f->getInflatedIdleAction());
        EXPECT_EQ(f->getCurrentAction(), f->getInflatedIdleAction());
        step(10);
        // Each pass adds a victim, so the last log is the one for this pass.
        EXPECT_EQ(punches(m_logs.size() - 1).count, 0);
        m_fish.reset();
        heroAt(Vec2d(-20.f, 0.f));
    }
}

TEST_F(BlowFishTest, TheRecordReadsBackAndTruncationFails) {
    // The reader needs the class in the factory to create the nested action again from the record.
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    Bor_AIBlowFishBehavior_Template tpl;
    tpl.m_inflateAction = new aitest::RecAction_Template();
    // The values differ from the defaults of 10, 0.2 and 1, so a field that was not read back
    // would show.
    tpl.m_detectRange = 7.f;
    tpl.m_rehitDelay = 0.35f;
    tpl.m_unusedFloat = 4.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIBlowFishBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing left over means that reading takes exactly as many bytes as writing produced.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_idleAction, nullptr);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_inflateAction), nullptr);
    EXPECT_EQ(back.m_detectRange, 7.f);
    EXPECT_EQ(back.m_unusedFloat, 4.f);
    EXPECT_EQ(back.m_rehitDelay, 0.35f);
    // The last word is the rehit delay.
    testsupport::Bytes tail;
    testsupport::putBEF32(tail, 0.35f);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - 4));
    // Steps of 3 against 4-byte words make the cuts fall at every offset within a word: 0, 3, 6, 9
    // leave remainders 0, 3, 2, 1. The empty record is tried too, the complete one never.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_AIBlowFishBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace blowfishtest
