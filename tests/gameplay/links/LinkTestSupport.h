#pragma once
// Shared by the link, delay and relay tests: a world whose root scene
// "world/level.isc" holds the owner and its children, with a sub-scene
// actor "room" whose scene holds "inner"; a link manager listening to the
// scene manager; actors that record the events they receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/id/ObjectPath.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace linktest {

using namespace ZOK;

// An actor that keeps the class CRC (and, for EventOnLink and
// EventActivate, the interesting field) of every event it receives.
class RecordingActor : public Actor {
public:
    struct Seen {
        u32 crc;
        const Event* event;
        ObjectRef linked; // EventOnLink
        int flag;         // EventOnLink: linked; EventActivate: activate
    };
    void onEvent(Event* event) override;
    int count(u32 crc) const {
        int n = 0;
        for (const Seen& s : seen)
            n += s.crc == crc;
        return n;
    }
    std::vector<Seen> seen;
    void (*hook)(RecordingActor* self, Event* event) = nullptr;
    void* user = nullptr;
};

class LinkFixture : public scenetest::SceneFixture, public scenetest::PathWorlds {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingActor* actor(Scene& scene, const char* name);
    // A link component on the actor (not loaded).
    LinkComponent* makeLink(Actor* owner);
    static ObjectPath rel(const char* text) { return ObjectPath(text); }

    ActorsManager* m_actorsManager = nullptr;
    LinkManager* m_links = nullptr;
    Scene* m_root = nullptr;
    Scene* m_room = nullptr;
    RecordingActor* m_owner = nullptr;
    RecordingActor* m_a = nullptr;
    RecordingActor* m_b = nullptr;
    RecordingActor* m_c = nullptr;
    RecordingActor* m_inner = nullptr;
};

} // namespace linktest
