// The moray boss on the real snake and its moray body parts (their actors
// standing in for the spawner's, their animations told finished by hand):
// a three-step fight, the guards of its triggers and hits, the hold while
// the first part plays its hit, the two death steps, and the parts' state
// table, pending states and spikes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/FriezeEvents.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/events/Bor_HUDEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/bosses/SnakeTestSupport.h"

namespace bossmoraytest {

using namespace ZOK;
using Part = Bor_BossMorayBodyPart;
using Moray = Bor_BossMorayAIComponent;

// The part's look: records what it is asked to play, finished on demand.
class ScriptedRenderer : public BodyPartActorRenderer {
public:
    bool playAnim(const StringID& id, int) override {
        played.push_back(id);
        return true;
    }
    bool isAnimFinished() override { return finished; }
    bool isAnimLooped() override { return false; }
    std::vector<StringID> played;
    bool finished = false;
};

// What goes out game-wide: the music and the medals.
class GameLog final : public IEventListener {
public:
    GameLog() {
        EventManager::instance()->registerEvent(EventPlayMusic::GetClassCRCStatic(), this);
        EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this);
    }
    ~GameLog() {
        EventManager::instance()->unregisterEvent(EventPlayMusic::GetClassCRCStatic(), this);
        EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (const auto* music = DynamicCast<EventPlayMusic>(e))
            musics.push_back(music->m_music);
        else if (const auto* medal = DynamicCast<Bor_EventShowBrizzleMedal>(e))
            medals.push_back(medal->m_sequenceActor);
    }
    std::vector<u32> musics;
    std::vector<ObjectRef> medals;
};

// The collision switches a part actor is sent; on the first "on" it may
// send the boss a trigger back (a trigger object answering the start).
class CollisionLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        const auto* c = DynamicCast<EventDisableCollision>(e);
        if (!c)
            return;
        switches.push_back(c->getDisable());
        if (echoTo && !c->getDisable()) {
            EventTrigger back;
            back.m_activated = 1;
            echoTo->onEvent(&back);
        }
    }
    std::vector<i32> switches;
    Actor* echoTo = nullptr;
};

constexpr u32 MusicBase = 100;

