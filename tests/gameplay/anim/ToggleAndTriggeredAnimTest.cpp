/*
 * Checks two components that choose between two animations. The toggle component flips at each
 * trigger event or goes to a named state on a generic one, acting inside onEvent, while the
 * triggered component compares the detector's list of actors with its own state at each Update.
 * The rig puts a logging animated component and the tested component on one actor and leaves
 * loading to the test, because saved data or a detector may have to be in place first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/anim/AnimTriggeredComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace toggleanimtest {

using namespace ZOK;

const StringID kOpen("open");
const StringID kClose("close");

class RecordingAnimated final : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32) override { log.push_back(name); }
    // Counted apart from setAnim, so a test can tell a plain switch from a restart.
    void resetCurTime() override { ++resets; }
    std::vector<StringID> log;
    int resets = 0;
};

struct Rig {
    // Adds a new animated component and overwrites anim, so it is meant to be called once per rig.
    // The template is passed on by address and must outlive the actor, which is why the tests
    // declare it before the rig.
    template <class C, class T>
    C* add(const T& tpl) {
        anim = new RecordingAnimated();
        actor.addComponent(anim);
        C* c = new C();
        c->setTemplate(&tpl);
        actor.addComponent(c);
        return c;
    }
    Actor actor;
    RecordingAnimated* anim = nullptr;
};

TEST(ToggleAnimOnEventTest, TriggersToggleAndGenericOpenCloseRestart) {
    ToggleAnimOnEventComponent_Template tpl;
    tpl.m_openAnim = kOpen;
    tpl.m_closeAnim = kClose;
    Rig rig;
    ToggleAnimOnEventComponent* c = rig.add<ToggleAnimOnEventComponent>(tpl);
    c->onActorLoaded(Pickable::HotReloadType(0));
    // With nothing set beforehand the component starts open, and loading alone asks for the open
    // animation.
    EXPECT_EQ(rig.anim->log, std::vector<StringID>{kOpen});
    EventTrigger t;
    t.m_activated = 1;
    c->onEvent(&t);
    EXPECT_EQ(c->isOpen(), 0);
    t.m_activated = 0; // the flag is not read
    c->onEvent(&t);
    EXPECT_EQ(c->isOpen(), 1);
    EXPECT_EQ(rig.anim->log, (std::vector<StringID>{kOpen, kClose, kOpen}));
    EXPECT_EQ(rig.anim->resets, 0) << "a toggle does not restart";
    EventGeneric g;
    g.m_id = StringID("Open");
    c->onEvent(&g);
    // The component was already open, yet the generic event asks for the animation again and
    // restarts it, where a trigger would have closed it.
    EXPECT_EQ(rig.anim->resets, 1);
    EXPECT_EQ(rig.anim->log.back(), kOpen);
    g.m_id = StringID("Close");
    c->onEvent(&g);
    EXPECT_EQ(c->isOpen(), 0);
    EXPECT_EQ(rig.anim->log.back(), kClose);
    g.m_id = StringID("Other");
    c->onEvent(&g);
    // The five entries are open, close, open from loading and the two triggers, then open and
    // close from the generic events; an unknown id adds none.
    EXPECT_EQ(rig.anim->log.size(), 5u);
}

TEST(ToggleAnimOnEventTest, StartOpenIsSceneDataOnly) {
    ToggleAnimOnEventComponent_Template tpl;
    tpl.m_closeAnim = kClose;
    ToggleAnimOnEventComponent c;
    // Set away from the starting value of open, so the copy below can end up closed only through
    // the data it reads.
    c.setStartOpen(0);
    for (ESerializeFlags flags : {ESerializeFlag_CheckpointWrite, ESerializeFlag_DataWrite}) {
        ArchiveMemory out;
        CSerializerObjectBinary s(&out);
        c.Serialize(&s, flags);
        // One 32-bit value in scene data, and nothing at all in a checkpoint.
        EXPECT_EQ(out.getSize(), flags == ESerializeFlag_DataWrite ? 4u : 0u);
    }
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        c.Serialize(&s, ESerializeFlag_DataWrite);
    }
    Rig rig;
    ToggleAnimOnEventComponent* copy = rig.add<ToggleAnimOnEventComponent>(tpl);
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    // The read has to come before loading, because loading picks the first animation from the
    // start state.
    copy->Serialize(&s, ESerializeFlag_DataRead);
    copy->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(copy->isOpen(), 0);
    EXPECT_EQ(rig.anim->log, std::vector<StringID>{kClose});
}

TEST(AnimTriggeredTest, FollowsTheDetectorAtEachUpdate) {
    AnimTriggeredComponent_Template tpl;
    tpl.m_triggeredAnim = kOpen;
    tpl.m_idleAnim = kClose;
    Rig rig;
    // The detector is already on the actor when the triggered component loads.
    DetectorComponent* detector = new DetectorComponent();
    rig.actor.addComponent(detector);
    AnimTriggeredComponent* c = rig.add<AnimTriggeredComponent>(tpl);
    c->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(rig.anim->log, std::vector<StringID>{kClose});
    c->Update(0.f);
    EXPECT_EQ(rig.anim->log.size(), 1u) << "only changes play";
    // An empty reference is enough: the component reacts to the list having an entry, not to who
    // is in it.
    detector->getActorsInside().push_back(ActorRef());
    c->Update(0.f);
    // The second Update sees the same presence and adds nothing to the log.
    c->Update(0.f);
    EXPECT_EQ(rig.anim->log, (std::vector<StringID>{kClose, kOpen}));
    // A presence that begins and ends between two updates plays nothing.
    detector->getActorsInside().clear();
    c->Update(0.f);
    detector->getActorsInside().push_back(ActorRef());
    detector->getActorsInside().clear();
    c->Update(0.f);
    EXPECT_EQ(rig.anim->log, (std::vector<StringID>{kClose, kOpen, kClose}));
}

TEST(AnimTriggeredTest, WaitsWhileTheAnimationIsLocked) {
    AnimTriggeredComponent_Template tpl;
    tpl.m_triggeredAnim = kOpen;
    tpl.m_idleAnim = kClose;
    Rig rig;
    DetectorComponent* detector = new DetectorComponent();
    rig.actor.addComponent(detector);
    AnimTriggeredComponent* c = rig.add<AnimTriggeredComponent>(tpl);
    c->onActorLoaded(Pickable::HotReloadType(0));
    // The lock is set after loading, so the idle animation is already in the log.
    rig.anim->setAnimLock(1);
    detector->getActorsInside().push_back(ActorRef());
    c->Update(0.f);
    EXPECT_EQ(rig.anim->log, std::vector<StringID>{kClose});
    EXPECT_EQ(c->isTriggered(), 0) << "the presence is not even seen";
    rig.anim->setAnimLock(0);
    // The actor is still inside when the lock is lifted, so this Update picks up the change that
    // the locked one passed over.
    c->Update(0.f);
    EXPECT_EQ(rig.anim->log, (std::vector<StringID>{kClose, kOpen}));
}

} // namespace toggleanimtest
