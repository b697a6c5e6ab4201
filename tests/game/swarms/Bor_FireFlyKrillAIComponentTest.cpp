// The firefly krill flock and its spawner: the template records and the
// counts fixed at load, the particles' thresholds, the targets' layouts and
// spin, the life clock near and away from a spawner, Follow's entry and the
// flock's end, separation and friction, the mesh, the light it drives, the
// one-flock-a-player matching, and the spawner's registry and hand-over.
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameStartupManagers.h"

namespace fireflykrilltest {
namespace {

using namespace ZOK;
using Krill = Bor_FireFlyKrillAIComponent;
using Spawner = Bor_FireFlyKrillSpawnerComponent;
constexpr f32 Pi = 3.14159265358979f;

// Shared setup for the flock tests. A test edits the templates first and then calls the helpers,
// because they load a component from the template as it stands at that moment. The flocks and the
// spawners are also listed in static registries that outlive a test, so a test must not leave
// actors behind.
class FireFlyKrillTest : public ::testing::Test {
protected:
    // Destroying the actors takes their flocks and spawners out of the static lists, so the next
    // test starts with empty ones. A leftover spawner at the origin would give birth to particles
    // in a test that counts on being away from one.
    void TearDown() override {
        m_actors.clear();
        m_spawners.clear();
    }
    // The actor's place in m_actors is its order of creation, flocks and players alike, and some
    // tests reset a slot by that number. The pointers stay good while the vector grows because it
    // holds unique_ptrs.
    Actor* actor(Vec2d at) {
        m_actors.push_back(std::make_unique<Actor>());
        m_actors.back()->setPos(Vec3d(at.x, at.y, 0.f));
        return m_actors.back().get();
    }
    // A flock (with an abyss light when asked), loaded and active.
    Krill* krill(Vec2d at, bool withLight = false) {
        Actor* a = actor(at);
        // The light goes on the actor before the flock component, so it is already there when the
        // flock loads and becomes active.
        if (withLight)
            zoktest::addLoadedComponent<Bor_AbyssLightComponent>(*a, m_lightTpl);
        Krill* k = zoktest::addLoadedComponent<Krill>(*a, m_tpl);
        k->onBecomeActive();
        return k;
    }
    // Spawners are kept apart from m_actors so that adding one does not shift the slots of the
    // flocks and players, and so that one can be destroyed on its own.
    Spawner* spawner(Vec2d at) {
        m_spawners.push_back(std::make_unique<Actor>());
        m_spawners.back()->setPos(Vec3d(at.x, at.y, 0.f));
        Spawner* s = zoktest::addLoadedComponent<Spawner>(*m_spawners.back(), m_spawnerTpl);
        s->onBecomeActive();
        return s;
    }

    // The id servers are declared ahead of the actors, so they are destroyed after them.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    Bor_FireFlyKrillAIComponent_Template m_tpl;
    Bor_FireFlyKrillSpawnerComponent_Template m_spawnerTpl;
    Bor_AbyssLightComponent_Template m_lightTpl;
    std::vector<std::unique_ptr<Actor>> m_actors;
    std::vector<std::unique_ptr<Actor>> m_spawners;
};

TEST(Bor_FireFlyKrillAIComponentTest, TheRecordsReadTheirFieldsInOrderAndTruncationFails) {
    // The component base's part as our writer puts it, then the fields by
    // hand in their order.
    testsupport::Bytes emptyPath;
    testsupport::putEmptyPath(emptyPath);
    Bor_FireFlyKrillAIComponent_Template defaults;
    testsupport::Bytes bytes = testsupport::writeRecord(defaults);
    // Cuts the default record down to the base's part: the tail is 17 fields of 4 bytes (2 counts
    // and 15 floats) and one path, which has to be empty by default for the length to be right.
    bytes.resize(bytes.size() - 17 * 4 - emptyPath.size());
    testsupport::putBE32(bytes, 3);
    testsupport::putBE32(bytes, 40);
    const f32 floats[15] = {0.2f, 0.3f, 2.f, 2.5f, 4.f, 0.5f, 3.f, 0.4f, 1.5f, 2.f, 0.5f, 0.25f, 6.f, 12.f, 0.75f};
    for (f32 f : floats)
        testsupport::putBEF32(bytes, f);
    testsupport::putEmptyPath(bytes);
    Bor_FireFlyKrillAIComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing may be left over: an unread byte would mean that the reader knows fewer fields than
    // the record holds.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_targetCount, 3u);
    EXPECT_EQ(read.m_particleCount, 40u);
    const f32 got[15] = {read.m_particleSizeMin,   read.m_particleSizeMax,    read.m_flockRadius,
                         read.m_reservedRadius,    read.m_lifeDurationMin,    read.m_fadeDuration,
                         read.m_lifeDurationRange, read.m_separationRadius,   read.m_separationWeight,
                         read.m_attractionWeight,  read.m_frictionWeight,     read.m_playerSpeedAnticipation,
                         read.m_followSpeed,       read.m_spawnerRewindSpeed, read.m_lightOffsetFactor};
    // The two counts are fields 1 and 2, so the float at index 0 is reported as field 3.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(got[i], floats[i]) << "field " << i + 3;
    EXPECT_EQ(testsupport::writeRecord(read), bytes);
    // Each cut is shorter than the whole record, down to no bytes at all, and must be reported as
    // a failed read instead of leaving a half-filled template to be used.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        Bor_FireFlyKrillAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }

    Bor_FireFlyKrillSpawnerComponent_Template spawner;
    spawner.m_krillPath = Path("world/test/krill.act");
    spawner.m_detectionRange = 7.5f;
    const testsupport::Bytes spawnerBytes = testsupport::writeRecord(spawner);
    Bor_FireFlyKrillSpawnerComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, spawnerBytes).failed);
    EXPECT_EQ(back.m_krillPath, spawner.m_krillPath);
    EXPECT_EQ(back.m_detectionRange, 7.5f);
    for (size_t cut = 0; cut < spawnerBytes.size(); ++cut) {
        Bor_FireFlyKrillSpawnerComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, spawnerBytes.data(), cut).failed) << cut;
    }
}