class BossMorayTest : public snaketest::SnakeFixture {
protected:
    void TearDown() override {
        for (u32 i = 0; i < m_partActors.size(); ++i)
            m_partActors[i]->unregisterEvent(EventDisableCollision::GetClassCRCStatic(), &m_collisions[i]);
        SnakeFixture::TearDown();
    }
    // The boss with n parts of length 1, its steps' stop triggers
    // stop_<i> actors (logged), four music events (100 to 103).
    Moray& moray(u32 parts, u32 steps) {
        m_skeleton.addBone(StringID("root"));
        m_tpl.m_forwardEventsToParts = 1;
        m_tpl.m_shrinkDuration = 0.5f;
        m_tpl.m_shrinkLength = 0.25f;
        m_tpl.m_retractDelay = 0.2f;
        m_tpl.m_retractBlend1 = 0.5f;
        m_tpl.m_retractBlend2 = 0.5f;
        m_tpl.m_retractEndThreshold = 0.05f;
        for (u32 i = 0; i < 4; ++i) {
            EventPlayMusic music;
            music.m_music = MusicBase + i;
            m_tpl.m_musics.push_back(music);
        }
        for (u32 i = 0; i < parts; ++i) {
            auto* p = new Bor_BossMorayBodyPart_Template();
            p->m_length = 1.f;
            p->m_actorRenderer.m_actorPath = Path("world/snake/part.act");
            m_tpl.m_parts.push_back(p);
        }
        m_tpl.onTemplateLoaded();
        m_boss = &actorAt(Vec2d(0.f, 0.f));
        m_boss->Pickable::setDepth(0.f);
        Moray* m = zoktest::addLoadedComponent<Moray>(*m_boss, m_tpl);
        const u32 live = m->getLivePartCount();
        m_collisions.resize(live);
        m_renderers.clear();
        for (u32 i = 0; i < live; ++i) {
            Actor& a = actorAt(Vec2d(-f32(i) - 1.f, 0.f));
            a.setFlag(Pickable::Flag_PhysicalReady, true);
            AnimLightComponent* anim = new AnimLightComponent();
            a.addComponent(anim);
            anim->setActor(&a);
            anim->setSkeleton(&m_skeleton);
            anim->setLoaded(1);
            a.registerEvent(EventDisableCollision::GetClassCRCStatic(), &m_collisions[i]);
            m_partActors.push_back(&a);
            BodyPart* part = static_cast<BodyPart*>(m->getLivePart(i));
            part->m_actorRenderer.setSpawnedActor(a.getRef());
            part->m_actorRenderer.validate();
            m_renderers.push_back(std::make_unique<ScriptedRenderer>());
            m_renderers.back()->setSpawnedActor(a.getRef());
            part->m_renderer = m_renderers.back().get();
        }
        for (u32 i = 0; i < steps; ++i) {
            Actor& stop = actorAt(Vec2d(10.f + f32(i), 0.f));
            m_stops.push_back(std::make_unique<puzzletest::PuzzleLog>());
            m_stops.back()->listenTo(stop);
            m_stopActors.push_back(&stop);
            Moray::Sequence step;
            step.m_stopTrigger = ObjectPath(stop.getUserFriendly().cStr());
            m->getSequences().push_back(step);
        }
        m->onBecomeActive();
        return *m;
    }
    static Part* part(Moray& m, u32 i) { return static_cast<Part*>(m.getLivePart(i)); }
    ScriptedRenderer& look(u32 i) { return *m_renderers[i]; }
    void trigger() {
        EventTrigger t;
        t.m_activated = 1;
        m_boss->onEvent(&t);
    }
    void hit() {
        EventBossTobbonHit h;
        m_boss->onEvent(&h);
    }
    void generic(const char* id) {
        EventGeneric g;
        g.m_id = StringID(id);
        m_boss->onEvent(&g);
    }
    void frames(Moray& m, u32 n, f32 dt = 1.f / 60.f) {
        for (u32 i = 0; i < n; ++i)
            m.Update(dt);
    }
    void stopListening() {
        for (u32 i = 0; i < m_stops.size(); ++i)
            m_stops[i]->stopListening(*m_stopActors[i]);
    }

    Bor_BossMorayAIComponent_Template m_tpl;
    AnimSkeleton m_skeleton;
    Actor* m_boss = nullptr;
    std::vector<Actor*> m_partActors;
    std::vector<CollisionLog> m_collisions;
    std::vector<std::unique_ptr<ScriptedRenderer>> m_renderers;
    std::vector<std::unique_ptr<puzzletest::PuzzleLog>> m_stops;
    std::vector<Actor*> m_stopActors;
};

TEST_F(BossMorayTest, AThreeStepFightPlaysEachStepsMusicStopsOnEachHitAndDiesOnTheLast) {
    GameLog log;
    Moray& m = moray(2, 3);
    EXPECT_EQ(m.getSequenceIndex(), -1);
    EXPECT_EQ(m.getLastMusic(), -1);
    trigger();
    EXPECT_EQ(m.getSequenceIndex(), 0);
    EXPECT_EQ(m.getLastMusic(), 0);
    EXPECT_EQ(m.getState(), Moray::State_Sequence);
    EXPECT_EQ(log.musics, (std::vector<u32>{MusicBase + 0}));
    EXPECT_EQ(m_collisions[0].switches, (std::vector<i32>{0}));
    // The weak point hit: the step's stop trigger fired by the boss, the
    // body's collision off, the boss between steps.
    hit();
    ASSERT_EQ(m_stops[0]->triggers.size(), 1u);
    EXPECT_EQ(m_stops[0]->triggers[0].getSender(), m_boss->getRef());
    EXPECT_EQ(m_stops[0]->triggers[0].m_activated, 1);
    EXPECT_EQ(m_collisions[1].switches, (std::vector<i32>{0, 1}));
    EXPECT_EQ(m.getState(), Moray::State_Between);
    // The second step: its music, collision back on.
    trigger();
    EXPECT_EQ(m.getSequenceIndex(), 1);
    EXPECT_EQ(m.getState(), Moray::State_Sequence);
    EXPECT_EQ(m_collisions[0].switches, (std::vector<i32>{0, 1, 0}));
    hit();
    EXPECT_EQ(m_stops[1]->triggers.size(), 1u);
    trigger();
    // The hit ending the last step plays the death's music and shrinks.
    hit();
    EXPECT_EQ(m_stops[2]->triggers.size(), 1u);
    EXPECT_EQ(log.musics, (std::vector<u32>{MusicBase + 0, MusicBase + 1, MusicBase + 2, MusicBase + 3}));
    EXPECT_EQ(m.getLastMusic(), 3);
    EXPECT_EQ(m.getState(), Moray::State_Shrinking);
    EXPECT_EQ(m.getTargetMultiplier(), 0.f);
    EXPECT_EQ(m.getSpeed(), 0.f);
    EXPECT_EQ(m.getTobboHits(), 3u);
    // Shrink, retract, then the boss is done and disabled (no medal path:
    // no medal).
    frames(m, 40);
    EXPECT_EQ(m.getState(), Moray::State_Retracting);
    frames(m, 200);
    EXPECT_EQ(m.getState(), Moray::State_Finished);
    EXPECT_FALSE(m_boss->isEnabled());
    EXPECT_TRUE(log.medals.empty());
    stopListening();
}

