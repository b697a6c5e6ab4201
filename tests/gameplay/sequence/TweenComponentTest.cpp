#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/MetronomeManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenBallistic.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenInstructionFactory.h"
#include "gameplay/sequence/TweenInterpreter.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace tweencomponenttest {

using namespace ZOK;

// --- a recording instruction ---------------------------------------------------------------

// Every call an instruction receives, as "name:call" (execute with its
// fraction).
std::vector<std::string> g_log;

class RecordingInstruction;

class RecordingInstruction_Template : public TweenInstruction_Template {
    ZOK_DECLARE_CLASS_CRC(RecordingInstruction_Template, TweenInstruction_Template)
    ZOK_DECLARE_CREATE_NEW(RecordingInstruction_Template, MemoryId::mId_Factory)

public:
    TweenInstruction* createTweenInstruction() const override;
    u32 getInstructionClassCRC() const override;
    // Moves x by `step` over the instruction.
    void execute(f32 t, TweenCoordinates& c) const override { c.m_pos.x += m_step * t; }
    void executeEnd(TweenCoordinates& c) const override { c.m_pos.x += m_step; }
    std::string m_label;
    f32 m_step = 0.f;
};

class RecordingInstruction : public TweenInstruction {
    ZOK_DECLARE_CLASS_CRC(RecordingInstruction, TweenInstruction)
    ZOK_DECLARE_CREATE_NEW(RecordingInstruction, MemoryId::mId_Factory)

public:
    std::string label() const { return static_cast<const RecordingInstruction_Template*>(m_template)->m_label; }
    void onBecomeActive(const TweenCoordinates&) override { g_log.push_back(label() + ":active"); }
    void onBecomeInactive() override { g_log.push_back(label() + ":inactive"); }
    void onSetFinished() override { g_log.push_back(label() + ":finished"); }
    void execute(f32 t, TweenCoordinates& c) const override {
        char text[48];
        std::snprintf(text, sizeof(text), "%s:execute %.2f", label().c_str(), double(t));
        g_log.push_back(text);
        TweenInstruction::execute(t, c);
    }
};

TweenInstruction* RecordingInstruction_Template::createTweenInstruction() const { return new RecordingInstruction(); }
u32 RecordingInstruction_Template::getInstructionClassCRC() const { return RecordingInstruction::GetClassCRCStatic(); }

RecordingInstruction_Template* rec(const char* label, f32 duration, f32 step = 0.f) {
    RecordingInstruction_Template* t = new RecordingInstruction_Template();
    t->m_label = label;
    t->m_duration = duration;
    t->m_step = step;
    return t;
}

TweenTranslationLine_Template* line(Vec3d move, f32 duration = 1.f) {
    TweenTranslationLine_Template* t = TweenTranslationLine_Template::CreateNewObjectStatic();
    t->m_move = move;
    t->m_duration = duration;
    return t;
}

using Set = TweenComponent_Template::InstructionSet;

Set& addSet(TweenComponent_Template& tpl, const char* name, std::initializer_list<TweenInstruction_Template*> steps,
            u32 iterations = 0, bool interruptible = true) {
    tpl.m_sets.emplace_back();
    Set& s = tpl.m_sets.back();
    s.m_name = StringID(name);
    for (TweenInstruction_Template* step : steps)
        s.m_instructions.push_back(step);
    s.m_iterations = iterations;
    s.m_interruptible = interruptible ? 1 : 0;
    return s;
}

// --- fixture -------------------------------------------------------------------------------

class TweenComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        TweenInstructionFactory_Template::get().init();
        TweenInstructionFactory::get().init();
    }
    // The component on an actor placed at (10, 20), loaded as the actor
    // loads it; the template is loaded first. `before` runs on the new
    // component before its load (instance data).
    template <class F>
    TweenComponent& load(TweenComponent_Template& tpl, F before) {
        tpl.onTemplateLoaded();
        m_actor = std::make_unique<Actor>();
        m_actor->setLocalInitialPos(Vec3d(10.f, 20.f, 0.f));
        m_actor->setLocalPos(Vec3d(10.f, 20.f, 0.f));
        // An actor not loaded from a scene keeps the "no angle" marker.
        m_actor->setLocalInitialRot(0.f);
        m_actor->setLocalInitialScale(Vec2d(1.f, 1.f));
        m_tween = static_cast<TweenComponent*>(tpl.createComponent());
        m_tween->setTemplate(&tpl);
        m_actor->addComponent(m_tween);
        before(*m_tween);
        m_tween->onActorLoaded(Pickable::HotReloadType(0));
        return *m_tween;
    }
    template <class F>
    TweenComponent& load(F before) {
        return load(m_tpl, before);
    }
    TweenComponent& load(TweenComponent_Template& tpl) {
        return load(tpl, [](TweenComponent&) {});
    }
    TweenComponent& load() { return load(m_tpl); }
    f32 x() const { return m_actor->getPos().x - 10.f; }
    f32 y() const { return m_actor->getPos().y - 20.f; }
    void trigger(int activated) {
        EventTrigger t;
        t.m_activated = activated;
        m_actor->onEvent(&t);
    }
    void activate(int on) {
        EventActivate a;
        a.setActivate(on);
        m_actor->onEvent(&a);
    }

    ActorsManager m_actors;
    TweenComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    TweenComponent* m_tween = nullptr;
};

