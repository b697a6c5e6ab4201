// Points collision: its template record, the placement of the template
// points by the actor's position, scale, angle and flip, the users kept
// from the stick and hang events, switching the collision off and on; and a
// character standing on such a platform that is detached when it goes off.
#include <gtest/gtest.h>

#include <cmath>

#include "PolylineTestSupport.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PointsCollisionComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace pointscollisiontest {

using namespace ZOK;
using testsupport::Bytes;

// A quarter turn in radians. Positive angles turn counterclockwise: in Placement this angle takes
// (1, 0) to (0, 1) and (0, 1) to (-1, 0).
constexpr f32 PcHalfPi = 1.5707963f;

// Tests fill m_tpl, call load(), then drive the component by hand through Update and onEvent.
// Sticking and hanging events go straight to the component, while the collision switch goes
// through the owner.
class PointsCollisionTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        // With unit scale the template points land at the actor's position plus their written
        // offsets, so tests can expect plain numbers.
        m_owner->setScale(Vec2d(1.f, 1.f));
    }
    void TearDown() override {
        // Deleted before the base teardown, as the component still points at the fixture's owner
        // and at m_tpl. It is null in a test that did not call load(), which delete accepts.
        delete m_component;
        PolylineFixture::TearDown();
    }

    // Builds one template entry. The loop and moving flags are i32 as in the record, and a null
    // region leaves m_regionId at its default.
    static PolylineData data(std::vector<Vec2d> points, i32 loop = 0, i32 moving = 0, const char* region = nullptr) {
        PolylineData d;
        for (const Vec2d& p : points)
            d.m_points.push_back(p);
        d.m_loop = loop;
        d.m_moving = moving;
        if (region)
            d.m_regionId = StringID(region);
        return d;
    }

    // Built and active; the component is not the owner's, so that tests can
    // rebuild it.
    PointsCollisionComponent* load() {
        // A second load() in the same test replaces the component, so polylines, bodies and
        // records taken from the earlier one must not be used afterwards.
        delete m_component;
        m_component = static_cast<PointsCollisionComponent*>(m_tpl.createComponent());
        // The template and the actor come first because loading builds the polylines from the
        // template's points and the actor's placement. Activation comes last, since it puts what
        // was loaded into the world.
        m_component->setTemplate(&m_tpl);
        m_component->setActor(m_owner);
        m_component->onActorLoaded(Pickable::HotReloadType(0));
        m_component->onBecomeActive();
        return m_component;
    }

    // Valid after load(), with i below the number of entries in m_tpl.m_polylineDatas; the records
    // keep the template's order.
    PolyLine* polyline(u32 i = 0) const { return m_component->getPolylines()[i].m_polyline; }

    // Sends a stick event, or with on = 0 the matching release. References are passed unresolved,
    // so a test can also name a foreign polyline or an actor that is gone.
    void stick(const ObjectRef& user, const ObjectRef& polylineRef, u32 edge, i32 on = 1) {
        EventStickOnPolyline e;
        e.setPolyline(polylineRef);
        e.setActor(user);
        e.setEdgeIndex(edge);
        e.setWeight(1.f);
        e.setStuck(on);
        m_component->onEvent(&e);
    }

    // The component keeps a pointer to this template, so it has to outlive the component. Fill it
    // before load().
    PointsCollisionComponent_Template m_tpl;
    PointsCollisionComponent* m_component = nullptr;
};

