/*
 * Works out one costume's state each frame from the manager's prices and the identities in use,
 * plays the matching animation, places the icon and, while the costume is available, gives it to
 * players who walk into its shape. Loading prepares what the frame update relies on: animation
 * component, scaled shape, effect spawner, registration and a disabled icon. Control then runs
 * from Update through triggerActors to applyCostume, which swaps two player slots or hands over
 * newly spawned characters. The state must be set first, since the icon and the trigger both read
 * m_costumeState. Clearing the components unregisters the costume and requests destruction of the
 * actors it still holds.
 */
#include "game/hud/Bor_PlayerCostumeComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/world/DepthRange.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameScreenBase.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

namespace {

// A state's animation starts blending over this many frames.
constexpr u32 CostumeBlendFrames = 12;

// The point turned by the actor's angle.
Vec2d costumeTurned(const Vec2d& v, f32 angle) { return v.Rotate(angle); }

} // namespace

// --- template ------------------------------------------------------------------

Bor_PlayerCostumeComponent_Template::~Bor_PlayerCostumeComponent_Template() {
    // The template owns the shape that SerializeObject creates; components take scaled copies of
    // their own and do not free this one.
    delete m_shape;
    m_shape = nullptr;
}

// The fields are passed without names, so the order of these calls is the layout of the record.
// Moving or inserting one shifts what every later field reads.
void Bor_PlayerCostumeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_newIconPath);
    serializer->Serialize(nullptr, m_newIconOffset);
    serializer->Serialize(nullptr, m_costumeId);
    serializer->Serialize(nullptr, m_lockedAnim);
    serializer->Serialize(nullptr, m_shownAnim);
    serializer->Serialize(nullptr, m_availableAnim);
    serializer->Serialize(nullptr, m_usedAnim);
    serializer->Serialize(nullptr, m_changeEffectPath);
    serializer->SerializeObject(nullptr, m_shape, shapeComponentFactory(), flags);
    serializer->Serialize(nullptr, m_shapeOffset);
}

ActorComponent* Bor_PlayerCostumeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerCostumeComponent();
}

// --- the component -------------------------------------------------------------

Bor_PlayerCostumeComponent::~Bor_PlayerCostumeComponent() {
    delete m_shape;
    m_shape = nullptr;
}

const Bor_PlayerCostumeComponent_Template* Bor_PlayerCostumeComponent::tpl() const {
    return DynamicCast<Bor_PlayerCostumeComponent_Template>(getTemplate());
}

// Returns a reference, so the fallback is a function static: it outlives the call, and callers may
// hold the reference even when there is no template.
const StringID& Bor_PlayerCostumeComponent::getCostumeId() const {
    static const StringID none;
    const Bor_PlayerCostumeComponent_Template* t = tpl();
    return t ? t->m_costumeId : none;
}

void Bor_PlayerCostumeComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

// Resolved through the game manager's object reference on each call rather than cached, so a
// costume keeps no pointer to a manager that may have been cleared. Callers must handle null.
Bor_PlayerCostumeManagerComponent* Bor_PlayerCostumeComponent::getManager() {
    const Bor_GameManager* game = Bor_GameManager::get();
    Actor* actor = game ? DynamicCast<Actor>(game->getCostumeManagerActor().getObject()) : nullptr;
    return actor ? actor->GetComponent<Bor_PlayerCostumeManagerComponent>() : nullptr;
}

void Bor_PlayerCostumeComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_PlayerCostumeComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    // The change effect is declared to the spawner (made when there is none
    // yet); a costume without one declares nothing.
    if (!t->m_changeEffectPath.isEmpty())
        if (Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create())
            spawner->declareNeedsSpawnee(m_actor, &m_effectSpawner, t->m_changeEffectPath);
    if (t->m_shape)
        scaleShape();
    // Scale changes arrive in onEvent, which rebuilds the shape; without this the trigger area
    // would keep the size it had at load.
    m_actor->registerEvent(EventScaleChanged::GetClassCRCStatic(), this);
    if (Bor_PlayerCostumeManagerComponent* manager = getManager()) {
        // The manager ignores a reference it already knows, so loading again does not list the
        // costume twice.
        manager->registerCostume(m_actor->getRef());
        m_registered = 1;
    }
    if (!t->m_newIconPath.isEmpty())
        if (ActorsManager* actors = ActorsManager::instance()) {
            ActorsManager::SpawnInfo spawn;
            spawn.m_templatePath = t->m_newIconPath;
            spawn.m_scene = m_actor->getScene();
            spawn.m_pos = m_actor->getPos();
            if (Actor* icon = actors->spawnActor(spawn)) {
                // The icon is an actor of its own, spawned once and kept by reference. It starts
                // disabled, and updateNewIcon decides each frame whether it shows and where.
                icon->setActorFlag(Actor::ActorFlag_Spawned, true);
                icon->disable();
                m_newIcon = icon->getRef();
            }
        }
}

