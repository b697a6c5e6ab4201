// The receive-hit behaviour and its reactions, on the real mover: hit
// admission, the hit counter, the choice of reaction, the feedback, rehits,
// and each reaction's forces, gravity, states and timing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CreatureTestSupport.h"
#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/events/EventShow.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_AIGround_ReceiveEarthquakeHitAction.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// Records what an actor hears: rehits and shows, and answers rehits as a
// victim would (EventHitSuccessful back to the sender).
class Listener : public IEventListener {
public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // Unregisters what listenTo() registered. The tests declare listeners as locals, so this runs
    // when the test body ends, before TearDown() and while the listened-to actors still exist. A
    // listener that never got an actor has nothing to undo.
    ~Listener() {
        if (m_actor)
            for (u32 crc : crcs())
                m_actor->unregisterEvent(crc, this);
    }
    // The one list that both listenTo() and the destructor walk, so an event added here is
    // registered and unregistered together. onEvent() needs a branch for it as well.
    static std::vector<u32> crcs() { return {RehitStim::GetClassCRCStatic(), EventShow::GetClassCRCStatic()}; }
    // Meant for one call per listener: m_actor holds a single actor, and the destructor
    // unregisters from that one only.
    void listenTo(Actor* a) {
        m_actor = a;
        for (u32 crc : crcs())
            a->registerEvent(crc, this);
    }
    // Counts are summed over the listener's life, while the other fields keep just the values of
    // the latest event. A test therefore compares running totals, such as 1, 2, 3 after three
    // sweeps.
    void onEvent(Event* e) override {
        if (RehitStim* r = DynamicCast<RehitStim>(e)) {
            ++rehits;
            rehitAttacker = r->m_attacker;
            rehitContacts = r->getContactCount();
            // The reply goes out from inside the handler, so the sender hears it while its own
            // sweep is still running. A sender reference that no longer resolves to an actor gets
            // no reply.
            if (answer)
                if (Actor* sender = ActorRef(r->getSender()).getActor()) {
                    EventHitSuccessful ok;
                    ok.setSender(m_actor->getRef());
                    sender->onEvent(&ok);
                }
        } else if (EventShow* s = DynamicCast<EventShow>(e)) {
            ++shows;
            showAlpha = s->getAlpha();
            showTime = s->getTransitionTime();
        }
    }
    Actor* m_actor = nullptr;
    bool answer = false;
    int rehits = 0, shows = 0;
    u32 rehitContacts = 0;
    ObjectRef rehitAttacker;
    // -1 marks that no show has been heard, which keeps a real fade to alpha 0 distinguishable
    // from silence.
    f32 showAlpha = -1.f, showTime = -1.f;
};

// Adds to the creature fixture a shorthand for a table row, phantoms for tests that need overlap
// queries, and access to the action now playing.
class Bor_AIReceiveHitTest : public CreatureFixture {
protected:
    // Phantoms leave the world before they are freed, and both happen before the base fixture
    // tears down. Their circles live in m_shapes, a member, and so outlast every phantom that
    // points at them.
    void TearDown() override {
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        CreatureFixture::TearDown();
    }
    // Appends a row with the default conditions. Tests call it before creature() and keep the
    // returned pointer, since later edits to the template, such as a new m_playRateRandom, still
    // reach the reaction.
    Bor_AIGround_ReceiveNormalHitAction_Template* normalRow() {
        auto* t = new Bor_AIGround_ReceiveNormalHitAction_Template();
        m_behaviorTpl->m_receiveHitData.push_back(row(t));
        return t;
    }
    // A phantom of radius r for the actor, at its place.
    void phantomFor(Actor* a, f32 r = 0.5f) {
        // The phantom gets a raw pointer to the shape. Holding each circle by unique_ptr keeps its
        // address fixed when the vector grows.
        m_shapes.emplace_back(new PhysShapeCircle(r));
        PhysPhantomInitCommonInfo info;
        info.m_pos = a->get2DPos();
        info.m_angle = 0.f;
        info.m_owner = a->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
    }
    // Null both when there is no reaction behaviour and when that behaviour has no action playing.
    AIAction* current() const { return reaction() ? reaction()->getCurrentAction() : nullptr; }
    std::vector<std::unique_ptr<PhysShapeCircle>> m_shapes;
    std::vector<PhysPhantom*> m_phantoms;
};

