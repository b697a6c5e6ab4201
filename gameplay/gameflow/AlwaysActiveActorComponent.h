#pragma once
// Lets an actor escape the camera cells' activation on demand: its
// template's activation event puts the actor in its scene's always-active
// list (updated every frame whatever the camera shows); the deactivation
// event, EventActivate with the flag clear, the configured duration or,
// optionally, leaving the screen after having been on it take it out again.
// An activation event while always active is ignored. Nothing is saved.
//
// Template record: duration (float seconds, negative: no limit), until off
// screen (32-bit bool), activation event, deactivation event (each its class
// CRC under "NAME" then its fields; 0xFFFFFFFF for none).
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AlwaysActiveActorComponent_Template;

class AlwaysActiveActorComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AlwaysActiveActorComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AlwaysActiveActorComponent, MemoryId::mId_Factory)

public:
    AlwaysActiveActorComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Resets the state and listens to the template's two event classes.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    // The duration, then the off-screen rule.
    void Update(f32 dt) override;
    void onUnloadResources() override { removeFromAlwaysActiveActors(nullptr); }
    void onActorRemovedFromScene(Scene* scene, int destroy) override { removeFromAlwaysActiveActors(scene); }
    void validate(int& valid) override { valid = 1; }

    // Into the scene's list unless there already; the period starts afresh.
    void AddToAlwaysActiveActors();
    // Out of the list of scene (the actor's own when null) when it is there;
    // the flag is cleared in every case.
    void removeFromAlwaysActiveActors(Scene* scene);

    bool isAlwaysActive() const { return m_isAlwaysActive != 0; }
    bool wasOnScreen() const { return m_wasOnScreen != 0; }
    f32 getTimer() const { return m_timer; }
    const AlwaysActiveActorComponent_Template* getAlwaysActiveTemplate() const;

private:
    f32 m_timer = 0.f;        // seconds since the period started
    i32 m_isAlwaysActive = 0; // this component put its actor in the list
    i32 m_wasOnScreen = 0;    // seen on screen during the current period
};

class AlwaysActiveActorComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AlwaysActiveActorComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AlwaysActiveActorComponent_Template, MemoryId::mId_Factory)

public:
    AlwaysActiveActorComponent_Template() {}
    ~AlwaysActiveActorComponent_Template() override;
    AlwaysActiveActorComponent_Template(const AlwaysActiveActorComponent_Template&) = delete;
    AlwaysActiveActorComponent_Template& operator=(const AlwaysActiveActorComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AlwaysActiveActorComponent::GetClassCRCStatic(); }

    f32 m_duration = -1.f;              // seconds; negative: no limit
    i32 m_untilOffScreen = 0;           // end once seen and then off screen
    Event* m_activateEvent = nullptr;   // owned; its class starts the state
    Event* m_deactivateEvent = nullptr; // owned; its class ends it
};

} // namespace ZOK