// Requests destruction of what this costume still holds. Characters already handed to a player are
// not among them, because applyCostume empties m_costumeActors after the handover.
void Bor_PlayerCostumeComponent::releaseSpawned() {
    for (const Player::RegisteredActor& registered : m_costumeActors)
        if (Actor* actor = DynamicCast<Actor>(registered.m_actor.getObject()))
            actor->requestDestruction();
    m_costumeActors.clear();
    if (Actor* icon = DynamicCast<Actor>(m_newIcon.getObject()))
        icon->requestDestruction();
    m_newIcon = ObjectRef();
}

// Unregistering needs both the manager and the actor, but the spawned actors are released in
// either case, so a manager that went first does not leave the icon behind.
void Bor_PlayerCostumeComponent::onActorClearComponents() {
    if (Bor_PlayerCostumeManagerComponent* manager = getManager())
        if (m_actor)
            manager->unregisterCostume(m_actor->getRef());
    m_registered = 0;
    releaseSpawned();
}

void Bor_PlayerCostumeComponent::onEvent(Event* event) {
    if (DynamicCast<EventScaleChanged>(event))
        scaleShape();
}

// Rebuilds the runtime shape from the template's unscaled one, so repeated scale changes do not
// build up on each other. When there is nothing to scale the old shape is dropped, and
// triggerActors then treats the costume as one that cannot be taken.
void Bor_PlayerCostumeComponent::scaleShape() {
    const Bor_PlayerCostumeComponent_Template* t = tpl();
    if (!t || !t->m_shape || !m_actor) {
        delete m_shape;
        m_shape = nullptr;
        return;
    }
    scaleShapeInto(t->m_shape, &m_shape, m_actor->getScale());
}

// The offset is scaled, then mirrored, then turned. Mirroring must come before the turn because it
// acts on the actor's own x axis. Example: offset (1, 0), scale (2, 2), flipped and turned by half
// a turn gives (2, 0), then (-2, 0), then (2, 0), which is added to the actor's position.
Vec2d Bor_PlayerCostumeComponent::getShapePos() const {
    const Bor_PlayerCostumeComponent_Template* t = tpl();
    if (!m_actor || !t)
        return Vec2d(0.f, 0.f);
    Vec2d local(t->m_shapeOffset.x * m_actor->getScale().x, t->m_shapeOffset.y * m_actor->getScale().y);
    if (m_actor->isFlipped())
        local.x = -local.x;
    return m_actor->get2DPos() + costumeTurned(local, m_actor->getAngle());
}

// Availability is tested before the shown state, and a missing manager or game counts as locked.
// Example: with a price of 10, a count of 10 gives Available, or Used when the identity is in use;
// a count of 9 gives Shown if no other costume is nearer, else Locked.
CostumeState Bor_PlayerCostumeComponent::calculateState() const {
    const Bor_PlayerCostumeManagerComponent* manager = getManager();
    Bor_GameManager* game = Bor_GameManager::get();
    if (!manager || !game)
        return CostumeState_Locked;
    const StringID& id = getCostumeId();
    if (manager->isCostumeAvailable(id))
        return game->isPlayerIDInfoUsed(id) && !game->isAllGameLevelsCompleted() ? CostumeState_Used
                                                                                 : CostumeState_Available;
    return manager->isCostumeShown(id) ? CostumeState_Shown : CostumeState_Locked;
}

// Does nothing when the state is unchanged, so calling it every frame does not restart the
// animation or its blend. The new state is stored even when there is no animation component,
// because the icon and the trigger depend on it.
void Bor_PlayerCostumeComponent::setState(CostumeState state) {
    if (state == m_costumeState)
        return;
    m_costumeState = state;
    const Bor_PlayerCostumeComponent_Template* t = tpl();
    if (!t || !m_animComponent)
        return;
    // Indexed by the CostumeState value, so the entries must stay in the order of the enum, and a
    // new state needs an entry here.
    const StringID anims[] = {t->m_lockedAnim, t->m_shownAnim, t->m_availableAnim, t->m_usedAnim};
    // A state without an animation in the template leaves the current one playing.
    if (anims[state].isValid())
        m_animComponent->setAnim(anims[state], CostumeBlendFrames);
}