TEST_F(FireFlyKrillTest, CountsRatesAndRadiiThatWouldBreakTheFlockAreFixedAtLoad) {
    const struct Row {
        const char* name;
        u32 targets, particles;
        f32 fade, separation;
        u32 usedTargets, usedParticles;
    } rows[] = {
        {"defaults", 8, 160, 1.f, 0.25f, 8, 160},
        {"counts of 0 read as 1", 0, 0, 1.f, 0.25f, 1, 1},
        {"a count past the 16-bit indices is cut", 8, 100000, 1.f, 0.25f, 8, Krill::MaxParticles},
        {"no fade duration, no separation", 8, 10, 0.f, 0.05f, 8, 10},
    };
    // Each row loads a fresh flock, and the earlier ones stay alive beside it. The four calls
    // checked here depend only on the flock they are made on.
    for (const Row& r : rows) {
        m_tpl.m_targetCount = r.targets;
        m_tpl.m_particleCount = r.particles;
        m_tpl.m_fadeDuration = r.fade;
        m_tpl.m_separationRadius = r.separation;
        Krill* k = krill(Vec2d(0.f, 0.f));
        EXPECT_EQ(k->getTargetCount(), r.usedTargets) << r.name;
        EXPECT_EQ(k->getParticleCount(), r.usedParticles) << r.name;
        EXPECT_EQ(k->particles().size(), r.usedParticles) << r.name;
        // Four vertices a particle are what tie the particle count to the 16-bit indices: these
        // reach 65536 vertices, which is 16384 quads.
        EXPECT_EQ(k->getVertices().size(), 4u * r.usedParticles) << r.name;
        // Two particles 0.03 apart push or not.
        const Vec2d push = k->separationForce(Vec2d(0.03f, 0.f));
        // A radius of 0.05 is also the distance below which the push grows no further, so no range
        // is left for it to fall off over and the force has to be zero.
        EXPECT_EQ(push.x > 0.f, r.separation > 0.05f) << r.name;
        // Needed beside the check above: a division by radius minus 0.05 could give NaN, and NaN >
        // 0 is false, so the row without separation would pass unnoticed.
        EXPECT_TRUE(std::isfinite(push.x)) << r.name;
    }
    // No fade duration: a particle born near a spawner shows whole on its
    // next frame.
    m_tpl.m_particleCount = 1;
    m_tpl.m_fadeDuration = 0.f;
    spawner(Vec2d(0.f, 0.f));
    Krill* k = krill(Vec2d(0.f, 0.f));
    k->setLifeClock(0.f);
    // The first update brings the particle to life and the second fades it in. With a duration of
    // 0 that step must end at fade 0, which is fully visible, without a division by zero.
    k->Update(0.01f);
    k->Update(0.01f);
    EXPECT_EQ(k->particles()[0].fade, 0.f);
}

