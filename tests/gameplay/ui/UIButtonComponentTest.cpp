// The button: its template and placed records, the state table frame by
// frame without animations (the pulse, the return to the selected idle
// state) and with them (each state waits for its animation), the slide towards a selected neighbour's height and back,
// the neighbour shrink, and a button without link component that never slides.
#include "gameplay/ui/UIButtonComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Checks the menu button's records, then its states, slide and shrink on real actors. The input
// hooks put a button into a transient state, and Update moves it on to idle or selected idle, at
// once without animations or when the current one has finished. A linked button also reads its
// neighbours' states in Update, to choose the height it slides to and whether it shrinks. The
// button helper therefore places and loads each button and runs a first update before a test uses
// it.
TEST(UIButtonComponentTest, TemplateRoundTripAndDefaults) {
    UIButtonComponent_Template d;
    EXPECT_EQ(d.m_slideFactor, 0.1f);
    EXPECT_EQ(d.m_pulseAmplitude, 1.5f);
    EXPECT_EQ(d.m_pulseFrequency, 2.f);
    EXPECT_EQ(d.m_scaleBlend, 1.f);
    EXPECT_EQ(d.m_neighbourScale, 0.5f);
    // The class id is the StringID of the class name, so renaming a class would change its id.
    EXPECT_EQ(UIButtonComponent::GetClassCRCStatic(), StringID("UIButtonComponent").getId());
    EXPECT_EQ(UIButtonComponent_Template::GetClassCRCStatic(), StringID("UIButtonComponent_Template").getId());
    UIButtonComponent_Template w;
    // Each value differs from its default, so a field that was not written or read back would show
    // up below.
    w.m_fontHeight = 18.f;
    w.m_slideFactor = 0.25f;
    w.m_textActorPath = Path("ui/button_text.act");
    w.m_pulseAmplitude = 0.2f;
    w.m_pulseFrequency = 1.f;
    w.m_is2D = 1;
    w.m_scaleBlend = 0.5f;
    w.m_neighbourScale = 0.75f;
    const testsupport::Bytes bytes = testsupport::writeRecord(w);
    UIButtonComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_fontHeight, 18.f);
    EXPECT_EQ(back.m_slideFactor, 0.25f);
    EXPECT_EQ(back.m_textActorPath, Path("ui/button_text.act"));
    EXPECT_EQ(back.m_pulseAmplitude, 0.2f);
    EXPECT_EQ(back.m_pulseFrequency, 1.f);
    EXPECT_EQ(back.m_is2D, 1);
    EXPECT_EQ(back.m_scaleBlend, 0.5f);
    EXPECT_EQ(back.m_neighbourScale, 0.75f);
}

TEST(UIButtonComponentTest, PlacedRecordTheBaseUnderTheSceneFlagsThenAlwaysItsOwn) {
    UIButtonComponent w;
    w.setFriendly(String8("ok"));
    w.setTextId(LocalisationId(12));
    w.m_neighbourOffset1 = 0.1f;
    w.m_neighbourOffset2 = -0.2f;
    w.m_shrinkWithNeighbours = 1;
    // Flags 0x8: only the button's four fields (line id, two floats, int).
    const testsupport::Bytes checkpoint = testsupport::writeRecord(w, ESerializeFlags(0x8));
    const testsupport::Bytes placed = testsupport::writeRecord(w, ESerializeFlags(0x80));
    // Both records carry the button's own fields; the extra bytes are the base's, such as the
    // friendly name, which 0x80 lets through and 0x8 does not.
    EXPECT_GT(placed.size(), checkpoint.size());
    UIButtonComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, placed).failed);
    EXPECT_EQ(back.getFriendly(), String8("ok"));
    EXPECT_EQ(back.getTextId(), LocalisationId(12));
    EXPECT_EQ(back.m_neighbourOffset1, 0.1f);
    EXPECT_EQ(back.m_neighbourOffset2, -0.2f);
    EXPECT_EQ(back.m_shrinkWithNeighbours, 1);
    testsupport::Bytes cut = placed;
    // One byte short, the last field cannot be read whole, and the reader must report a failure
    // instead of accepting a partial record.
    cut.resize(cut.size() - 1);
    UIButtonComponent broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