TEST_F(Bor_AIReceiveHitTest, TheTemplatesDefaults) {
    const Bor_AIReceiveHitBehavior_Template b;
    EXPECT_TRUE(b.m_receiveHitData.empty());
    EXPECT_EQ(b.m_acceptRehit, 1);
    EXPECT_EQ(b.m_reactionTime, 0.5f);
    EXPECT_EQ(b.m_maxHitCount, 5u);
    EXPECT_EQ(b.m_rehitEnabled, 0);
    EXPECT_EQ(b.m_hitSuccessSpeedFactor, 0.2f);
    EXPECT_EQ(b.m_rehitMinLevel, 1u);
    EXPECT_EQ(b.m_rehitIsDamage, 1);
    EXPECT_EQ(b.m_reportBubblizer, 1);
    EXPECT_FALSE(b.m_endMarker.isValid());
    const ReceiveHitData r;
    // All bits set leaves the level open: in the choice test a row with this default is taken for
    // a level 0 hit.
    EXPECT_EQ(r.m_level, 0xFFFFFFFFu);
    // With flags of 0 or 1, a sum of 5 means that all five are on, so a default row fits a hit
    // alive or dead, in the air or on the ground, and can be interrupted.
    EXPECT_EQ(r.m_whenAlive + r.m_whenDead + r.m_inAir + r.m_onGround + r.m_interruptible, 5);
    const Bor_AIGround_ReceiveNormalHitAction_Template n;
    EXPECT_EQ(n.m_animName, StringID("ReceiveHit"));
    EXPECT_EQ(n.m_animName.getId(), 0x3298C6D8u);
    EXPECT_EQ(n.m_faceAttacker, 1);
    EXPECT_EQ(n.m_ignoreWind, 1);
    EXPECT_EQ(n.m_unstickMultiplier, 1.f);
    // 1.22173 radians is 70 degrees.
    EXPECT_FLOAT_EQ(n.m_randomAngle.ToRadians(), 1.22173f);
    EXPECT_EQ(n.m_extraGravity, 500.f);
    EXPECT_EQ(n.m_spareD, 0.5f);
    const Bor_AIReceiveCameraEjectHitAction_Template c;
    EXPECT_EQ(c.m_minSpeed, Vec3d(1.f, 1.f, 15.f));
    EXPECT_EQ(c.m_maxSpeed, Vec3d(2.f, 2.f, 20.f));
    EXPECT_EQ(c.m_duration, 5.f);
    EXPECT_EQ(c.m_fadeStart, -1.f);
    // The class ids the data and the code share.
    EXPECT_EQ(AIReceiveHitAction::GetClassCRCStatic(), 0x0F801443u);
    EXPECT_EQ(PunchStim::GetClassCRCStatic(), 0x0BF3E60Fu);
    EXPECT_EQ(RehitStim::GetClassCRCStatic(), 0x3C1F6670u);
    EXPECT_EQ(HitStim::GetClassCRCStatic(), 0x7E76FF34u);
    EXPECT_EQ(EventHitSuccessful::GetClassCRCStatic(), 0x30CF29C5u);
    EXPECT_EQ(EventQueryBlocksHits::GetClassCRCStatic(), 0x07F8710Cu);
    EXPECT_EQ(StringID("MRK_Death").getId(), 0x47A4BB62u);
}

// Asks canReceiveHit() directly, one case per rule, with everything else in the case set so that
// only the named rule decides. Cases 8 and 9 differ just in m_interruptible, and cases 7 and a
// just in whether the reaction is current.
TEST_F(Bor_AIReceiveHitTest, AdmissionRules) {
    normalRow();
    m_behaviorTpl->m_receiveHitData[0].m_interruptible = 1;
    creature();
    Actor* neutral = other(CreatureFaction, Vec2d(2.f, 0.5f));
    // The rule number also picks the stim further down: 1 sends a plain HitStim, 4, 7 and 0 a
    // rehit from the neutral actor, 3 the creature's own punch, 5 the neutral actor's punch, and
    // the rest the hero's punch.
    struct Case {
        const char* name;
        int rule;
        int current;     // the behaviour made current first
        i32 acceptRehit; // template
        i32 interruptible;
        int expected;
    };
    const Case cases[] = {
        {"1 a plain hit stim", 1, 0, 1, 1, 0},
        {"2 the counter at its maximum", 2, 1, 1, 1, 0},
        {"3 the actor's own punch", 3, 0, 1, 1, 0},
        {"4 a rehit refused by the template", 4, 0, 0, 1, 0},
        {"5 a punch of a non-enemy", 5, 0, 1, 1, 0},
        {"6 an enemy punch while not current", 6, 0, 1, 1, 1},
        {"7 a rehit while current", 7, 1, 1, 1, 0},
        {"8 a non-interruptible reaction playing", 8, 1, 1, 0, 0},
        {"9 an enemy punch while current", 9, 1, 1, 1, 1},
        {"a rehit while not current", 0, 0, 1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Going through no behaviour and back to the default one ends a reaction left by the case
        // before, so its hit count and current state do not leak into this case.
        m_creature->setNullBehavior();
        m_creature->setBehavior(m_creature->getDefaultBehavior(), 0);
        // The template is changed after the creature was built. Cases 4 and 8 hold only as long as
        // the behaviour reads these two values when asked and keeps no copy from its creation.
        m_behaviorTpl->m_acceptRehit = k.acceptRehit;
        m_behaviorTpl->m_receiveHitData[0].m_interruptible = k.interruptible;
        if (k.current) {
            PunchStim first = punch(m_hero);
            hit(first);
            ASSERT_EQ(m_creature->getCurrentBehavior(), reaction());
        }
        // The opening hit leaves the counter at 2, and three more calls to setData() take it to 5,
        // the default m_maxHitCount. Calling setData() directly counts hits without asking for
        // admission in between.
        if (k.rule == 2)
            for (int i = 0; i < 3; ++i) {
                PunchStim again = punch(m_hero);
                reaction()->setData(&again);
            }
        int answer = -1;
        if (k.rule == 1) {
            HitStim plain;
            plain.setSender(m_hero->getRef());
            answer = reaction()->canReceiveHit(&plain);
        } else if (k.rule == 4 || k.rule == 7 || k.rule == 0) {
            RehitStim rehit;
            rehit.setSender(neutral->getRef());
            answer = reaction()->canReceiveHit(&rehit);
        } else {
            PunchStim p = punch(k.rule == 3 ? m_moverActor : k.rule == 5 ? neutral : m_hero);
            answer = reaction()->canReceiveHit(&p);
        }
        EXPECT_EQ(answer, k.expected);
    }
    m_behaviorTpl->m_acceptRehit = 1;
}

// The counter rests at 0xFFFFFFFF while no reaction runs, and the first hit already brings it to
// 2. Four hits give 2, 3, 4, 5, and 5 equals the default maximum, so the next one is refused.
TEST_F(Bor_AIReceiveHitTest, TheHitCounterOverOneReactionAndAfter) {
    normalRow();
    // A punch takes 40, so four take 160. The default health of 60 would run out on the second hit
    // and bring death into the count.
    m_creatureTpl.m_health = 1000;
    m_creatureTpl.m_allowHitDuringReceiveHit = 1;
    creature();
    EXPECT_EQ(reaction()->getHitCount(), 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i) {
        PunchStim p = punch(m_hero);
        hit(p);
        EXPECT_EQ(reaction()->getHitCount(), u32(2 + i)) << "hit " << i;
    }
    // This stim is only asked about, not applied. The same one is refused here and admitted after
    // the reaction ends, which shows that the counter alone made the difference.
    PunchStim fifth = punch(m_hero);
    EXPECT_EQ(reaction()->canReceiveHit(&fifth), 0) << "a reaction takes four hits";
    reaction()->onActionFinished();
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDefaultBehavior());
    EXPECT_EQ(reaction()->getHitCount(), 0xFFFFFFFFu);
    EXPECT_EQ(reaction()->canReceiveHit(&fifth), 1);
}

