#pragma once
// A freed friend works a stone slot of an activation sequence: decided
// while the fact stoneToActivate exists. On activation it sends the stone
// Bor_EventActivateStone (this actor the sender, the stone's reference,
// the answer word 0), turns to face the stone, then the sequence of the
// fact activationSequence (so the sequence decides the final facing), and
// freezes: the ground controller's physics-off request and the phantom's
// disabled flag on; then it plays activateAnim. Once the slot has sent
// Bor_EventStoneActivationFinished, the next StoneActivationEndMarker
// (friendmarkers) of the animation switches it to activateEndAnim, asked
// again every frame (a marker before the finished event is ignored). It
// runs until the tree deactivates it (stoneToActivate removed), which
// unfreezes the friend.
//
// The node registers Bor_EventStoneActivationFinished on its actor with the
// tree as listener, but not AnimGameplayEvent: its tree needs another node
// that does (the receive-hit or hit-target node), or the marker never
// reaches it and the end animation never plays.
//
// Template record after the name: activateAnim and activateEndAnim
// (StringID each, invalid; the node is invalid without activateAnim or an
// AnimatedComponent). Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimatedComponent;

class Bor_BTActionActivateStone_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionActivateStone_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionActivateStone_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_activateAnim;
    StringID m_activateEndAnim;
};

class Bor_BTActionActivateStone : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionActivateStone, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionActivateStone, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void onEvent(Event* event) override;

    bool isActivationFinished() const { return m_activationFinished; }
    bool isEnding() const { return m_ending; }
    ObjectRef getStone() const { return m_stone; }
    ObjectRef getSequence() const { return m_sequence; }

private:
    const Bor_BTActionActivateStone_Template* getStoneTemplate() const;
    // Flips the actor when the point lies behind its look direction.
    void face(const Actor& target);
    void setFrozen(bool frozen);

    AnimatedComponent* m_animComponent = nullptr;
    ObjectRef m_stone;
    ObjectRef m_sequence;
    bool m_activationFinished = false;
    bool m_ending = false;
};

} // namespace ZOK