TEST_F(FireFlyKrillTest, ThresholdsSpreadOverTheLifeRangeAndTargetsStartOnTheUnitCircle) {
    m_tpl.m_particleCount = 4;
    m_tpl.m_targetCount = 4;
    m_tpl.m_lifeDurationMin = 2.f;
    m_tpl.m_lifeDurationRange = 4.f;
    Krill* k = krill(Vec2d(0.f, 0.f));
    for (u32 i = 0; i < 4; ++i) {
        const Krill::Particle& p = k->particles()[i];
        // The threshold is min + range * i / count, here 2 + 4 * i / 4, giving 2, 3, 4 and 5. The
        // top of the range, 6, is not reached by any particle.
        EXPECT_FLOAT_EQ(p.lifeThreshold, 2.f + f32(i)) << i;
        // Fade counts backwards: 1 is invisible and 0 is fully shown, so a new particle starts
        // unseen as well as dead.
        EXPECT_EQ(p.fade, 1.f);
        EXPECT_EQ(p.alive, 0u);
        EXPECT_GE(p.size, m_tpl.m_particleSizeMin);
        EXPECT_LT(p.size, m_tpl.m_particleSizeMax);
        const Krill::Target& t = k->targets()[i];
        // Target i starts at the angle 2 pi * i / count, which for four targets is a quarter turn
        // each.
        EXPECT_NEAR(t.offset.x, std::cos(f32(i) * Pi / 2.f), 1e-5f);
        EXPECT_NEAR(t.offset.y, std::sin(f32(i) * Pi / 2.f), 1e-5f);
        EXPECT_GE(t.spinFactor, -1.f);
        EXPECT_LT(t.spinFactor, 1.f);
    }
    EXPECT_EQ(k->getState(), Krill::Krill_Idle);
    EXPECT_EQ(k->getTargetLayout(), Krill::Layout_TwinLoops);
    // The clock starts at min + range, 2 + 4, above every threshold, so a new flock has nobody
    // alive until a spawner runs the clock back.
    EXPECT_EQ(k->getLifeClock(), 6.f);
}

TEST_F(FireFlyKrillTest, TheRingAndTheTwinLoopsAndTheSpinEasing) {
    m_tpl.m_particleCount = 4;
    m_tpl.m_targetCount = 4;
    spawner(Vec2d(0.f, 0.f));
    Krill* k = krill(Vec2d(0.f, 0.f));
    // A frame near the spawner with the clock at 0: all four born.
    k->setLifeClock(0.f);
    // A step of 0 leaves the clock alone but still compares it with the thresholds, so births
    // happen without time passing.
    k->Update(0.f);
    ASSERT_EQ(k->getAliveCount(), 4u);
    // Twin loops around R = the protection radius.
    for (Krill::Target& t : k->targets()) {
        // Phases and spin factors are set to zero so that each target's angle is just its starting
        // one and the positions can be worked out by hand.
        t.phase = 0.f;
        t.spinFactor = 0.f;
    }
    k->updateTargets(0.f);
    // Each loop is an ellipse 0.2 r wide and 0.4 r high from its centre at 0.23 r to the side.
    // Target 0 at angle 0 lands at -0.23 r + 0.2 r; target 1 at a quarter turn sits right at its
    // loop's centre in x and 0.4 r up.
    const f32 r = k->getProtectionRadius();
    // Even k on the left loop, odd on the right, both with a_k.
    EXPECT_NEAR(k->targets()[0].offset.x, -0.23f * r + 0.2f * r, 1e-5f);
    EXPECT_NEAR(k->targets()[0].offset.y, 0.f, 1e-5f);
    EXPECT_NEAR(k->targets()[1].offset.x, 0.23f * r, 1e-5f);
    EXPECT_NEAR(k->targets()[1].offset.y, 0.4f * r, 1e-5f);
    // The ring: the living fraction as its radius.
    k->changeState(Krill::Krill_Follow);
    k->updateTargets(0.f);
    // Target 2 of 4 stands at half a turn, where the cosine is -1. With all four alive the ring's
    // radius is 4 / 4, so x is -1.
    EXPECT_NEAR(k->targets()[2].offset.x, -1.f * f32(k->getAliveCount()) / 4.f, 1e-5f);
    // Spin eases by dt times the gap; a phase past 2 pi wraps once.
    const f32 before = k->getSpinSpeed();
    k->targets()[0].spinFactor = 1.f;
    k->targets()[0].phase = 2.f * Pi - 0.001f;
    k->updateTargets(0.5f);
    const f32 eased = before + 0.5f * (Pi / 4.f - before);
    EXPECT_NEAR(k->getSpinSpeed(), eased, 1e-5f);
    // The speed is eased first and the phase then moves by the new speed: 2 pi - 0.001 + 0.5 *
    // eased, less one full turn. Using the old speed would miss this value.
    EXPECT_NEAR(k->targets()[0].phase, 0.5f * eased - 0.001f, 1e-4f);
}

