// The rock fish: its body following the actor and its mirroring, the idle
// and detected timers reaching 0 through their clamp, the mouth as a table
// (touch, a player in the mouth while open, closing, closed), the region
// added and removed by the markers through the real regions manager, and
// its template record (a body of 2 points, an unknown shape class).
#include "game/swarms/Bor_RockFishAIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameStartupManagers.h"

namespace rockfishtest {
namespace {

using namespace ZOK;
using Fish = Bor_RockFishAIComponent;
constexpr f32 Dt = 0.25f;

// A player actor: touched by the attack shape when `touching`, dead when
// `dead`; it counts the kills it receives.
class PlayerActor : public Actor {
public:
    void onEvent(Event* event) override {
        if (EventCollide* collide = DynamicCast<EventCollide>(event))
            collide->setCollided(touching ? 1 : 0);
        if (EventQueryIsDead* query = DynamicCast<EventQueryIsDead>(event))
            query->setIsDead(dead ? 1 : 0);
        if (DynamicCast<Bor_EventInstantKill>(event))
            ++kills;
        Actor::onEvent(event);
    }
    bool touching = false;
    bool dead = false;
    int kills = 0;
};

class RockFishTest : public ::testing::Test {
protected:
    RockFishTest() : m_startup(gametest::GameStartupManagers::GameManager, testsupport::StartupManagers::Physics) {
        m_startup.game()->initPlayers();
        m_tpl.m_attackShape = new PhysShapeCircle(2.f);
        m_tpl.m_detectionRadius = 5.f;
        m_tpl.m_detectedDuration = 0.5f;
        m_tpl.m_idleDuration = 0.5f;
        m_tpl.m_openDuration = 1.f;
        m_tpl.m_regionType = StringID("RockFish");
        for (const Vec2d& p : {Vec2d(-2.f, 0.f), Vec2d(-1.f, 1.f), Vec2d(2.f, 0.5f)})
            m_tpl.m_polylinePoints.push_back(p);
    }
    ~RockFishTest() override {
        for (u32 i = 0; i < m_startup.game()->getMaxPlayerCount(); ++i)
            if (Player* p = m_startup.game()->getPlayer(i))
                p->setCurrentActor(ObjectRef());
    }
    Fish* makeFish(const Vec2d& at, bool flipped = false) {
        m_actor = std::make_unique<Actor>();
        m_actor->setPos(Vec3d(at.x, at.y, 0.f));
        m_actor->setFlipped(flipped ? 1 : 0);
        m_detector = new DetectorComponent();
        m_actor->addComponent(m_detector);
        return zoktest::addLoadedComponent<Fish>(*m_actor, m_tpl);
    }
    PlayerActor& player(u32 slot, const Vec2d& at) {
        m_players.push_back(std::make_unique<PlayerActor>());
        PlayerActor& a = *m_players.back();
        a.setPos(Vec3d(at.x, at.y, 0.f));
        a.addComponent(new PhysComponent());
        m_startup.game()->getPlayer(slot)->registerActor(a.getRef(), 0, 1, 1);
        m_startup.game()->getPlayer(slot)->setCurrentActor(a.getRef());
        m_startup.game()->getPlayer(slot)->setActive(1);
        return a;
    }
    void inMouth(Actor& a) { m_detector->getActorsInside().push_back(ActorRef(&a)); }
    static void marker(Fish& fish, u32 name) {
        AnimGameplayEvent event;
        event.m_name = StringID(name);
        fish.onEvent(&event);
    }

