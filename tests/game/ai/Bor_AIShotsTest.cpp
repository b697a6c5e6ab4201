// The game's shots and special strikes: the hunter's launch angle and
// finish marker, a bullet actor's flight to a wall or to the end of its
// time, the ejected projectile, the flying levels' stun, the lightning
// bolt's stretch and end hits, the lightning patch's markers, and the
// explosion's growing hit, debris fan, reward and Glet count.
#include <gtest/gtest.h>

#include <cmath>

#include "StrikeTestSupport.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AILightningAction.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/ai/Bor_AIShooterReceiveHitAction.h"
#include "game/ai/Bor_AiPerformLightningAction.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace {

using namespace ZOK;
using namespace striketest;

// An animated component whose animation the test declares finished.
class ShotAnimStub : public AnimatedComponent {
public:
    bool isAnimToPlayFinished() const override { return s_finished; }
    static bool s_finished;
};
bool ShotAnimStub::s_finished = false;
void addShotAnimStub(Actor& a) { a.addComponent(new ShotAnimStub()); }
void addPatch(Actor& a) { a.addComponent(new Bor_LightningPatchAIComponent()); }

class Bor_AIShotsTest : public StrikeFixture {
protected:
    void TearDown() override {
        ShotAnimStub::s_finished = false;
        StrikeFixture::TearDown();
    }
};

TEST_F(Bor_AIShotsTest, TheHuntersLaunchAngle) {
    struct Case {
        const char* name;
        Vec2d dir;
        bool flipped;
        f32 expected;
    };
    const Case cases[] = {
        {"ahead", Vec2d(1.f, 0.f), false, 0.f},
        {"ahead, flipped: pi", Vec2d(1.f, 0.f), true, MTH_PI},
        {"up", Vec2d(0.f, 1.f), false, MTH_PI * 0.5f},
        {"up, flipped: still up", Vec2d(0.f, 1.f), true, MTH_PI * 0.5f},
        {"down", Vec2d(0.f, -1.f), false, -MTH_PI * 0.5f},
        {"back: y 0 negates pi", Vec2d(-1.f, 0.f), false, -MTH_PI},
        {"past 1 clamps", Vec2d(1.0001f, 0.f), false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Bor_AIHunterLaunchBulletAction::launchAngle(c.dir, c.flipped), c.expected, 1e-5f);
    }
}

// Without a bullet to spawn nothing is launched and the actor hears of no
// bullet; the finish marker ends the action.
TEST_F(Bor_AIShotsTest, TheHunterWithoutABulletAndItsFinishMarker) {
    auto* tpl = new Bor_AIHunterLaunchBulletAction_Template();
    tpl->m_loop = 1;
    auto* hunter = striker<Bor_AIHunterLaunchBulletAction>(tpl);
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(tpl->m_finishMarker, StringID("MRK_Hit_Performed"));
    EXPECT_EQ(tpl->m_speedFactor, 1.f);
    hunter->setLaunchDir(Vec2d(1.f, 0.f));
    marker("MRK_Perform_Hit");
    strikerFrame();
    EXPECT_EQ(hunter->getLaunched(), 0u);
    EXPECT_EQ(behaviourHeard(Bor_EventHunterBulletLaunched::GetClassCRCStatic()), 0);
    EXPECT_EQ(finishedCount(), 0) << "looping";
    marker("MRK_Hit_Performed");
    strikerFrame();
    EXPECT_EQ(finishedCount(), 1);
}