TEST_F(FireFlyKrillTest, NearASpawnerTheHighestIndexIsBornFirstAndParticleZeroBelowFive) {
    spawner(Vec2d(0.f, 0.f));
    Krill* k = krill(Vec2d(0.f, 0.f));
    ASSERT_EQ(k->getLifeClock(), 10.f);
    const u32 n = k->getParticleCount();
    // The clock runs back 10 a second: 0.05 s brings it to 9.5.
    k->Update(0.05f);
    EXPECT_FALSE(k->isAwayFromSpawner());
    EXPECT_NEAR(k->getLifeClock(), 9.5f, 1e-5f);
    // With thresholds from 5 up to just under 10, the last particle's is the only end of the range
    // that a clock of 9.5 has already passed; particle 0 waits for the clock to fall below 5.
    EXPECT_TRUE(k->particles()[n - 1].alive);
    EXPECT_FALSE(k->particles()[0].alive);
    EXPECT_EQ(k->particles()[n - 1].pos, Vec2d(0.f, 0.f)) << "born at the spawner";
    for (int f = 0; f < 9; ++f)
        k->Update(0.05f);
    EXPECT_NEAR(k->getLifeClock(), 5.f, 1e-4f);
    // Ten frames of 0.5 have brought the clock to 5, which is particle 0's own threshold. Reaching
    // it is not enough; the next frame, at 4.5, gives it life.
    EXPECT_EQ(k->getAliveCount(), n - 1) << "every particle but particle 0";
    EXPECT_FALSE(k->particles()[0].alive);
    k->Update(0.05f);
    EXPECT_EQ(k->getAliveCount(), n);
    // Fading in: below 1 once alive for a while.
    EXPECT_LT(k->particles()[n - 1].fade, 1.f);
}

TEST_F(FireFlyKrillTest, AwayFromSpawnersTheLowestIndexFadesAndDiesFirst) {
    m_tpl.m_particleCount = 4;
    m_tpl.m_lifeDurationMin = 1.f;
    m_tpl.m_lifeDurationRange = 4.f; // thresholds 1, 2, 3, 4
    // A step of 0.125 over a fade of 0.5 is exactly a quarter, and both are exact in binary, so
    // the fades below can be compared with EXPECT_EQ.
    m_tpl.m_fadeDuration = 0.5f;
    Spawner* s = spawner(Vec2d(0.f, 0.f));
    Krill* k = krill(Vec2d(0.f, 0.f));
    k->setLifeClock(0.f);
    // 3.75 seconds near the spawner are ample for a fade of 0.5. The clock stays at 0 meanwhile
    // rather than going negative, which the frame count further down relies on.
    for (int f = 0; f < 30; ++f)
        k->Update(0.125f);
    ASSERT_EQ(k->getAliveCount(), 4u);
    EXPECT_EQ(k->particles()[0].fade, 0.f);
    // Moves the spawner instead of the flock, so the flock's own position and particles are
    // undisturbed when it finds itself away.
    s->getActor()->set2DPos(Vec2d(100.f, 0.f));
    // The clock climbs 1 a second from 0: past particle 0's threshold 1 on
    // the ninth frame, which starts its fade (a quarter a frame).
    for (int f = 0; f < 11; ++f)
        k->Update(0.125f);
    EXPECT_TRUE(k->isAwayFromSpawner());
    EXPECT_EQ(k->particles()[0].fade, 0.75f);
    // After 11 frames the clock is at 1.375, still short of particle 1's threshold of 2.
    EXPECT_EQ(k->particles()[1].fade, 0.f);
    k->Update(0.125f);
    EXPECT_EQ(k->particles()[0].fade, 1.f);
    EXPECT_TRUE(k->particles()[0].alive) << "faded out, it dies on the next frame";
    k->Update(0.125f);
    EXPECT_FALSE(k->particles()[0].alive);
    EXPECT_TRUE(k->particles()[1].alive);
    EXPECT_EQ(k->getAliveCount(), 3u);
}

