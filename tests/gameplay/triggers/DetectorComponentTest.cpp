// The detector base, the shape detector's shapes over an animation
// stand-in, and the phantom detector's filters.
#include "gameplay/triggers/ShapeDetectorComponent.h"

#include <gtest/gtest.h>

#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/CameraDetectorComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "tests/gameplay/triggers/ShapeTestSupport.h"

namespace detectorcomponenttest {

using namespace ZOK;
using shapetest::FakeAnim;
using shapetest::polygon;

// Names of the animation polylines. A template field and the key in m_anim.m_polylines must use
// the same one for the detector to find its points.
const StringID Poly("poly");
const StringID Ref("ref");
const StringID Pos("pos");
const StringID Anchor("anchor");

void expectNear(const Vec2d& a, const Vec2d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class DetectorComponentTest : public ::testing::Test, public shapetest::ShapeWorld {
protected:
    // The template and the animation are set before onActorLoaded, which may need them. The
    // component keeps a pointer to tpl, so tpl must outlive its use, and a test can change a field
    // after loading and see it in the next Update.
    template <class C, class T>
    C* load(Actor* a, T& tpl, bool withAnim = true) {
        C* c = static_cast<C*>(tpl.createComponent());
        c->setTemplate(&tpl);
        a->addComponent(c);
        if (withAnim)
            c->setAnimAccess(&m_anim);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    FakeAnim m_anim;
};

// The plain detector's Update finds nothing, so the list is filled by hand before each call that
// has to empty it.
TEST_F(DetectorComponentTest, APlainDetectorDetectsNothingAndEmptiesOnCheckpointAndInactivity) {
    DetectorComponent_Template tpl;
    Actor* a = actor();
    DetectorComponent* d = static_cast<DetectorComponent*>(tpl.createComponent());
    d->setTemplate(&tpl);
    a->addComponent(d);
    d->onActorLoaded(Pickable::HotReloadType(0));
    d->Update(0.f);
    EXPECT_TRUE(d->getActorsInside().empty());
    d->getActorsInside().push_back(ActorRef(a));
    d->onCheckpointLoaded();
    EXPECT_TRUE(d->getActorsInside().empty());
    d->getActorsInside().push_back(ActorRef(a));
    d->onBecomeInactive();
    EXPECT_TRUE(d->getActorsInside().empty());
    EventDisableCollision off;
    a->onEvent(&off);
    EXPECT_EQ(d->isDisabled(), 1);
}

TEST_F(DetectorComponentTest, TheShapeDetectorReadsItsShapeFromTheAnimationOrFallsBack) {
    ShapeDetectorComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    tpl.m_polyline = Poly;
    tpl.m_referencePolyline = Ref;
    tpl.m_positionPolyline = Pos;
    Actor* a = actor(Vec2d(10.f, 0.f));
    ShapeDetectorComponent* d = load<ShapeDetectorComponent>(a, tpl);

    // No polyline in the animation: the default shape, while the reference
    // and the position follow the animation.
    m_anim.m_polylines[Ref.getId()] = {{12, 1}};
    m_anim.m_polylines[Pos.getId()] = {{11, 3}};
    d->Update(0.f);
    EXPECT_EQ(d->getCurrentShape(), d->getScaledDefaultShape());
    // The offset is the reference point minus the actor position: (12, 1) - (10, 0) = (2, 1). The
    // shape position below stays in world coordinates.
    expectNear(d->getReferenceOffset(), Vec2d(2.f, 1.f));
    expectNear(d->getShapePosition(), Vec2d(11.f, 3.f));
    // The reference point itself maps to the origin: (12, 1) less the actor position (10, 0) and
    // the offset (2, 1) leaves (0, 0).
    expectNear(d->getRefPos(Vec2d(12.f, 1.f)), Vec2d());

    // A closed polygon in local points; reversed when flipped.
    m_anim.m_polylines[Poly.getId()] = {{11, 0}, {11, 2}, {13, 2}};
    d->Update(0.f);
    ASSERT_EQ(d->getCurrentShape(), &d->getPolygon());
    // Vertices are relative to the actor, (11, 0) - (10, 0) = (1, 0), and not to the shape
    // position (11, 3), which would give (0, -3).
    expectNear(d->getPolygon().getVertex()[0], Vec2d(1.f, 0.f));
    a->setFlipped(1);
    d->Update(0.f);
    // The last polyline point now comes first: (13, 2) - (10, 0) = (3, 2). The x offset keeps its
    // sign, so the points are reordered without being mirrored again.
    expectNear(d->getPolygon().getVertex()[0], Vec2d(3.f, 2.f));

    // An open chain keeps world points, reversed and unmirrored when flipped.
    tpl.m_openPolyline = 1;
    d->Update(0.f);
    ASSERT_EQ(d->getCurrentShape(), &d->getPolylineShape());
    ASSERT_EQ(d->getOwnPolyline().getPosCount(), 3u);
    // The actor is still flipped, so index 0 holds the last animation point, in world coordinates:
    // (13, 2) and not the local (3, 2).
    expectNear(d->getOwnPolyline().getPosAt(0), Vec2d(13.f, 2.f));
    expectNear(d->getOwnPolyline().getPosAt(2), Vec2d(11.f, 0.f));
}

// The anchor at (4, 4) is available before the load, yet the shape stays at the actor's (1, 1)
// through load and scene activation. Only Update moves it to the anchor.
TEST_F(DetectorComponentTest, LoadAndSceneActivationPlaceTheShapeWithoutAskingTheAnimation) {
    ShapeDetectorComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    tpl.m_anchorPolyline = Anchor;
    m_anim.m_polylines[Anchor.getId()] = {{4, 4}};
    Actor* a = actor(Vec2d(1.f, 1.f));
    ShapeDetectorComponent* d = load<ShapeDetectorComponent>(a, tpl);
    EXPECT_EQ(d->getCurrentShape(), d->getScaledDefaultShape());
    expectNear(d->getShapePosition(), Vec2d(1.f, 1.f));
    d->onSceneActive();
    expectNear(d->getShapePosition(), Vec2d(1.f, 1.f));
    d->Update(0.f);
    expectNear(d->getShapePosition(), Vec2d(4.f, 4.f));
    // Without the anchor there is no shape, and the list empties.
    m_anim.m_polylines.clear();
    d->getActorsInside().push_back(ActorRef(a));
    d->Update(0.f);
    // The current shape can be null after an Update, here because the anchor polyline is gone, so
    // code that reads it has to allow for that.
    EXPECT_EQ(d->getCurrentShape(), nullptr);
    EXPECT_TRUE(d->getActorsInside().empty());
}

TEST_F(DetectorComponentTest, GetRefPosTurnsByMinusTheActorAngle) {
    ShapeDetectorComponent_Template tpl;
    tpl.setShape(new PhysShapeCircle(1.f));
    Actor* a = actor(Vec2d(3.f, 4.f));
    ShapeDetectorComponent* d = load<ShapeDetectorComponent>(a, tpl, false);
    expectNear(d->getRefPos(Vec2d(3.f, 4.f)), Vec2d());
    a->setAngle(1.5707964f);
    // The offset (4, 4) - (3, 4) = (1, 0) turned by minus a quarter turn is (0, -1). No Update
    // runs after setAngle, so getRefPos must use the actor's present angle.
    expectNear(d->getRefPos(Vec2d(4.f, 4.f)), Vec2d(0.f, -1.f));
}

// --- phantom detector --------------------------------------------------------------------

static_assert(EventQueryIsDead::GetClassCRCStatic() == 0x93F357ABu, "class CRC of EventQueryIsDead");

// An actor that answers EventQueryIsDead.
class DeadActor : public Actor {
public:
    // The answer is written first, then the event goes on to the base class, so the normal actor
    // handling still takes place.
    void onEvent(Event* event) override {
        if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(event))
            q->setIsDead(m_dead);
        Actor::onEvent(event);
    }
    i32 m_dead = 1;
};

class PhantomDetectorTest : public DetectorComponentTest {
protected:
    // A phantom component of filter 4 with a circle of radius 0.5.
    PhantomComponent* phantomOn(Actor* a) {
        // Place the actor before calling this: the Update below is the only one these phantoms get
        // in the test, so a later move would not be followed by another.
        PhantomComponent* p = load<PhantomComponent>(a, m_phantomTemplate, false);
        p->Update(0.f);
        return p;
    }
    // The shapes are set once here; the detector's filters stay at their defaults until the test
    // changes them on the template.
    void SetUp() override {
        m_phantomTemplate.setShape(new PhysShapeCircle(0.5f));
        m_phantomTemplate.m_collisionFilter = 4;
        m_detectorTemplate.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
    }
    PhantomComponent_Template m_phantomTemplate;
    PhantomDetectorComponent_Template m_detectorTemplate;
};

// The circles at x = 0.5 and -0.5 overlap the zone at the origin, while the one at x = 5 begins at
// 4.5 and stays outside. What is listed then depends on the filters alone.
TEST_F(PhantomDetectorTest, ListsOtherActorsOncePerActorWithTheFactionAndDeadFilters) {
    Actor* zone = actor();
    phantomOn(zone); // its own phantom is never listed
    PhantomDetectorComponent* d = load<PhantomDetectorComponent>(zone, m_detectorTemplate, false);
    Actor* twice = actor(Vec2d(0.5f, 0.f));
    phantomOn(twice);
    // A second phantom on the same actor gives two overlaps for it; the expected size of 1 shows
    // that they become one entry.
    phantomOn(twice);
    Actor* far = actor(Vec2d(5.f, 0.f));
    phantomOn(far);
    // Built by hand because it has to be a DeadActor. The list owns it, and dead is only a plain
    // pointer to it.
    m_actorList.emplace_back(new DeadActor());
    Actor* dead = m_actorList.back().get();
    dead->set2DPos(Vec2d(-0.5f, 0.f));
    phantomOn(dead);

    d->Update(0.f);
    ASSERT_EQ(d->getActorsInside().size(), 1u);
    EXPECT_EQ(d->getActorsInside()[0], ActorRef(twice));
    // Enemies answer the query as data names it: the event factory makes it.
    std::unique_ptr<Event> made(m_actors.getEventsFactory().CreateObject<Event>(0x93F357ABu));
    EXPECT_NE(DynamicCast<EventQueryIsDead>(made.get()), nullptr);

    // Changed on the template without a reload; the next Update lists the dead actor beside the
    // living one, hence 2.
    m_detectorTemplate.m_includeDead = 1;
    d->Update(0.f);
    EXPECT_EQ(d->getActorsInside().size(), 2u);

    // Factions from the AI registry: 0 without a record.
    m_detectorTemplate.m_faction = 3;
    d->Update(0.f);
    EXPECT_TRUE(d->getActorsInside().empty());
    m_ai.addActor(ActorRef(twice), DepthRange(0.f))->m_faction = 3;
    d->Update(0.f);
    ASSERT_EQ(d->getActorsInside().size(), 1u);
    EXPECT_EQ(d->getActorsInside()[0], ActorRef(twice));
    m_ai.removeActor(ActorRef(twice), DepthRange(0.f));

    EventDisableCollision off;
    zone->onEvent(&off);
    // Opens the faction filter again, so both near actors would pass; the empty list must
    // therefore come from the disabling.
    m_detectorTemplate.m_faction = 0xFFFFFFFFu;
    d->Update(0.f);
    EXPECT_TRUE(d->getActorsInside().empty());
}

// --- camera detector ---------------------------------------------------------------------

class TestCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return Vec3d(); }
    f32 getDepth() const override { return 10.f; }
    ObjectRef getActorRef() override { return m_actor; }
    ObjectRef m_actor;
};

