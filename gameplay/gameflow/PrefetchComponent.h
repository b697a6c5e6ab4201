#pragma once
// Preloads the other worlds that the actor's link children name by absolute
// path. EventTrigger with the activation flag set starts it: each such world
// loads asynchronously and, once loaded, prefetches its resources around
// those children; the trigger released stops it, and each world is stopped
// and deleted once its load has finished. Nothing here blocks the frame.
//
// Children given by a relative path (objects of the actor's own, already
// loaded world) get a record with their absolute paths but no world, which
// the next update drops: the own world is not prefetched around them.
//
// The template carries no field and the instance serialises nothing.
#include "core/container/Vector.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class PrefetchComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PrefetchComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PrefetchComponent, MemoryId::mId_Factory)

public:
    // One world being preloaded.
    struct WorldPrefetch {
        String8 m_worldPath;          // the world's root scene file
        ObjectRef m_world;            // invalid when none was created
        Vector<ObjectPath> m_targets; // absolute paths, no duplicates
        i32 m_physicalReady = 0;      // the world reported itself ready; polling stops
        i32 m_prefetchStarted = 0;    // its prefetch was started
        i32 m_stopRequested = 0;      // stop and delete once no longer loading
    };

    PrefetchComponent() {}
    // Worlds it created go too: a loaded one is stopped and deleted, one
    // still loading is handed to the game manager's pending deletions.
    ~PrefetchComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Listens to EventTrigger.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void validate(int& valid) override { valid = 1; }

    void start();
    void stop();

    const Vector<WorldPrefetch>& getWorldPrefetches() const { return m_worldPrefetches; }

private:
    Vector<WorldPrefetch> m_worldPrefetches;
};

class PrefetchComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PrefetchComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PrefetchComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PrefetchComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