TEST_F(FireFlyKrillTest, FollowStartsAtMoreThanHalfAliveWithAPlayerAndTheFlockEndsWhenItsPlayerGoes) {
    m_tpl.m_particleCount = 4;
    m_tpl.m_lifeDurationMin = 0.f;
    m_tpl.m_lifeDurationRange = 4.f; // thresholds 0, 1, 2, 3
    spawner(Vec2d(0.f, 0.f));
    Krill* k = krill(Vec2d(0.f, 0.f));
    Actor* player = actor(Vec2d(3.f, 0.f));
    ASSERT_TRUE(k->setTarget(ActorRef(player)));
    // Two of four alive: half, Idle.
    k->setLifeClock(1.5f + 10.f * 0.01f);
    // The update takes 10 * 0.01 off the clock first, leaving 1.5. Thresholds 2 and 3 lie above
    // that, 0 and 1 do not, so two particles live.
    k->Update(0.01f);
    ASSERT_EQ(k->getAliveCount(), 2u);
    // Called by hand so that the state is judged on the count just asserted, without waiting for
    // another whole Update.
    k->updateState(0.01f);
    EXPECT_EQ(k->getState(), Krill::Krill_Idle);
    // Three: Follow, the ring, and the actor swims to the player.
    k->setLifeClock(0.5f + 10.f * 0.01f);
    // The clock is left at 0.5, which adds the particle with threshold 1. Three of four is more
    // than half.
    k->Update(0.01f);
    ASSERT_EQ(k->getAliveCount(), 3u);
    k->updateState(0.01f);
    EXPECT_EQ(k->getState(), Krill::Krill_Follow);
    EXPECT_EQ(k->getTargetLayout(), Krill::Layout_Ring);
    const Vec2d before = k->getActor()->get2DPos();
    k->Update(0.1f);
    EXPECT_GT(k->getActor()->get2DPos().x, before.x);
    EXPECT_NEAR(k->getVelocity().norm(), m_tpl.m_followSpeed, 1e-3f) << "full speed beyond 0.5";
    EXPECT_FALSE(k->getActor()->isDestructionRequested());
    // The player gone: the flock ends its actor.
    m_actors[1].reset();
    // Slot 1 is the player, made right after the flock; the spawner is not in m_actors. The
    // flock's reference to him no longer finds an actor, and it asks for its own destruction
    // instead of deleting itself.
    k->Update(0.1f);
    EXPECT_TRUE(k->getActor()->isDestructionRequested());
}

TEST_F(FireFlyKrillTest, AFlockWithNoParticleLeftEndsItsActor) {
    m_tpl.m_particleCount = 2;
    m_tpl.m_fadeDuration = 0.f;
    Krill* k = krill(Vec2d(0.f, 0.f));
    Actor* player = actor(Vec2d(1.f, 0.f));
    k->setTarget(ActorRef(player));
    // Follow has to be forced, as a flock with nobody alive cannot enter it by itself. The player
    // is present, which leaves the empty flock as the reason for the end.
    k->changeState(Krill::Krill_Follow);
    // Away from any spawner and nothing alive.
    k->Update(0.1f);
    EXPECT_EQ(k->getAliveCount(), 0u);
    EXPECT_TRUE(k->getActor()->isDestructionRequested());
}

TEST_F(FireFlyKrillTest, SeparationIsFullAtTheFloorZeroAtTheRadiusAndNoneAtOnePoint) {
    Krill* k = krill(Vec2d(0.f, 0.f));
    const f32 radius = m_tpl.m_separationRadius;
    const struct Row {
        const char* name;
        Vec2d d;
        f32 x;
    } rows[] = {
        {"at 0.05: the weight along d", {0.05f, 0.f}, 1.f},
        {"closer than 0.05: as at 0.05, along d", {0.02f, 0.f}, 0.02f / 0.05f},
        {"half-way", {(0.05f + radius) / 2.f, 0.f}, 0.5f},
        {"at the radius: nothing", {radius, 0.f}, 0.f},
        {"beyond: nothing", {1.f, 0.f}, 0.f},
        {"one point: nothing", {0.f, 0.f}, 0.f},
    };
    // The distance is raised to at least 0.05, then the push is d / distance * (radius - distance)
    // / (radius - 0.05). At 0.02 the second factor is 1 and the first 0.4; half-way between 0.05
    // and the radius it is the second that gives 0.5. At one point d has no direction, so nothing
    // may be divided by its length.
    for (const Row& r : rows) {
        const Vec2d f = k->separationForce(r.d);
        EXPECT_NEAR(f.x, r.x, 1e-4f) << r.name;
        EXPECT_EQ(f.y, 0.f) << r.name;
    }
}