// An animation component whose sub-animations are named by the test and
// whose current animation finishes when the test says so.
const char* uiButtonTestAnimationName(UIButtonComponent::ButtonState state) {
    return UIButtonComponent::animationName(state);
}

// Stands in for the animation player: setAnim only logs the name, and the finished flag is the
// test's to set, so a state can be held in its animation for as many updates as needed.
class UIButtonTest_Light : public AnimLightComponent {
public:
    void setAnim(const StringID& name, u32) override { m_played.push_back(name); }
    bool isAnimToPlayFinished() const override { return m_finished; }
    std::vector<StringID> m_played;
    bool m_finished = false;
};

class UIButtonTest : public ::testing::Test {
protected:
    UIButtonTest() { m_gfx.setResolution(1280, 720); }
    // A loaded button on its own actor; with a link component it slides.
    UIButtonComponent* button(Actor& actor, f32 relY, bool linked) {
        actor.enable();
        // Added before the button, so the link component is already on the actor when
        // onActorLoaded runs.
        if (linked)
            zoktest::addLoadedComponent<LinkComponent>(actor, m_linkTpl);
        UIButtonComponent* b = static_cast<UIButtonComponent*>(m_tpl.createComponent());
        b->setTemplate(&m_tpl);
        // Must come before the first update: that one records this height as the initial
        // placement, to which the button later slides back.
        b->setRelativePos(Vec2d(0.5f, relY));
        actor.addComponent(b);
        b->onActorLoaded(Pickable::HotReloadType(0));
        b->Update(0.f); // the first update records the initial placement
        return b;
    }
    // The three actors come last and so are destroyed first, while the template their buttons
    // point to and the managers still exist.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids};
    ObjectIdServer m_objectIds;
    GFXAdapter m_gfx;
    UIMenuManager m_menus;
    UIButtonComponent_Template m_tpl;
    LinkComponent_Template m_linkTpl;
    Actor m_a, m_b, m_c;
};

TEST_F(UIButtonTest, ALoadedButtonsActorIsAlwaysVisible) {
    ASSERT_FALSE(m_a.hasFlag(Pickable::Flag_AlwaysVisible));
    button(m_a, 0.5f, false);
    EXPECT_TRUE(m_a.hasFlag(Pickable::Flag_AlwaysVisible)) << "no camera culling for a menu's button";
}