TEST_F(TweenComponentTest, ASetPlaysItsInstructionsInTurnRelativeToThePlacement) {
    addSet(m_tpl, "walk", {line(Vec3d(2.f, 0.f, 0.f)), line(Vec3d(0.f, 4.f, 0.f))});
    m_actor.reset();
    TweenComponent& t = load();
    EXPECT_EQ(t.getCurrentSet(), 0);
    t.Update(0.5f);
    EXPECT_NEAR(x(), 1.f, 1e-5f);
    t.Update(1.f);
    EXPECT_NEAR(x(), 2.f, 1e-5f);
    EXPECT_NEAR(y(), 2.f, 1e-5f);
    EXPECT_EQ(t.getInstructionIndex(), 1u);
    t.Update(0.75f);
    // The pass ended 0.25 s ago: the loop carries on from where it ended.
    EXPECT_NEAR(x(), 2.5f, 1e-5f);
    EXPECT_NEAR(y(), 4.f, 1e-5f);
    EXPECT_TRUE(t.isPlaying());
}

TEST_F(TweenComponentTest, EdgeCasesOfPlayingAndQueueing) {
    // Sets: 0 empty, 1 "a" interruptible, 2 "b" not, 3 "c".
    addSet(m_tpl, "empty", {});
    addSet(m_tpl, "a", {rec("a", 1.f, 1.f)});
    addSet(m_tpl, "b", {rec("b1", 1.f, 1.f), rec("b2", 1.f, 1.f)}, 0, false);
    addSet(m_tpl, "c", {rec("c", 1.f, 1.f)});
    m_tpl.m_startSetName = StringID("empty");
    TweenComponent& t = load();
    EXPECT_EQ(t.getCurrentSet(), 0);
    t.Update(1.f);
    EXPECT_NEAR(x(), 0.f, 1e-6f) << "an empty set does nothing";
    EXPECT_TRUE(g_log.empty());

    t.playSet(StringID("a"));
    t.Update(0.5f);
    t.playSet(StringID("a"));
    t.Update(0.25f);
    EXPECT_NEAR(t.getInstructionTime(), 0.75f, 1e-6f) << "playing the playing set keeps its time";

    t.playSet(StringID("b"));
    EXPECT_EQ(t.getCurrentSet(), 2) << "an interruptible set gives way at once";
    t.Update(0.5f);
    t.queueSet(1);
    t.queueSet(3);
    EXPECT_EQ(t.getCurrentSet(), 2);
    EXPECT_EQ(t.getQueuedSet(), 3) << "the last request wins";
    t.Update(1.f);
    EXPECT_EQ(t.getCurrentSet(), 2) << "the pass goes on";
    g_log.clear();
    t.Update(0.75f);
    EXPECT_EQ(t.getCurrentSet(), 3);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"b2:inactive", "b1:finished", "b2:finished", "c:active", "c:execute 0.25"}));
    t.playSet(StringID("nothing"));
    EXPECT_EQ(t.getCurrentSet(), 3) << "an unknown name does nothing";
    EXPECT_EQ(t.getQueuedSet(), -1);
}

TEST_F(TweenComponentTest, IterationsEndTheSetOrChainToTheNextWithTheTimeLeftOver) {
    struct Row {
        const char* name;
        bool next;
    } rows[] = {{"three passes and no next set", false}, {"three passes, then the next set", true}};
    for (const Row& r : rows) {
        TweenComponent_Template tpl;
        g_log.clear();
        Set& s = addSet(tpl, "three", {rec("x", 1.f, 1.f)}, 3);
        if (r.next)
            s.m_nextSetName = StringID("up");
        addSet(tpl, "up", {line(Vec3d(0.f, 2.f, 0.f))});
        tpl.m_startSetName = StringID("three");
        TweenComponent& t = load(tpl);
        t.Update(2.5f);
        EXPECT_EQ(t.getIterationCount(), 2u) << r.name;
        t.Update(0.75f);
        if (!r.next) {
            EXPECT_EQ(t.getCurrentSet(), -1) << r.name;
            EXPECT_NEAR(x(), 3.f, 1e-5f) << "the final pose, once more";
            EXPECT_EQ(g_log.back(), "x:finished");
            t.Update(1.f);
            EXPECT_NEAR(x(), 3.f, 1e-5f) << "idle, where it ended";
        } else {
            EXPECT_EQ(t.getCurrentSet(), 1) << r.name;
            EXPECT_NEAR(x(), 3.f, 1e-5f);
            EXPECT_NEAR(y(), 0.5f, 1e-5f) << "from where the set ended, with the 0.25 s left";
        }
        m_actor.reset();
    }
}

