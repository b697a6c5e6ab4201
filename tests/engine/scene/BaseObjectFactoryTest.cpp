/*
 * Tests the engine's object factory first as a singleton and then as a registry that makes scene
 * classes from their class CRC. The fixture brings up an id server before the factory and takes it
 * down after, so objects made in a test have both around them. The main test walks a table: for
 * each row it asks the factory about the class's ancestry, creates one object by CRC, checks which
 * class that object answers to, and deletes it.
 */
#include "engine/scene/BaseObjectFactory.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
#include "engine/display/Texture.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/sound/Sound.h"

using namespace ZOK;

TEST(BaseObjectFactory, IsACreatableSingleton) {
    // Holds only while no earlier test leaves a factory behind, which is why the fixture below
    // destroys its own in TearDown.
    EXPECT_EQ(BaseObjectFactory::instance(), nullptr);
    BaseObjectFactory* f = BaseObjectFactory::create();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(BaseObjectFactory::instance(), f);
    EXPECT_EQ(BaseObjectFactory::create(), f); // one instance
    // Going through the base pointer shows that the inherited interface answers too: a CRC nobody
    // registered gives null.
    ObjectFactory* asFactory = f;
    EXPECT_EQ(asFactory->CreateObjectRaw(0x12345678u), nullptr);
    BaseObjectFactory::destroy();
    EXPECT_EQ(BaseObjectFactory::instance(), nullptr);
    BaseObjectFactory::destroy(); // nothing left: no effect
}

namespace {

// Written as literals, since values computed from the classes would follow an accidental change of
// CRC and hide it.
constexpr u32 BaseObjectCRC = 0xBFC64EFBu;
constexpr u32 PickableCRC = 0x2371CC09u;
constexpr u32 ResourceCRC = 0x3205E118u;
constexpr u32 SceneCRC = 0x0C75B172u;
constexpr u32 ActorCRC = 0x97CA628Bu;
constexpr u32 SubSceneActorCRC = 0x4FA40F09u;
constexpr u32 FriseCRC = 0x99BA2AA8u;
constexpr u32 PolyLineCRC = 0x732A7AA3u;
constexpr u32 SoundCRC = 0x9B7EB41Fu;
constexpr u32 TextureCRC = 0xE54BF2CBu;
constexpr u32 TrajectoryCRC = ClassCRC::hash("Trajectory");

class BaseObjectFactoryClasses : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids = new IdServer();
        m_factory = BaseObjectFactory::create();
        ASSERT_NE(m_factory, nullptr);
    }
    void TearDown() override {
        BaseObjectFactory::destroy();
        delete m_ids;
    }
    IdServer* m_ids = nullptr;
    BaseObjectFactory* m_factory = nullptr;
};

} // namespace

TEST_F(BaseObjectFactoryClasses, HoldsTheEightClassesWithTheirTests) {
    EXPECT_EQ(Scene::GetClassCRCStatic(), SceneCRC);
    EXPECT_EQ(Sound::GetClassCRCStatic(), SoundCRC);
    EXPECT_EQ(Texture::GetClassCRCStatic(), TextureCRC);
    EXPECT_EQ(Resource::GetClassCRCStatic(), ResourceCRC);
    // Matches the number of rows below, so a class added to the factory needs a row here as well.
    EXPECT_EQ(m_factory->getClassCount(), 8u);

    struct Row {
        u32 crc;
        // Differs from crc for the sound and texture rows: the factory knows them under their own
        // CRC, but the object it makes answers the one of Resource.
        u32 createdCRC;      // what the made object answers
        std::vector<u32> is; // the class test answers true
        // Near misses: an actor is not a sub-scene actor, as the class test climbs to ancestors
        // and does not go down to derived classes.
        std::vector<u32> isNot;
    };
    const Row rows[] = {
        {SceneCRC, SceneCRC, {SceneCRC, BaseObjectCRC}, {PickableCRC, ActorCRC}},
        {ActorCRC, ActorCRC, {ActorCRC, PickableCRC, BaseObjectCRC}, {SceneCRC, SubSceneActorCRC}},
        {SubSceneActorCRC,
         SubSceneActorCRC,
         {SubSceneActorCRC, ActorCRC, PickableCRC, BaseObjectCRC},
         {SceneCRC, FriseCRC}},
        {FriseCRC, FriseCRC, {FriseCRC, PickableCRC, BaseObjectCRC}, {ActorCRC}},
        {PolyLineCRC, PolyLineCRC, {PolyLineCRC, BaseObjectCRC}, {PickableCRC}},
        {TrajectoryCRC, TrajectoryCRC, {TrajectoryCRC, PickableCRC, BaseObjectCRC}, {ActorCRC, FriseCRC}},
        {SoundCRC, ResourceCRC, {SoundCRC, ResourceCRC}, {TextureCRC, BaseObjectCRC}},
        {TextureCRC, ResourceCRC, {TextureCRC, ResourceCRC}, {SoundCRC, BaseObjectCRC}},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(m_factory->IsRegistered(r.crc)) << std::hex << r.crc;
        for (u32 c : r.is)
            EXPECT_TRUE(m_factory->IsClassCRC(r.crc, c)) << std::hex << r.crc << " " << c;
        for (u32 c : r.isNot)
            EXPECT_FALSE(m_factory->IsClassCRC(r.crc, c)) << std::hex << r.crc << " " << c;
        IRTTIObject* o = m_factory->CreateObjectRaw(r.crc);
        ASSERT_NE(o, nullptr) << std::hex << r.crc;
        EXPECT_EQ(o->GetObjectClassCRC(), r.createdCRC) << std::hex << r.crc;
        // The raw object belongs to the caller, so each row deletes its own before the next one.
        delete o;
    }

    SubSceneActor* s = m_factory->CreateObject<SubSceneActor>(SubSceneActorCRC);
    ASSERT_NE(s, nullptr);
    // A sub-scene actor reports the plain actor type; its class CRC is what tells it apart.
    EXPECT_EQ(s->getObjectType(), u32(BaseObject::eActor));
    delete s;
    Frise* f = m_factory->CreateObject<Frise>(FriseCRC);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getObjectType(), u32(BaseObject::eFrise));
    delete f;
}
