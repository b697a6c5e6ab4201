// The teleport traversal: the trigger taken out of its fact, the door walk
// (past the entry point by direction, the teleport to the linked door's
// entry, out past its exit point; a door without a link ends it), and the
// page exit's spline (its points with and without a mover, the feet raised
// to the exit point, its time over updates to the last point).
#include <gtest/gtest.h>

#include <memory>

#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_PageEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/friends/FriendsTestSupport.h"

namespace useteleporttest {
namespace {

using namespace ZOK;
using linktest::RecordingActor;
using namespace friendfacts;

constexpr f32 Dt = 1.f / 60.f;

// A door's answer to Bor_EventQueryDoorData.
struct DoorData {
    Vec2d entry;
    Vec2d exit;
};

class Bor_BTActionUseTeleportTest : public friendstest::FriendsFixture {
protected:
    void TearDown() override {
        m_tree.reset();
        FriendsFixture::TearDown();
    }
    Bor_BTActionUseTeleport* makeFriend(f32 x, f32 y, bool withMover) {
        m_friend = actor(*m_root, "friend");
        m_friend->setPos(Vec3d(x, y, 0.f));
        if (withMover)
            m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_friend, m_moverTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_friend, m_controllerTpl);
        // The teleports' positions as sent (a test actor has no template,
        // so its depth does not move).
        m_friend->user = &m_teleported;
        m_friend->hook = [](RecordingActor* self, Event* event) {
            if (EventTeleport* t = DynamicCast<EventTeleport>(event))
                *static_cast<Vec3d*>(self->user) = t->m_position;
        };
        BTNodeTemplate_Ref ref;
        ref.m_node = Bor_BTActionUseTeleport_Template::CreateNewObjectStatic();
        m_treeTpl.m_root = std::move(ref);
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_friend);
        return static_cast<Bor_BTActionUseTeleport*>(m_tree->getRoot());
    }
    RecordingActor* door(const char* name, DoorData& data) {
        RecordingActor* a = actor(*m_root, name);
        a->user = &data;
        a->hook = [](RecordingActor* self, Event* event) {
            if (Bor_EventQueryDoorData* q = DynamicCast<Bor_EventQueryDoorData>(event)) {
                const DoorData& d = *static_cast<DoorData*>(self->user);
                q->setData(d.entry, d.exit, 1);
            }
        };
        return a;
    }
    void trigger(Event* event) { facts().setInternalFact<EventPtr>(StringID(TeleportTrigger), event); }
    Blackboard& facts() { return m_tree->getBlackboard(); }
    Bor_EventTriggerChangePage* pageExit(const Vec3d& enter, const Vec3d& exit) {
        auto* e = new Bor_EventTriggerChangePage();
        e->m_enterPoint = enter;
        e->m_exitPoint = exit;
        return e;
    }

    StickToPolylinePhysComponent_Template m_moverTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    RecordingActor* m_friend = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    GroundAIControllerComponent* m_controller = nullptr;
    Vec3d m_teleported;
};

