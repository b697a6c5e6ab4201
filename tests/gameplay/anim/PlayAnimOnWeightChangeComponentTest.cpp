/*
 * Sends weight events to PlayAnimOnWeightChangeComponent and reads the switches from a logging
 * animated component. Stick and hang events only add to a pending delta; Update folds it into the
 * total, copies the total to the weight inputs of the animated and sound components, and decides
 * on a switch. Trigger events switch inside onEvent, without waiting for a frame. After a switch,
 * an Update that finds the animation finished moves on to the matching idle. The last test follows
 * the event that a switch sends to linked children, at once or through the delay handler.
 */
#include "gameplay/anim/PlayAnimOnWeightChangeComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace weightchangetest {

using namespace ZOK;

const StringID kOn("on");
const StringID kOnIdle("onIdle");
const StringID kOff("off");
const StringID kOffIdle("offIdle");

class ScriptedAnimated final : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32) override { log.push_back(name); }
    bool isAnimToPlayFinished() const override { return finished; }
    std::vector<StringID> log;
    bool finished = false;
};

// Builds on the link fixture for the sake of the child event test, which needs an owner and the
// children a, b and c; the other tests bring a plain local Actor.
class WeightChangeTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_tpl.m_onAnim = kOn;
        m_tpl.m_onIdleAnim = kOnIdle;
        m_tpl.m_offAnim = kOff;
        m_tpl.m_offIdleAnim = kOffIdle;
    }
    // The component on an actor with a recording animated component and a
    // sound component, both with the weight input.
    PlayAnimOnWeightChangeComponent& make(Actor* owner) {
        m_anim = new ScriptedAnimated();
        // The tests read this input back by position as getInputs()[0], so it has to stay the
        // first one on the component.
        m_anim->getInputs().push_back(Input(StringID(PlayAnimOnWeightChangeComponent::WeightInputId), InputType_F32));
        owner->addComponent(m_anim);
        m_sound = new SoundComponent();
        m_sound->getInputs().push_back(Input(StringID(PlayAnimOnWeightChangeComponent::WeightInputId), InputType_F32));
        owner->addComponent(m_sound);
        m_c = new PlayAnimOnWeightChangeComponent();
        m_c->setTemplate(&m_tpl);
        owner->addComponent(m_c);
        // Loading comes last, when both components that receive the weight are already on the
        // owner.
        m_c->onActorLoaded(Pickable::HotReloadType(0));
        return *m_c;
    }
    // The weight is passed as a positive amount; the stuck flag alone decides whether it is added
    // or taken away.
    void stick(f32 weight, int on) {
        EventStickOnPolyline e;
        e.setWeight(weight);
        e.setStuck(on);
        m_c->onEvent(&e);
    }
    // The same accounting as stick, reached through the other event class.
    void hang(f32 weight, int on) {
        EventHanging e;
        e.setWeight(weight);
        e.setHanging(on);
        m_c->onEvent(&e);
    }

    PlayAnimOnWeightChangeComponent_Template m_tpl;
    ScriptedAnimated* m_anim = nullptr;
    SoundComponent* m_sound = nullptr;
    PlayAnimOnWeightChangeComponent* m_c = nullptr;
    // Nothing here hands it to the component; the child event test only advances its clock to
    // release what is waiting.
    EventDelayHandler m_delays;
    // The fixture's child "c" (m_c names the component here).
    linktest::RecordingActor* m_c_child() { return LinkFixture::m_c; }
};

// With a threshold of 0 the sign of the frame's net delta decides: +1 and +2 each ask for kOn, -1
// asks for kOff, and the total ends at 2. With a threshold of 5 the totals run 2, 4, 6, 3: kOn is
// asked for once, at 6, and the fall to 3 asks for nothing.
TEST_F(WeightChangeTest, WeightDeltasAgainstTheThresholdOverFrames) {
    const struct {
        const char* what;
        f32 threshold;
        std::vector<std::vector<f32>> frames; // stick (+) and unstick (-) weights per frame
        std::vector<StringID> anims;          // the switches asked for, in order
        f32 weight;
    } cases[] = {
        {"default threshold", 0.f, {{1.f}, {2.f}, {-1.f}}, {kOn, kOn, kOff}, 2.f},
        {"one lands as another leaves", 0.f, {{1.f}, {1.f, -1.f}}, {kOn}, 1.f},
        {"below, then through, then falling under", 5.f, {{2.f}, {2.f}, {2.f}, {-3.f}}, {kOn}, 3.f},
    };
    for (const auto& c : cases) {
        m_tpl.m_weightThreshold = c.threshold;
        Actor owner;
        make(&owner);
        for (const auto& frame : c.frames) {
            // All events of a frame go in before its single Update, so they cancel out: 1 and -1
            // give a delta of 0 and no switch. A negative entry becomes an unstick of the same
            // size.
            for (f32 w : frame)
                stick(w > 0.f ? w : -w, w > 0.f);
            m_c->Update(1.f / 60.f);
        }
        EXPECT_EQ(m_anim->log, c.anims) << c.what;
        EXPECT_FLOAT_EQ(m_c->getWeight(), c.weight) << c.what;
        EXPECT_FLOAT_EQ(m_anim->getInputs()[0].getF32(), c.weight) << c.what;
        EXPECT_FLOAT_EQ(m_sound->getInputs()[0].getF32(), c.weight) << c.what;
    }
}