TEST_F(BossMorayTest, TheFinishedBossShowsTheMedalAtItsPath) {
    GameLog log;
    Moray& m = moray(2, 1);
    Actor& medal = actorAt(Vec2d(0.f, 5.f));
    m.setMedalPath(ObjectPath(medal.getUserFriendly().cStr()));
    m.changeState(Moray::State_Finished);
    ASSERT_EQ(log.medals.size(), 1u);
    EXPECT_EQ(log.medals[0], medal.getRef());
    stopListening();
}

TEST_F(BossMorayTest, ATriggerWhileAStepStartsAndAHitWithNoStepAreIgnored) {
    GameLog log;
    Moray& m = moray(2, 2);
    // A hit before the first step: nothing to stop (no step read).
    hit();
    EXPECT_EQ(m.getState(), Moray::State_Sequence);
    EXPECT_EQ(m.getTobboHits(), 0u);
    // The first part's actor answers the collision switch with a trigger to
    // the boss, while the step is being started: it is ignored.
    m_collisions[0].echoTo = m_boss;
    trigger();
    m_collisions[0].echoTo = nullptr;
    EXPECT_EQ(m.getSequenceIndex(), 0);
    EXPECT_EQ(log.musics, (std::vector<u32>{MusicBase + 0}));
    hit();
    trigger();
    hit();
    EXPECT_EQ(m.getState(), Moray::State_Shrinking);
    // Past the last step a trigger still offers its music index, starts
    // nothing, and a hit there is ignored.
    trigger();
    EXPECT_EQ(m.getSequenceIndex(), 2);
    EXPECT_TRUE(m.getCurrentTobbo() == StringID());
    hit();
    EXPECT_EQ(m.getTobboHits(), 2u);
    EXPECT_EQ(m.getState(), Moray::State_Shrinking);
    stopListening();
}

TEST_F(BossMorayTest, BetweenStepsTheBossHoldsStillWhileItsFirstPartPlaysItsHit) {
    Moray& m = moray(2, 2);
    trigger();
    hit();
    // The part takes its hit at its next update (within the boss's frame).
    m.Update(1.f / 60.f);
    ASSERT_EQ(part(m, 0)->getState(), Part::State_TobboHit);
    m.Update(1.f / 60.f);
    EXPECT_EQ(m.getTargetMultiplier(), 0.f);
    EXPECT_EQ(m.getSpeedMultiplier(), 0.f);
    // Its hit played: it swims on at the between-steps speed.
    look(0).finished = true;
    m.Update(1.f / 60.f);
    ASSERT_EQ(part(m, 0)->getState(), Part::State_Idle);
    look(0).finished = false;
    m.Update(1.f / 60.f);
    EXPECT_EQ(m.getTargetMultiplier(), 1.f);
    EXPECT_EQ(m.getTargetSpeed(), m_tpl.m_sequenceTargetSpeed);
    EXPECT_EQ(m.getAcceleration(), m_tpl.m_sequenceAcceleration);
    stopListening();
}

