// The AI component: loading, the AI registry, behaviour switching, hits,
// events, animation inputs and the gravity it keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AITestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/CheatManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/EventActivate.h"
#include "engine/events/IEventListener.h"
#include "engine/events/SequenceEvents.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;
using namespace aitest;

// Another behaviour class, for the casts.
class AIComponentTestOther : public RecBehavior {
    // No object of this class is made here. It is the target of a cast that has to fail, since a
    // plain RecBehavior is not one.
    ZOK_DECLARE_CLASS_CRC(AIComponentTestOther, RecBehavior)
};

// The listeners of the dead query on an actor.
u32 deadQueryListeners(const Actor& a) {
    // An event class has one entry per actor, holding its listeners, so the first match gives the
    // whole count. A class nobody registered for has no entry and counts as 0, which is how the
    // load test sees that registration has not happened yet.
    for (const auto& reg : a.getRegisteredEvents())
        if (reg.m_classInfo->m_crc.getId() == EventQueryIsDead::GetClassCRCStatic())
            return reg.m_listeners.size();
    return 0;
}

// Notes each record it makes, and whether the actor was scaled by then.
class RecordingAIManager : public AIManager {
public:
    AIData* allocateAiData() override {
        // The line depends on the x scale at the moment the record is made, so the log proves that
        // the random scale comes before the registration. Without an actor, or at a scale of
        // exactly 1, the line is plain "register".
        note(m_actor && m_actor->getScale().x != 1.f ? "register scaled" : "register");
        return AIManager::allocateAiData();
    }
    // Borrowed from the fixture, which sets it for each actor it makes; null until then.
    const Actor* m_actor = nullptr;
};

// Answers the extern-behaviour validation and keeps what it was asked.
class Validator : public IEventListener {
public:
    void onEvent(Event* event) override {
        if (auto* q = DynamicCast<EventChangeExternBhvValidationQuery>(event)) {
            // The copy is taken before the answer is written, so the kept queries show what the
            // component asked and not what it was told.
            asked.push_back(*q);
            q->setValid(answer);
        }
    }
    // 1 lets the component leave the extern behaviour, 0 makes it stay. Tests change it between
    // switches.
    i32 answer = 1;
    std::vector<EventChangeExternBhvValidationQuery> asked;
};

// Keeps the managers, the templates and one actor for a test. A test that needs other components
// on the actor calls actor(), adds them, and then calls load(), because the AI component looks
// them up while it loads.
class AIComponentTest : public ::testing::Test {
protected:
    void SetUp() override { GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory()); }

    // Replaces the actor of an earlier call. Activation comes before any component is added, so a
    // component loaded afterwards finds the actor already active and can be filed during its load.
    Actor* actor(bool active = true) {
        m_actor.reset(new Actor());
        m_ai.m_actor = m_actor.get();
        if (active)
            m_actor->onBecomeActive();
        return m_actor.get();
    }
    RecAIComponent* load(bool active = true) {
        // An actor the test made itself is kept, and then the active argument has no effect.
        if (!m_actor)
            actor(active);
        // The component goes on reading m_tpl after the load, so a test can change some values
        // later, as the hit table does. Others, such as the listen flag, count at load and must be
        // set before this call.
        return zoktest::addLoadedComponent<RecAIComponent>(*m_actor, m_tpl);
    }
    // A behaviour of the component named name (template "name"), made from a
    // template the test owns.
    RecBehavior* behavior(AIComponent* ai, const char* name, bool isExtern = false) {
        // Each template sits in its own allocation, so the pointers handed to the component stay
        // good while the vector grows.
        m_behaviorTpls.emplace_back(new RecBehavior_Template());
        m_behaviorTpls.back()->setName(StringID(name));
        AIBehavior* b = isExtern ? ai->createAndAddAiBehaviorExtern(m_behaviorTpls.back().get())
                                 : ai->createAiBehavior(m_behaviorTpls.back().get());
        RecBehavior* r = DynamicCast<RecBehavior>(b);
        // The name prefixes the lines this behaviour logs, such as "b1 on". A behaviour made by
        // the component's own load does not pass through here and logs as "b".
        if (r)
            r->m_name = name;
        return r;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // actor and its components go before the templates they point to, and those before the
    // managers and id servers.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    RecordingAIManager m_ai;
    RecAIComponent_Template m_tpl;
    std::vector<std::unique_ptr<RecBehavior_Template>> m_behaviorTpls;
    std::unique_ptr<Actor> m_actor;
};