TEST_F(PointsCollisionTest, ClassesAndTemplateRecord) {
    EXPECT_EQ(PointsCollisionComponent::GetClassCRCStatic(), 0x12ACE724u);
    EXPECT_EQ(PointsCollisionComponent_Template::GetClassCRCStatic(), 0x421AC687u);
    // The template must name the component's class, not its own: load() relies on this when it
    // casts the result of createComponent().
    EXPECT_EQ(m_tpl.getComponentClassCRC(), 0x12ACE724u);

    // A default entry goes in front of the full one, so the round trip also covers a record
    // without points and a second record that starts right after it.
    m_tpl.m_polylineDatas.push_back(PolylineData());
    m_tpl.m_polylineDatas.push_back(data({Vec2d(-1.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 2.f)}, 1, 1, "Water"));
    m_tpl.m_polylineDatas.back().m_gameMaterial = Path("materials/stone.gmt");
    const Bytes bytes = testsupport::writeRecord(m_tpl);
    PointsCollisionComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    // Writing the copy again and comparing bytes catches a lost field even where no expectation
    // below names it.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    ASSERT_EQ(back.m_polylineDatas.size(), 2u);
    const PolylineData& d = back.m_polylineDatas[1];
    ASSERT_EQ(d.m_points.size(), 3u);
    EXPECT_EQ(d.m_points[2].y, 2.f);
    EXPECT_EQ(d.m_gameMaterial.getStringID(), Path("materials/stone.gmt").getStringID());
    EXPECT_EQ(d.m_regionId, StringID("Water"));
    EXPECT_EQ(d.m_loop, 1);
    EXPECT_EQ(d.m_moving, 1);

    // By hand from the layout: the count, then one record: 2 points, an
    // empty material path (directory, name, id), the region, loop, moving.
    Bytes hand;
    // Twelve big-endian words, 48 bytes. After the two counts come the points (1, -2) and (3, 0),
    // so the first 0u is still a coordinate; the next two are the path's empty directory and name.
    for (u32 word : {1u, 2u, 0x3F800000u /* 1 */, 0xC0000000u /* -2 */, 0x40400000u /* 3 */, 0u, 0u, 0u, StrToCRC(""),
                     StringID("Swim").getId(), 0u, 1u})
        testsupport::putBE32(hand, word);
    PointsCollisionComponent_Template fromHand;
    const testsupport::ReadResult read = testsupport::readRecord(fromHand, hand.data(), hand.size());
    ASSERT_FALSE(read.failed);
    // Nothing left over shows that the reader took all 48 bytes; a field skipped at the end would
    // still leave the read unfailed.
    EXPECT_EQ(read.left, 0u);
    ASSERT_EQ(fromHand.m_polylineDatas.size(), 1u);
    const PolylineData& h = fromHand.m_polylineDatas[0];
    ASSERT_EQ(h.m_points.size(), 2u);
    EXPECT_EQ(h.m_points[0].x, 1.f);
    EXPECT_EQ(h.m_points[0].y, -2.f);
    EXPECT_EQ(h.m_points[1].x, 3.f);
    EXPECT_TRUE(h.m_gameMaterial.isEmpty());
    EXPECT_EQ(h.m_regionId, StringID("Swim"));
    EXPECT_EQ(h.m_loop, 0);
    EXPECT_EQ(h.m_moving, 1);
    // A point count beyond the bytes fails the read.
    Bytes bad = hand;
    // Byte 7 is the low byte of the second word, so the point count goes from 2 to 200. That asks
    // for 1600 bytes of points where 40 remain.
    bad[7] = 200;
    PointsCollisionComponent_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, bad.data(), bad.size()).failed);
}

