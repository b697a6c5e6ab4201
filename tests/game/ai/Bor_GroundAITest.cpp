// The ground creature's mind: its decisions, chaining, hits, crushes, walls,
// regions, Murkel take-over and water, over a creature whose slots are
// filled with recording behaviours, on the creature fixture's real mover,
// physics world, AI registry and players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/Frise.h"
#include "game/ai/Bor_AIBehaviorShells.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_MurkelEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace groundaitest {

using namespace ZOK;

// Counts its activations and the events it is given; refuses hits when asked.
class RecordingBehavior : public AIBehavior {
    // Needs a class id of its own: rec() and current() pick this class out with DynamicCast and
    // read its name, which the real behaviours do not have.
    ZOK_DECLARE_CLASS_CRC(RecordingBehavior, AIBehavior)

public:
    explicit RecordingBehavior(std::string name) : name(std::move(name)) {}
    // Instances come from the template's createAIBehavior, which hands over the name, so creation
    // by class returns nothing.
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override { ++activations; }
    // Three event classes are looked at and the rest are dropped without a trace, so a test that
    // needs another event must add a branch here.
    void onEvent(Event* event) override {
        if (EventQueryCanReceiveHit* q = DynamicCast<EventQueryCanReceiveHit>(event)) {
            // With refuseHits at 0 the query is left as it arrived, so this class has no vote
            // unless a test asks for one.
            if (refuseHits)
                q->setCanReceive(0);
        } else if (EventSetDirection* d = DynamicCast<EventSetDirection>(event)) {
            direction = d->getDirection();
        } else if (EventInteractionQuery* q = DynamicCast<EventInteractionQuery>(event)) {
            // Stores the answer as it stands at delivery. A test can thus tell whether the
            // creature answered before passing the query on or after.
            lastInteractionAnswer = q->getAnswer();
        }
    }
    // Counts calls without reading the event. The Murkel test compares the count before and after
    // a punch to prove that an absorbed punch was not handed to the receive-hit behaviour.
    void setData(Event*) override { ++dataGiven; }

    std::string name;
    int activations = 0;
    int dataGiven = 0;
    // Starts at -1, which is neither of the answers 0 and 1 that the tests expect, so a query that
    // did not arrive fails the comparison.
    i32 lastInteractionAnswer = -1;
    int refuseHits = 0;
    Vec2d direction;
};
class RecordingBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(RecordingBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(RecordingBehavior_Template, MemoryId::mId_Factory)

public:
    RecordingBehavior_Template() = default;
    explicit RecordingBehavior_Template(std::string n) : name(std::move(n)) {}
    // Each call makes a new behaviour carrying the template's name, and that name is how the tests
    // recognise which slot is running.
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) RecordingBehavior(name); }
    std::string name;
};

// Answers the crush's size question as a reduced player would.
class SizeAnswer final : public IEventListener {
public:
    // The answer is written into the event itself, so the listener has to be registered on the
    // crusher before the update that handles the crush.
    void onEvent(Event* e) override {
        if (Bor_EventQueryAIData* q = DynamicCast<Bor_EventQueryAIData>(e))
            q->m_sizeReduced = reduced;
    }
    i32 reduced = 1;
};

// Keeps what reaches an actor of the classes asked.
class Received final : public IEventListener {
public:
    // Registers this one object for each class id given; onEvent then sorts the events by class,
    // so an id without a branch there would be heard but not counted.
    void listen(Actor* a, std::initializer_list<u32> crcs) {
        for (u32 crc : crcs)
            a->registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (DynamicCast<Bor_EventUnmurkelify>(e))
            ++unmurkelified;
        else if (EventSwiming* s = DynamicCast<EventSwiming>(e))
            swims.push_back(s->getInWater());
        else if (DynamicCast<EventHitSuccessful>(e))
            ++successes;
    }
    int unmurkelified = 0;
    int successes = 0;
    // One entry per event in order of arrival, 1 for entering the water and 0 for leaving, so that
    // tests check the sequence and not just a total.
    std::vector<i32> swims;
};

// One bit per behaviour slot of the template. Tests take slots away by masking, as in AllSlots &
// ~(Spawn | Sleep).
enum Slot : u32 {
    Roam = 1u << 0,
    RunAway = 1u << 1,
    Attack = 1u << 2,
    ReceiveHit = 1u << 3,
    Death = 1u << 4,
    Crush = 1u << 5,
    Murkelified = 1u << 6,
    Released = 1u << 7,
    Sleep = 1u << 8,
    Spawn = 1u << 9,
    Float = 1u << 10,
    CloseRange = 1u << 11,
    HitWall = 1u << 12,
    // Bits 0 to 12 set, 13 slots in all. A new slot needs this mask widened too, or the default
    // creature would load without it.
    AllSlots = 0x1FFFu,
};

