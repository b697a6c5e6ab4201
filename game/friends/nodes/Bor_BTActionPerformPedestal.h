#pragma once
// The friend as a pedestal: it stands in its pedestal pose and carries on
// its top (the pedestalBone) the actors that land there, players or other
// pedestals, and rides, upright, on the top of a supporter it has landed on.
//
// Pedestal protocol (game/events/Bor_PlayerStateEvents.h), all sent with
// this actor as sender except Bor_EventQueryIsInPedestal and
// EventQueryPhysicsData:
// - each frame a circle of detectionRadius at the top sweeps the phantoms
//   (filter 4, at most 15 contacts); an actor within supportDistance of the
//   top that is not a rider yet is offered the top
//   (Bor_EventCheckPedestalSupport) and becomes a rider when it answers;
// - a rider's Bor_EventQueryPedestalInfo is answered (m_isPedestal) with the
//   top and the riders, at most the answer's capacity of them; another
//   actor's query is left unanswered; Bor_EventReleasePedestal drops the
//   sender.
// - an offer taken (not in pedestal mode, not rising, the feet within
//   landingDistance of the offered top) writes pedestalSupporter and enters
//   pedestal mode on the supporter: a 0.1 s glide onto its top less gravity
//   times the own radius, then glued there, turning upright by a tenth of
//   the gap each frame. A supporter that stops answering ends the node; one
//   that carries another pedestal makes this one jump off (jump mode: the
//   ground controller asked to jump, then to hold the jump).
// "IsSupporting" is 1 while riders are kept.
//
// Template record after the name: pedestalAnim, jumpAnim, pedestalBone,
// stackFactToClear, stackPosFact (StringID each, invalid), detectionRadius,
// supportDistance, landingDistance (floats, 0.5 each). Invalid without its
// four components or one of the first three names. Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimatedComponent;
class StickToPolylinePhysComponent;
class GroundAIControllerComponent;
class PhantomComponent;
class Bor_EventQueryPedestalInfo;
class Bor_EventReleasePedestal;
class Bor_EventCheckPedestalSupport;

class Bor_BTActionPerformPedestal_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionPerformPedestal_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionPerformPedestal_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_pedestalAnim;
    StringID m_jumpAnim;
    StringID m_pedestalBone;
    StringID m_stackFactToClear;
    StringID m_stackPosFact;
    f32 m_detectionRadius = 0.5f;
    f32 m_supportDistance = 0.5f;
    f32 m_landingDistance = 0.5f;
};

class Bor_BTActionPerformPedestal : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionPerformPedestal, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionPerformPedestal, MemoryId::mId_System)

public:
    static constexpr f32 BlendTime = 0.1f;
    static constexpr f32 UprightRate = 0.1f;
    static constexpr u32 NoBone = 0xFFFFFFFFu;
    static constexpr u32 PhantomFilter = 4;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void updateAnimInput() override;
    void onEvent(Event* event) override;

    void setPedestal();
    void setJump();
    void updatePedestal(float dt);
    void updateJump(float dt);
    void checkTriggerPedestal();
    bool checkNeedJump() const;
    // The world position of pedestalBone, zero without the bone. Virtual:
    // a stand-in for the skeleton in tests.
    virtual Vec2d getPedestalPos() const;
    void processQueryPedestalInfo(Bor_EventQueryPedestalInfo* event);
    void processReleasePedestal(Bor_EventReleasePedestal* event);
    void processCheckPedestalSupport(Bor_EventCheckPedestalSupport* event);

    bool isPedestal() const { return m_isPedestal; }
    bool hasSupporter() const { return m_hasSupporter; }
    f32 getBlendTimer() const { return m_blendTimer; }
    u32 getRiderCount() const { return u32(m_riders.size()); }
    const ObjectRef& getRider(u32 i) const { return m_riders[i]; }
    // Offers taken since the node was made (the demo's count).
    u32 getRideCount() const { return m_rideCount; }
    // Riders taken on since the node was made.
    u32 getCarriedCount() const { return m_carriedCount; }

private:
    const Bor_BTActionPerformPedestal_Template* getPedestalTemplate() const;
    const Actor* supporter() const;

    AnimatedComponent* m_animComponent = nullptr;
    StickToPolylinePhysComponent* m_physComponent = nullptr;
    GroundAIControllerComponent* m_aiController = nullptr;
    PhantomComponent* m_phantomComponent = nullptr;
    mutable u32 m_boneIndex = NoBone;
    Vector<ObjectRef, MemoryId::mId_Gameplay> m_riders;
    f32 m_blendTimer = 0.f;
    Vec2d m_blendStartPos;
    bool m_hasSupporter = false;
    bool m_isPedestal = false;
    u32 m_rideCount = 0;
    u32 m_carriedCount = 0;
};

} // namespace ZOK
