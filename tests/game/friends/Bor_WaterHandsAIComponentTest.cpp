// The water hands on a real pool: a hand's moves in each mode, the fade of
// a hand that rises from its home, the strike's end point and the miss that
// overshoots, the punch on two hit points and the catch, drag and kill on
// one, the trigger that never lets a second hand grab a grabbed player, the
// release, and the one hit that kills the creature: the caught let go, a
// Glet reward for the hitter, and the death saved with checkpoints (linked
// hands included) so that a reloaded checkpoint disables it.
#include "game/friends/Bor_WaterHandsAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace waterhandstest {
namespace {

using namespace ZOK;
using Hands = Bor_WaterHandsAIComponent;
using Slot = Hands::SlotAttack;

constexpr f32 Dt = 1.f / 60.f;
const Vec2d SnapOffset(0.f, 0.5f); // the snap bone, above the hand's origin

// The hero's side of the hands' protocol: his answers to the dead and
// caught queries, and what the hands send him.
class HeroAnswers final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(e))
            q->setIsDead(dead ? 1 : 0);
        else if (EventQueryIsCaught* c = DynamicCast<EventQueryIsCaught>(e))
            c->m_caught = caught ? 1 : 0;
        else if (DynamicCast<Bor_EventHandsCaught>(e)) {
            caught = true;
            ++catches;
        } else if (DynamicCast<Bor_EventHandsRelease>(e)) {
            caught = false;
            ++releases;
        } else if (DynamicCast<Bor_EventInstantKill>(e))
            ++kills;
        else if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            ++punches;
            lastPunchType = p->m_receiveHitType;
        }
    }
    bool dead = false, caught = false;
    u32 catches = 0, releases = 0, kills = 0, punches = 0;
    i32 lastPunchType = -1;
};

class Bor_WaterHandsAIComponentTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        Seeder::resetShared(0);
        m_regions = std::make_unique<RegionsManager>();
        // The pool: x -10..10, y -4..0.
        m_pool = std::make_unique<PolyLine>();
        for (const Vec2d& v : {Vec2d(-10.f, -4.f), Vec2d(10.f, -4.f), Vec2d(10.f, 0.f), Vec2d(-10.f, 0.f)})
            m_pool->addPoint(v);
        m_pool->setLoop(1);
        m_pool->forceRecomputeData();
        m_regions->addRegion(m_pool->getRef(), StringID(Hands::SwimRegionId), DepthRange(0.f));
        m_skeleton.addBone(StringID("root"));
        m_skeleton.addBone(StringID(Hands::SnapBoneId));
        Player* first = m_game->getPlayer(0);
        first->setCurrentActor(m_hero->getRef());
        first->setActive(1);
        hitPoints(3);
        for (u32 crc : {EventQueryIsDead::GetClassCRCStatic(), EventQueryIsCaught::GetClassCRCStatic(),
                        Bor_EventHandsCaught::GetClassCRCStatic(), Bor_EventHandsRelease::GetClassCRCStatic(),
                        Bor_EventInstantKill::GetClassCRCStatic(), PunchStim::GetClassCRCStatic()})
            m_hero->registerEvent(crc, &m_answers);
        heroAt(Vec2d(3.f, -0.5f));
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_health = 10;
        m_tpl.m_useAnimVariants = 0;
    }
    void TearDown() override {
        for (u32 crc : {EventQueryIsDead::GetClassCRCStatic(), EventQueryIsCaught::GetClassCRCStatic(),
                        Bor_EventHandsCaught::GetClassCRCStatic(), Bor_EventHandsRelease::GetClassCRCStatic(),
                        Bor_EventInstantKill::GetClassCRCStatic(), PunchStim::GetClassCRCStatic()})
            m_hero->unregisterEvent(crc, &m_answers);
        m_creatures.clear();
        m_hands.clear();
        m_pool.reset();
        m_regions.reset();
        CreatureFixture::TearDown();
    }
    void hitPoints(i32 n) { static_cast<Bor_Player*>(m_game->getPlayer(0))->m_hitPoints = n; }
    void heroAt(const Vec2d& p) { m_hero->setPos(Vec3d(p.x, p.y, 0.f)); }
    // The creature at the pool's bottom, its water found.
    Hands* creature(const Vec2d& at = Vec2d(0.f, -3.f), bool animated = false) {
        m_creatures.push_back(std::make_unique<Actor>());
        Actor& a = *m_creatures.back();
        a.setPos(Vec3d(at.x, at.y, 0.f));
        if (animated) { // for its Hit and Death
            auto* anim = new AnimLightComponent();
            a.addComponent(anim);
            anim->setActor(&a);
        }
        Hands* h = zoktest::addLoadedComponent<Hands>(a, m_tpl);
        h->onBecomeActive();
        EXPECT_EQ(h->getWaterPolyline(), m_pool->getRef());
        return h;
    }
    // A hand actor with a snap bone posed SnapOffset above it.
    Actor* hand(const Vec2d& at) {
        m_hands.push_back(std::make_unique<Actor>());
        Actor* a = m_hands.back().get();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        auto* anim = new AnimLightComponent();
        a->addComponent(anim);
        anim->setActor(a);
        a->setFlag(Pickable::Flag_PhysicalReady, true);
        anim->setSkeleton(&m_skeleton);
        anim->setLoaded(1);
        poseBone(a);
        return a;
    }
    static void poseBone(Actor* a) {
        AnimLightComponent* anim = a->GetComponent<AnimLightComponent>();
        anim->getBones()[1].m_pos = a->get2DPos() + SnapOffset;
    }
    // One frame of the creature, the hands' bones following them.
    void frame(Hands* h) {
        for (auto& a : m_hands)
            poseBone(a.get());
        h->Update(Dt);
    }
    void marker(Actor* from) {
        AnimGameplayEvent e;
        e.m_name = StringID("MRK_Catch");
        e.setSender(from->getRef());
        from->onEvent(&e);
    }

    std::unique_ptr<RegionsManager> m_regions;
    std::unique_ptr<PolyLine> m_pool;
    AnimSkeleton m_skeleton;
    HeroAnswers m_answers;
    Bor_WaterHandsAIComponent_Template m_tpl;
    std::vector<std::unique_ptr<Actor>> m_creatures;
    std::vector<std::unique_ptr<Actor>> m_hands;
};