TEST_F(TweenComponentTest, ThePhaseUnsetTakesTheTemplatesAndAnyOtherValueStands) {
    m_tpl.m_defaultPhase = 0.3f;
    addSet(m_tpl, "a", {line(Vec3d(1.f, 0.f, 0.f))});
    struct Row {
        f32 instance, expected;
    } rows[] = {{TweenComponent::UnsetPhase, 0.3f}, {0.f, 0.f}, {0.75f, 0.75f}};
    for (const Row& r : rows) {
        TweenComponent& t = load([&](TweenComponent& c) { c.setPhase(r.instance); });
        EXPECT_EQ(t.getPhase(), r.expected) << r.instance;
    }
}

TEST_F(TweenComponentTest, StartModesAndActivation) {
    struct Row {
        const char* name;
        TweenComponent_Template::StartMode mode;
        i32 startSet;
        bool pauses;
    } rows[] = {
        {"mode 0 pauses and resumes", TweenComponent_Template::StartMode_PlayAndActivate, 0, true},
        {"mode 1 ignores activation", TweenComponent_Template::StartMode_Play, 0, false},
        {"mode 2 waits", TweenComponent_Template::StartMode_Wait, -1, false},
    };
    for (const Row& r : rows) {
        TweenComponent_Template tpl;
        addSet(tpl, "a", {line(Vec3d(4.f, 0.f, 0.f), 4.f)});
        tpl.m_startMode = r.mode;
        TweenComponent& t = load(tpl);
        EXPECT_EQ(t.getCurrentSet(), r.startSet) << r.name;
        if (r.startSet < 0) {
            m_actor.reset();
            continue;
        }
        t.Update(1.f);
        activate(0);
        t.Update(1.f);
        EXPECT_NEAR(x(), r.pauses ? 1.f : 2.f, 1e-5f) << r.name;
        activate(0);
        activate(1);
        activate(1);
        t.Update(1.f);
        EXPECT_NEAR(x(), r.pauses ? 2.f : 3.f, 1e-5f) << r.name << ": resumes where it stopped";
        m_actor.reset();
    }
}

TEST_F(TweenComponentTest, TriggersWalkTheTriggableSetsInTurn) {
    for (int i = 0; i < 6; ++i) {
        char name[8];
        std::snprintf(name, sizeof(name), "s%d", i);
        Set& s = addSet(m_tpl, name, {line(Vec3d(1.f, 0.f, 0.f))});
        s.m_triggable = i == 2 || i == 5;
    }
    m_tpl.m_startMode = TweenComponent_Template::StartMode_Wait;
    TweenComponent& t = load();
    ASSERT_EQ(m_tpl.getTriggableSets().size(), 2u);
    std::vector<i32> played;
    trigger(0);
    EXPECT_EQ(t.getCurrentSet(), -1) << "an un-trigger does nothing";
    for (int i = 0; i < 4; ++i) {
        trigger(1);
        played.push_back(t.getCurrentSet());
        trigger(1); // start pending: ignored
        t.Update(0.1f);
    }
    EXPECT_EQ(played, (std::vector<i32>{2, 5, 2, 5}));
}

TEST_F(TweenComponentTest, AStopEventKeepsTheIndexSoTheSetResumesWhereItStopped) {
    Set& three = addSet(m_tpl, "three", {rec("1", 1.f), rec("2", 1.f), rec("3", 1.f)});
    EventGeneric* stop = new EventGeneric();
    stop->m_id = StringID("Stop");
    three.setStopEvent(stop);
    addSet(m_tpl, "one", {rec("only", 1.f)}, 0, true);
    TweenComponent& t = load();
    t.Update(2.5f);
    EventGeneric e;
    e.m_id = StringID("Stop");
    m_actor->onEvent(&e);
    EXPECT_EQ(t.getCurrentSet(), -1);
    EXPECT_EQ(t.getInstructionIndex(), 2u);
    t.queueSet(1);
    g_log.clear();
    t.Update(1.f);
    EXPECT_TRUE(g_log.empty()) << "the kept index is past the new set's instructions";
    EXPECT_FALSE(t.isPlaying());
    t.reinit();
    EXPECT_EQ(t.getCurrentSet(), 0);
    t.queueSet(0);
    t.Update(0.5f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"1:active", "1:execute 0.50"}));
}

