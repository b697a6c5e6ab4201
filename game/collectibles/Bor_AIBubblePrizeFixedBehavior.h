#pragma once
// A prize bubble that stays where it is placed and can be popped at any
// time: on each update where its player detector holds a player, the last
// one detected pops it (Bor_BubblePrize.h) and its AI component's health
// drops to 0. A bubble spawner may change the reward number of its current
// prize (Bor_EventSetBubblePrizeRewardNumber). It neither accepts launches
// nor answers Glet counts.
//
// Bor_AIBubblePrizeFixedBehavior_Template's fields: the behaviour name, the
// prizes (Bor_BubblePrize_Template), detection scale in water.
//
// Main thread only.
#include "game/collectibles/Bor_BubblePrize.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class PlayerDetectorComponent;

class Bor_AIBubblePrizeFixedBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBubblePrizeFixedBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBubblePrizeFixedBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    Bor_BubblePrize_Template m_prize;
    f32 m_waterScale = 1.5f; // the detector's scale in water
};

class Bor_AIBubblePrizeFixedBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBubblePrizeFixedBehavior, AIBehavior)

public:
    Bor_AIBubblePrizeFixedBehavior();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}
    void updatePlayerDetectorRadius();

    const Bor_BubblePrize& getPrize() const { return m_prize; }
    bool isPopped() const { return m_popped; }

private:
    const Bor_AIBubblePrizeFixedBehavior_Template* getFixedTemplate() const;

    Bor_BubblePrize m_prize;
    u32 m_serial = 0;
    bool m_popped = false;
    PlayerDetectorComponent* m_detector = nullptr;

    static u32 s_serialCounter;
};

} // namespace ZOK