// Order of use: reset() gives a fresh template, the test edits m_tpl, ground() loads the creature
// from it, then regions and actors are added and step() runs the decision. SetUp already calls
// reset(), so a test with a single scene can begin by editing the template.
class GroundAITest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getAIBehaviorsFactory().RegisterObject<RecordingBehavior_Template>();
        m_actors.getEventsFactory().RegisterObject<EventSwiming>();
        // Left of the default floor, which begins at x = -30, and far from the creature at x = 0,
        // so the fixture's hero is not taken for a nearby enemy.
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
        reset();
    }
    // A new template and an empty world (the hero and managers stay).
    void reset() {
        // The old creature goes first: it was loaded with a reference to the template that is
        // replaced further down.
        clearAll();
        m_ground = nullptr;
        m_regions.reset();
        // Restarts the random sequence, so a table row draws the same numbers whichever rows ran
        // before it.
        Seeder::resetShared(0);
        // Discards earlier edits of the template. Rows that change a field must do so between
        // reset() and ground().
        m_tpl.reset(new Bor_GroundAIComponent_Template());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_health = 60;
        m_tpl->m_damageLevels.clear();
        // Two levels, so punches of level 0 and level 1 both have an entry. The crush test
        // overwrites the first one.
        m_tpl->m_damageLevels.push_back(40);
        m_tpl->m_damageLevels.push_back(40);
        // With no delay, an enemy in the detection box is attacked in the first update that sees
        // it, which lets the decision rows use a single step.
        m_tpl->m_attackDelayMax = 0.f;
    }
    // The same order as in reset(): the pointer is dropped, the world is emptied, and the regions
    // go last.
    void TearDown() override {
        m_ground = nullptr;
        CreatureFixture::TearDown();
        m_regions.reset();
    }
    // Fills the slots asked, then loads the creature on the ground.
    Bor_GroundAIComponent* ground(u32 slots = AllSlots, Vec2d at = Vec2d(0.f, 0.5f)) {
        // A clear bit leaves the slot as it is and does not empty it, so a template placed there
        // by the test beforehand stays.
        auto fill = [&](u32 bit, TemplateAIBehavior*& slot, const char* name) {
            if (slots & bit)
                slot = new RecordingBehavior_Template(name);
        };
        fill(Roam, m_tpl->m_roamBehavior, "roam");
        fill(RunAway, m_tpl->m_runAwayBehavior, "runaway");
        // The real attack class is used here because attack() casts to it to read the target.
        if (slots & Attack)
            m_tpl->m_attackBehavior = new Bor_AIGroundAttackBehavior_Template();
        fill(ReceiveHit, m_tpl->m_receiveHitBehavior, "receivehit");
        fill(Death, m_tpl->m_deathBehavior, "death");
        fill(Crush, m_tpl->m_crushBehavior, "crush");
        fill(Murkelified, m_tpl->m_murkelifiedBehavior, "murkelified");
        fill(Released, m_tpl->m_releasedBehavior, "released");
        fill(Sleep, m_tpl->m_sleepBehavior, "sleep");
        fill(Spawn, m_tpl->m_spawnBehavior, "spawn");
        fill(Float, m_tpl->m_floatBehavior, "float");
        fill(CloseRange, m_tpl->m_closeRangeAttackBehavior, "closerange");
        // A real behaviour again, since the creature leaves this slot empty for a template of
        // another class. Masking the bit out keeps whatever the test put in the slot itself.
        if (slots & HitWall)
            m_tpl->m_hitWallBehavior = new Bor_AIHitWallBehavior_Template();
        // The default floor is laid only when no line exists yet. Regions and walls are lines too,
        // so they must be added after ground(), or the creature would load without a floor.
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        // The mover comes first, because the AI component is attached to the actor it creates.
        // That actor is made active before the component is added.
        mover(at);
        m_moverActor->onBecomeActive();
        m_ground = zoktest::addLoadedComponent<Bor_GroundAIComponent>(*m_moverActor, *m_tpl);
        // Gives the mover up to three frames, 0.05 s in all, to settle on the floor. The AI is not
        // updated here, so its timers do not advance and the behaviour chosen on loading is still
        // current when the test looks.
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(1.f / 60.f);
        return m_ground;
    }
    // The mover goes first, so the creature decides from the positions of this frame and not of
    // the last one.
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        m_ground->Update(dt);
    }
    // The name of the current behaviour ("none" when none is).
    std::string current() const {
        // The recording class is tried before the real ones. A class that is not expected gives
        // "other", which shows up in the failed comparison instead of passing for an empty slot.
        AIBehavior* b = m_ground->getCurrentBehavior();
        if (!b)
            return "none";
        if (RecordingBehavior* r = DynamicCast<RecordingBehavior>(b))
            return r->name;
        if (DynamicCast<Bor_AIGroundAttackBehavior>(b))
            return "attack";
        if (DynamicCast<Bor_AIHitWallBehavior>(b))
            return "hitwall";
        return "other";
    }
    // Null for the attack and hit-wall behaviours, which are real classes, so loops over all
    // behaviours must test the result.
    RecordingBehavior* rec(AIBehavior* b) const { return DynamicCast<RecordingBehavior>(b); }
    Bor_AIGroundAttackBehavior* attack() const {
        return DynamicCast<Bor_AIGroundAttackBehavior>(m_ground->getAttackBehavior());
    }
    // Puts the creature straight into roaming, whatever ran before, without waiting for the spawn
    // and sleep behaviours to end.
    void roam() { m_ground->setBehavior(m_ground->getRoamBehavior(), 0); }
    // A closed square region of that type around the creature.
    void region(const char* type, Vec2d centre = Vec2d(0.f, 0.5f), f32 half = 3.f) {
        // Created at the first region of a scene and dropped by reset(), so scenes without regions
        // run without a manager.
        if (!m_regions)
            m_regions.reset(new RegionsManager());
        // With the defaults the square runs from (-3, -2.5) to (3, 3.5) and so encloses the
        // creature. It becomes the last entry of m_lines, which is how the swim tests find the
        // water again.
        PolyLine* square = line({Vec2d(centre.x - half, centre.y - half), Vec2d(centre.x + half, centre.y - half),
                                 Vec2d(centre.x + half, centre.y + half), Vec2d(centre.x - half, centre.y + half)},
                                true);
        m_regions->addRegion(square->getRef(), StringID(type), DepthRange(0.f));
    }
    // Being of the hero faction makes an actor an enemy; adding it to the game's list also makes
    // it a player. Tests that need just an enemy use other() alone.
    Actor* player(Vec2d at = Vec2d(0.f, 2.f)) {
        Actor* p = other(HeroFaction, at);
        m_game->addPlayerActor(p->getRef());
        return p;
    }

    std::unique_ptr<Bor_GroundAIComponent_Template> m_tpl;
    std::unique_ptr<RegionsManager> m_regions;
    // Not owned: the component lives on the mover's actor, so this must be cleared whenever the
    // world is emptied.
    Bor_GroundAIComponent* m_ground = nullptr;
};