TEST_F(AIComponentTest, TemplateDefaults) {
    const AIComponent_Template tpl;
    EXPECT_EQ(tpl.m_registerToAIManager, 1);
    EXPECT_EQ(tpl.m_faction, 0u);
    EXPECT_EQ(tpl.m_health, 100);
    // Fatal on a mismatch, because the next lines index the array.
    ASSERT_EQ(tpl.m_damageLevels.size(), 4u);
    EXPECT_EQ(tpl.m_damageLevels[0], 5u);
    EXPECT_EQ(tpl.m_damageLevels[3], 100u);
    EXPECT_EQ(tpl.m_scaleRandomFactor, 0.f);
    EXPECT_EQ(tpl.m_listenToActivateEvent, 0);
    // The same number as the entries of the default damage table.
    EXPECT_EQ(AIComponent::s_maxHitLevels, 4u);
    std::unique_ptr<ActorComponent> made(tpl.createComponent());
    EXPECT_TRUE(made->IsClassCRC(AIComponent::GetClassCRCStatic()));
    EXPECT_EQ(tpl.getComponentClassCRC(), AIComponent::GetClassCRCStatic());
}

// The load runs reset, random scale, registration, caches, updaters,
// behaviour init, loaded and the listener registrations in that order.
TEST_F(AIComponentTest, LoadRunsItsStepsInOrder) {
    ScopedLog log;
    m_tpl.m_scaleRandomFactor = 0.2f;
    m_tpl.m_faction = 3;
    m_tpl.m_health = 40;
    RecBehavior_Template* btpl = new RecBehavior_Template();
    btpl->setName(StringID("walk"));
    m_tpl.m_behavior = btpl;
    Actor* a = actor();
    AnimatedComponent* animated = new AnimatedComponent();
    a->addComponent(animated);
    AIComponent* seen = nullptr;
    // Runs inside the behaviour's init, in the middle of the load, and records what is ready by
    // then: the caches and the updater are set, while the loaded flag and the dead-query listener
    // are still missing. Moving either group across the init changes the logged line.
    initHook() = [&](RecBehavior& b) {
        AIComponent* ai = b.getAIComponent();
        seen = ai;
        note(std::string("init cached ") + (ai->getAnimatedComponent() == animated ? "1" : "0") + " updater " +
             (animated->getUpdateAnimInput() == ai ? "1" : "0") + " loaded " + std::to_string(ai->isLoaded()) +
             " listeners " + std::to_string(deadQueryListeners(*b.getActor())) + " behaviour cached " +
             (b.getAnimatedComponent() == animated ? "1" : "0"));
    };
    RecAIComponent* ai = load();
    EXPECT_EQ(seen, ai);
    // (The reset's setNullBehavior finds no behaviour current at load.)
    const std::vector<std::string> expected = {
        "reset", "register scaled", "b init", "init cached 1 updater 1 loaded 0 listeners 0 behaviour cached 1", "b on",
    };
    // "register scaled" in second place stands for two steps, the scale and then the filing. "b
    // on" comes last because the behaviour becomes current only after its init.
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(ai->isLoaded(), 1);
    EXPECT_EQ(deadQueryListeners(*a), 1u);
    EXPECT_EQ(a->getRegisteredEvents().size(), 4u) << "dead query, sequence, behaviour query; the behaviour's hits";
    // One draw of the seeder from 0: both axes by the same factor in [0.8, 1.2).
    const f32 factor = 1.f + (-0.2f + 2.f * 0.2f * 0.23606789f);
    // Exact equality holds because one factor is used for both axes; two draws would give
    // different values. With the draw 0.23606789 the factor is 1 - 0.2 + 0.4 * 0.23606789, about
    // 0.8944.
    EXPECT_EQ(a->getScale().x, a->getScale().y);
    EXPECT_FLOAT_EQ(a->getScale().x, factor);
    EXPECT_GE(a->getScale().x, 0.8f);
    EXPECT_LT(a->getScale().x, 1.2f);
    EXPECT_EQ(ai->getFaction(), 3u);
    EXPECT_EQ(ai->getHealth(), 40);
    ASSERT_NE(m_ai.getAIData(ActorRef(a), DepthRange(0.f)), nullptr);
    // The faction comes from the template and must already be in the record, not just in the
    // component.
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(0.f))->m_faction, 3u);
    EXPECT_EQ(ai->getCurrentBehavior(), ai->getBehaviorFromName(StringID("walk")));
}