TEST_F(UIButtonTest, WithoutAnimationsTheStatesSettleInOneFrame) {
    m_tpl.m_pulseAmplitude = 0.5f;
    m_tpl.m_pulseFrequency = 1.f;
    UIButtonComponent* b = button(m_a, 0.5f, false);
    EXPECT_EQ(b->getButtonState(), UIButtonComponent::State_Idle);
    EXPECT_EQ(b->getPulseTime(), 0.f) << "the first update does not advance the pulse";
    // The pulse is computed from the time before this step is added, so the next update works with
    // 0.25.
    b->Update(0.25f);
    EXPECT_EQ(b->getPulseTime(), 0.25f);
    // Pressed: one pulse at the running time, then the selected idle state.
    b->onPressed();
    EXPECT_EQ(b->getButtonState(), UIButtonComponent::State_Pressed);
    b->Update(0.125f);
    // A quarter of a period at 1 Hz: 1 + 0.5 x sin(pi / 2) = 1.5. Had the 0.125 been added first,
    // the sine would be taken at 0.375.
    EXPECT_NEAR(b->getPulseValue(), 1.f + 0.5f * std::sin(2.f * 3.14159265f * 0.25f), 1e-5f);
    EXPECT_EQ(b->getButtonState(), UIButtonComponent::State_IdleSelected);
    // The time goes back to 0 on the change of state and this frame's 0.125 is added afterwards,
    // so it does not read 0.375.
    EXPECT_EQ(b->getPulseTime(), 0.125f) << "restarted on entering the selected idle state";
    b->Update(0.125f);
    EXPECT_NEAR(b->getPulseValue(), 1.f + 0.5f * std::sin(2.f * 3.14159265f * 0.125f), 1e-5f) << "keeps pulsing";
    // Rolled out: idle at once; rolled over: selected idle at once; released too.
    const struct {
        void (UIButtonComponent::*hook)();
        UIButtonComponent::ButtonState entered, settled;
    } table[] = {
        {&UIButtonComponent::onRollout, UIButtonComponent::State_Rollout, UIButtonComponent::State_Idle},
        {&UIButtonComponent::onRollover, UIButtonComponent::State_Rollover, UIButtonComponent::State_IdleSelected},
        {&UIButtonComponent::onReleased, UIButtonComponent::State_Released, UIButtonComponent::State_IdleSelected},
    };
    // The hook changes the state at once and a single update settles it, because without an
    // animation component there is nothing to wait for.
    for (const auto& row : table) {
        (b->*row.hook)();
        EXPECT_EQ(b->getButtonState(), row.entered);
        b->Update(0.1f);
        EXPECT_EQ(b->getButtonState(), row.settled);
    }
    EXPECT_EQ(b->getAnimIndex(), -1) << "no animation component: nothing played";
    EXPECT_EQ(m_a.getScale(), Vec2d(1.f, 1.f)) << "no shrink without neighbours";
}

TEST_F(UIButtonTest, WithAnimationsEachStateWaitsForItsAnimation) {
    m_a.enable();
    auto* light = new UIButtonTest_Light();
    // Added before the button is loaded, so that the button finds it; the getAnimLight check below
    // confirms this.
    m_a.addComponent(light);
    // Sized up front: the set is given the address of each element, and a vector growing in the
    // loop could move them.
    std::vector<SubAnim_Template> names(6);
    const char* animNames[] = {"idle", "rollover", "rollout", "release", "press", "idle_selected"};
    for (u32 i = 0; i < 6; ++i) {
        names[i].m_name = StringID(animNames[i]);
        light->getSubAnimSet().addSubAnim(&names[i]);
    }
    UIButtonComponent* b = button(m_a, 0.5f, false);
    ASSERT_EQ(b->getAnimLight(), light);
    const struct {
        void (UIButtonComponent::*hook)();
        UIButtonComponent::ButtonState entered, settled;
        const char* anim;
    } table[] = {
        {&UIButtonComponent::onRollover, UIButtonComponent::State_Rollover, UIButtonComponent::State_IdleSelected,
         "rollover"},
        {&UIButtonComponent::onPressed, UIButtonComponent::State_Pressed, UIButtonComponent::State_IdleSelected,
         "press"},
        {&UIButtonComponent::onReleased, UIButtonComponent::State_Released, UIButtonComponent::State_IdleSelected,
         "release"},
        {&UIButtonComponent::onRollout, UIButtonComponent::State_Rollout, UIButtonComponent::State_Idle, "rollout"},
    };
    for (const auto& row : table) {
        // Reset before the hook, so that the animation it starts counts as still playing and the
        // two updates below must leave the state alone.
        light->m_finished = false;
        (b->*row.hook)();
        EXPECT_EQ(light->m_played.back(), StringID(row.anim)) << row.anim;
        EXPECT_EQ(b->getAnimName(), StringID(row.anim));
        b->Update(0.1f);
        b->Update(0.1f);
        EXPECT_EQ(b->getButtonState(), row.entered) << row.anim << ": waits while its animation plays";
        light->m_finished = true;
        b->Update(0.1f);
        EXPECT_EQ(b->getButtonState(), row.settled) << row.anim;
        // Settling is a change of state too, so it starts the animation of the idle state it
        // reaches.
        EXPECT_EQ(light->m_played.back(), StringID(uiButtonTestAnimationName(row.settled)));
    }
    EXPECT_EQ(b->getPulseValue(), 1.f) << "no pulse with animations";
    // A name the set lacks changes nothing.
    b->changeAnimation(StringID("missing"));
    // The last row rolled out and settled in idle, so that name is still the current one.
    EXPECT_EQ(b->getAnimName(), StringID("idle"));
}

