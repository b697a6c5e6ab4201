// The follow camera: its controllers, framing, zone tuning and constraints,
// on actors of an active scene with the director, a stub subject-box
// service and a physics world holding one ground polyline at y 0.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/CameraSubjectServices.h"
#include "engine/camera/InGameCameraComponent.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// The step that the frame counts below rest on: 60 frames are one second, and a move of 1 in a
// frame is a speed of 60.
constexpr f32 Dt = 1.f / 60.f;

// Boxes of half size (0.5, 1) around the actor, for every actor.
class StubSubjects : public CameraSubjectServices {
public:
    // Only the position counts, so an actor's scale does not change its subject box; the tests can
    // use the scale for zones alone.
    bool getSubjectAABB(const Actor& actor, AABB& out) const override {
        const Vec2d p = actor.getPos().truncateTo2D();
        out = AABB(p - Vec2d(0.5f, 1.f), p + Vec2d(0.5f, 1.f));
        return true;
    }
};

// A camera that reports a page sequence for every subject.
class PageSequenceCamera : public InGameCameraComponent {
public:
    // The answer is the same for every subject, so each controller that is removed takes the
    // page-sequence path.
    int isPlayingPageSequence(ObjectRef) override { return 1; }
};

// Gives each test the same small world. The camera is created on first use, so a test can change
// m_tpl before it loads; and because the component keeps a pointer to m_tpl, later changes to the
// tuning reach it as well. Subjects enter through the director, while zones are components on
// scaled actors.
class InGameCameraTest : public actortest::ActorFixture {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        m_actors->getEventsFactory().RegisterObject<EventPause>();
        m_events = EventManager::create();
        m_director.reset(new CameraControllerManager());
        m_scene.reset(new Scene());
        m_scene->setActive(1);
        m_world.reset(new PhysWorld());
        m_ground.addPoint(Vec2d(-200.f, 0.f));
        m_ground.addPoint(Vec2d(200.f, 0.f));
        m_ground.forceRecomputeData();
        m_groundShape.reset(new PhysShapePolyline(&m_ground));
        PhysBodyInitCommonInfo info;
        // Static and in the environment group: the ground does not fall, and the down ray has
        // something to hit.
        info.m_static = 1;
        info.m_group = CollisionGroup_Environment;
        PhysBody* body = m_world->allocBody(m_groundShape.get(), info);
        m_world->insertBody(body, 0.f);
        m_world->update(Dt);
        body->updateAABB();
        CameraSubjectServices::install(&m_subjects);
        // The shared neutral zone is static and outlives a test, so a value left by the test
        // before would leak into this one.
        InGameCameraComponent::resetSharedNeutralZone();
        m_tpl.m_startAsMainCamera = 1;
        // The camera looks from 2.5 above and 15 in front of the subject, and may pull back to 20
        // when several subjects need it. Equal minimum and maximum blends keep the follow rate at
        // 0.1 whatever the speed.
        m_tpl.m_camModifier.m_cameraLookAtOffset = Vec3d(0.f, 2.5f, 15.f);
        m_tpl.m_camModifier.m_cameraLookAtOffsetMaxInMulti = Vec3d(0.f, 0.f, 20.f);
        m_tpl.m_camModifier.m_cameraBaseBlendMin = Vec2d(0.1f, 0.1f);
        m_tpl.m_camModifier.m_cameraBaseBlendMax = Vec2d(0.1f, 0.1f);
    }
    void TearDown() override {
        // The installed services are a member of this fixture, so the global pointer to them is
        // cleared before the fixture goes. The world is released here too, ahead of the ground
        // shape and polyline that its body uses.
        CameraSubjectServices::install(nullptr);
        m_scene.reset();
        m_director.reset();
        m_world.reset();
        EventManager::destroy();
        View::deleteAll();
        actortest::ActorFixture::TearDown();
    }
    // Makes a loaded actor in the active scene. The template file is written once per test and
    // shared by its actors. Registration is processed before onLoaded, and position and scale are
    // set last, on the loaded actor.
    Actor* place(Vec3d pos, Vec2d scale = Vec2d(1.f, 1.f)) {
        if (!m_templateWritten) {
            putActorTemplate("actors/ingame_camera_test.act", {});
            m_templateWritten = true;
        }
        Actor* actor = Actor::CreateNewObjectStatic();
        actor->setTemplatePath(Path("actors/ingame_camera_test.act"));
        m_scene->registerPickable(actor);
        m_scene->processRegisterPending();
        actor->onLoaded(Pickable::HotReload_None);
        actor->setPos(pos);
        actor->setScale(scale);
        return actor;
    }
    // Creates the camera on the first call and returns the same one afterwards. A test that needs
    // a tuning value at load time has to set it in m_tpl before this call.
    InGameCameraComponent* camera() {
        if (!m_camera)
            m_camera = zoktest::addLoadedComponent<InGameCameraComponent>(*place(Vec3d()), m_tpl);
        return m_camera;
    }
    // Makes the actor a camera zone whose size is the actor's scale: a scale of 40 at x 0 gives
    // the range -20 to 20. The modifier is written after setTemplate and before onActorLoaded, so
    // that loading works from it. The component keeps the template's address, so a template passed
    // in has to outlive the zone.
    CameraModifierComponent* zone(Actor* actor, const CamModifier& modifier,
                                  const CameraModifierComponent_Template* tpl = nullptr) {
        if (!tpl)
            tpl = &m_zoneTpl;
        auto* c = static_cast<CameraModifierComponent*>(tpl->createComponent());
        c->setTemplate(tpl);
        c->getCamModifier() = modifier;
        actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    // Runs the director's pass alone. Actors and zone components are not updated, so a test with a
    // zone that changes over time has to call the zone's Update itself.
    void frames(int n, f32 dt = Dt) {
        for (int i = 0; i < n; ++i)
            m_director->onEndUpdateProcess(dt);
    }
    // A controller of the camera, teleported to p, as addControllers makes one.
    InGameCameraComponent::Controller controllerAt(Vec2d p) {
        InGameCameraComponent::Controller c;
        c.component = camera();
        // The controller is wanted at full weight, so it is not taken for one that is fading out.
        c.weightDest = 1.f;
        // The same box as StubSubjects gives, set before teleport so that the controller does not
        // start from an empty box.
        c.subjectAABB = AABB(p - Vec2d(0.5f, 1.f), p + Vec2d(0.5f, 1.f));
        c.teleport(Vec3d(p, 0.f));
        return c;
    }

    bool m_templateWritten = false;
    EventManager* m_events = nullptr;
    std::unique_ptr<CameraControllerManager> m_director;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<PhysWorld> m_world;
    PolyLine m_ground;
    // The shape is built on m_ground and the body in the world uses the shape, so the three must
    // be released in the opposite order.
    std::unique_ptr<PhysShapePolyline> m_groundShape;
    StubSubjects m_subjects;
    InGameCameraComponent_Template m_tpl;
    CameraModifierComponent_Template m_zoneTpl;
    // Borrowed: the camera belongs to the actor it was added to.
    InGameCameraComponent* m_camera = nullptr;
};

// --- template and instance ---

TEST_F(InGameCameraTest, TheTemplateRecordIsTheBaseFieldsThenTheTuning) {
    // A record is 12 bytes of base fields and 324 bytes of tuning. The changed fields are spread
    // over the record and differ from each other, so a field that is skipped or read at a shifted
    // place is noticed.
    InGameCameraComponent_Template tpl;
    const Bytes defaults = testsupport::writeRecord(tpl);
    EXPECT_EQ(defaults.size(), 12u + 324u);
    tpl.m_startAsMainCamera = 1;
    tpl.m_camModifier.m_zoomInDelay = 1.5f;
    tpl.m_camModifier.m_constraintDelayToActivate = Vec3d(0.5f, 0.25f, 2.f);
    tpl.m_camModifier.m_useVisibilityOffset = 0;
    InGameCameraComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(tpl)).failed);
    EXPECT_EQ(back.m_startAsMainCamera, 1);
    EXPECT_EQ(back.m_camModifier.m_zoomInDelay, 1.5f);
    EXPECT_EQ(back.m_camModifier.m_constraintDelayToActivate, Vec3d(0.5f, 0.25f, 2.f));
    EXPECT_EQ(back.m_camModifier.m_useVisibilityOffset, 0);
    // A record cut short fails the load.
    Bytes cut = defaults;
    // 100 of the 336 bytes, so the cut falls inside the tuning, well after the base fields have
    // been read.
    cut.resize(100);
    EXPECT_TRUE(testsupport::readRecord(back, cut).failed);
    // Created through the template's own factory and never loaded, so this looks at class identity
    // alone: the exact class first, then that it also answers to its base class.
    std::unique_ptr<ActorComponent> made(back.createComponent());
    EXPECT_EQ(made->GetObjectClassCRC(), InGameCameraComponent::GetClassCRCStatic());
    EXPECT_TRUE(made->IsClassCRC(BaseCameraComponent::GetClassCRCStatic()));
}

