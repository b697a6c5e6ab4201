// The dark swarm's repeller: the default cycle sampled, held windows, the
// cycle limit, the halo's pulse and vertices, punches and forced states,
// the instance record's sentinels; and the spawner's radius.
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/EventManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace blackswarmrepellertest {
namespace {

using namespace ZOK;
using Repeller = Bor_BlackSwarmRepellerAIComponent;

// The destructor of the derived class removes the internal buffers while the GFXAdapter base is
// still alive. The fixture's actors are gone by then, because m_actors is declared after m_gfx.
class RepellerGFX : public GFXAdapter {
public:
    ~RepellerGFX() override { removeInternalBuffers(); }
};

class Bor_BlackSwarmRepellerTest : public ::testing::Test {
protected:
    // Builds an actor at the given place, loads a repeller on it from the shared m_tpl and
    // activates it, which enters the initial state. Template fields a test wants different must be
    // set before this call. The fixture keeps the actor, so the returned pointer is good until the
    // actor leaves m_actors.
    Repeller* repeller(const Vec2d& at = Vec2d(2.f, 1.f)) {
        m_actors.push_back(std::make_unique<Actor>());
        Actor& a = *m_actors.back();
        a.setPos(Vec3d(at.x, at.y, 0.5f));
        Repeller* r = zoktest::addLoadedComponent<Repeller>(a, m_tpl);
        r->onBecomeActive();
        return r;
    }
    // Stopping half a step early gives a whole number of updates even when the sum of the steps
    // has drifted by rounding: 0.25 s at 0.125 runs at t = 0 and 0.125, then 0.25 fails the test
    // against 0.1875.
    void run(Repeller* r, f32 seconds, f32 dt) {
        for (f32 t = 0.f; t < seconds - dt * 0.5f; t += dt)
            r->Update(dt);
    }

    // Members are destroyed in reverse order: the actors and their components first, then the
    // template they were loaded from, then the graphics adapter, and the id servers last.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    RepellerGFX m_gfx;
    Bor_BlackSwarmRepellerAIComponent_Template m_tpl;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

// With a period of 2 s each state lasts a quarter of the cycle, 0.5 s. Between the rest radius 3
// and the open radius 9 the change is linear: at 0.625 s growing is a quarter done, 3 + 0.25 x 6 =
// 4.5.
TEST_F(Bor_BlackSwarmRepellerTest, TheDefaultTwoSecondCycleRestsGrowsStaysAndShrinks) {
    Repeller* r = repeller();
    EXPECT_EQ(r->getState(), Repeller::State_Rest);
    EXPECT_EQ(r->getCycleCount(), 1u) << "the entry on activation counts";
    struct Row {
        f32 t;
        i32 state;
        f32 radius;
    };
    // Sampled every 0.125 s (exact in binary, so no sample sits on either
    // side of a boundary by rounding).
    const Row rows[] = {
        {0.125f, 0, 3.f},  {0.25f, 0, 3.f}, {0.375f, 0, 3.f},  {0.5f, 1, 3.f},  {0.625f, 1, 4.5f}, {0.75f, 1, 6.f},
        {0.875f, 1, 7.5f}, {1.f, 2, 9.f},   {1.125f, 2, 9.f},  {1.25f, 2, 9.f}, {1.375f, 2, 9.f},  {1.5f, 3, 9.f},
        {1.625f, 3, 7.5f}, {1.75f, 3, 6.f}, {1.875f, 3, 4.5f}, {2.f, 0, 3.f},   {2.5f, 1, 3.f},
    };
    // Rows hold absolute times, so only the difference from the previous row is run. The one
    // repeller goes through the whole table and past the wrap at 2 s.
    f32 at = 0.f;
    for (const Row& row : rows) {
        run(r, row.t - at, 0.125f);
        at = row.t;
        EXPECT_EQ(r->getState(), row.state) << "at " << row.t;
        EXPECT_FLOAT_EQ(r->getRadius(), row.radius) << "at " << row.t;
        // getRadius() is the state's radius alone; the pulse is added only to the published one,
        // by at most 0.25 here.
        EXPECT_FLOAT_EQ(r->getCurrentRadius(), row.radius + r->getPulseOffset()) << "the published radius";
        EXPECT_LE(r->getPulseOffset(), 0.25f);
    }
    // One entry into rest on activation and one at 2 s; the last sample, at 2.5 s, is already
    // growing again.
    EXPECT_EQ(r->getCycleCount(), 2u);
    EXPECT_EQ(r->getDuration(), 2.f);
    EXPECT_EQ(r->getFlag(), 0);
    EXPECT_FLOAT_EQ(r->getRadiusMargin(), 0.2f);
}

// A negative open fraction marks the open window as held instead of giving it a length. Shrinking
// then starts at 0.5, the same ratio as opening, yet is not reached while the hold lasts.
TEST_F(Bor_BlackSwarmRepellerTest, ANegativeOpenFractionHoldsTheRepellerOpen) {
    m_tpl.m_openFraction = -1.f;
    Repeller* r = repeller();
    EXPECT_TRUE(r->getWindow(Repeller::State_Full).held);
    EXPECT_EQ(r->getWindow(Repeller::State_Shrink).start, 0.5f) << "the held window has no length";
    run(r, 1.f, 0.125f);
    EXPECT_EQ(r->getState(), Repeller::State_Full);
    // Ten more seconds are five full periods, so a hold that merely lasted longer than usual would
    // show up here.
    run(r, 10.f, 0.125f);
    EXPECT_EQ(r->getState(), Repeller::State_Full);
    EXPECT_FLOAT_EQ(r->getRadius(), 9.f);
}

// The count includes the entry on activation, and the cycle stops once it exceeds the limit. A
// limit of 0 stops at 1 straight away; a limit of 2 goes on through the entries at 2 s and 4 s and
// stops at 3. Without a limit, 10 s would bring more entries.
TEST_F(Bor_BlackSwarmRepellerTest, TheCycleLimitStopsTheStateAtRest) {
    struct Row {
        i32 maxCycles;
        u32 count;
    };
    for (const Row& row : {Row{0, 1u}, Row{2, 3u}}) {
        m_tpl.m_maxCycles = row.maxCycles;
        Repeller* r = repeller();
        run(r, 10.f, 0.125f);
        EXPECT_EQ(r->getState(), Repeller::State_Rest) << row.maxCycles;
        EXPECT_EQ(r->getCycleCount(), row.count) << row.maxCycles;
        EXPECT_FLOAT_EQ(r->getRadius(), 3.f);
        EXPECT_GT(r->getHaloAlpha(), 0.f) << "the halo keeps pulsing";
    }
}

// The pulse adds up to 0.25 to the radius. Two frames of 0.125 s give 0.0625, a quarter of that,
// while the repeller is still at rest.
TEST_F(Bor_BlackSwarmRepellerTest, TheHaloPulseRisesAndFalls) {
    Repeller* r = repeller();
    EXPECT_EQ(r->getPulseState(), Repeller::Pulse_Rising) << "a rest radius above 0";
    run(r, 0.25f, 0.125f);
    EXPECT_FLOAT_EQ(r->getPulseOffset(), 0.0625f);
    EXPECT_FLOAT_EQ(r->getHaloAlpha(), 0.3125f);
    // Growing switches the pulse off; open starts it again.
    run(r, 0.25f, 0.125f);
    // At 0.5 s the repeller starts growing, and the offset goes back to 0 with the pulse instead
    // of keeping its last value.
    EXPECT_EQ(r->getPulseState(), Repeller::Pulse_Off);
    EXPECT_EQ(r->getPulseOffset(), 0.f);
    // A pulse of no length flips every frame, never dividing by 0.
    m_tpl.m_pulseDuration = 0.f;
    Repeller* quick = repeller();
    // Each update ends at the extreme it was heading for and turns round: first the full 0.25 and
    // falling, then 0 and rising.
    quick->Update(0.125f);
    EXPECT_EQ(quick->getPulseState(), Repeller::Pulse_Falling);
    EXPECT_FLOAT_EQ(quick->getPulseOffset(), 0.25f);
    quick->Update(0.125f);
    EXPECT_EQ(quick->getPulseState(), Repeller::Pulse_Rising);
    EXPECT_EQ(quick->getPulseOffset(), 0.f);
}

TEST_F(Bor_BlackSwarmRepellerTest, TheHalosFourVerticesSurroundTheRepelCentre) {
    m_tpl.m_centerOffset = Vec2d(1.f, 0.f);
    Repeller* r = repeller(Vec2d(2.f, 1.f));
    // The actor is turned and scaled after activation, so the update below is what brings the
    // centre and the vertices in line with it.
    r->getActor()->setAngle(1.57079633f);
    r->getActor()->setScale(Vec2d(2.f, 2.f));
    r->Update(0.125f);
    // The offset scaled by 2 and turned a quarter: (0, 2) from the actor.
    EXPECT_NEAR(r->getCentre().x, 2.f, 1e-5f);
    EXPECT_NEAR(r->getCentre().y, 3.f, 1e-5f);
    // The quad reaches a quarter further than the published radius on each side. After one update
    // that radius is 3 + 0.03125, which makes h about 3.789.
    const f32 h = 1.25f * r->getCurrentRadius();
    const VertexPCT* v = r->getHaloVertices();
    const Vec2d corners[4] = {Vec2d(-h, -h), Vec2d(h, -h), Vec2d(h, h), Vec2d(-h, h)};
    const Vec2d uvs[4] = {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 2.f), Vec2d(0.f, 2.f)};
    // The alpha is truncated, not rounded, and sits in the lowest byte under a white colour. An
    // alpha of 0.3125 would give 79.69, so 79, and the word 0xFFFFFF4F.
    const u32 alpha = u32(r->getHaloAlpha() * 255.f);
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_NEAR(v[k].m_pos.x, r->getCentre().x + corners[k].x, 1e-4f) << k;
        EXPECT_NEAR(v[k].m_pos.y, r->getCentre().y + corners[k].y, 1e-4f) << k;
        EXPECT_EQ(v[k].m_pos.z, r->getActor()->getDepth()) << k;
        EXPECT_EQ(v[k].m_uv, uvs[k]) << k;
        EXPECT_EQ(v[k].m_color, 0xFFFFFF00u | alpha) << k;
    }
    // Its mesh: one element of six indices with the template's blend mode.
    ASSERT_EQ(r->getHaloMesh().m_elements.size(), 1u);
    // Six indices make the two triangles of the four-cornered quad.
    EXPECT_EQ(r->getHaloMesh().m_elements[0].m_count, 6u);
    EXPECT_EQ(r->getHaloMesh().m_elements[0].m_material.m_blendMode, 2u);
}

// A punch puts the cycle at the point of the growing window that has the present radius. At radius
// 6 the fraction is (6 - 3) / (9 - 3) = 0.5, so the repeller goes on opening from where it is.
TEST_F(Bor_BlackSwarmRepellerTest, APunchReopensAnInteractiveRepellerFromItsRadius) {
    m_tpl.m_interactive = 1;
    Repeller* r = repeller();
    EXPECT_EQ(r->getFlag(), 1);
    run(r, 0.75f, 0.125f);
    ASSERT_EQ(r->getState(), Repeller::State_Expand);
    ASSERT_FLOAT_EQ(r->getRadius(), 6.f);
    PunchStim punch;
    r->onEvent(&punch);
    EXPECT_FLOAT_EQ(r->getCycleTimer(), 0.75f) << "(0.25 + 0.5 x 0.25) x 2";
    EXPECT_EQ(r->getState(), Repeller::State_Expand);
    EXPECT_FLOAT_EQ(r->getRadius(), 6.f) << "no jump";
    EXPECT_EQ(r->getPunchEffectCount(), 1u);
    r->Update(0.1f);
    r->onEvent(&punch);
    EXPECT_EQ(r->getPunchEffectCount(), 1u) << "a second punch 0.1 s later plays no second effect";
    // Three more updates bring the time since the first effect to 0.475 s, enough for another
    // effect to play.
    run(r, 0.375f, 0.125f);
    r->onEvent(&punch);
    EXPECT_EQ(r->getPunchEffectCount(), 2u);
    // A periodic repeller does not listen to punches.
    m_tpl.m_interactive = 0;
    // A new repeller is made because the first was loaded while the template was interactive.
    Repeller* plain = repeller();
    plain->onEvent(&punch);
    EXPECT_EQ(plain->getPunchEffectCount(), 0u);
}

// Forcing growth converts the radius into a place in the growing window: the timer becomes (0.25 +
// fraction x 0.25) x 2, with the fraction taken between radius 3 and 9. Radius 3 gives 0.5, radius
// 6 gives 0.75 and radius 9 gives 1.
TEST_F(Bor_BlackSwarmRepellerTest, ForcingAStateKeepsTheRadiusContinuous) {
    struct Row {
        const char* name;
        f32 before; // seconds of the default cycle run first
        i32 forced;
        f32 radius; // just after
        f32 timer;
    };
    // Forcing open or rest takes that state's own radius at once: both rows that start growing at
    // 6 read 9 or 3 just after. Forcing none freezes the radius where it was.
    const Row rows[] = {
        {"rest, forced growing", 0.25f, Repeller::State_Expand, 3.f, 0.5f},
        {"open, forced growing", 1.25f, Repeller::State_Expand, 9.f, 1.f},
        {"shrinking at 6, forced growing", 1.75f, Repeller::State_Expand, 6.f, 0.75f},
        {"growing, forced open", 0.75f, Repeller::State_Full, 9.f, 0.75f},
        {"open, forced shrinking", 1.25f, Repeller::State_Shrink, 9.f, 1.f},
        {"growing, forced rest", 0.75f, Repeller::State_Rest, 3.f, 0.f},
        {"open, forced none", 1.25f, Repeller::State_None, 9.f, 1.f},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh repeller, so no forced state carries over to the next.
        Repeller* r = repeller();
        run(r, row.before, 0.125f);
        r->forceRepellerState(row.forced);
        EXPECT_EQ(r->getState(), row.forced) << row.name;
        EXPECT_FLOAT_EQ(r->getRadius(), row.radius) << row.name;
        EXPECT_FLOAT_EQ(r->getCycleTimer(), row.timer) << row.name;
    }
    // Growing forced from rest goes on growing from the rest radius.
    Repeller* r = repeller();
    r->forceRepellerState(Repeller::State_Expand);
    r->Update(0.125f);
    // One update of 0.125 s is a quarter of the 0.5 s growing window, hence 3 + 0.25 x 6.
    EXPECT_FLOAT_EQ(r->getRadius(), 4.5f);
}

TEST_F(Bor_BlackSwarmRepellerTest, APeriodOfZeroNeverCyclesAndDividesByNothing) {
    // The cycle ratio is time divided by the period, so a period of 0 has to be caught before the
    // division. The ratio is then 0, which lies in the rest window.
    m_tpl.m_cyclePeriod = 0.f;
    Repeller* r = repeller();
    EXPECT_EQ(r->getCurrentCycleRatio(), 0.f);
    run(r, 3.f, 0.125f);
    EXPECT_EQ(r->getState(), Repeller::State_Rest);
    EXPECT_FLOAT_EQ(r->getRadius(), 3.f);
    m_tpl.m_syncToMusic = 1;
    Repeller* synced = repeller();
    EXPECT_EQ(synced->getCurrentCycleRatio(), 0.f) << "the period is checked before the music rate";
}

TEST_F(Bor_BlackSwarmRepellerTest, TheInstanceSentinelsStandForTheTemplatesValues) {
    // Values unlike the defaults (open 9, rest 3, period 2) show that they come from the template
    // and not from the component's own initial values.
    m_tpl.m_maxRadius = 7.f;
    m_tpl.m_minRadius = 1.f;
    m_tpl.m_cyclePeriod = 4.f;
    m_tpl.m_musicOffset = 0.5f;
    Repeller* r = repeller();
    EXPECT_EQ(r->getMaxRadius(), 7.f);
    EXPECT_EQ(r->getMinRadius(), 1.f);
    EXPECT_EQ(r->getCyclePeriod(), 4.f);
    EXPECT_EQ(r->getMusicOffset(), 0.5f);
}

// The instance record: music offset, open radius, rest radius, period,
// each a sentinel until the scene sets it (the largest float, then -1).
TEST_F(Bor_BlackSwarmRepellerTest, TheDefaultInstanceRecordHoldsItsSentinelsAndAReadOneIsKept) {
    // No template or actor is attached, so the record is written with its raw sentinels and not
    // with resolved values.
    Repeller fresh;
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x7F7FFFFFu);
    for (int k = 0; k < 3; ++k)
        testsupport::putBEF32(expected, -1.f);
    EXPECT_EQ(testsupport::writeRecord(fresh), expected);
    // A placed repeller with its own open radius and period: those kept,
    // the unset offset and rest radius from the template.
    testsupport::Bytes placed;
    testsupport::putBE32(placed, 0x7F7FFFFFu);
    testsupport::putBEF32(placed, 6.f);
    testsupport::putBEF32(placed, -1.f);
    testsupport::putBEF32(placed, 5.f);
    m_tpl.m_musicOffset = 0.75f;
    m_actors.push_back(std::make_unique<Actor>());
    // Built by hand because the order matters: the record is read first, then the template is set,
    // and onActorLoaded comes last, when the values still at their sentinels are taken from the
    // template.
    auto* r = static_cast<Repeller*>(m_tpl.createComponent());
    const testsupport::ReadResult read = testsupport::readRecord(*r, placed);
    EXPECT_FALSE(read.failed);
    // All four floats are consumed, with no byte left over.
    EXPECT_EQ(read.left, 0u);
    r->setTemplate(&m_tpl);
    m_actors.back()->addComponent(r);
    r->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(r->getMaxRadius(), 6.f);
    EXPECT_EQ(r->getMinRadius(), 3.f);
    EXPECT_EQ(r->getCyclePeriod(), 5.f);
    EXPECT_EQ(r->getMusicOffset(), 0.75f);
    // A record cut short fails its read.
    testsupport::Bytes cut(placed.begin(), placed.begin() + 10);
    // Ten bytes hold the first two floats and half of the third, so the read runs out in the
    // middle of a value.
    Repeller other;
    EXPECT_TRUE(testsupport::readRecord(other, cut).failed);
}

