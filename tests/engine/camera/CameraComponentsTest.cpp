// The camera components on actors of an active scene: base and fixed
// cameras with the director, modifier zones (box, strips, extensions, the
// director's choice of zone), and the two together end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/BaseCameraComponent.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/CameraEvents.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// One step of a 60 Hz clock, so 60 calls of frames() or of a zone's Update() make one second in
// the worked times below.
constexpr f32 CameraFrameTime = 1.f / 60.f;

// Joins the actor fixture to a director, an event manager and an active scene. A test places an
// actor first, adds a camera or a zone to it, and then steps the director by hand with frames().
class CameraComponentsTest : public actortest::ActorFixture {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        // Actors take registrations for the event classes their factory knows.
        m_actors->getEventsFactory().RegisterObject<EventPause>();
        m_events = EventManager::create();
        m_director.reset(new CameraControllerManager());
        m_scene.reset(new Scene());
        m_scene->setActive(1);
    }
    void TearDown() override {
        // Teardown runs against the order of SetUp(): the scene goes while the director and the
        // event manager are still there, and the base fixture closes last.
        m_scene.reset();
        m_director.reset();
        EventManager::destroy();
        View::deleteAll();
        actortest::ActorFixture::TearDown();
    }
    // A loaded actor of the scene (of a template without components) at a
    // place, with a scale and an angle.
    Actor* place(Vec3d pos, Vec2d scale = Vec2d(1.f, 1.f), f32 angle = 0.f) {
        // gtest builds a new fixture object for each test, so the flag starts false each time and
        // the template is written once per test, however many actors are placed.
        if (!m_templateWritten) {
            putActorTemplate("actors/camera_test.act", {});
            m_templateWritten = true;
        }
        Actor* actor = Actor::CreateNewObjectStatic();
        actor->setTemplatePath(Path("actors/camera_test.act"));
        // Registration is only queued until processRegisterPending() runs, so both calls come
        // before onLoaded().
        m_scene->registerPickable(actor);
        m_scene->processRegisterPending();
        actor->onLoaded(Pickable::HotReload_None);
        // The transform is set after the load but before the caller adds a component. Components
        // added through fixedCamera() or zone() therefore load with the actor's final place, scale
        // and angle.
        actor->setPos(pos);
        actor->setScale(scale);
        actor->setAngle(angle);
        return actor;
    }
    FixedCameraComponent* fixedCamera(Actor* actor, const FixedCameraComponent_Template& tpl) {
        return zoktest::addLoadedComponent<FixedCameraComponent>(*actor, tpl);
    }
    // Does by hand what the loading helper does for cameras, because the instance values must go
    // in between setTemplate() and onActorLoaded(). The load is what corrects these values and
    // builds the boxes and copier lists from them, so a value written later would miss that step.
    CameraModifierComponent* zone(Actor* actor, const CameraModifierComponent_Template& tpl,
                                  const CamModifier& modifier = CamModifier(),
                                  const CamModifierOverride& mask = CamModifierOverride()) {
        CameraModifierComponent* c = static_cast<CameraModifierComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        c->getCamModifier() = modifier;
        // Assigning the mask copies the whole override, its m_template pointer included. The
        // component's own pointer is saved and put back, or the mask's would replace it.
        const CamModifierOverride_Template* keep = c->getCamModifierOverride().m_template;
        c->getCamModifierOverride() = mask;
        c->getCamModifierOverride().m_template = keep;
        actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    // Steps the director alone. Actors and zones are not updated here, so what changes over these
    // frames comes from the director and from what it calls.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            m_director->onEndUpdateProcess(CameraFrameTime);
    }

    bool m_templateWritten = false;
    EventManager* m_events = nullptr;
    std::unique_ptr<CameraControllerManager> m_director;
    std::unique_ptr<Scene> m_scene;
};

// --- base and fixed cameras ---