TEST_F(TweenComponentTest, TheStartSetIsChosenInItsOrder) {
    struct Row {
        const char* name;
        const char* instance;
        const char* tplStart;
        bool firstHasStartEvent;
        i32 expected;
    } rows[] = {
        {"the instance's name", "c", "b", false, 2},
        {"an unknown instance name: the template's", "zz", "b", false, 1},
        {"the template's", nullptr, "b", false, 1},
        {"the first set without a start event", nullptr, nullptr, true, 1},
        {"the first set", nullptr, nullptr, false, 0},
    };
    for (const Row& r : rows) {
        TweenComponent_Template tpl;
        Set& a = addSet(tpl, "a", {line(Vec3d(1.f, 0.f, 0.f))});
        if (r.firstHasStartEvent)
            a.setStartEvent(new EventActivate());
        addSet(tpl, "b", {line(Vec3d(1.f, 0.f, 0.f))});
        addSet(tpl, "c", {line(Vec3d(1.f, 0.f, 0.f))});
        if (r.tplStart)
            tpl.m_startSetName = StringID(r.tplStart);
        TweenComponent& t = load(tpl, [&](TweenComponent& c) {
            if (r.instance)
                c.setInstanceStartSetName(StringID(r.instance));
        });
        EXPECT_EQ(t.getCurrentSet(), r.expected) << r.name;
        m_actor.reset();
    }
    Set& only = addSet(m_tpl, "a", {line(Vec3d(1.f, 0.f, 0.f))});
    only.setStartEvent(new EventActivate());
    EXPECT_EQ(load().getCurrentSet(), -1) << "none";
}

TEST_F(TweenComponentTest, InstanceInstructionsOfTheTemplatesKindAreReusedAndOthersReplaced) {
    TweenBallistic_Template* hop = TweenBallistic_Template::CreateNewObjectStatic();
    hop->m_name = StringID("hop");
    hop->m_target = Vec3d(1.f, 1.f, 1.f);
    TweenBallistic_Template* jump = TweenBallistic_Template::CreateNewObjectStatic();
    jump->m_name = StringID("jump");
    jump->m_target = Vec3d(2.f, 2.f, 2.f);
    addSet(m_tpl, "a", {hop, jump});
    TweenBallistic* kept = nullptr;
    TweenComponent& t = load([&](TweenComponent& c) {
        c.getInstanceSets().emplace_back();
        TweenComponent::InstructionSet& s = c.getInstanceSets().back();
        s.m_name = StringID("a");
        // "jump" as a wait: another kind than the template's.
        TweenInstructionWait* wrong = new TweenInstructionWait();
        wrong->setName(StringID("jump"));
        s.m_instructions.push_back(wrong);
        kept = new TweenBallistic();
        kept->setName(StringID("hop"));
        kept->m_target = Vec3d(5.f, 6.f, 7.f);
        s.m_instructions.push_back(kept);
        TweenInstructionWait* extra = new TweenInstructionWait();
        extra->setName(StringID("extra"));
        s.m_instructions.push_back(extra);
    });
    ASSERT_EQ(t.getSets().size(), 1u);
    const auto& steps = t.getSets()[0].m_instructions;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], kept) << "the same kind, reused";
    EXPECT_EQ(static_cast<TweenBallistic*>(steps[0])->m_target, Vec3d(5.f, 6.f, 7.f));
    ASSERT_TRUE(DynamicCast<TweenBallistic>(steps[1])) << "another kind: made anew";
    EXPECT_EQ(static_cast<TweenBallistic*>(steps[1])->m_target, Vec3d(2.f, 2.f, 2.f));
    EXPECT_EQ(steps[1]->getTemplate(), jump);
    EXPECT_TRUE(t.getInstanceSets().empty());
}

TEST_F(TweenComponentTest, ZeroDurationsPassWithoutAFractionAndALoopOfThemRunsOncePerFrame) {
    addSet(m_tpl, "zero", {rec("z1", 0.f, 1.f), rec("z2", 0.f, 1.f)});
    TweenComponent& t = load();
    t.Update(0.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"z1:active", "z1:inactive", "z2:active", "z2:inactive"}));
    EXPECT_NEAR(x(), 2.f, 1e-6f);
    g_log.clear();
    t.Update(1.f / 60.f);
    EXPECT_EQ(g_log.size(), 4u) << "one pass a frame";
    EXPECT_NEAR(x(), 4.f, 1e-6f);
    for (const std::string& s : g_log)
        EXPECT_EQ(s.find("execute"), std::string::npos) << s;
}

