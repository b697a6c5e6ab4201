/*
 * Runs an actor's death as a small state machine kept in three flags. onEvent marks the actor as
 * dying; Update then announces the death, waits while the actor is kept alive, and finally
 * disables it or requests its destruction. The dying flag stays set between updates, so waiting is
 * just the same question asked again on the next one.
 */
#include "engine/display/KeepAliveComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"

namespace ZOK {

static_assert(KeepAliveComponent::GetClassCRCStatic() == 0xF7572C23u, "class CRC of KeepAliveComponent");
static_assert(KeepAliveComponent_Template::GetClassCRCStatic() == 0x991810D0u,
              "class CRC of KeepAliveComponent_Template");

KeepAliveComponent::~KeepAliveComponent() { clear(); }

const KeepAliveComponent_Template* KeepAliveComponent::getKeepAliveTemplate() const {
    return DynamicCast<KeepAliveComponent_Template>(m_template);
}

// The flag is dropped before the request, so a second call, for instance from the destructor after
// an explicit one, does nothing.
void KeepAliveComponent::clear() {
    if (!m_dying || !m_actor)
        return;
    m_dying = 0;
    // An actor that its scene is deleting already goes; asking again would
    // queue it a second time.
    if (m_actor->isDestructionRequested() || m_actor->hasFlag(Pickable::Flag_TaggedForDeletion))
        return;
    m_actor->requestDestruction();
}

void KeepAliveComponent::onActorLoaded(Pickable::HotReloadType) {
    m_dying = 0;
    m_deathSent = 0;
    if (m_actor)
        m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
}

void KeepAliveComponent::onEvent(Event* event) {
    if (EventDie* die = DynamicCast<EventDie>(event)) {
        m_dying = 1;
        // Update copies this flag into the EventDie it sends, so receiving that event here leaves
        // the kind of death unchanged.
        m_disableOnly = die->m_disableOnly;
    }
}

void KeepAliveComponent::onBecomeActive() {
    const KeepAliveComponent_Template* tpl = getKeepAliveTemplate();
    if (tpl && tpl->getDieOnActivation() && m_actor) {
        EventDie die;
        die.m_disableOnly = 0;
        m_actor->onEvent(&die);
    }
}

void KeepAliveComponent::Update(f32) {
    if (!m_dying || !m_actor)
        return;
    if (!m_deathSent) {
        // Marked before the keep-alive answers are asked, so that an actor
        // kept alive for several frames is told of its death once.
        m_deathSent = 1;
        EventDie die;
        die.m_disableOnly = m_disableOnly;
        m_actor->onEvent(&die);
    }
    // Returning with m_dying still set is what makes the next update ask again.
    if (m_actor->isKeptAlive())
        return;
    // An actor without a scene is neither disabled nor destroyed, but its death still ends below.
    if (Scene* scene = m_actor->getScene()) {
        if (m_disableOnly) {
            if (scene->isAlwaysActiveActor(m_actor)) {
                scene->setAlwaysActiveActor(m_actor, 0);
                m_actor->setAllowedCell(0);
            }
            m_actor->disable();
        } else {
            m_actor->requestDestruction();
        }
    }
    m_dying = 0;
}

// --- template ------------------------------------------------------------------

void KeepAliveComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_dieOnActivation);
}

ActorComponent* KeepAliveComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) KeepAliveComponent();
}

} // namespace ZOK