// Several rows can fit one hit, and the earliest in the table wins. A type 7 hit on the ground
// also fits the last row, yet row 0 is expected, so the narrow rows have to stand before the
// general ones.
TEST_F(Bor_AIReceiveHitTest, TheReactionIsChosenByTypeLevelLifeAndAir) {
    auto* byType = new Bor_AIGround_ReceiveNormalHitAction_Template();
    auto* byLevel = new Bor_AIGround_ReceiveNormalHitAction_Template();
    auto* dead = new Bor_AIReceiveCameraEjectHitAction_Template();
    auto* air = new Bor_AIGround_ReceiveInAirHitAction_Template();
    auto* ground = new Bor_AIGround_ReceiveNormalHitAction_Template();
    m_behaviorTpl->m_receiveHitData.push_back(row(byType));
    // A filled type list restricts the row: hits of type 0 pass over it and go on to the rows
    // below.
    m_behaviorTpl->m_receiveHitData.back().m_types.push_back(7);
    m_behaviorTpl->m_receiveHitData.push_back(row(byLevel));
    m_behaviorTpl->m_receiveHitData.back().m_level = 2;
    // The extra arguments of row() are the alive, dead, in-air and on-ground flags in that order.
    // This row is for a dead creature only, the next for a living one in the air, and the last for
    // a living one on the ground.
    m_behaviorTpl->m_receiveHitData.push_back(row(dead, 0, 1));
    m_behaviorTpl->m_receiveHitData.push_back(row(air, 1, 0, 1, 0));
    m_behaviorTpl->m_receiveHitData.push_back(row(ground, 1, 0, 0));
    // No case expects this action, so having a roof action set must not override a row that fits.
    m_behaviorTpl->m_roofAction = new Bor_AIGround_ReceiveUpperHitAction_Template();
    m_creatureTpl.m_allowHitDuringReceiveHit = 1;
    // The two added damages keep the cases apart: the level 2 hit must leave the creature alive,
    // while the level 3 hit has to kill it, which 1000 does against a health of 60.
    m_creatureTpl.m_damageLevels.push_back(0);
    m_creatureTpl.m_damageLevels.push_back(1000);
    creature();
    struct Case {
        const char* name;
        i32 type;
        u32 level;
        bool inAir;
        int row; // -1: none
    };
    const Case cases[] = {
        {"a type the first row names", 7, 0, false, 0},
        {"a level the second row names", 0, 2, false, 1},
        {"on the ground", 0, 0, false, 4},
        {"the killing hit", 0, 3, false, 2},
        {"in the air", 0, 0, true, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_creature->setHealth(60);
        m_creature->setNullBehavior();
        // Whether the creature is in the air is judged when the hit arrives, so the mover has to
        // be loose or stuck before the punch is sent.
        if (k.inAir)
            m_mover->unstick(0);
        else if (!m_mover->isStuck())
            m_mover->forceFindStickEdge();
        PunchStim p = punch(m_hero, k.level, Vec2d(1.f, 0.f), k.type);
        hit(p);
        ASSERT_EQ(m_creature->getCurrentBehavior(), reaction());
        EXPECT_EQ(reaction()->isInAir(), k.inAir ? 1 : 0);
        // Compares action objects, not classes. Rows 0, 1 and 4 share one class, so a check of the
        // class could not tell them apart.
        EXPECT_EQ(current(), reaction()->getRowAction(u32(k.row)));
        // Puts the creature back alive, without a reaction and on the ground. Otherwise the
        // killing case would hand a dead creature to the in-air case after it.
        m_creature->setHealth(60);
        m_creature->setNullBehavior();
        if (!m_mover->isStuck())
            m_mover->forceFindStickEdge();
    }
}

// Damage does not depend on finding a reaction: 60 less 40 leaves 20 in both halves. With no
// action to play, the behaviour hands back to the default one within the same hit.
TEST_F(Bor_AIReceiveHitTest, AnEmptyTableAppliesTheHitAndEndsAtOnce) {
    creature();
    PunchStim p = punch(m_hero);
    hit(p);
    EXPECT_EQ(m_creature->getHealth(), 20);
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDefaultBehavior());
    // A row whose action is no reaction keeps a null entry and ends alike.
    clearAll();
    m_creature = nullptr;
    ReceiveHitData r;
    // An ordinary AI action, not a hit reaction. The table keeps its place, so row numbers still
    // match the template, but the entry for it is null.
    r.m_action = new aitest::RecAction_Template();
    m_behaviorTpl->m_receiveHitData.push_back(std::move(r));
    creature();
    EXPECT_EQ(reaction()->getRowAction(0), nullptr);
    PunchStim q = punch(m_hero);
    hit(q);
    EXPECT_EQ(m_creature->getHealth(), 20);
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDefaultBehavior());
}