TEST_F(TweenComponentTest, APlaySetInstructionSwitchesAtTheEndOfTheFramesWalk) {
    TweenInstructionPlaySet_Template* toB = TweenInstructionPlaySet_Template::CreateNewObjectStatic();
    toB->m_setName = StringID("b");
    TweenInstructionPlaySet_Template* self = TweenInstructionPlaySet_Template::CreateNewObjectStatic();
    self->m_setName = StringID("a");
    TweenInstructionPlaySet_Template* unknown = TweenInstructionPlaySet_Template::CreateNewObjectStatic();
    unknown->m_setName = StringID("nothing");
    addSet(m_tpl, "a", {self, unknown, rec("a", 1.f, 1.f), toB, rec("a2", 1.f, 1.f)});
    addSet(m_tpl, "b", {rec("b", 1.f, 1.f)});
    TweenComponent& t = load();
    t.Update(0.5f);
    EXPECT_EQ(t.getCurrentSet(), 0) << "its own set and an unknown one change nothing";
    g_log.clear();
    t.Update(0.75f);
    EXPECT_EQ(t.getCurrentSet(), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:inactive", "a2:active", "a2:execute 0.25"}));
    const f32 applied = x();
    g_log.clear();
    t.Update(0.5f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:active", "b:execute 0.50"}));
    EXPECT_NEAR(x(), applied + 0.5f, 1e-5f) << "from the applied coordinates";
}

TEST_F(TweenComponentTest, ASynchronisedSetFollowsTheMetronomesBarAndResumesWhereItPaused) {
    EventManager events; // the metronomes listen to it
    MetronomeManager metronomes;
    metronomes.setTimeSignature(120, 4, 4, MetronomeType_Game); // a bar lasts 2 s
    metronomes.start(MetronomeType_Game);
    metronomes.update(1.f, MetronomeType_Game); // half a bar in
    m_tpl.m_sync = 1;
    addSet(m_tpl, "a", {line(Vec3d(4.f, 0.f, 0.f), 4.f)}); // a pass every 2 bars
    TweenComponent& t = load();
    t.Update(1.f / 60.f);
    EXPECT_NEAR(x(), 1.f, 1e-4f) << "the start set takes the bar as it stands";
    metronomes.update(1.f, MetronomeType_Game);
    t.Update(1.f / 60.f);
    EXPECT_NEAR(x(), 2.f, 1e-4f) << "a second of the bar moves a second of the set";
    t.resumeTweening(); // not paused: nothing
    EXPECT_EQ(t.getSyncOffset(), 0.f);
    t.pause();
    metronomes.update(1.f, MetronomeType_Game);
    t.resumeTweening();
    EXPECT_FALSE(t.isPaused());
    t.Update(1.f / 60.f);
    EXPECT_NEAR(x(), 2.f, 1e-4f) << "on from the set time it stopped at";
    metronomes.update(1.f, MetronomeType_Game);
    t.Update(1.f / 60.f);
    EXPECT_NEAR(x(), 3.f, 1e-4f);
}

TEST_F(TweenComponentTest, ASynchronisedSetQueuedFromIdleStartsAtItsPhase) {
    EventManager events; // the metronomes listen to it
    MetronomeManager metronomes;
    metronomes.setTimeSignature(120, 4, 4, MetronomeType_Game);
    metronomes.start(MetronomeType_Game);
    metronomes.update(0.5f, MetronomeType_Game);
    m_tpl.m_sync = 1;
    m_tpl.m_startMode = TweenComponent_Template::StartMode_Wait;
    addSet(m_tpl, "a", {line(Vec3d(4.f, 0.f, 0.f), 4.f)});
    TweenComponent& t = load([](TweenComponent& c) { c.setPhase(0.25f); });
    t.queueSet(0);
    t.Update(1.f / 60.f);
    EXPECT_NEAR(x(), 1.f, 1e-4f) << "a quarter of the set: its phase";
    metronomes.update(0.5f, MetronomeType_Game);
    t.Update(1.f / 60.f);
    EXPECT_NEAR(x(), 1.5f, 1e-4f);
}

TEST_F(TweenComponentTest, ANamedInputDrivesTheSetTime) {
    m_tpl.m_inputs.push_back(InputDesc(StringID("drive"), InputType_F32));
    Set& s = addSet(m_tpl, "a", {line(Vec3d(2.f, 0.f, 0.f)), line(Vec3d(0.f, 2.f, 0.f))});
    s.m_inputData.m_inputName = StringID("drive");
    TweenComponent& t = load();
    EventSetFloatInput in;
    in.m_input = StringID("drive");
    in.m_value = 0.25f;
    m_actor->onEvent(&in);
    EXPECT_EQ(t.getInputs()[0].getF32(), 0.25f);
    t.Update(10.f);
    EXPECT_NEAR(x(), 1.f, 1e-5f) << "a quarter of the 2 s set, whatever dt";
    in.m_value = 0.75f;
    m_actor->onEvent(&in);
    t.Update(10.f);
    EXPECT_NEAR(x(), 2.f, 1e-5f);
    EXPECT_NEAR(y(), 1.f, 1e-5f);
    // Back to the start: the time wrapped, the pass ends and the next one
    // starts from where it ended.
    in.m_value = 0.25f;
    m_actor->onEvent(&in);
    t.Update(10.f);
    EXPECT_NEAR(x(), 3.f, 1e-5f);
    EXPECT_NEAR(y(), 2.f, 1e-5f);
}

TEST_F(TweenComponentTest, TheApplyOptionsAreThreeBitsOfOneWord) {
    m_tpl.m_applyAngle = 0;
    TweenTranslationLine_Template* l = line(Vec3d(1.f, 0.f, 0.f));
    l->m_rotation = 1.f;
    addSet(m_tpl, "a", {l});
    TweenComponent& t = load();
    EXPECT_EQ(t.getOptions(), TweenComponent::Option_ApplyPosition | TweenComponent::Option_ApplyScale);
    t.Update(0.5f);
    EXPECT_EQ(m_actor->getAngle(), 0.f);
    t.setOptions(t.getOptions() & ~TweenComponent::ApplyOptions);
    t.Update(0.25f);
    EXPECT_NEAR(x(), 0.5f, 1e-5f) << "the position is no longer written";
}

TEST_F(TweenComponentTest, TheInterpretersCoordinatesAreTheComponentsForTheSameSet) {
    auto circle = [] {
        TweenTranslationCircle_Template* c = TweenTranslationCircle_Template::CreateNewObjectStatic();
        c->m_center = Vec3d(1.f, 0.5f, 0.f);
        c->m_smoother.m_accelTime = 0.2f;
        return c;
    };
    auto sine = [] {
        TweenTranslationSine_Template* s = TweenTranslationSine_Template::CreateNewObjectStatic();
        s->m_move = Vec3d(3.f, 1.f, 0.f);
        s->m_orientAlongPath = 1;
        return s;
    };
    addSet(m_tpl, "a", {sine(), circle()});
    TweenComponent& t = load();
    TweenInstructionSet_Template set;
    set.m_instructions.push_back(sine());
    set.m_instructions.push_back(circle());
    set.onTemplateLoaded();
    TweenInterpreter in;
    in.setSet(&set);
    for (f32 dt : {0.3f, 0.5f, 0.4f, 0.2f}) {
        t.Update(dt);
        in.update(dt);
        const TweenCoordinates& a = t.getAppliedCoordinates();
        EXPECT_NEAR(a.m_pos.x, in.getResult().m_pos.x, 1e-4f);
        EXPECT_NEAR(a.m_pos.y, in.getResult().m_pos.y, 1e-4f);
        EXPECT_NEAR(a.m_angle, in.getResult().m_angle, 1e-4f);
    }
}

// --- cooked data ---------------------------------------------------------------------------

std::vector<u8> write(TweenComponent_Template& tpl) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

ReadFailure read(TweenComponent_Template& tpl, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

class TweenRecordTest : public TweenComponentTest {
protected:
    // A template with one set of every kind, fields off their defaults.
    void fill(TweenComponent_Template& t) {
        Set& s = addSet(t, "all", {});
        s.m_iterations = 2;
        s.m_angle = 0.5f;
        EventTrigger* start = new EventTrigger();
        start->m_activated = 1;
        s.setStartEvent(start);
        s.m_nextSetName = StringID("all");
        s.m_triggable = 1;
        s.m_inputData.m_inputName = StringID("in");
        TweenTranslationLine_Template* l = line(Vec3d(1.f, 2.f, 3.f));
        l->m_smoother.m_accelTime = 0.25f;
        l->m_scaleChange = Vec2d(0.5f, 0.5f);
        s.m_instructions.push_back(l);
        TweenTranslationSine_Template* sine = TweenTranslationSine_Template::CreateNewObjectStatic();
        sine->m_phase = 0.5f;
        s.m_instructions.push_back(sine);
        TweenTranslationCircle_Template* circle = TweenTranslationCircle_Template::CreateNewObjectStatic();
        circle->m_turns = -2.f;
        s.m_instructions.push_back(circle);
        TweenBallistic_Template* b = TweenBallistic_Template::CreateNewObjectStatic();
        b->m_speed = 3.f;
        b->m_mode = TweenBallistic_Template::Mode_Halfway;
        s.m_instructions.push_back(b);
        s.m_instructions.push_back(TweenInstructionWait_Template::CreateNewObjectStatic());
        TweenInstructionEvent_Template* e = TweenInstructionEvent_Template::CreateNewObjectStatic();
        e->setEvent(new EventActivate());
        e->m_broadcast = 1;
        s.m_instructions.push_back(e);
        TweenInstructionFX_Template* fx = TweenInstructionFX_Template::CreateNewObjectStatic();
        fx->m_fxName = StringID("spark");
        s.m_instructions.push_back(fx);
        TweenInstructionInput_Template* in = TweenInstructionInput_Template::CreateNewObjectStatic();
        in->m_uintValue = 4;
        s.m_instructions.push_back(in);
        s.m_instructions.push_back(TweenInstructionAnim_Template::CreateNewObjectStatic());
        s.m_instructions.push_back(TweenInstructionFlip_Template::CreateNewObjectStatic());
        s.m_instructions.push_back(TweenInstructionPlaySet_Template::CreateNewObjectStatic());
        TweenTeleport_Template* tp = TweenTeleport_Template::CreateNewObjectStatic();
        tp->m_resetAngle = 1;
        s.m_instructions.push_back(tp);
        t.m_sync = 1;
        t.m_metronomeType = 3;
        t.m_defaultPhase = 0.25f;
        t.m_startMode = TweenComponent_Template::StartMode_Wait;
        t.m_applyScale = 0;
        t.m_inputs.push_back(InputDesc(StringID("in"), InputType_U32));
    }
};

TEST_F(TweenRecordTest, ASetOfEveryKindRoundTrips) {
    fill(m_tpl);
    const std::vector<u8> bytes = write(m_tpl);
    TweenComponent_Template back;
    EXPECT_EQ(read(back, bytes).cause, ReadFailureCause::None);
    ASSERT_EQ(back.m_sets.size(), 1u);
    ASSERT_EQ(back.m_sets[0].m_instructions.size(), 12u);
    EXPECT_EQ(write(back), bytes);
    EXPECT_TRUE(DynamicCast<EventTrigger>(back.m_sets[0].m_startEvent));
    EXPECT_EQ(back.m_sets[0].m_stopEvent, nullptr);
    back.onTemplateLoaded();
    EXPECT_EQ(back.getTriggableSets().size(), 1u);
    EXPECT_EQ(back.m_sets[0].m_nextSetIndex, 0);
}

TEST_F(TweenRecordTest, AHandMadeSetOfALineAndAnEventReads) {
    auto be = [](std::vector<u8>& b, u32 v) {
        for (int i = 3; i >= 0; --i)
            b.push_back(u8(v >> (8 * i)));
    };
    auto f = [&](std::vector<u8>& b, f32 v) {
        u32 u;
        std::memcpy(&u, &v, 4);
        be(b, u);
    };
    const u32 none = 0xFFFFFFFFu;
    std::vector<u8> b;
    be(b, 1);                                                  // one set
    be(b, StringID("hand").getId());                           // name
    be(b, 2);                                                  // two instructions
    be(b, TweenTranslationLine_Template::GetClassCRCStatic()); // line
    f(b, 2.f);                                                 // duration
    be(b, none);                                               // name
    for (int i = 0; i < 4; ++i)
        f(b, 0.f); // smoother
    be(b, 0);      // chain
    be(b, 0);      // orient
    f(b, 0.f);     // rotation
    f(b, 0.f);     // offset
    f(b, 0.f);     // scale change
    f(b, 0.f);     //
    f(b, 3.f);     // move
    f(b, 0.f);     //
    f(b, 0.f);     //
    be(b, TweenInstructionEvent_Template::GetClassCRCStatic());
    f(b, 1.f);                                 // duration
    be(b, none);                               // name
    be(b, EventActivate::GetClassCRCStatic()); // the event
    be(b, 0);                                  // its sender
    be(b, 1);                                  // activate
    for (u32 flag : {1u, 0u, 0u, 0u, 1u})
        be(b, flag);
    be(b, 0);    // iterations
    f(b, 0.f);   // angle
    be(b, none); // start event
    be(b, none); // stop event
    be(b, 1);    // interruptible
    be(b, none); // next
    be(b, 0);    // triggable
    be(b, none); // input data: name, ranges, flags
    for (f32 v : {0.f, 1.f, 0.f, 1.f})
        f(b, v);
    for (int i = 0; i < 3; ++i)
        be(b, 0);
    be(b, 0);    // sync
    be(b, 0);    // metronome
    f(b, 0.f);   // phase
    be(b, 0);    // start mode
    be(b, none); // start set
    be(b, 1);
    be(b, 1);
    be(b, 1);
    be(b, 0); // inputs
    TweenComponent_Template t;
    ASSERT_EQ(read(t, b).cause, ReadFailureCause::None);
    ASSERT_EQ(t.m_sets.size(), 1u);
    ASSERT_EQ(t.m_sets[0].m_instructions.size(), 2u);
    const auto* l = DynamicCast<TweenTranslationLine_Template>(t.m_sets[0].m_instructions[0]);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->m_duration, 2.f);
    EXPECT_EQ(l->m_move, Vec3d(3.f, 0.f, 0.f));
    const auto* e = DynamicCast<TweenInstructionEvent_Template>(t.m_sets[0].m_instructions[1]);
    ASSERT_TRUE(e && DynamicCast<EventActivate>(e->getEvent()));
    EXPECT_EQ(static_cast<const EventActivate*>(e->getEvent())->getActivate(), 1);
    EXPECT_EQ(e->m_broadcast, 1);
    EXPECT_EQ(write(t), b);
}

TEST_F(TweenRecordTest, AnUnknownInstructionClassFailsTheLoadAndTheInvalidOneIsDropped) {
    m_tpl.m_sets.emplace_back();
    m_tpl.m_sets[0].m_instructions.push_back(line(Vec3d(1.f, 0.f, 0.f)));
    m_tpl.m_sets[0].m_instructions.push_back(nullptr); // written as the invalid CRC alone
    m_tpl.m_sets[0].m_instructions.push_back(line(Vec3d(2.f, 0.f, 0.f)));
    std::vector<u8> bytes = write(m_tpl);
    TweenComponent_Template dropped;
    EXPECT_EQ(read(dropped, bytes).cause, ReadFailureCause::None);
    ASSERT_EQ(dropped.m_sets.size(), 1u);
    ASSERT_EQ(dropped.m_sets[0].m_instructions.size(), 2u);
    EXPECT_EQ(static_cast<TweenTranslationLine_Template*>(dropped.m_sets[0].m_instructions[1])->m_move.x, 2.f);

    // The first instruction's CRC replaced by one no factory entry knows.
    const u32 lineCrc = TweenTranslationLine_Template::GetClassCRCStatic();
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        const u32 v = u32(bytes[i]) << 24 | u32(bytes[i + 1]) << 16 | u32(bytes[i + 2]) << 8 | bytes[i + 3];
        if (v == lineCrc) {
            bytes[i] ^= 0x5A;
            const u32 unknown = v ^ 0x5A000000u;
            TweenComponent_Template bad;
            const ReadFailure f = read(bad, bytes);
            EXPECT_EQ(f.cause, ReadFailureCause::UnknownClass);
            EXPECT_EQ(f.detail, unknown);
            EXPECT_TRUE(bad.m_sets.empty()) << "a failed read keeps no set";
            break;
        }
    }
}

TEST_F(TweenRecordTest, ACountBeyondTheBytesLeftFailsTheRead) {
    fill(m_tpl);
    std::vector<u8> bytes = write(m_tpl);
    struct Row {
        const char* name;
        size_t at;
    } rows[] = {{"the set count", 0}, {"the instruction count", 8}};
    for (const Row& r : rows) {
        std::vector<u8> b = bytes;
        b[r.at] = 0x40;
        TweenComponent_Template t;
        EXPECT_EQ(read(t, b).cause, ReadFailureCause::BadCount) << r.name;
        EXPECT_TRUE(t.m_sets.empty()) << r.name;
    }
    for (size_t cut : {size_t(3), bytes.size() / 2, bytes.size() - 1}) {
        TweenComponent_Template t;
        EXPECT_NE(read(t, std::vector<u8>(bytes.begin(), bytes.begin() + long(cut))).cause, ReadFailureCause::None)
            << cut;
    }
}

TEST_F(TweenRecordTest, TheInstanceRecordKeepsThePerActorDataOfTheSets) {
    TweenBallistic_Template* hop = TweenBallistic_Template::CreateNewObjectStatic();
    hop->m_name = StringID("hop");
    addSet(m_tpl, "a", {hop, TweenInstructionFX_Template::CreateNewObjectStatic()});
    m_tpl.m_sets[0].m_instructions[1]->m_name = StringID("fx");
    TweenComponent& t = load([](TweenComponent& c) {
        c.setPhase(0.5f);
        c.setInstanceStartSetName(StringID("a"));
    });
    static_cast<TweenBallistic*>(t.getSets()[0].m_instructions[0])->m_target = Vec3d(3.f, 4.f, 5.f);
    static_cast<TweenInstructionFX*>(t.getSets()[0].m_instructions[1])->m_targetPath = ObjectPath("spot");
    ArchiveMemory archive;
    {
        CSerializerObjectBinary s(&archive);
        t.Serialize(&s, ESerializeFlag_DataWrite);
    }
    ArchiveMemory checkpoint;
    {
        CSerializerObjectBinary s(&checkpoint);
        t.Serialize(&s, ESerializeFlag_CheckpointWrite);
        EXPECT_LT(checkpoint.getSize(), archive.getSize()) << "instance data only in the scene and edit passes";
    }
    TweenComponent& back = load([&](TweenComponent& c) {
        ArchiveMemory in(archive.getData(), archive.getSize());
        CSerializerObjectBinary s(&in);
        c.Serialize(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
    });
    EXPECT_EQ(back.getPhase(), 0.5f);
    EXPECT_EQ(back.getInstanceStartSetName(), StringID("a"));
    EXPECT_EQ(static_cast<TweenBallistic*>(back.getSets()[0].m_instructions[0])->m_target, Vec3d(3.f, 4.f, 5.f));
    EXPECT_EQ(static_cast<TweenInstructionFX*>(back.getSets()[0].m_instructions[1])->m_targetPath, ObjectPath("spot"));
    // Read back into the live component: rebuilt and started again.
    back.Update(0.5f);
    {
        ArchiveMemory in(archive.getData(), archive.getSize());
        CSerializerObjectBinary s(&in);
        back.Serialize(&s, ESerializeFlag_EditRead);
        EXPECT_FALSE(s.hasFailed());
    }
    EXPECT_EQ(back.getSetTime(), 0.f);
    EXPECT_EQ(back.getSets()[0].m_instructions[0]->getOwner(), &back);
}

} // namespace tweencomponenttest
