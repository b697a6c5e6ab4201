// The swimmer: its wander within its ranges and the (1 - dt) pull-back, the
// swim announcements to the waters it enters and leaves (the old one told
// first), the link child that waits for its activation, the noise offsets
// drawn from each generator's own sequence, and the point asked from its own
// components.
#include "game/platforms/Bor_WaterPerturbationComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/events/EventActivate.h"
#include "engine/events/FluidEvents.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/links/LinkManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace perturbationtest {

using namespace ZOK;

// Every swim announcement reaching the owners it listens to, in order.
class SwimLog final : public IEventListener {
public:
    // One log may listen to several owners, which puts the announcements of different waters into
    // a single order. Its address is registered, so it has to outlive the sending.
    void listen(Actor* owner) { owner->registerEvent(EventSwiming::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (const EventSwiming* s = DynamicCast<EventSwiming>(e))
            entries.push_back({s->getInWater(), *s});
    }
    std::vector<std::pair<i32, EventSwiming>> entries;
};

// Answers the water-influence query of the actor it listens to.
class InfluenceAnswer final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventQueryWaterInfluence* q = DynamicCast<EventQueryWaterInfluence>(e))
            q->setPosition(point);
    }
    Vec2d point;
};

// Places swimmers and squares of water and follows what the swimmers announce. water() makes a
// region and lets m_log hear its owner; swimmer() loads a component from m_tpl and activates it,
// so template changes must come before that call. Update() then looks for the water at the
// swimmer's point, tells the old and new owners of a change, and moves the actor by noise around
// its initial position. The shared seeder, the regions and the links are common state that SetUp
// prepares.
class WaterPerturbationTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getEventsFactory().RegisterObject<EventSwiming>();
        m_actors.getEventsFactory().RegisterObject<EventQueryWaterInfluence>();
        m_actors.getEventsFactory().RegisterObject<EventActivate>();
        // The noise generators are reseeded from this sequence on activation, so it must start at
        // a known place before a swimmer is made.
        Seeder::resetShared(0);
        m_regions.reset(new RegionsManager());
        // Makes a link manager if none is there. Otherwise m_links stays null, and the reset in
        // TearDown leaves the existing manager alone.
        if (!LinkManager::instance())
            m_links.reset(new LinkManager());
    }
    void TearDown() override {
        m_links.reset();
        m_regions.reset();
        CreatureFixture::TearDown();
    }
    // A closed square of water around centre, its owner heard by the log.
    PolyLine* water(Vec2d centre, f32 half = 10.f) {
        // Corners run counterclockwise from the lower left. Centre (20, 0) with half 5 covers x
        // from 15 to 25 and y from -5 to 5.
        PolyLine* square = line({Vec2d(centre.x - half, centre.y - half), Vec2d(centre.x + half, centre.y - half),
                                 Vec2d(centre.x + half, centre.y + half), Vec2d(centre.x - half, centre.y + half)},
                                true);
        // Depth 0 matches the z at which swimmer() places its actors.
        m_regions->addRegion(square->getRef(), StringID("Swim"), DepthRange(0.f));
        m_log.listen(square->getOwnerActor());
        return square;
    }
    Bor_WaterPerturbationComponent* swimmer(Vec2d at) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at, 0.f));
        // The wander is added to this position and not to the current one, so both have to agree
        // at the start.
        a->setLocalInitialPos(Vec3d(at, 0.f));
        a->setLocalInitialRot(0.f);
        m_owners.push_back(a);
        Bor_WaterPerturbationComponent* c = zoktest::addLoadedComponent<Bor_WaterPerturbationComponent>(*a, m_tpl);
        // Activation reseeds the two noises, one shared draw for each.
        c->onBecomeActive();
        return c;
    }

    Bor_WaterPerturbationComponent_Template m_tpl;
    std::unique_ptr<RegionsManager> m_regions;
    std::unique_ptr<LinkManager> m_links;
    SwimLog m_log;
};

