#pragma once
// Prefetches an area of the current world ahead of the player. While one of
// the actor's link children (a detector actor) holds an actor, or while game
// code forces it, a prefetch view covers the actor's box, widened for depth
// by the main camera's extents per unit of depth; the prefetch is complete
// when the world is physically ready in that view, or after 5 s of polling
// at the latest. Meanwhile the actor stays always active so that its update
// runs off screen. Through the link graph it keeps its parent prefetch
// actors updated too.
//
// Game code: forceStart(1) on the destination, poll prefetchComplete() each
// frame, forceStart(0) when done or abandoned.
//
// The template carries no field and the instance serialises nothing.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class View;

class AABBPrefetchComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AABBPrefetchComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AABBPrefetchComponent, MemoryId::mId_Factory)

public:
    // Polling ends complete after this many seconds whatever the world says.
    static constexpr f32 MaxPrefetchTime = 5.f;
    // Depths nearer the camera plane than this widen nothing (0x3727C5AC).
    static constexpr f32 MinWidenDepth = 1e-5f;

    AABBPrefetchComponent() {}
    // stop() when a view is open.
    ~AABBPrefetchComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // A reload stops a running prefetch.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onSceneActive() override;
    void onSceneInactive() override;
    // The parent prefetch actors are kept updated, or released.
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void Update(f32 dt) override;

    bool prefetchComplete() const { return m_complete || m_elapsed >= MaxPrefetchTime; }
    // Counts as a detection; unless kept by a child, the actor's
    // always-active mark follows it.
    void forceStart(int on);
    // A child prefetch keeps this one updated (on) or lets it go (off).
    void forceUpdateByChild(int on);
    void start();
    void stop();

    View* getView() const { return m_view; }
    bool isForced() const { return m_forceStart != 0; }
    bool isKeptByChild() const { return m_keptByChild != 0; }
    u32 getChildUpdateFrame() const { return m_childUpdateFrame; }
    f32 getElapsed() const { return m_elapsed; }

private:
    // forceUpdateByChild(on) on the prefetch component of every parent actor
    // that resolves.
    void updateParents(int on);
    // A linked detector actor, active and enabled, holds an actor.
    bool childDetects() const;

    i32 m_complete = 0;
    i32 m_forceStart = 0;
    i32 m_keptByChild = 0;
    u32 m_childUpdateFrame = 0; // engine frame of the last child update
    View* m_view = nullptr;     // owned while prefetching
    f32 m_elapsed = 0.f;        // seconds polled since start
};

class AABBPrefetchComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AABBPrefetchComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AABBPrefetchComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AABBPrefetchComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