TEST_F(CameraComponentsTest, TheCameraTemplatesRecords) {
    FixedCameraComponent_Template tpl;
    // startAsMainCamera 0, blendSpeed 0.05, blendSmoothing 0.03, depth 10.
    const Bytes bytes = testsupport::writeRecord(tpl);
    // The record is four fields of four bytes, big-endian, with the int flag first and the three
    // floats after it in declaration order.
    Bytes expected;
    testsupport::putBE32(expected, 0);
    for (f32 v : {0.05f, 0.03f, 10.f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(bytes, expected);
    FixedCameraComponent_Template back;
    Bytes changed = expected;
    // Byte 3 is the lowest byte of the big-endian flag, so the bytes 00 00 00 01 read back as 1.
    changed[3] = 1;
    ASSERT_FALSE(testsupport::readRecord(back, changed).failed);
    EXPECT_EQ(back.m_startAsMainCamera, 1);
    // createComponent() hands over a new object, which the unique_ptr deletes since no actor takes
    // it.
    std::unique_ptr<ActorComponent> made(back.createComponent());
    EXPECT_EQ(made->GetObjectClassCRC(), FixedCameraComponent::GetClassCRCStatic());
    // IsClassCRC() also accepts a base class, while GetObjectClassCRC() gives the exact class. The
    // template passes the same base check below.
    EXPECT_TRUE(made->IsClassCRC(BaseCameraComponent::GetClassCRCStatic()));
    EXPECT_TRUE(back.IsClassCRC(BaseCameraComponent_Template::GetClassCRCStatic()));
}

TEST_F(CameraComponentsTest, TwoCamerasStartingAsMainAndTheHandOver) {
    FixedCameraComponent_Template tpl;
    tpl.m_startAsMainCamera = 1;
    tpl.m_depth = 15.f;
    Actor* first = place(Vec3d(0.f, 2.f, 0.f));
    Actor* second = place(Vec3d(10.f, 0.f, 0.f));
    // Each load with m_startAsMainCamera set puts its camera on the director's main stack, so the
    // order of these two lines decides which one ends up main.
    FixedCameraComponent* a = fixedCamera(first, tpl);
    FixedCameraComponent* b = fixedCamera(second, tpl);
    EXPECT_EQ(m_director->getMainCameraController(), b) << "the last loaded is main";
    EXPECT_EQ(m_director->getMainControllers().size(), 2u) << "both stay in the stack";
    frames(1);
    // A fixed camera stands at its actor's place moved by m_depth along z: (10, 0, 0) with depth
    // 15 gives (10, 0, 15). Nothing of the first camera is mixed in, although the template keeps
    // its slow default blend.
    EXPECT_EQ(m_director->getCameraPosition(), Vec3d(10.f, 0.f, 15.f));
    EXPECT_EQ(a->getCameraFocale(), ICameraController::DefaultFocale);

    // A camera outside the stack leaving it changes nothing.
    FixedCameraComponent_Template plain;
    // This camera keeps m_startAsMainCamera at 0, so it never entered the stack, and asking it to
    // step down must leave both entries and the main one alone.
    FixedCameraComponent* c = fixedCamera(place(Vec3d(-5.f, 0.f, 0.f)), plain);
    c->setAsMainCamera(0);
    EXPECT_EQ(m_director->getMainCameraController(), b);
    EXPECT_EQ(m_director->getMainControllers().size(), 2u);

    // Destroying the main camera hands over at once.
    second->ClearComponents(1, 0);
    // No frame has run since the components were cleared, so the hand-over happens in the removal
    // itself. From here on b points to a destroyed component.
    EXPECT_EQ(m_director->getMainCameraController(), a);
    frames(1);
    EXPECT_EQ(m_director->getCameraPosition(), Vec3d(0.f, 2.f, 15.f));

    // The fixed camera follows its actor.
    first->setPos(Vec3d(3.f, 4.f, 1.f));
    frames(1);
    // The place is read anew each frame: z is the actor's 1 plus the depth of 15.
    EXPECT_EQ(m_director->getCameraPosition(), Vec3d(3.f, 4.f, 16.f));
}

// --- modifier zones ---

TEST_F(CameraComponentsTest, ZoneBoxesAreTrimmedTo16By9WhenClose) {
    // A box is trimmed only when it is close to 16:9. For 32 by 17 the matching width is 17 * 16 /
    // 9 = 30.22, an excess of 1.78, and the box stays. For 16.5 by 9 it is 16, an excess of 0.5,
    // and the box is cut. A box that is too tall loses height instead: 16 wide allows 9, so 9.5
    // becomes 9.
    const struct {
        const char* name;
        f32 w, h;
        f32 expectedW, expectedH;
    } cases[] = {
        {"32 by 17: 1.78 too wide, left alone", 32.f, 17.f, 32.f, 17.f},
        {"16.5 by 9: 0.25 off each side", 16.5f, 9.f, 16.f, 9.f},
        {"16 by 9.5: trimmed in height", 16.f, 9.5f, 16.f, 9.f},
        {"no height", 4.f, 0.f, 4.f, 0.f},
    };
    for (const auto& c : cases) {
        // The box is centred on the origin, so the centre check below fails if the trimming takes
        // more from one side than from the other.
        AABB box(Vec2d(-0.5f * c.w, -0.5f * c.h), Vec2d(0.5f * c.w, 0.5f * c.h));
        CameraModifierComponent::tryToSetAABBToRatio16By9(box);
        EXPECT_NEAR(box.m_max.x - box.m_min.x, c.expectedW, 1e-4f) << c.name;
        EXPECT_NEAR(box.m_max.y - box.m_min.y, c.expectedH, 1e-4f) << c.name;
        EXPECT_NEAR(box.getCenter().x, 0.f, 1e-5f) << c.name;
    }
    CameraModifierComponent_Template tpl;
    // The scale is the zone's size. The size 32 by 17 is the case left alone above, so the
    // expected corners are the plain halves, 16 and 8.5.
    Actor* actor = place(Vec3d(0.f, 0.f, 0.f), Vec2d(-32.f, 17.f));
    zone(actor, tpl);
    EXPECT_EQ(actor->getAABB().m_min, Vec2d(-16.f, -8.5f)) << "a negative scale swaps the corners";
    EXPECT_EQ(actor->getAABB().m_max, Vec2d(16.f, 8.5f));
}

TEST_F(CameraComponentsTest, BorderStripsFollowTheMapDirection) {
    CameraModifierComponent_Template tpl;
    CamModifier m;
    m.m_borderBlendingEntry = -6.f; // stored back as 6
    m.m_borderBlendingExit = 6.f;
    // Rotated by 90 degrees: the level runs up, entered from the bottom.
    CameraModifierComponent* up = zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(40.f, 10.f), 0.5f * MTH_PI), tpl, m);
    EXPECT_NEAR(up->getMapDirection().x, 0.f, 1e-6f);
    EXPECT_NEAR(up->getMapDirection().y, 1.f, 1e-6f);
    EXPECT_TRUE(up->hasBorderBlending());
    // The stored width keeps its 6. The cut to 5, needed because 6 + 6 exceeds the height of 10,
    // shows only in the weights.
    EXPECT_EQ(up->getCamModifier().m_borderBlendingEntry, 6.f);
    AABB outside;
    // The weight is the distance from the strip's edge divided by the strip's width of 5, limited
    // to 1. At y = -2.5 that is 2.5 / 5 = 0.5, and at y = 4 it is 1 / 5 = 0.2 from the top. Only
    // the position along the map direction counts, so x = -30 still gives 1 although it lies
    // outside the box.
    const struct {
        const char* name;
        Vec2d pos;
        f32 weight;
    } cases[] = {
        {"bottom edge (6 and 6 in 10 became 5 and 5)", Vec2d(0.f, -5.f), 0.f},
        {"inside the bottom strip", Vec2d(0.f, -2.5f), 0.5f},
        {"the middle: the strips meet", Vec2d(0.f, 0.f), 1.f},
        {"inside the top strip", Vec2d(3.f, 4.f), 0.2f},
        {"beyond the left edge: no side strip", Vec2d(-30.f, 0.f), 1.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(up->getBorderBlending(c.pos, outside, 0), c.weight, 1e-5f) << c.name;
    // With the last argument at 1 the call also fills the box just beyond the edge of the strip
    // the point is in. Here that box is 1 high and starts 0.01 below the bottom edge, from -6.01
    // to -5.01, and spans the zone's width.
    up->getBorderBlending(Vec2d(1.f, -4.f), outside, 1);
    EXPECT_NEAR(outside.m_min.y, -5.f - 1.01f, 1e-5f);
    EXPECT_NEAR(outside.m_max.y, -5.f - 0.01f, 1e-5f);
    EXPECT_EQ(outside.m_min.x, -20.f);

    // A zone with a mirrored scale runs left: the entry strip is on the right.
    CamModifier entryOnly;
    entryOnly.m_borderBlendingEntry = 2.f;
    CameraModifierComponent* left = zone(place(Vec3d(100.f, 0.f, 0.f), Vec2d(-20.f, 20.f)), tpl, entryOnly);
    EXPECT_EQ(left->getMapDirection(), Vec2d(-1.f, 0.f));
    // The box runs from x = 90 to 110. The point 109 is 1 inside the right edge, halfway through
    // the entry strip of 2, while 91 is as near to the left edge, where the exit width is 0 and no
    // strip lies.
    EXPECT_NEAR(left->getBorderBlending(Vec2d(109.f, 0.f), outside, 0), 0.5f, 1e-5f);
    EXPECT_EQ(left->getBorderBlending(Vec2d(91.f, 0.f), outside, 0), 1.f);
}

TEST_F(CameraComponentsTest, AZoneWithoutImposedEdgesHasNoConstraintNorExtension) {
    CameraModifierComponent_Template tpl;
    CamModifier m;
    m.m_constraintExtendedLeft.m_offset = 3.f;
    m.m_zoneNeutral = Vec2d(-1.f, 2.f);
    CamModifierOverride none;
    // These five flags decide whether the zone imposes its edges and the view match. With all of
    // them at 0 the load drops the extension offset of 3, since there is no edge left to extend.
    none.m_constraintLeftIsActive = none.m_constraintRightIsActive = 0;
    none.m_constraintTopIsActive = none.m_constraintBottomIsActive = none.m_constraintMatchView = 0;
    CameraModifierComponent* z = zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(16.f, 9.f)), tpl, m, none);
    EXPECT_FALSE(z->hasConstraint());
    EXPECT_EQ(z->getCamModifier().m_constraintExtendedLeft.m_offset, 0.f);
    EXPECT_EQ(z->getCamModifier().m_zoneNeutral, Vec2d(0.f, 2.f)) << "negative margins become 0";
    EXPECT_TRUE(z->getCamModifierUpdate().m_modifierUpdates.empty());

    // The same modifier with the default mask keeps its edges, so the offset survives and the
    // copier list has five entries, as many as the flags cleared above.
    CameraModifierComponent* imposed = zone(place(Vec3d(50.f, 0.f, 0.f), Vec2d(16.f, 9.f)), tpl, m);
    EXPECT_TRUE(imposed->hasConstraint());
    EXPECT_EQ(imposed->getCamModifier().m_constraintExtendedLeft.m_offset, 3.f);
    EXPECT_EQ(imposed->getCamModifier().m_constraintExtendedLeft.m_timeToDecrease, 5.f);
    EXPECT_EQ(imposed->getCamModifierUpdate().m_modifierUpdates.size(), 5u);
}

