#pragma once
// The current shape of a ShapeComponent in the physics world as a phantom
// of the template's collision filter: found by stims, phantom detectors and
// phantom queries, blocking nothing. It answers EventQueryPhysShape and is
// switched off by EventDisableCollision (at the next update).
#include "engine/physics/PhysTypes.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

class PhysPhantom;

class PhantomComponent_Template : public ShapeComponent_Template {
    ZOK_DECLARE_CLASS_CRC(PhantomComponent_Template, ShapeComponent_Template)
    ZOK_DECLARE_CREATE_NEW(PhantomComponent_Template, MemoryId::mId_Factory)

public:
    // The shape component's fields, then collisionFilter.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    ECollisionFilter m_collisionFilter = 1;
};

class PhantomComponent : public ShapeComponent {
    ZOK_DECLARE_CLASS_CRC(PhantomComponent, ShapeComponent)
    ZOK_DECLARE_CREATE_NEW(PhantomComponent, MemoryId::mId_Factory)

public:
    PhantomComponent() = default;
    ~PhantomComponent() override;

    void Update(f32 dt) override;
    // The shapes as the shape component makes them; a phantom made before a
    // reload is given the new default shape before the old one is deleted.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void validate(int& valid) override { valid = 1; }

    void registerPhantom();
    void unregisterPhantom();
    // Out of the world and back to its pool.
    void clear();

    PhysPhantom* getPhantom() const { return m_phantom; }
    i32 isDisabled() const { return m_disabled; }
    // While set the phantom skips its per-frame update.
    void setDisabled(int disabled) { m_disabled = disabled ? 1 : 0; }
    i32 isRegistered() const { return m_registered; }

private:
    i32 m_disabled = 0;
    PhysPhantom* m_phantom = nullptr;
    i32 m_registered = 0;
};

} // namespace ZOK
