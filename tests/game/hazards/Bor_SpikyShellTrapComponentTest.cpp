// The spiky shells: the row laid out from the placed actor's identifier,
// a moving trap's shells keeping their states, the states by distance and
// minimum times, the spike's spring and attack pulse, the hurting
// triangle, the victims listed once, the punch, the quads written (tiles
// the atlas lacks left out) and the template's record.
#include "game/hazards/Bor_SpikyShellTrapComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/physics/PhysShapes.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tools/writers/AtlasWriter.h"

namespace spikyshelltest {
namespace {

using namespace ZOK;
typedef Bor_SpikyShellTrapComponent Trap;
typedef Bor_SpikyShellTrapComponent_Template T;
typedef Bor_SpikyShellElement E;

// An enemy with a circle body of radius 0.5; it keeps the punches.
class Target : public Actor {
public:
    // Answers the shape query with the body at the actor's present position, so moving the actor
    // is enough to move what the spikes can touch. Punches are copied, because the tests look at
    // them after the sender is done with the event. The event then goes on to Actor as usual.
    void onEvent(Event* event) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(event)) {
            q->setShape(&body);
            q->setPosition(get2DPos());
            q->setAngle(0.f);
        }
        if (PunchStim* p = DynamicCast<PunchStim>(event))
            punches.push_back(*p);
        Actor::onEvent(event);
    }
    PhysShapeCircle body = PhysShapeCircle(0.5f);
    std::vector<PunchStim> punches;
};

// The numbers that describe a placed shell, kept apart from the element so they can be compared
// after its trap is gone.
struct Shell {
    f32 x, width, tilt;
};

// Lays out a row for an actor at the origin whose identifier ends in id. The x scale of 3 is half
// the length, so the row runs from -3 to 3. Width and tilt are read back from the width vector as
// its length and its angle. Plain numbers are returned because the actor ends with the call.
std::vector<Shell> layoutOf(u32 id, const T& tpl) {
    Actor a;
    a.setObjectId(ObjectId(7, id));
    a.setScale(Vec2d(3.f, 1.f));
    Trap* trap = zoktest::addLoadedComponent<Trap>(a, tpl);
    std::vector<Shell> out;
    for (const E& e : trap->getElements())
        out.push_back(
            {e.getPosition().x, e.getWidthVector().norm(), std::atan2(e.getWidthVector().y, e.getWidthVector().x)});
    return out;
}

TEST(Bor_SpikyShellLayoutTest, TheRowComesFromBits12To17OfTheIdentifier) {
    const T tpl;
    const std::vector<Shell> zero = layoutOf(0, tpl);
    // A width of 0.9 to 1 and a gap of 0.4 to 0.6 make a step of 1.3 to 1.6. Three steps come to
    // 4.8 at most, still below 5, so a fourth shell fits whatever is drawn.
    ASSERT_GE(zero.size(), 4u);
    ASSERT_LE(zero.size(), 6u);
    EXPECT_FLOAT_EQ(zero[0].x, -3.f) << "the row starts at the left end";
    for (size_t i = 0; i < zero.size(); ++i) {
        EXPECT_GE(zero[i].width, 0.9f - 1e-5f);
        EXPECT_LT(zero[i].width, 1.f);
        // The largest tilt is 5 degrees, 0.08726646 in radians, to either side.
        EXPECT_LE(std::fabs(zero[i].tilt), 0.08726646f + 1e-5f);
        // x + 3 is the length used so far. The row is 6 long and a shell is 1, so no shell may
        // start at 5 or beyond.
        EXPECT_LT(zero[i].x + 3.f, 5.f) << "placed while the running length is below L - size";
        // The gap is the distance between two starts less the width of the earlier shell, so the
        // first shell has none to check.
        if (i > 0) {
            const f32 gap =
                zero[i].x - zero[i - 1].x - zero[i - 1].width / std::cos(zero[i - 1].tilt) * std::cos(zero[i - 1].tilt);
            EXPECT_GE(gap, 0.4f - 1e-4f) << i;
            EXPECT_LT(gap, 0.6f + 1e-4f) << i;
        }
    }
    // The identifiers lie on both sides of the six bits that count: 0xFFF fills the bits below
    // them, 0x1000 is the lowest that counts and 0x40000 is the first above them.
    const struct {
        const char* name;
        u32 id;
        bool same;
    } rows[] = {
        {"1: the low bits do not count", 1, true},
        {"0xFFF: nor bits 0 to 11", 0xFFFu, true},
        {"0x1000: bit 12 does", 0x1000u, false},
        {"0x40000: bit 18 and above do not", 0x40000u, true},
    };
    for (const auto& row : rows) {
        const std::vector<Shell> other = layoutOf(row.id, tpl);
        bool same = other.size() == zero.size();
        // Compared exactly and not within a tolerance: the same seed must give the same draws, so
        // equal rows are equal bit for bit.
        for (size_t i = 0; same && i < other.size(); ++i)
            same = other[i].x == zero[i].x && other[i].width == zero[i].width && other[i].tilt == zero[i].tilt;
        EXPECT_EQ(same, row.same) << row.name;
    }
    // Makes sure that the row for bit 12 differs because its shells lie elsewhere, not because it
    // is empty.
    EXPECT_EQ(layoutOf(0x1000u, tpl).size() > 0, true);
}