TEST_F(WaterPerturbationTest, TheTemplatesDefaultsAreTheGivenOnes) {
    const Bor_WaterPerturbationComponent_Template d;
    EXPECT_TRUE(d.m_surfaceFXPath.isEmpty());
    EXPECT_FLOAT_EQ(d.m_wanderRangeX, 2.f);
    EXPECT_FLOAT_EQ(d.m_wanderFrequencyX, 1.f);
    EXPECT_FLOAT_EQ(d.m_wanderPersistenceX, 0.4f);
    EXPECT_EQ(d.m_wanderOctavesX, 4u);
    EXPECT_FLOAT_EQ(d.m_wanderRangeY, 1.f);
    EXPECT_FLOAT_EQ(d.m_wanderFrequencyY, 1.f);
    EXPECT_FLOAT_EQ(d.m_wanderPersistenceY, 0.4f);
    EXPECT_EQ(d.m_wanderOctavesY, 4u);
    EXPECT_FLOAT_EQ(d.m_wanderSpeed, 6.f);
    EXPECT_FLOAT_EQ(d.m_swimRadius, 1.f);
    EXPECT_FLOAT_EQ(d.m_swimInfluence, 1.f);
    EXPECT_FLOAT_EQ(d.m_swimWeight, 1.f);
    EXPECT_EQ(d.m_useInfluenceQuery, 0);
}

TEST_F(WaterPerturbationTest, EachNoiseDrawsItsOffsetsFromItsOwnSequenceReseededFromTheShared) {
    m_tpl.m_wanderFrequencyX = 0.5f;
    m_tpl.m_wanderFrequencyY = 2.f;
    Bor_WaterPerturbationComponent* s = swimmer(Vec2d(0.f, 0.f));
    // Loaded with sequences at 0, then one shared draw each on activation.
    Seeder fromZero(0);
    // The offset is 1000 * frequency * draw, so at frequency 0.5 it lies between 0 and 500. It was
    // drawn at load from seed 0, and the reseeding on activation leaves it as it was.
    const f32 firstX = 1000.f * 0.5f * fromZero.GetFloat();
    EXPECT_FLOAT_EQ(s->getNoiseX().getDrawnOffset(0), firstX);
    EXPECT_FLOAT_EQ(s->getNoiseX().getOffset(), firstX);
    Seeder shared(0);
    // X is reseeded before Y; the two expected draws depend on that order.
    EXPECT_EQ(s->getNoiseX().getSeederState(), shared.GetU32());
    EXPECT_EQ(s->getNoiseY().getSeederState(), shared.GetU32());
    // Equal states show that activation took exactly two shared draws, so other users of the
    // seeder are not shifted further.
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), shared.getState());
    EXPECT_EQ(s->getNoiseX().getOctaveCount(), 4u);
    EXPECT_FLOAT_EQ(s->getNoiseY().getFrequency(), 2.f);
}

