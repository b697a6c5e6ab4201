/*
 * Keeps one child of a music score in step with the staff's length. The score registers the child
 * first, then passes its current length on; crossing m_openDistance flips m_opened and sends one
 * event to the child's own actor.
 */
#include "game/procedural/Bor_MusicScoreSnapComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_LevelObjectEvents.h"

namespace ZOK {

ActorComponent* Bor_MusicScoreSnapComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MusicScoreSnapComponent();
}

u32 Bor_MusicScoreSnapComponent_Template::getComponentClassCRC() const {
    return Bor_MusicScoreSnapComponent::GetClassCRCStatic();
}

void Bor_MusicScoreSnapComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_Data))
        return;
    serializer->Serialize(nullptr, m_openDistance);
    serializer->Serialize(nullptr, m_openFactor);
    serializer->Serialize(nullptr, m_openValue);
}

void Bor_MusicScoreSnapComponent::registerMusicScore(Actor* score, bool disable) {
    m_musicScore = score ? score->getRef() : ObjectRef();
    if (disable && m_actor)
        m_actor->disable();
}

void Bor_MusicScoreSnapComponent::updateOpening(f32 length, bool instant) {
    // An instant opening skips both the distance and the m_opened test, so it sends the event even
    // to an open child.
    if (!((length > m_openDistance && !m_opened) || instant))
        return;
    m_opened = true;
    if (!m_actor)
        return;
    m_actor->enable();
    Bor_MusicScoreOpenEvent open;
    open.m_value0 = OpenEventKind;
    open.m_value1 = i32(m_openValue);
    open.m_float0 = m_openDistance;
    open.m_float1 = m_openFactor;
    open.m_value2 = instant ? 1 : 0;
    m_actor->onEvent(&open);
}

void Bor_MusicScoreSnapComponent::updateClosing(f32 length) {
    // Both comparisons are strict: with distance 4 the child opens at 4.1, keeps its state at
    // exactly 4 and closes at 3.9.
    if (!(length < m_openDistance && m_opened))
        return;
    m_opened = false;
    if (!m_actor)
        return;
    Bor_MusicScoreCloseEvent close;
    m_actor->onEvent(&close);
}

} // namespace ZOK
