// The bird boss on the puzzles' world: the boss actor with a real animated
// component carrying the phase input, its partners (weak point, geyser,
// tail, coins, the chained sequences) as listened actors, and its pawns
// with a shape detector whose actors the test sets. The shared steps'
// tables (the camera shakes, the root-motion snap) are checked here too.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;
using BirdBoss = Bor_BossBirdAIComponent;
using BirdPawn = Bor_BossBirdPawnAIComponent;

constexpr u32 HeroFaction = 1;
constexpr u32 BossFaction = 2;

// What the partners and the boss's side receive.
class BirdLog final : public IEventListener {
public:
    void listenTo(Actor& a) {
        for (u32 crc : {EventSequenceControl::GetClassCRCStatic(), Bor_EventQueryChildLaunch::GetClassCRCStatic(),
                        Bor_EventChildLaunch::GetClassCRCStatic(), PunchStim::GetClassCRCStatic(),
                        EventPlayMusic::GetClassCRCStatic()})
            a.registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (DynamicCast<EventSequenceControl>(e))
            ++sequences;
        else if (auto* q = DynamicCast<Bor_EventQueryChildLaunch>(e))
            q->m_value = 1;
        else if (auto* l = DynamicCast<Bor_EventChildLaunch>(e))
            launches.push_back(l->m_launchOrigin);
        else if (auto* p = DynamicCast<PunchStim>(e))
            punches.push_back(*p);
        else if (auto* m = DynamicCast<EventPlayMusic>(e))
            music.push_back(m->m_music);
    }
    int sequences = 0;
    std::vector<Vec3d> launches;
    std::vector<PunchStim> punches;
    std::vector<u32> music;
};

class BirdBossFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        Seeder::resetShared(0);
        if (!EventManager::instance())
            m_ownEvents = EventManager::create() != nullptr;
        EventManager::instance()->registerEvent(EventPlayMusic::GetClassCRCStatic(), &m_music);
        if (!AIManager::instance())
            m_ai.reset(new AIManager());
        if (!FactionManager::instance())
            m_factions.reset(new FactionManager());
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(3);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 3; ++a)
            for (u32 b = 0; b < 3; ++b)
                rows[a].m_relations.push_back(a != b && a != 0 && b != 0 ? foe : 0u);
        FactionManager::instance()->setRelations(rows);
        m_animTpl.m_inputs.push_back(InputDesc(StringID(bossSteps::PhaseInput), InputType_U32));
        for (u32 music : {0x2001u, 0x2002u, 0x2003u}) {
            EventPlayMusic e;
            e.m_music = music;
            m_tpl.m_music.push_back(e);
        }
    }
    void TearDown() override {
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayMusic::GetClassCRCStatic(), &m_music);
        PuzzleFixture::TearDown();
        m_factions.reset();
        m_ai.reset();
        if (m_ownEvents)
            EventManager::destroy();
    }
    void factionOf(Actor& a, u32 faction) {
        if (AIData* data = AIManager::instance()->addActor(ActorRef(&a), DepthRange(a.getDepth())))
            data->m_faction = faction;
    }
    Actor& partner(u32 tag, puzzletest::PuzzleLog& log, BirdLog* birdLog = nullptr) {
        Actor& a = listened(log, Vec2d(4.f, 0.f));
        if (birdLog)
            birdLog->listenTo(a);
        m_partners.push_back({tag, &a});
        return a;
    }
    BirdBoss& boss(Actor& a) {
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(a, m_animTpl);
        m_boss = zoktest::addLoadedComponent<BirdBoss>(a, m_tpl);
        for (const auto& [tag, actor] : m_partners)
            m_boss->setPartner(tag, ActorRef(actor));
        return *m_boss;
    }
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_boss->onEvent(&e);
    }
    void triggerFrom(const Actor& sender, i32 activated) {
        EventTrigger t;
        t.setSender(sender.getRef());
        t.m_activated = activated;
        m_boss->onEvent(&t);
    }
    u32 phaseInput() const { return m_anim->getInputs()[0].m_u32; }

    bool m_ownEvents = false;
    std::unique_ptr<AIManager> m_ai;
    std::unique_ptr<FactionManager> m_factions;
    BirdLog m_music;
    AnimatedComponent_Template m_animTpl;
    Bor_BossBirdAIComponent_Template m_tpl;
    AnimatedComponent* m_anim = nullptr;
    BirdBoss* m_boss = nullptr;
    std::vector<std::pair<u32, Actor*>> m_partners;
};