// Loading a camera makes it the named instance, so the last one loaded wins. Deleting an earlier
// one must not clear the name, or the newer camera would be lost while still alive.
TEST_F(InGameCameraTest, OnlyTheNamedCameraClearsTheInstance) {
    auto* first = static_cast<InGameCameraComponent*>(m_tpl.createComponent());
    first->setTemplate(&m_tpl);
    first->onActorLoaded(Pickable::HotReloadType(0));
    auto* second = static_cast<InGameCameraComponent*>(m_tpl.createComponent());
    second->setTemplate(&m_tpl);
    second->onActorLoaded(Pickable::HotReloadType(0));
    EXPECT_EQ(InGameCameraComponent::instance(), second);
    // The director takes its default depth from the template's look-at offset, the 15 set in
    // SetUp.
    EXPECT_EQ(m_director->getInGameDefaultDepth(), 15.f);
    delete first;
    EXPECT_EQ(InGameCameraComponent::instance(), second);
    delete second;
    EXPECT_EQ(InGameCameraComponent::instance(), nullptr);
}

// A box is scaled by the ratio of the distances from the eye. With the eye at 10, going from z 5
// to z 0 goes from a distance of 5 to one of 10, so the half size of 2 becomes 4.
TEST_F(InGameCameraTest, ProjectingABoxThroughTheEye) {
    InGameCameraComponent* cam = camera();
    cam->m_realPosition = Vec3d(0.f, 0.f, 10.f);
    const AABB box(Vec2d(-2.f, -2.f), Vec2d(2.f, 2.f));
    struct Case {
        f32 from, to;
        AABB want;
    } cases[] = {
        {5.f, 0.f, AABB(Vec2d(-4.f, -4.f), Vec2d(4.f, 4.f))}, // twice as far from the eye
        {0.f, 0.f, box},                                      // same plane
        {-10.f, 0.f, box},                                    // target above the source
        {12.f, 0.f, box},                                     // source behind the eye
        {-10.f, 10.f, box},                                   // target at the eye
    };
    // The other four cases return the box unchanged. A source behind the eye would give a negative
    // factor, and a target at the eye would shrink the box to a point.
    for (const Case& c : cases) {
        AABB b = box;
        cam->projectAABB(b, c.from, c.to);
        EXPECT_NEAR(b.m_min.x, c.want.m_min.x, 1e-5f) << c.from << " " << c.to;
        EXPECT_NEAR(b.m_max.y, c.want.m_max.y, 1e-5f) << c.from << " " << c.to;
    }
}

// --- controllers ---

