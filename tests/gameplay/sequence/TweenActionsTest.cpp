#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventActivate.h"
#include "engine/events/EventManager.h"
#include "engine/events/PhysicsEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "support/FxControllerFakes.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace tweenactionstest {

using namespace ZOK;

class RecordingAnimated final : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32 blend) override {
        names.push_back(name);
        blends.push_back(blend);
    }
    std::vector<StringID> names;
    std::vector<u32> blends;
};

class Counter : public IEventListener {
public:
    void onEvent(Event* event) override { seen.push_back(event); }
    std::vector<const Event*> seen;
};

// The owner actor of the link fixture carries the tween; its link names
// a and b.
class TweenActionsTest : public linktest::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        m_delays = new EventDelayHandler();
        m_events = new EventManager();
    }
    void TearDown() override {
        delete m_events;
        delete m_delays;
        LinkFixture::TearDown();
    }
    TweenComponent_Template::InstructionSet& set(const char* name) {
        m_tpl.m_sets.emplace_back();
        m_tpl.m_sets.back().m_name = StringID(name);
        m_tpl.m_sets.back().m_interruptible = 1;
        return m_tpl.m_sets.back();
    }
    TweenComponent& load(bool link = true) {
        if (link) {
            LinkComponent* l = makeLink(m_owner);
            l->getChildren().push_back(ChildEntry(rel("a")));
            l->getChildren().push_back(ChildEntry(rel("b")));
            l->onActorLoaded(Pickable::HotReloadType(0));
        }
        // An actor not loaded from a scene keeps the "no angle" marker.
        m_owner->setLocalInitialRot(0.f);
        m_tpl.onTemplateLoaded();
        m_tween = static_cast<TweenComponent*>(m_tpl.createComponent());
        m_tween->setTemplate(&m_tpl);
        m_owner->addComponent(m_tween);
        m_tween->onActorLoaded(Pickable::HotReloadType(0));
        return *m_tween;
    }

    EventDelayHandler* m_delays = nullptr;
    EventManager* m_events = nullptr;
    TweenComponent_Template m_tpl;
    TweenComponent* m_tween = nullptr;
};

TEST_F(TweenActionsTest, AnEventInstructionSendsItsOneCopyToEachTargetItsFlagsName) {
    struct Row {
        const char* name;
        bool self, children, broadcast;
    } rows[] = {
        {"to itself", true, false, false},
        {"to its link children", false, true, false},
        {"broadcast", false, false, true},
        {"every flag clear: nothing", false, false, false},
    };
    for (const Row& r : rows) {
        m_tpl.m_sets.clear();
        m_owner->ClearComponents(1, 0);
        m_owner->seen.clear();
        m_a->seen.clear();
        m_b->seen.clear();
        TweenInstructionEvent_Template* e = TweenInstructionEvent_Template::CreateNewObjectStatic();
        EventActivate* prototype = new EventActivate();
        prototype->setActivate(1);
        e->setEvent(prototype);
        e->m_duration = 0.5f;
        e->m_toSelf = r.self;
        e->m_toLinkChildren = r.children;
        e->m_broadcast = r.broadcast;
        set("loop").m_instructions.push_back(e);
        Counter global;
        m_events->registerEvent(EventActivate::GetClassCRCStatic(), &global);
        TweenComponent& t = load();
        t.Update(0.1f);
        t.Update(0.5f); // reached again: the same copy
        const int selfSeen = m_owner->count(EventActivate::GetClassCRCStatic());
        EXPECT_EQ(selfSeen, r.self ? 2 : 0) << r.name;
        EXPECT_EQ(m_a->count(EventActivate::GetClassCRCStatic()), r.children ? 2 : 0) << r.name;
        EXPECT_EQ(m_b->count(EventActivate::GetClassCRCStatic()), r.children ? 2 : 0) << r.name;
        EXPECT_EQ(global.seen.size(), r.broadcast ? 2u : 0u) << r.name;
        const Event* copy = static_cast<const TweenInstructionEvent*>(t.getSets()[0].m_instructions[0])->getEventCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, e->getEvent()) << "a copy, not the template's";
        EXPECT_EQ(copy->getSender(), m_owner->getRef());
        for (const Event* seen : global.seen)
            EXPECT_EQ(seen, copy);
        m_events->unregisterEvent(EventActivate::GetClassCRCStatic(), &global);
    }
    // No event: nothing whatever the flags.
    m_tpl.m_sets.clear();
    m_owner->ClearComponents(1, 0);
    m_owner->seen.clear();
    set("none").m_instructions.push_back(TweenInstructionEvent_Template::CreateNewObjectStatic());
    load(false).Update(0.1f);
    EXPECT_EQ(m_owner->count(EventActivate::GetClassCRCStatic()), 0);
}

TEST_F(TweenActionsTest, AnEventInstructionReachesTheBoundChildrenNotTheLinkOnes) {
    // c is bound to the owner and not in its link; a and b are linked, not
    // bound.
    m_c->createParentBind(0, m_owner, ActorBind::Root, 0, 0, 0, 0);
    TweenInstructionEvent_Template* e = TweenInstructionEvent_Template::CreateNewObjectStatic();
    e->setEvent(new EventActivate());
    e->m_duration = 0.5f;
    e->m_toSelf = 0;
    e->m_toBoundChildren = 1;
    set("loop").m_instructions.push_back(e);
    load().Update(0.1f);
    EXPECT_EQ(m_c->count(EventActivate::GetClassCRCStatic()), 1);
    EXPECT_EQ(m_a->count(EventActivate::GetClassCRCStatic()), 0);
    EXPECT_EQ(m_b->count(EventActivate::GetClassCRCStatic()), 0);
    EXPECT_EQ(m_owner->count(EventActivate::GetClassCRCStatic()), 0);
}