// The door walk: toward the entry point until it is behind (direction, not
// distance: a friend stopping short keeps walking), then at the linked
// door's entry point, toward its exit point until that is behind.
TEST_F(Bor_BTActionUseTeleportTest, TheDoorWalkPassesTheEntryTeleportsAndStopsPastTheExit) {
    Bor_BTActionUseTeleport* node = makeFriend(0.f, 0.f, true);
    DoorData used{Vec2d(2.f, 0.f), Vec2d(3.f, 0.f)};
    DoorData far{Vec2d(10.f, 1.f), Vec2d(12.f, 1.f)};
    RecordingActor* entry = door("door_a", used);
    RecordingActor* exit = door("door_b", far);
    exit->setPos(Vec3d(10.f, 1.f, 0.f));
    makeLink(entry)->getChildren().push_back(ChildEntry(ObjectPath("door_b")));
    auto* e = new Bor_EventTriggerEnterDoor();
    e->setSender(entry->getRef());
    trigger(e);
    ASSERT_TRUE(node->decide(0.f));
    node->onActivate();
    EXPECT_FALSE(facts().hasFact(StringID(TeleportTrigger))) << "taken out of its fact";
    int using_ = 0;
    EXPECT_TRUE(facts().getFact<int>(StringID(UsingTeleport), using_));
    EXPECT_EQ(using_, 1);
    EXPECT_EQ(node->getMode(), Bor_BTActionUseTeleport::Mode_Door);
    EXPECT_EQ(node->getDestinationDoor(), exit->getRef());
    EXPECT_TRUE(node->update(Dt));
    EXPECT_EQ(m_controller->getMoveInput(), Vec2d(1.f, 0.f));
    EXPECT_EQ(m_controller->getPrevMoveInput(), Vec2d(1.f, 0.f));
    m_friend->setPos(Vec3d(1.99f, 0.f, 0.f));
    EXPECT_TRUE(node->update(Dt));
    EXPECT_EQ(node->getDoorState(), 1) << "the entry point still ahead";
    m_friend->setPos(Vec3d(2.01f, 0.f, 0.f));
    EXPECT_TRUE(node->update(Dt));
    EXPECT_EQ(node->getDoorState(), 2);
    EXPECT_EQ(m_teleported, Vec3d(10.f, 1.f, exit->getDepth())) << "to the linked door's entry, at its depth";
    EXPECT_EQ(m_friend->get2DPos(), Vec2d(10.f, 1.f));
    EXPECT_TRUE(node->update(Dt));
    EXPECT_EQ(m_controller->getMoveInput(), Vec2d(1.f, 0.f));
    m_friend->setPos(Vec3d(12.01f, 1.f, 0.f));
    EXPECT_FALSE(node->update(Dt)) << "past the exit point";
    node->onDeactivate();
    EXPECT_FALSE(facts().hasFact(StringID(UsingTeleport)));
}

TEST_F(Bor_BTActionUseTeleportTest, ADoorWithoutALinkOrAnotherEventEndsTheNode) {
    Bor_BTActionUseTeleport* node = makeFriend(0.f, 0.f, true);
    DoorData used{Vec2d(2.f, 0.f), Vec2d(3.f, 0.f)};
    RecordingActor* lonely = door("door_a", used);
    makeLink(lonely);
    auto* e = new Bor_EventTriggerEnterDoor();
    e->setSender(lonely->getRef());
    trigger(e);
    node->onActivate();
    EXPECT_EQ(node->getDoorState(), 0);
    EXPECT_FALSE(node->update(Dt));
    node->onDeactivate();
    // Another class of event in the fact: nothing to do.
    trigger(new Bor_EventQueryDoorData());
    node->onActivate();
    EXPECT_EQ(node->getMode(), Bor_BTActionUseTeleport::Mode_None);
    EXPECT_FALSE(facts().hasFact(StringID(TeleportTrigger)));
    EXPECT_FALSE(node->update(Dt));
    // The players' arrival removes usingTeleport: the traversal ends.
    trigger(pageExit(Vec3d(5.f, 0.f, 0.f), Vec3d(8.f, 0.f, 0.f)));
    node->onActivate();
    facts().removeFact(StringID(UsingTeleport));
    EXPECT_FALSE(node->update(Dt));
}

// A copy of teleportTrigger holds an event of its own (a clone): the node
// takes the original out and deletes it, the copy lives on unchanged.
TEST_F(Bor_BTActionUseTeleportTest, ACopyOfTheTriggerOwnsItsOwnEvent) {
    Bor_BTActionUseTeleport* node = makeFriend(0.f, 0.f, false);
    Bor_EventTriggerChangePage* original = pageExit(Vec3d(3.f, 1.f, 0.f), Vec3d(6.f, 2.f, 0.f));
    trigger(original);
    const StringID kept("keptTrigger");
    facts().copyFact(StringID(TeleportTrigger), kept);
    EventPtr copy = nullptr;
    ASSERT_TRUE(facts().getFact<EventPtr>(kept, copy));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, static_cast<Event*>(original)) << "two facts never own one event";
    node->onActivate();
    EXPECT_FALSE(facts().hasFact(StringID(TeleportTrigger)));
    EXPECT_EQ(node->getMode(), Bor_BTActionUseTeleport::Mode_ChangePage);
    const Bor_EventTriggerChangePage* page = DynamicCast<Bor_EventTriggerChangePage>(copy);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_enterPoint, Vec3d(3.f, 1.f, 0.f));
    EXPECT_EQ(page->m_exitPoint, Vec3d(6.f, 2.f, 0.f));
    node->onDeactivate();
}