TEST_F(BossMorayTest, TheShrinkShortensOnlyTheMiddlePartsAndTheRetractDelayStartsFromZero) {
    Moray& m = moray(4, 1);
    trigger();
    hit();
    ASSERT_EQ(m.getState(), Moray::State_Shrinking);
    // Halfway (0.25 s of 0.5): k = sin(pi/4).
    frames(m, 15);
    const f32 k = std::sin(MTH_PIBY2 * m.getDeathTimer() / 0.5f);
    EXPECT_FLOAT_EQ(m.getLivePart(0)->m_scaledLength, 1.f);
    EXPECT_FLOAT_EQ(m.getLivePart(3)->m_scaledLength, 1.f);
    for (u32 i : {1u, 2u})
        EXPECT_NEAR(m.getLivePart(i)->m_scaledLength, 1.f + k * (0.25f - 1.f), 1e-5f);
    EXPECT_NEAR(m.getRetractValue(0), 2.f * (1.f - m.getLivePart(1)->m_scaledLength), 1e-5f);
    frames(m, 15);
    ASSERT_EQ(m.getState(), Moray::State_Retracting);
    EXPECT_EQ(m.getDeathTimer(), 0.f);
    m.Update(0.05f);
    EXPECT_FLOAT_EQ(m.getDeathTimer(), 0.05f);
    stopListening();
}

TEST_F(BossMorayTest, ATwoPartBodyDiesWithoutShrinkingAndAZeroShrinkDurationEndsAtOnce) {
    Moray& m = moray(2, 1);
    m_tpl.m_shrinkDuration = 0.f;
    trigger();
    hit();
    m.Update(1.f / 60.f);
    EXPECT_EQ(m.getState(), Moray::State_Retracting);
    for (u32 i = 0; i < 2; ++i)
        EXPECT_EQ(m.getLivePart(i)->m_scaledLength, 1.f);
    EXPECT_EQ(m.getRetractValue(0), 0.f);
    EXPECT_EQ(m.getDeathTimer(), 0.f);
    stopListening();
}

// The parts' state table: from a state, an event (or the animation's end)
// gives the state played at the part's next update.
enum class Cue { Scream, ShowTobbo, Hit, DiveIn, DiveOut, AnimEnd, AnimEndDying };
struct StateRow {
    const char* name;
    i32 from;
    Cue cue;
    i32 to;
};
const StateRow StateRows[] = {
    {"a scream from idle", Part::State_Idle, Cue::Scream, Part::State_Scream},
    {"the weak point shown", Part::State_Idle, Cue::ShowTobbo, Part::State_ShowTobbo},
    {"the weak point hit", Part::State_Idle, Cue::Hit, Part::State_TobboHit},
    {"the first dive flag", Part::State_Idle, Cue::DiveIn, Part::State_DiveIn},
    {"the second dive flag", Part::State_Idle, Cue::DiveOut, Part::State_DiveOut},
    {"a scream ended", Part::State_Scream, Cue::AnimEnd, Part::State_Idle},
    {"a spike ended", Part::State_Spike, Cue::AnimEnd, Part::State_Idle},
    {"a hit ended while dying", Part::State_TobboHit, Cue::AnimEndDying, Part::State_Death},
    {"a dive in ended", Part::State_DiveIn, Cue::AnimEnd, Part::State_Dived},
    {"a dive out ended", Part::State_DiveOut, Cue::AnimEnd, Part::State_Idle},
    {"dived stays", Part::State_Dived, Cue::AnimEnd, Part::State_Dived},
    {"death stays", Part::State_Death, Cue::AnimEnd, Part::State_Death},
    {"a hit during the death", Part::State_Death, Cue::Hit, Part::State_Death},
    {"a scream during the bite", Part::State_CloseRangeAttack, Cue::Scream, Part::State_CloseRangeAttack},
    {"the weak point during the bite", Part::State_CloseRangeAttack, Cue::ShowTobbo, Part::State_CloseRangeAttack},
};

