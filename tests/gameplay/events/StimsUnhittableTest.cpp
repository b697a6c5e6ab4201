// Stims and edges whose game material stims never hit: such a contact is
// dropped only for a polyline the physics world holds.
#include <gtest/gtest.h>

#include "engine/adapters/ThreadManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceTestSupport.h"
#include "engine/templates/TemplateTestSupport.h"
#include "engine/world/World.h"
#include "tests/gameplay/events/StimsSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace stimsunhittabletest {

using namespace ZOK;

class StimsMaterialGameInterface : public GameInterface {
public:
    void registerObjects() override {}
};

// The template database over a fake disc holding two materials, one that
// stims never hit, and the managers of a sweep.
class StimsUnhittableTest : public tpltest::TemplateFixture, public stimstest::StimsWorld {
protected:
    void SetUp() override {
        tpltest::TemplateFixture::SetUp();
        m_previousAccess = ResourceFileAccess::set(&m_files);
        m_threads = new ZOK_ThreadManager();
        m_resources = new ResourceManager(new (MemoryId::mId_Resource) restest::FakeLoader(m_fakeWorld));
        m_game = new StimsMaterialGameInterface();
        GameMaterial_Template noStim;
        noStim.m_noStim = 1;
        putFile("materials/nostim.gmt", tools::writeGameMaterialFile(noStim));
        GameMaterial_Template plain;
        putFile("materials/plain.gmt", tools::writeGameMaterialFile(plain));
        for (const char* path : {"materials/nostim.gmt", "materials/plain.gmt"})
            ASSERT_NE(World::addGameMaterialFromFile(Path(path), nullptr), nullptr) << path;
    }
    void TearDown() override {
        clearStimsWorld();
        World::getMaterialClients().freeUsedTemplates();
        delete m_game;
        m_db->clear();
        m_resources->synchronize();
        delete m_resources;
        delete m_threads;
        ResourceFileAccess::set(m_previousAccess);
        tpltest::TemplateFixture::TearDown();
    }

    restest::FakeWorld m_fakeWorld;
    restest::FakeFiles m_files;
    ResourceFileAccess* m_previousAccess = nullptr;
    ZOK_ThreadManager* m_threads = nullptr;
    ResourceManager* m_resources = nullptr;
    StimsMaterialGameInterface* m_game = nullptr;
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
