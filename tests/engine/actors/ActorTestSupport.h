#pragma once
// Shared by the actor tests and by the tests of the scene layer: small
// component classes with their templates, a registration helper for both
// factories (the actors manager's component factory and the template
// database's component template factory), writers for actor templates and
// actor records, and a fixture with a template database on an in-memory disc
// and an actors manager.
//
// Components (X made by X_Template):
//   TestCompA        int m_value serialised; updates.
//   TestCompB        float m_speed serialised; updates.
//   TestCompC        int m_count serialised; no update.
//   TestCompADerived derives from TestCompA (lookups by base class).
//   TestDrawComp     needsDraw and needsDraw2D both true.
//   Test2DComp       needsDraw2D only.
// Each records the hooks it receives in its public counters.
#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <vector>

#include "../templates/TemplateTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/templates/TemplateDatabase.h"

namespace actortest {

using namespace ZOK;

inline std::atomic<int> s_destroyedComponents{0};

// Counters of the hooks a component received.
class TestComponentBase : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(TestComponentBase, ActorComponent)

public:
    ~TestComponentBase() override { ++s_destroyedComponents; }

    void onActorLoaded(Pickable::HotReloadType type) override {
        ++m_loaded;
        m_lastLoadType = type;
    }
    void onBecomeActive() override { ++m_becameActive; }
    void onBecomeInactive() override { ++m_becameInactive; }
    void Update(f32) override { ++m_updates; }
    void Draw() override { ++m_draws; }
    void Draw2D() override { ++m_draws2D; }
    void onActorClearComponents() override { ++m_cleared; }
    void onForceMove() override { ++m_forceMoves; }
    void onActorIdRegenerated() override { ++m_idRegenerated; }
    void onEvent(Event*) override { ++m_events; }

    int m_loaded = 0;
    int m_lastLoadType = -1;
    int m_becameActive = 0;
    int m_becameInactive = 0;
    int m_updates = 0;
    int m_draws = 0;
    int m_draws2D = 0;
    int m_cleared = 0;
    int m_forceMoves = 0;
    int m_idRegenerated = 0;
    int m_events = 0;
};

class TestCompA : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(TestCompA, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(TestCompA, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        if (u32(flags) & ESerializeFlag_DataOrEdit)
            s->Serialize(nullptr, m_value);
    }
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    int m_value = 0;
};

class TestCompADerived : public TestCompA {
    ZOK_DECLARE_CLASS_CRC(TestCompADerived, TestCompA)
    ZOK_DECLARE_CREATE_NEW(TestCompADerived, MemoryId::mId_ConfigTemplate)
};

class TestCompB : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(TestCompB, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(TestCompB, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        if (u32(flags) & ESerializeFlag_DataOrEdit)
            s->Serialize(nullptr, m_speed);
        // Checkpoints keep the speed too.
        if (u32(flags) & ESerializeFlag_Checkpoint)
            s->Serialize(nullptr, m_speed);
    }
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    float m_speed = 1.f;
};

class TestCompC : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(TestCompC, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(TestCompC, MemoryId::mId_ConfigTemplate)

public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        if (u32(flags) & ESerializeFlag_DataOrEdit)
            s->Serialize(nullptr, m_count);
    }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    int m_count = 0;
};

class TestDrawComp : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(TestDrawComp, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(TestDrawComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return true; }
};

class Test2DComp : public TestComponentBase {
    ZOK_DECLARE_CLASS_CRC(Test2DComp, TestComponentBase)
    ZOK_DECLARE_CREATE_NEW(Test2DComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
};

// X_Template of a component class X: makes an X, names X's class CRC.
#define ZOK_TEST_COMPONENT_TEMPLATE(X)                                                                                 \
    class X##_Template : public TemplateActorComponent {                                                               \
        ZOK_DECLARE_CLASS_CRC(X##_Template, TemplateActorComponent)                                                    \
        ZOK_DECLARE_CREATE_NEW(X##_Template, MemoryId::mId_ConfigTemplate)                                             \
                                                                                                                       \
    public:                                                                                                            \
        ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) X(); }            \
        u32 getComponentClassCRC() const override { return X::GetClassCRCStatic(); }                                   \
    };

