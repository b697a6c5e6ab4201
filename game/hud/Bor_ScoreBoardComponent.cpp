/*
 * Turns two broadcast events into changes on screen: one shows or hides a linked element with the
 * actors bound to it, the other passes a new text to the menu manager for an item of the
 * template's menu. Loading registers the component with the event manager and sets m_registered,
 * which the destructor reads to undo the registration. Becoming active outside the current world
 * hides the bound actors two levels deep.
 */
#include "game/hud/Bor_ScoreBoardComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIMenuManager.h"
#include "game/events/Bor_HUDEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

void setActorShown(Actor* actor, bool show) {
    if (show)
        actor->enable();
    else
        actor->disable();
}

// Every actor bound to `parent` shown or hidden.
void setBoundChildrenShown(const Actor& parent, bool show) {
    // Goes one level down; a reference that does not resolve to an Actor is passed over.
    for (const ObjectRef& ref : parent.getBindHandler().getChildren())
        if (Actor* child = DynamicCast<Actor>(ref.getObject()))
            setActorShown(child, show);
}

} // namespace

void Bor_ScoreBoardComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_menuId);
}

ActorComponent* Bor_ScoreBoardComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ScoreBoardComponent();
}

Bor_ScoreBoardComponent::~Bor_ScoreBoardComponent() {
    // A component that never registered has nothing to take back, and the manager is looked up
    // again because its instance may be null by now.
    if (m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->unregisterEvent(Bor_EventHUDDisplayElem::GetClassCRCStatic(), this);
            events->unregisterEvent(Bor_EventHUDSetText::GetClassCRCStatic(), this);
        }
}

void Bor_ScoreBoardComponent::onActorLoaded(Pickable::HotReloadType) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // A second load, as on a hot reload, stops here, so the two events are registered once.
    if (m_registered)
        return;
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(Bor_EventHUDDisplayElem::GetClassCRCStatic(), this);
        events->registerEvent(Bor_EventHUDSetText::GetClassCRCStatic(), this);
        m_registered = 1;
    }
}

void Bor_ScoreBoardComponent::displayElement(u32 index, bool show) {
    const LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links || index >= links->getLinkedChildCount())
        return;
    Actor* element = DynamicCast<Actor>(links->getChildObject(links->getLinkedChildPath(index)));
    if (!element)
        return;
    setBoundChildrenShown(*element, show);
    setActorShown(element, show);
}

void Bor_ScoreBoardComponent::onEvent(Event* event) {
    if (const auto* display = DynamicCast<Bor_EventHUDDisplayElem>(event)) {
        displayElement(display->m_elementIndex, display->m_show != 0);
        return;
    }
    if (const auto* text = DynamicCast<Bor_EventHUDSetText>(event)) {
        const auto* tpl = DynamicCast<Bor_ScoreBoardComponent_Template>(getTemplate());
        // The text is dropped silently when the menu manager or the template is absent.
        if (UIMenuManager* menus = UIMenuManager::instance())
            if (tpl)
                menus->changeMenuItemFriendly(tpl->m_menuId, text->m_itemName, text->m_textId);
    }
}

void Bor_ScoreBoardComponent::onBecomeActive() {
    const Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    const WorldManager* worlds = WorldManager::instance();
    // With an invalid world id, or in the current world, the bound actors keep the state they
    // have.
    if (!scene || !worlds || !scene->getWorldID().isValid() || scene->getWorldID() == worlds->getCurrentWorld())
        return;
    // A board preloaded in another world keeps its elements out of sight:
    // each bound actor's own bound actors first, then the actor.
    for (const ObjectRef& ref : m_actor->getBindHandler().getChildren())
        if (Actor* bound = DynamicCast<Actor>(ref.getObject())) {
            // The helper reaches the actors bound to this one, and the next line hides the actor
            // itself.
            setBoundChildrenShown(*bound, false);
            bound->disable();
        }
}

} // namespace ZOK