// Feedback is held back only when the same attacker hits in the same or the next frame. The counts
// run 1 at frame 100, still 1 at 101, 2 for the second attacker at 101, and 3 when that attacker
// hits again at 103.
TEST_F(Bor_AIReceiveHitTest, FeedbackOncePerAttackerInConsecutiveFrames) {
    normalRow();
    m_creatureTpl.m_health = 1000;
    m_creatureTpl.m_allowHitDuringReceiveHit = 1;
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    // The creature is assembled by hand here, so that the actor already has its FX controller when
    // the AI component is loaded.
    m_moverActor->addComponent(FXControllerComponent::CreateNewObjectStatic());
    m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, m_creatureTpl);
    Actor* second = other(HeroFaction, Vec2d(-3.f, 0.5f));
    // The frame counter is shared by the whole program, so it is put back at the end. The checks
    // in between are all EXPECT, which carry on after a failure and so still reach the restoring
    // line.
    const u32 before = FrameClock::main().getFrameCount();
    Singletons::m_this.setFrameCount(100);
    PunchStim a = punch(m_hero);
    hit(a);
    EXPECT_EQ(reaction()->getFeedbackCount(), 1u);
    Singletons::m_this.setFrameCount(101);
    hit(a);
    EXPECT_EQ(reaction()->getFeedbackCount(), 1u) << "the same attacker the next frame";
    PunchStim b = punch(second);
    hit(b);
    EXPECT_EQ(reaction()->getFeedbackCount(), 2u) << "another attacker in the same frame";
    // Frame 102 is skipped on purpose: a gap of one frame still counts as consecutive, a gap of
    // two does not.
    Singletons::m_this.setFrameCount(103);
    hit(b);
    EXPECT_EQ(reaction()->getFeedbackCount(), 3u) << "two frames later";
    EXPECT_EQ(reaction()->getLastFeedbackFrame(), 103u);
    Singletons::m_this.setFrameCount(before);
}

// A hit of at least m_rehitMinLevel, 1 by default, turns the creature into a source of rehits for
// its neighbours. Sweeps repeat every update until an EventHitSuccessful comes back.
TEST_F(Bor_AIReceiveHitTest, AStrongHitRehitsTwoActorsUntilOneAnswers) {
    normalRow();
    m_behaviorTpl->m_rehitEnabled = 1;
    m_behaviorTpl->m_rehitShape = new PhysShapeCircle(1.f);
    creature();
    Actor* near1 = other(2, Vec2d(0.5f, 0.5f));
    Actor* near2 = other(2, Vec2d(-0.5f, 0.5f));
    Actor* far = other(2, Vec2d(6.f, 0.5f));
    // The sweep finds actors through their phantoms. Circles of radius 0.5 at x = 0.5 and -0.5
    // touch the rehit circle of radius 1, while the one at x = 6 begins at 5.5 and stays out of
    // reach.
    phantomFor(near1);
    phantomFor(near2);
    phantomFor(far);
    phantomFor(m_moverActor);
    Listener l1, l2, l3;
    l1.listenTo(near1);
    l2.listenTo(near2);
    l3.listenTo(far);
    // A weak hit: no rehit.
    PunchStim weak = punch(m_hero, 0);
    hit(weak);
    EXPECT_EQ(reaction()->isRehitActive(), 0);
    EXPECT_EQ(l1.rehits + l2.rehits, 0);
    // Health is restored and the weak reaction dropped, so the strong hit starts a new reaction
    // and is not taken as a further hit on the old one.
    m_creature->setHealth(1000);
    m_creature->setNullBehavior();
    // A strong one sweeps at once: both neighbours, not the far one, not itself.
    PunchStim strong = punch(m_hero, 1);
    hit(strong);
    EXPECT_EQ(reaction()->isRehitActive(), 1);
    EXPECT_EQ(l1.rehits, 1);
    EXPECT_EQ(l2.rehits, 1);
    EXPECT_EQ(l3.rehits, 0);
    EXPECT_EQ(l1.rehitAttacker, m_hero->getRef()) << "the reward receiver is the attacker";
    EXPECT_GE(l1.rehitContacts, 1u);
    // Each frame sweeps again until a victim answers.
    reaction()->update(1.f / 60.f);
    EXPECT_EQ(l1.rehits, 2);
    l2.answer = true;
    // The answer arrives during this sweep, the third after the one on the hit and the one in the
    // first update. Both neighbours still receive it, hence 3 for each, and the update after it
    // must add nothing.
    reaction()->update(1.f / 60.f);
    EXPECT_EQ(reaction()->isRehitActive(), 0);
    reaction()->update(1.f / 60.f);
    EXPECT_EQ(l1.rehits, 3);
    EXPECT_EQ(l2.rehits, 3) << "no sweep after the answer";
}