TEST(Bor_SpikyShellLayoutTest, TheGeneratorIsXorshift96WithItsUnitFloat) {
    Trap t;
    t.seed(0);
    // x = 123456789, y = 362436069, z = 521288629: the first draw worked
    // by hand from the shifts 16, 5 and 1.
    EXPECT_EQ(t.nextU32(), 1588437975u);
    // 0x3F000 sets all six bits that count, 12 to 17, so this is the seed furthest from 0.
    t.seed(0x3F000u); // x raised by 63 << 8
    Trap u;
    u.seed(0);
    EXPECT_NE(t.nextU32(), u.nextU32());
    // The upper end is excluded. That is what keeps a shell's width strictly below 1 in the layout
    // test.
    for (int i = 0; i < 200; ++i) {
        const f32 f = t.nextFloat();
        EXPECT_GE(f, 0.f);
        EXPECT_LT(f, 1.f);
    }
}

TEST(Bor_SpikyShellLayoutTest, AShortRowHasNoShellAndAMovedTrapKeepsItsShellsStates) {
    const T tpl;
    Actor shortRow;
    // A scale of 0.5 gives a row of length 1. Less the shell size of 1 nothing is left, and the
    // first start at 0 is not below 0.
    shortRow.setScale(Vec2d(0.5f, 1.f));
    EXPECT_TRUE(zoktest::addLoadedComponent<Trap>(shortRow, tpl)->getElements().empty());

    Actor a;
    a.setScale(Vec2d(3.f, 1.f));
    Trap* trap = zoktest::addLoadedComponent<Trap>(a, tpl);
    ASSERT_GE(trap->getElements().size(), 2u);
    E& first = trap->getElements()[0];
    // A state and an extension that a newly set up shell would not have, so that a rebuilt shell
    // could not pass for one that was kept.
    first.setState(E::State_Alert);
    first.setExtension(0.3f, 1.f);
    const u32 back = first.getBackTile();
    const f32 x0 = first.getPosition().x;
    const size_t count = trap->getElements().size();
    a.setPos(Vec3d(1.f, 2.f, 0.f));
    // With a step of no time neither the state's clock nor the spring moves on, so what changes
    // comes from the move alone.
    trap->Update(0.f);
    ASSERT_EQ(trap->getElements().size(), count);
    EXPECT_FLOAT_EQ(trap->getElements()[0].getPosition().x, x0 + 1.f);
    EXPECT_FLOAT_EQ(trap->getElements()[0].getPosition().y, 2.f);
    EXPECT_EQ(trap->getElements()[0].getState(), E::State_Alert) << "kept";
    EXPECT_EQ(trap->getElements()[0].getBackTile(), back);
    EXPECT_FLOAT_EQ(trap->getElements()[0].getExtension(), 0.3f);
}