TEST_F(InGameCameraTest, TheDeadZoneMovesOnlyWhenTheSubjectCrossesAnEdge) {
    // The zone is the subject's box grown by the neutral zone: 0.5 + 1 gives the half width of 1.5
    // and 1 + 1 the half height of 2.
    InGameCameraComponent* cam = camera();
    cam->m_neutralZone = Vec2d(1.f, 1.f);
    InGameCameraComponent::Controller c = controllerAt(Vec2d(0.f, 0.f));
    c.zoneAABB = AABB(Vec2d(-1.5f, -2.f), Vec2d(1.5f, 2.f));
    // Inside the zone: it stays.
    c.subjectAABB = AABB(Vec2d(0.f, -1.f), Vec2d(1.f, 1.f));
    // The box has moved to 0 .. 1, still short of the edge at 1.5, so neither the zone nor its
    // speed changes. Small moves of the subject therefore do not shake the camera.
    c.setZone();
    EXPECT_EQ(c.zoneSpeed, Vec2d());
    EXPECT_NEAR(c.zoneAABB.getCenter().x, 0.f, 1e-6f);
    // Past the right edge by 1: the zone follows by 1, at 60 per second.
    c.subjectAABB = AABB(Vec2d(1.5f, -1.f), Vec2d(2.5f, 1.f));
    // The subject's right edge at 2.5 pushes the zone's edge from 1.5 to 2.5. The speed is that
    // shift over one frame: 1 * 60.
    c.setZone();
    EXPECT_NEAR(c.zoneAABB.m_max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(c.zoneSpeed.x, 60.f, 1e-3f);
    // A box wider than the dead zone: no offset, the zone is centred on it.
    cam->m_neutralZone = Vec2d(0.f, 0.f);
    // Without a neutral zone there is no room for the box to move inside the zone, so an offset
    // kept from before would leave the zone off-centre.
    c.subjectAABB = AABB(Vec2d(-10.f, -1.f), Vec2d(10.f, 1.f));
    c.setZone();
    EXPECT_EQ(c.zoneOffset.x, 0.f);
    EXPECT_NEAR(c.zoneAABB.getCenter().x, 0.f, 1e-5f);
}

// The blend goes from its Min to its Max value as the zone's speed goes from the lower to the
// upper bound. At a speed of 60 with bounds 0 and 120 the share is 0.5 and the blend 0.2 + 0.5 *
// 0.6 = 0.5.
TEST_F(InGameCameraTest, TheCameraBaseBlendFollowsTheSpeedBounds) {
    InGameCameraComponent* cam = camera();
    struct Case {
        Vec2d speedMin, speedMax;
        f32 want;
    } cases[] = {
        {Vec2d(5.f, 5.f), Vec2d(5.f, 5.f), 0.2f},     // equal bounds: the Min blend
        {Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0.8f},     // far above: the Max blend
        {Vec2d(0.f, 0.f), Vec2d(120.f, 120.f), 0.5f}, // halfway
    };
    for (const Case& k : cases) {
        // Changed through the template after the camera has loaded; a controller reads these
        // values at each call. Equal bounds leave no range to divide by, so that case takes the
        // Min blend.
        m_tpl.m_camModifier.m_cameraBaseSpeedMin = k.speedMin;
        m_tpl.m_camModifier.m_cameraBaseSpeedMax = k.speedMax;
        m_tpl.m_camModifier.m_cameraBaseBlendMin = Vec2d(0.2f, 0.2f);
        m_tpl.m_camModifier.m_cameraBaseBlendMax = Vec2d(0.8f, 0.8f);
        m_tpl.m_camModifier.m_cameraBaseSmooth = Vec2d(1.f, 1.f);
        cam->m_zoomScale = 1.f;
        InGameCameraComponent::Controller c = controllerAt(Vec2d());
        c.zoneSpeedScaled = Vec2d(60.f, 0.f);
        // The zone's centre is at x 10 and the camera base starts at 0, so one step moves the base
        // by blend * 10: 2, 8 and 5 in the three cases.
        c.zoneAABB = AABB(Vec2d(9.f, -1.f), Vec2d(11.f, 1.f));
        c.setCameraBase();
        EXPECT_NEAR(c.cameraBaseBlend.x, k.want, 1e-5f);
        EXPECT_NEAR(c.cameraBase.x, k.want * 10.f, 1e-4f);
        // The depth is not blended: the base is put at its full distance from the subject plane
        // straight away.
        EXPECT_EQ(c.cameraBase.z, cam->m_subjectPlaneZ + cam->m_modifierCurrent.m_cameraLookAtOffset.z);
    }
}

// While a subject jumps, the vertical destination is frozen at the take-off height so that the
// view does not bob. The four cases show the one state that keeps the hold and the three that end
// it.
TEST_F(InGameCameraTest, TheJumpHoldAndItsReleases) {
    InGameCameraComponent* cam = camera();
    struct Case {
        const char* name;
        f32 zoneY, speedY;
        i32 landed;
        i32 wantHold;
        f32 wantDest;
        f32 wantSmooth;
        i32 wantRising;
    } cases[] = {
        {"frozen above the take-off", 6.f, 1.f, 0, 1, 5.f, 4.f, 0},
        {"falls below the take-off", 4.f, -1.f, 0, 0, 4.f, 2.f, 0},
        {"rises past the threshold", 6.f, 10.f, 0, 0, 6.f, 0.f, 1},
        {"lands", 6.f, 0.f, 1, 0, 6.f, 0.f, 0},
    };
    for (const Case& k : cases) {
        // A new controller for each case, held at a take-off height of 5 with a smoothed speed of
        // 4. The zone centre at 6 or 4 puts the subject above or below that height, and a speed of
        // 1 or 10 lies under or over the threshold of 2.
        InGameCameraComponent::Controller c = controllerAt(Vec2d());
        cam->m_subjectRising = 0;
        c.isJumpHold = 1;
        c.cameraBaseDest.y = 5.f;
        c.cameraBaseSmoothSpeed.y = 4.f;
        c.riseThreshold = 2.f;
        c.subjectSpeed.y = k.speedY;
        c.stance.justLanded = k.landed;
        c.zoneAABB = AABB(Vec2d(-1.f, k.zoneY - 1.f), Vec2d(1.f, k.zoneY + 1.f));
        c.setCameraBasePositionYDest();
        // The releases treat the smoothed speed differently. Falling below the take-off halves it
        // from 4 to 2, so the camera joins in a fall already under way; landing or rising fast
        // sets it to 0, so the camera starts afresh.
        EXPECT_EQ(c.isJumpHold, k.wantHold) << k.name;
        EXPECT_EQ(c.cameraBaseDest.y, k.wantDest) << k.name;
        EXPECT_EQ(c.cameraBaseSmoothSpeed.y, k.wantSmooth) << k.name;
        EXPECT_EQ(cam->m_subjectRising, k.wantRising) << k.name;
    }
    // Leaving the ground freezes the destination at the zone centre of
    // before this frame's move.
    InGameCameraComponent::Controller c = controllerAt(Vec2d());
    // The stored centre is 3 while the box has already moved on to a centre of 4. Freezing at 4
    // would add the first frame of the jump to the take-off height.
    c.zoneCenter = Vec2d(0.f, 3.f);
    c.zoneAABB = AABB(Vec2d(-1.f, 3.f), Vec2d(1.f, 5.f));
    c.stance.justLeftSupport = 1;
    c.setCameraBasePositionYDest();
    EXPECT_EQ(c.isJumpHold, 1);
    EXPECT_EQ(c.cameraBaseDest.y, 3.f);
}

// Before a landing, the camera's downward speed is limited by the distance to the ground, so that
// it does not shoot past and swing back.
TEST_F(InGameCameraTest, TheDownRayLimitsTheSmoothedSpeedBeforeALanding) {
    InGameCameraComponent* cam = camera();
    m_tpl.m_camModifier.m_rayCastDownLength = 1.f;
    m_tpl.m_camModifier.m_cameraBaseSmooth = Vec2d(1.f, 1.f);
    cam->m_realScreenAABB = AABB(Vec2d(-10.f, -5.f), Vec2d(10.f, 5.f)); // ray length 10
    InGameCameraComponent::Controller c = controllerAt(Vec2d(0.f, 2.f));
    c.subjectSpeed = Vec2d(0.f, -30.f);
    c.zoneSpeed = Vec2d(0.f, -30.f);
    c.zoneSpeedScaled = Vec2d(0.f, -30.f);
    c.zoneAABB = c.subjectAABB;
    // The ray has to be set up from the subject's box before setCameraBase runs, as the hit is
    // looked at in there.
    c.initRayCastCollisionDown();
    c.setCameraBase();
    EXPECT_EQ(c.rayDownHasHit, 1);
    // The hit is measured from the subject: its centre is at y 2 and the ground at 0, which gives
    // -2. The smoothed speed then comes out as that distance of 2 instead of the 30 the subject
    // falls at.
    EXPECT_NEAR(c.rayDownHit.y, -2.f, 1e-4f);
    EXPECT_NEAR(c.cameraBaseSmoothSpeed.y, 2.f, 1e-4f);
    // Rising, or without a ray length: no cast.
    c.subjectSpeed = Vec2d(0.f, 30.f);
    // Only the sign of the vertical speed has changed since the cast above; a rising subject has
    // no landing to prepare for.
    EXPECT_EQ(c.isRayCastCollisionDown(), 0);
    c.subjectSpeed = Vec2d(0.f, -30.f);
    m_tpl.m_camModifier.m_rayCastDownLength = 0.f;
    EXPECT_EQ(c.isRayCastCollisionDown(), 0);
}

TEST_F(InGameCameraTest, TheLookAheadNeedsADepthRangeAndASingleSubject) {
    InGameCameraComponent* cam = camera();
    m_tpl.m_camModifier.m_decenteringRatioMin = Vec2d(0.5f, 0.5f);
    m_tpl.m_camModifier.m_decenteringRatioMax = Vec2d(0.5f, 0.5f);
    // The eye is 10 away from the subject plane, half of the range 0 .. 20, which gives the fade
    // of 0.5 in the last case. Equal bounds leave no range to divide by and must give no
    // look-ahead at all.
    cam->m_realPosition = Vec3d(0.f, 0.f, 10.f);
    cam->m_subjectPlaneZ = 0.f;
    cam->m_screenHalfSize = Vec2d(4.f, 2.f);
    struct Case {
        f32 depthMin, depthMax;
        i32 subjects;
        f32 want;
    } cases[] = {
        {0.f, 0.f, 1, 0.f},  // equal bounds (the defaults)
        {0.f, 20.f, 2, 0.f}, // two subjects
        {0.f, 20.f, 1, 1.f}, // fade 0.5 * direction 1 * ratio 0.5 * half width 4
    };
    for (const Case& k : cases) {
        m_tpl.m_camModifier.m_decenteringDepthMin = k.depthMin;
        m_tpl.m_camModifier.m_decenteringDepthMax = k.depthMax;
        // With two subjects, shifting the view ahead of one of them could push the other out, so
        // the look-ahead is off.
        cam->m_subjectCount = k.subjects;
        InGameCameraComponent::Controller c = controllerAt(Vec2d());
        // Both the direction kept by the controller and the current input point right, so neither
        // of them is what holds the look-ahead back in the first two cases.
        c.decenteringDirection.x = 1.f;
        c.stance.moveInput.x = 1.f;
        EXPECT_NEAR(c.getCameraTargetDecenteringDestinationX(), k.want, 1e-5f);
    }
}

// The rate is one over the fade time. A time given at registration wins (0.5 gives 2), and a time
// of 0 falls back on the template's 0.25, which gives 4.
TEST_F(InGameCameraTest, FadeInRatesFromTheRecordTheTemplateOrTheTeleport) {
    m_tpl.m_camModifier.m_subjectFadeInTime = 0.25f;
    InGameCameraComponent* cam = camera();
    Actor* a = place(Vec3d(1.f, 0.f, 0.f));
    Actor* b = place(Vec3d(2.f, 0.f, 0.f));
    m_director->registerSubject(a->getRef(), 0.5f, 1, 0, 0);
    m_director->registerSubject(b->getRef(), 0.f, 1, 0, 0);
    frames(1);
    ASSERT_EQ(cam->m_controllers.size(), 2u);
    EXPECT_EQ(cam->m_controllers[0].fadeInRate, 2.f);
    EXPECT_EQ(cam->m_controllers[1].fadeInRate, 4.f);
    // After one frame the fade has only begun: a rate of 2 per second adds about 0.03 to its
    // progress.
    EXPECT_LT(cam->m_controllers[0].weight, 1.f);
    // Registered with the teleport flag: full weight at once.
    Actor* c = place(Vec3d(3.f, 0.f, 0.f));
    m_director->unregisterAllSubjects();
    // No frame is run after this call. Registering with the teleport flag updates the camera at
    // once, which also drops the controllers of the two subjects that have just left.
    m_director->registerSubject(c->getRef(), 0.5f, 1, 1, 0);
    ASSERT_EQ(cam->m_controllers.size(), 1u);
    EXPECT_EQ(cam->m_controllers[0].fadeInRate, MTH_HUGE);
    EXPECT_NEAR(cam->m_controllers[0].weight, 1.f, 1e-4f);
}

// A swap changes which actor a controller follows without fading, while a subject that leaves
// fades out through a controller that outlives it.
TEST_F(InGameCameraTest, ASwappedSubjectKeepsItsControllerAndADepartedOneKeepsFraming) {
    InGameCameraComponent* cam = camera();
    Actor* a = place(Vec3d(1.f, 0.f, 0.f));
    Actor* b = place(Vec3d(4.f, 0.f, 0.f));
    m_director->registerSubject(a->getRef(), 0.f, 1, 1, 0);
    frames(3);
    ASSERT_EQ(cam->m_controllers.size(), 1u);
    const f32 weight = cam->m_controllers[0].weight;
    const Vec2d smooth = cam->m_controllers[0].cameraBaseSmoothSpeed;
    // The two actors are 3 apart. Had the swap been treated as one subject leaving and another
    // arriving, there would be two controllers in the next frame and the weight would start over.
    m_director->swapSubjects(a->getRef(), b->getRef());
    frames(1);
    ASSERT_EQ(cam->m_controllers.size(), 1u);
    EXPECT_EQ(cam->m_controllers[0].stance.subject, b->getRef());
    EXPECT_EQ(cam->m_controllers[0].weightDest, 1.f);
    EXPECT_EQ(cam->m_controllers[0].weight, weight);
    (void)smooth;

    // keepFraming through the page-sequence hook.
    PageSequenceCamera paged;
    paged.setTemplate(&m_tpl);
    paged.m_controllers.push_back(cam->m_controllers[0]);
    // The copied controller still points at the fixture's camera. It has to point at this one, or
    // the page-sequence question would go to the wrong object.
    paged.m_controllers[0].component = &paged;
    m_director->unregisterAllSubjects();
    frames(1);
    // The subject is no longer registered, so its controller is marked as departing: it keeps
    // framing, its weight heads for 0 and the subject reference is dropped, but the controller
    // itself stays in the list until the fade is over.
    paged.removeControllers();
    EXPECT_EQ(paged.m_controllers[0].keepFraming, 1);
    EXPECT_EQ(paged.m_controllers[0].weightDest, 0.f);
    EXPECT_FALSE(paged.m_controllers[0].stance.subject.isValid());
}

// Removing an element moves the next one into its place, so a loop that still steps on after a
// removal would skip the second faded controller. Two in a row make that visible.
TEST_F(InGameCameraTest, TwoAdjacentFadedControllersGoInOnePass) {
    InGameCameraComponent* cam = camera();
    Actor* a = place(Vec3d(1.f, 0.f, 0.f));
    InGameCameraComponent::Controller faded = controllerAt(Vec2d());
    faded.weightDest = 0.f;
    // A wanted weight of 0 and a cursor already below 0 mark a fade-out that has ended, the state
    // in which a controller may go.
    faded.weightCursor = -0.1f;
    InGameCameraComponent::Controller live = controllerAt(Vec2d());
    live.stance.subject = a->getRef();
    cam->m_controllers.clear();
    cam->m_controllers.push_back(faded);
    cam->m_controllers.push_back(faded);
    cam->m_controllers.push_back(live);
    cam->setControllersSubject(Dt);
    ASSERT_EQ(cam->m_controllers.size(), 1u);
    EXPECT_EQ(cam->m_controllers[0].stance.subject, a->getRef());
    // The count follows the list after the removals, not the three controllers the pass began
    // with.
    EXPECT_EQ(cam->m_subjectCount, 1);
}

TEST_F(InGameCameraTest, ChoosingTheMainController) {
    InGameCameraComponent* cam = camera();
    Actor* zoneActor = place(Vec3d(0.f, 0.f, 0.f), Vec2d(10.f, 10.f));
    CameraModifierComponent* z = zone(zoneActor, CamModifier());
    // The actor's scale of 10 makes the zone reach from -5 to 5 on x, so a subject at 5.5 with a
    // half width of 0.5 just reaches its edge.
    const AABB zoneBox = z->getModifierAABBMax();
    struct Case {
        const char* name;
        f32 x[3];
        i32 wasMain[3];
        bool inZone;
        int want;
    } cases[] = {
        {"largest dot product", {1.f, 3.f, 2.f}, {0, 0, 0}, false, 1},
        {"first of equals", {3.f, 3.f, 2.f}, {0, 0, 0}, false, 0},
        {"only those in the zone", {zoneBox.m_max.x + 0.5f, 100.f, 1.f}, {0, 0, 0}, true, 0},
        {"or the last main", {zoneBox.m_max.x - 2.f, 100.f, 200.f}, {0, 0, 1}, true, 2},
    };
    // Outside a zone every controller competes and the farthest along the direction wins, the
    // first one on a tie. Inside a zone, those at 100 drop out, but a controller that was main
    // before stays in the running even at x 200.
    for (const Case& k : cases) {
        cam->m_controllers.clear();
        for (int i = 0; i < 3; ++i) {
            InGameCameraComponent::Controller c = controllerAt(Vec2d(k.x[i], 0.f));
            c.wasMain = k.wasMain[i];
            cam->m_controllers.push_back(c);
        }
        // The pointer refers to an element of m_controllers, which has just been cleared and
        // filled again, so it must not be used any more.
        cam->m_mainController = nullptr;
        cam->m_currentZone = k.inZone ? z : nullptr;
        ASSERT_EQ(cam->setMainController(), 1) << k.name;
        EXPECT_EQ(cam->m_mainController, &cam->m_controllers[k.want]) << k.name;
        EXPECT_EQ(cam->m_controllers[k.want].isMain, 1) << k.name;
    }
    // An extended constraint zone falls back to every framed controller.
    CamModifier extended;
    // An extended side means the zone may still grow towards a subject outside it, so being inside
    // the current zone no longer decides who competes.
    extended.m_constraintExtendedRight.m_offset = 5.f;
    Actor* other = place(Vec3d(0.f, 50.f, 0.f), Vec2d(10.f, 10.f));
    cam->m_constraintZone = zone(other, extended);
    cam->m_currentZone = z;
    cam->m_mainController = nullptr;
    cam->setMainController();
    // The controllers of the last case are still in the list, at x 3, 100 and 200; with all of
    // them allowed the one at 200 wins.
    EXPECT_EQ(cam->m_mainController, &cam->m_controllers[2]);
    cam->m_constraintZone = nullptr;
    cam->m_currentZone = nullptr;
    cam->m_controllers.clear();
    cam->m_mainController = nullptr;
    // With nothing to choose from the result is 0, and the caller has no main controller to use.
    EXPECT_EQ(cam->setMainController(), 0);
}

// --- framing ---

TEST_F(InGameCameraTest, TheUpAndDownOffsetsAndTheDepthClamp) {
    InGameCameraComponent* cam = camera();
    struct Case {
        f32 dirY;
        i32 lead;
        f32 want;
    } cases[] = {
        {0.8f, 0, 3.f}, {-0.8f, 0, -2.f}, {0.7071068f, 0, 0.f}, {-0.7071068f, 0, 0.f}, {0.8f, 1, 0.f},
    };
    for (const Case& k : cases) {
        CamModifierUpdate u;
        u.m_cameraLookAtOffsetYUp = 3.f;
        u.m_cameraLookAtOffsetYDown = -2.f;
        // The x part completes a unit vector, 0.6 for a y of 0.8, so the case is about the angle
        // and not the length.
        u.m_mapDirection = Vec2d(std::sqrt(1.f - k.dirY * k.dirY), k.dirY);
        cam->m_hasLeadController = k.lead;
        cam->prepareDest(u);
        EXPECT_EQ(u.m_cameraLookAtOffsetYDir, k.want) << k.dirY;
    }
    cam->m_hasLeadController = 0;
    CamModifierUpdate u;
    u.m_cameraLookAtOffset = Vec3d(0.f, 0.f, 15.f);
    u.m_cameraLookAtOffsetMaxInMulti = Vec3d(0.f, 0.f, 20.f);
    // The cap lowers both depths: the single-subject 15 and the 20 for several subjects become 12.
    // Capping only the first would let a second subject pull the camera past the limit.
    cam->m_maxDepth = 12.f;
    cam->prepareDest(u);
    EXPECT_EQ(u.m_cameraLookAtOffsetMaxInMulti.z, 12.f);
    EXPECT_EQ(u.m_cameraLookAtOffset.z, 12.f);
}

TEST_F(InGameCameraTest, TheNeutralZoneFromTheDepthAndFromTheZone) {
    InGameCameraComponent* cam = camera();
    // With the director teleported, a single call has to arrive at the final value.
    m_director->setTeleported();
    cam->m_realDepth = 15.f; // halfway between 8 and 22
    cam->setZoneNeutral(Dt);
    // The zone grows with the depth: the share (15 - 8) / (22 - 8) = 0.5 of the 1.9 between the
    // near and the far size, on top of 0.1, makes 1.05.
    EXPECT_NEAR(cam->m_neutralZone.x, 0.1f + 0.5f * 1.9f, 1e-5f);
    EXPECT_NEAR(InGameCameraComponent::getSharedNeutralZone().y, 1.05f, 1e-5f);
    CamModifier own;
    // Each axis is decided by itself: the 0 on x means no wish, so the depth's 1.05 stays, while y
    // takes the zone's 3.
    own.m_zoneNeutral = Vec2d(0.f, 3.f);
    cam->m_currentZone = zone(place(Vec3d(), Vec2d(10.f, 10.f)), own);
    cam->setZoneNeutral(Dt);
    EXPECT_NEAR(cam->m_neutralZone.x, 1.05f, 1e-5f);
    EXPECT_EQ(cam->m_neutralZone.y, 3.f);
    // The zone was assigned by hand, so it is taken away by hand before the fixture is torn down.
    cam->m_currentZone = nullptr;
}

// The dezoom grows as a subject's visibility box goes from the edge of the normal view to the edge
// of the widest one, up to the 20 - 10 = 10 units of depth available.
TEST_F(InGameCameraTest, DezoomFromTheSubjectsVisibilityBoxes) {
    InGameCameraComponent* cam = camera();
    cam->m_modifierCurrent.m_cameraLookAtOffset.z = 10.f;
    cam->m_modifierCurrent.m_cameraLookAtOffsetMaxInMulti.z = 20.f;
    cam->m_normalViewAABB = AABB(Vec2d(-4.f, -4.f), Vec2d(4.f, 4.f));
    cam->m_maxDezoomAABB = AABB(Vec2d(-8.f, -8.f), Vec2d(8.f, 8.f));
    // This size reaches 1 to each side of the subject. At x 5 the edge is at 6, half way from 4 to
    // 8, which gives 5; at x 7 it is at 8 and the full 10 is reached; x 20 stays clamped there.
    cam->m_visibilitySize = Vec2d(1.f, 1.f);
    struct Case {
        f32 x;
        f32 want;
    } cases[] = {{0.f, 0.f}, {3.f, 0.f}, {5.f, 5.f}, {7.f, 10.f}, {20.f, 10.f}};
    for (const Case& k : cases) {
        cam->m_controllers.clear();
        InGameCameraComponent::Controller c = controllerAt(Vec2d(k.x, 0.f));
        c.weight = 1.f;
        cam->m_controllers.push_back(c);
        cam->setDezoomDest(Dt);
        EXPECT_NEAR(cam->m_dezoomDest, k.want, 1e-4f) << k.x;
    }
    // No range: nothing.
    cam->m_modifierCurrent.m_cameraLookAtOffsetMaxInMulti.z = 10.f;
    // The target is cleared along with the destination. Otherwise the camera would go on towards a
    // dezoom that the tuning no longer allows.
    cam->m_dezoomTarget = 3.f;
    cam->setDezoomDest(Dt);
    EXPECT_EQ(cam->m_dezoomDest, 0.f);
    EXPECT_EQ(cam->m_dezoomTarget, 0.f);
}

TEST_F(InGameCameraTest, TheCheatDezoomAndTheExtraDepthOfAnExtendedZone) {
    InGameCameraComponent* cam = camera();
    cam->m_modifierDest.m_cameraLookAtOffset.z = 15.f;
    cam->m_modifierDest.m_cameraLookAtOffsetMaxInMulti.z = 20.f;
    cam->m_modifierDest.m_cameraModifierBlend = 1.f; // the target takes the destination at once
    // The switch is a toggle: the first call puts the look-at depth at the maximum of 20 and the
    // second brings back the 15 of the tuning.
    m_director->switchCheatDezoomMax();
    cam->blendingModifiers();
    EXPECT_EQ(cam->m_modifierTarget.m_cameraLookAtOffset.z, 20.f);
    m_director->switchCheatDezoomMax();
    cam->blendingModifiers();
    EXPECT_EQ(cam->m_modifierTarget.m_cameraLookAtOffset.z, 15.f);

    // The extra depth eases in over 2 seconds after a zone change.
    cam->m_extraDepth = 4.f;
    // The change flag starts the ease, so it is set for one call only; left on, it would start the
    // ease again in every frame. The call with no time shows the starting value of 0.
    cam->m_modifierChanged = 1;
    cam->updateVisibility(0.f);
    cam->m_modifierChanged = 0;
    EXPECT_NEAR(cam->m_extraDepthCur, 0.f, 1e-3f);
    for (int i = 0; i < 60; ++i)
        cam->updateVisibility(Dt);
    // 60 frames are one of the two seconds, and half of the 4 is reached.
    EXPECT_NEAR(cam->m_extraDepthCur, 2.f, 1e-2f);
    // One frame more than the second half needs, so that the rounding of 121 added steps cannot
    // leave the ease just short of its end. Past the end the value is exactly 4.
    for (int i = 0; i < 61; ++i)
        cam->updateVisibility(Dt);
    EXPECT_EQ(cam->m_extraDepthCur, 4.f);
}

// Pulling back is immediate so that a subject is not lost from view, while moving in again waits,
// so that the camera does not pump when a subject hovers near the limit. A boosted subject starts
// the wait over.
TEST_F(InGameCameraTest, ZoomingInWaitsTheDelayAndABoostRestartsIt) {
    m_tpl.m_camModifier.m_zoomInDelay = 0.5f;
    m_tpl.m_camModifier.m_zoomInBlend = 1.f;
    m_tpl.m_camModifier.m_zoomOutBlend = 1.f;
    InGameCameraComponent* cam = camera();
    cam->m_dezoomDest = 4.f;
    cam->setDezoomCur(Dt);
    EXPECT_EQ(cam->m_dezoomTarget, 4.f); // out at once
    EXPECT_EQ(cam->m_dezoomCur, 4.f);
    cam->m_dezoomDest = 0.f;
    int waited = 0;
    // Counts the passes until the target drops. The limit of 100 ends the loop even if it does not
    // drop.
    for (; waited < 100 && cam->m_dezoomTarget != 0.f; ++waited) {
        // Ten passes have used up 10 of the 30 frames when the boost comes. The wait then starts
        // again from its full length, which gives 10 + 30.
        if (waited == 10)
            cam->m_subjectBoosted = 1;
        cam->setDezoomCur(Dt);
        // The boost lasts for one pass; while it is on, the wait cannot run out.
        cam->m_subjectBoosted = 0;
    }
    // 30 frames of delay, restarted after 10.
    EXPECT_EQ(waited, 40);
}

// The view is shifted to keep the subject's box inside, gently at first and then rigidly. At p =
// 2q both formulas agree: 2 * 2 / 4 = 1 and 11 - 10 = 1, so the offset has no jump where one takes
// over from the other.
TEST_F(InGameCameraTest, TheVisibilityOffsetSoftThenHard) {
    InGameCameraComponent* cam = camera();
    cam->m_maxDezoomAABB = AABB(Vec2d(-10.f, -10.f), Vec2d(10.f, 10.f));
    struct Case {
        f32 x;
        f32 want;
    } cases[] = {
        {0.f, 0.f},   // inside D
        {8.f, 0.25f}, // C's right 10 is past D's right 9 by 1: p^2/(4q), q 1
        {9.f, 1.f},   // by 2q
        {11.f, 3.f},  // past 2q: C's right - B's right
        {-9.f, -1.f},
    };
    // The box is 4 wide, so q is 1 and the soft part begins 1 inside the border at 10.
    for (const Case& k : cases) {
        cam->m_subjectVisibilityAABB = AABB(Vec2d(k.x - 2.f, -2.f), Vec2d(k.x + 2.f, 2.f));
        EXPECT_NEAR(cam->getVisibilityOffset().x, k.want, 1e-5f) << k.x;
    }
    // The box of the last case, past the left border, is still in place, so the zero comes from
    // the flag and not from the position.
    cam->m_modifierCurrent.m_useVisibilityOffset = 0;
    EXPECT_EQ(cam->getVisibilityOffset(), Vec2d());
}

// Follows one subject through a whole visit: it appears with a cut, walks, and leaves.
TEST_F(InGameCameraTest, TeleportThenFollowThenDriftToAStop) {
    InGameCameraComponent* cam = camera();
    Actor* walker = place(Vec3d(-12.f, 0.f, 0.f));
    // The camera is placed during this call, before any frame has run, because of the teleport
    // flag.
    m_director->registerSubject(walker->getRef(), 0.f, 1, 1, 0);
    // The camera 15 in front of the subject and 2.5 above.
    EXPECT_NEAR(cam->getCameraPosition().x, -12.f, 1e-4f);
    EXPECT_NEAR(cam->getCameraPosition().z, 15.f, 1e-4f);
    frames(2);
    EXPECT_NEAR(cam->getCameraPosition().y, 2.5f, 1e-3f);
    EXPECT_NEAR(m_director->getCameraPosition().x, -12.f, 1e-3f);
    // Walks 0.1 per frame, 6 units per second, for two seconds. The base covers only a part of the
    // distance in each frame, so the camera trails behind, but the trail has to stay bounded.
    for (int i = 0; i < 120; ++i) {
        walker->setPos(walker->getPos() + Vec3d(0.1f, 0.f, 0.f));
        frames(1);
    }
    const f32 lag = walker->getPos().x - cam->getCameraPosition().x;
    EXPECT_GT(lag, 0.f);
    EXPECT_LT(lag, 2.f);
    EXPECT_NE(std::string(m_director->getReportText().cStr()).find("follow 1 subject at"), std::string::npos);
    // Without subjects, at the default drift time the camera stops at once.
    m_director->unregisterSubject(walker->getRef());
    frames(1);
    const Vec3d stopped = cam->getCameraPosition();
    // Ten more frames must not move the camera. It stays where the last subject left it instead of
    // going back to some default place.
    frames(10);
    EXPECT_NEAR(cam->getCameraPosition().x, stopped.x, 1e-4f);
    EXPECT_EQ(cam->m_subjectCount, 0);
}

// The report tells of the main camera when it is an in-game one, not of the
// in-game camera loaded last (a world loading beside the current one brings
// its own).
TEST_F(InGameCameraTest, TheReportTellsOfTheMainInGameCamera) {
    InGameCameraComponent* first = camera();
    Actor* walker = place(Vec3d(-12.f, 0.f, 0.f));
    m_director->registerSubject(walker->getRef(), 0.f, 1, 1, 0);
    frames(2);
    EXPECT_EQ(m_director->getReportedFollowCamera(), first);
    // A second camera that is loaded but does not ask to be the main one. It becomes the named
    // instance without taking over the view.
    InGameCameraComponent_Template notMain;
    notMain.m_startAsMainCamera = 0;
    notMain.m_camModifier.m_cameraLookAtOffset = m_tpl.m_camModifier.m_cameraLookAtOffset;
    InGameCameraComponent* later =
        zoktest::addLoadedComponent<InGameCameraComponent>(*place(Vec3d(40.f, 0.f, 0.f)), notMain);
    ASSERT_EQ(InGameCameraComponent::instance(), later) << "the last one loaded";
    // The base pointer is compared, as the director knows its cameras only as controllers and the
    // address may differ from that of the derived object.
    EXPECT_EQ(m_director->getMainCameraController(), static_cast<ICameraController*>(first));
    EXPECT_EQ(m_director->getReportedFollowCamera(), first);
    // -12 is where the subject of the first camera stands. The second camera has no such subject
    // to report.
    EXPECT_NE(std::string(m_director->getReportText().cStr()).find("follow 1 subject at -12"), std::string::npos)
        << m_director->getReportText().cStr();
}

// Walks a subject from outside all zones into an outer zone, on into an inner one and out of both.
// It follows two pointers that can differ: the zone that gives the tuning and the zone that limits
// the view.
TEST_F(InGameCameraTest, TheTuningComesFromTheZoneTheConstraintZoneOrTheTemplate) {
    m_director->setScreenRatio(16.f / 9.f);
    InGameCameraComponent* cam = camera();
    Actor* walker = place(Vec3d(-100.f, 0.f, 0.f));
    m_director->registerSubject(walker->getRef(), 0.f, 1, 1, 0);
    frames(2);
    // Outside every zone: the template's tuning.
    EXPECT_EQ(cam->m_currentZone, nullptr);
    EXPECT_EQ(cam->m_modifierDest.m_cameraLookAtOffset, Vec3d(0.f, 2.5f, 15.f));

    // A constraining zone 40 wide around the origin, and a plain zone of
    // higher priority inside it, around x 10.
    CameraModifierComponent* outer = zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(40.f, 22.5f)), CamModifier());
    CamModifier plain;
    // The outer zone covers x -20 to 20 and this one 7 to 13, so a subject at 10 is in both and
    // the priority has to decide.
    plain.m_priority = 1;
    plain.m_constraintLeftIsActive = plain.m_constraintRightIsActive = 0;
    plain.m_constraintTopIsActive = plain.m_constraintBottomIsActive = 0;
    CameraModifierComponent* inner = zone(place(Vec3d(10.f, 0.f, 0.f), Vec2d(6.f, 3.375f)), plain);
    ASSERT_TRUE(outer->hasConstraint());
    ASSERT_FALSE(inner->hasConstraint());
    // At -10 only the outer zone holds the subject, so it gives both the tuning and the limits.
    walker->setPos(Vec3d(-10.f, 0.f, 0.f));
    frames(2);
    EXPECT_EQ(cam->m_currentZone, outer);
    EXPECT_EQ(cam->m_constraintZone, outer);
    // Into the plain zone: its tuning, the constraint kept.
    walker->setPos(Vec3d(10.f, 0.f, 0.f));
    frames(2);
    EXPECT_EQ(cam->m_currentZone, inner);
    // The inner zone limits no side, so it does not replace the outer one here. Otherwise the view
    // could leave the outer zone while the subject is still inside it.
    EXPECT_EQ(cam->m_constraintZone, outer);
    EXPECT_EQ(cam->getCameraModifier(), inner);
    // Out of both: the constraint zone stays the current one while it is
    // active and this camera is main.
    walker->setPos(Vec3d(100.f, 0.f, 0.f));
    frames(2);
    // At x 100 the subject is 80 past the outer zone's edge. Falling back to the template here
    // would drop the limits suddenly and let the view jump after the subject.
    EXPECT_EQ(cam->m_currentZone, outer);
    EXPECT_EQ(cam->m_constraintZone, outer);
}

