#pragma once
// The string-wave fader: a weighted slider whose value runs from 0 (bottom)
// to 1 (top). Characters standing on its polyline push it down, it rises by
// itself when nobody stands on it, bounces at both ends and a special punch
// (type 6) on its handle polyline knocks it down. Every frame its value sets
// the vertical scale of its linked actors, and of the string-wave generators
// of its linked string friezes, and switches them on or off with an
// EventTrigger: a bump wave's height follows the fader.
//
// Template record, in order: bounce min speed, max down speed, max up speed,
// rise acceleration, push acceleration, bounce factor, on threshold, scale at
// bottom, scale at top, punch speed, click FX, move FX, FX min speed. No
// instance record. Without an AnimatedComponent the animation input is
// skipped. Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimatedComponent;
class FXControllerComponent;
class LinkComponent;
class PunchStim;

class Bor_StringWaveFaderComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StringWaveFaderComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StringWaveFaderComponent_Template, MemoryId::mId_Factory)

public:
    Bor_StringWaveFaderComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_bounceMinSpeed = 0.1f;
    f32 m_maxDownSpeed = 1.f;
    f32 m_maxUpSpeed = 0.2f;
    f32 m_riseAcceleration = 0.2f;
    f32 m_pushAcceleration = 1.f;
    f32 m_bounceFactor = 0.25f;
    f32 m_onThreshold = 0.25f;
    f32 m_scaleAtBottom = 0.f;
    f32 m_scaleAtTop = 1.f;
    f32 m_punchSpeed = 1.f;
    StringID m_clicFX;
    StringID m_moveFX;
    f32 m_fxMinSpeed = 0.1f;
};

class Bor_StringWaveFaderComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_StringWaveFaderComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_StringWaveFaderComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoFX = 0xFFFFFFFFu;
    static constexpr u32 HandleAnimRef = 0x7ADFFE40u;
    static constexpr u32 ValueInput = 0xF7CB30B1u;
    static constexpr i32 HandlePunchType = 6;

    Bor_StringWaveFaderComponent() = default;
    ~Bor_StringWaveFaderComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    void resetState();
    void updateOnOff();
    void updateLinkeeScale();

    f32 getValue() const { return m_value; }
    void setValue(f32 v) { m_value = v; }
    f32 getVelocity() const { return m_velocity; }
    void setVelocity(f32 v) { m_velocity = v; }
    bool isOn() const { return m_on != 0; }
    u32 getStandingCount() const { return m_standingActors.size(); }
    u32 getMoveFXHandle() const { return m_moveFXHandle; }

private:
    const Bor_StringWaveFaderComponent_Template* getFaderTemplate() const;
    void processPunch(const PunchStim* punch);
    void applyToActor(class Actor* target, f32 scale, Event* trigger);

    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_standingActors;
    f32 m_value = 1.f;
    f32 m_velocity = 0.f;
    AnimatedComponent* m_animatedComponent = nullptr;
    LinkComponent* m_linkComponent = nullptr;
    i32 m_on = 1;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_moveFXHandle = NoFX;
};

} // namespace ZOK