// One shell of the default template lying on the x axis.
E shell(const T& tpl) {
    E e;
    e.setup(nullptr, &tpl, tpl.m_restBackTile, tpl.m_restFrontTile, tpl.m_spikeTileFirst, Vec3d(0.f, 0.f, 0.f),
            Vec3d(0.f, 1.f, 0.f), Vec3d(1.f, 0.f, 0.f), Vec3d(0.f, 0.5f, 0.f), Vec3d(0.2f, 0.f, 0.f),
            Vec3d(0.f, 0.2f, 0.f), tpl.m_restExtension, tpl.m_spikeLength);
    return e;
}

// The steps run on one shell, and its time in a state adds up across them. The alert lasts 0.5 +
// 0.6 = 1.1 s when the attack is allowed, and the attack 0.3 + 0.3 = 0.6 s when the shell may
// rest.
TEST(Bor_SpikyShellStateTest, TheStatesFollowTheNearestEnemyAndTheirMinimumTimes) {
    const T tpl;
    const struct {
        const char* name;
        f32 time;     // seconds of updates before the signal
        f32 distance; // signalled
        E::State_t want;
    } steps[] = {
        {"far: rest", 0.f, 1e30f, E::State_Rest},
        {"at 4.5: still resting", 0.f, 4.5f, E::State_Rest},
        {"below 4: alert", 0.f, 3.9f, E::State_Alert},
        {"at 2 before a second of alert: alert", 0.5f, 2.f, E::State_Alert},
        {"at 2 after a second: attack", 0.6f, 2.f, E::State_Attack},
        {"beyond 4 before half a second: attack", 0.3f, 5.f, E::State_Attack},
        {"beyond 4 after half a second: rest", 0.3f, 5.f, E::State_Rest},
    };
    E e = shell(tpl);
    E::ActorList none, hits;
    for (const auto& step : steps) {
        // The margin keeps rounding in the summed 0.1 s steps from adding one update too many.
        for (f32 t = 0.f; t < step.time - 1e-4f; t += 0.1f)
            e.updateCurrentState(0.1f, none, hits);
        // In these steps the signal is what changes the state. The updates before it only let the
        // time in the current state grow.
        e.signalNearestEnemy(step.distance);
        EXPECT_EQ(e.getState(), step.want) << step.name;
    }
    // Back from an attack with the spike still out: straight to attack.
    e.setExtension(0.35f, 0.f);
    e.signalNearestEnemy(3.f);
    EXPECT_EQ(e.getState(), E::State_Attack) << "a spike above 0.3 attacks at once";
}

TEST(Bor_SpikyShellStateTest, AlertFlickersItsTilesAndTheSpikeTileCycles) {
    const T tpl;
    E e = shell(tpl);
    E::ActorList none, hits;
    e.setState(E::State_Alert);
    // The alert tiles are in place as soon as the state is set, before any update.
    EXPECT_EQ(e.getBackTile(), 6u);
    EXPECT_EQ(e.getFrontTile(), 5u);
    std::vector<u32> backs;
    // 30 updates of 0.01 s make 0.3 s, enough for the three phases of 0.1 s expected below.
    for (int frame = 0; frame < 30; ++frame) {
        e.updateCurrentState(0.01f, none, hits);
        // A tile is noted only when it differs from the last one, so the list holds the sequence
        // and not one entry a frame.
        if (backs.empty() || backs.back() != e.getBackTile())
            backs.push_back(e.getBackTile());
        EXPECT_EQ(e.getBackTile(), e.getFrontTile() + 1);
    }
    const std::vector<u32> want = {6u, 7u, 6u};
    EXPECT_EQ(backs, want) << "(6, 5) and (7, 6) every 0.1 s";
    E s = shell(tpl);
    std::vector<u32> tiles;
    // Tile 0 is held up to 0.5 s, then tiles 1, 2 and 3 take 0.05 s each, so tile 0 returns at
    // about 0.65 s. The 0.75 s simulated here end before the next cycle begins.
    for (int frame = 0; frame < 75; ++frame) {
        s.updateCurrentState(0.01f, none, hits);
        if (tiles.empty() || tiles.back() != s.getSpikeTile())
            tiles.push_back(s.getSpikeTile());
    }
    const std::vector<u32> cycle = {0u, 1u, 2u, 3u, 0u};
    EXPECT_EQ(tiles, cycle) << "held 0.5 s on tile 0, then 0.05 s a tile";
}

