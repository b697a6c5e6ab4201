// The seeking jellyfish: its turn rate over speeds (and the speed share
// that has no span), the first aim's delay from the reset seeder and the aim
// ahead of a moving player, the home region and the avoid regions steering
// it through the real regions manager, leaving and heading back, the boss
// hit, the freeze, roaming without regions, the turn's share against the
// angles, the look-ahead ray and its template record.
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_BossEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameStartupManagers.h"

namespace jellyfishtest {
namespace {

using namespace ZOK;
using Jelly = Bor_SeekingJellyfishAIComponent;
constexpr f32 Pi = 3.14159265358979f;
constexpr f32 Dt = 1.f / 60.f;

// Records whether its collision was turned off; takes its depth without
// a template (a bare actor keeps its depth).
class JellyActor : public Actor {
public:
    void setDepth(f32 z) override { Pickable::setDepth(z); }
    void onEvent(Event* event) override {
        if (EventDisableCollision* e = DynamicCast<EventDisableCollision>(event))
            collisionOff = e->getDisable() != 0;
        Actor::onEvent(event);
    }
    bool collisionOff = false;
};

// A closed box, clockwise (the left-hand normals point out: an outline to
// keep away from) or counter-clockwise (they point in: a home to stay in).
std::unique_ptr<PolyLine> box(const Vec2d& min, const Vec2d& max, bool counterClockwise = false) {
    auto poly = std::make_unique<PolyLine>();
    poly->addPoint(Vec2d(min.x, min.y));
    poly->addPoint(counterClockwise ? Vec2d(max.x, min.y) : Vec2d(min.x, max.y));
    poly->addPoint(Vec2d(max.x, max.y));
    poly->addPoint(counterClockwise ? Vec2d(min.x, max.y) : Vec2d(max.x, min.y));
    poly->setLoop(1);
    poly->forceRecomputeData();
    return poly;
}

class JellyfishTest : public ::testing::Test {
protected:
    JellyfishTest() : m_startup(gametest::GameStartupManagers::GameManager) {
        m_startup.game()->initPlayers();
        Seeder::resetShared(0);
    }
    ~JellyfishTest() override {
        for (u32 i = 0; i < m_startup.game()->getMaxPlayerCount(); ++i)
            if (Player* p = m_startup.game()->getPlayer(i))
                p->setCurrentActor(ObjectRef());
    }
    // A jellyfish at pos facing along `heading` (radians).
    Jelly* makeJelly(const Vec2d& pos, f32 heading) {
        m_actor = std::make_unique<JellyActor>();
        m_actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_actor->setAngle(heading - Pi * 0.5f);
        return zoktest::addLoadedComponent<Jelly>(*m_actor, m_tpl);
    }
    Actor& player(const Vec2d& pos, const Vec2d& speed = Vec2d()) {
        m_player = std::make_unique<Actor>();
        m_player->setPos(Vec3d(pos.x, pos.y, 0.f));
        PhysComponent* phys = new PhysComponent();
        phys->setSpeed(speed);
        m_player->addComponent(phys);
        Player* p = m_startup.game()->getPlayer(0);
        p->registerActor(m_player->getRef(), 0, 1, 1);
        p->setCurrentActor(m_player->getRef());
        p->setActive(1);
        static_cast<Bor_Player*>(p)->m_hitPoints = 3;
        return *m_player;
    }
    Vec2d heading() const {
        const f32 h = m_actor->getAngle() + Pi * 0.5f;
        return Vec2d(std::cos(h), std::sin(h));
    }