    gametest::GameStartupManagers m_startup;
    Bor_RockFishAIComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    DetectorComponent* m_detector = nullptr;
    std::vector<std::unique_ptr<PlayerActor>> m_players;
};

TEST_F(RockFishTest, TheBodyFollowsTheActorAndItsMirroringInReversedOrder) {
    Fish* fish = makeFish(Vec2d(10.f, 3.f));
    ASSERT_NE(fish->getPolyline(), nullptr);
    const PolyLine& body = *fish->getPolyline();
    // Closed: the first point repeated at the end.
    ASSERT_EQ(body.getPosCount(), 4u);
    EXPECT_EQ(body.getPosAt(3), body.getPosAt(0));
    EXPECT_EQ(body.getPosAt(0), Vec2d(8.f, 3.f));
    EXPECT_EQ(body.getPosAt(2), Vec2d(12.f, 3.5f));
    EXPECT_TRUE(body.isLooping());
    m_actor->setFlipped(1);
    m_actor->setPos(Vec3d(20.f, 0.f, 0.f));
    fish->Update(Dt);
    // Point k is the mirror of template point n - 1 - k.
    EXPECT_EQ(body.getPosAt(0), Vec2d(18.f, 0.5f));
    EXPECT_EQ(body.getPosAt(1), Vec2d(21.f, 1.f));
    EXPECT_EQ(body.getPosAt(2), Vec2d(22.f, 0.f));
    EXPECT_EQ(body.getPosAt(3), Vec2d(18.f, 0.5f));
}

TEST_F(RockFishTest, TheIdleAndDetectedTimersReachZeroThroughTheirClamp) {
    Fish* fish = makeFish(Vec2d(0.f, 0.f));
    m_tpl.m_idleDuration = 0.3f; // read at the next entry
    PlayerActor& hero = player(0, Vec2d(1.f, 0.f));
    EXPECT_EQ(fish->getState(), Fish::Idle);
    EXPECT_EQ(fish->getTimer(), 0.5f);
    fish->Update(Dt);
    fish->Update(Dt);
    // 0.5 - 0.25 - 0.25 is clamped at exactly 0, so the next frame notices.
    EXPECT_EQ(fish->getTimer(), 0.f);
    EXPECT_EQ(fish->getState(), Fish::Idle);
    fish->Update(Dt);
    EXPECT_EQ(fish->getState(), Fish::Detected);
    EXPECT_TRUE(fish->isPlayerInRange());
    // An odd step that overshoots 0 still lands on 0.
    fish->Update(0.4f);
    fish->Update(0.4f);
    EXPECT_EQ(fish->getTimer(), 0.f);
    // Gone: back to idle once the detected time is over.
    hero.setPos(Vec3d(50.f, 0.f, 0.f));
    fish->Update(Dt);
    EXPECT_EQ(fish->getState(), Fish::Idle);
    EXPECT_EQ(fish->getTimer(), 0.3f - Dt);
}

TEST_F(RockFishTest, ADeadOrFarPlayerIsNotNoticed) {
    Fish* fish = makeFish(Vec2d(0.f, 0.f));
    PlayerActor& dead = player(0, Vec2d(1.f, 0.f));
    dead.dead = true;
    player(1, Vec2d(5.f, 0.f)); // on the radius: not strictly inside
    fish->setTimer(0.f);
    fish->Update(Dt);
    EXPECT_EQ(fish->getState(), Fish::Idle);
}

// Each row puts the fish in a state (its timer at 0), the player touching
// or not, in the mouth before the frame or entering during it, then runs
// one frame.
TEST_F(RockFishTest, TheMouthAsATable) {
    const struct Row {
        const char* name;
        Fish::RockFishState from;
        bool touching;
        bool inMouthBefore; // in the detector's list before the state is entered
        bool entersNow;     // added to the list just before the frame
        f32 timer;
        Fish::RockFishState to;
        int kills;
    } rows[] = {
        {"detected, a touch: open", Fish::Detected, true, false, false, 0.f, Fish::Open, 0},
        {"detected, a touch too early: stay", Fish::Detected, true, false, false, 0.2f, Fish::Detected, 0},
        {"detected, in the mouth: no kill", Fish::Detected, false, false, true, 0.f, Fish::Detected, 0},
        {"open, entering: killed and closing", Fish::Open, false, false, true, 0.5f, Fish::Close, 1},
        {"open, already inside when it opened: killed", Fish::Open, false, true, false, 0.5f, Fish::Close, 1},
        {"open, nobody and time over: close", Fish::Open, false, false, false, 0.f, Fish::Close, 0},
        {"open, nobody, time left: stay", Fish::Open, false, false, false, 0.5f, Fish::Open, 0},
        {"closing, entering: killed too", Fish::Close, false, false, true, 0.f, Fish::Close, 1},
        {"idle, in the mouth: no kill", Fish::Idle, false, false, true, 0.5f, Fish::Idle, 0},
    };
    for (const Row& row : rows) {
        m_players.clear();
        Fish* fish = makeFish(Vec2d(0.f, 0.f));
        PlayerActor& hero = player(0, Vec2d(1.f, 0.f));
        hero.touching = row.touching;
        if (row.inMouthBefore)
            inMouth(hero);
        fish->changeState(row.from);
        fish->setTimer(row.timer);
        if (row.entersNow)
            inMouth(hero);
        fish->Update(Dt);
        EXPECT_EQ(fish->getState(), row.to) << row.name;
        EXPECT_EQ(hero.kills, row.kills) << row.name;
    }
}

TEST_F(RockFishTest, ADeadPlayerInTheMouthIsNotKilled) {
    Fish* fish = makeFish(Vec2d(0.f, 0.f));
    PlayerActor& hero = player(0, Vec2d(0.f, 0.f));
    hero.dead = true;
    fish->changeState(Fish::Open);
    inMouth(hero);
    fish->Update(Dt);
    EXPECT_EQ(hero.kills, 0);
    EXPECT_EQ(fish->getState(), Fish::Open);
}

TEST_F(RockFishTest, TheMarkersAddAndRemoveTheBodyAsARegion) {
    RegionsManager regions;
    Fish* fish = makeFish(Vec2d(0.f, 0.f));
    // Off before on removes nothing.
    marker(*fish, Fish::RegionOffMarker);
    EXPECT_EQ(regions.getRegions(DepthRange(0.f)), nullptr);
    marker(*fish, Fish::RegionOnMarker);
    const RegionsManager::RegionList* list = regions.getRegions(DepthRange(0.f));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].m_object, fish->getPolyline()->getRef());
    EXPECT_EQ((*list)[0].m_regionType, StringID("RockFish"));
    EXPECT_TRUE(fish->isRegionAdded());
    marker(*fish, Fish::RegionOffMarker);
    EXPECT_EQ(list->size(), 0u);
    EXPECT_FALSE(fish->isRegionAdded());
}