TEST_F(Bor_WaterHandsAIComponentTest, TheTemplateDefaultsAndTheLinkedHandsIdleAtTheirPlace) {
    const Bor_WaterHandsAIComponent_Template defaults;
    EXPECT_EQ(defaults.m_trackSpeed, 2.f);
    EXPECT_EQ(defaults.m_moveSpeed, 3.f);
    EXPECT_EQ(defaults.m_strikeReach, 2.5f);
    EXPECT_EQ(defaults.m_useAnimVariants, 1);
    Hands* h = creature();
    EXPECT_EQ(h->getAnimVariantCount(), 1u) << "variants off";
    EXPECT_EQ(h->getDetectRange(), 20.f);
    Actor* a = hand(Vec2d(-2.f, -2.f));
    h->newLinkAttack(a);
    ASSERT_EQ(h->getSlots().size(), 1u);
    const Slot& s = h->getSlots()[0];
    EXPECT_EQ(s.state, Hands::State_Idle);
    EXPECT_FALSE(s.isSpawned);
    EXPECT_EQ(s.homePos, Vec2d(0.f, -3.f));
    // Idle: it bobs 0.1 about where it was bound.
    heroAt(Vec2d(50.f, 5.f)); // out of the water: nobody to hunt
    f32 lo = 1.f, hi = -1.f;
    for (int i = 0; i < 240; ++i) { // a whole period of sin(2t) and more
        frame(h);
        lo = std::min(lo, a->get2DPos().y + 2.f);
        hi = std::max(hi, a->get2DPos().y + 2.f);
    }
    EXPECT_NEAR(hi, 0.1f, 0.01f);
    EXPECT_NEAR(lo, -0.1f, 0.01f);
    EXPECT_EQ(a->get2DPos().x, -2.f);
}