// A zone writes only the values its masks impose; the others keep what the
// zones before it left, and only outside every zone does the template's
// tuning come back. A depth cap applies to the frame it is set in only.
TEST_F(InGameCameraTest, AZoneThatImposesNothingKeepsTheTuningThePreviousZoneLeft) {
    InGameCameraComponent* cam = camera();
    // The deep zone imposes a look-at depth of 18 and, through its default
    // instance masks, its constraint flags: no side, but matching the view.
    CameraModifierComponent_Template deepTpl;
    // The mask decides what a zone writes, not the value alone: without it the 18 below would be
    // ignored.
    deepTpl.m_camModifierOverride.m_cameraLookAtOffset = 1;
    deepTpl.m_camModifier.m_cameraLookAtOffset = Vec3d(0.f, 2.5f, 18.f);
    CamModifier deep;
    deep.m_constraintLeftIsActive = deep.m_constraintRightIsActive = 0;
    deep.m_constraintTopIsActive = deep.m_constraintBottomIsActive = 0;
    deep.m_constraintMatchView = 1;
    CameraModifierComponent* a = zone(place(Vec3d(-20.f, 0.f, 0.f), Vec2d(10.f, 10.f)), deep, &deepTpl);
    ASSERT_FALSE(a->hasConstraint());
    // The plain zone's masks are all off: it imposes nothing.
    Actor* plainActor = place(Vec3d(20.f, 0.f, 0.f), Vec2d(10.f, 10.f));
    // Built without the zone helper, because the masks have to be cleared between setTemplate and
    // onActorLoaded, and the helper does both in one go.
    auto* b = static_cast<CameraModifierComponent*>(m_zoneTpl.createComponent());
    b->setTemplate(&m_zoneTpl);
    CamModifierOverride& masks = b->getCamModifierOverride();
    masks.m_constraintLeftIsActive = masks.m_constraintRightIsActive = 0;
    masks.m_constraintTopIsActive = masks.m_constraintBottomIsActive = masks.m_constraintMatchView = 0;
    plainActor->addComponent(b);
    b->onActorLoaded(Pickable::HotReloadType(0));
    m_director->onEndUpdateProcess(Dt); // the director lists both zones as active

    struct Step {
        const char* name;
        f32 x;
        f32 maxDepth;
        CameraModifierComponent* zone;
        f32 depth;
        i32 matchView;
    } steps[] = {
        {"in the deep zone", -20.f, MTH_HUGE, a, 18.f, 1},
        {"in the deep zone under a depth cap of 12", -20.f, 12.f, a, 12.f, 1},
        {"into the plain zone: the deep zone's values, uncapped", 20.f, MTH_HUGE, b, 18.f, 1},
        {"still there", 21.f, MTH_HUGE, b, 18.f, 1},
        {"outside every zone: the template's", 60.f, MTH_HUGE, nullptr, 15.f, 0},
        {"back into the plain zone: the template's carried", 20.f, MTH_HUGE, b, 15.f, 0},
    };
    // The steps build on each other: the tuning left by one is the start of the next, so they
    // cannot be reordered. The zones cover x -25 to -15 and 15 to 25, and setModifiers is called
    // directly so that only the subjects' box and the depth cap change.
    for (const Step& k : steps) {
        cam->m_subjectsAABB = AABB(Vec2d(k.x - 0.5f, -1.f), Vec2d(k.x + 0.5f, 1.f));
        cam->m_subjectsDepth = 0.f;
        cam->m_maxDepth = k.maxDepth;
        cam->setModifiers();
        EXPECT_EQ(cam->m_currentZone, k.zone) << k.name;
        // After the step capped at 12 the next one shows 18 again, so the cap is not stored in the
        // tuning that is carried on. The last step shows 15, as the step outside brought back the
        // template's depth.
        EXPECT_EQ(cam->m_modifierDest.m_cameraLookAtOffset.z, k.depth) << k.name;
        EXPECT_EQ(cam->m_modifierDest.m_constraintMatchView, k.matchView) << k.name;
    }
    cam->m_maxDepth = MTH_HUGE;
}

