// Procedural polylines: the body and phantom they make, switching them in
// and out of the physics world, the user bookkeeping and the detach events.
#include <gtest/gtest.h>

#include "PolylineTestSupport.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace proceduralpolylinetest {

using namespace ZOK;
using polylinetest::DetachRecorder;

// The owner forwards its actor's events to the polyline, as components do.
class ProcOwnerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ProcOwnerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ProcOwnerComponent, MemoryId::mId_ConfigTemplate)

public:
    // The component asks for no per-frame work, so the tests call activate, update and deactivate
    // on the polyline themselves.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* event) override { m_polyline.onEvent(event); }
    ProceduralPolyline m_polyline;
};

// Hangs one procedural polyline on the owner actor through a component that holds it by value.
// Tests call the polyline directly for its life cycle, but user changes go in as events: stick and
// hang send them to the owner, and the component passes them on. Both helpers read the polyline's
// reference, so init must have run first.
class ProceduralPolylineTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        m_owner->Pickable::setDepth(2.f); // an actor without template keeps its depth otherwise
        m_component = new ProcOwnerComponent();
        m_owner->addComponent(m_component);
        m_component->setActor(m_owner);
    }
    ProceduralPolyline& proc() { return m_component->m_polyline; }
    ProceduralPolyline::PointArray points(std::initializer_list<Vec2d> list) {
        ProceduralPolyline::PointArray out;
        for (const Vec2d& p : list)
            out.push_back(p);
        return out;
    }
    void stick(Actor* user, i32 on) {
        EventStickOnPolyline e;
        e.setPolyline(proc().getPolyline()->getRef());
        e.setActor(user->getRef());
        e.setStuck(on);
        m_owner->onEvent(&e);
    }
    void hang(Actor* user, i32 on) {
        EventHanging e;
        e.setPolyline(proc().getPolyline()->getRef());
        e.setActor(user->getRef());
        e.setHanging(on);
        m_owner->onEvent(&e);
    }
    ProcOwnerComponent* m_component = nullptr;
};

TEST_F(ProceduralPolylineTest, InitMakesABodyAndPhantomOfTheEnvironmentOutOfTheWorld) {
    // The third argument is 1 here, where the phantom is checked; the tests that pass 0 never look
    // at it.
    proc().init(m_owner, m_component, 1);
    PolyLine* polyline = proc().getPolyline();
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->getOwnerActor(), m_owner);
    EXPECT_EQ(polyline->isStandalone(), 0);
    ASSERT_NE(polyline->getPhysShape(), nullptr);
    EXPECT_EQ(polyline->getPhysShape()->GetObjectClassCRC(), PhysShapePolyline::GetClassCRCStatic());
    PhysBody* body = polyline->getPhysBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getOwner(), polyline->getRef());
    EXPECT_EQ(body->getCollisionGroup(), CollisionGroup_Environment);
    // Made but not yet placed: the island is null although the world already counts the body and
    // the phantom as in use.
    EXPECT_EQ(body->getIsland(), nullptr);
    PhysPhantom* phantom = proc().getPhantom();
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->getOwner(), polyline->getRef());
    // The phantom uses the polyline's own shape rather than a second one, so clear must free that
    // shape once, not once per holder.
    EXPECT_EQ(phantom->getShape(), polyline->getPhysShape());
    EXPECT_EQ(proc().isPhantomRegistered(), 0);
    EXPECT_EQ(m_world.getBodiesInUse(), 1u);
    EXPECT_EQ(m_world.getPhantomsInUse(), 1u);

    // Activation puts both at the owner's depth, once.
    proc().activate();
    proc().activate();
    EXPECT_EQ(proc().isActive(), 1);
    ASSERT_NE(body->getIsland(), nullptr);
    EXPECT_EQ(m_world.getIsland(DepthRange(2.f)), body->getIsland());
    EXPECT_EQ(phantom->getIsland(), body->getIsland());
    EXPECT_EQ(proc().isPhantomRegistered(), 1);

    proc().deactivate();
    EXPECT_EQ(body->getIsland(), nullptr);
    EXPECT_EQ(phantom->getIsland(), nullptr);
    EXPECT_EQ(proc().isPhantomRegistered(), 0);

    // Clearing gives everything back once (the shape goes with the
    // polyline): the sanitizer sees a second delete.
    proc().activate();
    // Called while active, so clear has to take both out of the world as well as give them back.
    proc().clear();
    EXPECT_EQ(proc().getPolyline(), nullptr);
    EXPECT_EQ(proc().getPhantom(), nullptr);
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
    EXPECT_EQ(m_world.getPhantomsInUse(), 0u);
    proc().clear(); // nothing left: nothing happens
}

