/*
 * Stores the stims' fields after their base's record, and picks a punch victim's reaction by
 * testing the hit type, then the sender's size, then the hit level.
 */
#include "game/events/Bor_GameplayStims.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

void PunchStim::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    HitStim::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_receiveHitType);
    serializer->Serialize(nullptr, m_hitParam);
    serializer->Serialize(nullptr, m_radial);
    // m_hitValue and m_flag are left out, so a copy made from data has 0 in both.
    serializer->Serialize(nullptr, m_hitFactor);
}

StringID PunchStim::getActionFromHit() const {
    // Tested first, so type 9 wins even when the sender is small.
    if (m_receiveHitType == 9)
        return StringID(Action_HitType9);
    // A sender that no longer resolves, or is no actor, is not small.
    if (const Actor* sender = AIUtils::getActor(m_sender)) {
        const i32 size = AIUtils::calculateCharacterSize(sender->getWorldInitialScale().x, sender->getScale().x);
        // Direction (0, 1) gives Action_SmallSenderUp and (0.6, 0.8) gives Action_SmallSender; any
        // other size falls through to the level.
        if (size == 0)
            return StringID(m_direction != Vec2d::Up ? Action_SmallSender : Action_SmallSenderUp);
    }
    switch (m_level) {
    case 0:
        return StringID(Action_Level0);
    case 1:
        return StringID(Action_Level1);
    default:
        // Level 2, for example, ends here.
        return StringID(Action_LevelOther);
    }
}

RehitStim::RehitStim() : m_attacker() {}

BounceStim::BounceStim() : m_bounceType(2), m_direction(), m_forceFactor(1.f), m_value(0), m_runValue(0) {}

void BounceStim::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventStim::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_bounceType);
    serializer->Serialize(nullptr, m_direction);
    // The record puts the value before the force factor, the reverse of the member order.
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_forceFactor);
}

} // namespace ZOK