// In reach: inside the creature's water and within its range (equal
// counts); a frame keeps its answers for the hands that ask again, and the
// next frame asks afresh: a range cut between two frames, the hero not
// moving, sends his hand to wait.
TEST_F(Bor_WaterHandsAIComponentTest, InReachNeedsTheWaterAndTheRangeAskedAfreshEachFrame) {
    Hands* h = creature(); // at (0, -3)
    h->setDetectRange(4.f);
    const struct {
        const char* what;
        Vec2d at;
        bool inReach;
    } cases[] = {
        {"in the water, near", Vec2d(3.f, -0.5f), true},
        {"in the water, at the range", Vec2d(4.f, -3.f), true},
        {"in the water, past the range", Vec2d(4.5f, -3.f), false},
        {"in range, above the water", Vec2d(0.f, 0.5f), false},
        {"far out of the water", Vec2d(50.f, 5.f), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heroAt(c.at);
        EXPECT_EQ(h->isInReach(m_hero), c.inReach);
    }

    h->setDetectRange(20.f);
    h->newLinkAttack(hand(Vec2d(-5.f, -2.f)));
    heroAt(Vec2d(3.f, -0.5f));
    frame(h);
    const Slot& s = h->getSlots()[0];
    ASSERT_EQ(s.state, Hands::State_Track) << "detected and followed";
    const Vec2d followed = s.leadPos;
    frame(h);
    EXPECT_EQ(s.state, Hands::State_Track);
    EXPECT_NE(s.leadPos, followed) << "still following";
    h->setDetectRange(1.f);
    frame(h);
    EXPECT_EQ(s.state, Hands::State_Wait) << "out of reach in the next frame";
}

TEST_F(Bor_WaterHandsAIComponentTest, MoveHandInEachMode) {
    m_tpl.m_trackSpeed = 2.f;
    m_tpl.m_moveSpeed = 3.f;
    Hands* h = creature();
    h->newLinkAttack(hand(Vec2d(0.f, -2.f)));
    Slot& s = h->getSlots()[0];
    Actor* a = s.hand.getActor();
    const struct Row {
        const char* name;
        u32 state;
        Vec2d target;
        f32 dt;
        bool moves;
        Vec2d lead, at;
    } rows[] = {
        // The lead point goes a tenth of the way, capped by the speed; the
        // hand a tenth of the way to the lead point.
        {"track, slow enough", Hands::State_Track, Vec2d(1.f, -2.f), 1.f, true, Vec2d(0.1f, -2.f), Vec2d(0.01f, -2.f)},
        {"track, capped", Hands::State_Track, Vec2d(10.f, -2.f), 0.1f, true, Vec2d(0.2f, -2.f), Vec2d(0.02f, -2.f)},
        {"return, its own speed", Hands::State_ReturnHome, Vec2d(10.f, -2.f), 0.1f, true, Vec2d(0.3f, -2.f),
         Vec2d(0.03f, -2.f)},
        {"track never arrives", Hands::State_Track, Vec2d(0.05f, -2.f), 1.f, true, Vec2d(0.005f, -2.f),
         Vec2d(0.0005f, -2.f)},
        {"return arrived", Hands::State_ReturnHome, Vec2d(0.05f, -2.f), 1.f, false, Vec2d(0.f, -2.f), Vec2d(0.f, -2.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        a->setPos(Vec3d(0.f, -2.f, 0.f));
        s.leadPos = Vec2d(0.f, -2.f);
        s.state = r.state;
        s.targetPos = r.target;
        EXPECT_EQ(h->moveHand(s, r.dt, 0.1f), r.moves);
        EXPECT_NEAR(s.leadPos.x, r.lead.x, 1e-5f);
        EXPECT_NEAR(a->get2DPos().x, r.at.x, 1e-5f);
        EXPECT_NEAR(a->get2DPos().y, r.at.y, 1e-5f);
    }
}

TEST_F(Bor_WaterHandsAIComponentTest, ARisingHandIsInvisibleNearHomeAndOpaqueFromOneUnit) {
    Hands* h = creature();
    heroAt(Vec2d(50.f, 5.f));
    Actor* a = hand(Vec2d(0.f, -3.f));
    h->newLinkAttack(a);
    Slot& s = h->getSlots()[0];
    s.isSpawned = true; // as a spawned one: it fades by its distance from home
    s.state = Hands::State_None;
    for (const auto& [d, alpha] : std::vector<std::pair<f32, f32>>{
             {0.f, 0.f}, {0.09f, 0.f}, {0.1f, 0.f}, {0.55f, 0.5f}, {0.999f, 0.999f}, {1.f, 1.f}, {3.f, 1.f}}) {
        a->setPos(Vec3d(0.f, -3.f + d, 0.f));
        frame(h);
        EXPECT_NEAR(s.alpha, alpha, 2e-3f) << d;
        EXPECT_NEAR(a->GetComponent<AnimLightComponent>()->getAlpha(), s.alpha, 1e-6f);
    }
}

// Track to the hero, wind up, strike and hold on a marker: the end point of
// the strike puts the snap bone on him, and his hit points decide.
TEST_F(Bor_WaterHandsAIComponentTest, TheStrikeEndsWithTheSnapBoneOnTheTargetThenPunchesOrCatches) {
    for (const i32 points : {3, 2, 1}) {
        SCOPED_TRACE(points);
        m_answers = HeroAnswers();
        hitPoints(points);
        heroAt(Vec2d(3.f, -0.5f));
        m_creatures.clear();
        m_hands.clear();
        Hands* h = creature();
        Actor* a = hand(Vec2d(2.f, -2.f));
        h->newLinkAttack(a);
        Slot& s = h->getSlots()[0];
        frame(h);
        ASSERT_EQ(s.state, Hands::State_Track) << "the free hand takes the swimmer";
        EXPECT_EQ(s.target, m_hero->getRef());
        // It closes in until it is on him (tracking never stops short).
        for (int i = 0; i < 2000 && s.state == Hands::State_Track; ++i)
            frame(h);
        ASSERT_EQ(s.state, Hands::State_Anticipate);
        EXPECT_TRUE(s.isGrabbing);
        for (int i = 0; i < 100 && s.state == Hands::State_Anticipate; ++i)
            frame(h);
        ASSERT_EQ(s.state, Hands::State_Strike);
        EXPECT_EQ(s.strikeFrames, 9u);
        for (int i = 0; i < 20; ++i)
            frame(h);
        EXPECT_EQ(s.strikeFrames, 0u);
        EXPECT_FALSE(s.missed);
        // Each frame puts the hand a step fewer from where its snap bone
        // touches him: the last leaves it one step short.
        EXPECT_GT(s.strikeStep, 0.f);
        EXPECT_NEAR((a->get2DPos() + SnapOffset - m_hero->get2DPos()).norm(), s.strikeStep, 1e-3f);
        EXPECT_EQ(h->getStrikeCount(), 1u);
        marker(a);
        ASSERT_EQ(s.state, Hands::State_HitHold);
        EXPECT_EQ(m_answers.punches, points >= 2 ? 1u : 0u);
        EXPECT_EQ(m_answers.catches, points == 1 ? 1u : 0u);
        if (points >= 2) {
            EXPECT_EQ(m_answers.lastPunchType, 3);
            EXPECT_FALSE(s.isCatching);
        }
        // Held, then dragged home: a caught hero goes with the hand and dies
        // there.
        for (int i = 0; i < 3000 && s.state != Hands::State_ReturnToStart && s.state != Hands::State_Idle; ++i) {
            frame(h);
            if (points == 1 && s.state == Hands::State_DragHome) {
                // On the snap bone as the frame found it.
                EXPECT_EQ(m_hero->get2DPos(), a->GetComponent<AnimLightComponent>()->getBones()[1].m_pos);
            }
        }
        EXPECT_EQ(m_answers.kills, points == 1 ? 1u : 0u);
        if (points == 1) {
            EXPECT_LT((m_hero->get2DPos() - (Vec2d(0.f, -3.f) + SnapOffset)).norm(), 0.25f) << "at the root";
        }
        EXPECT_FALSE(s.target.isValid()) << "a linked hand forgets its target";
    }
}

TEST_F(Bor_WaterHandsAIComponentTest, AStrikeWhoseTargetGotAwayOvershootsAndMisses) {
    m_tpl.m_strikeReach = 1.f;
    Hands* h = creature();
    Actor* a = hand(Vec2d(2.f, -2.f));
    h->newLinkAttack(a);
    Slot& s = h->getSlots()[0];
    frame(h);
    for (int i = 0; i < 2000 && s.state != Hands::State_Strike; ++i)
        frame(h);
    ASSERT_EQ(s.state, Hands::State_Strike);
    const Vec2d windUp = s.catchPos;
    heroAt(m_hero->get2DPos() + Vec2d(3.f, 0.f)); // away
    frame(h);
    EXPECT_TRUE(s.missed);
    EXPECT_EQ(s.state, Hands::State_Overreach);
    for (int i = 0; i < 20; ++i)
        frame(h);
    EXPECT_NEAR((s.targetPos - windUp).norm(), 1.f, 1e-4f) << "one strike reach past the wind-up point";
    EXPECT_EQ(s.strikeFrames, 0u);
    EXPECT_NEAR((a->get2DPos() - s.targetPos).norm(), s.strikeStep, 1e-3f) << "the lunge's last step short of it";
    marker(a);
    EXPECT_EQ(s.state, Hands::State_HitHold);
    EXPECT_FALSE(s.isCatching);
    EXPECT_EQ(m_answers.punches + m_answers.catches, 0u) << "a miss touches nobody";
}

TEST_F(Bor_WaterHandsAIComponentTest, ASecondHandNeverGrabsAGrabbedPlayerAndAReleaseSendsEveryHandBack) {
    Hands* h = creature();
    Actor* first = hand(Vec2d(3.f, -0.5f)); // on him
    Actor* second = hand(Vec2d(-3.f, -1.f));
    h->newLinkAttack(first);
    h->newLinkAttack(second);
    EventTrigger t;
    t.setSender(first->getRef());
    t.setActivator(m_hero->getRef());
    first->onEvent(&t);
    EXPECT_EQ(h->getSlots()[0].state, Hands::State_Anticipate);
    EXPECT_TRUE(h->getSlots()[0].isGrabbing);
    EXPECT_FALSE(h->isAvailable(m_hero)) << "grabbed";
    t.setSender(second->getRef());
    second->onEvent(&t);
    EXPECT_EQ(h->getSlots()[1].state, Hands::State_Idle) << "the second stays put";
    EXPECT_FALSE(h->getSlots()[1].target.isValid());
    // The player's release: every hand that is doing anything goes back.
    Bor_EventHandsRelease release;
    release.setSender(m_hero->getRef());
    h->getActor()->onEvent(&release);
    EXPECT_EQ(h->getSlots()[0].state, Hands::State_ReturnToStart);
    EXPECT_EQ(h->getSlots()[1].state, Hands::State_ReturnToStart);
    // A creature gone before its hands leaves them nothing to call.
    m_creatures.clear();
    marker(first);
    first->onEvent(&t);
    for (const auto& r : first->getRegisteredEvents())
        EXPECT_TRUE(r.m_listeners.empty());
}

// One hit kills: the caught hero let go, the Glet reward for the hitter, the
// death saved at once (linked hands never leave) and disabling the creature
// when its checkpoint is reloaded.
TEST_F(Bor_WaterHandsAIComponentTest, OneHitKillsReleasesTheCaughtRewardsAndIsSavedThroughACheckpoint) {
    hitPoints(1);
    Hands* h = creature(Vec2d(0.f, -3.f), true);
    Actor* a = hand(Vec2d(2.f, -2.f));
    h->newLinkAttack(a);
    Slot& s = h->getSlots()[0];
    frame(h);
    for (int i = 0; i < 3000 && s.state != Hands::State_Strike; ++i)
        frame(h);
    for (int i = 0; i < 10; ++i)
        frame(h);
    marker(a);
    ASSERT_TRUE(m_answers.caught);
    PunchStim hit = punch(m_hero, 0);
    h->getActor()->onEvent(&hit);
    EXPECT_TRUE(h->isDying());
    EXPECT_FALSE(m_answers.caught) << "released";
    EXPECT_EQ(m_answers.releases, 1u);
    EXPECT_EQ(m_game->lastEarner, m_hero->getRef()) << "the hitter earns the Glets";
    EXPECT_EQ(s.state, Hands::State_ReturnHome);
    EXPECT_TRUE(h->isDeadSaved()) << "saved at the killing hit";
    // A second hit does nothing more.
    m_game->lastEarner = ObjectRef();
    h->getActor()->onEvent(&hit);
    EXPECT_FALSE(m_game->lastEarner.isValid());
    for (int i = 0; i < 600; ++i)
        frame(h);
    EXPECT_EQ(h->getHealth(), 0);
    EXPECT_EQ(m_answers.kills, 0u) << "let go before the root";
    EXPECT_FALSE(h->isDead()) << "a linked hand stays: dying for good";

    const testsupport::Bytes saved = testsupport::writeRecord(*h, ESerializeFlag_CheckpointWrite);
    Hands* reloaded = creature(Vec2d(1.f, -3.f));
    EXPECT_FALSE(reloaded->isDeadSaved());
    ASSERT_FALSE(testsupport::readRecord(*reloaded, saved, ESerializeFlag_CheckpointRead).failed);
    EXPECT_TRUE(reloaded->isDeadSaved());
    reloaded->onCheckpointLoaded();
    EXPECT_FALSE(reloaded->getActor()->isEnabled());
    // A live one stays.
    Hands* alive = creature(Vec2d(2.f, -3.f));
    const testsupport::Bytes live = testsupport::writeRecord(*alive, ESerializeFlag_CheckpointWrite);
    ASSERT_FALSE(testsupport::readRecord(*alive, live, ESerializeFlag_CheckpointRead).failed);
    alive->onCheckpointLoaded();
    EXPECT_TRUE(alive->getActor()->isEnabled());
}

// Without linked hands, with no hand path: the spawn yields nothing.
TEST_F(Bor_WaterHandsAIComponentTest, WithoutLinkedHandsOrAHandPathNothingIsSpawned) {
    Hands* h = creature();
    frame(h);
    EXPECT_TRUE(h->getSlots().empty());
    // A creature with no hand at all dies at once on its hit.
    PunchStim hit = punch(m_hero, 0);
    h->getActor()->onEvent(&hit);
    frame(h);
    EXPECT_TRUE(h->isDead());
    EXPECT_TRUE(h->isDeadSaved());
}

} // namespace
} // namespace waterhandstest