TEST_F(PointsCollisionTest, Placement) {
    struct Case {
        const char* what;
        std::vector<Vec2d> points;
        i32 loop;
        Vec2d scale;
        f32 angle;
        i32 flipped;
        std::vector<Vec2d> placed; // offsets from the actor at (10, 5)
    };
    // The last case traced: mirroring x gives (-1, 0), (-1, 1); reversing the order gives (-1, 1),
    // (-1, 0); scaling by (2, 1) gives (-2, 1), (-2, 0); the quarter turn, (x, y) to (-y, x),
    // gives (-1, -2), (0, -2). Reversal goes with the mirroring because a mirrored line has its
    // sides swapped, and walking it backwards swaps them back.
    const Case cases[] = {
        {"a closed triangle: three edges, the first point repeated last",
         {Vec2d(-1.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 2.f)},
         1,
         Vec2d(1.f, 1.f),
         0.f,
         0,
         {Vec2d(-1.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 2.f), Vec2d(-1.f, 0.f)}},
        {"as written",
         {Vec2d(0.f, 0.f), Vec2d(2.f, 1.f)},
         0,
         Vec2d(1.f, 1.f),
         0.f,
         0,
         {Vec2d(0.f, 0.f), Vec2d(2.f, 1.f)}},
        {"scaled per axis",
         {Vec2d(1.f, 1.f), Vec2d(-1.f, 2.f)},
         0,
         Vec2d(2.f, 3.f),
         0.f,
         0,
         {Vec2d(2.f, 3.f), Vec2d(-2.f, 6.f)}},
        {"turned a quarter",
         {Vec2d(1.f, 0.f), Vec2d(0.f, 1.f)},
         0,
         Vec2d(1.f, 1.f),
         PcHalfPi,
         0,
         {Vec2d(0.f, 1.f), Vec2d(-1.f, 0.f)}},
        {"flipped: mirrored and taken backwards",
         {Vec2d(1.f, 0.f), Vec2d(2.f, 1.f), Vec2d(4.f, 1.f)},
         0,
         Vec2d(1.f, 1.f),
         0.f,
         1,
         {Vec2d(-4.f, 1.f), Vec2d(-2.f, 1.f), Vec2d(-1.f, 0.f)}},
        {"flipped, scaled and turned: flip, then scale, then turn",
         {Vec2d(1.f, 0.f), Vec2d(1.f, 1.f)},
         0,
         Vec2d(2.f, 1.f),
         PcHalfPi,
         1,
         {Vec2d(-1.f, -2.f), Vec2d(0.f, -2.f)}},
    };
    for (const Case& k : cases) {
        // The template is shared by all cases, so the previous entry has to go. The actor is posed
        // before load() because the first check runs before any Update.
        m_tpl.m_polylineDatas.clear();
        m_tpl.m_polylineDatas.push_back(data(k.points, k.loop));
        m_owner->set2DPos(Vec2d(10.f, 5.f));
        m_owner->setScale(k.scale);
        m_owner->setAngle(k.angle);
        m_owner->setFlipped(k.flipped);
        load();
        // Run after loading and again after updating, so both paths must give the same points. A
        // failed ASSERT here leaves just the lambda; it guards the indexing into k.placed below
        // it.
        auto check = [&](const char* when) {
            const PolyLine* p = polyline();
            ASSERT_EQ(p->getPosCount(), u32(k.placed.size())) << k.what << when;
            for (u32 i = 0; i < p->getPosCount(); ++i) {
                EXPECT_NEAR(p->getPosAt(i).x, 10.f + k.placed[i].x, 1e-5f) << k.what << when << " point " << i;
                EXPECT_NEAR(p->getPosAt(i).y, 5.f + k.placed[i].y, 1e-5f) << k.what << when << " point " << i;
            }
            // Stored edge lengths must follow the placed points, not the template's. In the
            // per-axis case the edge is the square root of 5 long as written, but from (2, 3) to
            // (-2, 6) it is 5. Writing i + 1 < count avoids the unsigned wrap that count - 1 would
            // have at zero.
            for (u32 i = 0; i + 1 < p->getPosCount(); ++i) {
                const Vec2d v = p->getPosAt(i + 1) - p->getPosAt(i);
                EXPECT_NEAR(p->getEdgeAt(i).m_length, v.norm(), 1e-5f) << k.what << when << " edge " << i;
            }
        };
        check(" (loaded)");
        EXPECT_EQ(polyline()->isLooping(), k.loop) << k.what;
        EXPECT_EQ(polyline()->getOwnerActor(), m_owner) << k.what;
        // The actor moves away and back: the update follows it.
        m_owner->set2DPos(Vec2d(-3.f, 7.f));
        m_component->Update(1.f / 60.f);
        // Checked away from the start, so that the final check cannot pass on points that were
        // left untouched since loading.
        EXPECT_NEAR(polyline()->getPosAt(0).y - 7.f, k.placed[0].y, 1e-5f) << k.what;
        m_owner->set2DPos(Vec2d(10.f, 5.f));
        m_component->Update(1.f / 60.f);
        check(" (updated)");
    }
}