// Follows one edge through Idle, Extending, Holding, Returning and back to Idle, with a push
// during the hold and another during the return, then checks the two calls that skip the timing.
TEST_F(CameraComponentsTest, TheExtensionStateMachineOverTime) {
    typedef CameraModifierComponent::ExtendedParams P;
    CameraModifierComponent_Template tpl;
    CamModifier m;
    m.m_constraintExtendedLeft.m_offset = 4.f;  // increase 1 s, hold 5 s, return max(2, 5) = 5 s
    m.m_constraintExtendedRight.m_offset = 0.f; // no extension
    CameraModifierComponent* z = zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(16.f, 9.f)), tpl, m);
    // Turns seconds into whole updates, 0.5 s into 30. The quotient is rounded because a float
    // division that lands just under 30 would otherwise lose a frame.
    auto run = [&](f32 seconds) {
        for (int i = 0; i < int(std::lround(seconds / CameraFrameTime)); ++i)
            z->Update(CameraFrameTime);
    };
    // A reference into the zone, so each later check of left sees the state after the latest
    // update or push.
    const P& left = z->getExtendedParams(CameraModifierComponent::Left);

    z->setConstraintExtendedRight(2.f);
    EXPECT_EQ(z->getExtendedParams(CameraModifierComponent::Right).m_state, P::Idle)
        << "an edge without an extension ignores the push";

    z->setConstraintExtendedLeft(1.f);
    EXPECT_EQ(left.m_state, P::Extending);
    // The cursor starts at the pushed distance as a share of the offset, 1 / 4 = 0.25, not at
    // zero.
    EXPECT_EQ(left.m_cursor, 0.25f);
    run(0.5f);
    EXPECT_GT(z->getExtensionCurMin().x, 0.f);
    EXPECT_LT(z->getExtensionCurMin().x, 4.f);
    run(0.5f);
    EXPECT_EQ(left.m_state, P::Holding);
    EXPECT_NEAR(z->getExtensionCurMin().x, 4.f, 1e-3f);
    // The zone's left edge is at -8, half of its width of 16, and the extension moves it a further
    // 4 outwards.
    EXPECT_NEAR(z->getModifierAABBCur().m_min.x, -8.f - 4.f, 1e-3f);
    run(4.f);
    z->setConstraintExtendedLeft(1.f); // a push restarts the hold
    EXPECT_EQ(left.m_cursor, 0.f);
    // Four seconds had passed before the push and four more follow it. Without the restart the
    // hold of 5 s would be over, so Holding here proves that the count began again.
    run(4.f);
    EXPECT_EQ(left.m_state, P::Holding);
    // This makes 5.5 s since the push, past the 5 s hold and about half a second into the return.
    run(1.5f);
    EXPECT_EQ(left.m_state, P::Returning);
    run(2.f);
    const f32 shrinking = z->getExtensionCurMin().x;
    EXPECT_LT(shrinking, 4.f);
    EXPECT_GT(shrinking, 0.f);
    // A push while returning starts a new extension over the residue.
    z->setConstraintExtendedLeft(0.f);
    EXPECT_EQ(left.m_state, P::Extending);
    // A positive m_fadeCursor means that what was left of the old extension is still fading out
    // while the new one grows, so the edge does not jump back to zero.
    EXPECT_GT(left.m_fadeCursor, 0.f);
    run(0.1f);
    EXPECT_GT(z->getExtensionCurMin().x, 0.f);
    // Once the residue is gone (3 s) the new extension holds, then returns.
    run(4.f);
    EXPECT_EQ(left.m_state, P::Holding);
    // Twenty seconds cover the rest of the 5 s hold and the 5 s return with room to spare.
    run(20.f);
    EXPECT_EQ(left.m_state, P::Idle);
    EXPECT_NEAR(z->getExtensionCurMin().x, 0.f, 1e-2f);

    // The reset puts every edge back at once, destinations kept.
    z->setConstraintExtendedLeft(2.f);
    // Puts the edge at its full offset with no update in between: the current extension is 4 and
    // the largest box reaches -8 - 4 = -12.
    z->setConstraintExtendedLeftToDest();
    EXPECT_EQ(z->getExtensionCurMin().x, 4.f);
    EXPECT_EQ(z->getModifierAABBMax().m_min.x, -12.f);
    z->resetExtension();
    EXPECT_EQ(left.m_state, P::Idle);
    EXPECT_EQ(z->getExtensionCurMin().x, 0.f);
    EXPECT_EQ(z->getModifierAABBDest().m_min.x, -12.f);
}