// The icon shows while the costume is available and its identity has not been used yet. It is
// placed again each frame, so it follows the pedestal when that moves or turns. The x and y offset
// is turned but neither scaled nor mirrored, unlike the shape's offset.
void Bor_PlayerCostumeComponent::updateNewIcon() {
    Actor* icon = DynamicCast<Actor>(m_newIcon.getObject());
    const Bor_PlayerCostumeComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!icon || !t || !m_actor)
        return;
    if ((game && game->hasCostumeBeenUsed(getCostumeId())) || m_costumeState != CostumeState_Available) {
        icon->disable();
        return;
    }
    const Vec2d offset = costumeTurned(Vec2d(t->m_newIconOffset.x, t->m_newIconOffset.y), m_actor->getAngle());
    icon->setPos(Vec3d(m_actor->getPos().x + offset.x, m_actor->getPos().y + offset.y,
                       m_actor->getDepth() + t->m_newIconOffset.z));
    icon->setAngle(m_actor->getAngle());
    icon->enable();
}

void Bor_PlayerCostumeComponent::Update(f32) {
    // 1. and 2.
    setState(calculateState());
    // 3.
    updateNewIcon();
    // 4.
    const Bor_GameManager* game = Bor_GameManager::get();
    // No costume is handed out while a sequence is active.
    if (m_costumeState == CostumeState_Available && game && game->getActiveSequenceCount() == 0)
        triggerActors();
}

// Finds the characters inside the shape and gives the costume to those that were not there at the
// previous check. Acting on entry alone keeps a character that stays inside from taking it again
// each frame.
void Bor_PlayerCostumeComponent::triggerActors() {
    Bor_GameManager* game = Bor_GameManager::get();
    // Without a shape no player can take the costume.
    if (!game || !m_shape || !m_actor) {
        m_touchingActors.clear();
        return;
    }
    // 1.
    const Vec2d pos = getShapePos();
    AABB box;
    m_shape->calculateAABB(pos, pos, m_actor->getAngle(), box);
    PhysSweepInfo ours;
    // Start and end position are the same, so the sweep has no motion and the test is a plain
    // overlap at the current place.
    PhysCollisionSolver::calculateSweepInfo(pos, pos, m_actor->getAngle(), m_shape, ours);
    const DepthRange range(m_actor->getDepth());
    const StringID& id = getCostumeId();
    // 2.
    Vector<ObjectRef> touching;
    // Runs parallel to touching: players[i] is the player whose character is touching[i], so both
    // must be filled together.
    Vector<Player*> players;
    PhysContactsContainer contacts;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        // A player who already has this identity is skipped, so a character cannot take the
        // costume it wears.
        if (!player || !player->isActive() || player->isDead() || player->getCurrentPlayerIDInfo() == id)
            continue;
        Actor* character = player->getCurrentActorObject();
        if (!character || DepthRange(character->getDepth()) != range)
            continue;
        // The character's event handlers fill in its shape, position and angle; if none supplies a
        // shape, the character cannot touch the costume.
        EventQueryPhysShape query;
        query.setSender(m_actor->getRef());
        character->onEvent(&query);
        const PhysShape* shape = query.getShape();
        if (!shape)
            continue;
        AABB theirBox;
        shape->calculateAABB(query.getPosition(), query.getPosition(), query.getAngle(), theirBox);
        // The cheap box test comes first, so the exact collision runs for near characters only.
        if (!theirBox.checkOverlap(box))
            continue;
        PhysSweepInfo theirs;
        PhysCollisionSolver::calculateSweepInfo(query.getPosition(), query.getPosition(), query.getAngle(), shape,
                                                theirs);
        // Emptied for every player, otherwise contacts left from an earlier character would make
        // this one count as touching.
        contacts.clear();
        PhysCollisionSolver::collide(ours, theirs, contacts);
        if (contacts.size() == 0)
            continue;
        touching.push_back(character->getRef());
        players.push_back(player);
    }
    // 3. A character that was not touching in the previous frame.
    for (u32 i = 0; i < touching.size(); ++i) {
        bool before = false;
        for (const ObjectRef& previous : m_touchingActors)
            before = before || previous == touching[i];
        if (!before)
            if (Actor* character = DynamicCast<Actor>(touching[i].getObject()))
                applyCostume(*players[i], *character);
    }
    // 4.
    m_touchingActors = touching;
}