TEST_F(PointsCollisionTest, AMovingBodyKeepsLastFramesPoints) {
    m_tpl.m_polylineDatas.push_back(data({Vec2d(-2.f, 0.f), Vec2d(2.f, 0.f)}, 0, 1));
    m_tpl.m_polylineDatas.push_back(data({Vec2d(-1.f, 0.f), Vec2d(1.f, 0.f)}));
    m_tpl.m_polylineDatas.back().m_gameMaterial = Path("materials/stone.gmt");
    load();
    // References into the component's records, so the expectations after each Update see the
    // current state. Another load() would leave them dangling.
    const PointsCollisionComponent::PolyRecord& moving = m_component->getPolylines()[0];
    const PointsCollisionComponent::PolyRecord& still = m_component->getPolylines()[1];
    ASSERT_NE(moving.m_body, nullptr);
    EXPECT_NE(moving.m_body->getIsland(), nullptr) << "in the world at the actor's depth";
    ASSERT_NE(still.m_body, nullptr) << "a still polyline is collidable too";
    EXPECT_NE(still.m_body->getIsland(), nullptr);
    EXPECT_EQ(DynamicCast<PhysShapeMovingPolyline>(still.m_shape), nullptr) << "a plain shape without the moving flag";
    EXPECT_EQ(polyline(1)->getEdgeAt(0).getGameMaterial(), StringID(Path("materials/stone.gmt").getStringID()));
    // The first entry names no material, so its edges carry the null id instead of an empty
    // path's.
    EXPECT_EQ(polyline(0)->getEdgeAt(0).getGameMaterial(), GameMaterial_Template::s_nullMatID);

    m_owner->set2DPos(Vec2d(0.f, 1.f));
    m_component->Update(1.f / 60.f);
    // One update after moving from y = 0 to y = 1, the shape holds both ends of the motion: the
    // previous polyline at 0 and the current one at 1. The body's box must already reach the new
    // height.
    const PhysShapeMovingPolyline* shape = DynamicCast<PhysShapeMovingPolyline>(moving.m_shape);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->hasMoved());
    EXPECT_EQ(shape->getPreviousPolyline().getPosAt(0).y, 0.f);
    EXPECT_EQ(polyline(0)->getPosAt(0).y, 1.f);
    EXPECT_GE(moving.m_body->getAABB().m_max.y, 1.f);
    // A second update without movement must clear the moved state; otherwise the platform would go
    // on reporting a motion that has ended.
    m_component->Update(1.f / 60.f);
    EXPECT_FALSE(shape->hasMoved()) << "standing still";
}

TEST_F(PointsCollisionTest, UsersAndEdgeChanges) {
    m_tpl.m_polylineDatas.push_back(data({Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(2.f, 0.f)}));
    m_tpl.m_polylineDatas.push_back(data({Vec2d(0.f, 1.f), Vec2d(1.f, 1.f)}));
    load();
    const ObjectRef first = polyline(0)->getRef(), second = polyline(1)->getRef();
    // Belongs to no component, so its reference stands for a polyline the component must turn
    // down.
    PolyLine foreign;
    const ObjectRef a = makeUser()->getRef(), b = makeUser()->getRef();
    auto change = [&](const ObjectRef& user, const ObjectRef& p, u32 edge) {
        EventStickOnPolylineChangeEdge e;
        e.setActor(user);
        e.setPolyline(p);
        e.setEdgeIndex(edge);
        m_component->onEvent(&e);
    };
    // A reference to the live list, so each size and entry below is read after the event just
    // sent.
    const auto& users = m_component->getUsers();
    stick(a, first, 0);
    ASSERT_EQ(users.size(), 1u);

    struct Case {
        const char* what;
        ObjectRef polyline;
        u32 edge;
        ObjectRef expectPolyline;
        u32 expectEdge;
    };
    // The cases build on each other and their order matters: the second moves the entry to the
    // other polyline at edge 0, and the two ignored changes must leave it there.
    const Case cases[] = {
        {"the same polyline, the next edge: the entry stays with the new edge", first, 1, first, 1},
        {"another of its polylines", second, 0, second, 0},
        {"an edge the polyline lacks: ignored", second, 5, second, 0},
        {"a polyline of another owner: ignored", foreign.getRef(), 0, second, 0},
    };
    for (const Case& k : cases) {
        change(a, k.polyline, k.edge);
        ASSERT_EQ(users.size(), 1u) << k.what;
        EXPECT_EQ(users[0].m_actor, a) << k.what;
        EXPECT_EQ(users[0].m_polyline, k.expectPolyline) << k.what;
        EXPECT_EQ(users[0].m_edgeIndex, k.expectEdge) << k.what;
    }
    change(b, first, 0);
    EXPECT_EQ(users.size(), 1u) << "an edge change of an actor that is no user adds nothing";

    stick(b, foreign.getRef(), 0);
    stick(b, first, 9);
    EXPECT_EQ(users.size(), 1u) << "foreign polylines and missing edges add no user";
    // Edge index 2 is still accepted on a line of three points, while 9 on the same line was
    // refused above. The user count stays at one because an actor has a single entry.
    stick(a, first, 2);
    ASSERT_EQ(users.size(), 1u) << "sticking again moves the entry";
    EXPECT_EQ(users[0].m_edgeIndex, 2u);

    // Hanging users share the list.
    EventHanging hang;
    hang.setActor(b);
    hang.setPolyline(second);
    hang.setEdgeIndex(0);
    hang.setHanging(1);
    m_component->onEvent(&hang);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1].m_polyline, second);
    // Releasing a removes its own entry and not the one added last, so b moves from index 1 to
    // index 0.
    stick(a, first, 0, 0);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].m_actor, b);
    hang.setHanging(0);
    m_component->onEvent(&hang);
    EXPECT_TRUE(users.empty());
}