TEST_F(RockFishTest, ABodyOfTwoPointsMakesNoBodyAndNoRegionButTheMouthWorks) {
    RegionsManager regions;
    m_tpl.m_polylinePoints.clear();
    m_tpl.m_polylinePoints.push_back(Vec2d(0.f, 0.f));
    m_tpl.m_polylinePoints.push_back(Vec2d(1.f, 0.f));
    Fish* fish = makeFish(Vec2d(0.f, 0.f));
    EXPECT_EQ(fish->getPolyline(), nullptr);
    marker(*fish, Fish::RegionOnMarker);
    EXPECT_EQ(regions.getRegions(DepthRange(0.f)), nullptr);
    PlayerActor& hero = player(0, Vec2d(0.f, 0.f));
    fish->changeState(Fish::Open);
    inMouth(hero);
    fish->Update(Dt);
    EXPECT_EQ(hero.kills, 1);
}

TEST_F(RockFishTest, TheAttackShapeIsTheFishsOwnCopy) {
    Fish* fish = makeFish(Vec2d(0.f, 0.f));
    const PhysShapeCircle* copy = DynamicCast<PhysShapeCircle>(fish->getShape());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(static_cast<const PhysShape*>(copy), m_tpl.m_attackShape);
    EXPECT_EQ(copy->getRadius(), 2.f);
}

TEST_F(RockFishTest, TheTemplateRecordAtItsDefaultsAndFilled) {
    Bor_RockFishAIComponent_Template defaults;
    const testsupport::Bytes bytes = testsupport::writeRecord(defaults);
    // From the end: the null shape's word, 3 floats, 4 names, a float, an
    // empty point list, a name and an empty path.
    ASSERT_GE(bytes.size(), 4u * 11);
    Bor_RockFishAIComponent_Template read;
    testsupport::ReadResult r = testsupport::readRecord(read, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.m_attackShape, nullptr);
    EXPECT_EQ(read.m_detectionRadius, 10.f);
    EXPECT_EQ(read.m_openDuration, 5.f);

    const testsupport::Bytes filled = testsupport::writeRecord(m_tpl);
    Bor_RockFishAIComponent_Template back;
    r = testsupport::readRecord(back, filled);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_NE(DynamicCast<PhysShapeCircle>(back.m_attackShape), nullptr);
    ASSERT_EQ(back.m_polylinePoints.size(), 3u);
    EXPECT_EQ(back.m_polylinePoints[2], Vec2d(2.f, 0.5f));
    EXPECT_EQ(back.m_regionType, StringID("RockFish"));
    EXPECT_EQ(testsupport::writeRecord(back), filled);
    for (size_t cut = 0; cut < filled.size(); cut += 3) {
        Bor_RockFishAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, filled.data(), cut).failed) << cut;
    }
    // An unknown shape class fails the read.
    testsupport::Bytes unknown = filled;
    Bor_RockFishAIComponent_Template bad;
    for (size_t i = 0; i + 4 <= unknown.size(); ++i)
        if (testsupport::be32At(unknown, i) == PhysShapeCircle::GetClassCRCStatic()) {
            unknown[i] ^= 0x5A;
            break;
        }
    EXPECT_TRUE(testsupport::readRecord(bad, unknown).failed);
}

} // namespace
} // namespace rockfishtest