TEST(BossStepsTest, TheMarkersShakeTheCameraByTheirTableAndOthersShakeNothing) {
    const std::pair<u32, u32> rows[] = {{0xE8E390A9u, 0x7C66CD3Au},
                                        {0xDFC4C4D6u, 0xB54C0AB4u},
                                        {0x5FD65145u, 0xE7DCDE4Du},
                                        {0x02B3BF30u, 0xF3348C4Du},
                                        {0x12345678u, 0u}};
    for (const auto& [marker, shake] : rows)
        EXPECT_EQ(bossSteps::shakeForMarker(marker), shake) << std::hex << marker;
}

TEST(BossStepsTest, TheRootMotionStepTurnsTheDeltaAndSnapsTheOffsetToWholeUnitsWhenTheAnimationEnds) {
    struct Row {
        const char* name;
        Vec3d pos;
        f32 angle;
        Vec2d delta;
        int finished;
        Vec3d initial;
        Vec3d expected;
    } rows[] = {
        {"running", {3.f, -1.f, 2.f}, 0.f, {0.4f, -0.6f}, 0, {0.f, 0.f, 9.f}, {3.4f, -1.6f, 2.f}},
        {"ended: (3.4, -1.6) snaps to (3, -2)",
         {3.f, -1.f, 2.f},
         0.f,
         {0.4f, -0.6f},
         1,
         {0.f, 0.f, 9.f},
         {3.f, -2.f, 2.f}},
        {"ended, from a placement off the grid",
         {10.9f, 5.f, 0.f},
         0.f,
         {0.f, 0.f},
         1,
         {10.25f, 5.5f, 0.f},
         {11.25f, 5.5f, 0.f}},
        {"a half snaps up", {0.5f, -0.5f, 0.f}, 0.f, {0.f, 0.f}, 1, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
        {"turned a quarter", {0.f, 0.f, 0.f}, 1.5707964f, {2.f, 0.f}, 0, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Vec3d got = bossSteps::rootMotionTarget(r.pos, r.angle, r.delta, r.finished, r.initial);
        EXPECT_NEAR(got.x, r.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, r.expected.y, 1e-5f);
        EXPECT_FLOAT_EQ(got.z, r.expected.z) << "the depth stays";
    }
    Actor alone;
    EXPECT_EQ(bossSteps::stepRootMotion(&alone, nullptr), 0) << "no animation, no step";
}

TEST(BossStepsTest, ATargetTextOfEightHexDigitsIsTheValueItSpellsAndAnyOtherTextItsStringID) {
    const std::pair<const char*, u32> rows[] = {
        {"0x68A15CC9", 0x68A15CC9u},
        {"0x9bb42b20", 0x9BB42B20u},
        {"0X00000001", 1u},
        {"0x68A15CC", StringID("0x68A15CC").getId()},
        {"0x68A15CC9A", StringID("0x68A15CC9A").getId()},
        {"0x68A15CG9", StringID("0x68A15CG9").getId()},
        {"Sequence", StringID("Sequence").getId()},
    };
    for (const auto& [text, value] : rows)
        EXPECT_EQ(bossSteps::targetTextValue(text), value) << text;
}

TEST(BossStepsTest, TheSignedAngleOfADirection) {
    EXPECT_NEAR(bossSteps::signedAngle(Vec2d(1.f, 0.f)), 0.f, 1e-6f) << "y not above 0: negated 0";
    EXPECT_NEAR(bossSteps::signedAngle(Vec2d(0.f, 2.f)), 1.5707964f, 1e-6f);
    EXPECT_NEAR(bossSteps::signedAngle(Vec2d(0.f, -2.f)), -1.5707964f, 1e-6f);
    EXPECT_NEAR(bossSteps::signedAngle(Vec2d(-1.f, 0.f)), -3.1415927f, 1e-6f);
    EXPECT_NEAR(bossSteps::signedAngle(Vec2d(0.f, 0.f)), -1.5707964f, 1e-6f) << "no direction";
}

TEST_F(BirdBossFixture, TheMarkersDriveTheFlockTheFlipTheTailTheWeakPointTheGeyserAndTheSequences) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog wpLog, geyserLog, tailLog, seqLog;
    BirdLog seqBird;
    Actor& wp = partner(BirdBoss::WeakPointTag, wpLog);
    partner(BirdBoss::GeyserTag, geyserLog);
    Actor& tail = partner(BirdBoss::TailTag, tailLog);
    Actor& seq = listened(seqLog, Vec2d(9.f, 0.f));
    seqBird.listenTo(seq);
    link(a, seq, {{"Target", "Sequence"}});
    BirdBoss& bird = boss(a);
    ASSERT_EQ(bird.getSequence().getObjectRef(), seq.getRef()) << "named by a text, found through the links";

    marker(BirdBoss::HighFlockMarker);
    EXPECT_EQ(bird.isHighFlock(), 1);
    marker(BirdBoss::LowFlockMarker);
    EXPECT_EQ(bird.isHighFlock(), 0);
    marker(BirdBoss::FlipMarker);
    EXPECT_EQ(a.isFlipped(), 1);
    marker(BirdBoss::FlipMarker);
    EXPECT_EQ(a.isFlipped(), 0) << "inverted";
    marker(BirdBoss::FlipMarker);
    marker(BirdBoss::UnflipMarker);
    EXPECT_EQ(a.isFlipped(), 0);
    marker(BirdBoss::WeakPointMarker);
    ASSERT_EQ(wpLog.triggers.size(), 1u);
    EXPECT_EQ(wpLog.triggers[0].getSender(), a.getRef());
    EXPECT_EQ(wpLog.triggers[0].m_activated, 1);
    EXPECT_FALSE(wpLog.triggers[0].getActivator().isValid());
    marker(BirdBoss::GeyserMarker);
    EXPECT_EQ(geyserLog.triggers.size(), 1u);
    marker(BirdBoss::TailMarker);
    EXPECT_EQ(bird.isTailEnabled(), 0);
    EXPECT_FALSE(tail.isEnabled());
    marker(BirdBoss::TailMarker);
    EXPECT_TRUE(tail.isEnabled());
    marker(BirdBoss::SequenceMarker);
    EXPECT_EQ(seqBird.sequences, 1);
    m_tpl.m_sequenceMarkerStarts = 0;
    marker(BirdBoss::OptionalSequenceMarker);
    EXPECT_EQ(seqBird.sequences, 1) << "template field 3 clear";
    m_tpl.m_sequenceMarkerStarts = 1;
    marker(BirdBoss::OptionalSequenceMarker);
    EXPECT_EQ(seqBird.sequences, 2);
    marker(BirdBoss::MedalMarker);
    EXPECT_EQ(bird.getMedals(), 1u);
    EXPECT_EQ(seqBird.sequences, 2) << "field 1 clear: the medal";
    m_tpl.m_medalStartsSequence = 1;
    marker(BirdBoss::MedalMarker);
    EXPECT_EQ(bird.getMedals(), 1u);
    EXPECT_EQ(seqBird.sequences, 3) << "field 1 set: the next sequence";
    marker(BirdBoss::EggsMarker);
    EXPECT_EQ(bird.getEggsLeft(), 5u);
    EXPECT_FLOAT_EQ(bird.getEggTimer(), 3.f);
    marker(0xE8E390A9u); // a shake: nothing else moves
    EXPECT_EQ(bird.getPhase(), 0u);
    EXPECT_TRUE(a.isEnabled());
    marker(BirdBoss::DisableMarker);
    EXPECT_FALSE(a.isEnabled());
    (void)wp;
}

TEST_F(BirdBossFixture, ItSleepsUntilAnActivatingTriggerWhichPlaysPhaseZerosMusicAndFillsTheBudget) {
    m_tpl.m_gletBudget = 12;
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& zone = actorAt(Vec2d(-5.f, 0.f));
    BirdBoss& bird = boss(a);
    bird.Update(0.1f);
    EXPECT_FALSE(a.isEnabled()) << "not active: disabled every frame";
    triggerFrom(zone, 0);
    EXPECT_EQ(bird.isActive(), 0);
    triggerFrom(zone, 1);
    EXPECT_EQ(bird.isActive(), 1);
    EXPECT_TRUE(a.isEnabled());
    ASSERT_EQ(m_music.music.size(), 1u);
    EXPECT_EQ(m_music.music[0], 0x2001u) << "music from the start: phase 0 plays element 0";
    bird.goToNextPhase();
    EXPECT_EQ(m_music.music.back(), 0x2002u);
    EXPECT_EQ(phaseInput(), 1u);
    EXPECT_EQ(bird.getNbGletsToSpawn(5), 5u);
    EXPECT_EQ(bird.getNbGletsToSpawn(5), 5u);
    EXPECT_EQ(bird.getNbGletsToSpawn(5), 2u);
    EXPECT_EQ(bird.getNbGletsToSpawn(5), 0u) << "the budget never goes below zero";
}

TEST_F(BirdBossFixture, WithoutMusicFromTheStartPhaseNPlaysElementNMinusOne) {
    m_tpl.m_musicFromStart = 0;
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    BirdBoss& bird = boss(a);
    bird.init();
    EXPECT_TRUE(m_music.music.empty());
    bird.goToNextPhase();
    ASSERT_EQ(m_music.music.size(), 1u);
    EXPECT_EQ(m_music.music[0], 0x2001u);
}

TEST_F(BirdBossFixture, RidersOnTheTailForTheHoldTimeEndPhaseZeroAndALeavingRiderStopsTheTimer) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog tailLog;
    Actor& tail = listened(tailLog, Vec2d(4.f, 0.f));
    link(a, tail, {{"Target", "0x9BB42B20"}}); // the data's spelling of the value
    BirdBoss& bird = boss(a);
    bird.init();
    triggerFrom(tail, 1);
    EXPECT_EQ(bird.getTailRiders(), 1);
    EXPECT_FLOAT_EQ(bird.getTailTimer(), 1.f);
    bird.checkTailDelay(0.5f);
    EXPECT_FLOAT_EQ(bird.getTailTimer(), 0.5f);
    triggerFrom(tail, 0);
    EXPECT_EQ(bird.getTailRiders(), 0);
    bird.checkTailDelay(2.f);
    EXPECT_EQ(bird.getPhase(), 0u) << "no rider: the timer stands";
    triggerFrom(tail, 1);
    EXPECT_FLOAT_EQ(bird.getTailTimer(), 1.f) << "the next rider restarts it";
    triggerFrom(tail, 1);
    EXPECT_FLOAT_EQ(bird.getTailTimer(), 1.f) << "a second rider does not";
    EXPECT_EQ(bird.getTailRiders(), 2);
    bird.checkTailDelay(0.6f);
    EXPECT_EQ(bird.getPhase(), 0u);
    bird.checkTailDelay(0.4f);
    EXPECT_EQ(bird.getPhase(), 1u) << "at or below 0";
    bird.checkTailDelay(5.f);
    EXPECT_EQ(bird.getPhase(), 1u) << "only phase 0 counts the tail";
    triggerFrom(tail, 1);
    EXPECT_EQ(bird.getTailRiders(), 2) << "later phases count no rider";
    marker(BirdBoss::TailMarker);
    triggerFrom(tail, 0);
    triggerFrom(tail, 1);
    EXPECT_EQ(bird.getTailRiders(), 2) << "a disabled tail is ignored";
}