TEST(Bor_SpikyShellSpikeTest, TheSpringsFirstTwoUpdatesAndTheDegenerateFrames) {
    const T tpl;
    E e = shell(tpl);
    E::ActorList none, hits;
    e.setState(E::State_Attack);
    // T = 0.1 at 60 frames per second: n = 6.
    const f32 want[][2] = {{0.36712963f, 16.027778f}, {0.70688272f, 20.385185f}};
    for (const auto& w : want) {
        e.updateCurrentState(1.f / 60.f, none, hits);
        EXPECT_NEAR(e.getExtension(), w[0], 1e-4f);
        EXPECT_NEAR(e.getExtensionSpeed(), w[1], 1e-2f);
    }
    // Frame times for which the smoothing time divided by the frame time is of no use: zero,
    // negative, and longer than the 0.1 s of smoothing. The first two must leave extension and
    // speed alone.
    const struct {
        const char* name;
        f32 dt;
        f32 extension, speed;
    } rows[] = {
        {"no time: the spike stays", 0.f, 0.36f, 2.f},
        {"a negative frame: the spike stays", -0.1f, 0.36f, 2.f},
        {"a frame longer than the smoothing: at the target, at rest", 0.5f, -1.f, 0.f},
    };
    for (const auto& row : rows) {
        E s = shell(tpl);
        s.setState(E::State_Attack);
        s.setExtension(0.36f, 2.f);
        s.updateCurrentState(row.dt, none, hits);
        // A frame of no time would make n = 0.1 / 0 without a guard, and an infinite value would
        // then stay in the spike from frame to frame.
        EXPECT_TRUE(std::isfinite(s.getExtension())) << row.name;
        if (row.extension >= 0.f) {
            EXPECT_FLOAT_EQ(s.getExtension(), row.extension) << row.name;
        } else {
            EXPECT_FLOAT_EQ(s.getExtension(), s.getTargetExtension()) << row.name;
        }
        EXPECT_FLOAT_EQ(s.getExtensionSpeed(), row.speed) << row.name;
    }
}

TEST(Bor_SpikyShellSpikeTest, TheAttackPulsesBetween09And095) {
    const T tpl;
    const struct {
        f32 time, target;
    } rows[] = {{0.05f, 0.9f + 0.25f * 0.05f}, {0.1f, 0.95f}, {0.35f, 0.9f + 0.25f * 0.05f}, {0.65f, 0.9125f}};
    for (const auto& row : rows) {
        E e = shell(tpl);
        E::ActorList none, hits;
        e.setState(E::State_Attack);
        // The whole time goes into a single update. The target depends on the time spent in the
        // attack and not on the number of frames.
        e.updateCurrentState(row.time, none, hits);
        EXPECT_NEAR(e.getTargetExtension(), row.target, 1e-4f) << row.time;
    }
}

