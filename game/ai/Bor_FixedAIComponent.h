#pragma once
// A creature that does one thing: its template names one behaviour, made
// at load and kept current; a checkpoint load makes it current again.
//
// Bor_FixedAIComponent_Template's field, after the game AI base's: the
// behaviour (a tagged behaviour template).
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_FixedAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_FixedAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_FixedAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_FixedAIComponent_Template() : m_behavior(nullptr) {}
    ~Bor_FixedAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_behavior; // owned; null: none
};

class Bor_FixedAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_FixedAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_FixedAIComponent, MemoryId::mId_Factory)

public:
    Bor_FixedAIComponent() : m_behavior(nullptr) {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;

    AIBehavior* getFixedBehavior() const { return m_behavior; }

protected:
    AIBehavior* m_behavior; // in the component's behaviour list
};

} // namespace ZOK