// The marker named in the template matters only for a dead creature. With health left it is
// ignored; at 0 the same event moves the creature on to its death behaviour, which is why the
// template needs one here.
TEST_F(Bor_AIReceiveHitTest, TheQueryAndTheDeathMarker) {
    normalRow();
    m_behaviorTpl->m_endMarker = StringID("MRK_Gone");
    m_creatureTpl.m_deathBehavior = new IdleBehavior_Template();
    creature();
    PunchStim p = punch(m_hero);
    hit(p);
    Bor_EventQueryIsReceivingHit query;
    m_moverActor->onEvent(&query);
    EXPECT_EQ(query.m_receivingHit, 1);
    AnimGameplayEvent end;
    end.m_name = StringID("MRK_Gone");
    m_moverActor->onEvent(&end);
    EXPECT_EQ(m_creature->getCurrentBehavior(), reaction()) << "alive: the marker does not end it";
    // Health is set directly, so the reaction from the first punch keeps running and only the
    // marker can end it.
    m_creature->setHealth(0);
    m_moverActor->onEvent(&end);
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDeathBehavior());
}

// --- the reactions --------------------------------------------------------------

TEST_F(Bor_AIReceiveHitTest, PlayRatesAndTurningToTheAttacker) {
    auto* t = normalRow();
    m_creatureTpl.m_allowHitDuringReceiveHit = 1;
    // The loops land 600 punches of 40, 24000 in all, so the creature never comes near death.
    m_creatureTpl.m_health = 100000;
    creature();
    struct Case {
        f32 spread, low, high;
        bool highIncluded;
    };
    // The rate is 1 plus a random part of the spread. A spread of -0.5 gives 0.5 to 1, and 2 gives
    // 1 up to but not including 3. A spread of -5 would reach below zero, so the rate is held at
    // 0.1 or more.
    const Case cases[] = {{-0.5f, 0.5f, 1.f, true}, {2.f, 1.f, 3.f, false}, {-5.f, 0.1f, 1.f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spread);
        t->m_playRateRandom = k.spread;
        f32 lo = 10.f, hi = -10.f;
        for (int i = 0; i < 200; ++i) {
            // Dropping the behaviour makes every punch start the reaction afresh, so each pass
            // samples a newly chosen rate.
            m_creature->setNullBehavior();
            PunchStim p = punch(m_hero);
            hit(p);
            const f32 rate = static_cast<Bor_AIReceiveHitAction*>(current())->getPlayRate();
            lo = std::min(lo, rate);
            hi = std::max(hi, rate);
        }
        EXPECT_GE(lo, k.low);
        EXPECT_LE(hi, k.high);
        if (!k.highIncluded) {
            EXPECT_LT(hi, k.high);
        }
        // At least one of 200 draws has to fall in the lowest fifth of the range, below 1.4 for a
        // spread of 2. With even draws the odds of missing it are about 0.8 to the power 200, so
        // the check does not fail by chance.
        EXPECT_LT(lo, k.low + (k.high - k.low) * 0.2f) << "the spread is used";
    }
    t->m_playRateRandom = 0.f;
    // The hero stands left of the creature: an unflipped creature turns.
    m_moverActor->setFlipped(0);
    m_creature->setNullBehavior();
    PunchStim p = punch(m_hero);
    hit(p);
    auto* action = static_cast<Bor_AIReceiveHitAction*>(current());
    EXPECT_EQ(action->getTurnToAttacker(), 1);
    EXPECT_EQ(m_moverActor->isFlipped(), 1);
    // Already facing it: not turned.
    m_creature->setNullBehavior();
    // There is one action object per row, so the pointer taken after the first hit also shows the
    // result of this one.
    hit(p);
    EXPECT_EQ(action->getTurnToAttacker(), 0);
    EXPECT_EQ(m_moverActor->isFlipped(), 1);
}

