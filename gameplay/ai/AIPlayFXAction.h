#pragma once
// Plays a named effect on the actor's effect controller and finishes once
// it stops playing; without a controller it never finishes by itself.
//
// AIPlayFXAction_Template's fields: the action base's, then the effect's
// name.
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIPlayFXAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIPlayFXAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIPlayFXAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    StringID m_fxName;
};

class AIPlayFXAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIPlayFXAction, AIAction)

public:
    static constexpr u32 NoHandle = 0xFFFFFFFFu;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // Nothing: the base's marker registration is not needed.
    void onActorLoaded(Pickable::HotReloadType) override {}
    void onActivate() override;
    void update(f32 dt) override;

    u32 getFxHandle() const { return m_fxHandle; }

    // Effects started since the program started.
    static u32 s_activations;

protected:
    u32 m_fxHandle = NoHandle;
};

} // namespace ZOK