TEST_F(CameraComponentsTest, TheDirectorChoosesTheZoneByPriorityOverlapAndDepth) {
    CameraModifierComponent_Template tpl;
    CamModifier low, high;
    high.m_priority = 2;
    // In x, far covers -8 to 8, near -6 to 10 and right 22 to 38. The point 0 is thus in far and
    // near alike, and depth has to decide between them.
    CameraModifierComponent* far = zone(place(Vec3d(0.f, 0.f, -5.f), Vec2d(16.f, 9.f)), tpl, low);
    CameraModifierComponent* near = zone(place(Vec3d(2.f, 0.f, 1.f), Vec2d(16.f, 9.f)), tpl, low);
    CameraModifierComponent* right = zone(place(Vec3d(30.f, 0.f, 0.f), Vec2d(16.f, 9.f), MTH_PI), tpl, high);
    frames(1); // the active list
    EXPECT_TRUE(m_director->isCamModifierComponentActive(far));
    // At depth 0 the zone at z = 1 is 1 away and the one at z = -5 is 5 away. At depth -4 the
    // distances are 5 and 1, so the answer turns over.
    EXPECT_EQ(m_director->getCameraModifierComponent(AABB(Vec2d(0.f, 0.f)), 0.f), near) << "nearer in depth";
    EXPECT_EQ(m_director->getCameraModifierComponent(AABB(Vec2d(0.f, 0.f)), -4.f), far);
    // Touching counts: the right zone's edge is at x = 22.
    EXPECT_EQ(m_director->getCameraModifierComponent(AABB(Vec2d(20.f, 0.f), Vec2d(22.f, 1.f)), 0.f), right)
        << "a higher priority wins";
    EXPECT_EQ(m_director->getCameraModifierComponent(AABB(Vec2d(100.f, 0.f)), 0.f), nullptr);
    Vec2d direction;
    ASSERT_TRUE(m_director->getMapDirection(direction, Vec3d(30.f, 0.f, 0.f)));
    // The zone was placed with an angle of pi, which turns its direction from +x to -x.
    EXPECT_NEAR(direction.x, -1.f, 1e-6f);
    EXPECT_FALSE(m_director->getMapDirection(direction, Vec3d(100.f, 0.f, 0.f)));

    // A paused zone leaves the director; unpaused it comes back.
    EventPause pause;
    // No frame runs between the events and the queries, so the event itself takes the zone out of
    // the director's active list and later puts it back. A fresh EventPause asks for a pause, and
    // m_pause = 0 asks for its end.
    right->getActor()->onEvent(&pause);
    EXPECT_EQ(m_director->getCameraModifierComponent(AABB(Vec2d(30.f, 0.f)), 0.f), nullptr);
    pause.m_pause = 0;
    right->getActor()->onEvent(&pause);
    EXPECT_TRUE(m_director->getMapDirection(direction, Vec3d(30.f, 0.f, 0.f)));
}

