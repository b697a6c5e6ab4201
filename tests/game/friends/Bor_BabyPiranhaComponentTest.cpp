// The baby piranha school on a real water polyline: the load's fish count
// and range, the water found on the first update and the registry behind
// hasPiranha, the attack requests and their start (no free fish, fish out
// of range), the splash strengths by timer, the attack arc and the heading
// blend, the seeded lay-out of the fish, reversal at the line's end and the
// contact test against an actor's shape.
#include "game/friends/Bor_BabyPiranhaComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/ComponentLoading.h"

namespace babypiranhatest {
namespace {

using namespace ZOK;
using School = Bor_BabyPiranhaComponent;

constexpr f32 Pi = 3.14159265f;
constexpr f32 Dt = 1.f / 60.f;

class PiranhaGFX : public GFXAdapter {
public:
    ~PiranhaGFX() override { removeInternalBuffers(); }
};

// A water's frieze that counts the splashes it is sent.
class PloufFrise final : public Frise {
public:
    void onEvent(Event* event) override {
        if (EventSwimingPlouf* p = DynamicCast<EventSwimingPlouf>(event))
            strengths.push_back(p->getValue1());
        Frise::onEvent(event);
    }
    std::vector<f32> strengths;
};

// An actor answering the shape query with a circle at its position.
class ShapedActor final : public Actor {
public:
    explicit ShapedActor(f32 radius) : circle(radius) {}
    void onEvent(Event* e) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(e)) {
            q->setShape(&circle);
            q->setPosition(get2DPos());
        }
        Actor::onEvent(e);
    }
    PhysShapeCircle circle;
};

