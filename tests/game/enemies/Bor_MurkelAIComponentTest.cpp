// The walking Murkel's own reactions over the ground creature's: a gust in
// its face and whom it turns on after, a swim region with and without its
// water behaviour, the child launch (the query's answer, the flight, no
// squash while flying, the landing beside an enemy or not), slots of the
// wrong class, and its template's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "game/enemies/Bor_AIGrumbelWindBehavior.h"
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// A behaviour known by its name; it notes the ground component's
// skip-detection flag as it starts, as the attack behaviours read it.
class NamedBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(NamedBehavior, AIBehavior)

public:
    explicit NamedBehavior(std::string n) : name(std::move(n)) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // The flag is noted at the start because that is when an attack would read it; looking at it
    // later could miss a change. It stays -1 when the component is not a ground creature's, which
    // keeps that case apart from a flag of 0.
    void onActivate() override {
        const Bor_GroundAIComponent* ground = DynamicCast<Bor_GroundAIComponent>(m_aiComponent);
        skipDetectionAtStart = ground ? ground->getSkipDetection() : -1;
    }
    std::string name;
    i32 skipDetectionAtStart = -1;
};
class NamedBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(NamedBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(NamedBehavior_Template, MemoryId::mId_Factory)

public:
    NamedBehavior_Template() = default;
    explicit NamedBehavior_Template(std::string n) : name(std::move(n)) {}
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) NamedBehavior(name); }
    std::string name;
};

// The roam, attack, sleep and death slots hold named behaviours, while wind, water and launch hold
// the real classes, since the Murkel only accepts those there. Tests change m_tpl before calling
// murkel(), which loads from it.
class MurkelAITest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getEventsFactory().RegisterObject<WindStim>();
        m_actors.getEventsFactory().RegisterObject<EventSwiming>();
        // The hero is put far to the left, beyond the end of the ground line at -30, so that he is
        // not taken for an enemy nearby in tests that do not want one.
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
        m_tpl.reset(new Bor_MurkelAIComponent_Template());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_health = 60;
        m_tpl->m_attackDelayMax = 0.f;
        m_tpl->m_roamBehavior = new NamedBehavior_Template("roam");
        m_tpl->m_attackBehavior = new NamedBehavior_Template("attack");
        m_tpl->m_sleepBehavior = new NamedBehavior_Template("sleep");
        m_tpl->m_deathBehavior = new NamedBehavior_Template("death");
        m_tpl->m_windBehavior = new Bor_AIGrumbelWindBehavior_Template();
        m_tpl->m_waterBehavior = new Bor_AIGrumbelDrowningBehavior_Template();
        auto* launch = new Bor_AIMurkelLaunchBehavior_Template();
        auto* flight = new AIBallisticsFixedGravityAction_Template();
        // The flight lasts half a second, which is 30 steps of 1/60. The launch test's limit of 90
        // steps leaves ample room for it.
        flight->m_duration = 0.5f;
        flight->m_gravity = -20.f;
        launch->m_launch = flight;
        launch->m_land = new aitest::RecAction_Template();
        m_tpl->m_launchBehavior = launch;
    }
    void TearDown() override {
        m_murkel = nullptr;
        CreatureFixture::TearDown();
        m_regions.reset();
    }
    Bor_MurkelAIComponent* murkel(Vec2d at = Vec2d(0.f, 0.5f)) {
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(at);
        m_moverActor->onBecomeActive();
        m_murkel = zoktest::addLoadedComponent<Bor_MurkelAIComponent>(*m_moverActor, *m_tpl);
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(1.f / 60.f);
        // Roam is set explicitly after settling, so every test starts from the same behaviour
        // whatever the component chose while loading.
        m_murkel->setBehavior(m_murkel->getRoamBehavior(), 0);
        return m_murkel;
    }
    // The mover goes first, so the component's update sees the position and contacts of this same
    // frame.
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        m_murkel->Update(dt);
    }
    // Named behaviours answer with their name; the three real ones are recognised by comparing
    // with their slots. An empty slot cannot match by accident, because a null current behaviour
    // has already returned "none".
    std::string current() const {
        const AIBehavior* b = m_murkel->getCurrentBehavior();
        if (!b)
            return "none";
        if (const NamedBehavior* n = DynamicCast<NamedBehavior>(b))
            return n->name;
        if (b == m_murkel->getWindBehavior())
            return "wind";
        if (b == m_murkel->getWaterBehavior())
            return "water";
        if (b == m_murkel->getLaunchBehavior())
            return "launch";
        return "other";
    }
    void blow(const Actor* sender, Vec2d force) {
        WindStim wind;
        wind.setSender(sender ? sender->getRef() : ObjectRef());
        wind.setWindForce(force);
        m_moverActor->onEvent(&wind);
    }
    // Lays a closed square of water or any other type around a point, by default from -3 to 3
    // across and from -2.5 to 3.5 in height, which covers a Murkel at its usual place. The manager
    // is made on first use, so tests without regions run without one.
    void region(const char* type, Vec2d centre = Vec2d(0.f, 0.5f), f32 half = 3.f) {
        if (!m_regions)
            m_regions.reset(new RegionsManager());
        PolyLine* square = line({Vec2d(centre.x - half, centre.y - half), Vec2d(centre.x + half, centre.y - half),
                                 Vec2d(centre.x + half, centre.y + half), Vec2d(centre.x - half, centre.y + half)},
                                true);
        m_regions->addRegion(square->getRef(), StringID(type), DepthRange(0.f));
    }

    std::unique_ptr<Bor_MurkelAIComponent_Template> m_tpl;
    std::unique_ptr<RegionsManager> m_regions;
    Bor_MurkelAIComponent* m_murkel = nullptr;
};

