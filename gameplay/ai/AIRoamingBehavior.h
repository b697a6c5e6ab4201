#pragma once
// Walks back and forth along the ground: a turn, then a walk, then a turn
// again. Each turn inverts the walk's direction; while walking, the walk is
// cut short by a turn once the ground left ahead (across connected
// polylines) is shorter than the distance one second at the current speed
// covers.
//
// AIRoamingBehavior_Template's fields: the behaviour name, then the turn
// action and the walk action (each its class CRC under "NAME", then its
// fields); the walk must be an AIWalkInDirAction. The template owns both.
//
// Main thread only; nothing is allocated per frame.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIWalkInDirAction;
class StickToPolylinePhysComponent;

class AIRoamingBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIRoamingBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(AIRoamingBehavior_Template, MemoryId::mId_Factory)

public:
    AIRoamingBehavior_Template() : m_turnAction(nullptr), m_walkAction(nullptr) {}
    ~AIRoamingBehavior_Template() override;
    AIRoamingBehavior_Template(const AIRoamingBehavior_Template&) = delete;
    AIRoamingBehavior_Template& operator=(const AIRoamingBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_turnAction; // owned
    AIAction_Template* m_walkAction; // owned
};

class AIRoamingBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(AIRoamingBehavior, AIBehavior)

public:
    AIRoamingBehavior() : m_physComponent(nullptr), m_turnAction(nullptr), m_walkAction(nullptr) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onActionFinished() override;
    void update(f32 dt) override;

    // Turns when the ground left ahead is shorter than one second's walk.
    void updateWalk();

    AIAction* getTurnAction() const { return m_turnAction; }
    AIAction* getWalkAction() const { return m_walkAction; }

protected:
    StickToPolylinePhysComponent* m_physComponent;
    AIAction* m_turnAction;
    AIAction* m_walkAction;
};

} // namespace ZOK