TEST_F(AIComponentTest, RegistryFollowsActivityEnablingDepthAndFaction) {
    // Inactive at load: not filed; joins at its next activation.
    RecAIComponent* ai = load(false);
    // Fetched after the load, since load(false) is what creates the actor here.
    Actor* a = m_actor.get();
    EXPECT_EQ(ai->isRegistered(), 0);
    EXPECT_EQ(m_ai.getActorCount(), 0u);
    a->onBecomeActive();
    EXPECT_EQ(ai->isRegistered(), 1);
    EXPECT_EQ(m_ai.getActorCount(DepthRange(0.f)), 1u);
    // Setting the faction has to write through to the record already filed, as the next check
    // reads it from the manager.
    ai->setFaction(6);
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(0.f))->m_faction, 6u);
    // A depth change moves the record, faction and all.
    // (An actor without a template keeps its depth through Actor::setDepth.)
    a->Pickable::setDepth(2.2f);
    // The qualified setDepth above only changes the stored value, so the test reports the change
    // itself, old depth first. The record has to leave the old range and appear in the new one;
    // depth 2.2 is found under DepthRange(2.f).
    ai->onDepthChanged(0.f, 2.2f);
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(0.f)), nullptr);
    ASSERT_NE(m_ai.getAIData(ActorRef(a), DepthRange(2.f)), nullptr);
    EXPECT_EQ(m_ai.getAIData(ActorRef(a), DepthRange(2.f))->m_faction, 6u);
    a->onBecomeInactive();
    EXPECT_EQ(ai->isRegistered(), 0);
    EXPECT_EQ(m_ai.getActorCount(), 0u);
    // Active but disabled: not filed.
    a->disable();
    // Activation alone is not enough: the component is filed only while the actor is both active
    // and enabled.
    a->onBecomeActive();
    EXPECT_EQ(ai->isRegistered(), 0);
}

TEST_F(AIComponentTest, ATemplateThatAsksNoRegistrationIsNeverFiled) {
    m_tpl.m_registerToAIManager = 0;
    RecAIComponent* ai = load();
    EXPECT_EQ(ai->isRegistered(), 0);
    EXPECT_EQ(m_ai.getActorCount(), 0u);
}

// The switching rules, one row per case, each from b1 current.
TEST_F(AIComponentTest, SwitchingBehaviours) {
    ScopedLog log;
    RecAIComponent* ai = load();
    RecBehavior* b1 = behavior(ai, "b1");
    RecBehavior* b2 = behavior(ai, "b2");
    RecBehavior* ext = behavior(ai, "ext", true);
    ASSERT_TRUE(b1 && b2 && ext);
    // The flag comes from the way the behaviour was added, not from its template, as all three use
    // the same template class.
    EXPECT_EQ(ext->isExtern(), 1);
    EXPECT_EQ(b1->isExtern(), 0);
    Validator validator;
    m_actor->registerEvent(EventChangeExternBhvValidationQuery::GetClassCRCStatic(), &validator);

    // A row gives the behaviour current at the start, the one asked for, the restart flag and the
    // validator's answer, then the expected log, current and previous behaviour. A null previous
    // means that it must be the same as before the switch, not that it must be null.
    struct Case {
        const char* name;
        AIBehavior* from;
        AIBehavior* to;
        int restart;
        i32 answer;
        std::vector<std::string> lines;
        AIBehavior* current;
        AIBehavior* previous;
    };
    const Case cases[] = {
        {"null", b1, nullptr, 1, 1, {}, b1, nullptr},
        {"current, restart 0", b1, b1, 0, 1, {}, b1, nullptr},
        // A restart keeps the behaviour to return to: a behaviour that
        // were its own previous one would end into itself for ever.
        {"current, restart 1", b1, b1, 1, 1, {"b1 off", "b1 on"}, b1, nullptr},
        {"another", b1, b2, 0, 1, {"b1 off", "b2 on"}, b2, b1},
        {"from extern, refused", ext, b1, 0, 0, {}, ext, nullptr},
        {"from extern, given", ext, b1, 0, 1, {"ext off", "b1 on"}, b1, ext},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The refused row leaves ext current with the answer still 0. Going through the null
        // behaviour gets out of it without the validator's consent, so the next row can start from
        // its own behaviour.
        ai->setNullBehavior();
        ai->setBehavior(k.from, 0);
        // Start each row with no previous behaviour.
        ai->setNullBehavior();
        ai->setBehavior(k.from, 0);
        // The set-up switches log lines of their own, so the log and the queries are emptied here
        // to leave just those of the switch under test.
        log.lines.clear();
        validator.asked.clear();
        validator.answer = k.answer;
        // The previous of the row's start (set by the second switch above).
        AIBehavior* before = ai->getPreviousBehavior();
        ai->setBehavior(k.to, k.restart);
        EXPECT_EQ(log.lines, k.lines);
        EXPECT_EQ(ai->getCurrentBehavior(), k.current);
        EXPECT_EQ(ai->getPreviousBehavior(), k.previous ? k.previous : before);
        // Only a switch away from an extern behaviour to a real one asks for validation. The rows
        // starting from b1 must ask nothing, even when they change behaviour.
        if (k.from == ext && k.to) {
            ASSERT_EQ(validator.asked.size(), 1u);
            EXPECT_EQ(validator.asked[0].getBehaviourName(), StringID("b1"));
            // Zero because the extern behaviour is being cut by a request and has not come to its
            // own end.
            EXPECT_EQ(validator.asked[0].getFinished(), 0);
        } else {
            EXPECT_TRUE(validator.asked.empty());
        }
    }
}