TEST_F(BirdBossFixture, TwoWeakPointDefeatsLaunchTwoCoinsAndTheThirdNothingEachStoppingTheEggs) {
    Actor& a = actorAt(Vec2d(1.f, 2.f));
    puzzletest::PuzzleLog wpLog, coinLog, nextLog;
    BirdLog coinBird, nextBird;
    Actor& wp = partner(BirdBoss::WeakPointTag, wpLog);
    Actor& coin = partner(BirdBoss::CoinTag, coinLog, &coinBird);
    Actor& next = partner(BirdBoss::NextCoinTag, nextLog, &nextBird);
    coin.disable();
    next.disable();
    BirdBoss& bird = boss(a);
    bird.startEggs();
    triggerFrom(wp, 0);
    EXPECT_EQ(bird.getEggsLeft(), 0u) << "stopped";
    EXPECT_EQ(bird.getPhase(), 1u);
    ASSERT_EQ(coinBird.launches.size(), 1u);
    EXPECT_TRUE(coin.isEnabled());
    EXPECT_FLOAT_EQ(coinBird.launches[0].x, 1.f) << "from the boss's position";
    EXPECT_FLOAT_EQ(coinBird.launches[0].y, 2.f);
    EXPECT_EQ(bird.getCoin().getObjectRef(), next.getRef());
    triggerFrom(wp, 0);
    EXPECT_EQ(nextBird.launches.size(), 1u);
    EXPECT_TRUE(next.isEnabled());
    triggerFrom(wp, 0);
    EXPECT_EQ(bird.getCoinsLaunched(), 2u);
    EXPECT_EQ(coinBird.launches.size() + nextBird.launches.size(), 2u) << "no coin left";
    EXPECT_EQ(bird.getPhase(), 3u);
}