TEST(Bor_SpikyShellSpikeTest, TheTriangleExistsOnlyWhenTheSpikeIsOutEnough) {
    const T tpl;
    const struct {
        f32 extension;
        bool exists;
        f32 tipY; // base at y 0.2, spike of the hurting extension less the margin
    } rows[] = {{0.f, false, 0.f},    {0.1f, false, 0.f}, {0.105f, false, 0.f},
                {0.12f, true, 0.22f}, {0.5f, true, 0.6f}, {1.f, true, 1.f}};
    // The tip lies at 0.2 plus the extension less 0.1: 0.5 gives 0.6. The extension counts up to
    // 0.9, so 1 gives 1.0 and not 1.1. At 0.105 only 0.005 would be left, too little for a
    // triangle.
    for (const auto& row : rows) {
        E e = shell(tpl);
        e.setExtension(row.extension, 0.f);
        PhysShapePolygon p;
        ASSERT_EQ(e.computeCollisionShape(p), row.exists) << row.extension;
        if (!row.exists) {
            // The polygon must also be left empty, so that a caller cannot test against the
            // vertices of an earlier shape.
            EXPECT_EQ(p.getVertexCount(), 0u);
            continue;
        }
        ASSERT_EQ(p.getVertexCount(), 3u);
        // The tip comes first, then the right and the left end of the base, which is clockwise.
        // The base is 0.1 wide and centred under the tip.
        EXPECT_NEAR(p.getVertex()[0].x, 0.4f, 1e-5f) << "the tip above the spike's base corner";
        EXPECT_NEAR(p.getVertex()[0].y, row.tipY, 1e-5f) << row.extension;
        EXPECT_NEAR(p.getVertex()[1].x, 0.45f, 1e-5f) << "half the width times the factor";
        EXPECT_NEAR(p.getVertex()[2].x, 0.35f, 1e-5f);
    }
}

TEST(Bor_SpikyShellHitTest, AnEnemyTouchedByTwoShellsIsListedOnceAndPunchedOnce) {
    const T tpl;
    Target near, far;
    near.setPos(Vec3d(1.f, 0.9f, 0.f));
    // Out of reach, and put first in the enemies, so the search has to go past an actor that is
    // not touched before it finds the other.
    far.setPos(Vec3d(20.f, 0.f, 0.f));
    E a = shell(tpl), b = shell(tpl);
    // Moves the second shell one unit to the right by the call meant for a trap in motion, which
    // gives new geometry and leaves state and tiles as setup made them.
    b.setup_dontChangeState(nullptr, &tpl, Vec3d(1.f, 0.f, 0.f), Vec3d(0.f, 1.f, 0.f), Vec3d(1.f, 0.f, 0.f),
                            Vec3d(0.f, 0.5f, 0.f), Vec3d(0.2f, 0.f, 0.f), Vec3d(0.f, 0.2f, 0.f), 0.1f, 1.f);
    a.setExtension(0.9f, 0.f);
    b.setExtension(0.9f, 0.f);
    E::ActorList enemies, hits;
    enemies.push_back(&far);
    enemies.push_back(&near);
    // Both shells write to one list. It is shared along the row so that an actor already in it is
    // not added a second time.
    a.addVictimsToList(enemies, hits);
    b.addVictimsToList(enemies, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], &near);
    // At the rest extension there is no triangle to test, so even the actor standing close by is
    // not listed.
    E retracted = shell(tpl);
    E::ActorList none;
    retracted.addVictimsToList(enemies, none);
    EXPECT_EQ(none.size(), 0u) << "a spike at rest hurts nobody";

    Actor trapActor;
    trapActor.setPos(Vec3d(0.f, 0.f, 0.f));
    T punching;
    // Level and faction are moved off their defaults to show that the punch takes them from the
    // template.
    punching.m_hitLevel = 2;
    punching.m_faction = 3;
    Trap* trap = zoktest::addLoadedComponent<Trap>(trapActor, punching);
    // Called directly, without a frame: the trap fills in the punch and sends it to the one actor
    // given, along the given direction.
    trap->sendStim(&near, Vec3d(0.f, 1.f, 0.f));
    ASSERT_EQ(near.punches.size(), 1u);
    const PunchStim& p = near.punches[0];
    EXPECT_EQ(p.getSender(), trapActor.getRef());
    EXPECT_EQ(p.getLevel(), 2u);
    EXPECT_EQ(p.getFactionField(), 3u);
    EXPECT_EQ(p.m_receiveHitType, 4);
    EXPECT_FLOAT_EQ(p.getDirection().y, 1.f);
    EXPECT_FLOAT_EQ(p.getPos().x, 1.f) << "the shape at the victim";
    EXPECT_FLOAT_EQ(p.getPrevPos().y, 0.9f);
    EXPECT_FLOAT_EQ(p.m_hitFactor, 1.f);
    EXPECT_FLOAT_EQ(p.m_hitParam, 0.f);
    EXPECT_EQ(p.m_radial, 0);
}