// A bullet actor flies at its speed until it meets level geometry, or until
// its time runs out; then the action ends and the AI's health is 0.
TEST_F(Bor_AIShotsTest, ABulletActorFliesToTheWallOrToTheEndOfItsTime) {
    struct Case {
        const char* name;
        bool wall;
        u32 cause;
        f32 endX;
        int minFrames, maxFrames;
    };
    const Case cases[] = {
        // The bullet's circle (radius 0.5) touches the wall.
        {"into the wall at x 2", true, 1, 1.5f, 14, 16},
        {"in the open: its 3 s of life", false, 2, 18.f, 179, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        if (c.wall)
            line({Vec2d(2.f, -3.f), Vec2d(2.f, 3.f)});
        auto* tpl = new Bor_AIBasicBulletAction_Template();
        tpl->m_bullet.m_velocity = Vec2d(6.f, 0.f);
        tpl->m_bullet.m_lifeTime = 3.f;
        tpl->m_bullet.m_shape = new PhysShapeCircle(0.5f);
        auto* bullet = striker<Bor_AIBasicBulletAction>(tpl, Vec2d(0.f, 0.5f));
        ASSERT_NE(bullet, nullptr);
        const u32 flyingBefore = Bor_AIBasicBulletAction::s_inFlight;
        int frames = 0;
        while (finishedCount() == 0 && frames < 400) {
            strikerFrame();
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(Bor_AIBasicBulletAction::s_inFlight, flyingBefore + 1);
            }
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(bullet->getBullet().getEndCause(), c.cause);
        // At the wall it dies touching it; in the open it has flown every
        // frame.
        const f32 endX = c.wall ? c.endX : 6.f * f32(frames) / 60.f;
        EXPECT_NEAR(m_strikerActor->get2DPos().x, endX, c.wall ? 0.1f : 0.01f);
        EXPECT_EQ(m_strikerActor->get2DPos().y, 0.5f);
        EXPECT_EQ(m_strikerAI->getHealth(), 0);
        EXPECT_EQ(Bor_AIBasicBulletAction::s_inFlight, flyingBefore);
        m_ownedStriker.reset();
        clearAll();
    }
}

// A direction turns the bullet as it is given (its length scales the
// flight); its sender becomes the launcher.
TEST_F(Bor_AIShotsTest, ABulletTakesItsDirectionAndOwner) {
    auto* tpl = new Bor_AIBasicBulletAction_Template();
    tpl->m_bullet.m_velocity = Vec2d(6.f, 0.f);
    tpl->m_ownerFromDirection = 1;
    auto* bullet = striker<Bor_AIBasicBulletAction>(tpl);
    ASSERT_NE(bullet, nullptr);
    EventSetDirection dir;
    dir.setSender(m_hero->getRef());
    dir.setDirection(Vec2d(0.f, 2.f));
    m_strikerActor->onEvent(&dir);
    EXPECT_EQ(bullet->getBullet().getDirection(), Vec2d(0.f, 2.f));
    EXPECT_EQ(bullet->getBullet().getLauncher(), m_hero->getRef());
    strikerFrame(0.25f);
    EXPECT_NEAR(m_strikerActor->get2DPos().y, 3.5f, 1e-4f);
    // A zero direction keeps the one it has.
    dir.setDirection(Vec2d(0.f, 0.f));
    m_strikerActor->onEvent(&dir);
    EXPECT_EQ(bullet->getBullet().getDirection(), Vec2d(0.f, 2.f));
    strikerFrame(0.25f);
    EXPECT_NEAR(m_strikerActor->get2DPos().y, 6.5f, 1e-4f);
}

// The eject event gives the direction, owner and faction, and the speed
// only when the bullet's template has none; a flying projectile cannot be
// hit; the trail goes on and off with the flight.
TEST_F(Bor_AIShotsTest, TheEjectedProjectile) {
    struct Case {
        const char* name;
        Vec2d initialSpeed;
        Vec2d ejectSpeed;
        f32 expectedSpeed;
    };
    const Case cases[] = {
        {"speed from the event", Vec2d(0.f, 0.f), Vec2d(3.f, 4.f), 5.f},
        {"a zero event speed", Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), 0.f},
        {"the template's speed kept", Vec2d(2.f, 0.f), Vec2d(3.f, 4.f), 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* tpl = new Bor_AIShooterProjectileAction_Template();
        tpl->m_bullet.m_velocity = c.initialSpeed;
        tpl->m_animOffset = Vec2d(0.5f, 0.25f);
        auto* projectile =
            striker<Bor_AIShooterProjectileAction>(tpl, Vec2d(0.f, 0.5f), false, false, &addShotAnimStub);
        ASSERT_NE(projectile, nullptr);
        EXPECT_EQ(m_strikerActor->GetComponent<AnimLightComponent>()->m_extraOffset, Vec2d(0.5f, 0.25f));
        Actor* thrower = other(2, Vec2d(-1.f, 0.5f));
        Bor_EventShooterEjectActor eject;
        eject.setSender(thrower->getRef());
        eject.m_value0 = 0.f;
        eject.m_value1 = -1.f;
        eject.m_value2 = c.ejectSpeed.x;
        eject.m_value3 = c.ejectSpeed.y;
        m_strikerActor->onEvent(&eject);
        const Bor_BasicBullet& b = projectile->getBullet();
        EXPECT_EQ(b.getDirection(), Vec2d(0.f, -1.f));
        EXPECT_EQ(b.getLauncher(), thrower->getRef());
        EXPECT_EQ(b.getFaction(), 2u);
        EXPECT_EQ(b.getSpeed(), c.expectedSpeed);
        EventQueryCanReceiveHit query;
        m_strikerActor->onEvent(&query);
        EXPECT_EQ(query.getCanReceive(), 0);
        projectile->onDeactivate();
        EXPECT_EQ(m_strikerActor->GetComponent<AnimLightComponent>()->m_extraOffset, Vec2d(0.f, 0.f));
        m_ownedStriker.reset();
        clearAll();
    }
}

// The stun: a fixed time from activation whatever the animation does; or,
// once the hit animation has ended, a drawn time (ended at once by a draw
// of 0).
TEST_F(Bor_AIShotsTest, TheFlyingLevelsStun) {
    struct Case {
        const char* name;
        f32 minTime, maxTime, fixedTime;
        bool animEnds;
        f32 expectedDuration; // after the animation's end, or from activation with a fixed time
    };
    Seeder probe(0);
    const f32 r = probe.GetFloat();
    const Case cases[] = {
        {"fixed 2 s", 0.f, 0.f, 2.f, false, 2.f},
        {"fixed 2 s, the animation ending at once", 0.f, 0.f, 2.f, true, 2.f},
        {"a draw of 0 ends it with the animation", 0.f, 0.f, -1.f, true, 0.f},
        {"drawn from 1 to 3", 1.f, 3.f, -1.f, true, 1.f + 2.f * r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* tpl = new Bor_AIShooterReceiveHitAction_Template();
        tpl->m_minStunTime = c.minTime;
        tpl->m_maxStunTime = c.maxTime;
        tpl->m_fixedStunTime = c.fixedTime;
        tpl->m_stunAnim = StringID("stunned");
        auto* stun = striker<Bor_AIShooterReceiveHitAction>(tpl, Vec2d(0.f, 0.5f), false, false, &addShotAnimStub);
        ASSERT_NE(stun, nullptr);
        // The behaviour's activation drew its random number; the stun's draw
        // is the first from here.
        Seeder::resetShared(0);
        ShotAnimStub::s_finished = c.animEnds;
        const f32 dt = 1.f / 64.f;
        int frames = 0;
        while (finishedCount() == 0 && frames < 400) {
            strikerFrame(dt);
            ++frames;
        }
        // The frame that sees the animation's end draws; the time runs from
        // the next.
        const f32 took = f32(frames) * dt;
        const f32 expected = c.fixedTime > 0.f ? c.expectedDuration : c.expectedDuration + dt;
        EXPECT_NEAR(took, expected, dt * 1.01f);
        EXPECT_EQ(stun->isStunned(), c.fixedTime <= 0.f && c.expectedDuration > 0.f ? 1 : 0);
        ShotAnimStub::s_finished = false;
        m_ownedStriker.reset();
    }
    EXPECT_EQ(Bor_AIShooterReceiveHitAction::StunnedInput, 0xC0E070CEu);
}

// The bolt from the striker to its parent: scaled by the distance over its
// length, turned toward the parent, hitting at the ends asked; a parent
// gone leaves it at the start with the actor's angle and no hits; a length
// of 0 does not stretch it.
TEST_F(Bor_AIShotsTest, TheLightningBolt) {
    struct Case {
        const char* name;
        f32 boltLength;
        bool parent;
        i32 hitStart, hitEnd;
        f32 expectedScale;
        f32 expectedAngle;
        u32 expectedHits;
    };
    const f32 q = MTH_PI * 0.5f;
    const Case cases[] = {
        {"stretched up to the parent, both ends", 2.f, true, 1, 1, 2.f, q + 0.25f, 2},
        {"the end only", 4.f, true, 0, 1, 1.f, q + 0.25f, 1},
        {"no parent: no stretch, no hits", 2.f, false, 1, 1, 1.f, 0.5f, 0},
        {"no length: not stretched", 0.f, true, 1, 1, 1.f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AILightningAction_Template();
        tpl->m_boltLength = c.boltLength;
        tpl->m_angleOffset = Angle(0.25f);
        tpl->m_hitAtStart = c.hitStart;
        tpl->m_hitAtEnd = c.hitEnd;
        auto* lightning = striker<Bor_AILightningAction>(tpl, Vec2d(1.f, 1.f));
        ASSERT_NE(lightning, nullptr);
        EXPECT_EQ(lightning->getSpawner(), nullptr);
        EXPECT_GE(finishedCount(), 1) << "without a timed spawner it ends at once";
        m_strikerActor->setAngle(0.5f);
        Actor* bolt = other(1, Vec2d(0.f, 0.f));
        lightning->setBolt(bolt->getRef());
        if (c.parent)
            lightning->setParent(other(1, Vec2d(1.f, 5.f))->getRef());
        lightning->placeBolt();
        EXPECT_NEAR(bolt->get2DPos().x, 1.f, 1e-5f);
        EXPECT_NEAR(bolt->get2DPos().y, 1.f, 1e-5f);
        EXPECT_NEAR(bolt->getAngle(), c.expectedAngle, 1e-5f);
        EXPECT_NEAR(bolt->getScale().x, c.expectedScale, 1e-5f);
        EXPECT_EQ(lightning->getHitsSent(), c.expectedHits);
        EXPECT_EQ(m_stims->getQueuedCount(), c.expectedHits);
        m_stims->update(0.f);
        m_ownedStriker.reset();
        clearAll();
    }
    const Bor_AILightningAction_Template d;
    EXPECT_EQ(d.m_hitLevel, 1u);
    EXPECT_EQ(d.m_hitType, 4u);
    EXPECT_EQ(d.m_startHitRadius, 1.5f);
    EXPECT_EQ(d.m_endHitRadius, 0.5f);
}

TEST_F(Bor_AIShotsTest, TheLightningPatchsMarkers) {
    auto* action = striker<Bor_AiPerformLightningAction>(new Bor_AiPerformLightningAction_Template(), Vec2d(0.f, 0.5f),
                                                         false, false, &addPatch);
    ASSERT_NE(action, nullptr);
    Bor_LightningPatchAIComponent* patch = action->getPatch();
    ASSERT_NE(patch, nullptr);
    marker("MRK_Flame_Start");
    marker("MRK_Charge_Start");
    marker("MRK_Other");
    typedef Bor_LightningPatchAIComponent P;
    EXPECT_EQ(patch->getHead().m_state, P::PartState_Start) << "opened";
    EXPECT_EQ(patch->getBody().m_state, P::PartState_Start);
    EXPECT_EQ(patch->getTail().m_state, P::PartState_Start) << "charged";
    marker("MRK_Flame_Stop");
    EXPECT_EQ(patch->getHead().m_state, P::PartState_End) << "through its closing phase";
    EXPECT_EQ(patch->getTail().m_state, P::PartState_End);
    action->onDeactivate();
    EXPECT_EQ(patch->getHead().m_state, P::PartState_Off) << "at once";
    EXPECT_EQ(patch->getBody().m_state, P::PartState_Off);
    EXPECT_EQ(patch->getTail().m_state, P::PartState_Off);
    EXPECT_EQ(Bor_AiPerformLightningAction_Template().m_animName, StringID("hit"));
}

// The growing hit: one pooled stim a frame while it grows, none at all
// without a growth time.
TEST_F(Bor_AIShotsTest, TheExplosionsGrowingHit) {
    struct Case {
        const char* name;
        f32 growDuration;
        u32 expectedHits;
        f32 expectedRadius;
    };
    const Case cases[] = {
        {"no growth: no hit", 0.f, 0, 0.25f},
        {"0.5 s at 0.125 s frames", 0.5f, 4, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* tpl = new Bor_AIExplodeAction_Template();
        tpl->m_startRadius = 0.25f;
        tpl->m_endRadius = 2.f;
        tpl->m_growDuration = c.growDuration;
        tpl->m_removeActor = 0;
        auto* boom = striker<Bor_AIExplodeAction>(tpl);
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(m_strikerAI->getHealth(), 0);
        for (int i = 0; i < 8; ++i) {
            strikerFrame(0.125f);
            m_stims->update(0.f);
        }
        EXPECT_EQ(boom->getHitsSent(), c.expectedHits);
        EXPECT_EQ(boom->getRadius(), c.expectedRadius);
        EXPECT_GE(finishedCount(), 1) << "grown, without an animation or removal";
        m_ownedStriker.reset();
    }
}

// Three debris over the default full turn leave at 0, pi and 2 pi: the
// first and the last overlap; a failed spawn still turns the fan.
TEST_F(Bor_AIShotsTest, TheDebrisFan) {
    struct Case {
        const char* name;
        u32 count;
        f32 spread, start;
        std::vector<f32> angles;
    };
    const f32 pi = MTH_PI;
    const Case cases[] = {
        {"three over the full turn", 3, 2.f * pi, 0.f, {0.f, pi, 2.f * pi}},
        {"one: the start alone", 1, 2.f * pi, 0.5f, {0.5f}},
        {"three up over a half turn", 3, pi * 0.5f, pi * 0.25f, {pi * 0.25f, pi * 0.5f, pi * 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIExplodeAction_Template();
        tpl->m_debrisPath = Path("world/none/debris.act");
        tpl->m_debrisCount = c.count;
        tpl->m_debrisSpread = Angle(c.spread);
        tpl->m_debrisStartAngle = Angle(c.start);
        auto* boom = striker<Bor_AIExplodeAction>(tpl);
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->hasDebris(), 1);
        EXPECT_EQ(boom->getDebrisSpawned(), 0u) << "no such template";
        ASSERT_EQ(boom->getDebrisDirections().size(), c.angles.size());
        for (u32 i = 0; i < c.angles.size(); ++i) {
            EXPECT_NEAR(boom->getDebrisDirections()[i].x, std::cos(c.angles[i]), 1e-4f) << i;
            EXPECT_NEAR(boom->getDebrisDirections()[i].y, std::sin(c.angles[i]), 1e-4f) << i;
        }
        m_ownedStriker.reset();
    }
}

// The reward: as many as the last hit's level gives, to the last attacker,
// along the hit; none for a level outside the list or without an attacker;
// the Glet count query gets the largest amount.
TEST_F(Bor_AIShotsTest, TheExplosionsReward) {
    struct Case {
        const char* name;
        bool hit;
        u32 level;
        bool sent;
        u32 expectedCount;
    };
    const Case cases[] = {
        {"level 2 gives 2", true, 2, true, 2},
        {"level 3 gives 4", true, 3, true, 4},
        {"level 3 is past a list of two", true, 3, false, 0},
        {"no attacker", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AIExplodeAction_Template();
        auto* glets = new Bor_EventSpawnRewardGlet();
        glets->m_forPlayersOnly = 0;
        tpl->setRewardEvent(glets);
        if (c.level == 3 && !c.sent)
            tpl->m_rewardByHitLevel.resize(2);
        auto* boom = striker<Bor_AIExplodeAction>(tpl);
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->getRewardsSent(), 0u) << "no hit before its activation";
        if (c.hit) {
            PunchStim p;
            p.setSender(m_hero->getRef());
            p.setLevel(c.level);
            p.setDirection(Vec2d(0.f, 1.f));
            m_strikerAI->receiveHit(&p, 0, 0);
        }
        const u32 before = m_game->getRewardRequestCount();
        boom->onDeactivate();
        boom->onActivate();
        EXPECT_EQ(boom->getRewardsSent(), c.sent ? 1u : 0u);
        EXPECT_EQ(m_game->getRewardRequestCount() - before, c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(m_game->lastEarner, m_hero->getRef());
            EXPECT_EQ(m_game->lastAxis, Vec2d(0.f, 1.f));
            EXPECT_EQ(m_game->lastNumRewards, c.expectedCount);
        }
        Bor_EventQueryGletCount query;
        m_strikerActor->onEvent(&query);
        EXPECT_EQ(query.m_firstCount, tpl->getLargestReward());
        EXPECT_EQ(tpl->getLargestReward(), tpl->m_rewardByHitLevel.size() == 2 ? 1u : 4u) << "the largest of the list";
        m_ownedStriker.reset();
    }
}

TEST_F(Bor_AIShotsTest, TheTemplatesRecords) {
    Bor_AIExplodeAction_Template e;
    EXPECT_EQ(e.m_endRadius, 1.f);
    EXPECT_EQ(e.m_removeActor, 1);
    EXPECT_NEAR(e.m_debrisSpread.ToRadians(), 2.f * MTH_PI, 1e-6f);
    ASSERT_EQ(e.m_rewardByHitLevel.size(), 4u);
    e.m_startRadius = 0.5f;
    e.m_growDuration = 0.3f;
    e.m_hitType = -1;
    e.m_debrisPath = Path("world/demo/actors/debris.act");
    e.m_debrisCount = 3;
    e.setRewardEvent(new Bor_EventSpawnRewardGlet());
    e.m_rewardByHitLevel.push_back(9);
    Bor_AIExplodeAction_Template eBack;
    const std::vector<u8> bytes = writeRecord(e);
    ASSERT_EQ(readRecord(bytes, eBack).cause, ReadFailureCause::None);
    EXPECT_EQ(eBack.m_startRadius, 0.5f);
    EXPECT_EQ(eBack.m_growDuration, 0.3f);
    EXPECT_EQ(eBack.m_hitType, -1);
    EXPECT_EQ(eBack.m_debrisCount, 3u);
    EXPECT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(eBack.m_rewardEvent), nullptr);
    ASSERT_EQ(eBack.m_rewardByHitLevel.size(), 5u);
    EXPECT_EQ(eBack.m_rewardByHitLevel[4], 9u);
    // A count of 2^20 levels with none behind it fails the read.
    std::vector<u8> claimed(bytes.begin(), bytes.end() - 4 * 6);
    for (u8 b : {0x00, 0x10, 0x00, 0x00})
        claimed.push_back(b);
    Bor_AIExplodeAction_Template claimedBack;
    EXPECT_NE(readRecord(claimed, claimedBack).cause, ReadFailureCause::None);

    Bor_AIShooterProjectileAction_Template p;
    p.m_bullet.m_velocity = Vec2d(1.f, 2.f);
    p.m_animOffset = Vec2d(3.f, 4.f);
    Bor_AIShooterProjectileAction_Template pBack;
    ASSERT_EQ(readRecord(writeRecord(p), pBack).cause, ReadFailureCause::None);
    EXPECT_EQ(pBack.m_bullet.m_velocity, Vec2d(1.f, 2.f));
    EXPECT_EQ(pBack.m_animOffset, Vec2d(3.f, 4.f));

    Bor_AIShooterReceiveHitAction_Template s;
    EXPECT_EQ(s.m_fixedStunTime, -1.f);
    s.m_minStunTime = 1.f;
    s.m_maxStunTime = 2.f;
    s.m_stunAnim = StringID("stun");
    Bor_AIShooterReceiveHitAction_Template sBack;
    ASSERT_EQ(readRecord(writeRecord(s), sBack).cause, ReadFailureCause::None);
    EXPECT_EQ(sBack.m_maxStunTime, 2.f);
    EXPECT_EQ(sBack.m_stunAnim, StringID("stun"));

    Bor_AILightningAction_Template l;
    l.m_boltLength = 3.f;
    l.m_endHitOffset = Vec2d(0.f, 1.f);
    Bor_AILightningAction_Template lBack;
    ASSERT_EQ(readRecord(writeRecord(l), lBack).cause, ReadFailureCause::None);
    EXPECT_EQ(lBack.m_boltLength, 3.f);
    EXPECT_EQ(lBack.m_endHitOffset, Vec2d(0.f, 1.f));

    Bor_AIHunterLaunchBulletAction_Template h;
    h.m_bulletPath = Path("world/demo/actors/seed.act");
    h.m_speedFactor = 2.f;
    Bor_AIHunterLaunchBulletAction_Template hBack;
    const std::vector<u8> hBytes = writeRecord(h);
    ASSERT_EQ(readRecord(hBytes, hBack).cause, ReadFailureCause::None);
    EXPECT_EQ(hBack.m_speedFactor, 2.f);
    EXPECT_EQ(hBack.m_bulletPath, Path("world/demo/actors/seed.act"));
    std::vector<u8> cut(hBytes.begin(), hBytes.end() - 3);
    Bor_AIHunterLaunchBulletAction_Template cutBack;
    EXPECT_NE(readRecord(cut, cutBack).cause, ReadFailureCause::None);
}

} // namespace
