/*
 * Runs a world's spot on the world map, from loading through arrival and departure to its action.
 * Loading reads the spot's state from the game manager by m_tag, and scene activation closes the
 * linked actors and keeps the sign among them in m_signActor for the later animations. Arrival
 * records the world as current and may start music and show the recap; departure broadcasts a
 * second recap event. The action moves an open spot to started, and loads a map only for the
 * land-of-the-dead tag.
 */
#include "game/worldmap/Bor_WM_WorldSpotComponent.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/sound/MusicManager.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

ActorComponent* Bor_WM_WorldSpotComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_WorldSpotComponent();
}

u32 Bor_WM_WorldSpotComponent_Template::getComponentClassCRC() const {
    return Bor_WM_WorldSpotComponent::GetClassCRCStatic();
}

void Bor_WM_WorldSpotComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_WM_SpotComponent::onActorLoaded(type);
    if (Bor_GameManager* game = Bor_GameManager::get())
        m_state = game->getWMSpotState(m_tag);
}

void Bor_WM_WorldSpotComponent::onSceneActive() {
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    const Bor_WM_SpotComponent_Template* tpl = spotTemplate();
    if (LinkComponent* link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr) {
        EventGeneric close;
        close.m_id = StringID("close");
        close.setSender(m_actor->getRef());
        for (const ChildEntry& entry : link->getChildren()) {
            Pickable* object = link->getChildObject(entry.getPath());
            if (!object || object->getObjectType() != BaseObject::eActor)
                continue;
            Actor* linked = static_cast<Actor*>(object);
            // Each linked actor gets the close event, sign or not. The one event object serves
            // them all, so it is filled in before the loop.
            linked->onEvent(&close);
            bool sign = false;
            if (entry.getTagValue(StringID(wmspot::SignLinkTag), sign) && sign)
                if (UITextBoxesComponent* boxes = linked->GetComponent<UITextBoxesComponent>()) {
                    // The reference is kept even when the template or the config is missing; then
                    // only the title stays unset. If several children carry the sign tag and have
                    // text boxes, the last one in link order is kept.
                    m_signActor = ActorRef(linked);
                    if (tpl && config)
                        boxes->setLineId(tpl->m_titleLineId, config->getTitleId(m_tag));
                }
        }
    }
    applySavedStateOrDefault();
    Bor_WM_SpotComponent::onSceneActive();
}

void Bor_WM_WorldSpotComponent::onConnection() {
    Bor_WM_SpotComponent::onConnection();
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    // Opens only a spot that is closed both by default and at present, once its lock condition no
    // longer holds. A spot that has already started keeps its state, so a repeated call does not
    // set it back.
    if (config && config->getDefaultState(m_tag) == Spot_Closed && m_state == Spot_Closed &&
        !game->isStillUnderLockCondition(m_tag))
        changeState(Spot_Open);
}

void Bor_WM_WorldSpotComponent::onEnter(int playMusic) {
    Bor_WM_SpotComponent::onEnter(playMusic);
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    ObjectPath path;
    SceneObjectPathUtils::getAbsolutePathFromObject(m_actor, path);
    // The level is cleared before the tag test below: a later clear would erase the level that the
    // land of the dead records for itself.
    game->setWMCurrentLevel(ObjectPath(), StringID());
    game->setWMCurrentWorld(path, m_tag);
    if (m_tag == StringID(wmspot::LandOfTheDeadTag))
        game->setWMCurrentLevel(path, m_tag);
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    if (playMusic && config) {
        const StringID music = config->getMapConfigMusic(GameIds::WorldMapTag);
        if (music.isValid())
            if (MusicManager* manager = MusicManager::instance())
                manager->play(wmspot::MusicSlot, music, wmspot::MusicFade,
                              config->getMusicVolume(GameIds::WorldMapTag).getValue(), 0xFFFFFFFFu, 0);
    }
    if (Actor* sign = m_signActor.getActor())
        if (AnimatedComponent* anim = sign->GetComponent<AnimatedComponent>())
            anim->setAnim(StringID(wmspot::SignShowAnim), 0xFFFFFFFFu);
    // An open spot that has not been started gets no recap; any other state, closed included,
    // does.
    if (m_state != Spot_Open) {
        Bor_EventWMDisplayWorldRecap recap;
        recap.m_worldTag = m_tag;
        recap.m_show = 1;
        if (m_actor)
            recap.setSender(m_actor->getRef());
        if (EventManager* events = EventManager::instance())
            events->broadcastEvent(&recap);
    }
}

void Bor_WM_WorldSpotComponent::onExit() {
    Bor_WM_SpotComponent::onExit();
    if (Actor* sign = m_signActor.getActor())
        if (AnimLightComponent* anim = sign->GetComponent<AnimLightComponent>())
            anim->setAnim(StringID(wmspot::SignHideAnim), 0xFFFFFFFFu);
    // Sent whatever the state, so leaving an open spot sends it too. The world tag and m_show stay
    // as the event's constructor leaves them.
    Bor_EventWMDisplayWorldRecap recap;
    if (m_actor)
        recap.setSender(m_actor->getRef());
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&recap);
}

void Bor_WM_WorldSpotComponent::onAction() {
    const bool deadWorld = m_tag == StringID(wmspot::LandOfTheDeadTag);
    // The state is copied because the tests below concern the state before changeState. For the
    // land of the dead, open becomes started, loses its warning and loads; completed loads with
    // its warning untouched; closed does nothing.
    const ESpot_State state = m_state;
    if (state == Spot_Open)
        changeState(Spot_Started);
    if (deadWorld && (state == Spot_Open || state == Spot_Started))
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->setWMSpotHasWarning(m_tag, 0);
    if (deadWorld && (state == Spot_Open || state == Spot_Started || state == Spot_Completed))
        loadMap();
}

} // namespace ZOK