// A finished extern behaviour asks to return to the previous one.
TEST_F(AIComponentTest, TheEndOfAnExternBehaviourReturnsToThePreviousOne) {
    RecAIComponent* ai = load();
    RecBehavior* b1 = behavior(ai, "b1");
    RecBehavior* ext = behavior(ai, "ext", true);
    Validator validator;
    m_actor->registerEvent(EventChangeExternBhvValidationQuery::GetClassCRCStatic(), &validator);
    ai->setBehavior(b1, 0);
    ai->setBehavior(ext, 0);
    ai->onBehaviorFinished();
    // Going from none to b1 and from b1 to ext asks nothing, so the first query kept is the one
    // made by the end of ext. More than one is tolerated.
    ASSERT_GE(validator.asked.size(), 1u);
    EXPECT_EQ(validator.asked[0].getBehaviourName(), StringID("b1"));
    EXPECT_EQ(validator.asked[0].getFinished(), 1);
    EXPECT_EQ(validator.asked[0].getFinishedWithOption(), 0);
    EXPECT_EQ(ai->getCurrentBehavior(), b1);
    // With a flag the query says so, and a refusal keeps the extern one.
    ai->setBehavior(ext, 0);
    validator.asked.clear();
    validator.answer = 0;
    // The option travels in its own field: with 2 the finished flag stays 0, where the plain end
    // above gives finished 1 and option 0.
    ai->onBehaviorExternFinished(2);
    ASSERT_EQ(validator.asked.size(), 1u);
    EXPECT_EQ(validator.asked[0].getFinished(), 0);
    EXPECT_EQ(validator.asked[0].getFinishedWithOption(), 2);
    EXPECT_EQ(ai->getCurrentBehavior(), ext);
    // A behaviour that is not extern ends without a query in the base.
    ai->setNullBehavior();
    // The validator still refuses at this point, so a direct switch from ext to b1 would have been
    // turned down; that is why the current behaviour is cleared first.
    ai->setBehavior(b1, 0);
    validator.asked.clear();
    ai->onBehaviorFinished();
    EXPECT_TRUE(validator.asked.empty());
}