// --- constraints ---

// A view of half size (4, 2) inside a 40 x 20 zone: B is the zone shrunk by
// half the screen half size (q = 2 on x).
struct ConstraintSetup {
    // Puts back everything setConstraintX reads or keeps between frames, so that the cases do not
    // depend on each other. Only the x centre of the view changes.
    static void apply(InGameCameraComponent* cam, f32 targetX) {
        cam->m_zoneAABB = AABB(Vec2d(-20.f, -10.f), Vec2d(20.f, 10.f));
        cam->m_constraintAABB = AABB(Vec2d(-18.f, -9.f), Vec2d(18.f, 9.f));
        cam->m_viewAABB = AABB(Vec2d(targetX - 4.f, -2.f), Vec2d(targetX + 4.f, 2.f));
        cam->m_modifierCurrent.m_constraintLeftIsActive = 1;
        cam->m_modifierCurrent.m_constraintRightIsActive = 1;
        cam->m_enterTimeLeft = cam->m_enterTimeRight = 1.f;
        cam->m_followLeft = cam->m_followRight = 0;
        cam->m_releaseStart = Vec3d();
    }
};

// The view is pushed back more and more strongly as its edge nears the zone's. At p = 2q = 4 the
// soft formula gives 16 / 8 = 2, the same as the view's 22 less the zone's 20, so the hard part
// takes over without a jump.
TEST_F(InGameCameraTest, TheSideConstraintSoftThenHard) {
    InGameCameraComponent* cam = camera();
    struct Case {
        f32 x;
        f32 want;
    } cases[] = {
        {10.f, 0.f},     // a quarter screen and more inside
        {15.f, -0.125f}, // right edge 19 past B's 18 by 1: -1/(4*2)
        {17.f, -1.125f}, // by 3 (past 2q = 4? no): -9/8
        {19.f, -3.f},    // by 5, past 2q: Z's right 20 - S's right 23
        {-15.f, 0.125f},
    };
    for (const Case& k : cases) {
        // At x 15 the view's right edge is at 19, at x 17 at 21 and at x 19 at 23. The case at -15
        // mirrors the first on the left, with the sign reversed.
        ConstraintSetup::apply(cam, k.x);
        cam->setConstraintX();
        EXPECT_NEAR(cam->m_constraintOffset.x, k.want, 1e-4f) << k.x;
    }
    // A zone of no width: no follow pull and no undefined cursor.
    ConstraintSetup::apply(cam, 5.f);
    cam->m_zoneAABB = AABB(Vec2d(0.f, -10.f), Vec2d(0.f, 10.f));
    cam->m_constraintAABB = cam->m_zoneAABB;
    cam->m_viewAABB = AABB(Vec2d(-1.f, -2.f), Vec2d(1.f, 2.f));
    cam->m_modifierCurrent.m_constraintLeftIsActive = 0;
    cam->m_modifierCurrent.m_constraintRightIsActive = 0;
    cam->m_modifierCurrent.m_constraintMatchView = 0;
    cam->m_matchViewX = 0;
    // Both follow flags and enter times of 0 take the calculation through the position within the
    // zone, which is relative to its width and here would be a division by 0.
    cam->m_followLeft = cam->m_followRight = 1;
    cam->m_enterTimeLeft = cam->m_enterTimeRight = 0.f;
    cam->setConstraintX();
    EXPECT_TRUE(std::isfinite(cam->m_enterTimeLeft));
    EXPECT_TRUE(std::isfinite(cam->m_enterTimeRight));
    EXPECT_TRUE(std::isfinite(cam->m_constraintOffset.x));
}