// The first attacker shares the hero's faction but is no player, so its hit is admitted and still
// asks for no reward. This separates being an enemy from being a player.
TEST_F(Bor_AIReceiveHitTest, TheRewardGoesOutOnAPlayersHitOnly) {
    auto* t = normalRow();
    t->m_rewardEvent = new Bor_EventSpawnRewardGlet();
    m_creatureTpl.m_health = 1000;
    creature();
    Actor* creatureAttacker = other(HeroFaction, Vec2d(3.f, 0.5f));
    PunchStim byCreature = punch(creatureAttacker);
    hit(byCreature);
    EXPECT_EQ(m_game->getRewardRequestCount(), 0u);
    m_creature->setNullBehavior();
    PunchStim byHero = punch(m_hero);
    hit(byHero);
    EXPECT_EQ(m_game->getRewardRequestCount(), 1u);
    m_creature->setNullBehavior();
    hit(byHero);
    EXPECT_EQ(m_game->getRewardRequestCount(), 2u) << "every activation by a player";
    // The Glet count query adds the template's rewards.
    Bor_EventQueryGletCount query;
    m_moverActor->onEvent(&query);
    EXPECT_EQ(query.m_firstCount, 1u);
}

// The force along x is the hit force plus the push back scaled by distance: 100 + 40 / 2 = 120.
// The gravity checks all compare with the multiplier saved before the first hit, which the
// reaction must give back in the end.
TEST_F(Bor_AIReceiveHitTest, PushHangRampAndExtraGravity) {
    auto* t = normalRow();
    t->m_hitForce = 100.f;
    t->m_upForce = 50.f;
    t->m_pushBackForce = 40.f;
    creature();
    const f32 savedGravity = m_mover->getGravityMultiplier();
    PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f));
    p.m_hitParam = 4.f; // the hero stands 2 away: half the push back
    hit(p);
    EXPECT_NEAR(m_mover->getForce().x, 100.f + 20.f, 1.f);
    EXPECT_FLOAT_EQ(m_mover->getForce().y, 50.f);
    // Extra gravity while rising: 0, 1 and 3 above the start height.
    auto* action = static_cast<Bor_AIGround_ReceiveNormalHitAction*>(current());
    t->m_extraGravityHeight = 2.f;
    t->m_extraGravity = 500.f;
    struct Case {
        f32 above, expected;
    };
    // The extra falls in a straight line with height, 500 * (1 - above / 2), and is not cut off at
    // zero: at 3 above the start it is -250 and lightens the creature.
    for (const Case& k : {Case{0.f, 500.f}, Case{1.f, 250.f}, Case{3.f, -250.f}}) {
        SCOPED_TRACE(k.above);
        m_mover->unstick(0);
        m_mover->setSpeed(Vec2d(0.f, 1.f));
        m_moverActor->setPos(Vec3d(0.f, action->getStartHeight() + k.above, 0.f));
        // Neither update lets time pass. The result after two is still the saved multiplier plus
        // one extra, so the extra must be worked out from the saved value and not piled onto the
        // last one.
        action->update(0.f);
        action->update(0.f);
        EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), savedGravity + k.expected);
    }
    // Hang, then the ramp back.
    t->m_extraGravityHeight = 0.f;
    t->m_hangTime = 0.5f;
    t->m_gravityRampTime = 1.f;
    m_creature->setNullBehavior();
    hit(p);
    m_mover->unstick(0);
    // Moving downward is what this part needs: the hang begins once the creature no longer rises,
    // and gravity is then switched off entirely.
    m_mover->setSpeed(Vec2d(0.f, -1.f));
    action->update(0.1f);
    EXPECT_EQ(action->getAntigravPhase(), 1);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    // This step outlasts the rest of the hang and counts in full against the ramp: 1 - 0.6 leaves
    // 0.4, and that share is still missing from the multiplier.
    action->update(0.6f);
    // The hang has run out: the ramp has 0.4 of its 1 s left.
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), savedGravity - 0.4f);
    // 0.5 is more than the 0.4 left, so the ramp ends inside this step. The multiplier must stop
    // at the saved value exactly and not run past it.
    action->update(0.5f);
    EXPECT_EQ(m_mover->getGravityMultiplier(), savedGravity);
}

// With a chance of 0 a creature on the ground is never thrown and gets no force, but one already
// in the air is thrown regardless of the chance.
TEST_F(Bor_AIReceiveHitTest, EarthquakeWithoutChanceAndTheTimerFinish) {
    auto* q = new Bor_AIGround_ReceiveEarthquakeHitAction_Template();
    q->m_ejectChance = 0.f;
    q->m_hitForce = 100.f;
    m_behaviorTpl->m_receiveHitData.push_back(row(q));
    m_creatureTpl.m_health = 1000;
    creature();
    PunchStim p = punch(m_hero);
    hit(p);
    auto* action = static_cast<Bor_AIGround_ReceiveEarthquakeHitAction*>(current());
    EXPECT_EQ(action->isEjected(), 0);
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f)) << "on the ground: no force";
    m_creature->setNullBehavior();
    m_mover->unstick(0);
    hit(p);
    EXPECT_EQ(action->isEjected(), 1);
    EXPECT_FLOAT_EQ(m_mover->getForce().x, 100.f);

    // With the finish on the timer the reaction ends with the timer.
    q->m_finishOnTimer = 1;
    m_creature->setNullBehavior();
    m_mover->forceFindStickEdge();
    hit(p);
    int frames = 0;
    // The frame limit here, as in the other loops that wait for a reaction to end, turns a
    // reaction that never ends into a failed check instead of a hang.
    while (m_creature->getCurrentBehavior() == reaction() && frames < 100) {
        frame(0.125f);
        ++frames;
    }
    // The timer reaches 0 in the fourth frame; the action, updated before
    // the timer counts down, ends in the next.
    EXPECT_EQ(frames, 5);
}