// Synchronised to the music, two repellers half a bar apart: the bar at
// 0.3 puts one growing (0.3 of the cycle), the other shrinking (0.8).
TEST_F(Bor_BlackSwarmRepellerTest, TwoRepellersOnTheMusicsBarOpenAtDifferentPoints) {
    // The metronomes listen for tempo events.
    const bool ownEvents = EventManager::instance() == nullptr;
    // Created only when there is none, and destroyed at the end under the same condition, so a
    // manager set up elsewhere is left alone.
    if (ownEvents)
        EventManager::create();
    auto music = std::make_unique<MetronomeManager>();
    music->start(MetronomeType_Game);
    music->update(0u, 0u, 0.3f, MetronomeType_Game);
    m_tpl.m_syncToMusic = 1;
    // Loaded with the offset still at 0. It keeps that offset when the shared template changes to
    // 0.5 for the second one, as the two ratios below show.
    Repeller* first = repeller();
    m_tpl.m_musicOffset = 0.5f;
    Repeller* second = repeller();
    EXPECT_FLOAT_EQ(first->getCurrentCycleRatio(), 0.3f);
    EXPECT_FLOAT_EQ(second->getCurrentCycleRatio(), 0.8f);
    // The metronome is not updated in this loop, so the bar stays at 0.3 and the radii follow from
    // the music, not from the time these frames add.
    for (int f = 0; f < 4; ++f) {
        first->Update(1.f / 60.f);
        second->Update(1.f / 60.f);
    }
    EXPECT_EQ(first->getState(), Repeller::State_Expand);
    // The growing window covers 0.25 to 0.5, so 0.3 is (0.3 - 0.25) / 0.25 = 0.2 of the way: 4.2.
    // For the other, 0.8 is 0.2 into the shrinking window from 0.75: 7.8.
    EXPECT_NEAR(first->getRadius(), 3.f + 0.2f * 6.f, 1e-4f);
    EXPECT_EQ(second->getState(), Repeller::State_Shrink);
    EXPECT_NEAR(second->getRadius(), 9.f - 0.2f * 6.f, 1e-4f);
    // The metronomes go before the event manager they listen to.
    music.reset();
    if (ownEvents)
        EventManager::destroy();
}

