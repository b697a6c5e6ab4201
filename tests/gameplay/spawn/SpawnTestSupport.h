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
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/spawn/PoolActorComponent.h"
#include "tests/engine/actors/RecordWorldTestSupport.h"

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

class SpawnFixture : public actortest::RecordWorldFixture {
protected:
    void registerRecordClasses() override {
        registerClasses();
        RecordWorldFixture::registerRecordClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<EventRecorderComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<EventRecorderComponent_Template>();
    }
    void putTemplates() override {
        putTemplate("actor/drop.act", {actortest::TestCompA_Template::CreateNewObjectStatic(),
                                       EventRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate("actor/keep.act", {KeepAliveComponent_Template::CreateNewObjectStatic(),
                                       EventRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate("actor/pooled.act", {PoolActorComponent_Template::CreateNewObjectStatic()});
    }
    // The generic fillers; a test on the program's road registers as its
    // start-up does.
    virtual void registerClasses() {
        GameplayFactoryFiller::fillFactories(*m_record.m_actorsManager, *m_record.m_templateDatabase);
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
};

} // namespace spawntest
