// The Pokka's mind: what a bristling Pokka ignores, punches during the
// reaction (acknowledged, restarted, or fatal when refused), the crush
// answer to players above it, crushes, the ends of its behaviours, water
// and the instance fields.
#include <gtest/gtest.h>

#include "core/serialize/SerializerObject.h"
#include "engine/events/FluidEvents.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/ai/RegionsManager.h"
#include "support/Bytes.h"
#include "tests/game/enemies/PokkaTestSupport.h"

namespace {

using namespace ZOK;
using namespace pokkatest;

// A reaction whose acceptance the test sets; it counts its starts and the
// stims it is given.
class TestReaction : public AIReceiveHitBehavior {
    ZOK_DECLARE_CLASS_CRC(TestReaction, AIReceiveHitBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Counts activations, so a reaction started again shows as 2.
    void onActivate() override { ++starts; }
    using AIReceiveHitBehavior::setData;
    // Only counts the stim and does not hand it to the base. The using line above keeps the other
    // setData overloads visible, which this override would otherwise hide.
    void setData(HitStim*) override { ++given; }
    int canReceiveHit(HitStim*) override { return accept; }
    // Accepts by default, so the first punch of a test starts the reaction; a test then changes
    // this to decide the fate of the next one.
    int accept = 1;
    u32 starts = 0;
    u32 given = 0;
};
class TestReaction_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(TestReaction_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(TestReaction_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) TestReaction(); }
};

// The water's owner: the splashes it receives.
class SplashEar final : public IEventListener {
public:
    void onEvent(Event* e) override {
        // The cast gives null for any other event, which is then skipped. The splash is copied, so
        // the test can read it after the update that sent it has returned.
        if (EventSwimingPlouf* s = DynamicCast<EventSwimingPlouf>(e))
            splashes.push_back(*s);
    }
    std::vector<EventSwimingPlouf> splashes;
};

class PokkaComponentTest : public PokkaFixture {
protected:
    void SetUp() override {
        PokkaFixture::SetUp();
        // The slot holds a raw pointer, so the fixture's own template is deleted before it is
        // replaced. This has to come before pokka(), which loads from this template.
        delete m_pokkaTpl.m_receiveHitBehavior;
        m_pokkaTpl.m_receiveHitBehavior = new TestReaction_Template();
        m_actors.getEventsFactory().RegisterObject<EventSwimingPlouf>();
    }
    // Looks the reaction up through m_pokka on each call, so it gives null once a test has cleared
    // that pointer, or when the behaviour is of another class.
    TestReaction* reaction() const {
        return m_pokka ? DynamicCast<TestReaction>(m_pokka->getReceiveHitBehavior()) : nullptr;
    }
    // Sends the punch as an event to the actor instead of calling the reaction directly, so the
    // component's own checks for bristling and acceptance are part of the test.
    void punchIt() {
        PunchStim p = punch(m_hero);
        m_moverActor->onEvent(&p);
    }
    // Puts the hero at x 0 and the given height, then asks in his name. The sender matters, since
    // the answer depends on where he is. A new query each time means no earlier answer can leak
    // through.
    i32 askCrush(f32 heroY) {
        heroAt(0.f, heroY);
        EventInteractionQuery q;
        q.setSender(m_hero->getRef());
        m_moverActor->onEvent(&q);
        return q.getAnswer();
    }
};

TEST_F(PokkaComponentTest, LoadingMakesTheThreeBehavioursAndStartsTheHop) {
    pokka();
    EXPECT_NE(roaming(), nullptr);
    EXPECT_EQ(m_pokka->getCurrentBehavior(), roaming());
    EXPECT_NE(reaction(), nullptr);
    EXPECT_NE(m_pokka->getDeathBehavior(), nullptr);
    EXPECT_NE(m_pokka->getCrushBehavior(), nullptr);
    EXPECT_FALSE(m_pokka->wasCrushedRecently());
}

TEST_F(PokkaComponentTest, ABristlingPokkaIgnoresPunchesQueriesAndCrushes) {
    // The round with 0 is the control: it shows that the same punch, query and crush do take
    // effect when the Pokka is not bristling.
    for (i32 bristling : {0, 1}) {
        SCOPED_TRACE(bristling);
        pokka();
        m_pokka->setBristling(bristling);
        punchIt();
        EXPECT_EQ(m_pokka->getCurrentBehavior() == reaction(), bristling == 0);
        EXPECT_EQ(m_heroEar.successes, bristling ? 0u : 1u);
        // Back to the hop for the next two.
        m_pokka->setBehavior(m_pokka->getFixedBehavior(), 0);
        // Set again after the change of behaviour, so the next two checks do not depend on the
        // flag surviving that change.
        m_pokka->setBristling(bristling);
        EXPECT_EQ(askCrush(3.f), bristling ? 0 : 1);
        crush(1);
        EXPECT_EQ(m_pokka->getCurrentBehavior() == m_pokka->getCrushBehavior(), bristling == 0);
        EXPECT_EQ(m_pokka->wasCrushedRecently(), bristling == 0);
        clearAll();
        m_pokka = nullptr;
        // The ear belongs to the fixture and not to the Pokka, so its count would otherwise run on
        // into the next round.
        m_heroEar.successes = 0;
    }
}

TEST_F(PokkaComponentTest, APunchDuringTheReaction) {
    struct Row {
        const char* what;
        i32 accept;
        i32 restart;
        bool rehit;
        bool acknowledged;
        // Totals that include the first punch: 1 and 1 mean the second one never reached the
        // reaction, 2 and 2 that it was handed over and started again.
        u32 starts, given;
        bool dead;
    } rows[] = {
        {"accepted, no restart: only acknowledged", 1, 0, false, true, 1, 1, false},
        {"accepted with restart: the reaction again", 1, 1, false, true, 2, 2, false},
        {"refused: fatal", 0, 0, false, false, 1, 1, true},
        {"a refused rehit: ignored", 0, 0, true, false, 1, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Must be set before pokka(), which loads the component from the template.
        m_pokkaTpl.m_restartHit = r.restart;
        pokka();
        punchIt();
        ASSERT_EQ(m_pokka->getCurrentBehavior(), reaction());
        EXPECT_EQ(m_heroEar.successes, 1u);
        // Changed only now, because the first punch has to be accepted for the reaction to be
        // running.
        reaction()->accept = r.accept;
        if (r.rehit) {
            RehitStim p;
            p.setSender(m_hero->getRef());
            m_moverActor->onEvent(&p);
        } else {
            punchIt();
        }
        // The first punch already counted 1. A refused punch adds nothing, even when it kills.
        EXPECT_EQ(m_heroEar.successes, r.acknowledged ? 2u : 1u);
        EXPECT_EQ(reaction()->starts, r.starts);
        EXPECT_EQ(reaction()->given, r.given);
        EXPECT_EQ(m_pokka->getCurrentBehavior() == m_pokka->getDeathBehavior(), r.dead);
        // A fatal punch must set the health to 0 as well as start the death behaviour, so both are
        // checked.
        EXPECT_EQ(m_pokka->getHealth() == 0, r.dead);
        clearAll();
        m_pokka = nullptr;
        m_heroEar.successes = 0;
    }
}

TEST_F(PokkaComponentTest, OnlyAPlayerAboveGetsTheCrushAnswerAndOnlyWhenCrushesAreOn) {
    struct Row {
        const char* what;
        i32 crushable;
        f32 heroY; // the Pokka stands at 1
        i32 answer;
    } rows[] = {
        {"above", 1, 3.f, 1},
        {"level", 1, 1.f, 0},
        {"below", 1, -1.f, 0},
        {"above, crushes off", 0, 3.f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The scene's enemies-crushable setting decides; the players' crush
        // setting plays no part.
        m_game->setEnemiesCrushable(r.crushable);
        // Given the opposite value in each row, so an answer taken from the wrong setting would
        // turn out wrong in each of them.
        m_game->setPlayersCrushable(!r.crushable);
        pokka();
        // Moved after loading; the heights in the table are compared with this 1. At exactly the
        // same height the hero does not count as above.
        m_moverActor->setPos(Vec3d(0.f, 1.f, 0.f));
        EXPECT_EQ(askCrush(r.heroY), r.answer);
        clearAll();
        m_pokka = nullptr;
    }
    // During the reaction any player gets it, during death none; with the
    // setting off, neither.
    m_game->setEnemiesCrushable(1);
    m_game->setPlayersCrushable(0);
    pokka();
    m_moverActor->setPos(Vec3d(0.f, 1.f, 0.f));
    punchIt();
    // The hero is 2 below the Pokka here, a place that gets 0 while it hops, so the 1 comes from
    // the reaction.
    EXPECT_EQ(askCrush(-1.f), 1);
    m_game->setEnemiesCrushable(0);
    m_game->setPlayersCrushable(1);
    EXPECT_EQ(askCrush(-1.f), 0) << "the reaction, the setting off";
    m_game->setEnemiesCrushable(1);
    m_game->setPlayersCrushable(0);
    m_pokka->setBehavior(m_pokka->getDeathBehavior(), 0);
    // Asked from above with the setting on, which gets 1 during the hop: only the death behaviour
    // makes the difference.
    EXPECT_EQ(askCrush(3.f), 0);
}

TEST_F(PokkaComponentTest, ALightCrushIsTheHopsAndAStrongOneStartsTheCrushThenDeath) {
    pokka();
    crush(0);
    EXPECT_EQ(m_pokka->getCurrentBehavior(), roaming()) << "the light crush stays with the hop";
    EXPECT_TRUE(m_pokka->wasCrushedRecently());
    EXPECT_EQ(roaming()->isCrushed(), 1);
    // Fifteen sixtieths of a second make exactly 0.25, so a sixteenth frame goes past the end of
    // the window instead of landing on it.
    for (int i = 0; i < 16; ++i)
        step();
    EXPECT_FALSE(m_pokka->wasCrushedRecently()) << "a quarter second later";
    // A speed other than zero is needed for the checks below to show that the strong crush stops
    // the Pokka.
    m_mover->setSpeed(Vec2d(1.f, 2.f));
    crush(1);
    EXPECT_EQ(m_pokka->getCurrentBehavior(), m_pokka->getCrushBehavior());
    EXPECT_EQ(m_mover->getSpeed().x, 0.f);
    EXPECT_EQ(m_mover->getSpeed().y, 0.f);
    // The end of the crush does not lead back to the hop: the Pokka dies and its health becomes 0,
    // though the test never lowered it.
    m_pokka->onBehaviorFinished();
    EXPECT_EQ(m_pokka->getCurrentBehavior(), m_pokka->getDeathBehavior());
    EXPECT_EQ(m_pokka->getHealth(), 0);
}

TEST_F(PokkaComponentTest, TheEndOfTheReactionLeadsBackToTheHopOrToDeath) {
    for (i32 health : {60, 0}) {
        SCOPED_TRACE(health);
        pokka();
        // The reaction has to be the current behaviour, since what onBehaviorFinished() does next
        // depends on which one is ending.
        punchIt();
        // Set while the reaction runs, so the test shows that the choice between hop and death
        // uses the health at its end.
        m_pokka->setHealth(health);
        m_pokka->onBehaviorFinished();
        EXPECT_EQ(m_pokka->getCurrentBehavior(),
                  health > 0 ? m_pokka->getFixedBehavior() : m_pokka->getDeathBehavior());
        clearAll();
        m_pokka = nullptr;
    }
}

TEST_F(PokkaComponentTest, FallingIntoWaterKillsAtOnceAndSplashesTheOwnerWhenThereIsAMover) {
    RegionsManager regions;
    for (bool withMover : {true, false}) {
        SCOPED_TRACE(withMover);
        SplashEar ear;
        // A closed outline from -3 to 3 across and from -2 to 4 in height, so a Pokka placed at
        // the origin is inside the water.
        PolyLine* water = line({Vec2d(-3.f, -2.f), Vec2d(3.f, -2.f), Vec2d(3.f, 4.f), Vec2d(-3.f, 4.f)}, true);
        // The last owner is that of the line just made. The ear is declared in the loop body and
        // so lives past the clearAll() that ends the round.
        m_owners.back()->registerEvent(EventSwimingPlouf::GetClassCRCStatic(), &ear);
        regions.addRegion(water->getRef(), StringID(0x4B05AAA2u), DepthRange(0.f));
        Actor* bare = nullptr;
        Bor_PokkaAIComponent* p = nullptr;
        if (withMover) {
            p = pokka(0.f, true, false);
            // Chosen for its length: (3, -4) gives exactly 5, which the strength of the splash is
            // computed from.
            m_mover->setSpeed(Vec2d(3.f, -4.f));
            m_mover->setThirdMultiplier(0.5f);
            // Only the component is updated, not the mover, so the speed set above is still
            // unchanged when the water is found. One update is enough to kill.
            p->Update(1.f / 60.f);
        } else {
            // An actor without a mover, made outside the fixture's helpers, so this test deletes
            // it itself at the end of the round.
            bare = new Actor();
            bare->onBecomeActive();
            p = zoktest::addLoadedComponent<Bor_PokkaAIComponent>(*bare, m_pokkaTpl);
            p->Update(1.f / 60.f);
        }
        EXPECT_EQ(p->getCurrentBehavior(), p->getDeathBehavior());
        EXPECT_EQ(p->getHealth(), 0);
        if (withMover) {
            ASSERT_EQ(ear.splashes.size(), 1u);
            // With the speed of length 5 and the multiplier 0.5 this comes to 25.
            EXPECT_FLOAT_EQ(ear.splashes[0].getValue1(), 10.f * 5.f * 0.5f);
            EXPECT_FLOAT_EQ(ear.splashes[0].getValue2(), 1.f);
            EXPECT_EQ(ear.splashes[0].getValue(), 0u);
            EXPECT_EQ(ear.splashes[0].getSender(), m_moverActor->getRef());
        } else {
            EXPECT_TRUE(ear.splashes.empty());
        }
        // Done before clearAll(), because the region is named by a reference to the line, which
        // must still exist here.
        regions.removeRegion(water->getRef());
        // Null in the round with a mover, where the delete does nothing.
        delete bare;
        clearAll();
        m_pokka = nullptr;
    }
}

// A solid edge within the squash ratio of its radius kills it; one farther
// off does not.
TEST_F(PokkaComponentTest, AnEdgeCrossingThePokkaSquashesIt) {
    struct Row {
        const char* what;
        f32 above; // the edge's height over the Pokka's centre
        bool dead;
    } rows[] = {
        {"through its centre", 0.f, true},
        {"far above", 5.f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        pokka();
        // A few frames let the Pokka settle on the ground, so that its position is steady when the
        // new edge is placed relative to it.
        for (int i = 0; i < 3; ++i)
            step();
        ASSERT_TRUE(m_mover->isStuck());
        const Vec2d at = m_moverActor->get2DPos();
        line({Vec2d(at.x - 2.f, at.y + r.above), Vec2d(at.x + 2.f, at.y + r.above)});
        // Only the component is updated: the mover gets no chance to push the Pokka away from the
        // new edge first. The far row also shows that the ground it rests on does not squash it.
        m_pokka->Update(1.f / 60.f);
        EXPECT_EQ(m_pokka->getCurrentBehavior() == m_pokka->getDeathBehavior(), r.dead);
        EXPECT_EQ(m_pokka->getHealth() == 0, r.dead);
        clearAll();
        m_pokka = nullptr;
    }
}

// The four instance fields are read in scene and edit passes only.
TEST_F(PokkaComponentTest, TheInstanceFieldsTravelOnlyUnderTheSceneAndEditFlags) {
    Bor_PokkaAIComponent source;
    // Each value is set explicitly, so that a field which is skipped in the read can be told from
    // one that was carried over.
    source.setStartFloating(1);
    source.setStartDelay(0.75f);
    source.setWaitForTrigger(1);
    source.setHomeHorizontalOnly(1);
    for (u32 flags : {u32(ESerializeFlag_DataWrite), u32(ESerializeFlag_EditWrite)}) {
        SCOPED_TRACE(flags);
        const testsupport::Bytes bytes = testsupport::writeRecord(source, ESerializeFlags(flags));
        Bor_PokkaAIComponent read;
        // The shift turns a write flag into its read flag, which relies on each read flag being
        // the bit just below its write flag.
        const testsupport::ReadResult result = testsupport::readRecord(read, bytes, ESerializeFlags(flags >> 1));
        EXPECT_FALSE(result.failed);
        // Nothing may be left over: the read must take exactly as many bytes as the write
        // produced.
        EXPECT_EQ(result.left, 0u);
        EXPECT_EQ(read.getStartFloating(), 1);
        EXPECT_FLOAT_EQ(read.getStartDelay(), 0.75f);
        EXPECT_EQ(read.getWaitForTrigger(), 1);
        EXPECT_EQ(read.getHomeHorizontalOnly(), 1);
    }
    // In a checkpoint the Pokka writes what its base writes, in a scene
    // four words more.
    Bor_FixedAIComponent base;
    for (u32 flags : {u32(ESerializeFlag_CheckpointWrite), u32(ESerializeFlag_DataWrite)}) {
        SCOPED_TRACE(flags);
        // Four fields of four bytes each make the 16.
        const size_t extra = flags == ESerializeFlag_DataWrite ? 16u : 0u;
        EXPECT_EQ(testsupport::writeRecord(source, ESerializeFlags(flags)).size(),
                  testsupport::writeRecord(base, ESerializeFlags(flags)).size() + extra);
    }
    // The scene's bytes, written by hand after the base's: big-endian.
    const testsupport::Bytes scene = testsupport::writeRecord(source, ESerializeFlag_DataWrite);
    // The Pokka's fields come after the base's, so their start is found by counting back from the
    // end, whatever the size of the base.
    const size_t at = scene.size() - 16u;
    EXPECT_EQ(testsupport::be32At(scene, at), 1u);
    EXPECT_EQ(testsupport::be32At(scene, at + 4), 0x3F400000u) << "0.75";
    EXPECT_EQ(testsupport::be32At(scene, at + 8), 1u);
    EXPECT_EQ(testsupport::be32At(scene, at + 12), 1u);
    // Cut short, the read fails.
    Bor_PokkaAIComponent cut;
    // Two bytes less cut the last field in half.
    const testsupport::Bytes shortScene(scene.begin(), scene.end() - 2);
    EXPECT_TRUE(testsupport::readRecord(cut, shortScene, ESerializeFlag_DataRead).failed);
}

} // namespace

namespace {

using namespace ZOK;

// The template through the AI behaviour factory: its three slots and two
// values after the fixed-AI base's, a slot of a class no factory knows
// failing the read with that class.
TEST(PokkaTemplateTest, TheSlotsReadBackAndAnUnknownClassFailsNamingIt) {
    // The slots hold behaviours of varying classes, so a read needs a factory that can make the
    // right one from the stored class.
    ObjectFactory behaviours;
    registerAiBehaviorsFactory(behaviours);
    Bor_PokkaAIComponent_Template tpl;
    // The death slot is left empty on purpose: the read must give null for it and still find the
    // slot after it.
    tpl.m_behavior = new Bor_AIPokkaRoamingBehavior_Template();
    tpl.m_receiveHitBehavior = new Bor_AIReceiveHitBehavior_Template();
    tpl.m_crushBehavior = new Bor_AIPokkaTweenedBehavior_Template();
    tpl.m_squashRatio = 0.25f;
    tpl.m_restartHit = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl, ESerializeFlag_DataWrite, &behaviours);
    testsupport::Bytes tail;
    // Built by hand instead of by the template's own writer, so a change of order or width shows
    // up: the squash ratio comes first, then the restart flag.
    testsupport::putBEF32(tail, 0.25f);
    testsupport::putBE32(tail, 1u);
    EXPECT_EQ(testsupport::Bytes(bytes.end() - 8, bytes.end()), tail);
    Bor_PokkaAIComponent_Template back;
    EXPECT_FALSE(testsupport::readRecord(back, bytes, ESerializeFlag_DataRead, &behaviours).failed);
    EXPECT_NE(DynamicCast<Bor_AIPokkaRoamingBehavior_Template>(back.m_behavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIReceiveHitBehavior_Template>(back.m_receiveHitBehavior), nullptr);
    EXPECT_EQ(back.m_deathBehavior, nullptr);
    EXPECT_NE(DynamicCast<Bor_AIPokkaTweenedBehavior_Template>(back.m_crushBehavior), nullptr);
    EXPECT_FLOAT_EQ(back.m_squashRatio, 0.25f);
    EXPECT_EQ(back.m_restartHit, 1);

    Bor_PokkaAIComponent_Template odd;
    // A class from the test support that the behaviour factory does not know. Writing it works;
    // only the read has to fail.
    odd.m_deathBehavior = new creaturetest::IdleBehavior_Template();
    const testsupport::Bytes oddBytes = testsupport::writeRecord(odd, ESerializeFlag_DataWrite, &behaviours);
    Bor_PokkaAIComponent_Template refused;
    // The serializer is set up by hand here because the test needs its failure record, with the
    // cause and the class, and not just the failed flag.
    ArchiveMemory archive(oddBytes.data(), u32(oddBytes.size()));
    CSerializerObjectBinary s(&archive);
    s.setFactory(&behaviours);
    refused.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(s.getReadFailure().detail, creaturetest::IdleBehavior_Template::GetClassCRCStatic());

    // Cutting 2 bytes splits the last value; cutting 8 removes both values whole, so the data ends
    // right after the slots.
    for (size_t cut : {size_t(2), size_t(8)}) {
        SCOPED_TRACE(cut);
        Bor_PokkaAIComponent_Template shortened;
        EXPECT_TRUE(
            testsupport::readRecord(shortened, bytes.data(), bytes.size() - cut, ESerializeFlag_DataRead, &behaviours)
                .failed);
    }
}

} // namespace
