/*
 * Polls the game manager on each update and turns the answer into three things: whether the
 * actor's animation is drawn, which animation it plays, and whether players are tested against the
 * portal area. Update drives it all: it compares canTrigger with the stored open flag, moves a
 * finished opening animation on to the open one, then has the area rebuilt and calls
 * triggerActors, which ends in teleport. Area building and the touch test are borrowed from
 * Bor_ChangeRoomDoorComponent, so a change there also changes this portal.
 */
#include "game/doors/Bor_LandOfTheDeadTeleportComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/doors/Bor_ChangeRoomDoorComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

// --- template -------------------------------------------------------------------------------

Bor_LandOfTheDeadTeleportComponent_Template::~Bor_LandOfTheDeadTeleportComponent_Template() {
    delete m_shape;
    m_shape = nullptr;
}

void Bor_LandOfTheDeadTeleportComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order of these calls is the field order of the record. No name is passed with them, so
    // moving one changes how existing data is read.
    serializer->Serialize(nullptr, m_levelMap);
    serializer->Serialize(nullptr, m_openingAnim);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_shapeOffset);
}

ActorComponent* Bor_LandOfTheDeadTeleportComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_LandOfTheDeadTeleportComponent();
}

u32 Bor_LandOfTheDeadTeleportComponent_Template::getComponentClassCRC() const {
    return Bor_LandOfTheDeadTeleportComponent::GetClassCRCStatic();
}

// --- instance -------------------------------------------------------------------------------

Bor_LandOfTheDeadTeleportComponent::~Bor_LandOfTheDeadTeleportComponent() {
    // The scaled copy belongs to this instance; the unscaled shape stays with the template, which
    // deletes it itself.
    delete m_scaledShape;
    m_scaledShape = nullptr;
}

const Bor_LandOfTheDeadTeleportComponent_Template* Bor_LandOfTheDeadTeleportComponent::getTeleportTemplate() const {
    return DynamicCast<Bor_LandOfTheDeadTeleportComponent_Template>(getTemplate());
}

void Bor_LandOfTheDeadTeleportComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    // An actor without this component is allowed: the portal then opens and teleports with nothing
    // to show. Drawing is switched off here because Update touches the draw flag only when the
    // open state changes, and m_open starts out false.
    m_animComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    if (m_animComponent)
        m_animComponent->m_drawEnabled = 0;
}

bool Bor_LandOfTheDeadTeleportComponent::canTrigger() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game && game->hasAllTeethBeenReturned();
}

void Bor_LandOfTheDeadTeleportComponent::Update(f32) {
    const Bor_LandOfTheDeadTeleportComponent_Template* tpl = getTeleportTemplate();
    if (!tpl || !m_actor)
        return;
    // 1.
    const bool open = canTrigger();
    // m_firstUpdate is read here and cleared only at the end of Update, so it still tells a portal
    // found open from one that opens later.
    if (open != m_open) {
        m_open = open;
        if (m_animComponent)
            m_animComponent->m_drawEnabled = open ? 1 : 0;
        if (open && m_animComponent) {
            if (m_firstUpdate) {
                m_animComponent->setAnim(tpl->m_openAnim);
            } else {
                m_animComponent->setAnim(tpl->m_openingAnim);
                m_openingPlaying = true;
            }
        }
    } else if (m_openingPlaying) {
        // 2.
        if (!m_animComponent) {
            // This branch is not reached in the update that started the opening animation, so the
            // end test is first made one update later. While the animation is a looped one, the
            // open animation is not started.
            m_openingPlaying = false;
        } else if (!m_animComponent->isAnimLooped() && m_animComponent->isSubAnimFinished()) {
            m_animComponent->setAnim(tpl->m_openAnim);
            m_openingPlaying = false;
        }
    }
    // 3.
    if (m_open && !m_used) {
        // Has to come before triggerActors, which returns without testing while m_scaledShape is
        // null.
        Bor_ChangeRoomDoorComponent::rebuildArea(tpl->m_shape, m_scaledShape, *m_actor);
        triggerActors();
    }
    // 4.
    m_firstUpdate = false;
}

void Bor_LandOfTheDeadTeleportComponent::triggerActors() {
    const Bor_LandOfTheDeadTeleportComponent_Template* tpl = getTeleportTemplate();
    const GameManager* game = GameManager::instance();
    if (!tpl || !m_scaledShape || !game)
        return;
    Bor_ChangeRoomDoorComponent::PlacedArea area;
    Bor_ChangeRoomDoorComponent::placeArea(
        *m_actor, *m_scaledShape, Bor_ChangeRoomDoorComponent::areaPosition(*m_actor, tpl->m_shapeOffset), area);
    // The return after the first touch matters: m_used is tested in Update and not in this loop,
    // so a second player touching in the same update would start another load.
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Bor_ChangeRoomDoorComponent::touchingPlayer(i, *m_actor, area)) {
            teleport();
            return;
        }
}

void Bor_LandOfTheDeadTeleportComponent::teleport() {
    const Bor_LandOfTheDeadTeleportComponent_Template* tpl = getTeleportTemplate();
    Bor_GameManager* game = Bor_GameManager::get();
    // Leaving here keeps m_used false, so the next update tests the players and tries again.
    if (!tpl || !game)
        return;
    game->setWMSpotState(GameIds::LandOfTheDeadPortalSpot, Spot_Completed);
    game->setWMCurrentWorld(game->getWMSpotObjectPath(GameIds::LandOfTheDeadWorldSpot),
                            GameIds::LandOfTheDeadWorldSpot);
    game->setWMCurrentLevel(game->getWMSpotObjectPath(GameIds::LandOfTheDeadWorldSpot),
                            GameIds::LandOfTheDeadWorldSpot);
    // Set before the load is requested; from then on Update skips both the area and the test.
    m_used = true;
    game->loadMapThroughLoadingScreen(tpl->m_levelMap);
}

} // namespace ZOK
