#pragma once
// An AI that data alone describes: it runs the one behaviour its template
// names for the actor's whole life, started at load.
//
// GenericAIComponent_Template's fields: the AI component template's, then
// the behaviour (its class CRC under "NAME", then its fields; may be
// absent). The template owns the behaviour template. Instance data: the AI
// component's.
//
// Main thread only.
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class GenericAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(GenericAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(GenericAIComponent_Template, MemoryId::mId_Factory)

public:
    GenericAIComponent_Template() : m_behavior(nullptr) {}
    ~GenericAIComponent_Template() override;
    GenericAIComponent_Template(const GenericAIComponent_Template&) = delete;
    GenericAIComponent_Template& operator=(const GenericAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // Takes ownership, replacing the one held.
    void setBehavior(TemplateAIBehavior* behavior);

    TemplateAIBehavior* m_behavior; // owned; null: none
};

class GenericAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(GenericAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(GenericAIComponent, MemoryId::mId_ConfigTemplate)

public:
    GenericAIComponent() : m_behavior(nullptr) {}

    // The template's behaviour made, the base's load, then it starts.
    void onActorLoaded(Pickable::HotReloadType type) override;

    AIBehavior* getDefaultBehavior() const { return m_behavior; }

protected:
    const GenericAIComponent_Template* getGenericTemplate() const;

    AIBehavior* m_behavior; // owned by the behaviour list
};

} // namespace ZOK
