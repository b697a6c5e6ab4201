#pragma once
// Drives a loading map's sequence and hands over to the level. On its first
// update it starts every linked sequence; once the preloaded level map is
// ready it switches off the looping of the sequence's "LoadingScreen" loop,
// so that the sequence plays on to its end, and when the sequence has
// stopped (at once without a loop or without a sequence) it asks the game
// manager for the level, once. The world-map loading screen arms it: it
// gives the preloaded map and sets the game manager's level-to-load tag when
// it starts the target's preload, and its own hand-over then waits for the
// component's request. Unarmed (the world map as target) it only plays the
// sequence. No template or instance field. Main thread only.
#include "core/id/ObjectRef.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;
class SequencePlayerComponent;

class Bor_WM_LoadingScreenComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LoadingScreenComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LoadingScreenComponent, MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;

    // The level map whose preload the component waits for.
    void setPreloadedMap(ObjectRef map) { m_preloadedMap = map; }
    ObjectRef getPreloadedMap() const { return m_preloadedMap; }
    // The looping of the linked sequence's "LoadingScreen" loop: 1 when
    // found, 0 otherwise.
    int setSequenceLooping(int loop);
    // The sequence player of the first linked actor, or null.
    SequencePlayerComponent* getSequence() const;

    i32 isStarted() const { return m_started; }
    i32 isWaitingPreload() const { return m_waitPreload; }
    i32 isWaitingSequenceEnd() const { return m_waitSequenceEnd; }
    // Start commands sent and level requests made (one each per loading
    // map; the program's report and the tests read them).
    u32 m_startCount = 0;
    u32 m_requestCount = 0;

protected:
    // The game manager holds the preloaded map, loaded.
    virtual bool preloadedMapLoaded() const;

private:
    void requestLevel();

    LinkComponent* m_linkComponent = nullptr;
    ObjectRef m_preloadedMap;
    i32 m_waitSequenceEnd = 0;
    i32 m_waitPreload = 0;
    i32 m_started = 0;
};

class Bor_WM_LoadingScreenComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_LoadingScreenComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_LoadingScreenComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_LoadingScreenComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