ZOK_TEST_COMPONENT_TEMPLATE(TestCompA)
ZOK_TEST_COMPONENT_TEMPLATE(TestCompADerived)
ZOK_TEST_COMPONENT_TEMPLATE(TestCompB)
ZOK_TEST_COMPONENT_TEMPLATE(TestCompC)
ZOK_TEST_COMPONENT_TEMPLATE(TestDrawComp)
ZOK_TEST_COMPONENT_TEMPLATE(Test2DComp)

#undef ZOK_TEST_COMPONENT_TEMPLATE

// Enters every test component class and its template in the two factories
// (either may be null).
inline void registerActorTestClasses(ActorsManager* actors, TemplateDatabase* db) {
    if (actors) {
        ObjectFactory& f = actors->getComponentsFactory();
        f.RegisterObject<TestCompA>();
        f.RegisterObject<TestCompADerived>();
        f.RegisterObject<TestCompB>();
        f.RegisterObject<TestCompC>();
        f.RegisterObject<TestDrawComp>();
        f.RegisterObject<Test2DComp>();
    }
    if (db) {
        ObjectFactory& f = db->getComponentTemplateFactory();
        f.RegisterObject<TestCompA_Template>();
        f.RegisterObject<TestCompADerived_Template>();
        f.RegisterObject<TestCompB_Template>();
        f.RegisterObject<TestCompC_Template>();
        f.RegisterObject<TestDrawComp_Template>();
        f.RegisterObject<Test2DComp_Template>();
        db->getClassTemplateFactory().RegisterObject<Actor_Template>();
    }
}

// Cooked bytes of an actor template listing the given component templates
// (the writer takes them over).
inline std::vector<u8> actorTemplateBytes(std::initializer_list<TemplateActorComponent*> components) {
    tpltest::ActorTemplateWriter w;
    for (TemplateActorComponent* c : components)
        w.add(c);
    return tpltest::writeBytes(w);
}

// The actor's record as a data write gives it.
inline std::vector<u8> actorRecordBytes(Actor& actor, ESerializeFlags flags = ESerializeFlag_DataWrite) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    actor.Serialize(&serializer, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Reads a record into the actor; false when the read failed.
inline bool readActorRecord(Actor& actor, const std::vector<u8>& bytes,
                            ESerializeFlags flags = ESerializeFlag_DataRead) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    actor.Serialize(&serializer, flags);
    return !serializer.hasFailed();
}

// Template database on the in-memory disc, the test classes registered, an
// actors manager, and the two id servers when none exists yet (handles and
// object ids).
class ActorFixture : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        if (!IdServer::instance())
            m_ids.reset(new IdServer());
        if (!ObjectIdServer::instance()) {
            m_objectIds.reset(new ObjectIdServer());
            m_objectIds->setTimeFunction(&getConsoleTime); // stands in for the system adapter's clock
        }
        tpltest::TemplateFixture::SetUp();
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        registerActorTestClasses(m_actors, m_db);
        s_destroyedComponents = 0;
    }
    void TearDown() override {
        ActorsManager::destroy();
        EXPECT_EQ(ActorsManager::instance(), nullptr);
        tpltest::TemplateFixture::TearDown();
        Pickable::registerAllModifiedInWorldCells(); // empties the class-wide list
        m_objectIds.reset();
        m_ids.reset();
    }

    // Writes an actor template file with these component templates.
    void putActorTemplate(const char* path, std::initializer_list<TemplateActorComponent*> components) {
        putFile(path, actorTemplateBytes(components));
    }

    ActorsManager* m_actors = nullptr;
    std::unique_ptr<IdServer> m_ids;
    std::unique_ptr<ObjectIdServer> m_objectIds;
};

} // namespace actortest