class Bor_BabyPiranhaComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Seeder::resetShared(0);
        m_tpl.m_standParticles.m_params.m_maxParticles = 20;
        m_tpl.m_attackParticles.m_params.m_maxParticles = 30;
        m_tpl.m_standParticles.m_params.m_spawnBox = AABB(Vec2d(-3.f, -1.f), Vec2d(3.f, 1.f));
        m_regions = std::make_unique<RegionsManager>();
    }
    void TearDown() override {
        m_actors.clear();
        m_regions.reset();
        m_lines.clear();
        Seeder::resetShared(0);
    }
    // The pool: 20 wide from y -4 to 0, its surface the edge from (20, 0)
    // to (0, 0), registered as a "Swim" region.
    PolyLine* pool() {
        auto p = std::make_unique<PolyLine>();
        for (const Vec2d& v : {Vec2d(0.f, -4.f), Vec2d(20.f, -4.f), Vec2d(20.f, 0.f), Vec2d(0.f, 0.f)})
            p->addPoint(v);
        p->setLoop(1);
        p->forceRecomputeData();
        m_regions->addRegion(p->getRef(), StringID(0x4B05AAA2u), DepthRange(0.f));
        m_lines.push_back(std::move(p));
        return m_lines.back().get();
    }
    School* school(const Vec2d& at = Vec2d(10.f, -1.f)) {
        m_actors.push_back(std::make_unique<Actor>());
        Actor& a = *m_actors.back();
        a.setPos(Vec3d(at.x, at.y, 0.f));
        return zoktest::addLoadedComponent<School>(a, m_tpl);
    }
    // A school in the pool, through its first update.
    School* swimming() {
        PolyLine* water = pool();
        School* s = school();
        s->Update(Dt);
        EXPECT_EQ(s->m_swimPolylineRef, water->getRef());
        return s;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PiranhaGFX m_gfx;
    Bor_BabyPiranhaComponent_Template m_tpl;
    std::unique_ptr<RegionsManager> m_regions;
    std::vector<std::unique_ptr<PolyLine>> m_lines;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

TEST_F(Bor_BabyPiranhaComponentTest, TheLoadTakesTheSmallerCountAndTheStandBoxAsRange) {
    School* s = school();
    EXPECT_EQ(s->getParticleCount(), 20u) << "the smaller of 20 and 30";
    EXPECT_FLOAT_EQ(s->getRangeMin(), -3.f);
    EXPECT_FLOAT_EQ(s->getRangeMax(), 3.f);
    EXPECT_TRUE(s->getParticles().empty()) << "no fish before the water is found";
    // A count past the generators' budget is capped.
    m_tpl.m_standParticles.m_params.m_maxParticles = 5000;
    m_tpl.m_attackParticles.m_params.m_maxParticles = 5000;
    EXPECT_EQ(school()->getParticleCount(), ZOK_ParticleGenerator::MaxParticles);
}

TEST_F(Bor_BabyPiranhaComponentTest, TheFirstUpdateFindsTheSurfaceAndLaysTheFishAroundTheHead) {
    PolyLine* water = pool();
    EXPECT_FALSE(School::hasPiranha(water->getRef()));
    // Out of every region: nothing.
    School* dry = school(Vec2d(50.f, 10.f));
    dry->Update(Dt);
    EXPECT_FALSE(dry->m_swimPolylineRef.isValid());
    EXPECT_TRUE(dry->getParticles().empty());

    School* s = school();
    s->Update(Dt);
    EXPECT_TRUE(School::hasPiranha(water->getRef()));
    EXPECT_EQ(s->getHeadEdge(), 2u);
    EXPECT_NEAR(s->getHeadRatio(), 0.5f, 1e-5f);
    EXPECT_NEAR(s->getActor()->get2DPos().x, 10.f, 1e-4f) << "the actor snapped onto the head";
    EXPECT_NEAR(s->getActor()->get2DPos().y, 0.f, 1e-4f);
    ASSERT_EQ(s->getParticles().size(), 20u);
    EXPECT_EQ(s->m_notUpdated, 0);
    for (const School::ParticleData& fish : s->getParticles()) {
        EXPECT_EQ(fish.state, School::State_Stand);
        EXPECT_EQ(fish.edge, 2u);
        EXPECT_GT(fish.pos.x, 6.9f);
        EXPECT_LT(fish.pos.x, 13.1f);
        EXPECT_LE(fish.pos.y, 1e-4f) << "on or below the line";
    }
    // Moving the actor sideways moves the head along the line.
    s->getActor()->setPos(Vec3d(12.f, -2.f, 0.f));
    s->onUpdatePos();
    EXPECT_NEAR(s->getHeadPos().x, 12.f, 1e-4f);
    EXPECT_NEAR(s->getActor()->get2DPos().y, 0.f, 1e-4f) << "snapped back onto the line";
}

TEST_F(Bor_BabyPiranhaComponentTest, TheRegistryForgetsASchoolThatIsGoneAndKeepsItsNeighbour) {
    PolyLine* water = pool();
    School* first = school();
    School* second = school(Vec2d(14.f, -1.f));
    first->Update(Dt);
    second->Update(Dt);
    EXPECT_EQ(School::registeredCount(), 2u);
    m_actors.erase(m_actors.begin()); // the first school's actor and its component
    EXPECT_TRUE(School::hasPiranha(water->getRef())) << "the second still swims there";
    m_actors.clear();
    EXPECT_FALSE(School::hasPiranha(water->getRef())) << "no school is left";
    EXPECT_EQ(School::registeredCount(), 0u);
}

TEST_F(Bor_BabyPiranhaComponentTest, AttackRequestsAreTruncatedRaisedAndShareTheFish) {
    School* s = school();
    struct Step {
        f32 ratio;
        School::AttackType type;
        u32 up, down;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"a small ratio asks for one fish", {{0.01f, School::AttackType_Up, 1, 0}}},
        {"0 asks for none", {{0.f, School::AttackType_Up, 0, 0}}},
        {"truncated", {{0.49f, School::AttackType_Down, 0, 9}}},
        {"above 1 is every fish", {{1.5f, School::AttackType_Up, 20, 0}}},
        {"the second type cuts the first",
         {{0.8f, School::AttackType_Up, 16, 0}, {0.5f, School::AttackType_Down, 10, 10}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s->stopAllAttacks();
        for (const Step& step : row.steps) {
            s->startAttack(step.ratio, step.type);
            EXPECT_EQ(s->getAttackWanted(School::AttackType_Up), step.up);
            EXPECT_EQ(s->getAttackWanted(School::AttackType_Down), step.down);
        }
    }
    s->startEscape();
    EXPECT_TRUE(s->isEscaping());
    s->stopAllAttacks();
    EXPECT_FALSE(s->isEscaping());
    EXPECT_EQ(s->getAttackWanted(School::AttackType_Up), 0u);
}

TEST_F(Bor_BabyPiranhaComponentTest, AttacksStartOnlyOnFreeFishInsideTheirRange) {
    School* s = swimming();
    // Every fish in the air upward; then no fish is free for a dive, and
    // the attempts pick nothing.
    s->startAttack(1.f, School::AttackType_Up);
    s->processAttack();
    const u32 up = s->getAttackCount(School::AttackType_Up);
    EXPECT_GT(up, 15u) << "nearly every fish lies strictly inside its range";
    // Force the rest into the air too.
    for (u32 i = 0; i < s->getParticles().size(); ++i)
        if (s->getParticles()[i].state == School::State_Stand) {
            s->changeParticleMode(i, School::State_Attack, School::AttackType_Up);
        }
    s->startAttack(1.f, School::AttackType_Down);
    s->processAttack();
    EXPECT_EQ(s->getAttackCount(School::AttackType_Down), 0u) << "no fish available";

    // A fish outside its range is not launched and the attempt is lost.
    School* t = school(Vec2d(14.f, -1.f));
    t->Update(Dt);
    ASSERT_EQ(t->getParticles().size(), 20u);
    for (School::ParticleData& fish : t->getParticles())
        fish.offset = 5.f;
    t->startAttack(0.5f, School::AttackType_Down);
    t->processAttack();
    EXPECT_EQ(t->getAttackCount(School::AttackType_Down), 0u);
    // Right after a (re)start no upward attack begins.
    t->initParticles();
    t->startAttack(0.5f, School::AttackType_Up);
    t->processAttack();
    EXPECT_EQ(t->getAttackCount(School::AttackType_Up), 0u);
}

TEST_F(Bor_BabyPiranhaComponentTest, TheSplashRisesAndFallsInTheFirstHalfOfItsPeriod) {
    struct Row {
        f32 timer, strength;
    };
    // Period 2, weight 0.5: the peak P/4 x weight at phase P/4.
    const Row rows[] = {{2.f, 0.f}, {1.75f, 0.125f}, {1.5f, 0.25f}, {1.25f, 0.125f}, {1.f, 0.f}, {0.5f, 0.f}};
    for (const Row& r : rows)
        EXPECT_NEAR(School::ploufStrength(r.timer, 2.f, 0.5f), r.strength, 1e-6f) << r.timer;

    PolyLine* water = pool();
    PloufFrise frieze;
    water->setOwnerFrise(&frieze);
    School* s = school();
    for (int i = 0; i < 60; ++i)
        s->Update(Dt);
    EXPECT_TRUE(frieze.strengths.empty()) << "a weight of 0 never splashes";
    s->m_ploufWeight = 0.5f;
    for (int i = 0; i < 120; ++i)
        s->Update(Dt);
    // Two seconds: half of them loud.
    EXPECT_NEAR(f32(frieze.strengths.size()), 60.f, 2.f);
    for (f32 v : frieze.strengths) {
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 0.25f + 1e-5f);
    }
    water->setOwnerFrise(nullptr);
}

TEST_F(Bor_BabyPiranhaComponentTest, AnAttackingFishFollowsHalfASineAndLandsWhenItsDurationEnds) {
    m_tpl.m_speedMin = m_tpl.m_speedMax = 0.f; // the fish stays in place along the line
    School* s = swimming();
    s->changeParticleMode(0, School::State_Attack, School::AttackType_Up);
    const School::ParticleData& fish = s->getParticles()[0];
    ASSERT_EQ(fish.state, School::State_Attack);
    EXPECT_GE(fish.attackHeight, 2.f);
    EXPECT_LT(fish.attackHeight, 4.f);
    EXPECT_GE(fish.attackDuration, 2.f);
    const f32 height = fish.attackHeight, duration = fish.attackDuration;
    for (int i = 1; i <= 30; ++i) {
        s->Update(Dt);
        const f32 t = f32(i) * Dt;
        ASSERT_EQ(fish.state, School::State_Attack);
        EXPECT_NEAR(fish.pos.y, height * std::sin(Pi * t / duration), 1e-3f) << i;
        EXPECT_NEAR(fish.attackTime, t, 1e-4f);
    }
    // A duration of 0 ends the arc at once.
    m_tpl.m_attackDurationMin = m_tpl.m_attackDurationMax = 0.f;
    s->changeParticleMode(1, School::State_Attack, School::AttackType_Down);
    s->Update(Dt);
    EXPECT_EQ(s->getParticles()[1].state, School::State_Stand);
}

TEST_F(Bor_BabyPiranhaComponentTest, TheHeadingBlendsFivePercentOfTheNewDirection) {
    m_tpl.m_speedMin = m_tpl.m_speedMax = 1.f;
    School* s = swimming();
    School::ParticleData& fish = s->getParticles()[0];
    const Vec2d before = fish.pos;
    const f32 old = fish.angle;
    s->updateParticles(Dt);
    const Vec2d d = (fish.pos - before) * fish.speed;
    EXPECT_NEAR(fish.angle, 0.05f * std::atan2(d.y, d.x) + 0.95f * old, 1e-5f);
}

TEST_F(Bor_BabyPiranhaComponentTest, TheFishAreLaidOutFromSevenDrawsEach) {
    m_tpl.m_bobAmplitudeMin = 0.2f;
    m_tpl.m_bobAmplitudeMax = 0.6f;
    m_tpl.m_bobFrequencyMin = 0.5f;
    m_tpl.m_bobFrequencyMax = 1.5f;
    m_tpl.m_rangeFactorMin = 0.5f;
    School* s = swimming();
    Seeder::resetShared(77);
    std::vector<f32> draws;
    for (u32 i = 0; i < 20 * 7; ++i)
        draws.push_back(Seeder::getSharedSeeder().GetFloat());
    Seeder::resetShared(77);
    s->initParticles();
    ASSERT_EQ(s->getParticles().size(), 20u);
    for (u32 i = 0; i < 20; ++i) {
        const f32* r = &draws[i * 7];
        const School::ParticleData& fish = s->getParticles()[i];
        EXPECT_NEAR(fish.offset, -3.f + 6.f * r[0], 1e-4f) << i;
        EXPECT_NEAR(fish.bobAmplitude, 0.5f * (0.2f + 0.4f * r[1]), 1e-5f) << i;
        EXPECT_NEAR(fish.bobFrequency, 0.5f + r[2], 1e-5f) << i;
        EXPECT_NEAR(fish.rangeFactor, 0.5f + 0.5f * r[3], 1e-5f) << i;
        EXPECT_NEAR(fish.maxSpeed, 1.f + r[4], 1e-5f) << i;
        EXPECT_FLOAT_EQ(fish.speed, r[5] > 0.5f ? -fish.maxSpeed : fish.maxSpeed) << i;
        EXPECT_NEAR(fish.bobTime, r[5] / fish.bobFrequency, 1e-5f) << "the speed's draw, not a new one";
    }
    EXPECT_EQ(s->m_notUpdated, 1);
}

// A fish's offset from the head is read from the edges' starts the school
// keeps along its water: the same as the walk over the edges, on a water of
// uneven edges, the head and the fish on edges before and after each other.
TEST_F(Bor_BabyPiranhaComponentTest, TheOffsetsFromTheEdgesStartsAreTheWalksOnes) {
    auto p = std::make_unique<PolyLine>();
    for (const Vec2d& v : {Vec2d(0.f, -4.f), Vec2d(20.f, -4.f), Vec2d(20.f, 0.f), Vec2d(13.f, 0.5f), Vec2d(9.f, 0.f),
                           Vec2d(2.5f, 0.2f), Vec2d(0.f, 0.f)})
        p->addPoint(v);
    p->setLoop(1);
    p->forceRecomputeData();
    m_regions->addRegion(p->getRef(), StringID(0x4B05AAA2u), DepthRange(0.f));
    m_lines.push_back(std::move(p));
    const PolyLine* water = m_lines.back().get();
    School* s = school(Vec2d(10.f, -1.f));
    s->Update(Dt);
    ASSERT_EQ(s->m_swimPolylineRef, water->getRef());
    s->refreshEdgeStarts();
    const struct {
        u32 edgeA;
        f32 ratioA;
        u32 edgeB;
        f32 ratioB;
    } rows[] = {{3u, 0.5f, 3u, 0.25f}, {2u, 0.1f, 4u, 0.9f}, {5u, 0.75f, 0u, 0.5f}, {4u, 0.f, 2u, 1.f}};
    for (const auto& r : rows)
        EXPECT_NEAR(s->offsetOnWater(r.edgeA, r.ratioA, r.edgeB, r.ratioB),
                    School::distanceOnLine(water, r.edgeA, r.ratioA, r.edgeB, r.ratioB), 1e-4f)
            << r.edgeA << " to " << r.edgeB;
    // An edge past the water's: no offset, as the walk gives.
    EXPECT_EQ(s->offsetOnWater(2u, 0.5f, 40u, 0.5f), 0.f);
}

TEST_F(Bor_BabyPiranhaComponentTest, AFishAtTheEndOfAnOpenLineTurnsBack) {
    School* s = swimming();
    // On the surface edge (20, 0) -> (0, 0), walking on past its start:
    // the next edge is the pool's side, so cut the line there with a hole.
    m_lines.back()->getEdgeAt(3).setHoleMode(PolyLineEdge::Hole_Visual);
    m_lines.back()->getEdgeAt(1).setHoleMode(PolyLineEdge::Hole_Visual);
    School::ParticleData& fish = s->getParticles()[0];
    fish.edge = 2;
    fish.edgeRatio = 0.999f;
    fish.speed = 2.f;
    Vec2d p;
    s->updateParticlesStand(fish, 0, Dt, p, false);
    EXPECT_FLOAT_EQ(fish.speed, -2.f);
    EXPECT_NEAR(p.x, 0.f, 1e-4f);
}

TEST_F(Bor_BabyPiranhaComponentTest, OnlyAnAttackingFishNearTheActorTouchesIt) {
    m_tpl.m_fishRadius = 0.5f;
    m_tpl.m_speedMin = m_tpl.m_speedMax = 0.f;
    School* s = swimming();
    const Vec2d fishAt = s->getParticles()[0].pos;
    ShapedActor hero(0.5f);
    hero.setPos(Vec3d(fishAt.x + 0.8f, fishAt.y, 0.f));
    hero.setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
    hero.updateAbsoluteAABB();
    PhysShapeCircle* shape = nullptr;
    Vec2d at;
    // Every fish swims: nobody is touched.
    EXPECT_FALSE(s->isCollidingWithPiranha(&hero, shape, at));
    s->changeParticleMode(0, School::State_Attack, School::AttackType_Up);
    ASSERT_TRUE(s->isCollidingWithPiranha(&hero, shape, at));
    EXPECT_EQ(shape, &School::particleShape);
    EXPECT_FLOAT_EQ(shape->getRadius(), 0.5f);
    EXPECT_EQ(at, fishAt);
    // Far from the fish: the box rejects it.
    hero.setPos(Vec3d(fishAt.x + 5.f, fishAt.y, 0.f));
    hero.updateAbsoluteAABB();
    EXPECT_FALSE(s->isCollidingWithPiranha(&hero, shape, at));
}

} // namespace
} // namespace babypiranhatest
