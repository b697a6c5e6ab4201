/*
 * Runs a bubble that needs no launch: loading prepares the prize and finds the detector, and
 * update() shows the prize, pops it on a touch and now and then refits the detector to water.
 * Events serve just to change the reward number. The popped flag is the whole state, and it goes
 * one way, from false to true.
 */
#include "game/collectibles/Bor_AIBubblePrizeFixedBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/world/DepthRange.h"
#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

// Counted apart from the launched bubbles' serials; it spreads the water checks of fixed bubbles
// over 32 frames.
u32 Bor_AIBubblePrizeFixedBehavior::s_serialCounter = 0;

void Bor_AIBubblePrizeFixedBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    // The prize has its own group in the data. The group is closed only if it was opened, and the
    // water scale is read after it either way.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_prize.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_waterScale);
}

AIBehavior* Bor_AIBubblePrizeFixedBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBubblePrizeFixedBehavior();
}

Bor_AIBubblePrizeFixedBehavior::Bor_AIBubblePrizeFixedBehavior() : m_serial(s_serialCounter++) {}

const Bor_AIBubblePrizeFixedBehavior_Template* Bor_AIBubblePrizeFixedBehavior::getFixedTemplate() const {
    return DynamicCast<Bor_AIBubblePrizeFixedBehavior_Template>(m_template);
}

void Bor_AIBubblePrizeFixedBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    const Bor_AIBubblePrizeFixedBehavior_Template* tpl = getFixedTemplate();
    if (!m_actor || !tpl)
        return;
    // Without a detector the bubble still shows its prize but cannot be popped here, as hits are
    // not listened to.
    m_detector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_prize.init(m_actor, &tpl->m_prize);
    // Only the reward number event is asked for, and it is delivered by way of the AI component.
    if (m_aiComponent)
        m_actor->registerEvent(Bor_EventSetBubblePrizeRewardNumber::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIBubblePrizeFixedBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (const Bor_EventSetBubblePrizeRewardNumber* number = DynamicCast<Bor_EventSetBubblePrizeRewardNumber>(event))
        m_prize.changeRewardNumber(number);
}

void Bor_AIBubblePrizeFixedBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    m_prize.update(dt);
    // Zero stands for no bank to show, so the component's present bank is left alone.
    if (const u32 bank = m_prize.getBankState())
        if (AnimLightComponent* anim = getAnimLightComponent())
            anim->setBankState(bank);
    // Popped once: the AI component's death takes the actor from here.
    if (!m_popped && m_detector && m_detector->getActorsInside().size() > 0) {
        // The size test above comes first because size() - 1 on an empty list would not be a valid
        // index. The flag is needed as the player can remain inside for further updates while the
        // actor is dying, and each of them would pay the prize again.
        m_prize.pop(m_detector->getActorsInside()[m_detector->getActorsInside().size() - 1].getObjectRef());
        m_popped = true;
        if (m_aiComponent)
            m_aiComponent->setHealth(0);
    }
    // A bubble with serial 5 passes on frames 27, 59 and so on, where the sum is a multiple of 32.
    // A change between water and air can thus take up to 32 frames to reach the detector.
    if (((Singletons::m_this.getFrameCount() + m_serial) & 31u) == 0)
        updatePlayerDetectorRadius();
}

void Bor_AIBubblePrizeFixedBehavior::updatePlayerDetectorRadius() {
    const Bor_AIBubblePrizeFixedBehavior_Template* tpl = getFixedTemplate();
    if (!m_detector || !m_actor || !tpl)
        return;
    // Uses the launched bubble's water identifier, so both kinds agree on what counts as water.
    // Outside it the factor returns to 1.
    const bool inWater =
        AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(Bor_AIBubblePrizeBehavior::WaterRegionId),
                                   m_actor->get2DPos()) != nullptr;
    m_detector->setShapeScaleFactor(inWater ? tpl->m_waterScale : 1.f);
    m_detector->scaleFactoryShape();
}

} // namespace ZOK