TEST_F(ProceduralPolylineTest, PointsMaterialAndUpdate) {
    proc().setGameMaterial(Path("materials/ice.gmt")); // before init: stored only
    proc().init(m_owner, m_component, 0);
    PolyLine* polyline = proc().getPolyline();
    // Three points give three edge entries, the last point having one too, and all of them take
    // the material stored before init.
    proc().setPoints(points({Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 3.f)}));
    ASSERT_EQ(polyline->getPosCount(), 3u);
    const StringID ice(Path("materials/ice.gmt").getStringID());
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(polyline->getEdgeAt(i).getGameMaterial(), ice);
    EXPECT_EQ(polyline->needsRecompute(), 1);

    // Not active: update waits.
    proc().update(0.1f);
    // setPoints only marks the polyline as changed. While it is inactive, update leaves that mark
    // standing, and the first update after activation does the work.
    EXPECT_EQ(polyline->needsRecompute(), 1);
    proc().activate();
    proc().update(0.1f);
    EXPECT_EQ(polyline->needsRecompute(), 0);
    EXPECT_EQ(polyline->getEdgeAt(0).getLength(), 2.f);
    EXPECT_EQ(polyline->getDepth(), 2.f);

    // Replacing with no point leaves an empty polyline; update recomputes
    // nothing.
    proc().setPoints(points({}));
    EXPECT_EQ(polyline->getPosCount(), 0u);
    proc().update(0.1f);
    EXPECT_EQ(polyline->getPosCount(), 0u);
}

TEST_F(ProceduralPolylineTest, UserBookkeeping) {
    proc().init(m_owner, m_component, 0);
    Actor* a = makeUser();
    Actor* b = makeUser();
    Actor* c = makeUser();
    Actor* stranger = makeUser();
    struct Step {
        const char* what;
        Actor* who;
        bool hangEvent;
        i32 on;
        std::vector<Actor*> expected; // in list order
    };
    // Each step starts from the list the one before it left. Standing and hanging share one list
    // with no count per kind, so either leave event removes the user. Removal moves the last entry
    // into the gap: {a, b, c} without a becomes {c, b}.
    const Step steps[] = {
        {"a sticks", a, false, 1, {a}},
        {"a sticks again: listed once", a, false, 1, {a}},
        {"b sticks", b, false, 1, {a, b}},
        {"c hangs", c, true, 1, {a, b, c}},
        {"unlisted stranger unsticks: nothing", stranger, false, 0, {a, b, c}},
        {"a leaves: the last entry takes its place", a, false, 0, {c, b}},
        {"b hangs while standing: listed once", b, true, 1, {c, b}},
        {"b's release removes it though it still stands", b, true, 0, {c}},
        {"b's unstick then changes nothing", b, false, 0, {c}},
    };
    for (const Step& step : steps) {
        if (step.hangEvent)
            hang(step.who, step.on);
        else
            stick(step.who, step.on);
        // Stops the test on a wrong size, since the loop below indexes up to the expected size and
        // later steps build on this list.
        ASSERT_EQ(proc().getUsers().size(), step.expected.size()) << step.what;
        for (u32 i = 0; i < step.expected.size(); ++i)
            EXPECT_EQ(proc().getUsers()[i], step.expected[i]->getRef()) << step.what;
    }

    // Events about another polyline are ignored.
    EventStickOnPolyline other;
    // The list is {c} here and a is not in it, so if this event were accepted the size would grow
    // to 2.
    other.setPolyline(ObjectRef(0x1234u));
    other.setActor(a->getRef());
    other.setStuck(1);
    m_owner->onEvent(&other);
    EXPECT_EQ(proc().getUsers().size(), 1u);
}

// Each recorder replies from inside its detach event with an unstick and a release to the owner,
// so the list shrinks while deactivation is telling the users. With entries u0 to u3 and gone, a
// plain forward walk by index would miss one: once u0, u1 and u2 have left, the list is {gone, u3}
// and index 3 is past its end.
TEST_F(ProceduralPolylineTest, DeactivationTellsEveryUserEvenThoseWhoLetGoMeanwhile) {
    proc().init(m_owner, m_component, 0);
    DetachRecorder* recorders[4];
    Actor* users[4];
    for (u32 i = 0; i < 4; ++i) {
        users[i] = makeUser(&recorders[i]);
        // Each answers with its unstick, which removes it from the list
        // during the walk.
        recorders[i]->m_answerTo = m_owner;
        recorders[i]->m_answerPolyline = proc().getPolyline()->getRef();
        stick(users[i], 1);
    }
    // A user that no longer exists is skipped.
    Actor* gone = new Actor();
    // Listed while alive; the list holds only a reference, which no longer leads to an actor after
    // the delete.
    stick(gone, 1);
    delete gone;

    proc().deactivate(); // not active: no event
    for (DetachRecorder* r : recorders)
        EXPECT_EQ(r->m_detaches, 0);

    proc().activate();
    proc().deactivate();
    for (DetachRecorder* r : recorders) {
        // Exactly one each: the earlier deactivate on the inactive polyline sent none, and the
        // replies cause no second event.
        EXPECT_EQ(r->m_detaches, 1);
        EXPECT_EQ(r->m_lastPolyline, proc().getPolyline()->getRef());
        // m_lastEdge starts at 0, so this value came with the event.
        EXPECT_EQ(r->m_lastEdge, 0xFFFFFFFFu);
    }
    // They removed themselves; the one that is gone stays listed.
    EXPECT_EQ(proc().getUsers().size(), 1u);
}

} // namespace proceduralpolylinetest