TEST_F(BirdBossFixture, TheSequencesFormAChainThroughTheirFirstLinks) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    BirdLog l1, l2, l3;
    Actor& s1 = actorAt(Vec2d(1.f, 0.f));
    Actor& s2 = actorAt(Vec2d(2.f, 0.f));
    Actor& s3 = actorAt(Vec2d(3.f, 0.f));
    Actor& other = actorAt(Vec2d(4.f, 0.f));
    l1.listenTo(s1);
    l2.listenTo(s2);
    l3.listenTo(s3);
    link(a, s1, {{"Target", "Sequence"}});
    link(s1, s2);
    link(s1, other);
    link(s2, s3);
    BirdBoss& bird = boss(a);
    bird.startSequence();
    EXPECT_EQ(l1.sequences, 1);
    EXPECT_EQ(bird.getSequence().getObjectRef(), s2.getRef()) << "the first link, not the second";
    bird.startSequence();
    bird.startSequence();
    EXPECT_EQ(l2.sequences, 1);
    EXPECT_EQ(l3.sequences, 1);
    bird.startSequence();
    EXPECT_EQ(l3.sequences, 2) << "the last one has no link and stays";
}

TEST(BirdChevronTest, TheFlockSitsInAChevronAheadOfTheBoss) {
    Bor_BossBirdAIComponent_Template tpl;
    const Vec3d start(100.f, 50.f, 3.f);
    struct Bird {
        f32 x, y;
    };
    struct Row {
        u32 n;
        int flipped, high;
        std::vector<Bird> birds;
    } rows[] = {
        // One bird: t = 0, u = 1, the full distance, height y0 + h - 0.5 s.
        {1, 0, 0, {{100.f - 17.f, 50.f - 5.f + 1.f}}},
        // The defaults: heights +3, +1, -1 around y0 + h, 17, 12, 17 ahead.
        {3, 0, 0, {{83.f, 48.f}, {88.f, 46.f}, {83.f, 44.f}}},
        {3, 1, 1, {{117.f, 58.f}, {112.f, 56.f}, {117.f, 54.f}}},
        {5, 1, 0, {{117.f, 50.f}, {114.5f, 48.f}, {112.f, 46.f}, {114.5f, 44.f}, {117.f, 42.f}}},
    };
    for (const Row& r : rows) {
        tpl.m_birdsPerFlock = r.n;
        for (u32 i = 0; i < r.n; ++i) {
            const Vec3d p = BirdBoss::birdPosition(tpl, start, r.flipped, r.high, i, r.n);
            EXPECT_FLOAT_EQ(p.x, r.birds[i].x) << r.n << " birds, bird " << i;
            EXPECT_FLOAT_EQ(p.y, r.birds[i].y) << r.n << " birds, bird " << i;
            EXPECT_FLOAT_EQ(p.z, 3.f);
        }
    }
}

