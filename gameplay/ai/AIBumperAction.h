#pragma once
// Bumped: at its start the mover's speed is stopped and a force of
// m_bumpForce pushes it along the bump's direction (set by the owning
// behaviour); it finishes once the mover stands on an edge again, not
// before the update after its start.
//
// AIBumperAction_Template's fields: the action base's, then bump force
// (animation "bounce").
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIBumperAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBumperAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBumperAction_Template, MemoryId::mId_Factory)

public:
    AIBumperAction_Template() { m_animName = StringID("bounce"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_bumpForce = 500.f;
};

class AIBumperAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIBumperAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    // --- added here, in slot order ---
    // The bump's direction, made unit (none for a direction of no length).
    virtual void setData(const Vec2d& dir);

    const Vec2d& getBumpDir() const { return m_bumpDir; }

protected:
    i32 m_firstFrame = 0;
    Vec2d m_bumpDir;
};

} // namespace ZOK
