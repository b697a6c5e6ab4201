/*
 * Sets an actor's first sub animation when the actor is loaded and again when it becomes active,
 * and plays the music its template names. onActorLoaded has to come first, because it looks up the
 * component that startFirstAnim drives. Three template settings are copied at load, while the
 * music id is read from the template at activation.
 */
#include "game/screens/Bor_MenuE3Component.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/sound/MusicManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

namespace {

// The music's slot and its start: at once, full volume, no start option.
constexpr u32 MusicSlot = 1;
constexpr u32 MusicNoStartOption = 0xFFFFFFFFu;

} // namespace

void Bor_MenuE3Component_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields after the paths are passed without a name, so the order of these calls is what
    // ties the data to the members.
    serializer->Serialize("VAL", m_paths, flags);
    serializer->Serialize(nullptr, m_musicId);
    serializer->Serialize(nullptr, m_firstSoundId);
    serializer->Serialize(nullptr, m_secondSoundId);
    serializer->Serialize(nullptr, m_intSetting);
    serializer->Serialize(nullptr, m_firstOffset);
    serializer->Serialize(nullptr, m_floatSetting);
    serializer->Serialize(nullptr, m_secondOffset);
}

ActorComponent* Bor_MenuE3Component_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MenuE3Component();
}

const Bor_MenuE3Component_Template* Bor_MenuE3Component::getMenuTemplate() const {
    return DynamicCast<const Bor_MenuE3Component_Template>(getTemplate());
}

void Bor_MenuE3Component::startFirstAnim() {
    if (!m_animComponent)
        return;
    const SubAnimSet& set = m_animComponent->getSubAnimSet();
    // The count is stored before the tests below, so an empty set reports 0 while the index and
    // the number of starts keep their earlier values.
    m_animCount = set.getSubAnimCount();
    if (m_animCount == 0)
        return;
    const SubAnim* first = set.getSubAnimAt(0);
    if (!first || !first->getTemplate())
        return;
    m_animIndex = 0;
    m_animComponent->setAnim(first->getTemplate()->m_name, 0xFFFFFFFFu);
    // Loading followed by one activation gives 2 starts when the set has a usable first animation.
    ++m_animStarts;
}

void Bor_MenuE3Component::onActorLoaded(Pickable::HotReloadType) {
    // Both lookups are redone at each load; startFirstAnim does nothing while m_animComponent is
    // null.
    m_animComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    m_fxController = m_actor ? m_actor->GetComponent<FXControllerComponent>() : nullptr;
    startFirstAnim();
    if (const Bor_MenuE3Component_Template* t = getMenuTemplate()) {
        m_intSetting = t->m_intSetting;
        m_offset = t->m_firstOffset;
        m_floatSetting = t->m_floatSetting;
    }
}

void Bor_MenuE3Component::onBecomeActive() {
    const Bor_MenuE3Component_Template* t = getMenuTemplate();
    if (t && t->m_musicId.isValid())
        if (MusicManager* music = MusicManager::instance()) {
            music->play(MusicSlot, t->m_musicId, 0.f, 1.f, MusicNoStartOption, 0);
            ++m_musicStarts;
        }
    startFirstAnim();
}

void Bor_MenuE3Component::onBecomeInactive() {
    // The flag is set from outside through setListenerRegistered; clearing it makes a second
    // deactivation do nothing.
    if (!m_listenerRegistered)
        return;
    if (GameManager* game = GameManager::instance())
        game->removeInputListener(this);
    m_listenerRegistered = 0;
}

} // namespace ZOK
