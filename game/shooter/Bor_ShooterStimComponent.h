#pragma once
// Makes a whole actor a projectile of the shooter mode around an embedded
// basic bullet (its flight, hits, bounces and effects). When the bullet
// ends, the actor vanishes at once (its first graphic component's alpha
// goes to 0), lingers until its effects have finished or its linger time
// has passed, and is then removed: disabled when it belongs to the level
// data, destroyed otherwise. Leaving the active area removes it too;
// becoming active again shows it at alpha 1. A bullet that ends off screen
// keeps its actor updated out of view.
//
// Bor_ShooterStimComponent_Template's fields: the bullet's template (its own
// object group), linger time (seconds, 0). The instance serialises nothing
// of its own.
//
// Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/shooter/Bor_BasicBullet.h"

namespace ZOK {

class FXControllerComponent;

class Bor_ShooterStimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterStimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterStimComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterStimComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Bor_BasicBullet_Template m_bullet;
    f32 m_lingerTime = 0.f; // seconds after the bullet's end, unless its effects end first
};

class Bor_ShooterStimComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterStimComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterStimComponent, MemoryId::mId_Factory)

public:
    Bor_ShooterStimComponent() = default;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;

    // Removes the actor: disabled when it belongs to the level data,
    // destroyed otherwise.
    void stop();

    const Bor_ShooterStimComponent_Template* getStimTemplate() const;
    Bor_BasicBullet& getBullet() { return m_bullet; }
    f32 getLingerTimer() const { return m_lingerTimer; }
    int isEnding() const { return m_ending ? 1 : 0; }
    int isStopped() const { return m_stopped ? 1 : 0; }

private:
    void setAlpha(f32 alpha);

    Bor_BasicBullet m_bullet;
    f32 m_lingerTimer = 0.f;
    bool m_ending = false;
    FXControllerComponent* m_fxController = nullptr; // not owned; may stay null
    bool m_stopped = false;
};

} // namespace ZOK