// --- the pawns --------------------------------------------------------------------

class BirdPawnFixture : public BirdBossFixture {
protected:
    BirdPawn& pawn(Actor& a, bool withDetector = true) {
        if (withDetector) {
            m_detector = new ShapeDetectorComponent();
            a.addComponent(m_detector);
        }
        return *zoktest::addLoadedComponent<BirdPawn>(a, m_pawnTpl);
    }
    void punch(BirdPawn& p, const Actor& from, const Vec2d& dir) {
        PunchStim stim;
        stim.setSender(from.getRef());
        stim.setDirection(dir);
        p.onEvent(&stim);
    }
    Bor_BossBirdPawnAIComponent_Template m_pawnTpl;
    ShapeDetectorComponent* m_detector = nullptr;
};

TEST_F(BirdPawnFixture, ItsTemplateFollowsATemplateSwappedAfterTheFirstAsk) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    BirdPawn& p = pawn(a);
    EXPECT_EQ(p.getPawnTemplate(), &m_pawnTpl);
    Bor_BossBirdPawnAIComponent_Template other;
    other.m_lifetime = 0.5f;
    p.setTemplate(&other);
    EXPECT_EQ(p.getPawnTemplate(), &other) << "the cast is made again for the new template";
    p.move(1.f);
    EXPECT_FALSE(a.isEnabled()) << "the new template's lifetime of 0.5 s is over";
    Bor_BossBirdAIComponent_Template notAPawns;
    p.setTemplate(&notAPawns);
    EXPECT_EQ(p.getPawnTemplate(), nullptr);
    p.setTemplate(nullptr);
    EXPECT_EQ(p.getPawnTemplate(), nullptr);
}