// A zone matches the view on x when its width over its height is no greater than the screen's
// ratio, with a small allowance. Without it, 16 by 9 could fail against 16 / 9 through rounding
// alone.
TEST_F(InGameCameraTest, MatchViewWithinTheTolerance) {
    InGameCameraComponent* cam = camera();
    m_director->setScreenRatio(16.f / 9.f);
    cam->m_modifierCurrent.m_constraintMatchView = 1;
    struct Case {
        f32 width;
        i32 wantX;
    } cases[] = {{16.f, 1}, {16.f + 9.f * 0.000005f, 1}, {16.1f, 0}, {15.f, 1}};
    // A width of 15 is narrower than the view and matches, while 16.1 is already too wide. The
    // second case is over by 0.000005 in ratio and still counts.
    for (const Case& k : cases) {
        cam->m_zoneAABB = AABB(Vec2d(0.f, 0.f), Vec2d(k.width, 9.f));
        cam->setConstraintMatchView();
        EXPECT_EQ(cam->m_matchViewX, k.wantX) << k.width;
        EXPECT_EQ(cam->m_matchViewY, 1);
    }
}

TEST_F(InGameCameraTest, AReleaseStartedInAPassOfNoTimeStaysFinite) {
    InGameCameraComponent* cam = camera();
    // The rate is set by hand, as a pass of no time cannot supply one over its length. The offset
    // rose by 1 since the previous frame, so the speed is 1 * 60 * 0.9 = 54.
    cam->m_invDt = 60.f;
    cam->m_constraintOffset = Vec3d(1.f, 0.f, 0.f);
    cam->m_constraintOffsetPrev = Vec3d(0.f, 0.f, 0.f);
    cam->m_constraintLost = 1;
    cam->m_releaseRate = Vec3d(1.f, 1.f, 1.f);
    // No time passes, so the release begins but the offset must stay at 1; a division by the step
    // would ruin it.
    cam->updateConstraints(0.f);
    EXPECT_NEAR(cam->m_releaseSpeed.x, 60.f * 0.9f, 1e-3f);
    EXPECT_TRUE(std::isfinite(cam->m_constraintOffset.x));
    EXPECT_NEAR(cam->m_constraintOffset.x, 1.f, 1e-3f);
    // With every delay 0 the release is over in the next frame.
    cam->m_constraintLost = 0;
    // A delay of 0 turns into a huge rate. The offset has to end at exactly 0 instead of swinging
    // past it.
    cam->m_releaseRate = Vec3d(MTH_HUGE, MTH_HUGE, MTH_HUGE);
    cam->updateConstraints(Dt);
    EXPECT_EQ(cam->m_constraintOffset.x, 0.f);
}