TEST_F(WaterPerturbationTest, TheWanderStaysInItsRangesAndIsPulledBackPastThem) {
    // Large enough to hold the whole wander around (1, 2), because out of water the swimmer would
    // stop moving.
    water(Vec2d(0.f, 0.f), 40.f);
    const struct {
        const char* name;
        f32 persistence;
        bool pulls; // some update passes a range
    } rows[] = {
        {"the defaults stay within 2 and 1", 0.4f, false},
        {"loud upper octaves pass the ranges", 3.f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_wanderPersistenceX = m_tpl.m_wanderPersistenceY = row.persistence;
        Bor_WaterPerturbationComponent* s = swimmer(Vec2d(1.f, 2.f));
        const Actor* a = s->getActor();
        const f32 dt = 1.f / 60.f;
        int pulled = 0;
        for (int i = 0; i < 3000; ++i) {
            // Noise and time are copied before the update: the position comes from the time as it
            // was, and the update then moves the time on.
            const PerlinNoise nx = s->getNoiseX(), ny = s->getNoiseY();
            const f32 t = s->getNoiseTime();
            f32 x = nx.Get(t) * 2.f, y = ny.Get(t) * 1.f;
            // One axis reaching its range pulls both back. With dt = 1/60, an offset of (3, 0.5)
            // becomes (2.95, 0.492).
            if (std::fabs(x) >= 2.f || std::fabs(y) >= 1.f) {
                x *= 1.f - dt;
                y *= 1.f - dt;
                ++pulled;
            }
            s->Update(dt);
            // The offset starts from the initial position in every update, so the pull-back does
            // not build up from one to the next.
            ASSERT_NEAR(a->getPos().x, 1.f + x, 1e-4f) << i;
            ASSERT_NEAR(a->getPos().y, 2.f + y, 1e-4f) << i;
            // 6 is the wander speed, so the noise time grows by 0.1 in each update.
            ASSERT_NEAR(s->getNoiseTime(), t + dt * 6.f, 1e-3f);
            if (!row.pulls) {
                ASSERT_LT(std::fabs(a->getPos().x - 1.f), 2.f);
                ASSERT_LT(std::fabs(a->getPos().y - 2.f), 1.f);
            }
        }
        // Makes sure the loud row really went through the pull-back and the default row did not.
        EXPECT_EQ(pulled > 0, row.pulls);
    }
}

TEST_F(WaterPerturbationTest, LeavingOneWaterAndEnteringAnotherTellsTheOldOneFirst) {
    PolyLine* left = water(Vec2d(0.f, 0.f), 5.f);
    // The two squares lie 10 apart, so no point is in both.
    PolyLine* right = water(Vec2d(20.f, 0.f), 5.f);
    m_tpl.m_swimRadius = 0.5f;
    m_tpl.m_swimInfluence = 0.25f;
    m_tpl.m_swimWeight = 2.f;
    Bor_WaterPerturbationComponent* s = swimmer(Vec2d(0.f, 0.f));
    Actor* a = s->getActor();
    s->Update(1.f / 60.f);
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].first, 1);
    EXPECT_EQ(s->getWater(), left->getRef());
    const EventSwiming& in = m_log.entries[0].second;
    EXPECT_EQ(in.getActor(), a->getRef());
    EXPECT_FLOAT_EQ(in.getVector().norm(), 0.f);
    // The three values carry the radius, influence and weight in that order; distinct settings
    // make a swap visible. getValue() carries the query flag, which is off here.
    EXPECT_FLOAT_EQ(in.getValue1(), 0.5f);
    EXPECT_FLOAT_EQ(in.getValue2(), 0.25f);
    EXPECT_FLOAT_EQ(in.getValue3(), 2.f);
    EXPECT_EQ(in.getValue(), 0u);

    // The initial position moves too, or the next update would set the actor back beside the old
    // water.
    a->setLocalInitialPos(Vec3d(20.f, 0.f, 0.f));
    a->setPos(Vec3d(20.f, 0.f, 0.f));
    s->Update(1.f / 60.f);
    // A single update both leaves and enters, which takes the count from 1 to 3.
    ASSERT_EQ(m_log.entries.size(), 3u);
    EXPECT_EQ(m_log.entries[1].first, 0) << "the old water first";
    EXPECT_EQ(m_log.entries[2].first, 1);
    EXPECT_EQ(s->getWater(), right->getRef());
    EXPECT_EQ(s->getAnnouncedCount(), 3u);
    for (int i = 0; i < 10; ++i)
        s->Update(1.f / 60.f);
    EXPECT_EQ(m_log.entries.size(), 3u) << "nothing more while it stays";
    EXPECT_FALSE(s->getSurfaceFX().isValid()) << "no surface actor path: nothing spawned";
}

