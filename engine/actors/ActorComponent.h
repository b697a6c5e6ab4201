#pragma once
// Base of every part of an actor. A component belongs to one actor, takes
// its shared parameters from the component template at its position in the
// actor template's list, may carry instance values in the actor's record,
// and is driven by its actor through the hooks below (all empty in the
// base). It receives events as an IEventListener.
//
// Every derived class lists its ancestors down to ActorComponent with
// ZOK_DECLARE_CLASS_CRC, and its template X_Template makes it
// (createComponent, memory category 48).
#include "core/id/ObjectRef.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"
#include "engine/object/Pickable.h"

namespace ZOK {

class Actor;
class CSerializerObject;
class Event;
class Scene;
class TemplateActorComponent;
class World;

class ActorComponent : public IRTTIObject, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(ActorComponent, IRTTIObject)

public:
    ActorComponent() : m_actor(nullptr), m_template(nullptr), m_paused(0) {}
    ~ActorComponent() override {}

    ActorComponent(const ActorComponent&) = delete;
    ActorComponent& operator=(const ActorComponent&) = delete;

    // --- virtual operations, in slot order ---
    ActorComponent* CreateNewObject() const override = 0; // 3
    void onEvent(Event* event) override {}                // 4 / 29
    // The standard wrapper around SerializeImpl.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);              // 5
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}        // 6
    virtual bool needsUpdate() const = 0;                                                      // 7
    virtual bool needsDraw() const = 0;                                                        // 8
    virtual bool needsDraw2D() const = 0;                                                      // 9
    virtual bool keepAlive() const { return false; }                                           // 10
    virtual void Update(f32 dt) {}                                                             // 11
    virtual void Draw() {}                                                                     // 12
    virtual void Draw2D() {}                                                                   // 13
    virtual void onChildChanged(ObjectRef child, Pickable::PickableEditorChangeType type) {}   // 14
    virtual void onParentChanged(ObjectRef parent, Pickable::PickableEditorChangeType type) {} // 15
    virtual void onForceMove() {}                                                              // 16
    virtual void onActorAddedToScene(Scene* scene) {}                                          // 17
    virtual void onActorRemovedFromScene(Scene* scene, int destroy) {}                         // 18
    virtual void onSceneActive() {}                                                            // 19
    virtual void onSceneInactive() {}                                                          // 20
    virtual void onActorLoaded(Pickable::HotReloadType type) {}                                // 21
    virtual void onCheckpointLoaded() {}                                                       // 22
    virtual void onBecomeActive() {}                                                           // 23
    virtual void onBecomeInactive() {}                                                         // 24
    virtual void onDepthChanged(f32 oldZ, f32 newZ) {}                                         // 25
    virtual void onActorClearComponents() {}                                                   // 26
    virtual bool isActorDestructionValidated() { return true; }                                // 27
    virtual void onUpdatePos() {}                                                              // 28
    virtual void onUnloadResources() {}                                                        // 30
    virtual void onResourceLoaded() {}                                                         // 31
    virtual void onResourceReady() {}                                                          // 32
    virtual void validate(int& valid) { valid = 1; }                                           // 33
    virtual void onActorIdRegenerated() {}                                                     // 34

    // --- owner and template ---
    Actor* getActor() const { return m_actor; }
    void setActor(Actor* actor) { m_actor = actor; }
    const TemplateActorComponent* getTemplate() const { return m_template; }
    void setTemplate(const TemplateActorComponent* tpl) { m_template = tpl; }
    // The world of the actor, or null.
    World* getWorld() const;

    // --- pause ---
    // The actor is active and the component is not paused.
    bool isActive() const;
    bool isPaused() const { return m_paused != 0; }
    // Paused once; an active actor's component then gets onBecomeInactive.
    void pause();
    // Unpaused once; an active actor's component then gets onBecomeActive.
    void unpause();

protected:
    Actor* m_actor;                           // set by the actor before onActorLoaded
    const TemplateActorComponent* m_template; // the component template at its position
    i32 m_paused;
};

} // namespace ZOK
