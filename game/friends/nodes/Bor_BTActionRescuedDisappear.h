#pragma once
// A freed friend leaves the level: on activation the node unsticks it from
// its ground (when it has a mover), plays disappearAnim and, with a
// spawnPath, spawns that actor at its position (angle 0, in its scene);
// once the animation's sub-animations are finished it disables the actor.
// Never in the activation frame, even for an animation already finished.
// The node reports running for as long as it is active.
//
// Template record after the name: disappearAnim (StringID, invalid) and
// spawnPath (Path, empty: nothing spawned; declared to the spawner at init
// so that it loads in advance). Main thread only.
#include "core/file/Path.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimLightComponent;

class Bor_BTActionRescuedDisappear_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionRescuedDisappear_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionRescuedDisappear_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_disappearAnim;
    Path m_spawnPath;
};

class Bor_BTActionRescuedDisappear : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionRescuedDisappear, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionRescuedDisappear, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool update(float dt) override;
    void onActivate() override;

    bool isDone() const { return m_done; }
    // The actor the activation spawned, or null.
    Actor* getSpawned() const { return m_spawned; }

private:
    const Bor_BTActionRescuedDisappear_Template* getDisappearTemplate() const;

    AnimLightComponent* m_animComponent = nullptr;
    SpawneeGenerator m_generator;
    Actor* m_spawned = nullptr;
    bool m_done = false;
    bool m_firstFrame = true;
};

} // namespace ZOK