TEST_F(FireFlyKrillTest, FrictionIsStrongestAgainstTheForceAndOnTheTarget) {
    Krill* k = krill(Vec2d(0.f, 0.f));
    const struct Row {
        const char* name;
        Vec2d v, force;
        f32 distance;
        f32 x;
    } rows[] = {
        {"against the force, far from the target", {1.f, 0.f}, {-1.f, 0.f}, 2.f, -1.f},
        {"along the force, far: none", {1.f, 0.f}, {1.f, 0.f}, 2.f, 0.f},
        {"along the force, on the target", {1.f, 0.f}, {1.f, 0.f}, 0.f, -1.f},
        {"across the force, far: half", {1.f, 0.f}, {0.f, 1.f}, 2.f, -0.5f},
        {"no speed", {0.f, 0.f}, {1.f, 0.f}, 0.f, 0.f},
        {"no force", {1.f, 0.f}, {0.f, 0.f}, 0.f, 0.f},
    };
    // Friction points against the velocity. Its share by angle is (1 - cos) / 2: 1 against the
    // force, 0.5 across it, 0 along it. Its share by distance is whole on the target and gone at
    // 2. Without a speed or a force there is no angle, and the result must be zero even on the
    // target.
    for (const Row& r : rows)
        EXPECT_NEAR(k->frictionForce(r.v, r.force, r.distance).x, r.x, 1e-5f) << r.name;
}

TEST_F(FireFlyKrillTest, TheMeshHasAQuadAParticleAndTheLightFollowsTheVisibleArea) {
    m_tpl.m_particleCount = 2;
    m_lightTpl.m_useGlow = 0;
    Krill* k = krill(Vec2d(1.f, 2.f), true);
    ASSERT_NE(k->getLight(), nullptr);
    // The particle is filled in by hand and buildMesh called directly, because an Update in
    // between would move and fade it.
    Krill::Particle& p = k->particles()[0];
    p.pos = Vec2d(1.f, 2.f);
    p.size = 0.2f;
    p.heading = 0.f;
    p.alive = 1;
    p.fade = 0.25f;
    k->particles()[1].alive = 0;
    k->buildMesh();
    const VertexPCT* v = k->getVertices().data();
    // The size is the distance from the centre to a corner, not the side: 0.2 / sqrt(2) is about
    // 0.141 along each axis.
    const f32 c = 0.2f / std::sqrt(2.f);
    const Vec2d corners[4] = {{1.f - c, 2.f - c}, {1.f + c, 2.f - c}, {1.f + c, 2.f + c}, {1.f - c, 2.f + c}};
    const Vec2d uvs[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].m_pos.x, corners[i].x, 1e-5f) << i;
        EXPECT_NEAR(v[i].m_pos.y, corners[i].y, 1e-5f) << i;
        EXPECT_EQ(v[i].m_uv, uvs[i]) << i;
        // The colour holds alpha in its low byte and white in the three above. Alpha is 1 - fade:
        // 0.75 * 255 is 191.25, hence the tolerance of 1 for rounding.
        EXPECT_EQ(v[i].m_color >> 8, 0xFFFFFFu) << i;
        EXPECT_NEAR(f32(v[i].m_color & 0xFF), 0.75f * 255.f, 1.f) << i;
        // A dead particle keeps its four vertices, so the mesh has the same size whoever is alive.
        EXPECT_EQ(v[4 + i].m_color & 0xFF, 0u) << "dead: transparent";
    }
    // A heading of a quarter turn turns the corners with it.
    p.heading = Pi / 2.f;
    k->buildMesh();
    // A quarter turn counter-clockwise takes the corner (-c, -c) to (c, -c), which tells the
    // direction of the turn apart from its opposite.
    EXPECT_NEAR(k->getVertices()[0].m_pos.x, 1.f + c, 1e-5f);
    EXPECT_NEAR(k->getVertices()[0].m_pos.y, 2.f - c, 1e-5f);

    // The light: radius of the disc of the visible area, offset from the
    // flock's centre.
    spawner(Vec2d(1.f, 2.f));
    k->onBecomeActive(); // the particles made anew
    k->setLifeClock(0.f);
    // Ten seconds near the spawner, so that both particles are born and fully faded in before the
    // area is measured.
    for (int f = 0; f < 200; ++f)
        k->Update(0.05f);
    ASSERT_EQ(k->getAliveCount(), 2u);
    // Each visible particle adds an equal part, pi * R * R / count, of the flock's disc. With both
    // of them shown the area is the whole disc, and its radius comes back as R.
    const f32 area = 2.f * Pi * m_tpl.m_flockRadius * m_tpl.m_flockRadius / 2.f;
    EXPECT_NEAR(k->getVisibleArea(), area, 1e-3f);
    EXPECT_NEAR(k->getProtectionRadius(), m_tpl.m_flockRadius, 1e-3f);
    EXPECT_NEAR(k->getLight()->m_radius, m_tpl.m_flockRadius, 1e-3f);
    EXPECT_EQ(k->getLight()->m_offset, k->getCentreOffset() * m_tpl.m_lightOffsetFactor);
}