    gametest::GameStartupManagers m_startup;
    RegionsManager m_regions;
    Bor_SeekingJellyfishAIComponent_Template m_tpl;
    std::unique_ptr<JellyActor> m_actor;
    std::unique_ptr<Actor> m_player;
};

TEST_F(JellyfishTest, TheTurnRateGrowsAsItSlowsDown) {
    Jelly* jelly = makeJelly(Vec2d(), 0.f);
    const struct {
        const char* name;
        f32 speed;
        f32 k;
        f32 rate;
    } rows[] = {
        {"at the lowest speed: slow rate", 5.f, 1.f, Pi / 2.f},
        {"below it: clamped", 1.f, 1.f, Pi / 2.f},
        {"at top speed: fast rate", 10.f, 1.f, Pi / 3.f},
        {"above it: clamped", 20.f, 1.f, Pi / 3.f},
        {"half-way", 7.5f, 1.f, (Pi / 3.f + Pi / 2.f) * 0.5f},
        {"hit, twice the speeds: half-way at 15", 15.f, 2.f, (Pi / 3.f + Pi / 2.f) * 0.5f},
        {"a start factor of 0: no span, the slow rate", 3.f, 0.f, Pi / 2.f},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(jelly->turnRate(row.speed, row.k), row.rate, 1e-5f) << row.name;
    m_tpl.m_maxSpeed = m_tpl.m_minSpeed; // equal speeds: no span either
    EXPECT_EQ(jelly->speedRatio(5.f, 1.f), 0.f);
}

TEST_F(JellyfishTest, TheFirstAimComesFromTheResetSeederAndLeadsAMovingPlayer) {
    m_tpl.m_targetAnticipation = 0.5f;
    Jelly* jelly = makeJelly(Vec2d(0.f, 0.f), 0.f);
    jelly->m_ignoreRegions = true;
    player(Vec2d(10.f, 0.f), Vec2d(0.f, 2.f));
    Seeder expected;
    expected.setState(0);
    const f32 delay = expected.GetFloat(1.f, 3.f);
    jelly->Update(Dt);
    EXPECT_NEAR(jelly->getRetargetTimer(), delay - Dt, 1e-6f);
    EXPECT_EQ(jelly->getHuntCount(), 1u);
    // Ahead of the player: its speed times the delay times the anticipation.
    EXPECT_NEAR(jelly->getTargetPos().x, 10.f, 1e-5f);
    EXPECT_NEAR(jelly->getTargetPos().y, 2.f * delay * 0.5f, 1e-5f);
    // No new aim until the delay is over.
    jelly->Update(Dt);
    EXPECT_EQ(jelly->getHuntCount(), 1u);
}

TEST_F(JellyfishTest, WithDefaultDataItTurnsTowardsThePlayerAndSpeedsUpFacingHim) {
    Jelly* jelly = makeJelly(Vec2d(0.f, 0.f), Pi * 0.5f); // facing up
    jelly->m_ignoreRegions = true;
    player(Vec2d(1000.f, 0.f)); // to its right: a clockwise turn
    jelly->Update(Dt);
    EXPECT_LT(jelly->getAngularSpeed(), 0.f);
    // Facing away (perpendicular): it aims at the lowest speed.
    EXPECT_LE(jelly->getSpeed(), m_tpl.m_minSpeed);
    for (int i = 0; i < 240; ++i)
        jelly->Update(Dt);
    EXPECT_GT(heading().x, 0.9f);
    EXPECT_GT(jelly->getSpeed(), m_tpl.m_minSpeed);
}

TEST_F(JellyfishTest, NoPlayerKeepsTheOldAimAndTriesEveryFrame) {
    Jelly* jelly = makeJelly(Vec2d(3.f, 4.f), 0.f);
    jelly->m_ignoreRegions = true;
    jelly->Update(Dt);
    EXPECT_EQ(jelly->getTargetPos(), Vec2d(0.f, 0.f));
    EXPECT_EQ(jelly->getHuntCount(), 0u);
    // The reverse of the way to the origin is stored.
    EXPECT_NEAR(jelly->getDirection().x, 0.6f, 1e-5f);
    EXPECT_NEAR(jelly->getDirection().y, 0.8f, 1e-5f);
}

TEST_F(JellyfishTest, TheHomeRegionTurnsItBackFromItsEdge) {
    auto home = box(Vec2d(-10.f, -10.f), Vec2d(10.f, 10.f), true);
    m_regions.addRegion(home->getRef(), m_tpl.m_homeRegionType, DepthRange(0.f));
    // Facing right, 2 from the right-hand edge: the ray of 3 hits it.
    Jelly* jelly = makeJelly(Vec2d(8.f, 0.f), 0.f);
    jelly->Update(Dt);
    EXPECT_EQ(jelly->m_homeRegion, home->getRef()) << "found by type";
    // The right-hand edge runs up (10, -10) -> (10, 10): its direction
    // (0, 1) turned +90 degrees gives (-1, 0), back inside.
    EXPECT_NEAR(jelly->getDirection().x, -1.f, 1e-5f);
    EXPECT_NEAR(jelly->getDirection().y, 0.f, 1e-5f);
    // It turns that way (left of its heading would be up: the aim is
    // behind, so either turn is a turn away from the edge).
    EXPECT_NE(jelly->getAngularSpeed(), 0.f);
    EXPECT_EQ(jelly->getLastInsidePos(), Vec2d(8.f, 0.f));
    EXPECT_EQ(jelly->getTimeOutside(), 0.f);
}

TEST_F(JellyfishTest, OutsideItsHomeItHeadsBackThenForTheCentre) {
    auto home = box(Vec2d(0.f, 0.f), Vec2d(10.f, 10.f), true);
    m_tpl.m_maxTimeOutside = 0.05f;
    Jelly* jelly = makeJelly(Vec2d(5.f, 5.f), 0.f);
    jelly->m_homeRegion = home->getRef();
    jelly->Update(Dt); // inside: the last inside place is its own
    m_actor->set2DPos(Vec2d(20.f, 5.f));
    jelly->Update(Dt);
    EXPECT_NEAR(jelly->getTimeOutside(), Dt, 1e-6f);
    EXPECT_NEAR(jelly->getDirection().x, -1.f, 1e-3f); // back to where it left
    // Long outside: for the bounding box's centre (5, 5).
    for (int i = 0; i < 4; ++i) {
        m_actor->set2DPos(Vec2d(5.f, 30.f));
        jelly->Update(Dt);
    }
    EXPECT_GE(jelly->getTimeOutside(), 0.05f);
    EXPECT_NEAR(jelly->getDirection().x, 0.f, 1e-3f);
    EXPECT_NEAR(jelly->getDirection().y, -1.f, 1e-3f);
}

TEST_F(JellyfishTest, AnAvoidRegionAheadTurnsItAndOneAroundItKeepsItsDirection) {
    auto rock = box(Vec2d(2.f, -5.f), Vec2d(4.f, 5.f));
    m_regions.addRegion(rock->getRef(), m_tpl.m_avoidRegionType, DepthRange(0.f));
    m_regions.addRegion(rock->getRef(), StringID("Other"), DepthRange(0.f));
    Jelly* jelly = makeJelly(Vec2d(0.f, 0.f), 0.f); // facing right, the rock 2 ahead
    EXPECT_TRUE(jelly->avoidRegions());
    // The left edge of the rock, (2, -5) -> (2, 5): direction (0, 1), turned
    // +90 degrees: (-1, 0), away from it.
    EXPECT_NEAR(jelly->getDirection().x, -1.f, 1e-5f);
    EXPECT_NEAR(jelly->getDirection().y, 0.f, 1e-5f);
    // Inside it: true, the stored direction kept.
    m_actor->set2DPos(Vec2d(3.f, 0.f));
    const Vec2d before = jelly->getDirection();
    EXPECT_TRUE(jelly->avoidRegions());
    EXPECT_EQ(jelly->getDirection(), before);
    // Facing away, out of it: nothing to avoid.
    m_actor->set2DPos(Vec2d(-1.f, 0.f));
    m_actor->setAngle(Pi * 0.5f); // heading pi: left
    EXPECT_FALSE(jelly->avoidRegions());
}

TEST_F(JellyfishTest, TheBossHitTakesItsCollisionAndSendsItAwayFromTheStriker) {
    m_tpl.m_hitDepthSpeed = -1.f;
    Jelly* jelly = makeJelly(Vec2d(0.f, 0.f), 0.f);
    player(Vec2d(-10.f, 0.f)); // behind the striker: ignored once hit
    Actor striker;
    striker.setPos(Vec3d(0.f, -4.f, 0.f));
    EventBossTobbonHit hit;
    hit.setSender(striker.getRef());
    jelly->onEvent(&hit);
    EXPECT_TRUE(jelly->isHit());
    EXPECT_TRUE(m_actor->collisionOff);
    EXPECT_NEAR(jelly->getDirection().x, 0.f, 1e-5f);
    EXPECT_NEAR(jelly->getDirection().y, 1.f, 1e-5f);
    for (int i = 0; i < 180; ++i)
        jelly->Update(Dt);
    EXPECT_GT(heading().y, 0.9f);
    EXPECT_GT(m_actor->get2DPos().y, 5.f);
    EXPECT_LT(m_actor->getDepth(), -2.5f);
    // Hit: the speeds are doubled.
    EXPECT_GT(jelly->getSpeed(), m_tpl.m_maxSpeed);
    EXPECT_EQ(jelly->getHuntCount(), 0u);
}

// What a boss's missile launch tells it: the region to keep to (any
// polyline, its type unasked), or none, after which it never takes the home
// region of its type around it.
TEST_F(JellyfishTest, TheLaunchingBossNamesItsRegionOrNone) {
    auto named = box(Vec2d(-3.f, -3.f), Vec2d(3.f, 3.f), true);
    Jelly* jelly = makeJelly(Vec2d(0.f, 0.f), 0.f);
    Bor_EventSetMissileRegion region;
    region.m_region = named->getRef();
    jelly->onEvent(&region);
    EXPECT_EQ(jelly->m_homeRegion, named->getRef());
    EXPECT_FALSE(jelly->m_ignoreRegions);

    auto home = box(Vec2d(-10.f, -10.f), Vec2d(10.f, 10.f), true);
    m_regions.addRegion(home->getRef(), m_tpl.m_homeRegionType, DepthRange(0.f));
    jelly = makeJelly(Vec2d(8.f, 0.f), 0.f);
    Bor_EventSetMissileRegion none;
    none.m_noRegion = 1;
    jelly->onEvent(&none);
    EXPECT_TRUE(jelly->m_ignoreRegions);
    jelly->Update(Dt);
    EXPECT_FALSE(jelly->m_homeRegion.isValid()) << "the home region of its type is not taken";
}

TEST_F(JellyfishTest, EventActivateFreezesAndReleasesIt) {
    Jelly* jelly = makeJelly(Vec2d(1.f, 1.f), 0.f);
    jelly->m_ignoreRegions = true;
    EventActivate off;
    off.setActivate(0);
    jelly->onEvent(&off);
    EXPECT_TRUE(jelly->isDeactivated());
    jelly->Update(Dt);
    EXPECT_EQ(m_actor->get2DPos(), Vec2d(1.f, 1.f));
    EventActivate on;
    on.setActivate(1);
    jelly->onEvent(&on);
    jelly->Update(Dt);
    EXPECT_NE(m_actor->get2DPos(), Vec2d(1.f, 1.f));
}

TEST_F(JellyfishTest, WithoutAnyRegionItRoamsAfterThePlayer) {
    Jelly* jelly = makeJelly(Vec2d(0.f, 0.f), 0.f);
    player(Vec2d(20.f, 0.f));
    const f32 start = (m_player->get2DPos() - m_actor->get2DPos()).norm();
    for (int i = 0; i < 60; ++i)
        jelly->Update(Dt);
    EXPECT_LT((m_player->get2DPos() - m_actor->get2DPos()).norm(), start - 3.f);
    EXPECT_FALSE(jelly->m_homeRegion.isValid());
}

// The turn's share, read from the facing's cross and dot products with the
// aim, against the angles themselves: the aim's angle from its x by acos
// (its sign from y, a zero aim at -pi/2), the shorter way from the heading
// to it, over a quarter turn, clamped. Headings many turns round and aims
// on either side, near a quarter turn, ahead and behind.
TEST(JellyfishTurnTest, TheShareFollowsTheAngleByTheShorterWay) {
    const auto byAngles = [](f32 heading, const Vec2d& d) {
        f32 a = std::acos(d.x < -1.f ? -1.f : (d.x > 1.f ? 1.f : d.x));
        if (d.y <= 0.f)
            a = -a;
        const f32 delta = std::remainder(a - heading, 2.f * Pi);
        const f32 share = std::fabs(delta) / (Pi / 2.f) < 1.f ? std::fabs(delta) / (Pi / 2.f) : 1.f;
        return delta > 0.f ? share : (delta < 0.f ? -share : 0.f);
    };
    const f32 headings[] = {0.f, 0.4f, -1.2f, Pi / 2.f, 3.f, -3.1f, 40.f, -57.5f, 1000.f};
    const f32 turns[] = {0.f, 0.01f, -0.01f, 0.3f, -0.7f, 1.5f, -1.56f, 1.58f, -2.f, 2.5f, 3.f};
    for (f32 heading : headings)
        for (f32 turn : turns) {
            const Vec2d facing(std::cos(heading), std::sin(heading));
            const Vec2d aim(std::cos(heading + turn), std::sin(heading + turn));
            EXPECT_NEAR(Jelly::turnShare(facing, aim), byAngles(heading, aim), 2e-4f)
                << "heading " << heading << ", turn " << turn;
        }
    // A zero aim (the player on the jellyfish) is the heading -pi/2.
    EXPECT_NEAR(Jelly::turnShare(Vec2d(1.f, 0.f), Vec2d()), -1.f, 1e-6f);
    EXPECT_NEAR(Jelly::turnShare(Vec2d(std::cos(-1.2f), std::sin(-1.2f)), Vec2d()), -(Pi / 2.f - 1.2f) / (Pi / 2.f),
                1e-5f);
    // Straight ahead: no turn; exactly behind: the whole rate, to the left.
    EXPECT_EQ(Jelly::turnShare(Vec2d(0.f, 1.f), Vec2d(0.f, 1.f)), 0.f);
    EXPECT_EQ(Jelly::turnShare(Vec2d(0.f, 1.f), Vec2d(0.f, -1.f)), 1.f);
}

TEST(JellyfishRayTest, TheNearestAndFarthestHitsAndNoHit) {
    auto poly = box(Vec2d(0.f, 0.f), Vec2d(4.f, 4.f));
    Bor_JellyfishRayContacts contacts;
    // Across the box: in by the left edge (0), out by the right edge (2).
    EXPECT_TRUE(rayCast(Vec2d(-1.f, 2.f), Vec2d(5.f, 2.f), *poly, contacts));
    ASSERT_EQ(contacts.m_count, 1u);
    EXPECT_EQ(contacts.m_items[0].m_nearestEdge, 0u);
    EXPECT_EQ(contacts.m_items[0].m_farthestEdge, 2u);
    EXPECT_NEAR(contacts.m_items[0].m_tMin, 1.f / 6.f, 1e-6f);
    EXPECT_NEAR(contacts.m_items[0].m_tMax, 5.f / 6.f, 1e-6f);
    const Vec2d escape = rayEscapeDirection(*poly, contacts.m_items[0]);
    EXPECT_NEAR(escape.x, -1.f, 1e-6f);
    EXPECT_FALSE(rayCast(Vec2d(-3.f, 2.f), Vec2d(-1.f, 2.f), *poly, contacts));
    EXPECT_EQ(contacts.m_count, 1u);
    // A full array takes no more.
    contacts.m_count = Bor_JellyfishRayContacts::Capacity;
    EXPECT_TRUE(rayCast(Vec2d(-1.f, 2.f), Vec2d(5.f, 2.f), *poly, contacts));
    EXPECT_EQ(contacts.m_count, Bor_JellyfishRayContacts::Capacity);
}

TEST(JellyfishRecordTest, TheTemplateRecordsSeventeenFields) {
    Bor_SeekingJellyfishAIComponent_Template defaults;
    const testsupport::Bytes bytes = testsupport::writeRecord(defaults);
    ASSERT_GE(bytes.size(), 17u * 4);
    const size_t at = bytes.size() - 17 * 4;
    EXPECT_EQ(testsupport::be32At(bytes, at), 0x40A00000u);     // 5
    EXPECT_EQ(testsupport::be32At(bytes, at + 4), 0x41200000u); // 10
    const f32 third = Pi / 3.f;
    u32 bits;
    std::memcpy(&bits, &third, 4);
    EXPECT_EQ(testsupport::be32At(bytes, at + 12), bits);
    EXPECT_EQ(testsupport::be32At(bytes, at + 13 * 4), StringID("Jellyfish").getId());
    EXPECT_EQ(testsupport::be32At(bytes, at + 14 * 4), StringID("Jellyfish-avoid").getId());
    EXPECT_EQ(testsupport::be32At(bytes, at + 16 * 4), 0x40000000u); // 2
    Bor_SeekingJellyfishAIComponent_Template filled;
    filled.m_rayLength = 7.f;
    filled.m_startDuration = 0.5f;
    const testsupport::Bytes more = testsupport::writeRecord(filled);
    Bor_SeekingJellyfishAIComponent_Template read;
    const testsupport::ReadResult r = testsupport::readRecord(read, more);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_rayLength, 7.f);
    EXPECT_EQ(read.m_startDuration, 0.5f);
    for (size_t cut = 0; cut < more.size(); cut += 3) {
        Bor_SeekingJellyfishAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, more.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace jellyfishtest
