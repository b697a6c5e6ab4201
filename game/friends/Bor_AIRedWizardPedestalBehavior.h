#pragma once
// Makes a friendly character stand still as a living platform: a
// two-point collision polyline along one bone of its skeleton (reversed
// when the actor is flipped), rebuilt every frame from the bone, that the
// players stand on or hang from, for as long as a player stays strictly
// within the order's range of the order giver. "IsSupporting" tells the
// animation when someone is on it; interaction queries are answered with
// none. Started by a "pedestal" order.
//
// The bone gives the platform every frame: without an animation component,
// or with a bone the skeleton lacks, the behaviour ends on its first update
// as it does without an order.
//
// Bor_AIRedWizardPedestalBehavior_Template's fields: the name, the pedestal
// action slot, bone (StringID), gameMaterial (path). Nothing is serialised
// at run time. Main thread only; the players' list is reused.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {

class Bor_AIRedWizardPedestalBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardPedestalBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardPedestalBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIRedWizardPedestalBehavior_Template() {}
    ~Bor_AIRedWizardPedestalBehavior_Template() override;
    Bor_AIRedWizardPedestalBehavior_Template(const Bor_AIRedWizardPedestalBehavior_Template&) = delete;
    Bor_AIRedWizardPedestalBehavior_Template& operator=(const Bor_AIRedWizardPedestalBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_pedestalAction = nullptr; // owned
    StringID m_bone;                               // invalid: none
    Path m_gameMaterial;                           // empty: the null material
};

class Bor_AIRedWizardPedestalBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIRedWizardPedestalBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIRedWizardPedestalBehavior, MemoryId::mId_Factory)

public:
    static constexpr u32 IsSupportingInputId = 0x3ADBF0F5u; // "IsSupporting"
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    Bor_AIRedWizardPedestalBehavior();
    ~Bor_AIRedWizardPedestalBehavior() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    int isActivatedByEvent(Event* event) override;
    // An order's sender and range; other events change nothing.
    void setData(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    void updatePolyline(f32 dt);

    const ProceduralPolyline& getPolyline() const { return m_polyline; }
    const ProceduralPolyline::PointArray& getPoints() const { return m_points; }
    u32 getBoneIndex() const { return m_boneIndex; }
    const ObjectRef& getOrderGiver() const { return m_orderGiver; }
    f32 getPlayerRange() const { return m_playerRange; }
    AIAction* getPedestalAction() const { return m_pedestalAction; }

private:
    AIAction* m_pedestalAction;
    ProceduralPolyline m_polyline;
    ProceduralPolyline::PointArray m_points;
    u32 m_boneIndex;
    ObjectRef m_orderGiver;
    f32 m_playerRange;
    AIUtils::ActorList m_players;
};

} // namespace ZOK
