#pragma once
// The ocean spider's mind: a simple AI whose default behaviour is usually
// the spider's scripted loops. EventActivate (with the template's listen
// flag) returns to the default behaviour and asks it for the list of the
// event's flag. With a hit animation input named, hits are taken in place:
// the damage is applied, the hit feedback plays, the attacker learns whether
// damage was dealt, and the input is fed with the time since the last hit
// (seconds, saturating at 99); the receive-hit behaviour is never entered.
// Without one the spider takes hits as any simple AI.
//
// Bor_OceanSpiderAIComponent_Template's fields: the simple AI's, then the
// hit anim input (StringID; invalid: none).
//
// The component's own record: the AI's (its health in checkpoints), then the
// time since the last hit (f32) in checkpoint and state passes, so that a
// restored spider resumes its hit input where it was. Main thread only.
#include "core/id/StringID.h"
#include "game/ai/Bor_SimpleAIComponent.h"

namespace ZOK {

class Bor_OceanSpiderAIComponent_Template : public Bor_SimpleAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_OceanSpiderAIComponent_Template, Bor_SimpleAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_OceanSpiderAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_hitAnimInput; // invalid: hits as a simple AI
};

class Bor_OceanSpiderAIComponent : public Bor_SimpleAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_OceanSpiderAIComponent, Bor_SimpleAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_OceanSpiderAIComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 MaxTimeSinceHit = 99.f; // seconds

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void updateAnimInput() override;
    void onBehaviorFinished() override;
    void processActivate(EventActivate* event) override;
    void processHit(HitStim* stim) override;

    f32 getTimeSinceHit() const { return m_timeSinceHit; }

private:
    const Bor_OceanSpiderAIComponent_Template* getSpiderTemplate() const;
    bool hitsInPlace() const;

    f32 m_timeSinceHit = MaxTimeSinceHit;
};

} // namespace ZOK