// The spline's points: without a mover three (the first segment 1.5 s);
// a friend standing still still gets its momentum point, at its own
// position and time 0; a friend at speed 5 gets it 2 along its heading at
// 0.5. The exit point (out of water) is raised by the centre above the
// feet; the enter point takes the friend's depth.
TEST_F(Bor_BTActionUseTeleportTest, TheSplinePointsFollowTheMoverAndTheFeet) {
    const struct {
        const char* label;
        bool mover;
        Vec2d speed;
        u32 points;
        Vec3d momentum;
        f32 momentumTime;
    } rows[] = {
        {"no mover", false, Vec2d(0.f, 0.f), 3, Vec3d(), 0.f},
        {"standing still", true, Vec2d(0.f, 0.f), 4, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"at speed 5", true, Vec2d(5.f, 0.f), 4, Vec3d(3.f, 0.f, 0.f), 0.5f},
        {"at speed 1 up", true, Vec2d(0.f, 1.f), 4, Vec3d(1.f, 1.f, 0.f), 0.1f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Bor_BTActionUseTeleport* node = makeFriend(1.f, 0.f, row.mover);
        if (m_mover)
            m_mover->setSpeed(row.speed);
        trigger(pageExit(Vec3d(5.f, 2.f, 9.f), Vec3d(8.f, 3.f, 0.75f)));
        node->onActivate();
        const Spline& s = node->getSpline();
        ASSERT_EQ(s.GetNumPoints(), row.points);
        EXPECT_EQ(s.GetNthPoint(0), Vec3d(1.f, 0.f, 0.f));
        EXPECT_EQ(s.GetTimeAt(0), 0.f);
        u32 at = 1;
        if (row.mover) {
            EXPECT_NEAR(s.GetNthPoint(1).x, row.momentum.x, 1e-5f);
            EXPECT_NEAR(s.GetNthPoint(1).y, row.momentum.y, 1e-5f);
            EXPECT_EQ(s.GetNthPoint(1).z, row.momentum.z);
            EXPECT_NEAR(s.GetTimeAt(1), row.momentumTime, 1e-6f);
            at = 2;
        }
        EXPECT_EQ(s.GetNthPoint(at), Vec3d(5.f, 2.f, 0.f)) << "the enter point at the friend's depth (not its own 9)";
        EXPECT_EQ(s.GetTimeAt(at), 1.5f);
        const Vec2d lift = m_friend->get2DPos() - AIUtils::getFeetPos(m_friend);
        EXPECT_NEAR(s.GetNthPoint(at + 1).x, 8.f + lift.x, 1e-5f);
        EXPECT_NEAR(s.GetNthPoint(at + 1).y, 3.f + lift.y, 1e-5f);
        EXPECT_EQ(s.GetNthPoint(at + 1).z, 0.75f);
        EXPECT_EQ(s.GetTimeAt(at + 1), 2.5f);
        if (m_mover) {
            EXPECT_EQ(m_mover->isDisabled(), 1) << "its physics off";
            node->onDeactivate();
            EXPECT_EQ(m_mover->isDisabled(), 0);
        }
        m_mover = nullptr;
    }
}

// Over the updates the spline time only grows, the friend is carried along
// it, and the last update (the one that starts at the last point) returns
// false.
TEST_F(Bor_BTActionUseTeleportTest, TheSplineTimeRunsOnToTheLastPoint) {
    Bor_BTActionUseTeleport* node = makeFriend(0.f, 0.f, false);
    trigger(pageExit(Vec3d(3.f, 0.f, 0.f), Vec3d(6.f, 0.f, 0.f)));
    node->onActivate();
    const f32 endX = node->getSpline().GetNthPoint(2).x;
    f32 time = node->getSplineTime();
    EXPECT_EQ(time, 0.f);
    int frames = 0;
    bool running = true;
    while (running && frames < 1000) {
        running = node->update(Dt);
        EXPECT_GT(node->getSplineTime(), time);
        time = node->getSplineTime();
        ++frames;
    }
    EXPECT_FALSE(running);
    EXPECT_LT(frames, 1000);
    EXPECT_GT(frames, 10) << "the first segment lasts 1.5 s of spline time";
    EXPECT_NEAR(m_friend->getPos().x, endX, 1e-3f);
    EXPECT_TRUE(node->isFinished());
}

} // namespace
} // namespace useteleporttest
