/*
 * Gives the reward events their stored form and the spawn request its defaults. Each SerializeImpl
 * runs its base's first, then passes its own fields in a fixed order with a null first argument,
 * so that order is the record's layout and must match existing data. Fields left out are run-time
 * state and keep their constructor values after a read.
 */
#include "game/events/Bor_RewardEvents.h"

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

// A default request ejects nothing despite its speed of 200, because the ejection parameter is 0;
// the spread is pi/6 radians, or 30 degrees.
Bor_EventSpawnReward::Bor_EventSpawnReward()
    : m_numRewards(1), m_forPlayersOnly(1), m_scene(nullptr), m_spawnPos(), m_earner(), m_spawnedRewards(), m_value(0),
      m_ejectionAxis(1.f, 0.f), m_ejectionSpeed(200.f), m_ejectionSpeedVariation(100.f),
      m_ejectionAngleSpread(MTH_PI / 6.f), m_ejectionParam(0.f), m_ejectionAngle() {}

// The speed variation comes before the speed: the record's order, not the
// declaration's.
void Bor_EventSpawnReward::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_numRewards);
    serializer->Serialize(nullptr, m_forPlayersOnly);
    serializer->Serialize(nullptr, m_ejectionSpeedVariation);
    serializer->Serialize(nullptr, m_ejectionAngleSpread);
    serializer->Serialize(nullptr, m_ejectionParam);
    serializer->Serialize(nullptr, m_ejectionSpeed);
    serializer->Serialize(nullptr, m_ejectionAngle);
}

// The Glet value follows the base request's seven fields, so a field added there would shift it.
void Bor_EventSpawnRewardGlet::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_EventSpawnReward::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_gletValue);
}

void Bor_EventGletEjection::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_velocity);
    serializer->Serialize(nullptr, m_ejectionParam);
    serializer->Serialize(nullptr, m_forPlayersOnly);
    // The speed constant is not stored; a loaded event holds 0 until the game manager sets it.
    serializer->Serialize(nullptr, m_angle);
}

void Bor_EventAddGlet::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // The trigger, picker, yellow flag and answer stay out of the record.
    serializer->Serialize(nullptr, m_secondGlet);
}

void Bor_EventGletReachesScore::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_amount);
    serializer->Serialize(nullptr, m_playerIndex);
}

void Bor_EventPowerUp::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_powerUp);
    serializer->Serialize(nullptr, m_enable);
}

} // namespace ZOK