TEST_F(AIComponentTest, BehavioursAreFoundByTheirTemplatesName) {
    RecAIComponent* ai = load();
    RecBehavior* first = behavior(ai, "walk");
    behavior(ai, "walk");
    RecBehavior* other = behavior(ai, "idle");
    EXPECT_EQ(ai->getBehaviorFromName(StringID("walk")), first) << "the first of that name";
    EXPECT_EQ(ai->getBehaviorFromName(StringID("idle")), other);
    EXPECT_EQ(ai->getBehaviorFromName(StringID("run")), nullptr);
    EXPECT_EQ(ai->getBehaviorFromName(StringID()), nullptr);
    // An unknown name must leave the current behaviour as it is, which is none here because the
    // load had no behaviour template.
    ai->setBehavior(StringID("run"), 0);
    EXPECT_EQ(ai->getCurrentBehavior(), nullptr);
    ai->setBehavior(StringID("idle"), 0);
    EXPECT_EQ(ai->getCurrentBehavior(), other);
    // A template that makes nothing adds nothing; a cast to another class drops what was made.
    TemplateAIBehavior none;
    EXPECT_EQ(ai->createAiBehavior(&none), nullptr);
    EXPECT_EQ(ai->createAiBehavior(nullptr), nullptr);
    // The size tells a dropped behaviour from a kept one: the cast that fits adds one entry, and
    // the cast that fails must return null without leaving its behaviour in the list.
    const u32 before = ai->getBehaviors().size();
    RecBehavior_Template tpl;
    EXPECT_NE(ai->createAiBehaviorAndCast<RecBehavior>(&tpl), nullptr);
    EXPECT_EQ(ai->getBehaviors().size(), before + 1);
    EXPECT_EQ(ai->createAiBehaviorAndCast<AIComponentTestOther>(&tpl), nullptr);
    EXPECT_EQ(ai->getBehaviors().size(), before + 1);
}