TEST_F(BossMorayTest, EachStateAndEventGivesTheTableState) {
    Moray& m = moray(3, 1);
    trigger();
    for (const StateRow& row : StateRows) {
        SCOPED_TRACE(row.name);
        Part* p = part(m, 1);
        p->changeState(row.from);
        look(1).played.clear();
        look(1).finished = false;
        switch (row.cue) {
        case Cue::Scream:
            generic("Scream");
            break;
        case Cue::ShowTobbo:
            generic("ShowTobbo");
            break;
        case Cue::Hit:
            p->processTobboHit(nullptr);
            break;
        case Cue::DiveIn:
        case Cue::DiveOut: {
            Bor_EventBossMorayNodeReached reached;
            reached.m_value1 = row.cue == Cue::DiveIn ? 1 : 0;
            reached.m_value2 = row.cue == Cue::DiveOut ? 1 : 0;
            p->onEvent(&reached);
        } break;
        case Cue::AnimEnd:
        case Cue::AnimEndDying:
            look(1).finished = true;
            break;
        }
        if (row.cue == Cue::AnimEndDying)
            m.changeState(Moray::State_Shrinking);
        p->update(1.f / 60.f);
        EXPECT_EQ(p->getState(), row.to);
        if (row.to != row.from) {
            ASSERT_FALSE(look(1).played.empty());
            EXPECT_TRUE(look(1).played.back() == Part::stateAnim(row.to));
        }
        if (row.cue == Cue::AnimEndDying)
            m.changeState(Moray::State_Sequence);
    }
    stopListening();
}

TEST_F(BossMorayTest, OfTwoEventsInAFrameOnlyTheLastIsPlayed) {
    Moray& m = moray(3, 1);
    trigger();
    Part* p = part(m, 1);
    generic("Scream");
    p->processTobboHit(nullptr);
    look(1).played.clear();
    p->update(1.f / 60.f);
    EXPECT_EQ(p->getState(), Part::State_TobboHit);
    EXPECT_EQ(look(1).played, (std::vector<StringID>{Part::stateAnim(Part::State_TobboHit)}));
    // The frame that changed the state does not end it, finished or not.
    look(1).finished = true;
    generic("Scream");
    p->update(1.f / 60.f);
    EXPECT_EQ(p->getState(), Part::State_Scream);
    stopListening();
}

TEST_F(BossMorayTest, OnlyAMiddlePartReactsToASpikeOnItsOwnPolyline) {
    Moray& m = moray(3, 1);
    trigger();
    PolyLine own;
    own.setOwnerActor(m_partActors[1]);
    PolyLine first;
    first.setOwnerActor(m_partActors[0]);
    PolyLine last;
    last.setOwnerActor(m_partActors[2]);
    struct Row {
        u32 part;
        PolyLine* line;
        i32 pending;
    } rows[] = {{0, &first, 0}, {2, &last, 0}, {1, &first, 0}, {1, &own, Part::State_Spike}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.part);
        EventPolylineBlockingContact contact;
        contact.setPolyline(row.line->getRef());
        part(m, row.part)->processSpike(&contact);
        EXPECT_EQ(part(m, row.part)->getPendingState(), row.pending);
    }
    stopListening();
}

TEST_F(BossMorayTest, AMorayPartOnAPlainSnakeShowsNoWeakPointAndABodyOfOtherPartsNeverHolds) {
    // A moray part under a snake that is no moray: no owner boss, no bone.
    auto* p = new Bor_BossMorayBodyPart_Template();
    p->m_length = 1.f;
    p->m_tobboBones.push_back(StringID("jaw"));
    m_snakeTpl.m_parts.push_back(p);
    snaketest::TestSnake& plain = snake();
    Part* onPlain = static_cast<Part*>(plain.parts()[0]);
    EXPECT_EQ(onPlain->getOwnerBoss(), nullptr);
    EXPECT_FALSE(onPlain->getCurrentTobboBone().isValid());
    onPlain->updateTobbo();
    EXPECT_FALSE(onPlain->getTobbo().isValid());
    // A boss whose first part is a plain body part: between steps it never
    // holds for that part's hit.
    BodyPart_Template* plainPart = new BodyPart_Template();
    plainPart->m_length = 1.f;
    plainPart->m_actorRenderer.m_actorPath = Path("world/snake/part.act");
    m_tpl.m_parts.push_back(plainPart);
    Moray& m = moray(1, 2);
    trigger();
    hit();
    m.Update(1.f / 60.f);
    m.Update(1.f / 60.f);
    EXPECT_EQ(m.getTargetMultiplier(), 1.f);
    stopListening();
}

} // namespace bossmoraytest