TEST_F(FireFlyKrillTest, APlayerMatchedToOneFlockIsRefusedToAnotherUntilItGoes) {
    Krill* first = krill(Vec2d(0.f, 0.f));
    Krill* second = krill(Vec2d(5.f, 0.f));
    Actor* player = actor(Vec2d(1.f, 0.f));
    const ActorRef ref(player);
    EXPECT_FALSE(Krill::isPlayerMatched(ref));
    EXPECT_TRUE(first->setTarget(ref));
    EXPECT_TRUE(Krill::isPlayerMatched(ref));
    EXPECT_TRUE(first->setTarget(ref)) << "its own flock again";
    EXPECT_FALSE(second->setTarget(ref));
    EXPECT_FALSE(second->getTargetPlayer().isValid()) << "the second keeps waiting";
    // Both flocks are listed from their activation on, with or without a player.
    ASSERT_EQ(Krill::getKrills().size(), 2u);
    // The first flock destroyed: the player is free again.
    m_actors[0].reset();
    EXPECT_EQ(Krill::getKrills().size(), 1u);
    EXPECT_FALSE(Krill::isPlayerMatched(ref));
    EXPECT_TRUE(second->setTarget(ref));
    // Becoming inactive is enough to leave the list and free the player; the actor need not be
    // destroyed.
    second->onBecomeInactive();
    EXPECT_TRUE(Krill::getKrills().size() == 0u && !Krill::isPlayerMatched(ref));
}

// --- the spawner ------------------------------------------------------------------

TEST_F(FireFlyKrillTest, TheSpawnerInRangeIsTheFirstListedStrictlyInside) {
    spawner(Vec2d(0.f, 0.f));
    spawner(Vec2d(3.f, 0.f));
    spawner(Vec2d(4.f, 0.f));
    // A marker value, to show that a search without a result leaves the caller's position
    // untouched.
    Vec2d at(-1.f, -1.f);
    EXPECT_FALSE(Spawner::getSpawnerInRange(Vec2d(6.f, 0.f), 2.f, at)) << "at the range: outside";
    EXPECT_EQ(at, Vec2d(-1.f, -1.f));
    // From (6, 0) the spawners are 6, 3 and 2 away. A range of 3.5 takes in the last two, and the
    // earlier one in the list wins although the other is closer.
    ASSERT_TRUE(Spawner::getSpawnerInRange(Vec2d(6.f, 0.f), 3.5f, at));
    EXPECT_EQ(at, Vec2d(3.f, 0.f)) << "the first in the list, not the closest";
    // Destroyed, the second leaves the list (the last takes its place).
    m_spawners[1].reset();
    ASSERT_EQ(Spawner::getSpawners().size(), 2u);
    ASSERT_TRUE(Spawner::getSpawnerInRange(Vec2d(6.f, 0.f), 3.5f, at));
    EXPECT_EQ(at, Vec2d(4.f, 0.f));
    m_spawners.clear();
    EXPECT_EQ(Spawner::getSpawners().size(), 0u);
    EXPECT_FALSE(Spawner::getSpawnerInRange(Vec2d(0.f, 0.f), 100.f, at));
}