// With no valid state to start from, the repeller never enters rest, so no cycle is counted and
// time does not move it on.
TEST_F(Bor_BlackSwarmRepellerTest, AnInvalidInitialStateCountsAsNone) {
    m_tpl.m_initialState = 7;
    Repeller* r = repeller();
    EXPECT_EQ(r->getState(), Repeller::State_None);
    EXPECT_EQ(r->getCycleCount(), 0u);
    run(r, 3.f, 0.125f);
    EXPECT_EQ(r->getState(), Repeller::State_None);
}

// Registration happens once, on loading. Creating the manager later does not pick up components
// loaded before it, so the counts below are 1 although two spawners and two repellers exist.
TEST_F(Bor_BlackSwarmRepellerTest, RepellersAndSpawnersRegisterOnlyWithAManager) {
    Repeller* lone = repeller();
    Bor_BlackSwarmSpawnerComponent_Template spawnerTpl;
    spawnerTpl.m_radius = 4.5f;
    Actor early;
    auto* unregistered = zoktest::addLoadedComponent<Bor_BlackSwarmSpawnerComponent>(early, spawnerTpl);
    EXPECT_FALSE(unregistered->isRegistered()) << "loaded before the manager: never used";
    EXPECT_EQ(unregistered->getSpawnRadius(), 4.5f);
    Bor_BlackSwarmZoneManager::createSingleton();
    Actor late;
    auto* registered = zoktest::addLoadedComponent<Bor_BlackSwarmSpawnerComponent>(late, spawnerTpl);
    EXPECT_TRUE(registered->isRegistered());
    // No zone exists here to take the spawner, so the manager keeps it among the orphans.
    EXPECT_EQ(Bor_BlackSwarmZoneManager::getSingleton()->getOrphanSpawners().size(), 1u);
    Repeller* known = repeller();
    EXPECT_EQ(Bor_BlackSwarmZoneManager::getSingleton()->getRepellers().size(), 1u);
    (void)lone;
    (void)known;
    // The last actor is the one holding the registered repeller; the first, unregistered one stays
    // alive.
    m_actors.pop_back();
    EXPECT_EQ(Bor_BlackSwarmZoneManager::getSingleton()->getRepellers().size(), 0u) << "unregistered when destroyed";
    Bor_BlackSwarmZoneManager::destroySingleton();
    EXPECT_EQ(Bor_BlackSwarmSpawnerComponent_Template().m_radius, 10.f);
}

