#pragma once
// Plays one action and tells its component when that action has finished.
//
// AISimplePlayAnimBehavior_Template's fields: the behaviour name, then the
// action (its class CRC under "NAME", then its fields). The template owns
// it.
//
// Main thread only.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AISimplePlayAnimBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(AISimplePlayAnimBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AISimplePlayAnimBehavior_Template, MemoryId::mId_Factory)

public:
    AISimplePlayAnimBehavior_Template() : m_action(nullptr) {}
    ~AISimplePlayAnimBehavior_Template() override;
    AISimplePlayAnimBehavior_Template(const AISimplePlayAnimBehavior_Template&) = delete;
    AISimplePlayAnimBehavior_Template& operator=(const AISimplePlayAnimBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_action; // owned
};

class AISimplePlayAnimBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AISimplePlayAnimBehavior, AIBehavior)

public:
    AISimplePlayAnimBehavior() : m_action(nullptr) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override { setAction(m_action, 0); }
    void onActionFinished() override;

protected:
    AIAction* m_action;
};

} // namespace ZOK