TEST_F(BirdPawnFixture, TheLaunchDrawsItsVariationThenItsSpinEvenWhenTheRangeIsZero) {
    m_pawnTpl.m_launchVelocity = Vec2d(4.f, 2.f);
    m_pawnTpl.m_scale = 0.5f;
    Seeder::resetShared(0);
    Seeder mirror(0);
    const f32 factor = mirror.GetFloat(0.95f, 1.05f);
    const f32 spin = mirror.GetFloat(-0.f, 0.f);
    Actor& a = actorAt(Vec2d(0.f, 3.f));
    BirdPawn& p = pawn(a);
    EXPECT_FLOAT_EQ(p.getVelocity().x, 4.f * factor);
    EXPECT_FLOAT_EQ(p.getVelocity().y, 2.f);
    EXPECT_FLOAT_EQ(p.getSpin(), spin);
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), mirror.getState()) << "two draws";
    EXPECT_FLOAT_EQ(a.getScale().x, 0.5f);
    EXPECT_TRUE(a.getScene()->isAlwaysActiveActor(&a));
    m_pawnTpl.m_launchVariation = 0.f;
    Seeder::resetShared(0);
    Actor& b = actorAt(Vec2d(0.f, 3.f));
    b.setFlipped(1);
    BirdPawn& q = pawn(b);
    EXPECT_FLOAT_EQ(q.getVelocity().x, 4.f) << "no variation: no draw";
    q.setup(ActorRef(&a));
    EXPECT_FLOAT_EQ(q.getVelocity().x, -4.f) << "a flipped pawn flies the other way";
    EXPECT_EQ(q.getOwner().getObjectRef(), a.getRef());
}

TEST_F(BirdPawnFixture, APawnLandsOnlyWithinTheFloorsHalfWidthAndDiesThere) {
    m_pawnTpl.m_floorHeight = 0.f;
    m_pawnTpl.m_floorHalfWidth = 10.f;
    Actor& in = actorAt(Vec2d(9.f, 0.5f));
    BirdPawn& p = pawn(in);
    p.setVelocity(Vec2d(0.f, -4.f));
    p.move(0.1f); // vy -5, y 0
    EXPECT_FLOAT_EQ(in.getPos().y, 0.f);
    EXPECT_FLOAT_EQ(p.getVelocity().y, 1.5f) << "a small bounce: -0.3 x -5";
    EXPECT_EQ(p.isAlive(), 0);
    Actor& out = actorAt(Vec2d(10.f, 0.5f));
    BirdPawn& q = pawn(out);
    q.setVelocity(Vec2d(0.f, -4.f));
    for (int i = 0; i < 5; ++i)
        q.move(0.1f);
    EXPECT_LT(out.getPos().y, -1.f) << "|x| not below the half-width: it keeps falling";
    EXPECT_EQ(q.isAlive(), 1);
    m_pawnTpl.m_lifetime = 0.65f;
    q.move(0.1f);
    EXPECT_TRUE(out.isEnabled());
    q.move(0.1f);
    EXPECT_FALSE(out.isEnabled()) << "its lifetime is over";
}