TEST_F(UIButtonTest, SlidesToASelectedNeighbourAndBackAndShrinks) {
    UIButtonComponent* a = button(m_a, 0.8f, true);
    UIButtonComponent* first = button(m_b, 0.2f, false);
    UIButtonComponent* second = button(m_c, 0.3f, false);
    // The order matters: the first neighbour goes with m_neighbourOffset1, the second with
    // m_neighbourOffset2.
    a->setNeighbours(ActorRef(&m_b), ActorRef(&m_c));
    a->m_neighbourOffset1 = 0.2f;
    a->m_neighbourOffset2 = -0.1f;
    EXPECT_FLOAT_EQ(a->getTargetPos(), 0.8f) << "no neighbour selected: the initial height";
    second->changeState(UIButtonComponent::State_IdleSelected);
    // Equals 0.5 plus the second offset of -0.1. The first neighbour's 0.7 below is likewise 0.5
    // plus 0.2.
    EXPECT_FLOAT_EQ(a->getTargetPos(), 0.4f);
    first->changeState(UIButtonComponent::State_Rollover);
    // Both neighbours are selected now, the first by rollover and the second by selected idle, so
    // the order of the tests decides.
    EXPECT_FLOAT_EQ(a->getTargetPos(), 0.7f) << "the first neighbour is tested first";
    a->Update(0.f);
    // One tenth of the way, the default slide factor: 0.8 - 0.1 x 0.1 = 0.79. The step is taken
    // per update and not per second, as it happens even with a frame time of 0.
    EXPECT_FLOAT_EQ(a->getRelativePos().y, 0.8f + (0.7f - 0.8f) * 0.1f);
    EXPECT_EQ(a->getRelativePos().x, 0.5f) << "x never changes";
    // Shrink: both flags needed.
    EXPECT_EQ(a->updateMinActorScale(), 1.f);
    a->m_shrinkWithNeighbours = 1;
    EXPECT_EQ(a->updateMinActorScale(), 1.f) << "the neighbour's own flag is needed";
    first->m_shrinkWithNeighbours = 1;
    // The default neighbour scale. It applies when a selected neighbour and this button both have
    // the flag set.
    EXPECT_EQ(a->updateMinActorScale(), 0.5f);
    a->Update(0.f);
    // The default scale blend of 1 brings the actor to the new scale in a single update; a smaller
    // blend would need more.
    EXPECT_EQ(m_a.getScale(), Vec2d(0.5f, 0.5f));
    // Neighbours back to idle: slides back to its initial height, full size.
    first->changeState(UIButtonComponent::State_Idle);
    // Rollout does not count as selected, so the target is the initial height again although this
    // neighbour has not settled in idle.
    second->changeState(UIButtonComponent::State_Rollout);
    // Read again here because the update in the shrink check also moved the button, from 0.79 to
    // 0.781.
    const f32 before = a->getRelativePos().y;
    a->Update(0.f);
    EXPECT_FLOAT_EQ(a->getRelativePos().y, before + (0.8f - before) * 0.1f);
    EXPECT_EQ(m_a.getScale(), Vec2d(1.f, 1.f));
    // The unlinked neighbour never slides, even when selected.
    first->changeState(UIButtonComponent::State_IdleSelected);
    first->Update(0.f);
    // It has no link component, so its height stays the one it was placed at.
    EXPECT_EQ(first->getRelativePos().y, 0.2f);
}

} // namespace