// Facing right: only a gust blowing against that (from ahead) is taken.
TEST_F(MurkelAITest, OnlyAGustInItsFaceIsTaken) {
    struct Row {
        const char* what;
        Vec2d force;
        // Facing is (1, 0), and a gust is taken when its dot product with that is below zero. The
        // slanting one gives -1 and is taken although it mostly blows upwards; the one across
        // gives 0 and is not.
        bool taken;
    } rows[] = {
        {"from ahead", Vec2d(-3.f, 0.f), true},
        {"from ahead, slanting", Vec2d(-1.f, 2.f), true},
        {"from behind", Vec2d(3.f, 0.f), false},
        {"across", Vec2d(0.f, 3.f), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        murkel();
        Actor* blower = other(HeroFaction, Vec2d(4.f, 0.5f));
        blow(blower, r.force);
        EXPECT_EQ(current(), r.taken ? "wind" : "roam");
        if (r.taken) {
            // The force is kept as it came, without being brought to unit length: the slanting
            // gust still reads (-1, 2).
            EXPECT_EQ(m_murkel->getWindBehavior()->getWindDirection(), r.force);
        }
        clearAll();
    }
}

// After the gust it turns on its sender: attacks a target, roams otherwise;
// a sender gone by then leaves the wind behaviour current.
TEST_F(MurkelAITest, AfterTheGustItAttacksItsSenderWhenItIsATarget) {
    struct Row {
        const char* what;
        u32 faction;
        bool gone;
        const char* after;
    } rows[] = {
        {"a target", HeroFaction, false, "attack"},
        {"no target", 5u, false, "roam"},
        {"gone", HeroFaction, true, "wind"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        murkel();
        Actor* blower = other(r.faction, Vec2d(4.f, 0.5f));
        blow(blower, Vec2d(-3.f, 0.f));
        ASSERT_EQ(current(), "wind");
        if (r.gone) {
            // The blower is taken off the fixture's list before it is deleted, or clearAll() would
            // delete it a second time. It leaves the AI registry for the same reason as the actor:
            // nothing may go on pointing at it.
            m_owners.erase(std::find(m_owners.begin(), m_owners.end(), blower));
            m_ai.removeActor(ActorRef(blower), DepthRange(0.f));
            delete blower;
        }
        // The end of the wind behaviour is reported by hand, and only now is the sender looked up
        // again. A sender that no longer exists leads to no change at all, so "wind" stays
        // current.
        m_murkel->onBehaviorFinished();
        EXPECT_EQ(current(), r.after);
        clearAll();
    }
}

TEST_F(MurkelAITest, ASwimRegionDrownsItOrKillsItWithoutAWaterBehaviour) {
    // The pass with the water behaviour has to come first, since the other deletes it from the
    // shared template and does not put it back.
    for (bool water : {true, false}) {
        SCOPED_TRACE(water);
        if (!water) {
            delete m_tpl->m_waterBehavior;
            m_tpl->m_waterBehavior = nullptr;
        }
        murkel();
        // One frame without any region shows that the Murkel does not leave its roam before the
        // water is laid.
        step();
        EXPECT_EQ(current(), "roam");
        region("Swim");
        step();
        EXPECT_EQ(current(), water ? "water" : "death");
        if (water) {
            // The square that region() has just laid is the last line of the scene, and the water
            // behaviour must have been given that very one.
            EXPECT_EQ(m_murkel->getWaterBehavior()->getSwimingPolyline(), m_lines.back()->getRef());
        }
        clearAll();
        // Without this the next pass would add its square to the old manager, which still holds
        // the region of a line that clearAll() has removed.
        m_regions.reset();
    }
}

TEST_F(MurkelAITest, TheLaunchQueryIsAcceptedOnlyWithALaunchBehaviour) {
    for (bool launch : {true, false}) {
        SCOPED_TRACE(launch);
        if (!launch) {
            delete m_tpl->m_launchBehavior;
            m_tpl->m_launchBehavior = nullptr;
        }
        murkel();
        Bor_EventQueryChildLaunch query;
        m_moverActor->onEvent(&query);
        // The answer comes back in the query's own field, 1 for a Murkel that can be launched and
        // 0 for one without the behaviour.
        EXPECT_EQ(query.m_value, launch ? 1 : 0);
        // The launch is sent even when the query was refused, to check that a Murkel without the
        // behaviour ignores it and goes on roaming.
        Bor_EventChildLaunch go;
        go.m_launchOrigin = Vec3d(-3.f, 4.f, 0.f);
        m_moverActor->onEvent(&go);
        EXPECT_EQ(current(), launch ? "launch" : "roam");
        // Squashing is refused for as long as the launch behaviour runs, and allowed for the
        // Murkel that stayed on the ground.
        EXPECT_EQ(m_murkel->isSquashAuthorized(), launch ? 0 : 1);
        if (launch) {
            EXPECT_EQ(m_murkel->getLaunchBehavior()->getStartPos(), Vec3d(-3.f, 4.f, 0.f));
            // The flight starts at the origin given in the event and ends where the Murkel stood
            // when the event arrived.
            EXPECT_EQ(m_murkel->getLaunchBehavior()->getDestPos(), m_moverActor->getPos());
        }
        clearAll();
    }
}

// Launched, it lands where it stood; with an enemy in its detection box it
// attacks during the landing, without one it sleeps when the landing ends.
TEST_F(MurkelAITest, ALaunchedMurkelAttacksAnEnemyBesideItOrSleepsAfterLanding) {
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy);
        murkel();
        const Vec3d home = m_moverActor->getPos();
        // The enemy is two units to the right of the landing place, and is there before the launch
        // begins.
        if (enemy)
            other(HeroFaction, Vec2d(2.f, 0.5f));
        Bor_EventChildLaunch go;
        go.m_launchOrigin = Vec3d(-4.f, 3.f, 0.f);
        m_moverActor->onEvent(&go);
        Bor_AIMurkelLaunchBehavior* launch = m_murkel->getLaunchBehavior();
        // Steps until the landing action begins, or until something else has replaced the launch.
        // The 90 steps are a limit of one and a half seconds, so a flight that never ends fails
        // the checks below instead of hanging.
        for (int i = 0; i < 90 && current() == "launch" && launch->getCurrentAction() != launch->getLandAction(); ++i)
            step();
        EXPECT_NEAR(m_moverActor->getPos().x, home.x, 0.05f);
        if (enemy) {
            // The frame after the landing began: an attack without its
            // detect reaction.
            step();
            EXPECT_EQ(current(), "attack");
            const NamedBehavior* attack = DynamicCast<NamedBehavior>(m_murkel->getCurrentBehavior());
            ASSERT_NE(attack, nullptr);
            // The flag was noted as the attack started, so 1 shows that it was set before the
            // change of behaviour and not after.
            EXPECT_EQ(attack->skipDetectionAtStart, 1);
        } else {
            ASSERT_EQ(current(), "launch");
            EXPECT_EQ(launch->getCurrentAction(), launch->getLandAction());
            // One more frame, the same one in which the enemy's case turned to its attack, must
            // leave the landing running when nobody is near.
            step();
            EXPECT_EQ(current(), "launch");
            // The landing action is ended by hand. Sleep follows, and squashing is allowed again
            // since the launch is over.
            launch->onActionFinished();
            EXPECT_EQ(current(), "sleep");
            EXPECT_EQ(m_murkel->isSquashAuthorized(), 1);
        }
        clearAll();
    }
}

