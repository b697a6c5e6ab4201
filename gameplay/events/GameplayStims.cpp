/*
 * Builds, resets and serialises stims, and works out which faction a hit belongs to. HitStim
 * extends EventStim, and its reset and SerializeImpl run the base version first. A hit without a
 * faction of its own takes one from its sender through the AI manager.
 */
#include "gameplay/events/GameplayStims.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIManager.h"

namespace ZOK {

static_assert(EventStim::GetClassCRCStatic() == 0x12E41BB6u, "class CRC of EventStim");
static_assert(HitStim::GetClassCRCStatic() == 0x7E76FF34u, "class CRC of HitStim");
static_assert(WindStim::GetClassCRCStatic() == 0x78C995CFu, "class CRC of WindStim");
static_assert(SolidStim::GetClassCRCStatic() == 0xBB7014DBu, "class CRC of SolidStim");
static_assert(EventStimNotify::GetClassCRCStatic() == 0x4FBFDBF5u, "class CRC of EventStimNotify");

EventStim::EventStim()
    : m_phantom(), m_shape(nullptr), m_pos(), m_prevPos(), m_angle(0.f), m_depth(0.f), m_contacts(),
      m_stopProcessing(0) {}

// Clears only the contacts and the stop flag; shape, positions, angle and depth keep their last
// values, so a reused stim needs them set again.
void EventStim::reset() {
    m_contacts.clear();
    m_stopProcessing = 0;
}

bool EventStim::addContact(const SCollidableContact& contact) { return m_contacts.push_back(contact); }

HitStim::HitStim() : m_level(0), m_direction(), m_fxPos(), m_faction(NoFaction), m_instigator() {}

// Stores the raw m_faction, not getFaction(), so an unset faction is still looked up from the
// sender later. The effect position and instigator are not stored.
void HitStim::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventStim::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_level);
    serializer->Serialize(nullptr, m_direction);
    serializer->Serialize(nullptr, m_faction);
}

void HitStim::reset() {
    EventStim::reset();
    m_instigator = ObjectRef();
    m_level = 0;
    m_direction = Vec2d();
    m_fxPos = Vec3d();
    m_faction = NoFaction;
}

// An explicit faction wins. Otherwise a sender that resolves to no actor gives NoFaction, while an
// actor without AI data or a faction gives 0.
u32 HitStim::getFaction() const {
    if (m_faction != NoFaction)
        return m_faction;
    const Actor* sender = ActorRef(m_sender).getActor();
    if (!sender)
        return NoFaction;
    const AIManager* ai = AIManager::instance();
    const AIData* data = ai ? ai->getAIData(ActorRef(sender), DepthRange(sender->getDepth())) : nullptr;
    return (data && data->m_faction != AIData::NoFaction) ? data->m_faction : 0u;
}

} // namespace ZOK
