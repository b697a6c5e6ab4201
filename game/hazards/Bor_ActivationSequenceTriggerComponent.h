#pragma once
// The trigger of an activation sequence. Each actor bound to it with a
// Bor_ActivationSequenceVisualComponent is a slot; the trigger offers free,
// unlocked slots to the characters its detector holds (players or
// non-players, by template), refreshes its slots from its visuals every
// frame, and raises its animation input once every slot is occupied and
// full. When its animation then sends the activation marker it completes,
// once: stones and visuals are marked, each occupant is told that the
// sequence is finished, an EventTrigger (all fields cleared) goes to its own
// actor and then to its links, and its effect is spawned.
//
// Bor_ActivationSequenceTriggerComponent_Template's fields: effect path,
// effect bone, offer stones, offer to non-players only (0: to players
// only). No instance record; nothing is kept at checkpoints. Main thread
// only.
#include "core/container/Vector.h"
#include "game/hazards/Bor_ActivationSequenceStoneComponent.h"

namespace ZOK {

class DetectorComponent;

class Bor_ActivationSequenceTriggerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ActivationSequenceTriggerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ActivationSequenceTriggerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_fxPath;
    StringID m_fxBone;
    i32 m_offerStones = 1;
    i32 m_offerToNonPlayers = 1; // 1: only characters no player owns; 0: only players
};

class Bor_ActivationSequenceTriggerComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_ActivationSequenceTriggerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ActivationSequenceTriggerComponent, MemoryId::mId_Factory)

public:
    static constexpr StringID AllActivatedInput{0x861F6811u};
    static constexpr StringID ActivationMarker{0x0B5E5292u};

    struct SlotInfo {
        ActorRef m_visual;
        ActorRef m_stone;
        ActorRef m_occupant;
        ActorRef m_reservedBy; // who accepted an offer; the occupant at creation
        bool m_isPresent = false;
        bool m_isLocked = true;
    };

    Bor_ActivationSequenceTriggerComponent() = default;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    const Bor_ActivationSequenceTriggerComponent_Template* getTriggerTemplate() const;
    const Vector<SlotInfo, MemoryId::mId_Vector>& getSlots() const { return m_slots; }
    bool isAllActivated() const { return m_allActivated; }
    bool isActivationMarkerReached() const { return m_activationMarkerReached; }
    bool isActivationDone() const { return m_activationDone; }
    const ActorRef& getFxActor() const { return m_fx.getActor(); }
    // Slots occupied and full, for the frame line.
    u32 getFullSlotCount() const;

    void makeOffers();
    void refreshSlots();
    void checkActivation();

private:
    void complete();

    DetectorComponent* m_detector = nullptr;
    AnimatedComponent* m_animComponent = nullptr;
    Bor_ActivationSequenceFx m_fx;
    Vector<SlotInfo, MemoryId::mId_Vector> m_slots;
    bool m_allActivated = false;
    bool m_activationMarkerReached = false;
    bool m_activationDone = false;
};

} // namespace ZOK