// Runs a reaction's whole life, from init() to onDeactivate(), with null in place of its owners.
// The hit force and hang time are set so that the code that would use a mover is entered. Reaching
// the end without a crash is the check.
TEST_F(Bor_AIReceiveHitTest, AnActionWithoutAnOwnerOrAMoverDoesNothingHarmful) {
    // The normal reaction made and run outside any behaviour and actor mover.
    Bor_AIGround_ReceiveNormalHitAction_Template t;
    t.m_hitForce = 10.f;
    t.m_hangTime = 1.f;
    Actor bare;
    std::unique_ptr<AIAction> action(t.createAIAction());
    action->setTemplate(&t);
    action->init(&bare, nullptr, nullptr);
    auto* normal = static_cast<Bor_AIGround_ReceiveNormalHitAction*>(action.get());
    PunchStim p = punch(m_hero);
    normal->setData(&p);
    normal->onActivate();
    for (int i = 0; i < 3; ++i)
        normal->update(0.1f);
    normal->updateAnimInputs();
    normal->onDeactivate();
    SUCCEED();
}

TEST_F(Bor_AIReceiveHitTest, InAirStatesAndTheirTimeLimits) {
    auto* air = new Bor_AIGround_ReceiveInAirHitAction_Template();
    m_behaviorTpl->m_receiveHitData.push_back(row(air, 1, 1, 1, 0));
    // Far longer than the test lasts, so the behaviour's own timer cannot be what ends the
    // reaction.
    m_behaviorTpl->m_reactionTime = 100.f;
    m_creatureTpl.m_health = 1000;
    // High above any ground: it never lands.
    creature(Vec2d(0.f, 5000.f), false);
    PunchStim p = punch(m_hero);
    hit(p);
    auto* action = static_cast<Bor_AIGround_ReceiveInAirHitAction*>(current());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getEjectionState(), Bor_AIGround_ReceiveInAirHitAction::Ejection_Falling);
    f32 t = 0.f;
    // A quarter has an exact binary form, so the summed time carries no rounding error and the
    // expected frame is certain.
    const f32 dt = 0.25f;
    while (action->getEjectionState() != Bor_AIGround_ReceiveInAirHitAction::Ejection_Recovering && t < 10.f) {
        m_creature->Update(dt);
        t += dt;
    }
    EXPECT_FLOAT_EQ(t, 3.25f) << "the first frame past 3 s";
    while (m_creature->getCurrentBehavior() == reaction() && t < 20.f) {
        m_creature->Update(dt);
        t += dt;
    }
    EXPECT_FLOAT_EQ(t, 3.25f + 4.25f) << "the first frame past 4 more seconds";
}

// The uppercut's state does not move on by itself when the creature never gets away from the
// ground. After 60 frames it is still undecided, and the default end marker is what releases it.
TEST_F(Bor_AIReceiveHitTest, AnUppercutThatLandsAtOnceStaysRising) {
    auto* up = new Bor_AIGround_ReceiveUpperHitAction_Template();
    m_behaviorTpl->m_receiveHitData.push_back(row(up));
    m_behaviorTpl->m_reactionTime = 100.f;
    creature();
    PunchStim p = punch(m_hero);
    hit(p);
    auto* action = static_cast<Bor_AIGround_ReceiveUpperHitAction*>(current());
    ASSERT_NE(action, nullptr);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(action->getEjectionState(), Bor_AIGround_ReceiveInAirHitAction::Ejection_Undecided);
    EXPECT_EQ(m_creature->getCurrentBehavior(), reaction()) << "only its end marker ends it";
    AnimGameplayEvent end;
    end.m_name = StringID(AIAction_Template::DefaultEndMarker);
    m_moverActor->onEvent(&end);
    EXPECT_NE(m_creature->getCurrentBehavior(), reaction());
}

