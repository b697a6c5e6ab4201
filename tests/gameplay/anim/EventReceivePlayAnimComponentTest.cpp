/*
 * Drives a component whose animation cursor runs from 0 to 1 and is pushed up by events. Events
 * only count as hits; the next speed update turns the hits into speed, and the position update
 * moves the cursor by speed times time. Once a push is spent, the cursor falls back to its rest
 * position, either by deceleration or by a wait followed by a timed slide. Some tests call the
 * speed and position steps separately to reach exact values, while others run whole frames through
 * Update. The fixture's make() has to come after the template is set up, since it loads and
 * activates the component at once.
 */
#include "gameplay/anim/EventReceivePlayAnimComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/FxControllerFakes.h"

namespace pushanimtest {

using namespace ZOK;

// With frames of 0.1 s, a speed of 0.5 moves the cursor by 0.05 a frame.
constexpr f32 kDt = 0.1f;

// The servers, the world and the templates are declared before the actor. Members are destroyed in
// reverse order, so the actor and its components go first, while what they refer to still exists.
class PushAnimTest : public ::testing::Test {
protected:
    void SetUp() override { m_tpl.m_triggerEvent = new EventTrigger(); }
    // Builds a fresh actor on each call and replaces the previous one, so counters, speed and
    // cursor start anew while the template keeps its settings. With effects on, the sound and
    // effect components are added before the component under test, so they are there to be found
    // when it loads.
    EventReceivePlayAnimComponent& make(bool withFx = false) {
        m_actor = std::make_unique<Actor>();
        if (withFx) {
            m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("Start")));
            m_fxTpl.onTemplateLoaded();
            m_sound = new SoundComponent();
            // The Speed input is declared by hand so that there is a slot the component can write
            // its speed into.
            m_sound->getInputs().push_back(Input(StringID("Speed"), InputType_F32));
            m_actor->addComponent(m_sound);
            m_fx = new FXControllerComponent();
            m_fx->setTemplate(&m_fxTpl);
            m_fx->setServices(&m_rec);
            m_actor->addComponent(m_fx);
            m_fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        m_c = new EventReceivePlayAnimComponent();
        m_c->setTemplate(&m_tpl);
        m_actor->addComponent(m_c);
        m_c->onActorLoaded(Pickable::HotReloadType(0));
        m_c->onBecomeActive();
        return *m_c;
    }
    // Adds one hit and moves nothing. The speed changes at the next updateSpeed or Update.
    void hit() {
        EventTrigger e;
        m_c->onEvent(&e);
    }
    // Frames until the cursor is back at rest with no speed (at most n).
    int settle(int n) {
        // The comparison is exact, so the loop ends early only if the component sets the cursor to
        // its rest value and the speed to 0, and does not merely come close.
        int frames = 0;
        while (frames < n && !(m_c->getCursor() == m_c->getRestCursor() && m_c->getSpeed() == 0.f)) {
            m_c->Update(kDt);
            ++frames;
        }
        return frames;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    EventReceivePlayAnimComponent_Template m_tpl;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_rec;
    std::unique_ptr<Actor> m_actor;
    SoundComponent* m_sound = nullptr;
    FXControllerComponent* m_fx = nullptr;
    EventReceivePlayAnimComponent* m_c = nullptr;
};

TEST_F(PushAnimTest, HitsAddSpeedUpToTheMaximum) {
    make();
    hit();
    m_c->updateSpeed(kDt);
    EXPECT_FLOAT_EQ(m_c->getSpeed(), 0.1f);
    // The hits are used up by the speed update, so a push is not applied again in the next frame.
    EXPECT_EQ(m_c->getHitCount(), 0u);
    // Thirty more hits at 0.1 each would come to 3.1, so the result of 1 shows the limit. The
    // cursor stays at 0 because updatePos is not called here.
    for (int i = 0; i < 30; ++i) {
        hit();
        m_c->updateSpeed(kDt);
    }
    EXPECT_FLOAT_EQ(m_c->getSpeed(), 1.f);
    // At the top the clamp holds the cursor and takes the speed to 0.
    m_c->updatePos(2.f);
    // Speed 1 over 2 s would carry the cursor to 2. It is cut to 1, and with no bounce set no
    // speed is left.
    EXPECT_FLOAT_EQ(m_c->getCursor(), 1.f);
    EXPECT_FLOAT_EQ(m_c->getSpeed(), 0.f);
}

TEST_F(PushAnimTest, APushRisesTurnsFallsAndStopsAtRest) {
    make();
    for (int i = 0; i < 5; ++i)
        hit();
    // Five hits gathered before one frame act together: 5 times 0.1 gives 0.5.
    m_c->Update(kDt);
    EXPECT_FLOAT_EQ(m_c->getSpeed(), 0.5f);
    f32 top = 0.f, lowest = 0.f;
    for (int i = 0; i < 200; ++i) {
        // 200 frames are 20 s, enough to rise, turn and fall back. The speed goes negative on the
        // way down but not below -3, and both values end at exactly 0.
        m_c->Update(kDt);
        top = std::max(top, m_c->getCursor());
        lowest = std::min(lowest, m_c->getSpeed());
        EXPECT_GE(m_c->getSpeed(), -3.f);
    }
    EXPECT_GT(top, 0.5f);
    EXPECT_LT(lowest, 0.f);
    EXPECT_EQ(m_c->getCursor(), 0.f);
    EXPECT_EQ(m_c->getSpeed(), 0.f);
}

TEST_F(PushAnimTest, WaitThenTimedReturnAsFrames) {
    m_tpl.m_waitTime = 2.f;
    m_tpl.m_minReturnTime = 1.f;
    m_tpl.m_maxReturnTime = 3.f;
    // A deceleration of 10 takes up to 1.0 off the speed in one frame, more than the 0.5 gained,
    // so the push is spent in the next frame.
    m_tpl.m_deceleration = 10.f;
    make();
    for (int i = 0; i < 5; ++i)
        hit();
    m_c->Update(kDt); // speed 0.5, cursor 0.05
    // Spent within a frame: speed 0 and the wait starts.
    m_c->Update(kDt);
    EXPECT_FLOAT_EQ(m_c->getSpeed(), 0.f);
    // The timer still holds the full 2 s: the frame that starts the wait does not count towards
    // it.
    EXPECT_FLOAT_EQ(m_c->getWaitTimer(), 2.f);
    const f32 top = m_c->getCursor();
    // 19 frames use 1.9 s of the wait. The twentieth, after the check, ends it and begins the
    // return within the same frame.
    for (int i = 0; i < 19; ++i)
        m_c->Update(kDt);
    EXPECT_FLOAT_EQ(m_c->getCursor(), top) << "held while waiting";
    m_c->Update(kDt);
    // The duration runs from the minimum to the maximum with the height of the cursor: 1 + top *
    // (3 - 1). A top of 0.05 would take 1.1 s.
    EXPECT_NEAR(m_c->getReturnDuration(), 1.f + top * 2.f, 1e-5f);
    // The slide is linear to 0 over the duration (its first frame ran with
    // the frame that started it).
    const f32 duration = m_c->getReturnDuration();
    m_c->Update(duration / 2.f);
    EXPECT_NEAR(m_c->getCursor(), top * (1.f - (kDt + duration / 2.f) / duration), 1e-5f);
    // This step runs past the end of the slide. The cursor must stop at 0 and not go below it, and
    // the duration returns to 0 to mark that no slide is running.
    m_c->Update(duration);
    EXPECT_EQ(m_c->getCursor(), 0.f);
    EXPECT_EQ(m_c->getReturnDuration(), 0.f);
}

TEST_F(PushAnimTest, TimedReturnFromHalfTakesTwoSeconds) {
    m_tpl.m_minReturnTime = 1.f;
    m_tpl.m_maxReturnTime = 3.f;
    make();
    m_c->setRestCursor(0.f);
    // Place the cursor at 0.5 with the push just spent.
    for (int i = 0; i < 10; ++i)
        hit();
    m_c->updateSpeed(kDt); // speed 1
    // Speed 1 for 0.5 s puts the cursor at 0.5, a height that whole frames would not hit so
    // directly.
    m_c->updatePos(0.5f);  // cursor 0.5
    ASSERT_FLOAT_EQ(m_c->getCursor(), 0.5f);
    m_c->setResetTime();
    // 1 + 0.5 * (3 - 1) = 2 s.
    EXPECT_FLOAT_EQ(m_c->getReturnDuration(), 2.f);
}

TEST_F(PushAnimTest, LockBounceAndSingleHit) {
    const struct {
        const char* what;
        int lock, single;
        f32 bounce;
        int hitFrames;
        bool locked;
    } cases[] = {
        {"lock at the end", 1, 0, 0.f, 30, true},
        {"no lock", 0, 0, 0.f, 30, false},
        {"single hit counts once per leave of 0", 0, 1, 0.f, 3, false},
    };
    for (const auto& c : cases) {
        // The template is changed before make(), so each case starts with its own settings and a
        // component without hits.
        m_tpl.m_lockAtEnd = c.lock;
        m_tpl.m_singleHit = c.single;
        m_tpl.m_bounce = c.bounce;
        make();
        for (int i = 0; i < c.hitFrames; ++i) {
            // Two hits a frame bring the speed to its limit of 1 by the fifth frame, so 30 frames
            // are enough to reach the end. With single hits, three frames give 0.3 where six
            // counted hits would give 0.6.
            hit();
            hit();
            m_c->Update(kDt);
        }
        EXPECT_EQ(m_c->isLocked() != 0, c.locked) << c.what;
        if (c.single) {
            EXPECT_NEAR(m_c->getSpeed(), 0.3f, 1e-6f) << c.what << ": two hits a frame count as one";
        }
        if (c.locked) {
            // Without further hits an unlocked cursor would fall back during these 5 s.
            for (int i = 0; i < 50; ++i)
                m_c->Update(kDt);
            EXPECT_EQ(m_c->getCursor(), 1.f) << "locked for good";
        }
    }
    // Bounce at the top: the speed turns back by the factor.
    m_tpl.m_lockAtEnd = 0;
    m_tpl.m_singleHit = 0;
    m_tpl.m_bounce = 0.5f;
    make();
    for (int i = 0; i < 10; ++i)
        hit();
    m_c->updateSpeed(kDt);
    m_c->updatePos(2.f);
    EXPECT_EQ(m_c->getCursor(), 1.f);
    // The speed was 1 on reaching the top, and -1 * 0.5 leaves -0.5, so the cursor starts down at
    // once.
    EXPECT_FLOAT_EQ(m_c->getSpeed(), -0.5f);
}

TEST_F(PushAnimTest, StimsCountOnlyOnTheOwnPhantom) {
    // The shape must be in the template before make(), because the component builds its phantom
    // from it.
    m_tpl.m_shape = new PhysShapeCircle(1.f);
    // SetUp has already put an EventTrigger here. It is deleted before the pointer is replaced, so
    // that stims become the triggering event.
    delete m_tpl.m_triggerEvent;
    m_tpl.m_triggerEvent = new EventStim();
    make();
    ASSERT_NE(m_c->getPhantom(), nullptr);
    EXPECT_EQ(m_c->isPhantomInserted(), 1);
    EventStim stim;
    stim.setPhantom(ObjectRef(0x1234u));
    m_c->onEvent(&stim);
    EXPECT_EQ(m_c->getHitCount(), 0u) << "another phantom of the actor";
    // The same stim counts once it names the component's own phantom, so the phantom decides and
    // not the event type alone.
    stim.setPhantom(m_c->getPhantom()->getRef());
    m_c->onEvent(&stim);
    EXPECT_EQ(m_c->getHitCount(), 1u);
    m_c->onBecomeInactive();
    EXPECT_EQ(m_c->isPhantomInserted(), 0);
}

TEST_F(PushAnimTest, TheStartEffectTheSpeedInputAndTheRestPosition) {
    m_tpl.m_resetEvent = new EventGeneric();
    make(true);
    for (int i = 0; i < 5; ++i)
        hit();
    m_c->Update(kDt);
    // 0xFFFFFFFF stands for no effect running; the handle returns to it once the cursor has
    // settled.
    ASSERT_NE(m_c->getStartFxHandle(), 0xFFFFFFFFu);
    EXPECT_EQ(m_rec.starts.size(), 1u);
    EXPECT_EQ(m_rec.soundPos.size(), 1u) << "placed at the actor";
    EXPECT_FLOAT_EQ(m_sound->getInputs()[0].getF32(), 0.5f);
    // Up to 400 frames are allowed for the return. The effect is stopped by coming to rest, not by
    // the end of the hits.
    settle(400);
    EXPECT_EQ(m_c->getStartFxHandle(), 0xFFFFFFFFu);
    EXPECT_EQ(m_rec.soundStops.size(), 1u);

    // A rest position of 0.5: never below it, no start effect.
    m_c->setRestCursor(0.5f);
    // The cursor had settled at 0. Activating again after the rest position is changed makes it
    // start from the new one, as even the first frame must read at least 0.5.
    m_c->onBecomeActive();
    for (int i = 0; i < 5; ++i)
        hit();
    for (int i = 0; i < 100; ++i) {
        m_c->Update(kDt);
        ASSERT_GE(m_c->getCursor(), 0.5f);
    }
    // Still the one start from before: leaving a rest position other than 0 does not start the
    // effect.
    EXPECT_EQ(m_rec.starts.size(), 1u);
    EventGeneric reset;
    m_c->onEvent(&reset);
    EXPECT_EQ(m_c->getRestCursor(), 0.f);

    // The rest cursor is written with every serialisation.
    m_c->setRestCursor(0.25f);
    // Both kinds of write give the same four bytes, one float, so a reader must expect the rest
    // cursor whichever flag is used.
    for (ESerializeFlags flags : {ESerializeFlag_CheckpointWrite, ESerializeFlag_DataWrite}) {
        ArchiveMemory out;
        CSerializerObjectBinary s(&out);
        m_c->Serialize(&s, flags);
        EXPECT_EQ(out.getSize(), 4u);
    }
}

} // namespace pushanimtest