// Fills m_costumeActors with the characters that the identity lists for the current screen, found
// by the screen's class CRC. An actor that fails to spawn is skipped, and one success is enough to
// return true.
bool Bor_PlayerCostumeComponent::spawnPlayerActors() {
    const GameManager* game = GameManager::instance();
    ActorsManager* actors = ActorsManager::instance();
    const PlayerIDInfo* info = game ? game->getPlayerIDInfo(getCostumeId()) : nullptr;
    const GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr;
    const GameScreenInfo* screenInfo =
        info && screen ? info->getGameScreenInfo(StringID(screen->GetObjectClassCRC())) : nullptr;
    // A missing identity record, or none for this screen, spawns nothing.
    if (!screenInfo || !actors || !m_actor)
        return false;
    for (const ActorInfo& actorInfo : screenInfo->m_actors) {
        ActorsManager::SpawnInfo spawn;
        spawn.m_templatePath = actorInfo.m_path;
        spawn.m_scene = m_actor->getScene();
        spawn.m_pos = m_actor->getPos();
        // applyCostume puts these actors into play within the same call, so their loading is not
        // left for later.
        spawn.m_loadImmediately = 1;
        Actor* actor = actors->spawnActor(spawn);
        if (!actor)
            continue;
        Player::RegisteredActor registered;
        registered.m_actor = actor->getRef();
        // These flags travel with the actor to the player. On the next costume change they decide
        // whether it is disabled or kept.
        registered.m_gameModes = actorInfo.m_gameModes;
        registered.m_alwaysEnabled = actorInfo.m_alwaysEnabled;
        registered.m_main = actorInfo.m_main;
        m_costumeActors.push_back(registered);
    }
    return !m_costumeActors.empty();
}

bool Bor_PlayerCostumeComponent::applyCostume(Player& player, Actor& character) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return false;
    const StringID& id = getCostumeId();
    // 1.
    EventTeleport teleport;
    // Taken before anything is swapped or disabled, so the new character can appear exactly where
    // the old one stood.
    teleport.m_position = character.getPos();
    teleport.m_angle = character.getAngle();
    Bor_PlayerHudScoreComponent* hud = Bor_PlayerHudScoreComponent::getPlayerComponent(player.getIndex());
    // The HUD position is remembered here and written back at the end of both paths, since
    // changing the identity or the slot may move it.
    const u32 order = hud ? hud->getVisualOrder() : player.getIndex();
    // 2. Another, inactive slot wears it: the two slots swap.
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* other = game->getPlayer(i);
        if (!other || other == &player || other->isActive() || other->getCurrentPlayerIDInfo() != id)
            continue;
        Actor* otherCharacter = other->getCurrentActorObject();
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            if (otherCharacter)
                cameras->swapSubjects(character.getRef(), otherCharacter->getRef());
        const Bor_Player* bor = game->getBorPlayer(player.getIndex());
        // Read before swapPlayer and written back after it. Example: player 0 with 2 hit points
        // touches a costume held by inactive slot 2; after swapPlayer(0, 2), slot 0 is looked up
        // again and set to 2.
        const i32 hitPoints = bor ? bor->m_hitPoints : 0;
        game->swapPlayer(player.getIndex(), i);
        // The touching player plays on in its slot, with its hit points and
        // its HUD slot.
        if (Bor_Player* kept = game->getBorPlayer(player.getIndex()))
            kept->m_hitPoints = hitPoints;
        if (hud)
            hud->setVisualOrder(order);
        ++m_appliedCount;
        return true;
    }
    // 3. The costume's characters replace the player's. Without a spawned
    // character nothing changes.
    if (!spawnPlayerActors())
        return false;
    // The player's characters leave play; the actors that stand for the
    // player whatever its character (its HUD row's, always enabled and not
    // main) stay with it.
    Vector<Player::RegisteredActor> kept;
    for (const Player::RegisteredActor& previous : player.getRegisteredActors()) {
        Actor* actor = DynamicCast<Actor>(previous.m_actor.getObject());
        if (!actor)
            continue;
        // Example: a HUD row actor with m_main 0 and m_alwaysEnabled 1 is kept; a character with
        // m_main 1 is disabled, whatever its other flag. Disabled actors are not destroyed here.
        if (!previous.m_main && previous.m_alwaysEnabled)
            kept.push_back(previous);
        else
            actor->disable();
    }
    for (const Player::RegisteredActor& spawned : m_costumeActors)
        kept.push_back(spawned);
    player.setRegisteredActors(kept, 1);
    // The player now holds these actors. If they stayed listed here, releaseSpawned would request
    // their destruction when the costume's components are cleared, and the next spawn would add to
    // them.
    m_costumeActors.clear();
    game->changePlayerIdInfoForPlayer(&player, game->getPlayerIDInfo(id));
    // Asked for after the handover, so this is the new character, while character still refers to
    // the old one. The camera swap needs both.
    Actor* current = player.getCurrentActorObject();
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        if (current)
            cameras->swapSubjects(character.getRef(), current->getRef());
    if (current)
        current->onEvent(&teleport);
    if (m_effectSpawner.isValid())
        m_effectSpawner.getSpawnee(m_actor ? m_actor->getScene() : nullptr, character.getPos(), 0.f);
    if (hud)
        hud->setVisualOrder(order);
    ++m_appliedCount;
    return true;
}

} // namespace ZOK