TEST_F(FireFlyKrillTest, TheWaitingFlockGoesToTheFirstPlayerInRangeWithoutAFlock) {
    m_spawnerTpl.m_detectionRange = 4.f;
    const struct Row {
        const char* name;
        std::vector<Vec2d> players;
        bool firstMatched;
        int handedTo; // index of the player, -1: nobody
    } rows[] = {
        {"at the range: nobody", {{4.f, 0.f}}, false, -1},
        {"inside", {{3.9f, 0.f}}, false, 0},
        {"already followed: nobody", {{1.f, 0.f}}, true, -1},
        {"two players in one frame: the first in the list", {{3.f, 0.f}, {1.f, 0.f}}, false, 0},
        {"the first followed: the second", {{1.f, 0.f}, {2.f, 0.f}}, true, 1},
    };
    for (const Row& r : rows) {
        // Clears the previous row's flocks and spawners from the static lists; a flock left over
        // could still hold a player.
        m_actors.clear();
        m_spawners.clear();
        Spawner* s = spawner(Vec2d(0.f, 0.f));
        Krill* waiting = krill(Vec2d(0.f, 0.f));
        // Stands far out of the way and serves only to hold the first player in the rows where he
        // is already followed.
        Krill* other = krill(Vec2d(50.f, 0.f));
        // Puts the flock in place by hand, so that handOver can be tested without the spawner
        // spawning one from its template.
        s->setWaitingKrill(ActorRef(waiting->getActor()));
        SafeArray<Actor*> players;
        for (const Vec2d& p : r.players)
            players.push_back(actor(p));
        if (r.firstMatched)
            other->setTarget(ActorRef(players[0]));
        s->handOver(players);
        if (r.handedTo < 0) {
            EXPECT_FALSE(waiting->getTargetPlayer().isValid()) << r.name;
            EXPECT_TRUE(s->getWaitingKrill().isValid()) << r.name << ": still waiting";
        } else {
            EXPECT_EQ(waiting->getTargetPlayer(), ActorRef(players[u32(r.handedTo)])) << r.name;
            EXPECT_FALSE(s->getWaitingKrill().isValid()) << r.name << ": the next update spawns another";
            EXPECT_EQ(s->getHandOverCount(), 1u) << r.name;
        }
    }
}

// With the game manager: no hand-over while it plays its page change, none
// to a player a sequence holds; a following flock whose player a sequence
// takes ends its actor.
TEST_F(FireFlyKrillTest, NoFlockDuringThePageChangeOrForAPlayerInASequence) {
    // A local object, so the managers are gone at the end of the test body, before TearDown
    // destroys the flocks and spawners.
    gametest::GameStartupManagers managers(gametest::GameStartupManagers::GameManager);
    Bor_GameManager* game = Bor_GameManager::get();
    ASSERT_NE(game, nullptr);
    Spawner* s = spawner(Vec2d(0.f, 0.f));
    Krill* waiting = krill(Vec2d(0.f, 0.f));
    s->setWaitingKrill(ActorRef(waiting->getActor()));
    SafeArray<Actor*> players;
    players.push_back(actor(Vec2d(1.f, 0.f)));
    // The two sequences test separate refusals: this one the page change itself, the one with the
    // animation below that the player is held by a sequence.
    game->setSequence(&game->m_seqChangePage);
    s->handOver(players);
    EXPECT_FALSE(waiting->getTargetPlayer().isValid()) << "during the page change";
    game->stopAllSequences();
    game->setSequence(&game->m_seqChangePageWithAnim);
    // Makes sure that the sequence really holds this player; otherwise the refusal below would
    // prove nothing.
    ASSERT_TRUE(game->isPlayerInSequence(players[0]->getRef()));
    s->handOver(players);
    EXPECT_FALSE(waiting->getTargetPlayer().isValid()) << "the player in a sequence";
    game->stopAllSequences();
    s->handOver(players);
    ASSERT_EQ(waiting->getTargetPlayer(), ActorRef(players[0])) << "free again, he gets it";
    // Following him, the flock ends when a sequence takes him.
    waiting->setLifeClock(0.f);
    waiting->Update(0.01f);
    waiting->updateState(0.01f);
    ASSERT_EQ(waiting->getState(), Krill::Krill_Follow);
    // A second pass with no sequence running shows that the flock does not end by itself, so the
    // end further down is due to the sequence.
    waiting->updateState(0.01f);
    EXPECT_FALSE(waiting->getActor()->isDestructionRequested());
    game->setSequence(&game->m_seqChangePageWithAnim);
    waiting->updateState(0.01f);
    EXPECT_TRUE(waiting->getActor()->isDestructionRequested()) << "its player taken by a sequence";
    game->stopAllSequences();
}

} // namespace
} // namespace fireflykrilltest