// The zone's box is its actor's box, which the actor's update rebuilds from
// what its components give: a zone that stored its box only as the current
// one shrank to a point at its actor after its first update, and the
// director found it nowhere else (a level-wide limiter zone answered no
// camera).
TEST_F(CameraComponentsTest, AZoneKeepsItsBoxThroughItsActorsUpdates) {
    // The zone is put on after the load: the actor's frame lists are made
    // again so that its update runs the zone's.
    struct ZoneActor : Actor {
        using Actor::fillFrameLists;
    };
    place(Vec3d(0.f, 0.f, 0.f)); // writes the bare template
    // Repeats the steps of place(), which can only make a plain Actor. The using declaration above
    // lets the test call fillFrameLists().
    ZoneActor* actor = new ZoneActor();
    actor->setTemplatePath(Path("actors/camera_test.act"));
    m_scene->registerPickable(actor);
    m_scene->processRegisterPending();
    actor->onLoaded(Pickable::HotReload_None);
    actor->setPos(Vec3d(25.f, 10.f, 0.f));
    // The box is 25 +- 200 by 10 +- 100, so x runs from -175 to 225. The limits of 300 and -150
    // below leave some slack but would catch a box that shrank.
    actor->setScale(Vec2d(400.f, 200.f));
    CameraModifierComponent_Template tpl;
    CameraModifierComponent* limits = zone(actor, tpl);
    actor->fillFrameLists();
    frames(1); // the active list
    AABB first;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Each pass gets its own engine frame before the actor's update, so the three updates
        // count as three successive frames.
        Singletons::m_this.advanceFrame();
        actor->update(CameraFrameTime);
        const AABB box = limits->getModifierAABBMax();
        EXPECT_GT(box.getMax().x - box.getMin().x, 300.f);
        EXPECT_LT(box.getMin().x, -150.f);
        if (frame == 0)
            first = box;
        EXPECT_EQ(box.getMin(), first.getMin());
        EXPECT_EQ(box.getMax(), first.getMax());
        // The asked box ends at x = -29, 54 units left of the actor at x = 25. A zone box shrunk
        // to the actor's place could not touch it.
        EXPECT_EQ(m_director->getCameraModifierComponent(AABB(Vec2d(-30.f, 0.f), Vec2d(-29.f, 1.f)), 0.f), limits)
            << "a box far from the zone's actor, inside its box";
    }
}

