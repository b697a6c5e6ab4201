// Stims and edges whose game material stims never hit: such a contact is
// dropped only for a polyline the physics world holds.
#include <gtest/gtest.h>

#include "engine/boot/GameInterface.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "support/GameMaterialDatabase.h"
#include "tests/gameplay/events/StimsSupport.h"

namespace stimsunhittabletest {

using namespace ZOK;

class StimsMaterialGameInterface : public GameInterface {
public:
    void registerObjects() override {}
};

// The template database over a fake disc holding two materials, one that
// stims never hit, and the managers of a sweep.
class StimsUnhittableTest : public testsupport::GameMaterialDatabase<StimsMaterialGameInterface>,
                            public stimstest::StimsWorld {
protected:
    void SetUp() override {
        GameMaterialDatabase::SetUp();
        GameMaterial_Template noStim;
        noStim.m_noStim = 1;
        putMaterial("materials/nostim.gmt", noStim);
        GameMaterial_Template plain;
        putMaterial("materials/plain.gmt", plain);
        for (const char* path : {"materials/nostim.gmt", "materials/plain.gmt"})
            ASSERT_NE(World::addGameMaterialFromFile(Path(path), nullptr), nullptr) << path;
    }
    void TearDown() override {
        clearStimsWorld();
        GameMaterialDatabase::TearDown();
    }
};

TEST_F(StimsUnhittableTest, OnlyARegisteredPolylinesUnhittableEdgeIsLeftOut) {
    // A vertical wall at x = 0: one edge, swept across by the stim.
    Actor* sender = actor();
    Actor* owner = actor();
    PolyLine wall;
    wall.addPoint(Vec2d(0.f, -2.f));
    wall.addPoint(Vec2d(0.f, 2.f));
    wall.forceRecomputeData();
    wall.setOwnerActor(owner);
    const PhysShapePolyline wallShape(&wall);
    PhysPhantom* viaWall = phantom(wall.getRef(), 0.f, CollisionGroup_Actor, &wallShape);

    const struct {
        const char* material;
        i32 registered;
        bool hit;
    } cases[] = {
        {"materials/nostim.gmt", 1, false},
        {"materials/nostim.gmt", 0, true}, // not in the physics world: kept
        {"materials/plain.gmt", 1, true},
        {"materials/none.gmt", 1, true}, // no such material: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.material) + (c.registered ? " registered" : " unregistered"));
        m_log.clear();
        wall.getPointList().setGameMaterialAt(Path(c.material).getStringID(), 0);
        wall.setPhysRegistered(c.registered);
        sweep<HitStim>(sender, -3.f, 3.f);
        m_stims.update(0.f);
        ASSERT_EQ(deliveries().size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(deliveries()[0], std::make_pair(owner->getRef(), viaWall->getRef()));
            ASSERT_EQ(m_log[0].contacts.size(), 1u);
        }
    }
    wall.setPhysRegistered(0);
}

} // namespace stimsunhittabletest
