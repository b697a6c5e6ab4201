#pragma once
// Stands, falls or floats where the actor is, playing the idle, fall or
// swim animation of its state (0 standing on an edge, 1 in the air, 2 in a
// "Swim" region), and every 0.5 to 0.8 s steps aside from a standing
// neighbour closer than m_avoidDistance along the ground (not when one
// stands on each side). It never finishes.
//
// Template record after the name: m_idleAnim, m_swimAnim, m_fallAnim
// (StringID), m_avoidDistance (float, 0.4). Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimLightComponent;
class GroundAIControllerComponent;
class PhantomComponent;
class StickToPolylinePhysComponent;

class BTActionStayIdle_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdle_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdle_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_idleAnim;
    StringID m_swimAnim;
    StringID m_fallAnim;
    float m_avoidDistance = 0.4f;
};

class BTActionStayIdle : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdle, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdle, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;

    int getIdleState() const { return m_idleState; }
    int isAvoiding() const { return m_avoiding; }
    void checkAvoidance();

protected:
    int computeState(ObjectRef& swim) const;
    void playStateAnim(int state);

    StickToPolylinePhysComponent* m_mover = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    GroundAIControllerComponent* m_controller = nullptr;
    PhantomComponent* m_phantom = nullptr;
    int m_idleState = 0;
    int m_avoiding = 0;
    float m_avoidTimer = 0.f;
};

} // namespace ZOK