TEST_F(CameraComponentsTest, TheZoneTemplateAndInstanceRecords) {
    CameraModifierComponent_Template tpl;
    const Bytes bytes = testsupport::writeRecord(tpl);
    // The override part is seven flags of four bytes, 28 in all.
    ASSERT_EQ(bytes.size(), 324u + 28u) << "the tuning record, then the seven override flags";
    tpl.m_camModifierOverride.m_focale = 1;
    tpl.m_camModifierOverride.m_cameraModifierBlend = 1;
    tpl.m_camModifier.m_focale = 1.1f;
    CameraModifierComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(tpl)).failed);
    EXPECT_EQ(back.m_camModifierOverride.m_focale, 1);
    EXPECT_EQ(back.m_camModifier.m_focale, 1.1f);

    // The zone's copier lists follow the masks, in their fixed order.
    CameraModifierComponent* z = zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(16.f, 9.f)), back);
    const CamModifierUpdate& u = z->getCamModifierUpdate();
    // Only the flags set to 1 add an entry, and the entries are compared by function address, so
    // both the choice and the order are checked.
    ASSERT_EQ(u.m_templateUpdates.size(), 2u);
    EXPECT_EQ(u.m_templateUpdates[0], &CamModifierUpdate::update_focale);
    EXPECT_EQ(u.m_templateUpdates[1], &CamModifierUpdate::update_cameraModifierBlend);
    CamModifierUpdate dest;
    // Runs the listed copiers into dest, which is how the 1.1 set in the template arrives there.
    u.getModifierList(dest);
    EXPECT_EQ(dest.m_focale, 1.1f);

    // The instance record: CamModifier then the override, as instance data.
    const Bytes instance = testsupport::writeRecord(*z, ESerializeFlag_DataWrite);
    EXPECT_EQ(instance.size(), 108u + 20u);
    EXPECT_TRUE(testsupport::writeRecord(*z, ESerializeFlag_None).empty());
}

