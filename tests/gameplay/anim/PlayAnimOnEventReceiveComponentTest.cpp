/*
 * Runs PlayAnimOnEventReceiveComponent by hand on a new actor: events enter through onEvent,
 * frames through Update, and the outcome is read from a scripted animated component that logs each
 * setAnim. An event only marks the component as having received one; the switch to the trigger
 * animation comes at the next Update, and the way back at an Update that finds the animation
 * finished. Template fields are set before make, which loads the component against them. The later
 * tests cover disabling the actor at the end, the checkpoint record and the template's event list.
 */
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/FxControllerFakes.h"

namespace ZOK {
namespace eventreceivetest {

const StringID kIdle("idle");
const StringID kTrig("hit");
const StringID kAfter("after");

// An animated component whose end of animation the test sets, and which
// records the animations asked for and the restarts.
class ScriptedAnimated final : public AnimatedComponent {
public:
    // The log keeps the order of requests, so a repeated request for the same animation shows up
    // as a second entry.
    void setAnim(const StringID& name, u32) override { log.push_back(name); }
    void resetCurTime() override { ++resets; }
    bool isAnimToPlayFinished() const override { return finished; }
    std::vector<StringID> log;
    int resets = 0;
    bool finished = false;
};

class EventReceiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list holds an instance of the class to react to, while send passes an EventTrigger
        // of its own, so the match goes by class and not by object.
        m_tpl.m_triggerEvents.push_back(new EventTrigger());
        m_tpl.m_idleAnim = kIdle;
        m_tpl.m_triggerAnim = kTrig;
        m_tpl.m_useAnimatedComponent = 1;
    }
    // Replaces the actor, so pointers taken from an earlier call must not be used afterwards. The
    // animated component and the optional effect controller are added before the tested component
    // loads, so they are already on the actor at that point.
    PlayAnimOnEventReceiveComponent& make(bool withFx = false) {
        m_actor = std::make_unique<Actor>();
        m_anim = new ScriptedAnimated();
        m_actor->addComponent(m_anim);
        if (withFx) {
            // This appends to the fixture's template, so make(true) is to be called once per test;
            // a second call would list the control twice.
            m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("boom")));
            m_fxTpl.onTemplateLoaded();
            m_actor->addComponent(new SoundComponent());
            m_fx = new FXControllerComponent();
            m_fx->setTemplate(&m_fxTpl);
            m_fx->setServices(&m_rec);
            m_actor->addComponent(m_fx);
            m_fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        m_c = new PlayAnimOnEventReceiveComponent();
        m_c->setTemplate(&m_tpl);
        m_actor->addComponent(m_c);
        m_c->onActorLoaded(Pickable::HotReloadType(0));
        m_actor->enable();
        return *m_c;
    }
    // Calls the component directly instead of going through the actor, so nothing happens between
    // the event and the next Update but what onEvent itself does.
    void send() {
        EventTrigger e;
        m_c->onEvent(&e);
    }

    // Members are destroyed in reverse order. The templates and the recording services are
    // declared before m_actor because the components are given their addresses, and the actor has
    // to go first.
    PlayAnimOnEventReceiveComponent_Template m_tpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_rec;
    std::unique_ptr<Actor> m_actor;
    ScriptedAnimated* m_anim = nullptr;
    FXControllerComponent* m_fx = nullptr;
    PlayAnimOnEventReceiveComponent* m_c = nullptr;
};

TEST_F(EventReceiveTest, TriggerThenBackToIdle) {
    make();
    // The idle animation is asked for by loading and enabling alone, before any Update.
    EXPECT_EQ(m_anim->log, std::vector<StringID>{kIdle});
    EventDie other;
    m_c->onEvent(&other);
    EXPECT_EQ(m_c->hasEventReceived(), 0) << "not a listed class";
    send();
    send();
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log, (std::vector<StringID>{kIdle, kTrig})) << "two events, one start";
    EXPECT_EQ(m_anim->resets, 1);
    EXPECT_EQ(m_c->isTriggered(), 1);
    m_c->Update(0.f);
    EXPECT_EQ(m_c->isPlaying(), 1) << "not finished yet";
    // Only now does an Update end the trigger animation; the one before it, with finished still
    // false, left the component playing.
    m_anim->finished = true;
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log.back(), kIdle);
    EXPECT_EQ(m_c->isPlaying(), 0);
    EXPECT_EQ(m_c->isTriggered(), 0);
}