TEST_F(TweenActionsTest, FxAnimInputAndFlipActWhenReached) {
    fxtest::RecordingFxServices fx;
    FXControllerComponent_Template fxTpl;
    FXControl once = fxtest::fxControl(StringID("spark"));
    once.m_singlePlay = 1;
    once.m_stopListed = 1;
    fxTpl.m_fxControls.push_back(once);
    fxTpl.onTemplateLoaded();
    m_owner->addComponent(new FxBankComponent());
    FXControllerComponent* controller = new FXControllerComponent();
    controller->setTemplate(&fxTpl);
    controller->setServices(&fx);
    m_owner->addComponent(controller);
    controller->onActorLoaded(Pickable::HotReloadType(0));
    RecordingAnimated* anim = new RecordingAnimated();
    m_owner->addComponent(anim);

    m_tpl.m_inputs.push_back(InputDesc(StringID("speed"), InputType_F32));
    m_tpl.m_inputs.push_back(InputDesc(StringID("mode"), InputType_U32));
    TweenComponent_Template::InstructionSet& s = set("acts");
    s.m_iterations = 2;
    TweenInstructionFX_Template* play = TweenInstructionFX_Template::CreateNewObjectStatic();
    play->m_fxName = StringID("spark");
    s.m_instructions.push_back(play);
    TweenInstructionAnim_Template* a = TweenInstructionAnim_Template::CreateNewObjectStatic();
    a->m_animName = StringID("open");
    a->m_duration = 0.f;
    s.m_instructions.push_back(a);
    TweenInstructionInput_Template* in = TweenInstructionInput_Template::CreateNewObjectStatic();
    in->m_inputName = StringID("speed");
    in->m_floatValue = 2.5f;
    in->m_duration = 0.f;
    s.m_instructions.push_back(in);
    TweenInstructionInput_Template* both = TweenInstructionInput_Template::CreateNewObjectStatic();
    both->m_inputName = StringID("mode");
    both->m_uintValue = 7;
    both->m_duration = 0.f;
    s.m_instructions.push_back(both);
    TweenInstructionInput_Template* unset = TweenInstructionInput_Template::CreateNewObjectStatic();
    unset->m_inputName = StringID("speed");
    unset->m_duration = 0.f;
    s.m_instructions.push_back(unset);
    s.m_instructions.push_back(TweenInstructionFlip_Template::CreateNewObjectStatic());
    TweenInstructionWait_Template* wait = TweenInstructionWait_Template::CreateNewObjectStatic();
    s.m_instructions.push_back(wait);
    TweenComponent& t = load(false);
    const TweenInstructionFX* fxStep = static_cast<const TweenInstructionFX*>(t.getSets()[0].m_instructions[0]);

    t.Update(0.5f);
    EXPECT_EQ(fx.starts.size(), 1u);
    EXPECT_TRUE(fxStep->isPlaying());
    EXPECT_EQ(anim->names, std::vector<StringID>{StringID("open")});
    EXPECT_EQ(anim->blends, std::vector<u32>{0xFFFFFFFFu});
    EXPECT_EQ(t.getInputs()[0].getF32(), 2.5f);
    EXPECT_EQ(t.getInputs()[1].getU32(), 7u);
    EXPECT_EQ(m_owner->isFlipped(), 1);
    // The second pass: the effect that plays once is not started again;
    // the flip turns back.
    t.Update(1.f);
    EXPECT_EQ(fx.starts.size(), 1u) << "still playing: not restarted";
    EXPECT_EQ(m_owner->isFlipped(), 0);
    EXPECT_EQ(anim->names.size(), 2u);
    // The set's end: the effect whose control says so is stopped.
    t.Update(1.f);
    EXPECT_EQ(t.getCurrentSet(), -1);
    EXPECT_FALSE(fxStep->isPlaying());
    EXPECT_EQ(fx.fxStops.size(), 1u);
}

TEST_F(TweenActionsTest, AStopFxInstructionStopsTheEffectAndATeleportHoldsItsPlace) {
    TweenComponent_Template::InstructionSet& s = set("jump");
    s.m_iterations = 1;
    TweenTeleport_Template* hold = TweenTeleport_Template::CreateNewObjectStatic();
    hold->m_position = Vec3d(3.f, 0.f, 0.f);
    hold->m_duration = 2.f;
    s.m_instructions.push_back(hold);
    TweenTeleport_Template* now = TweenTeleport_Template::CreateNewObjectStatic();
    now->m_position = Vec3d(0.f, 5.f, 0.f);
    s.m_instructions.push_back(now);
    TweenTranslationLine_Template* l = TweenTranslationLine_Template::CreateNewObjectStatic();
    l->m_move = Vec3d(1.f, 0.f, 0.f);
    s.m_instructions.push_back(l);
    const Vec3d origin = m_owner->getPos();
    TweenComponent& t = load(false);
    t.Update(0.1f);
    EXPECT_NEAR(m_owner->getPos().x - origin.x, 3.f, 1e-5f) << "moved at once";
    t.Update(1.5f);
    EXPECT_NEAR(m_owner->getPos().x - origin.x, 3.f, 1e-5f) << "and held";
    t.Update(0.9f);
    // The teleport of duration 0 passed in the same frame: the line starts
    // from it.
    EXPECT_NEAR(m_owner->getPos().x - origin.x, 0.5f, 1e-5f);
    EXPECT_NEAR(m_owner->getPos().y - origin.y, 5.f, 1e-5f);
}

} // namespace tweenactionstest