TEST_F(WeightChangeTest, IdleHandOversTriggersAndDeath) {
    Actor owner;
    make(&owner);
    hang(2.f, 1);
    // This Update starts kOn and begins the wait; the idle can follow only in a later one.
    m_c->Update(0.f);
    EXPECT_EQ(m_c->isWaitingOnAnimEnd(), 1);
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log, std::vector<StringID>{kOn}) << "not finished";
    m_anim->finished = true;
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log.back(), kOnIdle);
    EXPECT_EQ(m_c->isWaitingOnAnimEnd(), 0);
    // A trigger switches off; its idle follows.
    EventTrigger off;
    off.m_activated = 0;
    m_c->onEvent(&off);
    EXPECT_EQ(m_anim->log.back(), kOff);
    // The finished flag is still set from above, so a single Update is enough to reach the off
    // idle.
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log.back(), kOffIdle);
    // Held on the on animation: the frame does nothing at all.
    m_tpl.m_holdOnAnim = 1;
    EventTrigger on;
    on.m_activated = 1;
    m_c->onEvent(&on);
    stick(1.f, 1);
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log.back(), kOn);
    // The weight stays pending instead of joining the total, because the held frame ends before
    // the delta is folded in. The hold was set on the template after loading, so the component
    // reads it live.
    EXPECT_FLOAT_EQ(m_c->getPendingWeightDelta(), 1.f);
    m_tpl.m_holdOnAnim = 0;
    // Inactive: totals and hand-overs cleared.
    m_c->onBecomeInactive();
    // The total was 2 from the hang event at the start, and the stick above was still pending.
    EXPECT_FLOAT_EQ(m_c->getWeight(), 0.f);
    EXPECT_EQ(m_c->isWaitingOnAnimEnd(), 0);
    // Dead: everything ignored for good.
    EventDead dead;
    m_c->onEvent(&dead);
    // Taken after the death event, so that whatever the death itself may ask for is not counted
    // against the later events.
    const size_t n = m_anim->log.size();
    m_c->onEvent(&on);
    stick(3.f, 1);
    m_c->Update(0.f);
    EXPECT_EQ(m_anim->log.size(), n);
    EXPECT_FLOAT_EQ(m_c->getWeight(), 0.f);
    EXPECT_EQ(m_c->isDead(), 1);
}

TEST_F(WeightChangeTest, SwitchesSendTheChildEventThroughTheDelayHandler) {
    // The link component sits on m_owner, so the tested component has to be made on that same
    // actor to find the children.
    LinkComponent* l = makeLink(m_owner);
    l->getChildren().push_back(ChildEntry(rel("a")));
    // The tags decide the delivery: a carries a delay of 0.5, b a tag that is not a delay, and c
    // none at all.
    l->getChildren().back().addTag(StringID("delay"), String8("0.5"));
    l->getChildren().push_back(ChildEntry(rel("b")));
    l->getChildren().back().addTag(StringID("other"), String8("1"));
    l->getChildren().push_back(ChildEntry(rel("c")));
    m_tpl.m_onChildEvent = new EventActivate();
    // An invalid name leaves the off switch without an animation, while its child event is still
    // set, so the end of the test can tell the two apart.
    m_tpl.m_offAnim = StringID();
    m_tpl.m_offChildEvent = new EventActivate();
    make(m_owner);
    const u32 activate = EventActivate::GetClassCRCStatic();
    EventTrigger on;
    on.m_activated = 1;
    m_c->onEvent(&on);
    // c at once, b left out (tagged, no delay), a after its delay.
    EXPECT_EQ(m_c_child()->count(activate), 1);
    EXPECT_EQ(m_b->count(activate), 0);
    EXPECT_EQ(m_a->count(activate), 0);
    // 0.6 is past the 0.5 of child a, so one step releases its event.
    m_delays.update(0.6f);
    EXPECT_EQ(m_a->count(activate), 1);
    // The sender is the owning actor, not the component or the link.
    EXPECT_EQ(m_c_child()->seen.back().event->getSender(), m_owner->getRef());
    // The off switch has no animation: no child event either.
    EventTrigger off;
    off.m_activated = 0;
    m_c->onEvent(&off);
    EXPECT_EQ(m_c_child()->count(activate), 1);
}

} // namespace weightchangetest