// The flight is timed by the action's own duration, 5 s by default, as the behaviour's timer is
// set to 100. Steps of 0.125 put the fade at frame 3 / 0.125 = 24 and the end at 5 / 0.125 = 40.
TEST_F(Bor_AIReceiveHitTest, CameraEjectFliesSpinsAndFadesOnce) {
    auto* eject = new Bor_AIReceiveCameraEjectHitAction_Template();
    eject->m_fadeStart = 3.f;
    eject->m_fadeTime = 1.f;
    eject->m_spinSpeed = 2.f;
    m_behaviorTpl->m_receiveHitData.push_back(row(eject));
    m_behaviorTpl->m_reactionTime = 100.f;
    creature();
    Listener shows;
    shows.listenTo(m_moverActor);
    PunchStim p = punch(m_hero, 0, Vec2d(-1.f, 0.f));
    hit(p);
    auto* action = static_cast<Bor_AIReceiveCameraEjectHitAction*>(current());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(m_mover->isDisabled(), 1);
    // The size of the depth speed is drawn between the default z limits, 15 and 20, with the upper
    // one left out. Its sign may be either, so the absolute value is checked.
    EXPECT_GE(std::fabs(action->getDepthSpeed()), 15.f);
    EXPECT_LT(std::fabs(action->getDepthSpeed()), 20.f);
    EXPECT_LT(action->getSpeed().x, 0.f) << "the way it was hit";
    int frames = 0;
    int fadeFrame = -1;
    while (m_creature->getCurrentBehavior() == reaction() && frames < 1000) {
        m_creature->Update(0.125f);
        ++frames;
        // Keeps the first frame in which a show was heard. The total checked afterwards shows that
        // no second one followed.
        if (shows.shows == 1 && fadeFrame < 0)
            fadeFrame = frames;
    }
    EXPECT_EQ(frames, 40) << "5 s";
    EXPECT_EQ(fadeFrame, 24) << "the frame in which 3 s have passed";
    EXPECT_EQ(shows.shows, 1);
    EXPECT_EQ(shows.showAlpha, 0.f);
    EXPECT_EQ(shows.showTime, 1.f);
    // (Its depth changes only with an actor template: the program's road
    // test checks it.)
    EXPECT_NE(m_moverActor->getAngle(), 0.f);
    EXPECT_FLOAT_EQ(std::fabs(action->getDepthSpeed()), 7.f) << "settled at the floor";
    EXPECT_EQ(m_mover->isDisabled(), 1) << "stays disabled";
}

// The hero's punch as the game sends it: a circle swept from the hero over
// the creature's phantom through the stims manager. The first pushes the
// creature along and up, takes 40 and asks for the reward once; it lands
// and stands again; the second kills it and throws it toward the camera.
TEST_F(Bor_AIReceiveHitTest, TheHerosPunchesThroughTheStimsManagerPushThenThrow) {
    auto* normal = new Bor_AIGround_ReceiveNormalHitAction_Template();
    normal->m_hitForce = 60.f;
    normal->m_upForce = 300.f;
    normal->m_finishOnTimer = 1;
    normal->m_rewardEvent = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    // The two rows split on life alone, so the damage of a punch decides between them: 60 to 20
    // picks the push, 20 to 0 the throw.
    m_behaviorTpl->m_receiveHitData.push_back(row(normal, 1, 0));
    m_behaviorTpl->m_receiveHitData.push_back(row(new Bor_AIReceiveCameraEjectHitAction_Template(), 0, 1));
    m_behaviorTpl->m_reactionTime = 0.5f;
    creature();
    phantomFor(m_moverActor);
    StimsManager stims;
    const PhysShapeCircle fist(0.6f);
    // Sends one stim swept from the hero to wherever the creature stands now, which matters for
    // the second punch, after the first has moved it. The update with no time passing delivers it,
    // so callers can check the result at once. A failed ASSERT in here leaves only the lambda, not
    // the test.
    auto punchOnce = [&]() {
        PunchStim* p = stims.requestStim<PunchStim>(&fist);
        ASSERT_NE(p, nullptr);
        p->setSender(m_hero->getRef());
        p->setDirection(Vec2d(1.f, 0.f));
        p->setPrevPos(m_hero->get2DPos());
        p->setPos(m_moverActor->get2DPos());
        stims.sendStim(p);
        stims.update(0.f);
    };
    const f32 startX = m_moverActor->get2DPos().x;
    punchOnce();
    EXPECT_EQ(m_creature->getHealth(), 20);
    EXPECT_NE(DynamicCast<Bor_AIGround_ReceiveNormalHitAction>(current()), nullptr);
    EXPECT_EQ(m_game->getRewardRequestCount(), 1u);
    bool leftGround = false;
    int frames = 0;
    while (m_creature->getCurrentBehavior() == reaction() && frames < 120) {
        frame();
        // Remembered over all frames, because the creature is back on the ground by the time the
        // loop ends.
        leftGround = leftGround || !m_mover->isStuck();
        ++frames;
    }
    EXPECT_GE(frames, 30) << "the reaction's 0.5 s";
    EXPECT_LE(frames, 31) << "the reaction's 0.5 s, and the frame the action sees it run out";
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(m_mover->isStuck()) << "landed";
    EXPECT_GT(m_moverActor->get2DPos().x, startX) << "pushed the way of the punch";
    EXPECT_EQ(m_creature->getCurrentBehavior(), m_creature->getDefaultBehavior());

    // The default behaviour is current again, so this punch starts a new reaction. Health stops at
    // 0 although 40 is taken from 20.
    punchOnce();
    EXPECT_EQ(m_creature->getHealth(), 0);
    EXPECT_NE(DynamicCast<Bor_AIReceiveCameraEjectHitAction>(current()), nullptr);
    EXPECT_EQ(m_mover->isDisabled(), 1);
    EXPECT_EQ(m_game->getRewardRequestCount(), 1u) << "the eject row asks for none";
}

} // namespace