// --- end to end ---

TEST_F(CameraComponentsTest, TwoFixedCamerasAZoneAndAShakeDriveTheRenderCamera) {
    // The view and its camera must exist before the frames below, as the director writes its
    // result into the main view's camera.
    View::createView("main", 1, 0);
    ASSERT_TRUE(View::m_mainView->createCamera());
    Camera* camera = View::m_mainView->getCamera();

    FixedCameraComponent_Template levelCamera;
    levelCamera.m_startAsMainCamera = 1;
    levelCamera.m_depth = 15.f;
    FixedCameraComponent_Template zoneCamera;
    zoneCamera.m_depth = 20.f;
    fixedCamera(place(Vec3d(0.f, 2.f, 0.f)), levelCamera);
    FixedCameraComponent* second = fixedCamera(place(Vec3d(40.f, 0.f, 0.f)), zoneCamera);
    CameraModifierComponent_Template zoneTpl;
    zone(place(Vec3d(40.f, 0.f, 0.f), Vec2d(32.f, 18.f), 0.5f * MTH_PI), zoneTpl);

    // Only the level camera asked to be main, so the second one has no share yet, and the camera
    // stands at (0, 2, 0 + 15).
    frames(2);
    EXPECT_EQ(camera->getPosition(), Vec3d(0.f, 2.f, 15.f));

    // Switching main blends from one to the other over frames.
    second->setAsMainCamera(1);
    // Half a second into the blend with the template's default speed, the camera must have left x
    // = 0 without having reached x = 40.
    frames(30);
    const Vec3d mid = camera->getPosition();
    EXPECT_GT(mid.x, 0.5f);
    EXPECT_LT(mid.x, 39.5f);
    frames(600);
    EXPECT_NEAR(camera->getPosition().x, 40.f, 1e-2f);
    EXPECT_NEAR(camera->getPosition().z, 20.f, 1e-2f);

    // An EventCameraShake shakes it.
    CameraShakeConfig_Template library;
    CameraShake shake;
    shake.m_name = StringID("rumble");
    shake.m_duration = 1.f;
    // A phase of pi / 2 starts the sine at its peak, so the first frame adds the full offset of 1.
    // The blended y is about 0 by then, which gives the expected 1.
    shake.m_shakeY.m_phase = 0.5f * MTH_PI;
    shake.setup();
    library.m_shakes.push_back(shake);
    m_director->setShakeConfig(&library);
    EventCameraShake event;
    event.m_shake = StringID("rumble");
    // The shake is asked for by an event, not by a direct call, so this also checks that the
    // director listens to the event manager.
    m_events->broadcastEvent(&event);
    frames(1);
    EXPECT_NEAR(camera->getPosition().y, 1.f, 1e-3f);

    // The zone at the subject's box gives its map direction.
    Actor* subject = place(Vec3d(41.f, 1.f, 0.f));
    m_director->registerSubject(subject->getRef(), 0.f, 1, 0, 0);
    // The asked box lies within the zone, which covers x from 24 to 56 and y from -9 to 9. The map
    // direction points up because the zone's actor is turned by pi / 2.
    CameraModifierComponent* found =
        m_director->getCameraModifierComponent(AABB(Vec2d(40.5f, 0.5f), Vec2d(41.5f, 1.5f)), subject->getDepth());
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->getMapDirection().y, 1.f, 1e-6f);
    Vec2d direction;
    ASSERT_TRUE(m_director->getMapDirection(direction, subject->getPos()));
    EXPECT_NEAR(direction.y, 1.f, 1e-6f);
}

} // namespace