TEST(Bor_SpikyShellTrapTest, AnEnemyWalkingInWakesTheRowAndIsPunchedOncePerFrame) {
    testsupport::StartupManagers startup(testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
                                         testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages);
    // Faction 2 (the trap's) targets faction 0; faction 1 is nobody's.
    FactionManager factions;
    // One row for each faction, holding its relation to every other. Everything starts at 0, so
    // the one entry set below is the only hostile pair and it holds in one direction.
    Vector<FactionRelationContainer, MemoryId::mId_Vector> rows;
    rows.resize(3);
    for (FactionRelationContainer& row : rows)
        row.m_relations.resize(3, 0u);
    rows[2].m_relations[0] = Interaction_Target | Interaction_Enemy | Interaction_Damage;
    factions.setRelations(rows);
    AIManager ai;
    Target hero, friendly;
    // The hero starts far beyond the alert distance of 4, while the friendly actor stands on the
    // row from the start. Only the faction can keep the shells at rest.
    hero.setPos(Vec3d(30.f, 0.5f, 0.f));
    friendly.setPos(Vec3d(0.f, 0.5f, 0.f));
    ASSERT_NE(ai.addActor(ActorRef(&hero), DepthRange(0.f)), nullptr);
    AIData* other = ai.addActor(ActorRef(&friendly), DepthRange(0.f));
    ASSERT_NE(other, nullptr);
    other->m_faction = 1;

    const T tpl;
    Actor a;
    a.setScale(Vec2d(3.f, 1.f));
    Trap* trap = zoktest::addLoadedComponent<Trap>(a, tpl);
    const u32 shells = u32(trap->getElements().size());
    ASSERT_GE(shells, 2u);
    u32 rest = 0, alert = 0, attack = 0;
    const f32 dt = 1.f / 60.f;
    // 60 frames are a full second, as long as an alert has to last before an attack, so a shell
    // woken by mistake would have had time to show it.
    for (int frame = 0; frame < 60; ++frame)
        trap->Update(dt);
    trap->countStates(rest, alert, attack);
    EXPECT_EQ(rest, shells) << "the friendly actor on the row wakes nothing";
    EXPECT_TRUE(friendly.punches.empty());

    // Standing on the middle of the row: alert, then attack after a second.
    hero.setPos(Vec3d(0.f, 0.9f, 0.f));
    // A single frame wakes the row but cannot make it attack, since the second of alert has only
    // begun.
    trap->Update(dt);
    trap->countStates(rest, alert, attack);
    EXPECT_EQ(alert, shells) << "every shell is within 4";
    // 70 frames are about 1.17 s: the second of alert, and then enough frames for the spring to
    // drive the spikes out.
    for (int frame = 0; frame < 70; ++frame)
        trap->Update(dt);
    trap->countStates(rest, alert, attack);
    EXPECT_GT(attack, 0u) << "the shells within 2 thrust";
    const size_t before = hero.punches.size();
    EXPECT_GT(before, 0u);
    trap->Update(dt);
    // An upper bound and not an exact count, because the hero need not be touched in this very
    // frame.
    EXPECT_LE(hero.punches.size(), before + 1) << "one punch a frame, however many shells touch";
    ASSERT_FALSE(hero.punches.empty());
    // The punch takes the normal of the first shell in the row, whichever shell did the touching.
    const Vec3d& n = trap->getElements()[0].getNormal();
    EXPECT_FLOAT_EQ(hero.punches.back().getDirection().x, n.x) << "the first shell's normal";
    EXPECT_FLOAT_EQ(hero.punches.back().getDirection().y, n.y);
    EXPECT_EQ(hero.punches.back().getFactionField(), 2u);

    // Walking away: the shells rest again once their half second is over.
    hero.setPos(Vec3d(30.f, 0.5f, 0.f));
    // A second is twice the half second an attack has to last, so no shell can still be held in
    // it.
    for (int frame = 0; frame < 60; ++frame)
        trap->Update(dt);
    trap->countStates(rest, alert, attack);
    EXPECT_EQ(attack, 0u);
    EXPECT_EQ(rest + alert, shells);
    // The manager is declared before the two actors and so outlives them. They are taken out here,
    // with the depth they were added at, so that it is not left referring to actors that are gone.
    ai.removeActor(ActorRef(&hero), DepthRange(0.f));
    ai.removeActor(ActorRef(&friendly), DepthRange(0.f));
}