TEST_F(PointsCollisionTest, DisableAndEnable) {
    m_tpl.m_polylineDatas.push_back(data({Vec2d(-2.f, 0.f), Vec2d(2.f, 0.f)}, 0, 1, "Water"));
    load();
    // The same body is followed through the whole test: switching takes it out of the world and
    // puts it back without building a new one. A null island means it is out.
    const PhysBody* body = m_component->getPolylines()[0].m_body;
    ASSERT_NE(body, nullptr);
    // The manager may have no list for a depth, which counts as zero regions.
    auto regionCount = [&] {
        const RegionsManager::RegionList* regions = m_regions.getRegions(DepthRange(0.f));
        return regions ? regions->size() : 0u;
    };
    EXPECT_EQ(regionCount(), 1u);
    EXPECT_NE(body->getIsland(), nullptr);
    polylinetest::DetachRecorder* standing = nullptr;
    polylinetest::DetachRecorder* hanging = nullptr;
    Actor* a = makeUser(&standing);
    Actor* b = makeUser(&hanging);
    stick(a->getRef(), polyline()->getRef(), 0);
    EventHanging hang;
    hang.setActor(b->getRef());
    hang.setPolyline(polyline()->getRef());
    hang.setEdgeIndex(0);
    hang.setHanging(1);
    m_component->onEvent(&hang);
    ObjectRef gone;
    {
        // The actor dies at the end of this scope, leaving a reference that no longer resolves.
        // Sticking still lists it as a third user, so switching off must skip it and clear it with
        // the others.
        Actor c;
        gone = c.getRef();
    }
    stick(gone, polyline()->getRef(), 0);
    ASSERT_EQ(m_component->getUsers().size(), 3u);

    // Switched off by the event (the first edge case): every user that
    // resolves is told to detach, the list empties, body and region leave.
    EventDisableCollision off;
    off.setDisable(1);
    // Sent to the actor, not the component: it arrives although load() did not add the component
    // to the actor.
    m_owner->onEvent(&off);
    EXPECT_EQ(m_component->isDisabled(), 1);
    EXPECT_EQ(standing->m_detaches, 1);
    EXPECT_EQ(standing->m_lastPolyline, polyline()->getRef());
    EXPECT_EQ(hanging->m_detaches, 1);
    EXPECT_TRUE(m_component->getUsers().empty());
    EXPECT_EQ(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 0u);
    // Off: the points stay where they were; off again changes nothing.
    m_owner->set2DPos(Vec2d(0.f, 3.f));
    m_component->Update(1.f / 60.f);
    EXPECT_EQ(polyline()->getPosAt(0).y, 0.f);
    // A stick sent while off, followed by another off, must not detach the actor a second time.
    stick(a->getRef(), polyline()->getRef(), 0);
    m_owner->onEvent(&off);
    EXPECT_EQ(standing->m_detaches, 1);
    // Becoming active while off keeps it out of the world.
    m_component->onBecomeInactive();
    m_component->onBecomeActive();
    EXPECT_EQ(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 0u);

    off.setDisable(0);
    m_owner->onEvent(&off);
    EXPECT_EQ(m_component->isDisabled(), 0);
    EXPECT_NE(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 1u);
    // The actor moved to y = 3 while the collision was off; the first update after switching on
    // catches up with it.
    m_component->Update(1.f / 60.f);
    EXPECT_EQ(polyline()->getPosAt(0).y, 3.f);
    // Inactive: out of the world, once; active again: back.
    m_component->onBecomeInactive();
    m_component->onBecomeInactive();
    EXPECT_EQ(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 0u);
    m_component->onBecomeActive();
    EXPECT_NE(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 1u);
    // Off and on again while inactive: out of the world until it becomes
    // active.
    m_component->onBecomeInactive();
    off.setDisable(1);
    m_owner->onEvent(&off);
    off.setDisable(0);
    m_owner->onEvent(&off);
    EXPECT_EQ(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 0u);
    m_component->onBecomeActive();
    EXPECT_NE(body->getIsland(), nullptr);
    EXPECT_EQ(regionCount(), 1u);
}