// The halo through a renderer whose buffers are heap memory: queued at the
// actor's depth minus 0.001 with the actor as owner, its vertex buffer
// holding the four vertices; nothing without a texture or a radius.
class RepellerHaloDrawTest : public ::testing::Test {
protected:
    // The ring vertex buffer is set up before the internal buffers are created, and TearDown takes
    // them down in the opposite order.
    void SetUp() override {
        m_gfx.getVertexBufferManager().createDynamicRingVB(1u << 20, 8);
        m_gfx.createInternalBuffers();
    }
    void TearDown() override {
        // The actors go first, which leaves the list's nodes pointing at halo meshes that no
        // longer exist, so the list is emptied before anything can read it.
        m_actors.clear();
        m_gfx.getMainZList().ZList_reset();
        m_gfx.removeInternalBuffers();
        // deleteDynamicRingVB() hands the heap block back to the caller, who has to free it.
        std::free(m_gfx.getVertexBufferManager().deleteDynamicRingVB());
    }
    // The update after activation is needed before Draw(), which depends on the current radius and
    // the vertices. The texture is written to the shared template, so the test draws the repeller
    // without one before it makes the next.
    Repeller* repeller(const Path& texture) {
        m_tpl.m_pulseTexture = texture;
        m_actors.push_back(std::make_unique<Actor>());
        m_actors.back()->setPos(Vec3d(2.f, 1.f, 0.5f));
        Repeller* r = zoktest::addLoadedComponent<Repeller>(*m_actors.back(), m_tpl);
        r->onBecomeActive();
        r->Update(0.125f);
        return r;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    // Gives the actors their resource group, where the halo's texture goes.
    ResourceManager m_resources;
    HeapBufferGFXAdapter m_gfx;
    Bor_BlackSwarmRepellerAIComponent_Template m_tpl;
    std::vector<std::unique_ptr<Actor>> m_actors;
};

TEST_F(RepellerHaloDrawTest, TheHaloIsQueuedInFrontOfItsActorWithItsFourVertices) {
    Repeller* plain = repeller(Path());
    plain->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u) << "no texture: no halo";
    Repeller* r = repeller(Path("world/test/halo.tga"));
    r->Draw();
    ASSERT_EQ(m_gfx.getMainZList().getCount(), 1u);
    const ZList_Node* node = m_gfx.getMainZList().getNode(0);
    // The node points at the repeller's own mesh, not at a copy, so the repeller must outlive the
    // queued node.
    EXPECT_EQ(node->m_primitive, &r->getHaloMesh());
    EXPECT_EQ(node->m_kind, u32(GFX_ITF_MESH));
    // The tolerance is a tenth of the 0.001 offset, so a halo queued at the actor's own depth
    // would fail.
    EXPECT_NEAR(node->m_depth, r->getActor()->getDepth() - 0.001f, 1e-4f);
    EXPECT_EQ(node->m_owner, r->getActor()->getRef());
    const ZOK_VertexBuffer* vb = r->getHaloMesh().m_vertexBuffer;
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(vb->m_data, nullptr);
    const VertexPCT* written = static_cast<const VertexPCT*>(vb->m_data);
    // This is the first halo written, so its vertices are read from the start of the buffer's
    // data.
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(written[k].m_pos, r->getHaloVertices()[k].m_pos) << k;
        EXPECT_EQ(written[k].m_uv, r->getHaloVertices()[k].m_uv) << k;
        EXPECT_EQ(written[k].m_color, r->getHaloVertices()[k].m_color) << k;
    }
    // Shut (a radius of 0), it draws nothing.
    m_gfx.getMainZList().ZList_reset();
    // The radius is set directly and drawn without an update, which would work it out again from
    // the state.
    r->setCurrentRadius(0.f);
    r->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u);
}

} // namespace
} // namespace blackswarmrepellertest