// A shell is drawn as three quads: back, spike and front. The vertices of all three are written
// whatever the tiles; a quad whose tile the atlas lacks just gets no indices, so the counts go 18,
// 12, 0 in steps of six.
TEST(Bor_SpikyShellMeshTest, EachShellWritesTwelveVerticesAndItsQuadsOfHeldTiles) {
    T tpl;
    UVAtlas atlas = tools::makeAtlas(tools::gridCells(4, 2)); // tiles 0 to 7
    Texture texture{Path("fx/shell.tga")};
    texture.m_atlas = &atlas;
    const struct {
        const char* name;
        u32 back, spike, front;
        u32 indices;
    } rows[] = {
        {"all held", 5u, 0u, 4u, 18u},
        {"the back tile past the atlas", 8u, 0u, 4u, 12u},
        {"every tile past it", 9u, 100u, 0xFFFFFFFFu, 0u},
    };
    for (const auto& row : rows) {
        E e;
        e.setup(nullptr, &tpl, row.back, row.front, row.spike, Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 1.f, 0.f),
                Vec3d(1.f, 0.f, 0.f), Vec3d(0.f, 0.5f, 0.f), Vec3d(0.2f, 0.f, 0.f), Vec3d(0.f, 0.2f, 0.f), 0.1f, 1.f);
        // Twice the room one shell needs, so that writing too much would show in the pointers and
        // not run over the arrays.
        VertexPCT vertices[24];
        u16 indices[36];
        VertexPCT* v = vertices;
        u16* i = indices;
        // Begins at 12, as if another shell had been written before, to show that indices are
        // offset by the base and not by the place in the buffer.
        u16 base = 12;
        // The two write pointers and the base are moved on by the call, ready for the next shell
        // of a row. The other two pointers mark the ends of the buffers.
        e.fillBuffers(&texture, v, vertices + 24, i, indices + 36, base);
        EXPECT_EQ(v - vertices, 12) << row.name;
        EXPECT_EQ(u32(i - indices), row.indices) << row.name;
        EXPECT_EQ(base, 24u) << row.name;
        // Each index has to lie within this shell's own twelve vertices, 12 to 23. A value below
        // 12 would draw with those of the shell before.
        for (u16* k = indices; k < i; ++k) {
            EXPECT_GE(*k, 12u);
            EXPECT_LT(*k, 24u);
        }
        EXPECT_EQ(vertices[0].m_color, 0xFFFFFFFFu);
    }
    // The spike quad at extension 0 is a strip of no height showing no tile.
    E e;
    e.setup(nullptr, &tpl, 5u, 4u, 0u, Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 1.f, 0.f), Vec3d(1.f, 0.f, 0.f),
            Vec3d(0.f, 0.5f, 0.f), Vec3d(0.2f, 0.f, 0.f), Vec3d(0.f, 0.2f, 0.f), 0.1f, 1.f);
    e.setExtension(0.f, 0.f);
    VertexPCT vertices[12];
    u16 indices[18];
    VertexPCT* v = vertices;
    u16* i = indices;
    u16 base = 0;
    e.fillBuffers(&texture, v, vertices + 12, i, indices + 18, base);
    // Vertices 4 to 7 are the spike's quad, after the four of the back. At extension 0 its two
    // ends meet in position and in texture coordinates.
    EXPECT_FLOAT_EQ(vertices[4].m_pos.y, vertices[5].m_pos.y);
    EXPECT_EQ(vertices[4].m_uv, vertices[5].m_uv);
    EXPECT_FLOAT_EQ(vertices[5].m_pos.z, 0.01f) << "the spike just before the back";
    // Without an atlas, or with one tile, nothing is written.
    UVAtlas one = tools::makeAtlas(tools::gridCells(1, 1));
    for (UVAtlas* a : {static_cast<UVAtlas*>(nullptr), &one}) {
        // Pointers and base are set back for each case, so any movement found afterwards is the
        // work of this call.
        texture.m_atlas = a;
        v = vertices;
        i = indices;
        base = 0;
        e.fillBuffers(&texture, v, vertices + 12, i, indices + 18, base);
        EXPECT_EQ(v, vertices);
        EXPECT_EQ(i, indices);
        EXPECT_EQ(base, 0u);
    }
    // No room: nothing.
    texture.m_atlas = &atlas;
    v = vertices;
    i = indices;
    // One vertex short of the twelve needed: the shell is left out whole, not cut off at the end
    // of the buffer.
    e.fillBuffers(&texture, v, vertices + 11, i, indices + 18, base);
    EXPECT_EQ(v, vertices);
    // The atlases are locals of this test, so the texture lets go of them before its own end.
    texture.m_atlas = nullptr;
}

