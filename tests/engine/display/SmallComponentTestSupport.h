#pragma once
// Shared by the tests of the small engine components: the actor fixture
// (template database on an in-memory disc, actors manager) with the
// components, their templates and the events they listen to registered,
// a loader of an actor from a template file, and byte helpers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/DummyComponent.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/display/TpControlerComponent.h"
#include "engine/display/colorComputerComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/scene/Scene.h"
#include "tests/engine/actors/ActorTestSupport.h"

namespace smallcomptest {

using namespace ZOK;

// The bytes of one object's write pass.
template <class T>
std::vector<u8> writeObject(T& object, ESerializeFlags flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Reads bytes into an object; false when the read failed or left bytes.
template <class T>
bool readObject(T& object, const std::vector<u8>& bytes, ESerializeFlags flags) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, flags);
    return !serializer.hasFailed() && archive.getBytesLeft() == 0;
}

// Big-endian bytes of a float and of a word, for hand-written records.
inline void putWord(std::vector<u8>& out, u32 w) {
    out.push_back(u8(w >> 24));
    out.push_back(u8(w >> 16));
    out.push_back(u8(w >> 8));
    out.push_back(u8(w));
}
inline void putFloat(std::vector<u8>& out, f32 f) {
    u32 w;
    static_assert(sizeof(w) == sizeof(f));
    __builtin_memcpy(&w, &f, sizeof(w));
    putWord(out, w);
}

class SmallComponentFixture : public actortest::ActorFixture {
protected:
    void SetUp() override {
        actortest::ActorFixture::SetUp();
        ObjectFactory& components = m_actors->getComponentsFactory();
        components.RegisterObject<PhysComponent>();
        components.RegisterObject<KeepAliveComponent>();
        components.RegisterObject<DummyComponent>();
        components.RegisterObject<colorComputerComponent>();
        components.RegisterObject<TpControlerComponent>();
        ObjectFactory& templates = m_db->getComponentTemplateFactory();
        templates.RegisterObject<PhysComponent_Template>();
        templates.RegisterObject<KeepAliveComponent_Template>();
        templates.RegisterObject<DummyComponent_Template>();
        templates.RegisterObject<colorComputerComponent_Template>();
        templates.RegisterObject<TpControlerComponent_Template>();
        ObjectFactory& events = m_actors->getEventsFactory();
        events.RegisterObject<EventQueryPhysicsData>();
        events.RegisterObject<EventAddForce>();
        events.RegisterObject<EventSequenceActorActivate>();
        events.RegisterObject<EventDie>();
        events.RegisterObject<EventShow>();
    }
    void TearDown() override { actortest::ActorFixture::TearDown(); }

    // A new actor of a template file listing these component templates
    // (written with their own write pass), loaded; in the scene when given.
    Actor* loadActor(const char* path, std::initializer_list<TemplateActorComponent*> components,
                     Scene* scene = nullptr) {
        putActorTemplate(path, components);
        Actor* actor = Actor::CreateNewObjectStatic();
        actor->setTemplatePath(Path(path));
        if (scene) {
            scene->registerPickable(actor);
            scene->processRegisterPending();
        }
        actor->onLoaded(Pickable::HotReload_None);
        return actor;
    }
};

} // namespace smallcomptest
