// A collision polyline as a static body of the environment group in the
// island of its depth.
#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"

namespace polylinephystest {

using namespace ZOK;

class PolyLinePhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { m_scene.setActive(1); }

    // A flat ground from (-5, 0) to (5, 0), computed as a frieze leaves it.
    PolyLine* ground(f32 depth = 0.f) {
        PolyLine* line = new PolyLine();
        line->addPoint(Vec2d(-5.f, 0.f));
        line->addPoint(Vec2d(5.f, 0.f));
        line->setDepth(depth);
        line->forceRecomputeData();
        return line;
    }
    // A circle of radius 0.5 dropped 1 m onto the ground at x.
    bool hits(f32 x, f32 z, ECollisionFilter filter = 2) {
        PhysShapeCircle probe(0.5f);
        PhysContactsContainer contacts;
        return m_world.checkEncroachment(Vec2d(x, 1.2f), Vec2d(x, 0.2f), 0.f, &probe, filter, z, contacts);
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    Scene m_scene;
};

TEST_F(PolyLinePhysicsTest, AFreePolylineInAnActiveSceneIsFoundRightAway) {
    PolyLine* line = ground();
    line->onAddedToScene(&m_scene);
    PhysBody* body = line->getPhysBody();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(line->getPhysShape(), nullptr);
    EXPECT_EQ(line->getPhysShape()->getPolyline(), line);
    EXPECT_EQ(line->isPhysRegistered(), 1);
    EXPECT_EQ(line->needsRecompute(), 1);
    // The body description.
    EXPECT_EQ(body->isStatic(), 1);
    EXPECT_EQ(body->getCollisionGroup(), CollisionGroup_Environment);
    EXPECT_EQ(body->getUserValue(), 1.f);
    EXPECT_EQ(body->getUserFlags(), 4u);
    EXPECT_EQ(body->getOwner(), line->getRef());
    EXPECT_EQ(body->getPos(), line->getPos());
    EXPECT_EQ(body->getShape(), line->getPhysShape());
    // Bounds made on insertion: no frame has run yet.
    EXPECT_EQ(body->isAABBDirty(), 0);
    EXPECT_TRUE(hits(0.f, 0.f));
    EXPECT_TRUE(hits(0.f, 0.f, 0x1E));
    EXPECT_FALSE(hits(0.f, 0.f, 4));
    EXPECT_FALSE(hits(8.f, 0.f));
    delete line;
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
    EXPECT_FALSE(hits(0.f, 0.f));
}

TEST_F(PolyLinePhysicsTest, OwnedPolylinesAndInactiveScenesWaitForTheirOwner) {
    Actor owner;
    PolyLine* owned = ground();
    owned->setOwnerActor(&owner);
    owned->onAddedToScene(&m_scene);
    ASSERT_NE(owned->getPhysBody(), nullptr);
    EXPECT_EQ(owned->isPhysRegistered(), 0);
    EXPECT_EQ(owned->getPhysBody()->getIsland(), nullptr);
    owned->registerPhysic();
    EXPECT_EQ(owned->isPhysRegistered(), 1);
    // Scene removal leaves an owned polyline to its owner.
    owned->onRemovedFromScene(&m_scene, 0);
    EXPECT_EQ(owned->isPhysRegistered(), 1);
    owned->unregisterPhysic();
    owned->setOwnerActor(nullptr);
    delete owned;

    Scene inactive;
    PolyLine* line = ground();
    line->onAddedToScene(&inactive);
    EXPECT_EQ(line->isPhysRegistered(), 0);
    EXPECT_FALSE(hits(0.f, 0.f));
    delete line;
}

TEST_F(PolyLinePhysicsTest, UnregisterAndRegisterGiveTheSameBodyBack) {
    PolyLine* line = ground();
    line->onAddedToScene(&m_scene);
    PhysBody* body = line->getPhysBody();
    line->unregisterPhysic();
    EXPECT_EQ(line->isPhysicWanted(), 0);
    EXPECT_EQ(line->isPhysRegistered(), 0);
    EXPECT_EQ(body->getIsland(), nullptr);
    EXPECT_FALSE(hits(0.f, 0.f));
    line->unregisterPhysic(); // not registered: nothing
    line->registerPhysic();
    EXPECT_EQ(line->isPhysicWanted(), 1);
    EXPECT_EQ(line->getPhysBody(), body);
    EXPECT_EQ(m_world.getBodiesInUse(), 1u);
    EXPECT_TRUE(hits(0.f, 0.f));
    line->registerPhysic(); // registered: inserted once
    EXPECT_EQ(body->getIsland()->getBodyCount(), 1u);

    // Scene removal of a free polyline takes the body out, keeps it.
    line->onRemovedFromScene(&m_scene, 0);
    EXPECT_EQ(line->isPhysRegistered(), 0);
    EXPECT_EQ(line->getPhysBody(), body);
    EXPECT_FALSE(hits(0.f, 0.f));
    delete line;
}

TEST_F(PolyLinePhysicsTest, DepthChangesMoveTheBodyBetweenIslands) {
    PolyLine* line = ground(0.2f);
    line->onAddedToScene(&m_scene);
    PhysIsland* first = line->getPhysBody()->getIsland();
    ASSERT_NE(first, nullptr);
    line->setDepth(0.2f); // the same value: nothing
    EXPECT_EQ(line->getPhysBody()->getIsland(), first);
    line->setDepth(0.4f); // another value, same layer
    EXPECT_EQ(line->getPhysBody()->getIsland(), first);
    line->setDepth(1.6f);
    ASSERT_NE(line->getPhysBody()->getIsland(), nullptr);
    EXPECT_EQ(line->getPhysBody()->getIsland()->getDepthRange().getValue(), 2.f);
    EXPECT_EQ(first->getBodyHead(), nullptr);
    EXPECT_TRUE(hits(0.f, 2.f));
    EXPECT_FALSE(hits(0.f, 0.f));
    // An unregistered body does not follow the depth until registered.
    line->unregisterPhysic();
    line->setDepth(-1.f);
    EXPECT_EQ(line->getPhysBody()->getIsland(), nullptr);
    line->registerPhysic();
    EXPECT_TRUE(hits(0.f, -1.f));
    delete line;
}

TEST_F(PolyLinePhysicsTest, RecomputeAndCopyMarkTheBoundsForTheNextFrame) {
    PolyLine* line = ground();
    line->onAddedToScene(&m_scene);
    PhysBody* body = line->getPhysBody();
    line->setPosAt(Vec2d(20.f, 0.f), 1);
    line->forceRecomputeData();
    EXPECT_EQ(body->isAABBDirty(), 1);
    m_world.update(1.f / 60.f);
    EXPECT_EQ(body->isAABBDirty(), 0);
    EXPECT_TRUE(hits(15.f, 0.f));

    PolyLine other;
    other.addPoint(Vec2d(-1.f, 0.f));
    other.addPoint(Vec2d(1.f, 0.f));
    other.forceRecomputeData();
    line->copyFrom(other);
    EXPECT_EQ(body->isAABBDirty(), 1);
    m_world.update(1.f / 60.f);
    EXPECT_FALSE(hits(15.f, 0.f));
    EXPECT_TRUE(hits(0.f, 0.f));
    delete line;
}

TEST_F(PolyLinePhysicsTest, DestroyingARegisteredPolylineLeavesNoBodyInTheWorld) {
    // A frieze's polyline is unregistered first; a free one's body is taken
    // out of its island when it goes back to the pool.
    PolyLine* free = ground();
    free->onAddedToScene(&m_scene);
    PhysIsland* island = free->getPhysBody()->getIsland();
    delete free;
    EXPECT_EQ(island->getBodyHead(), nullptr);
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
    m_world.update(1.f / 60.f);

    PolyLine* never = ground();
    delete never; // no body: nothing to release
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
}

} // namespace polylinephystest
