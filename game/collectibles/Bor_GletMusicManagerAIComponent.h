#pragma once
// The actor of a world whose sound component plays the short notes of the
// Glets taken there. One is placed per world; it registers itself by world
// at load (and is updated even off screen), the Glets look it up by their
// world, and it leaves the registry when its actor leaves its scene.
// destroyAllExisting, when the gameplay screen closes, destroys them all.
//
// Bor_GletMusicManagerAIComponent_Template adds no field; its record is the
// game AI base's fields inside one object block.
//
// Static registry of MaxManagers entries: a registration past the last is
// dropped. Main thread only.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_GletMusicManagerAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GletMusicManagerAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GletMusicManagerAIComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;
};

class Bor_GletMusicManagerAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GletMusicManagerAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GletMusicManagerAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxManagers = 32;

    struct Entry {
        ObjectRef m_world;
        ActorRef m_actor;
    };

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorRemovedFromScene(Scene* scene, int destroy) override;

    // False when the registry is full (the entry is dropped).
    static bool registerMusicManager(const ObjectRef& world, const ActorRef& actor);
    // The actor of the first entry of that world, or none.
    static ActorRef findMusicManager(const ObjectRef& world);
    // Every registered actor still there asks for its destruction; the
    // registry empties.
    static void destroyAllExisting();
    static u32 getMusicManagerCount() { return s_count; }
    static const Entry& getMusicManager(u32 i) { return s_musicManagers[i]; }

private:
    static void unregisterActor(const ActorRef& actor);

    static Entry s_musicManagers[MaxManagers];
    static u32 s_count;
};

} // namespace ZOK