TEST_F(GroundAITest, LoadingMakesTheSlotsAndStartsTheSpawnThenSleepThenRoam) {
    // Each of the first three rows takes away the slot that won in the row above, so the next in
    // line shows. The last row has just a death slot, which loading does not start.
    struct Case {
        u32 slots;
        const char* first;
    } cases[] = {
        {AllSlots, "spawn"},
        {AllSlots & ~Spawn, "sleep"},
        {AllSlots & ~(Spawn | Sleep), "roam"},
        {Death, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        reset();
        ground(c.slots);
        EXPECT_EQ(current(), c.first);
        EXPECT_EQ(m_ground->getHealth(), 60);
        EXPECT_EQ(m_ground->getFaction(), CreatureFaction);
        // Compared as a yes or no, so the last row, which has no such slot, also proves that no
        // hit-wall behaviour is made unasked.
        EXPECT_EQ(m_ground->getHitWallBehavior() != nullptr, (c.slots & HitWall) != 0);
    }
}

TEST_F(GroundAITest, AHitWallSlotOfAnotherClassIsLeftEmpty) {
    // Placed before loading, with the HitWall bit masked out below so that ground() does not
    // replace it with the right class.
    m_tpl->m_hitWallBehavior = new RecordingBehavior_Template("notawall");
    ground(AllSlots & ~HitWall);
    EXPECT_EQ(m_ground->getHitWallBehavior(), nullptr);
    // An empty getter is not enough: the rejected behaviour must not linger in the creature's list
    // either.
    for (AIBehavior* b : m_ground->getBehaviors()) {
        if (RecordingBehavior* r = rec(b)) {
            EXPECT_NE(r->name, "notawall") << "deleted at once";
        }
    }
}

// The first matching step of the decision: each row sets the scene up
// from a roaming creature and names the behaviour one update leaves.
TEST_F(GroundAITest, TheDecisionTakesTheFirstMatchingStep) {
    // The setUp functions reach m_ground through the fixture when they run, so they act on the
    // creature loaded for their own row.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* after;
    } cases[] = {
        {"nothing around: roams on", [] {}, "roam"},
        {"no health: dies", [this] { m_ground->setHealth(0); }, "death"},
        {"no health while hit: the reaction runs on",
         [this] {
             // Health is 0 before the update, yet the reaction is not cut short. Death comes when
             // it finishes, as the chaining table shows for "receivehit" with health 0.
             m_ground->setHealth(0);
             m_ground->setBehavior(m_ground->getReceiveHitBehavior(), 0);
         },
         "receivehit"},
        {"a Death region kills at full health", [this] { region("Death"); }, "death"},
        {"a Swim region floats", [this] { region("Swim"); }, "float"},
        {"death before swim",
         [this] {
             // Swim is added first and Death second, so the result cannot come from taking
             // whichever region was added first.
             region("Swim");
             region("Death");
         },
         "death"},
        {"an enemy touching it: close range", [this] { other(HeroFaction, Vec2d(0.6f, 0.5f)); }, "closerange"},
        {"an enemy in the detection box, no delay: attack", [this] { other(HeroFaction, Vec2d(3.f, 0.5f)); }, "attack"},
        {"an enemy behind, outside the mirrored box: roams", [this] { other(HeroFaction, Vec2d(-3.f, 0.5f)); }, "roam"},
        {"a friend in the box: roams", [this] { other(CreatureFaction, Vec2d(3.f, 0.5f)); }, "roam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        ground();
        // Loading with all slots leaves the creature in its spawn behaviour; the rows are about
        // decisions taken from roaming.
        roam();
        c.setUp();
        step();
        EXPECT_EQ(current(), c.after);
    }
}

TEST_F(GroundAITest, TheCloseRangeReactionFacesAwayFromTheEnemysMotionAndRemembersItsSide) {
    ground();
    roam();
    // Left of the creature and close enough to touch, so both the side and the close-range
    // reaction are tested by one position.
    Actor* enemy = other(HeroFaction, Vec2d(-0.6f, 0.5f));
    step();
    ASSERT_EQ(current(), "closerange");
    EXPECT_EQ(m_ground->getLastHitSender(), ActorRef(enemy));
    EXPECT_EQ(m_ground->isEnemyInFront(), 0) << "behind an unflipped creature";
    // This enemy has no motion to turn away from, and the direction sent is then (1, 0).
    EXPECT_EQ(rec(m_ground->getCurrentBehavior())->direction, Vec2d(1.f, 0.f)) << "a still enemy";
    // Its end attacks that enemy.
    m_ground->onBehaviorFinished();
    EXPECT_EQ(current(), "attack");
    EXPECT_EQ(attack()->getTarget(), enemy->getRef());
    EXPECT_EQ(m_ground->getSkipDetection(), 1);
    EXPECT_EQ(m_ground->getStance(), Bor_GroundAIComponent::StanceFight);
}

TEST_F(GroundAITest, TheAttackDelayCountsOnlyOverConsecutiveUpdates) {
    // One creature serves all rows, so each row has to leave no sighting time behind for the next.
    ground();
    struct Case {
        const char* name;
        // The delay is 0.1 s and an update lasts 0.05 s. Two sightings in a row are not enough and
        // the third attacks; {1, 1, 0, 1, 1} has four sightings but at most two together, so it
        // keeps roaming.
        std::vector<int> seen; // per update: the enemy is in the box
        const char* after;
    } cases[] = {
        {"seen for the whole delay", {1, 1, 1}, "attack"},
        {"too short", {1, 1}, "roam"},
        {"broken once", {1, 1, 0, 1, 1}, "roam"},
        {"broken, then seen long enough", {1, 0, 1, 1, 1}, "attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roam();
        // The template's maximum of 0 would attack at once, so the delay under test is set on the
        // creature directly.
        m_ground->setAttackDelay(0.1f);
        Actor* enemy = nullptr;
        for (int seen : c.seen) {
            if (seen && !enemy)
                enemy = other(HeroFaction, Vec2d(3.f, 0.5f));
            if (!seen && enemy) {
                // Taking the enemy out of the AI registry is enough to hide it from the creature.
                // A later sighting in the same row uses a new actor.
                m_ai.removeActor(ActorRef(enemy), DepthRange(0.f));
                enemy = nullptr;
            }
            step(0.05f);
        }
        EXPECT_EQ(current(), c.after);
        if (enemy)
            m_ai.removeActor(ActorRef(enemy), DepthRange(0.f));
        // One more update with no enemy registered breaks the run of sightings before the next row
        // begins.
        step(0.05f);
    }
}

TEST_F(GroundAITest, OutnumberedItFleesAndDuringAnAttackThreeAlreadyMakeItFlee) {
    // The limit drops by one during an attack: three enemies are still attacked from roaming, but
    // the same three put an attacking creature to flight.
    struct Case {
        const char* name;
        int enemies;
        bool attacking;
        const char* after;
    } cases[] = {
        {"three: attack", 3, false, "attack"},
        {"four: flee", 4, false, "runaway"},
        {"two during an attack: retarget", 2, true, "attack"},
        {"three during an attack: flee", 3, true, "runaway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        ground();
        Actor* first = nullptr;
        for (int i = 0; i < c.enemies; ++i) {
            // Placed at x = 2, 2.5, 3 and 3.5, all in front of the creature and beyond touching
            // distance, so close range does not win over the count.
            Actor* e = other(HeroFaction, Vec2d(2.f + 0.5f * f32(i), 0.5f));
            if (!first)
                first = e;
        }
        // Started on the first enemy by hand, so the step below judges the others as joining an
        // attack already under way.
        if (c.attacking)
            m_ground->startAttack(ObjectRef(first->getRef()));
        else
            roam();
        step();
        EXPECT_EQ(current(), c.after);
        if (std::string(c.after) == "runaway") {
            // Fleeing clears the skip-detection flag that an attack following a close-range
            // reaction sets.
            EXPECT_EQ(m_ground->getStance(), Bor_GroundAIComponent::StanceFlee);
            EXPECT_EQ(m_ground->getSkipDetection(), 0);
        }
    }
}

TEST_F(GroundAITest, TheFlightEndsAfterItsDurationWithoutEnemiesNear) {
    // Lies between two multiples of the 0.1 s step, so rounding in the summed time cannot change
    // which update ends the flight.
    m_tpl->m_runAwayDuration = 0.55f;
    ground();
    Actor* enemy = other(HeroFaction, Vec2d(1.5f, 0.5f));
    m_ground->setBehavior(m_ground->getRunAwayBehavior(), 0);
    // Ten steps make 1 s, well past the 0.55 s duration, so still fleeing here means the time was
    // restarted and not just unfinished.
    for (int i = 0; i < 10; ++i)
        step(0.1f);
    EXPECT_EQ(current(), "runaway") << "an enemy within range restarts the time";
    m_ai.removeActor(ActorRef(enemy), DepthRange(0.f));
    // Alone for 0.4 s, which is less than 0.55 s. The two further steps below bring it to 0.6 s,
    // and the flight ends.
    for (int i = 0; i < 4; ++i)
        step(0.1f);
    EXPECT_EQ(current(), "runaway");
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(current(), "roam");
}

TEST_F(GroundAITest, RoamingTurnsToSleepAndSleepToRoamingByTime) {
    // Both times lie between multiples of the 0.1 s step, which keeps the expected sequence free
    // of rounding.
    m_tpl->m_roamTimeBeforeSleep = 0.25f;
    m_tpl->m_sleepDuration = 0.15f;
    ground();
    m_ground->startRoam();
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        step(0.1f);
        seen.push_back(current());
    }
    // The sequence agrees with a clock that is compared first and advanced afterwards. After three
    // updates it holds 0.3, so the fourth sees more than 0.25 and sleeps. That update already
    // counts for the sleep, so two updates give 0.2, more than 0.15, and the sixth roams again.
    const std::vector<std::string> expected = {"roam", "roam", "roam", "sleep", "sleep",
                                               "roam", "roam", "roam", "sleep", "sleep"};
    EXPECT_EQ(seen, expected);
}

// Each row: the behaviour that finishes, the health, and the next one.
TEST_F(GroundAITest, FinishedBehavioursChainAsTheTableSays) {
    // Where the creature can either fight or roam next, the sender of the last hit decides. Rows
    // whose next equals finished are behaviours that stay current when their end is reported.
    struct Case {
        const char* finished;
        i32 health;
        bool senderIsEnemy;
        const char* next;
    } cases[] = {
        {"attack", 60, false, "roam"},
        {"crush", 60, false, "roam"},
        {"crush", 60, true, "attack"},
        {"released", 60, false, "roam"},
        {"receivehit", 0, true, "death"},
        {"receivehit", 60, true, "attack"},
        {"receivehit", 60, false, "roam"},
        {"death", 60, false, "death"},
        {"sleep", 60, false, "roam"},
        {"spawn", 60, false, "sleep"},
        {"float", 60, false, "roam"},
        {"closerange", 60, true, "attack"},
        {"hitwall", 0, false, "death"},
        {"hitwall", 60, false, "hitwall"},
        {"roam", 60, false, "roam"},
        {"runaway", 60, false, "runaway"},
        {"murkelified", 60, false, "murkelified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finished) + (c.senderIsEnemy ? " by an enemy" : ""));
        reset();
        ground();
        // Far away at x = 20, so an attack in the result comes from the remembered sender and not
        // from an enemy close by.
        Actor* sender = other(c.senderIsEnemy ? HeroFaction : CreatureFaction, Vec2d(20.f, 0.5f));
        PunchStim p = punch(sender);
        // The qualified call skips the ground creature's own handling: the sender is remembered,
        // but no reaction is chosen from the punch.
        m_ground->Bor_AIComponent::receiveHit(&p, 0, 0);
        AIBehavior* b = nullptr;
        for (AIBehavior* candidate : m_ground->getBehaviors()) {
            RecordingBehavior* r = rec(candidate);
            // Recording behaviours are found by name. The attack and hit-wall ones have none, so
            // they are matched by pointer.
            if ((r && r->name == c.finished) ||
                (std::string(c.finished) == "attack" && candidate == m_ground->getAttackBehavior()) ||
                (std::string(c.finished) == "hitwall" && candidate == m_ground->getHitWallBehavior()))
                b = candidate;
        }
        // A misspelt name in the table stops here instead of passing null to setBehavior.
        ASSERT_NE(b, nullptr);
        m_ground->setBehavior(b, 0);
        // Set after the punch, so the row's health is what the finish sees, whatever the punch did
        // to it.
        m_ground->setHealth(c.health);
        m_ground->onBehaviorFinished();
        EXPECT_EQ(current(), c.next);
    }
}

TEST_F(GroundAITest, PunchesOfLevelAboveZeroRehitUntilOneSucceeds) {
    ground();
    roam();
    Actor* hero = player(Vec2d(-1.5f, 0.5f));
    Received heard;
    heard.listen(hero, {EventHitSuccessful::GetClassCRCStatic()});
    // Level 0 is the boundary: it starts the reaction but no rehits, while level 1 starts both.
    // The level 1 row runs last, so rehits are still active for the checks after the loop.
    struct Case {
        u32 level;
        i32 rehit;
    } cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        roam();
        PunchStim p = punch(hero, c.level);
        hit(p);
        EXPECT_EQ(current(), "receivehit");
        EXPECT_EQ(m_ground->isRehitActive(), c.rehit);
        EXPECT_EQ(m_ground->getStance(), Bor_GroundAIComponent::StanceFight);
    }
    EXPECT_EQ(heard.successes, 2) << "each punch answered to its sender";
    // Its own success report does not end the rehits; another actor's does.
    EventHitSuccessful own;
    // Sent by the creature's own actor, which means that it has hit somebody else; that must not
    // count as the hit that ends its rehits.
    own.setSender(m_moverActor->getRef());
    m_moverActor->onEvent(&own);
    EXPECT_EQ(m_ground->isRehitActive(), 1);
    // A speed of 5 is expected to become 1, a factor of 0.2. It is set just before the second
    // report, so the slowing can come from that one alone.
    m_mover->setSpeed(Vec2d(5.f, 0.f));
    EventHitSuccessful theirs;
    theirs.setSender(hero->getRef());
    m_moverActor->onEvent(&theirs);
    EXPECT_EQ(m_ground->isRehitActive(), 0);
    EXPECT_FLOAT_EQ(m_mover->getSpeed().x, 1.f) << "slowed by the rehit factor";
}

TEST_F(GroundAITest, HitsAreRefusedWhileDeadOrByTheCurrentBehaviour) {
    ground();
    Actor* hero = player(Vec2d(-1.5f, 0.5f));
    // Death refuses without the help of the behaviour, whose refuseHits is still 0 here.
    m_ground->setBehavior(m_ground->getDeathBehavior(), 0);
    PunchStim p = punch(hero, 1);
    hit(p);
    EXPECT_EQ(current(), "death");
    roam();
    // Now the refusal comes from the current behaviour, which answers the creature's query with 0.
    rec(m_ground->getRoamBehavior())->refuseHits = 1;
    hit(p);
    EXPECT_EQ(current(), "roam");
    // Nothing restores the health between the two punches, so this one check covers both refusals.
    EXPECT_EQ(m_ground->getHealth(), 60);
}

TEST_F(GroundAITest, AMurkelPunchTakesTheCreatureOverUntilAnotherHitReleasesIt) {
    ground();
    roam();
    Actor* murkel = other(8, Vec2d(-1.5f, 0.5f));
    Received heard;
    heard.listen(murkel, {Bor_EventUnmurkelify::GetClassCRCStatic()});
    PunchStim take = punch(murkel, 0, Vec2d(1.f, 0.f), Bor_GroundAIComponent::MurkelHitType);
    hit(take);
    // The punch is marked as used up, so that nothing after the creature handles it as an ordinary
    // hit.
    EXPECT_TRUE(take.getStopProcessing());
    EXPECT_EQ(m_ground->isMurkelified(), 1);
    EXPECT_EQ(m_ground->getMurkel(), murkel->getRef());
    EXPECT_EQ(m_ground->getFaction(), Bor_GroundAIComponent::MurkelFaction);
    // The taken-over creature has a health of 50 for the time being. The 60 it had before is
    // expected back after the release, further down.
    EXPECT_EQ(m_ground->getHealth(), 50);
    Bor_EventQueryCanMurkelify can;
    m_moverActor->onEvent(&can);
    EXPECT_EQ(can.m_canMurkelify, 0);
    // A second take-over punch is absorbed: it stops here and changes nothing.
    m_ground->onBehaviorFinished();
    EXPECT_EQ(current(), "murkelified") << "a Murkel-ified creature roams its own way";
    // The current behaviour alone would not show a punch that was passed on and then ignored, so
    // the number of handovers is compared as well.
    const int given = rec(m_ground->getReceiveHitBehavior())->dataGiven;
    PunchStim again = punch(murkel, 0, Vec2d(1.f, 0.f), Bor_GroundAIComponent::MurkelHitType);
    hit(again);
    EXPECT_TRUE(again.getStopProcessing());
    EXPECT_EQ(current(), "murkelified");
    EXPECT_EQ(rec(m_ground->getReceiveHitBehavior())->dataGiven, given);
    // Any other hit releases the Murkel.
    Actor* hero = player(Vec2d(1.5f, 0.5f));
    // Level 0 will do: it is the ordinary hit type, not its strength, that frees the creature.
    PunchStim free = punch(hero, 0);
    hit(free);
    EXPECT_EQ(heard.unmurkelified, 1);
    EXPECT_EQ(m_ground->isMurkelified(), 0);
    EXPECT_EQ(m_ground->getFaction(), CreatureFaction);
    EXPECT_EQ(m_ground->getHealth(), 60);
    EXPECT_EQ(current(), "released");
}

TEST_F(GroundAITest, ACrushHurtsUnlessTheCrusherIsReducedAndWaitsForTheNextUpdate) {
    struct Case {
        const char* name;
        i32 reduced;
        const char* afterMarker;
    } cases[] = {
        {"a normal player", 0, "death"},
        {"a reduced player", 1, "crush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The crush takes the damage of the first level: 100 - 60 leaves 40 with a normal player,
        // while a reduced one takes nothing and leaves 100.
        m_tpl->m_damageLevels[0] = 60;
        m_tpl->m_health = 100;
        ground();
        roam();
        Actor* crusher = player();
        SizeAnswer size;
        size.reduced = c.reduced;
        // The size is asked of the crusher while the crush is handled, so the listener is in place
        // before the event goes out.
        crusher->registerEvent(Bor_EventQueryAIData::GetClassCRCStatic(), &size);
        EventCrushed crush;
        crush.setSender(crusher->getRef());
        crush.setCrusherSize(1);
        crush.setFallVector(Vec2d(0.f, -1.f));
        m_moverActor->onEvent(&crush);
        EXPECT_EQ(current(), "roam") << "handled in the next update";
        step();
        EXPECT_EQ(current(), "crush");
        EXPECT_EQ(m_ground->isCrushedBySmall(), c.reduced);
        EXPECT_EQ(m_ground->getHealth(), c.reduced ? 100 : 40);
        // With health at 0 the animation marker turns a hurting crush into death at once. A crush
        // by a reduced player ignores it, and the crush behaviour runs on.
        m_ground->setHealth(0);
        AnimGameplayEvent marker;
        marker.m_name = StringID(Bor_GroundAIComponent::DeathMarker);
        m_moverActor->onEvent(&marker);
        EXPECT_EQ(current(), c.afterMarker);
    }
}

TEST_F(GroundAITest, AfterACrushByAGoneCrusherItRoamsAgain) {
    ground();
    roam();
    Actor* crusher = player();
    EventCrushed crush;
    crush.setSender(crusher->getRef());
    m_moverActor->onEvent(&crush);
    step();
    ASSERT_EQ(current(), "crush");
    m_ai.removeActor(ActorRef(crusher), DepthRange(0.f));
    // The crusher leaves the fixture's list before it is deleted, so clearing the world does not
    // delete it a second time.
    m_owners.erase(std::find(m_owners.begin(), m_owners.end(), crusher));
    delete crusher;
    // An enemy crusher would be attacked at this point, as the chaining table says. The remembered
    // reference no longer leads to an actor, so the creature must fall back to roaming.
    m_ground->onBehaviorFinished();
    EXPECT_EQ(current(), "roam");
}

// The level's enemies-crushable setting allows the crush; the players' own
// crush setting plays no part.
TEST_F(GroundAITest, TheCrushIsOfferedOnlyWhenTheLevelAllowsIt) {
    ground();
    roam();
    // The two settings are given opposite values in each row, so reading the players' one by
    // mistake would turn the first two answers round.
    struct Case {
        const char* name;
        int enemiesCrushable;
        int playersCrushable;
        bool closeRange;
        i32 answer;
    } cases[] = {
        {"the level forbids it", 0, 1, false, 0},
        {"allowed", 1, 0, false, 1},
        {"not during the close-range reaction", 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_game->setEnemiesCrushable(c.enemiesCrushable);
        m_game->setPlayersCrushable(c.playersCrushable);
        if (c.closeRange)
            m_ground->setBehavior(m_ground->getCloseRangeAttackBehavior(), 0);
        else
            roam();
        // A new query for each row, so an answer cannot carry over from the row before.
        EventInteractionQuery q;
        m_moverActor->onEvent(&q);
        EXPECT_EQ(q.getAnswer(), c.answer);
        // While the close-range reaction is current, the roaming behaviour is not the one being
        // passed events, so its record would be stale.
        if (!c.closeRange) {
            EXPECT_EQ(rec(m_ground->getRoamBehavior())->lastInteractionAnswer, c.answer) << "passed on answered";
        }
    }
    m_game->setEnemiesCrushable(1);
    m_game->setPlayersCrushable(0);
}

TEST_F(GroundAITest, AThrownCreatureDiesOnAWallUnlessItHasAHitWallBehaviour) {
    for (bool withWall : {false, true}) {
        SCOPED_TRACE(withWall ? "with a hit-wall slot" : "without");
        reset();
        ground(withWall ? AllSlots : AllSlots & ~HitWall);
        // Drawn after loading, so the default floor is there as well. It is a single upright edge
        // at x = 1, hence edge index 0 in the event.
        PolyLine* wall = line({Vec2d(1.f, 0.f), Vec2d(1.f, 3.f)});
        // Being in the receive-hit behaviour is what counts as thrown.
        m_ground->setBehavior(m_ground->getReceiveHitBehavior(), 0);
        EventBlockedByPolyline blocked;
        blocked.setPolyline(wall->getRef());
        blocked.setEdgeIndex(0);
        m_moverActor->onEvent(&blocked);
        // With the slot filled this asks just that the creature does not die; without it, the wall
        // must kill.
        EXPECT_EQ(current() == "death", !withWall);
        // Not thrown: a wall changes nothing.
        roam();
        // The same event again, so the only difference is the behaviour it meets.
        m_moverActor->onEvent(&blocked);
        EXPECT_EQ(current(), "roam");
    }
}

TEST_F(GroundAITest, QueriesAreAnswered) {
    ground();
    roam();
    Bor_EventQueryCanBeAttacked attackable;
    m_moverActor->onEvent(&attackable);
    EXPECT_EQ(attackable.m_canBeAttacked, 1);
    m_ground->setBehavior(m_ground->getReceiveHitBehavior(), 0);
    // A second query object, since the first one already carries an answer of 1.
    Bor_EventQueryCanBeAttacked whileHit;
    m_moverActor->onEvent(&whileHit);
    EXPECT_EQ(whileHit.m_canBeAttacked, 0);
    EventQueryBlocksHits blocks;
    // Set to 1 beforehand, so the 0 read back must have been written by the creature.
    blocks.setBlocks(1);
    m_moverActor->onEvent(&blocks);
    EXPECT_EQ(blocks.getBlocks(), 0);
    Bor_EventQueryMurkelificationPosition where;
    m_moverActor->onEvent(&where);
    EXPECT_EQ(where.m_position, m_moverActor->getPos()) << "no bone: the actor's place";
    // Sent during the hit reaction: the spawn event replaces the current behaviour without waiting
    // for its end.
    Bor_EventSpawn spawn;
    m_moverActor->onEvent(&spawn);
    EXPECT_EQ(current(), "spawn");
}

// --- water and posture ---

TEST_F(GroundAITest, MoveDirectionsFromAnglesAtTheLimits) {
    // An eighth of a turn in radians; the four directions meet at its odd multiples.
    const f32 q = 3.14159265f / 4.f;
    // A limit belongs to the sector below it at q, 3q and 5q, but 7q already belongs to direction
    // 4, which wraps round through angle 0. The 1e-4 offsets are far larger than float rounding at
    // these angles, so each lands clearly on its side.
    struct Case {
        f32 angle;
        int dir;
    } cases[] = {
        {0.f, 4},
        {q, 4},
        {q + 1e-4f, 1},
        {3.f * q, 1},
        {3.f * q + 1e-4f, 3},
        {5.f * q, 3},
        {5.f * q + 1e-4f, 2},
        {7.f * q - 1e-4f, 2},
        {7.f * q, 4},
        {8.f * q - 1e-4f, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bor_GroundAIComponent::getMoveDirectionFromAngle(c.angle), c.dir) << c.angle;
}

TEST_F(GroundAITest, EnteringWaterDampsTheSpeedAndLeavingRestoresTheMover) {
    // Diving keeps 0.4 of the speed and swimming sideways 0.2, so 10 becomes 4 or 2. In the last
    // row 40 * 0.4 = 16 is cut to the cap of 10; with the sideways factor it would be 8 and the
    // cap would not show.
    struct Case {
        const char* name;
        Vec2d input;
        Vec2d speed;
        Vec2d expected;
    } cases[] = {
        {"no input counts as diving in", Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(4.f, 0.f)},
        {"swimming sideways", Vec2d(1.f, 0.f), Vec2d(10.f, 0.f), Vec2d(2.f, 0.f)},
        {"capped at the entry speed", Vec2d(0.f, -1.f), Vec2d(0.f, -40.f), Vec2d(0.f, -10.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        ground();
        // Neither value is 1, so finding them again after the swim proves that the mover's own
        // settings were saved and not replaced by neutral ones.
        m_mover->setUnstickForceMultiplier(3.f);
        m_mover->setAirFrictionMultiplier(0.7f);
        // The input and the speed go in before the stance, because entering the swim stance works
        // out the swim velocity from them on the spot.
        m_ground->setSwimMoveDir(c.input);
        m_mover->setSpeed(c.speed);
        m_ground->setStance(Bor_GroundAIComponent::StanceSwim);
        EXPECT_NEAR(m_ground->getSwimVelocity().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(m_ground->getSwimVelocity().y, c.expected.y, 1e-4f);
        EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
        EXPECT_EQ(m_mover->getUnstickForceMultiplier(), 1000.f);
        EXPECT_EQ(m_mover->isRotationEnabled(), 0);
        // Any change away from swimming has to undo all the mover settings checked above, or the
        // creature would walk without gravity or rotation.
        m_ground->setStance(Bor_GroundAIComponent::StanceNeutral);
        EXPECT_EQ(m_ground->getStance(), Bor_GroundAIComponent::StanceNeutral);
        EXPECT_EQ(m_mover->getUnstickForceMultiplier(), 3.f);
        EXPECT_EQ(m_mover->getAirFrictionMultiplier(), 0.7f);
        EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
        EXPECT_EQ(m_mover->isRotationEnabled(), 1);
    }
}

TEST_F(GroundAITest, ASwimRegionFloatsTheCreatureAndTellsTheWaterFrieze) {
    ground();
    roam();
    region("Swim");
    step();
    EXPECT_EQ(current(), "float");
    ASSERT_FALSE(m_ownerLogs.empty());
    EXPECT_EQ(m_ground->getSwimPolyline(), m_lines.back()->getRef());
    Received frieze;
    // The water's owner heard the entry; leaving tells it the exit.
    Actor* owner = m_lines.back()->getOwnerActor();
    // Listening starts after the entry, so the first event recorded is the exit.
    frieze.listen(owner, {EventSwiming::GetClassCRCStatic()});
    // Null stands for leaving the water: the polyline held until now is told 0.
    m_ground->setSwimingPolyline(nullptr);
    EXPECT_EQ(frieze.swims, std::vector<i32>({0}));
    m_ground->setSwimingPolyline(m_lines.back());
    EXPECT_EQ(frieze.swims, std::vector<i32>({0, 1}));
}

// A frieze's water: its polyline has no owner actor, only the frieze it was
// built from, which must hear the creature come in and go out.
class SwimListeningFrise final : public Frise {
public:
    void onEvent(Event* event) override {
        if (EventSwiming* swim = DynamicCast<EventSwiming>(event))
            swims.push_back(swim->getInWater());
        // The event still goes to the base class, so recording does not change how the frieze
        // reacts.
        Frise::onEvent(event);
    }
    std::vector<i32> swims;
};

TEST_F(GroundAITest, TheWaterFriezeOwningTheSwimPolylineHearsTheEntryAndTheExit) {
    ground();
    roam();
    region("Swim");
    PolyLine* water = m_lines.back();
    SwimListeningFrise frieze;
    // The owner actor is removed before the step, so the frieze is the one way left for the entry
    // to be heard.
    water->setOwnerActor(nullptr);
    water->setOwnerFrise(&frieze);
    step();
    EXPECT_EQ(current(), "float");
    EXPECT_EQ(frieze.swims, std::vector<i32>({1}));
    m_ground->setSwimingPolyline(nullptr);
    EXPECT_EQ(frieze.swims, std::vector<i32>({1, 0}));
    // The frieze is a local and dies at the end of the test, while the polyline stays until the
    // world is cleared, so the link must be cut here.
    water->setOwnerFrise(nullptr);
}

TEST_F(GroundAITest, TheSwimStepAddsNoForceWithoutFrameTime) {
    ground();
    region("Swim");
    step();
    ASSERT_EQ(m_ground->getSwimPolyline(), m_lines.back()->getRef());
    m_ground->setStance(Bor_GroundAIComponent::StanceSwim);
    // Cleared after the step and the stance change, so any force found below comes from the swim
    // step alone.
    m_mover->setForce(Vec2d(0.f, 0.f));
    // A frame time of 0 must not be divided by, or the force would be infinite or not a number and
    // would spread through the mover. The step still returns 1, as it does with time.
    ASSERT_EQ(m_ground->UpdatePhysicSwim(0.f, 0, Vec2d(1.f, 0.f)), 1);
    EXPECT_EQ(m_ground->getSwimForce(), Vec2d(0.f, 0.f));
    EXPECT_TRUE(std::isfinite(m_mover->getForce().x));
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    ASSERT_EQ(m_ground->UpdatePhysicSwim(0.1f, 0, Vec2d(1.f, 0.f)), 1);
    // The same input with 0.1 s does push the creature, so the zero above is due to the frame time
    // and not to an idle swim step.
    EXPECT_GT(m_ground->getSwimForce().x, 0.f);
}

TEST_F(GroundAITest, SwimFrictionGrowsWithSpeedAndEqualSpeedsMakeAStep) {
    // Friction runs in a straight line from 5 at the low speed to 50 at the high one: speed 7 is
    // halfway from 4 to 10, giving 5 + 0.5 * 45 = 27.5. When both speeds are 6 there is no span to
    // divide by, so 5 and 7 fall on either side of a step.
    struct Case {
        const char* name;
        f32 lo, hi, speed, friction;
    } cases[] = {
        {"slow", 4.f, 10.f, 3.f, 5.f},
        {"between", 4.f, 10.f, 7.f, 27.5f},
        {"fast", 4.f, 10.f, 20.f, 50.f},
        {"equal speeds, below", 6.f, 6.f, 5.f, 5.f},
        {"equal speeds, above", 6.f, 6.f, 7.f, 50.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        m_tpl->m_swimFrictionMinSpeed = c.lo;
        m_tpl->m_swimFrictionMaxSpeed = c.hi;
        ground();
        region("Swim", Vec2d(0.f, 0.5f));
        // The water is given directly instead of through an update, so no decision or movement
        // alters the speed set next.
        m_ground->setSwimingPolyline(m_lines.back());
        m_mover->setSpeed(Vec2d(c.speed, 0.f));
        m_ground->UpdatePhysicSwim(1.f / 60.f, 1, Vec2d(0.f, 0.f));
        EXPECT_NEAR(m_mover->getAirFrictionMultiplier(), c.friction, 1e-3f);
    }
}

} // namespace groundaitest