TEST_F(WaterPerturbationTest, OutOfAnyWaterNothingIsAnnouncedAndTheActorStays) {
    water(Vec2d(100.f, 0.f), 5.f);
    Bor_WaterPerturbationComponent* s = swimmer(Vec2d(0.f, 0.f));
    for (int i = 0; i < 5; ++i)
        s->Update(1.f / 60.f);
    EXPECT_TRUE(m_log.entries.empty());
    EXPECT_FALSE(s->isInWater());
    EXPECT_FLOAT_EQ(s->getActor()->getPos().x, 0.f) << "no wander out of water";
    // The noise time stands still as well, so a later entry starts the wander from where it was.
    EXPECT_FLOAT_EQ(s->getNoiseTime(), 0.f);
}

TEST_F(WaterPerturbationTest, ALinkChildStaysDisabledUntilActivated) {
    water(Vec2d(0.f, 0.f));
    Bor_WaterPerturbationComponent* s = swimmer(Vec2d(0.f, 0.f));
    Actor* a = s->getActor();
    Actor* parent = other(5);
    // Linked before the first update, since that is where the component finds its parent and
    // disables the actor.
    LinkManager::instance()->addLink(parent->getRef(), a->getRef());
    s->Update(1.f / 60.f);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(m_log.entries.empty()) << "the first update stops there";
    // A deactivation must not count as the awaited activation.
    EventActivate off;
    off.setActivate(0);
    a->onEvent(&off);
    EXPECT_FALSE(a->isEnabled());
    EventActivate on;
    on.setActivate(1);
    a->onEvent(&on);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(s->isStarted());
    s->Update(1.f / 60.f);
    // The link is still there, so having been started is what keeps this update from disabling the
    // actor a second time.
    EXPECT_TRUE(a->isEnabled()) << "not disabled again";
    EXPECT_EQ(m_log.entries.size(), 1u);
    a->onEvent(&off);
    EXPECT_FALSE(a->isEnabled());
    // The link manager may be one that outlives this fixture, so the link is taken out by hand.
    LinkManager::instance()->removeChildLinks(parent->getRef());
}

TEST_F(WaterPerturbationTest, TheInfluenceQueryGivesThePointAndStopsTheWander) {
    // Covers x from 45 to 55, away from the actor at 0; being in water can therefore come from the
    // answered point alone.
    water(Vec2d(50.f, 0.f), 5.f);
    m_tpl.m_useInfluenceQuery = 1;
    Bor_WaterPerturbationComponent* s = swimmer(Vec2d(0.f, 0.f));
    Actor* a = s->getActor();
    InfluenceAnswer answer;
    a->registerEvent(EventQueryWaterInfluence::GetClassCRCStatic(), &answer);
    answer.point = Vec2d(50.f, 1.f);
    s->Update(1.f / 60.f);
    EXPECT_TRUE(s->isInWater()) << "the answered point is in the water";
    EXPECT_FLOAT_EQ(s->getPerturbPos().x, 50.f);
    ASSERT_EQ(m_log.entries.size(), 1u);
    EXPECT_EQ(m_log.entries[0].second.getValue(), 1u) << "the flag goes to the water";
    EXPECT_FLOAT_EQ(a->getPos().x, 0.f) << "no wander";
    // The time goes on although the wander is not applied, unlike out of water.
    EXPECT_GT(s->getNoiseTime(), 0.f);
    // Besides leaving the next query unanswered, this removes a local listener before it goes out
    // of scope ahead of the actor.
    a->unregisterEvent(EventQueryWaterInfluence::GetClassCRCStatic(), &answer);
    s->Update(1.f / 60.f);
    EXPECT_FLOAT_EQ(s->getPerturbPos().x, 0.f) << "unanswered: (0, 0)";
    // (0, 0) is outside the square, so a fresh search would find nothing.
    EXPECT_TRUE(s->isInWater()) << "the previous water still there keeps it";
}

} // namespace perturbationtest