TEST_F(InGameCameraTest, AConstrainingZoneHoldsTheViewAndCapsTheDepth) {
    m_director->setScreenRatio(16.f / 9.f);
    InGameCameraComponent* cam = camera();
    // A 16:9 zone 80 wide whose right edge is at x 40.
    Actor* zoneActor = place(Vec3d(0.f, 0.f, 0.f), Vec2d(40.f, 22.5f));
    CameraModifierComponent* z = zone(zoneActor, CamModifier());
    ASSERT_TRUE(z->hasConstraint());
    Actor* walker = place(Vec3d(0.f, 0.f, 0.f));
    m_director->registerSubject(walker->getRef(), 0.f, 1, 1, 0);
    frames(2);
    // Read once before the walk. This zone has no extendable side, so its edge stays put and is a
    // fixed limit for every frame.
    const f32 right = z->getModifierAABBCur().m_max.x;
    // The subject walks 30 units and ends up beyond the edge. The screen's right side is checked
    // in every frame, since passing the edge even briefly would show what lies outside the zone.
    for (int i = 0; i < 300; ++i) {
        walker->setPos(walker->getPos() + Vec3d(0.1f, 0.f, 0.f));
        frames(1);
        EXPECT_LE(m_director->getScreenAABB().m_max.x, right + 1e-3f);
    }
    EXPECT_GT(walker->getPos().x, right);
    // The constraint has found the greatest depth at which the view still fits the zone. It is
    // finite now, and a cap found in one frame limits the tuning of the next.
    EXPECT_LT(cam->m_maxDepth, MTH_HUGE);
    // The next frame's tuning is capped by it.
    EXPECT_LE(cam->m_modifierDest.m_cameraLookAtOffset.z, cam->m_maxDepth);
}

// Near its exit side a zone mixes its tuning with that of the zone beyond. The neighbour's values
// are fetched once on entering the strip and kept until it is left, so a change in the neighbour
// does not disturb a blend in progress.
TEST_F(InGameCameraTest, ABorderStripFetchesTheNeighboursTuningOnceAtEntry) {
    InGameCameraComponent* cam = camera();
    // Zone A (x -20 .. 20) cross-fades over a 4-unit strip along its exit
    // (right) side; zone B beyond it imposes its own look-at offset.
    CamModifier inside;
    inside.m_borderBlendingExit = 4.f;
    inside.m_constraintLeftIsActive = inside.m_constraintRightIsActive = 0;
    inside.m_constraintTopIsActive = inside.m_constraintBottomIsActive = 0;
    CameraModifierComponent* a = zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(40.f, 22.5f)), inside);
    ASSERT_TRUE(a->hasBorderBlending());
    CameraModifierComponent_Template neighbourTpl;
    neighbourTpl.m_camModifierOverride.m_cameraLookAtOffset = 1;
    neighbourTpl.m_camModifier.m_cameraLookAtOffset = Vec3d(0.f, 2.5f, 10.f);
    // The neighbour covers x 20 to 60, starting where the first zone ends, and its template
    // imposes the look-at offset through its mask.
    zone(place(Vec3d(40.f, 0.f, 0.f), Vec2d(40.f, 22.5f)), CamModifier(), &neighbourTpl);
    m_director->onEndUpdateProcess(Dt); // the director lists both zones as active

    cam->m_currentZone = a;
    cam->m_controllers.clear();
    cam->m_controllers.push_back(controllerAt(Vec2d()));
    // The strip is measured against the main controller, which is set by hand here since no full
    // pass runs in the loop. The list must not grow while this pointer is in use.
    cam->m_mainController = &cam->m_controllers[0];
    ASSERT_EQ(cam->m_modifierDest.m_cameraLookAtOffset.z, 15.f);
    // The look-at depth of the target: B's depth + (A's - B's) * weight, B's
    // as it was fetched when the strip was entered.
    struct Step {
        const char* name;
        f32 x;
        f32 neighbourDepth; // B's tuning from this step on
        f32 wantWeight;
        f32 wantDepth;
    } steps[] = {
        {"inside A", 10.f, 10.f, 1.f, 15.f},
        {"enters the strip: B fetched", 18.f, 10.f, 0.5f, 12.5f},
        {"along the strip: not again", 19.f, 12.f, 0.25f, 11.25f},
        {"back inside", 10.f, 12.f, 1.f, 15.f},
        {"enters again: fetched anew", 18.f, 12.f, 0.5f, 13.5f},
    };
    for (const Step& k : steps) {
        // The neighbour's depth is changed while the blend is running to tell a stored copy from a
        // fresh fetch: at x 19 the stored 10 gives 10 + 5 * 0.25 = 11.25, and a fresh 12 would
        // give 12.75.
        neighbourTpl.m_camModifier.m_cameraLookAtOffset.z = k.neighbourDepth;
        InGameCameraComponent::Controller& main = cam->m_controllers[0];
        main.subjectAABB = AABB(Vec2d(k.x - 0.5f, -1.f), Vec2d(k.x + 0.5f, 1.f));
        cam->blendingModifiers();
        // The strip runs from 16 to 20, and the weight is the distance left to the edge over its
        // width: (20 - 18) / 4 = 0.5. On the second entry the new depth counts: 12 + 3 * 0.5 =
        // 13.5.
        EXPECT_NEAR(cam->m_borderWeight, k.wantWeight, 1e-5f) << k.name;
        EXPECT_NEAR(cam->m_modifierTarget.m_cameraLookAtOffset.z, k.wantDepth, 1e-4f) << k.name;
    }
    cam->m_currentZone = nullptr;
    cam->m_mainController = nullptr;
}