TEST_F(MurkelAITest, SlotsOfAnotherClassAreLeftEmpty) {
    delete m_tpl->m_windBehavior;
    m_tpl->m_windBehavior = new NamedBehavior_Template("not wind");
    delete m_tpl->m_launchBehavior;
    // The launch slot gets a real behaviour, only one meant for another slot, so the check must be
    // on the class each slot needs and not merely on whether the behaviour is known.
    m_tpl->m_launchBehavior = new Bor_AIGrumbelWindBehavior_Template();
    murkel();
    EXPECT_EQ(m_murkel->getWindBehavior(), nullptr);
    EXPECT_EQ(m_murkel->getLaunchBehavior(), nullptr);
    // The slot that was filled properly is kept: a wrong class empties its own slot and no other.
    EXPECT_NE(m_murkel->getWaterBehavior(), nullptr);
    // A gust in its face is ignored without a wind behaviour.
    blow(m_hero, Vec2d(-3.f, 0.f));
    EXPECT_EQ(current(), "roam");
}

TEST_F(MurkelAITest, TheTemplatesRecordReadsBack) {
    // Reading a record creates the nested actions and behaviours through these factories, so the
    // classes used by this test's template have to be registered before the read.
    m_actors.getAIActionsFactory().RegisterObject<AIBallisticsFixedGravityAction_Template>();
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    m_actors.getAIBehaviorsFactory().RegisterObject<NamedBehavior_Template>();
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    Bor_MurkelAIComponent_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    // The casts check that each slot came back with its own class, which would fail if the three
    // were read in another order than they were written.
    EXPECT_NE(DynamicCast<Bor_AIGrumbelWindBehavior_Template>(back.m_windBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIGrumbelDrowningBehavior_Template>(back.m_waterBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIMurkelLaunchBehavior_Template>(back.m_launchBehavior), nullptr);
    // The three slots are the record's last: cut inside them, it fails.
    for (size_t cut = bytes.size() - 12; cut < bytes.size(); cut += 4) {
        Bor_MurkelAIComponent_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