// Hits against the damage table, from health 100 unless said.
TEST_F(AIComponentTest, HitsTakeTheirDamage) {
    RecAIComponent* ai = load();
    // Never passed to the component, yet the cheat row depends on its flag, so it has to live
    // through all the rows.
    CheatManager cheats;
    const std::vector<u32> defaults = {5, 25, 50, 100};
    // With useLevel 1 the damage is looked up in the table by level and the damage column is
    // ignored; with 0 the damage column is taken as given. recordedLevel is what the component
    // must report afterwards, which can differ from the level sent.
    struct Case {
        const char* name;
        u32 level;
        int useLevel;
        u32 damage;
        std::vector<u32> table;
        u32 cheat;
        i32 start, health, recordedLevel;
    };
    // Levels past the table use its last entry and are recorded as that index: level 5 gives index
    // 3, so 120 - 100 = 20. Starts above 100 make this visible, as a start of 100 would end at 0
    // for bigger damage too. Health stops at 0, so 20 - 30 gives 0. An empty table does no damage
    // by level and records the level unchanged. Damage is unsigned: 2^32 - 1 read as -1 would
    // raise 100 to 101.
    const Case cases[] = {
        {"level 0", 0, 1, 0, defaults, 0, 100, 95, 0},
        {"level 1", 1, 1, 0, defaults, 0, 100, 75, 1},
        {"level 2", 2, 1, 0, defaults, 0, 100, 50, 2},
        {"level 3", 3, 1, 0, defaults, 0, 100, 0, 3},
        {"level 4", 4, 1, 0, defaults, 0, 100, 0, 3},
        {"level 5", 5, 1, 0, defaults, 0, 120, 20, 3},
        {"level 6", 6, 1, 0, defaults, 0, 100, 0, 3},
        {"level 7", 7, 1, 0, defaults, 0, 100, 0, 3},
        {"level 0xFFFFFFFF is the last entry", 0xFFFFFFFFu, 1, 0, defaults, 0, 150, 50, 3},
        {"given damage", 2, 0, 30, defaults, 0, 20, 0, 2},
        {"given damage, some left", 2, 0, 30, defaults, 0, 100, 70, 2},
        {"the cheat keeps health", 1, 1, 0, defaults, 1, 100, 100, 1},
        {"empty table", 7, 1, 0, {}, 0, 100, 100, 7},
        {"empty table, given damage", 7, 0, 10, {}, 0, 100, 90, 7},
        {"damage of 2^31 does not heal", 0, 0, 0x80000000u, defaults, 0, 100, 0, 0},
        {"damage of 2^32 - 1", 0, 0, 0xFFFFFFFFu, defaults, 0, 100, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The table is changed in the template after the load, so the component must look at it on
        // each hit and not keep a copy.
        m_tpl.m_damageLevels.clear();
        for (u32 v : k.table)
            m_tpl.m_damageLevels.push_back(v);
        cheats.m_aiIgnoresHits = k.cheat;
        ai->setHealth(k.start);
        const ObjectRef sender(0x1234u);
        ai->receiveHit(ActorRef(sender), k.level, Vec2d(1.f, 0.f), Vec3d(1.f, 2.f, 3.f), k.useLevel, k.damage);
        EXPECT_EQ(ai->getHealth(), k.health);
        // The level, sender, direction and position are recorded in every row, also where the
        // cheat or the empty table leaves the health alone.
        EXPECT_EQ(ai->getLastHitLevel(), k.recordedLevel);
        EXPECT_EQ(ai->getLastHitSender().getValue(), 0x1234u);
        EXPECT_EQ(ai->getLastHitDir(), Vec2d(1.f, 0.f));
        EXPECT_EQ(ai->getLastHitPos(), Vec3d(1.f, 2.f, 3.f));
    }
    // Through a stim: its sender, level, direction and effect position.
    m_tpl.m_damageLevels.clear();
    for (u32 v : defaults)
        m_tpl.m_damageLevels.push_back(v);
    cheats.m_aiIgnoresHits = 0;
    ai->setHealth(100);
    HitStim hit;
    hit.setSender(ObjectRef(0x42u));
    hit.setLevel(1);
    hit.setDirection(Vec2d(0.f, 1.f));
    hit.setFxPos(Vec3d(4.f, 5.f, 6.f));
    // The level of the stim picks the damage here, entry 1 of the table, so 100 - 25 = 75.
    ai->receiveHit(&hit, 1, 0);
    EXPECT_EQ(ai->getHealth(), 75);
    EXPECT_EQ(ai->getLastHitSender().getValue(), 0x42u);
    EXPECT_EQ(ai->getLastHitDir(), Vec2d(0.f, 1.f));
    EXPECT_EQ(ai->getLastHitPos(), Vec3d(4.f, 5.f, 6.f));
}

TEST_F(AIComponentTest, EventsTheComponentAnswers) {
    ScopedLog log;
    RecAIComponent* ai = load();
    RecBehavior* b1 = behavior(ai, "b1");
    RecBehavior* b2 = behavior(ai, "b2");
    ai->setBehavior(b1, 0);
    Actor* a = m_actor.get();

    // Dead query.
    EventQueryIsDead dead;
    EXPECT_EQ(dead.getIsDead(), 0);
    a->onEvent(&dead);
    EXPECT_EQ(dead.getIsDead(), 0);
    ai->setHealth(0);
    // The same event object is sent again, so the change from 0 to 1 can only come from the health
    // reaching 0.
    a->onEvent(&dead);
    EXPECT_EQ(dead.getIsDead(), 1);

    // Sequence: pauses (leaving the registry), then unpauses.
    EventSequenceActorActivate sequence;
    // An active sequence pauses the component, and a paused one must be out of the registry; the
    // inactive event has to undo both.
    sequence.m_active = 1;
    a->onEvent(&sequence);
    EXPECT_TRUE(ai->isPaused());
    EXPECT_EQ(ai->isRegistered(), 0);
    sequence.m_active = 0;
    a->onEvent(&sequence);
    EXPECT_FALSE(ai->isPaused());
    EXPECT_EQ(ai->isRegistered(), 1);

    // Behaviour query by pointer, by name, and refused.
    EventChangeBehaviourQuery byPointer;
    byPointer.setBehaviour(b2);
    a->onEvent(&byPointer);
    EXPECT_EQ(ai->getCurrentBehavior(), b2);
    EXPECT_EQ(byPointer.getChanged(), 1);
    EventChangeBehaviourQuery byName;
    byName.setBehaviourName(StringID("b1"));
    a->onEvent(&byName);
    EXPECT_EQ(ai->getCurrentBehavior(), b1);
    EXPECT_EQ(byName.getChanged(), 1);
    // Never added to the component, so a query naming it by pointer must be refused even though
    // the pointer is valid.
    RecBehavior stranger;
    EventChangeBehaviourQuery refused;
    refused.setBehaviour(&stranger);
    // A marker that is neither 0 nor 1, so that any answer written into the refused query would
    // show.
    refused.setChanged(7);
    a->onEvent(&refused);
    EXPECT_EQ(ai->getCurrentBehavior(), b1);
    EXPECT_EQ(refused.getChanged(), 7) << "a refused query is left untouched";
    EventChangeBehaviourQuery unknown;
    unknown.setBehaviourName(StringID("nobody"));
    a->onEvent(&unknown);
    EXPECT_EQ(unknown.getChanged(), 0);

    // Original sender: every behaviour, and the current one a second time.
    log.lines.clear();
    EventSetOriginalSender original;
    // Sent straight to the component, not through the actor. b1 is current again since the query
    // by name, so it hears the event first as a member of the list and once more, after b2, as the
    // current one.
    ai->onEvent(&original);
    const std::string crc = std::to_string(EventSetOriginalSender::GetClassCRCStatic());
    const std::vector<std::string> want = {"b1 event " + crc, "b2 event " + crc, "b1 event " + crc};
    EXPECT_EQ(log.lines, want);
}

TEST_F(AIComponentTest, ActivateEventsNeedTheListenFlag) {
    {
        RecAIComponent* ai = load();
        // The dead query, the sequence and the behaviour query. No behaviour is loaded, so its hit
        // listener is not among them.
        EXPECT_EQ(m_actor->getRegisteredEvents().size(), 3u) << "not even registered";
        EventActivate off;
        off.setActivate(0);
        m_actor->onEvent(&off);
        // Handed to the component directly as well, so the flag has to be respected when the event
        // arrives and not just at registration.
        ai->onEvent(&off);
        EXPECT_EQ(m_actor->isEnabled(), 1);
    }
    // load() makes a new actor only when there is none, and the flag is read as listeners are
    // registered, so the first actor has to go before the second half.
    m_actor.reset();
    m_tpl.m_listenToActivateEvent = 1;
    load();
    EXPECT_EQ(m_actor->getRegisteredEvents().size(), 4u);
    EventActivate off;
    off.setActivate(0);
    m_actor->onEvent(&off);
    EXPECT_EQ(m_actor->isEnabled(), 0);
    EventActivate on;
    on.setActivate(1);
    // The disabled actor must still pass this event on, or it could never be enabled again this
    // way.
    m_actor->onEvent(&on);
    EXPECT_EQ(m_actor->isEnabled(), 1);
}

TEST_F(AIComponentTest, InputsAreWrittenByNameAndAbsentOnesSkipped) {
    Actor* a = actor();
    auto* animated = new AnimatedComponent();
    a->addComponent(animated);
    m_tpl.m_faction = 2;
    m_tpl.m_health = 60;
    RecAIComponent* ai = load();
    ASSERT_EQ(ai->getAnimatedComponent(), animated);
    // Inputs of both types: each value is converted to its input's type.
    SafeArray<Input>& inputs = animated->getInputs();
    inputs.push_back(Input(StringID("Health"), InputType_U32));
    inputs.push_back(Input(StringID("Other"), InputType_F32));
    inputs.push_back(Input(StringID("RandomN"), InputType_F32));
    inputs[1].setValue(-1.f);
    // Puts the shared seeder back to its start, so that the next draw is the known 0.23606789
    // whatever the load has drawn.
    Seeder::resetShared();
    ai->computeRandomAnimNumber();
    EXPECT_EQ(ai->getRandomAnimNumber(), 0.23606789f);
    ai->updateAnimInput();
    EXPECT_EQ(inputs[0].getU32(), 60u);
    EXPECT_EQ(inputs[2].getF32(), 0.23606789f);
    // -1 was put there beforehand. The component knows no input of that name, so the value must
    // survive the update.
    EXPECT_EQ(inputs[1].getF32(), -1.f) << "no \"Faction\" input: nothing else written";
    // A list made after the first update (the animated component loaded
    // later) is looked up again.
    inputs.push_back(Input(StringID("Faction"), InputType_F32));
    ai->setHealth(7);
    ai->updateAnimInput();
    // The integer faction 2 arrives as a float because this input is declared F32, while the
    // health stays an integer in its U32 input.
    EXPECT_EQ(inputs[3].getF32(), 2.f);
    EXPECT_EQ(inputs[0].getU32(), 7u);
}

// The sound component and the effect bank of the actor ask the AI component
// for their inputs at the start of their updates: the sound inputs reach the
// current behaviour, the effect inputs are the component's own (none).
TEST_F(AIComponentTest, TheSoundComponentAndTheEffectBankAskTheComponentForTheirInputs) {
    RecBehavior_Template* btpl = new RecBehavior_Template();
    btpl->setName(StringID("walk"));
    m_tpl.m_behavior = btpl;
    Actor* a = actor();
    auto* phantom = new PhantomComponent();
    auto* sound = new SoundComponent();
    auto* bank = new FxBankComponent();
    // All three are added before the load, which is when the component caches them and sets itself
    // as the updater of the sound and the bank.
    a->addComponent(phantom);
    a->addComponent(sound);
    a->addComponent(bank);
    RecAIComponent* ai = load();
    EXPECT_EQ(ai->getPhantomComponent(), phantom);
    EXPECT_EQ(ai->getSoundComponent(), sound);
    EXPECT_EQ(ai->getFxBankComponent(), bank);
    ASSERT_NE(ai->getCurrentBehavior(), nullptr);
    EXPECT_EQ(ai->getCurrentBehavior()->getSoundComponent(), sound);
    // The component is reached through several interfaces, whose addresses inside the object may
    // differ, so the comparison is made on the interface the sound component holds.
    EXPECT_EQ(sound->getUpdater(), static_cast<IUpdateSoundInputCriteria*>(ai));
    EXPECT_EQ(bank->getInputUpdater(), static_cast<IUpdateFxInputCriteria*>(ai));
    // Opened after the load so that the lines of the load stay out of the comparison below.
    ScopedLog log;
    sound->Update(1.f / 60.f);
    bank->Update(1.f / 60.f);
    // One line for two updates: the sound update reaches the current behaviour and the bank update
    // must not.
    EXPECT_EQ(log.lines, std::vector<std::string>{"b sound inputs"});
}

TEST_F(AIComponentTest, GravityDirectionIsTheUnitGravityOrZero) {
    RecAIComponent* ai = load();
    struct Case {
        const char* name;
        Vec2d gravity, dir;
    };
    // (3, -4) has length 5, so its direction is (0.6, -0.8). A gravity shorter than 1e-5 gets a
    // zero direction instead of a division by a tiny length.
    const Case cases[] = {
        {"(3, -4)", Vec2d(3.f, -4.f), Vec2d(0.6f, -0.8f)},
        {"below 1e-5", Vec2d(0.9e-5f, 0.f), Vec2d(0.f, 0.f)},
        {"zero", Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_world.setDefaultGravity(k.gravity);
        // The component takes over the world's gravity in its update, so without this call it
        // would still hold the earlier one.
        ai->Update(1.f / 60.f);
        // The gravity itself is kept exactly, also when it is too small to have a direction.
        EXPECT_EQ(ai->getCurrentGravity(), k.gravity);
        EXPECT_NEAR(ai->getCurrentGravityDir().x, k.dir.x, 1e-6f);
        EXPECT_NEAR(ai->getCurrentGravityDir().y, k.dir.y, 1e-6f);
    }
}

// The instance stores its health in checkpoint data only.
TEST_F(AIComponentTest, HealthIsStoredInCheckpointDataOnly) {
    RecAIComponent* ai = load();
    ai->setHealth(42);
    for (ESerializeFlags flags : {ESerializeFlag_CheckpointWrite, ESerializeFlag_DataWrite, ESerializeFlag_StateWrite,
                                  ESerializeFlag_EditWrite}) {
        SCOPED_TRACE(u32(flags));
        // A new archive for each pass, so its size is what that pass alone wrote.
        ArchiveMemory archive;
        CSerializerObjectBinary writer(&archive);
        ai->Serialize(&writer, flags);
        const bool stored = flags == ESerializeFlag_CheckpointWrite;
        ASSERT_EQ(archive.getSize(), stored ? 4u : 0u);
        if (stored) {
            const u8* d = archive.getData();
            // The integer is stored with its highest byte first, so a small value sits in the last
            // of the four bytes.
            EXPECT_EQ(d[3], 42u);
        }
    }
    // Read back from checkpoint data; other passes read nothing.
    const u8 bytes[4] = {0, 0, 0, 17};
    testsupport::Bytes image(bytes, bytes + 4);
    // All four bytes are left over, so this pass neither reads nor skips them, and the health
    // stays 42. The checkpoint pass then uses up the same bytes and gets 17.
    EXPECT_EQ(testsupport::readRecord(*ai, image, ESerializeFlag_DataRead).left, 4u);
    EXPECT_EQ(ai->getHealth(), 42);
    EXPECT_EQ(testsupport::readRecord(*ai, image, ESerializeFlag_CheckpointRead).left, 0u);
    EXPECT_EQ(ai->getHealth(), 17);
}

} // namespace