// The character's controller side of a detach: the mover lets go.
class LetGoOnDetach : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(LetGoOnDetach, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(LetGoOnDetach, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* event) override {
        // Other events are ignored, and so is a detach that comes before m_mover is set.
        if (DynamicCast<EventDetach>(event) && m_mover)
            m_mover->unstick(1);
    }
    // Not owned; the test sets it to the mover on the same actor.
    StickToPolylinePhysComponent* m_mover = nullptr;
};

// With the character mover: a character stands on a points platform and,
// when the platform's collision is switched off, is detached and falls.
TEST_F(PointsCollisionTest, ACharacterIsDetachedWhenThePlatformIsDisabled) {
    // A still platform: it has a body to stand on without the moving flag.
    m_tpl.m_polylineDatas.push_back(data({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)}));
    load();
    polylinetest::DetachRecorder* recorder = nullptr;
    Actor* character = makeUser(&recorder);
    character->setPos(Vec3d(0.f, 2.f, 0.f));
    StickToPolylinePhysComponent_Template moverTpl;
    StickToPolylinePhysComponent* mover =
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*character, moverTpl);
    LetGoOnDetach* controller = new LetGoOnDetach();
    character->addComponent(controller);
    controller->setActor(character);
    controller->m_mover = mover;
    // Without this registration a detach sent to the character would not reach the controller, and
    // the mover would stay stuck.
    character->registerEvent(EventDetach::GetClassCRCStatic(), controller);

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The platform updates before the mover, so the mover works with this frame's points.
            m_component->Update(1.f / 60.f);
            mover->Update(1.f / 60.f);
        }
    };
    frames(60);
    ASSERT_TRUE(mover->isStuck());
    EXPECT_EQ(mover->getStickedPolylineRef(), polyline()->getRef());
    // The test sends no stick event itself; the entry comes from the mover landing within the 60
    // frames, one second after starting at y = 2.
    ASSERT_EQ(m_component->getUsers().size(), 1u) << "the character's stick event reached the platform";
    EXPECT_EQ(m_component->getUsers()[0].m_actor, character->getRef());
    // The actor's position is the centre of the mover's round shape, so it rests one radius above
    // the line at y = 0.
    EXPECT_NEAR(character->get2DPos().y, mover->getRadius(), 0.05f) << "standing on the platform";

    EventDisableCollision off;
    off.setDisable(1);
    m_owner->onEvent(&off);
    // Checked before any further frame: the detach, the emptied list and the mover's release all
    // happen inside the onEvent call.
    EXPECT_EQ(recorder->m_detaches, 1);
    EXPECT_TRUE(m_component->getUsers().empty());
    EXPECT_FALSE(mover->isStuck());
    // Half a second of falling with both components still updating. The mover must neither stick
    // again nor get back into the user list as it passes the disabled line.
    frames(30);
    EXPECT_FALSE(mover->isStuck());
    EXPECT_LT(character->get2DPos().y, -1.f) << "nothing to stand on: it falls through";
    EXPECT_TRUE(m_component->getUsers().empty());
}

} // namespace pointscollisiontest