TEST_F(InGameCameraTest, AZoneExtendsTowardsASubjectPastAnExtendableSide) {
    InGameCameraComponent* cam = camera();
    InGameCameraComponent::Controller c = controllerAt(Vec2d());
    cam->m_controllers.clear();
    cam->m_controllers.push_back(c);
    // A 40-wide zone at the origin; each case makes one side extendable by 6
    // and puts the subject's box 2 past it (or inside).
    struct Case {
        const char* name;
        CameraModifierComponent::Side side;
        Vec2d subject; // box centre; the box is 1 x 2
        bool yAxis;
        bool wantExtending;
    } cases[] = {
        {"right", CameraModifierComponent::Right, Vec2d(21.5f, 0.f), false, true},
        {"left", CameraModifierComponent::Left, Vec2d(-21.5f, 0.f), false, true},
        {"top", CameraModifierComponent::Top, Vec2d(0.f, 12.25f), true, true},
        {"bottom", CameraModifierComponent::Bottom, Vec2d(0.f, -12.25f), true, true},
        {"right, subject inside", CameraModifierComponent::Right, Vec2d(18.f, 0.f), false, false},
    };
    // The zone reaches 20 on x and 11.25 on y. A box centred at 21.5 ends at 22 and one at 12.25
    // ends at 13.25, so each of the first four is 2 past its side.
    for (const Case& k : cases) {
        CamModifier m;
        // Indexed by k.side below, so the order has to be that of the Side enumeration.
        ConstraintExtended* sides[] = {&m.m_constraintExtendedLeft, &m.m_constraintExtendedRight,
                                       &m.m_constraintExtendedTop, &m.m_constraintExtendedBottom};
        sides[k.side]->m_offset = 6.f;
        CameraModifierComponent* z = zone(place(Vec3d(), Vec2d(40.f, 22.5f)), m);
        cam->m_constraintZone = z;
        // All four sides constrain, so the only thing that sets a side apart is its offset of 6.
        cam->m_modifierCurrent.m_constraintLeftIsActive = cam->m_modifierCurrent.m_constraintRightIsActive = 1;
        cam->m_modifierCurrent.m_constraintTopIsActive = cam->m_modifierCurrent.m_constraintBottomIsActive = 1;
        cam->m_controllers[0].subjectAABB = AABB(k.subject - Vec2d(0.5f, 1.f), k.subject + Vec2d(0.5f, 1.f));
        if (k.yAxis)
            cam->testConstraintExtendedAxeY();
        else
            cam->testConstraintExtendedAxeX();
        const CameraModifierComponent::ExtendedParams& p = z->getExtendedParams(k.side);
        // At x 18 the box ends at 18.5, inside the zone. Being extendable is not enough; the
        // subject has to push.
        if (!k.wantExtending) {
            EXPECT_EQ(p.m_state, CameraModifierComponent::ExtendedParams::Idle) << k.name;
            continue;
        }
        // Pushed 2 of 6: the cursor starts a third of the way.
        EXPECT_EQ(p.m_state, CameraModifierComponent::ExtendedParams::Extending) << k.name;
        // Starting the cursor at the share already pushed puts the edge at the subject's box at
        // once, and the rest of the way is animated.
        EXPECT_NEAR(p.m_cursor, 2.f / 6.f, 1e-4f) << k.name;
        // Its destination is the side's whole offset.
        EXPECT_EQ(z->getModifierAABBDest().m_min, z->getModifierAABBMax().m_min) << k.name;
        EXPECT_EQ(z->getModifierAABBDest().m_max, z->getModifierAABBMax().m_max) << k.name;
    }

    // While teleported the extension is there at once and the constraint
    // box follows it.
    m_director->setScreenRatio(16.f / 9.f);
    m_director->setTeleported(); // (which teleports the camera too)
    CamModifier right;
    right.m_constraintExtendedRight.m_offset = 6.f;
    // A new zone with no extension under way, so the full offset found below comes from the
    // teleport alone and not from earlier cases.
    CameraModifierComponent* z = zone(place(Vec3d(), Vec2d(40.f, 22.5f)), right);
    cam->m_constraintZone = z;
    cam->m_controllers.clear();
    cam->m_controllers.push_back(c);
    cam->m_controllers[0].subjectAABB = AABB(Vec2d(21.f, -1.f), Vec2d(22.f, 1.f));
    cam->testConstraintExtendedAxeX();
    EXPECT_EQ(z->getExtensionCurMax().x, 6.f);
    // The zone's own edge at 20 plus the whole offset of 6, although the subject reaches only 22.
    EXPECT_EQ(cam->m_zoneAABB.m_max.x, 26.f);
    // The extra depth that shows it: a * 6 / tan(focale / 2), a = 0.5 / ratio.
    cam->setConstraintZ();
    // The depth that makes the view as much larger as the zone has grown. With a ratio of 16 / 9,
    // a is 0.28125, so the 6 units count as 1.6875 before the division by the tangent.
    const f32 want = 0.5f / (16.f / 9.f) * 6.f / std::tan(0.5f * cam->m_modifierCurrent.m_focale);
    EXPECT_NEAR(cam->m_extraDepth, want, 1e-4f);
    cam->m_constraintZone = nullptr;
}

// The zone opens in one second while the camera pulls back over two. The test checks that the pull
// never goes backwards and where it stands after one second and at the end.
TEST_F(InGameCameraTest, TheExtraDepthOfAnExtendingZoneEasesInOverTwoSeconds) {
    m_director->setScreenRatio(16.f / 9.f);
    m_tpl.m_camModifier.m_zoomOutBlend = 1.f;
    InGameCameraComponent* cam = camera();
    CamModifier right;
    right.m_constraintExtendedRight.m_offset = 6.f;
    // One second for the zone to give way, half of the camera's time, so that at frame 60 the two
    // can be told apart.
    right.m_constraintExtendedRight.m_timeToIncrease = 1.f;
    Actor* zoneActor = place(Vec3d(), Vec2d(40.f, 22.5f));
    CameraModifierComponent* z = zone(zoneActor, right);
    // Outside every zone first, then (not a teleport) past the zone's right
    // edge: the zone becomes the constraint zone and gives way towards it.
    Actor* walker = place(Vec3d(-100.f, 0.f, 0.f));
    m_director->registerSubject(walker->getRef(), 0.f, 1, 1, 0);
    auto frame = [&]() {
        z->Update(Dt); // the scene's component update comes before the director's pass
        m_director->onEndUpdateProcess(Dt);
    };
    frame();
    frame();
    ASSERT_EQ(cam->m_constraintZone, nullptr);
    // Far from the old place but without a teleport, so the extension has to be animated. The box
    // from 21.5 to 22.5 is past the edge at 20 and within the reach of the extension at 26.
    walker->setPos(Vec3d(22.f, 0.f, 0.f));
    frame();
    ASSERT_EQ(cam->m_constraintZone, z);
    EXPECT_EQ(z->getExtendedParams(CameraModifierComponent::Right).m_state,
              CameraModifierComponent::ExtendedParams::Extending);
    const f32 full = 0.5f / (16.f / 9.f) * 6.f / std::tan(0.5f * cam->m_modifierCurrent.m_focale);
    f32 previous = cam->m_extraDepthCur;
    for (int i = 1; i < 120; ++i) {
        frame();
        // The wanted depth itself grows during the first second. An ease that started over at each
        // change would fall back here.
        EXPECT_GE(cam->m_extraDepthCur, previous - 1e-5f) << "frame " << i;
        previous = cam->m_extraDepthCur;
        if (i == 60) {
            // A second in: the zone is fully out, the camera's extra depth
            // about half way.
            EXPECT_NEAR(cam->m_extraDepth, full, 1e-3f);
            // The range is wide because the ease is still chasing a value that has only just
            // settled; it rules out a camera that jumped there and one that has hardly started.
            EXPECT_GT(cam->m_extraDepthCur, 0.3f * full);
            EXPECT_LT(cam->m_extraDepthCur, 0.7f * full);
        }
    }
    // Two further frames carry the ease past its two seconds, so the final value can be compared
    // closely.
    frame();
    frame();
    EXPECT_NEAR(cam->m_extraDepthCur, full, 1e-3f);
    EXPECT_GT(z->getModifierAABBCur().m_max.x, walker->getPos().x);
}

// --- allocation ---

TEST_F(InGameCameraTest, WarmPassesAllocateNothing) {
    // The down ray is turned on so that its physics query is part of what is measured.
    m_tpl.m_camModifier.m_rayCastDownLength = 1.f;
    InGameCameraComponent* cam = camera();
    place(Vec3d(0.f, 0.f, 0.f), Vec2d(40.f, 22.5f));
    zone(place(Vec3d(0.f, 0.f, 0.f), Vec2d(40.f, 22.5f)), CamModifier());
    Actor* subjects[4];
    for (int i = 0; i < 4; ++i) {
        subjects[i] = place(Vec3d(f32(i) * 2.f, 3.f, 0.f));
        // Only the first subject teleports; the others fade in, so changing weights are part of
        // the measured passes.
        m_director->registerSubject(subjects[i]->getRef(), 0.f, 1, i == 0, 0);
    }
    // The first passes may allocate while lists grow to the number of subjects and zones. The
    // hooks and the count come after them, so only repeated work is measured.
    frames(2);
    ASSERT_EQ(cam->m_controllers.size(), 4u);
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (int f = 0; f < 60; ++f) {
        for (Actor* a : subjects)
            a->setPos(a->getPos() + Vec3d(0.05f, -0.04f, 0.f)); // falling towards the ground
        m_director->onEndUpdateProcess(Dt);
    }
    // Counting stops before the checks, as the test framework may allocate on its own account.
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    // The ray hit and the constraint zone show that the costly paths did run; a count of 0 would
    // mean little if the camera had skipped them.
    EXPECT_EQ(cam->m_controllers[0].rayDownHasHit, 1);
    EXPECT_NE(cam->m_constraintZone, nullptr);
}

// Goes through the depth with one subject, with two far apart and with none, using blends fast
// enough to settle in the frames given.
TEST_F(InGameCameraTest, ASecondSubjectFarAwayPullsTheCameraBackThenBothLeave) {
    m_tpl.m_camModifier.m_zoomOutBlend = 0.2f;
    m_tpl.m_camModifier.m_zoomInBlend = 0.2f;
    m_tpl.m_camModifier.m_noSubjectDriftTime = 1.f;
    InGameCameraComponent* cam = camera();
    Actor* first = place(Vec3d(0.f, 0.f, 0.f));
    m_director->registerSubject(first->getRef(), 0.f, 1, 1, 0);
    frames(30);
    const f32 alone = cam->getCameraPosition().z;
    EXPECT_NEAR(alone, 15.f, 1e-3f);
    Actor* second = place(Vec3d(-30.f, 0.f, 0.f));
    // Registered without the teleport flag, so the camera has to move back gradually. The two are
    // 30 apart, which takes the depth towards the maximum of 20 allowed for several subjects but
    // not past it.
    m_director->registerSubject(second->getRef(), 0.f, 1, 0, 0);
    frames(120);
    EXPECT_GT(cam->getCameraPosition().z, alone + 1.f);
    EXPECT_LE(cam->getCameraPosition().z, 20.f + 1e-3f);
    // Both leave: the camera coasts on its last speed to a stop.
    m_director->unregisterAllSubjects();
    // 70 frames are about 1.17 seconds, more than the drift time of 1, so the coasting has to be
    // over before the position is noted.
    frames(70);
    const Vec3d stopped = cam->getCameraPosition();
    frames(10);
    // Ten more frames must leave x and y where they are: the drift ends in a stop and does not
    // fade on slowly.
    EXPECT_NEAR(cam->getCameraPosition().x, stopped.x, 1e-4f);
    EXPECT_NEAR(cam->getCameraPosition().y, stopped.y, 1e-4f);
}

} // namespace