TEST_F(DetectorComponentTest, TheCameraDetectorListsWhileInTheViewAndKeepsItsListOnATeleport) {
    TestCamera camera;
    // Placed far from the view point (0, 0): this actor is listed by reference, and its own
    // position has no part in the check.
    Actor* cameraActor = actor(Vec2d(50.f, 50.f));
    camera.m_actor = cameraActor->getRef();
    CameraDetectorComponent_Template bare;
    CameraDetectorComponent_Template shaped;
    shaped.setShape(new PhysShapeBox(Vec2d(4.f, 4.f)));
    // With 0 the detector lists its own actor; the bare template keeps the default, which lists
    // the camera's actor instead.
    shaped.m_detectCameraActor = 0;
    for (bool withShape : {false, true}) {
        SCOPED_TRACE(withShape ? "with a shape: its box at the actor" : "without one: the actor's position");
        // The screen box before any camera update: the single point (0, 0).
        CameraControllerManager cameras;
        // At x = 3 the actor itself is off the view point (0, 0), but its box, 4 to each side,
        // spans -1 to 7 and covers it. Without a shape the actor must stand on the point. At x = 9
        // the box begins at 5, so both are out.
        Actor* at = actor(Vec2d(withShape ? 3.f : 0.f, 0.f));
        CameraDetectorComponent* d = load<CameraDetectorComponent>(at, withShape ? shaped : bare, false);
        EventDisableCollision off;
        at->onEvent(&off); // not honoured
        d->Update(0.f);
        EXPECT_TRUE(d->getActorsInside().empty()) << "no main camera controller";
        cameras.registerCameraController(&camera);
        cameras.setMainCameraController(&camera, 1.f, 1.f);
        d->Update(0.f);
        ASSERT_EQ(d->getActorsInside().size(), 1u);
        EXPECT_EQ(d->getActorsInside()[0], withShape ? ActorRef(at) : ActorRef(cameraActor));
        // Out of the view; then a teleport frame keeps last frame's list.
        const Vec2d inside = at->get2DPos();
        at->set2DPos(Vec2d(9.f, 0.f));
        d->Update(0.f);
        EXPECT_TRUE(d->getActorsInside().empty());
        // Brings the actor back so that the list holds an entry again; after the empty result
        // above, the teleport frame would have nothing to keep.
        at->set2DPos(inside);
        d->Update(0.f);
        cameras.setTeleported();
        // The same move emptied the list in a normal frame, so the entry left after this Update is
        // due to the teleport flag.
        at->set2DPos(Vec2d(9.f, 0.f));
        d->Update(0.f);
        EXPECT_EQ(d->getActorsInside().size(), 1u);
        // The actor lives on after this pass while the camera manager is local to it, so the
        // detector is removed before the manager goes away.
        at->ClearComponents(1, 0);
    }
}

} // namespace detectorcomponenttest