// Each row runs one trigger frame and one end frame. With m_restartAnim at 0 the time is reset
// only if the animation had already ended: 0 resets while running, 1 when finished. At the end the
// after-trigger animation takes the place of idle when it is set, and a component that stays
// triggered keeps kTrig and goes on playing.
TEST_F(EventReceiveTest, RestartAfterTriggerAndStayTriggeredAsATable) {
    const struct {
        const char* what;
        int restart, stay;
        StringID after;
        bool finishedAtTrigger;
        int resets;    // after the trigger frame
        StringID last; // the last animation asked for after the end
        int playingAfterEnd;
    } cases[] = {
        {"restart", 1, 0, StringID(), false, 1, kIdle, 0},
        {"no restart, running", 0, 0, StringID(), false, 0, kIdle, 0},
        {"no restart, ended", 0, 0, StringID(), true, 1, kIdle, 0},
        {"after-trigger animation", 1, 0, kAfter, false, 1, kAfter, 0},
        {"stay triggered", 1, 1, StringID(), false, 1, kTrig, 1},
    };
    for (const auto& c : cases) {
        m_tpl.m_restartAnim = c.restart;
        m_tpl.m_stayTriggered = c.stay;
        m_tpl.m_afterTriggerAnim = c.after;
        make();
        // Set after make and before the trigger frame, because the Update below reads it to decide
        // on the reset.
        m_anim->finished = c.finishedAtTrigger;
        send();
        m_c->Update(0.f);
        EXPECT_EQ(m_anim->resets, c.resets) << c.what;
        m_anim->finished = true;
        m_c->Update(0.f);
        EXPECT_EQ(m_anim->log.back(), c.last) << c.what;
        EXPECT_EQ(m_c->isPlaying(), c.playingAfterEnd) << c.what;
        if (c.stay) {
            send();
            EXPECT_EQ(m_c->hasEventReceived(), 0) << "ignored while staying triggered";
        }
    }
}

TEST_F(EventReceiveTest, DisableAtEndWaitsForTheEffectController) {
    m_tpl.m_disableActorAtEnd = 1;
    make(true);
    const u32 h = m_fx->playFX(StringID("boom"));
    ASSERT_NE(h, FXControllerComponent::InvalidHandle);
    send();
    m_c->Update(0.f);
    m_anim->finished = true;
    // The controller is updated before the component, so the component sees the effect state of
    // this same frame.
    m_fx->Update(0.f); // the effect still plays
    m_c->Update(0.f);
    EXPECT_EQ(m_c->isFinished(), 0);
    EXPECT_TRUE(m_actor->isEnabled());
    // Silencing the services is not enough by itself: the controller's Update has to run once more
    // before the component can finish and disable the actor.
    m_rec.silenceAll();
    m_fx->Update(0.f);
    m_c->Update(0.f);
    EXPECT_EQ(m_c->isFinished(), 1);
    EXPECT_FALSE(m_actor->isEnabled());
    send();
    EXPECT_EQ(m_c->hasEventReceived(), 0) << "finished";
}

TEST_F(EventReceiveTest, TheCheckpointRecordAndItsLoad) {
    m_tpl.m_skipToEndOnCheckpoint = 1;
    make();
    send();
    m_c->Update(0.f);
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        m_c->Serialize(&s, ESerializeFlag_CheckpointWrite);
    }
    // Two 32-bit values with the high byte first, which puts their low bytes at offsets 3 and 7.
    ASSERT_EQ(out.getSize(), 8u);
    EXPECT_EQ(out.getData()[3], 0u); // finished
    EXPECT_EQ(out.getData()[7], 1u); // triggered
    {
        ArchiveMemory other;
        CSerializerObjectBinary s(&other);
        // Outside a checkpoint the same call writes nothing, so this state stays out of scene
        // data.
        m_c->Serialize(&s, ESerializeFlag_DataOrEdit);
        EXPECT_EQ(other.getSize(), 0u);
    }
    // A fresh component restored as triggered jumps to the trigger animation.
    make();
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    m_c->Serialize(&s, ESerializeFlag_CheckpointRead);
    // No event is sent and no Update runs on the new component, so the last animation changes from
    // the idle asked for in make to kTrig through the restore alone.
    m_c->onCheckpointLoaded();
    EXPECT_EQ(m_c->isPlaying(), 1);
    EXPECT_EQ(m_anim->log.back(), kTrig);
}

TEST_F(EventReceiveTest, TheTemplateRoundTripsItsEventList) {
    ObjectFactory events;
    // The read has to create each event from its stored class, so the class must be registered and
    // the factory given to the reading serializer too.
    events.RegisterObject<EventTrigger>();
    m_tpl.m_stayTriggered = 1;
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        s.setFactory(&events);
        m_tpl.Serialize(&s, ESerializeFlag_DataWrite);
    }
    PlayAnimOnEventReceiveComponent_Template copy;
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    s.setFactory(&events);
    copy.Serialize(&s, ESerializeFlag_DataRead);
    ASSERT_FALSE(s.hasFailed());
    ASSERT_EQ(copy.m_triggerEvents.size(), 1u);
    // The list holds base class pointers, so its size alone would not show that the right class
    // came back.
    EXPECT_NE(DynamicCast<EventTrigger>(copy.m_triggerEvents[0]), nullptr);
    EXPECT_EQ(copy.m_stayTriggered, 1);
    EXPECT_EQ(copy.m_idleAnim, kIdle);
}

} // namespace eventreceivetest
} // namespace ZOK
