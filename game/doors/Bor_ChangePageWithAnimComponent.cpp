/*
 * Turns a change-page event into one call to the game manager, carrying the linked door, the
 * checkpoint child, the players' animation and a start position. The component pointers are looked
 * up once, when the actor loads, which is also when it registers for the event. Static helpers of
 * the plain page door pick the linked door and the checkpoint, so both door kinds follow the same
 * rule. The effect and the door's own animation are started after the hand-over.
 */
#include "game/doors/Bor_ChangePageWithAnimComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/events/Bor_PageEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_ChangePageWithAnimComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // No names are passed, so the order of these three calls decides which value lands in which
    // field.
    serializer->Serialize(nullptr, m_playerAnim);
    serializer->Serialize(nullptr, m_doorAnim);
    serializer->Serialize(nullptr, m_startPolyline);
}

ActorComponent* Bor_ChangePageWithAnimComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChangePageWithAnimComponent();
}

u32 Bor_ChangePageWithAnimComponent_Template::getComponentClassCRC() const {
    return Bor_ChangePageWithAnimComponent::GetClassCRCStatic();
}

const Bor_ChangePageWithAnimComponent_Template* Bor_ChangePageWithAnimComponent::getAnimTemplate() const {
    return DynamicCast<Bor_ChangePageWithAnimComponent_Template>(m_template);
}

void Bor_ChangePageWithAnimComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_link = m_actor->GetComponent<LinkComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    m_anim = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(Bor_EventChangePage::GetClassCRCStatic(), this);
}

void Bor_ChangePageWithAnimComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    // An event of any other class casts to null and goes no further.
    if (auto* page = DynamicCast<Bor_EventChangePage>(event))
        processChangePageEvent(page);
}

ObjectRef Bor_ChangePageWithAnimComponent::getActivateCheckpoint() const {
    return Bor_ChangePageComponent::getCheckpointChild(m_link);
}

void Bor_ChangePageWithAnimComponent::processChangePageEvent(Bor_EventChangePage* event) {
    const Bor_ChangePageWithAnimComponent_Template* tpl = getAnimTemplate();
    if (!tpl || !m_actor)
        return;
    // 1. The sequence takes every player: the traveller only has to exist.
    if (!AIUtils::getActor(event->m_activator))
        return;
    // 2.
    Actor* linked = Bor_ChangePageComponent::findLinkedDoor(m_link, nullptr);
    // Without a linked door the event has no result at all: no crossing is counted and no effect
    // or animation starts.
    if (!linked)
        return;
    // 3.
    Vec3d start = m_actor->getPos();
    // The actor's own position stands unless the component, the polyline id and its first point
    // all exist. The point is 2D, so the depth comes from the actor: a first point of (11, 3) on a
    // door at depth 5 starts the crossing at (11, 3, 5).
    if (m_anim && tpl->m_startPolyline.isValid())
        if (const Vec2d* first = m_anim->getCurrentFirstPolylinePoint(tpl->m_startPolyline))
            start = Vec3d(first->x, first->y, m_actor->getDepth());
    // 4.
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (game)
        game->triggerChangePageWithAnim(ActorRef(m_actor), ActorRef(linked), ActorRef(getActivateCheckpoint()),
                                        tpl->m_playerAnim, start);
    ++m_crossings;
    // 5.
    if (m_fx) {
        const u32 handle = m_fx->playFX(StringID(Bor_ChangePageComponent::TriggerFx));
        // The effect sits at the actor's position even when the crossing starts at the polyline
        // point.
        m_fx->setFXPos(handle, m_actor->getPos());
    }
    // 6.
    if (m_anim && tpl->m_doorAnim.isValid())
        m_anim->setAnim(tpl->m_doorAnim, 0xFFFFFFFFu);
}

} // namespace ZOK
