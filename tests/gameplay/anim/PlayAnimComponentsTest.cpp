/*
 * Checks how animation components turn an angle or a touch into a cursor between 0 and 1, and that
 * each template in the registration table leads to its component. The cursor arithmetic is tested
 * on its own, without an actor. The tests with an actor then add a display component first and
 * load the component under test after it, so that the two can connect. Values reach the animation
 * by a pull: the display component's input hook calls back into the component, which writes its
 * position and time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/anim/AnimTriggeredComponent.h"
#include "gameplay/anim/EventReceivePlayAnimComponent.h"
#include "gameplay/anim/PlayAnimBasedOnBoneAngleComponent.h"
#include "gameplay/anim/PlayAnimOnEventReceiveComponent.h"
#include "gameplay/anim/PlayAnimOnTouchPolylineComponent.h"
#include "gameplay/anim/PlayAnimOnWeightChangeComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/anim/SynchronizedAnimComponent.h"
#include "gameplay/anim/ToggleAnimOnEventComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace ZOK {
namespace playanimtest {

constexpr f32 kPi = 3.14159265f;

// --- bone angle ---------------------------------------------------------------

TEST(PlayAnimBasedOnBoneAngleTest, CursorsAcrossTheRangeAndAroundPi) {
    // Each row gives a bone angle, the two ends of the range and the cursor expected. From 3pi/4
    // to -3pi/4 the shorter arc is pi/2 long and crosses pi, so a bone at pi lies pi/4 along it,
    // at 0.5, and one at -pi + 0.1 lies at about 0.564. Angles outside the range take the nearer
    // end, as -0.3 gives 0 and 2.0 gives 1.
    const struct {
        f32 bone, min, max;
        f32 cursor;
    } cases[] = {
        {0.f, 0.f, kPi / 2, 0.f},
        {kPi / 4, 0.f, kPi / 2, 0.5f},
        {kPi / 2, 0.f, kPi / 2, 1.f},
        {-0.3f, 0.f, kPi / 2, 0.f},             // below the range
        {2.f, 0.f, kPi / 2, 1.f},               // above it
        {kPi / 4, kPi / 2, 0.f, 0.5f},          // a falling range
        {kPi, 3 * kPi / 4, -3 * kPi / 4, 0.5f}, // crosses +-pi along the shorter arc
        {-kPi + 0.1f, 3 * kPi / 4, -3 * kPi / 4, (kPi / 4 + 0.1f) / (kPi / 2)},
        {kPi / 4 + 2 * kPi, 0.f, kPi / 2, 0.5f}, // a bone angle a turn away
    };
    for (const auto& c : cases) {
        // Starts outside 0..1, so a call that returned true without writing a cursor would be
        // noticed.
        f32 cursor = -1.f;
        ASSERT_TRUE(PlayAnimBasedOnBoneAngleComponent::cursorFor(c.bone, c.min, c.max, cursor)) << c.bone;
        EXPECT_NEAR(cursor, c.cursor, 1e-4f) << c.bone << " in " << c.min << ".." << c.max;
    }
    // Equal ends leave no width to divide by. The call answers false and must leave the caller's
    // value alone, so the last cursor can go on being used.
    f32 cursor = 0.25f;
    EXPECT_FALSE(PlayAnimBasedOnBoneAngleComponent::cursorFor(1.f, 0.5f, 0.5f, cursor)) << "equal angles";
    EXPECT_EQ(cursor, 0.25f);
}

TEST(PlayAnimBasedOnBoneAngleTest, AnUnloadedSkeletonLeavesTheCursorAndTheRecordIsPositional) {
    PlayAnimBasedOnBoneAngleComponent_Template tpl;
    tpl.m_boneName = StringID("arm");
    Actor actor;
    AnimLightComponent* light = new AnimLightComponent();
    actor.addComponent(light);
    PlayAnimBasedOnBoneAngleComponent* c = new PlayAnimBasedOnBoneAngleComponent();
    c->setTemplate(&tpl);
    actor.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    EventAnimUpdated e;
    c->onEvent(&e); // no skeleton: nothing happens

    ArchiveMemory out;
    {
        // The serializer's scope closes before the size is read, so it is finished with the
        // archive by then.
        CSerializerObjectBinary s(&out);
        tpl.Serialize(&s, ESerializeFlag_DataWrite);
    }
    // Twelve bytes without names or tags: a reader depends on the order of the fields, so changing
    // that order breaks existing records.
    ASSERT_EQ(out.getSize(), 12u);
    PlayAnimBasedOnBoneAngleComponent_Template copy;
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    copy.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_EQ(copy.m_boneName, tpl.m_boneName);
    // The maximum angle was not set above, so this is the template's default of pi/2 after a trip
    // through the archive.
    EXPECT_FLOAT_EQ(copy.m_maxAngle.ToRadians(), 1.5707964f);
}

// --- touch polyline -----------------------------------------------------------

TEST(PlayAnimOnTouchPolylineTest, ATouchedPlatformReachesTheEndAfter81Updates) {
    PlayAnimOnTouchPolylineComponent_Template tpl;
    PlayAnimOnTouchPolylineComponent c;
    c.setTemplate(&tpl);
    // advance() needs neither an actor nor a polyline, since the touch is passed in as a flag. The
    // limit of 200 keeps the loop from running on if the end is not reached.
    int frames = 0;
    while (c.getAnimPos() < 1.f && frames < 200) {
        c.advance(1.f / 60.f, true);
        ++frames;
    }
    // 81 updates of 1/60 s are 1.35 s. The count depends on the template's defaults, so changing
    // those changes this number.
    EXPECT_EQ(frames, 81);
    for (int i = 0; i < 600; ++i)
        c.advance(1.f / 60.f, true);
    EXPECT_FLOAT_EQ(c.getAnimPos(), 1.f);
    // Only the position is held at 1. The speed goes on approaching 5/6 while the touch lasts, so
    // a released platform first has to lose that speed.
    EXPECT_NEAR(c.getAnimSpeed(), 5.f / 6.f, 1e-3f) << "the speed is not reset at the bound";
    // Released: it falls back, held at 0.
    for (int i = 0; i < 600; ++i)
        c.advance(1.f / 60.f, false);
    EXPECT_FLOAT_EQ(c.getAnimPos(), 0.f);
}

TEST(PlayAnimOnTouchPolylineTest, TheInputsAreFedThroughTheAnimatedComponent) {
    PlayAnimOnTouchPolylineComponent_Template tpl;
    Actor actor;
    AnimatedComponent* anim = new AnimatedComponent();
    // The order matters to the checks below: the position is input 0 and the time is input 1.
    anim->getInputs().push_back(Input(StringID("AnimPos"), InputType_F32));
    anim->getInputs().push_back(Input(StringID("Time"), InputType_F32));
    actor.addComponent(anim);
    PlayAnimOnTouchPolylineComponent* c = new PlayAnimOnTouchPolylineComponent();
    c->setTemplate(&tpl);
    actor.addComponent(c);
    c->onActorLoaded(Pickable::HotReloadType(0));
    // Loading makes the component the input provider of the animated component, which must
    // therefore be on the actor already.
    EXPECT_EQ(anim->getUpdateAnimInput(), c);
    c->Update(0.5f); // no polyline component: time only
    // This moves the position but not the time, so the Time input stays at the 0.5 gathered by
    // Update.
    c->advance(0.5f, true);
    // Calls the hook the way the animated component holds it. The inputs are compared after this
    // call, which is what writes them.
    anim->getUpdateAnimInput()->updateAnimInput();
    EXPECT_FLOAT_EQ(anim->getInputs()[1].getF32(), 0.5f);
    EXPECT_FLOAT_EQ(anim->getInputs()[0].getF32(), c->getAnimPos());
    EXPECT_GT(c->getAnimPos(), 0.f);
}

// --- registration -------------------------------------------------------------

TEST(PlayAnimRegistrationTest, TheGameplayFillersMakeTheComponentsAndTemplates) {
    ObjectFactory components, templates;
    GameplayFactoryFiller::fillGameplayComponents(components);
    GameplayFactoryFiller::fillTemplateComponents(templates);
    // Each pair holds a template's class id and that of the component it must make. A new
    // component needs its pair here and an entry in both fillers.
    const u32 pairs[][2] = {
        {PlayAnimBasedOnBoneAngleComponent_Template::GetClassCRCStatic(),
         PlayAnimBasedOnBoneAngleComponent::GetClassCRCStatic()},
        {PlayAnimOnTouchPolylineComponent_Template::GetClassCRCStatic(),
         PlayAnimOnTouchPolylineComponent::GetClassCRCStatic()},
        {PlayAnimOnEventReceiveComponent_Template::GetClassCRCStatic(),
         PlayAnimOnEventReceiveComponent::GetClassCRCStatic()},
        {PlayAnimOnWeightChangeComponent_Template::GetClassCRCStatic(),
         PlayAnimOnWeightChangeComponent::GetClassCRCStatic()},
        {ToggleAnimOnEventComponent_Template::GetClassCRCStatic(), ToggleAnimOnEventComponent::GetClassCRCStatic()},
        {AnimTriggeredComponent_Template::GetClassCRCStatic(), AnimTriggeredComponent::GetClassCRCStatic()},
        {EventReceivePlayAnimComponent_Template::GetClassCRCStatic(),
         EventReceivePlayAnimComponent::GetClassCRCStatic()},
        {RenderSimpleAnimComponent_Template::GetClassCRCStatic(), RenderSimpleAnimComponent::GetClassCRCStatic()},
        {SynchronizedAnimComponent_Template::GetClassCRCStatic(), SynchronizedAnimComponent::GetClassCRCStatic()},
    };
    for (const auto& p : pairs) {
        std::unique_ptr<TemplateActorComponent> t(templates.CreateObject<TemplateActorComponent>(p[0]));
        ASSERT_NE(t, nullptr);
        // The link is checked both ways: the template names the component's id, the component
        // factory knows that id, and createComponent() returns an object of that class.
        EXPECT_EQ(t->getComponentClassCRC(), p[1]);
        std::unique_ptr<ActorComponent> c(components.CreateObject<ActorComponent>(p[1]));
        EXPECT_NE(c, nullptr);
        std::unique_ptr<ActorComponent> made(t->createComponent());
        EXPECT_EQ(made->GetObjectClassCRC(), p[1]);
    }
}

} // namespace playanimtest
} // namespace ZOK