TEST(Bor_SpikyShellRecordTest, FortyFieldsInOrderAndACutRecordFails) {
    // Spot checks of the defaults the other tests lean on, such as the alert tiles from 6 and the
    // trap's faction of 2.
    const T d;
    EXPECT_EQ(d.m_restFrontTile, 4u);
    EXPECT_EQ(d.m_alertBackTileFirst, 6u);
    EXPECT_EQ(d.m_faction, 2u);
    EXPECT_FLOAT_EQ(d.m_maxTilt.ToRadians(), 0.08726646f);
    EXPECT_EQ(d.m_alertWobbleFrequency, 6.f);
    EXPECT_EQ(d.m_springGain, 4.f);
    T t;
    t.m_texturePath = Path("fx/shell.tga");
    // Values that are exact in binary, so the comparisons after reading need no tolerance.
    t.m_shellSize = 1.5f;
    t.m_faction = 5;
    t.m_collisionWidthFactor = 0.25f;
    t.m_maxTilt = Angle(0.125f);
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    // The width factor and the tilt are the last two fields, so the record has to end in these
    // eight bytes, the high byte of each float first. A field added or moved near the end would
    // show here.
    testsupport::Bytes tail;
    testsupport::putBEF32(tail, 0.25f);
    testsupport::putBEF32(tail, 0.125f);
    ASSERT_GE(bytes.size(), 39u * 4u);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 8, bytes.end()), tail) << "the width factor, then the tilt";
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_faction, 5u);
    EXPECT_EQ(back.m_shellSize, 1.5f);
    // Writing the copy again and comparing the bytes covers the fields that are not checked by
    // name.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Tries lengths from one byte short downwards in steps of 3. As fields are mostly 4 bytes
    // long, the cuts fall at differing places within them.
    for (size_t cut = 1; cut <= bytes.size(); cut += 3) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, bytes.data(), bytes.size() - cut).failed) << cut;
    }
}

} // namespace
} // namespace spikyshelltest
