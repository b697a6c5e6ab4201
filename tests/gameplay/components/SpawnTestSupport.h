#pragma once
// Shared by the spawner, spawn-component and pool tests: the singletons
// record with the gameplay factories filled, actor templates on an
// in-memory disc ("actor/drop.act": a plain test component;
// "actor/keep.act": a keep-alive component; "actor/pooled.act": a pool
// actor component), an empty world whose root scene receives the actors,
// and an actor that records the events it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "gameplay/components/PoolActorComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace spawntest {

using namespace ZOK;

// Keeps the class CRC of every event it receives; a hook may answer.
class RecordingActor : public Actor {
public:
    void onEvent(Event* event) override {
        seen.push_back(event->GetObjectClassCRC());
        senders.push_back(event->getSender());
        if (hook)
            hook(this, event);
        Actor::onEvent(event);
    }
    int count(u32 crc) const {
        int n = 0;
        for (u32 c : seen)
            n += c == crc;
        return n;
    }
    std::vector<u32> seen;
    std::vector<ObjectRef> senders;
    void (*hook)(RecordingActor* self, Event* event) = nullptr;
    int dead = 0;         // answered to EventQueryIsDead by the tests' hooks
    void* user = nullptr; // what a hook needs
};

// Registers for EventReset, EventDie and EventDisableCollision on its
// actor and keeps the class CRC of each it receives.
class EventRecorderComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(EventRecorderComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(EventRecorderComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        for (u32 crc : {EventReset::GetClassCRCStatic(), EventDie::GetClassCRCStatic(),
                        EventDisableCollision::GetClassCRCStatic()})
            m_actor->registerEvent(crc, this);
    }
    void onEvent(Event* event) override { seen.push_back(event->GetObjectClassCRC()); }
    int count(u32 crc) const {
        int n = 0;
        for (u32 c : seen)
            n += c == crc;
        return n;
    }
    std::vector<u32> seen;
};

class EventRecorderComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(EventRecorderComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(EventRecorderComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override {
        return new (MemoryId::mId_ConfigTemplate) EventRecorderComponent();
    }
    u32 getComponentClassCRC() const override { return EventRecorderComponent::GetClassCRCStatic(); }
};

// The recorder of a spawned actor, or null.
inline EventRecorderComponent* recorderOf(const Actor* a) {
    return a ? a->GetComponent<EventRecorderComponent>() : nullptr;
}

class SpawnFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FileOpenServices::install(&m_disc);
        m_record.initInternal();
        m_record.m_fileServer->rebuildCookDepot(String("WII"));
        m_record.m_templateDatabase->setCookedData(1);
        registerClasses();
        actortest::registerActorTestClasses(m_record.m_actorsManager, m_record.m_templateDatabase);
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<EventRecorderComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<EventRecorderComponent_Template>();
        m_record.m_objectIdServer->setTimeFunction(&getConsoleTime);
        m_record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
        m_record.m_resourceManager->setImmediateFlushMode(1);
        m_record.m_worldManager->init();
        putTemplate("actor/drop.act", {actortest::TestCompA_Template::CreateNewObjectStatic(),
                                       EventRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate("actor/keep.act", {KeepAliveComponent_Template::CreateNewObjectStatic(),
                                       EventRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate("actor/pooled.act", {PoolActorComponent_Template::CreateNewObjectStatic()});
        m_world = m_record.m_worldManager->createAndLoadEmptyWorld(1);
        ASSERT_NE(scene(), nullptr);
    }
    void TearDown() override {
        m_record.destroy(0);
        FileOpenServices::install(nullptr);
    }

    // The generic fillers; a test on the program's road registers as its
    // start-up does.
    virtual void registerClasses() {
        GameplayFactoryFiller::fillFactories(*m_record.m_actorsManager, *m_record.m_templateDatabase);
    }
    void putFile(const char* path, const std::vector<u8>& bytes) {
        m_disc.put(tpltest::textOf(m_record.m_fileServer->getCookedName(Path(path).getString(), 1)), bytes);
    }
    void putTemplate(const char* path, std::initializer_list<TemplateActorComponent*> components) {
        const std::string name = tpltest::textOf(m_record.m_fileServer->getCookedName(Path(path).getString(), 1));
        m_disc.put(name, actortest::actorTemplateBytes(components));
    }
    Scene* scene() const {
        World* world = static_cast<World*>(m_world.getObject());
        return world ? world->getRootScene() : nullptr;
    }
    // An actor of the root scene at pos, enabled, without components.
    template <class T = RecordingActor>
    T* place(const Vec3d& pos = Vec3d::Zero) {
        T* a = new T();
        a->setPos(pos);
        a->setWorldInitialPos(pos);
        scene()->registerPickable(a);
        scene()->flushPending(0);
        return a;
    }
    // Ends the frame's pending removals, so that requested destructions
    // happen.
    void flush() { scene()->flushPending(0); }

    tpltest::FakeDisc m_disc;
    Singletons m_record;
    ObjectRef m_world;
};

} // namespace spawntest