TEST_F(BirdPawnFixture, AnAlivePawnHurtsItsTargetsAndDies) {
    m_pawnTpl.m_pawnFaction = BossFaction;
    Actor& hero = actorAt(Vec2d(3.f, 4.f));
    factionOf(hero, HeroFaction);
    BirdLog heroLog;
    heroLog.listenTo(hero);
    Actor& friendOf = actorAt(Vec2d(0.f, 1.f));
    factionOf(friendOf, BossFaction);
    BirdLog friendLog;
    friendLog.listenTo(friendOf);
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    BirdPawn& p = pawn(a);
    m_detector->getActorsInside().push_back(ActorRef(&friendOf));
    m_detector->getActorsInside().push_back(ActorRef(&hero));
    p.detectActorsInside();
    EXPECT_TRUE(friendLog.punches.empty());
    ASSERT_EQ(heroLog.punches.size(), 1u);
    const PunchStim& s = heroLog.punches[0];
    EXPECT_EQ(s.getSender(), a.getRef());
    EXPECT_FLOAT_EQ(s.getDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(s.getDirection().y, 0.8f);
    EXPECT_EQ(s.getFactionField(), BossFaction);
    EXPECT_EQ(s.m_receiveHitType, 4);
    EXPECT_EQ(s.getLevel(), 0u);
    EXPECT_FLOAT_EQ(s.getFxPos().x, 3.f);
    EXPECT_EQ(p.isAlive(), 0);
}

TEST_F(BirdPawnFixture, APunchedPawnFliesBackHitsTheBossesSideLivesOneAndAHalfSecondsAndGivesGletsFromTheBudget) {
    m_tpl.m_gletBudget = 12;
    m_pawnTpl.m_pawnFaction = BossFaction;
    m_pawnTpl.m_lifetime = 10.f;
    Actor& bossActor = actorAt(Vec2d(20.f, 0.f));
    factionOf(bossActor, BossFaction);
    BirdBoss& bird = boss(bossActor);
    bird.init();
    BirdLog bossLog;
    bossLog.listenTo(bossActor);
    Actor& hero = actorAt(Vec2d(-3.f, 0.f));
    factionOf(hero, HeroFaction);
    BirdLog heroLog;
    heroLog.listenTo(hero);

    Actor& a = actorAt(Vec2d(0.f, 5.f));
    BirdPawn& p = pawn(a);
    p.setup(ActorRef(&bossActor));
    punch(p, hero, Vec2d(3.f, 4.f));
    EXPECT_EQ(p.isAlive(), 0);
    EXPECT_FLOAT_EQ(p.getVelocity().x, 12.f) << "the unit direction x 20";
    EXPECT_FLOAT_EQ(p.getVelocity().y, 16.f);
    EXPECT_FLOAT_EQ(p.getGravity(), -30.f);
    EXPECT_FLOAT_EQ(p.getAge(), 8.5f);
    EXPECT_EQ(p.getGletsGiven(), 5u);
    EXPECT_EQ(bird.getGletBudget(), 7u);
    punch(p, hero, Vec2d(1.f, 0.f));
    EXPECT_EQ(bird.getGletBudget(), 7u) << "only an alive pawn takes a punch";

    m_detector->getActorsInside().push_back(ActorRef(&hero));
    m_detector->getActorsInside().push_back(ActorRef(&bossActor));
    p.detectActorsInside();
    EXPECT_EQ(bossLog.punches.size(), 1u) << "a punched pawn strikes its own faction";
    EXPECT_TRUE(heroLog.punches.empty());

    p.move(1.4f);
    EXPECT_TRUE(a.isEnabled());
    p.move(0.2f);
    EXPECT_FALSE(a.isEnabled()) << "1.5 s after the punch";

    // Two more punched pawns empty the budget: 5 then 2, then nothing.
    const u32 expected[] = {5u, 2u, 0u};
    for (u32 g : expected) {
        Actor& b = actorAt(Vec2d(0.f, 5.f));
        BirdPawn& q = pawn(b);
        q.setup(ActorRef(&bossActor));
        punch(q, hero, Vec2d(0.f, 0.f));
        EXPECT_EQ(q.getGletsGiven(), g);
        EXPECT_FLOAT_EQ(q.getVelocity().x, 0.f) << "no direction: no speed";
    }
    EXPECT_EQ(bird.getGletBudget(), 0u);
}

TEST_F(BirdPawnFixture, TheRemoveMarkerDisablesAPlacedPawnAndDestroysASpawnedOne) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    BirdPawn& p = pawn(a, false);
    AnimGameplayEvent e;
    e.m_name = StringID(BirdPawn::RemoveMarker);
    p.onEvent(&e);
    EXPECT_FALSE(a.isEnabled());
    Actor& b = actorAt(Vec2d(0.f, 0.f));
    b.setSerializable(0);
    BirdPawn& q = pawn(b, false);
    q.onEvent(&e);
    Actor* gone = m_owned.back().release();
    m_scene.flushPending(0);
    EXPECT_EQ(m_scene.getActors().find(gone), -1) << "destruction requested";
}

} // namespace
