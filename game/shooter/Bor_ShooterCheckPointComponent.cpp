/*
 * Runs the shooter checkpoints, which store where players respawn and move them between platform
 * and shooter mode. Loading registers the actor and its optional game mode parameters with the
 * shooter controller, and the destructor takes them out again. Each Update tests the active
 * players for contact: platform players can enter shooter mode, while shooter players touching a
 * switch point or an exit raise a trigger and are asked to land. checkpointReached stores the
 * players' positions and makes the checkpoint active; getPlayerSpawnPos later reads those
 * positions as one of several fallbacks. The per-player arrays are indexed by player slot and
 * sized once, at construction.
 */
#include "game/shooter/Bor_ShooterCheckPointComponent.h"

#include <cmath>

#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

namespace {

// Both values are compared with a player's current game mode. ShooterMode is also the index of the
// shooter controller in the game manager's list, so it has to agree with that list's order.
constexpr u32 PlatformMode = 0;
constexpr u32 ShooterMode = 1;

// Gives 0 without a game manager. The per-player arrays are then empty, which is why each access
// to them is guarded by their size.
u32 shooterSlotCount() {
    const GameManager* game = GameManager::instance();
    return game ? game->getMaxPlayerCount() : 0u;
}

// The player's controller component decides whether this checkpoint may detect the actor; a
// missing actor or controller counts as no. The const_cast is there because the reference is built
// from a non-const pointer.
bool shooterSeesDetectable(const Actor* actor, const Actor* checkpoint) {
    const PlayerControllerComponent* controller = actor ? actor->GetComponent<PlayerControllerComponent>() : nullptr;
    return controller && controller->isDetectable(ActorRef(const_cast<Actor*>(checkpoint)));
}

// The game manager's game-mode-parameters factory; without a game manager
// (the data tools) one that makes the same two classes.
ObjectFactory* shooterParametersFactory() {
    const GameManager* game = GameManager::instance();
    if (ObjectFactory* factory = game ? game->getGameModeParameterFactory() : nullptr)
        return factory;
    // Made on the first call that needs it and kept for the rest of the run, so later template
    // loads share the same factory.
    static ObjectFactory* s_own = [] {
        ObjectFactory* own = new (MemoryId::mId_Gameplay) ObjectFactory();
        own->RegisterObject<GameModeParameters>();
        own->RegisterObject<Bor_ShooterGameModeParameters>();
        return own;
    }();
    return s_own;
}

} // namespace

// Returns null without a game manager, with a list too short, with an empty slot or with a
// controller of another mode. The mode id test is what justifies the static_cast, so callers need
// only test for null.
Bor_ShooterGameModeController* Bor_ShooterCheckPointComponent::getShooterController() {
    GameManager* game = GameManager::instance();
    if (!game)
        return nullptr;
    Vector<GameModeController*>& controllers = game->getGameModeControllers();
    if (controllers.size() <= ShooterMode || !controllers[ShooterMode] ||
        controllers[ShooterMode]->getModeId() != ShooterMode)
        return nullptr;
    return static_cast<Bor_ShooterGameModeController*>(controllers[ShooterMode]);
}

// --- template -----------------------------------------------------------------------

void Bor_ShooterCheckPointComponent_Template::PlayerSpawnPos::Serialize(CSerializerObject* serializer,
                                                                        ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_playerID);
        serializer->Serialize(nullptr, m_offset);
        serializer->CloseObjectGroup();
    }
}

// The template owns the parameters object that SerializeObject fills in. Components hand the same
// pointer to the shooter controller, so it must not be deleted while such a registration is still
// in use.
Bor_ShooterCheckPointComponent_Template::~Bor_ShooterCheckPointComponent_Template() {
    delete m_gameModeParameters;
    m_gameModeParameters = nullptr;
}

void Bor_ShooterCheckPointComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // None of the base checkpoint's fields: it keeps canSpawnPlayer 1.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order of these calls is the record's layout, so a field added or moved here changes what
    // existing data means.
    serializer->Serialize(nullptr, m_switchPoint);
    serializer->Serialize(nullptr, m_exit);
    serializer->Serialize(nullptr, m_spawnAtViewEdge);
    serializer->Serialize(nullptr, m_edgeMargin);
    serializer->Serialize(nullptr, m_playerSpacing);
    serializer->Serialize(nullptr, m_playerSpawnOffsets, flags);
    // The factory supplies the classes the data may ask for: GameModeParameters or
    // Bor_ShooterGameModeParameters. m_gameModeParameters may stay null, and onActorLoaded tests
    // for that.
    serializer->SerializeObject("NAME", m_gameModeParameters, shooterParametersFactory(), flags);
    serializer->Serialize(nullptr, m_animScale);
}

ActorComponent* Bor_ShooterCheckPointComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterCheckPointComponent();
}

// The first entry with the id wins when there are duplicates. An unknown id gives (0, 0), which
// the component's getPlayerSpawnPos treats as no offset, so an entry of (0, 0) has the same effect
// as none.
Vec2d Bor_ShooterCheckPointComponent_Template::getPlayerSpawnPos(const StringID& playerID) const {
    for (const PlayerSpawnPos& entry : m_playerSpawnOffsets)
        if (entry.m_playerID == playerID)
            return entry.m_offset;
    return Vec2d(0.f, 0.f);
}

// --- component ----------------------------------------------------------------------

Bor_ShooterCheckPointComponent::Bor_ShooterCheckPointComponent() {
    // The slot count is taken once, here. Loading a checkpoint keeps this size, and Update skips
    // shooter players whose index lies beyond it.
    const u32 slots = shooterSlotCount();
    m_savedSpawnPos.resize(slots);
    for (Vec2d& pos : m_savedSpawnPos)
        pos = Vec2d(0.f, 0.f);
    m_touching.resize(slots);
    for (i32& touching : m_touching)
        touching = 0;
}

// Undoes both registrations of onActorLoaded under the same actor reference. Without an actor the
// parameters' owner is unregistered with an empty reference.
Bor_ShooterCheckPointComponent::~Bor_ShooterCheckPointComponent() {
    if (Bor_ShooterGameModeController* shooter = getShooterController()) {
        if (m_actor)
            shooter->unregisterCheckPoint(m_actor->getRef());
        shooter->unregisterGameModeParametersOwner(m_actor ? m_actor->getRef() : ObjectRef());
    }
}

const Bor_ShooterCheckPointComponent_Template* Bor_ShooterCheckPointComponent::getShooterTemplate() const {
    return DynamicCast<Bor_ShooterCheckPointComponent_Template>(m_template);
}

void Bor_ShooterCheckPointComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    CheckpointComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_Checkpoint))
        return;
    if (serializer->isReading()) {
        // Read into a temporary so that the member keeps one entry per slot whatever the data
        // holds. With 4 slots, 2 stored entries leave the last two at (0, 0), and 6 stored entries
        // lose their last two.
        Vector<Vec2d> saved;
        serializer->Serialize(nullptr, saved, flags);
        for (u32 i = 0; i < m_savedSpawnPos.size(); ++i)
            m_savedSpawnPos[i] = i < saved.size() ? saved[i] : Vec2d(0.f, 0.f);
    } else {
        serializer->Serialize(nullptr, m_savedSpawnPos, flags);
    }
}

// Registers with the shooter controller when there is one, then caches the link component.
// onBecomeActive, checkpointReached and getPlayerSpawnPos depend on that cached pointer and do
// without links when it is null.
void Bor_ShooterCheckPointComponent::onActorLoaded(Pickable::HotReloadType type) {
    CheckpointComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    if (Bor_ShooterGameModeController* shooter = getShooterController()) {
        shooter->registerCheckPoint(m_actor->getRef());
        const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate();
        if (tpl && tpl->m_gameModeParameters)
            shooter->registerGameModeParameters(tpl->m_gameModeParameters, m_actor->getRef());
    }
    m_link = m_actor->GetComponent<LinkComponent>();
    if (AnimLightComponent* anim = m_actor->GetComponent<AnimLightComponent>())
        if (const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate())
            anim->setScaleMultiplier(tpl->m_animScale);
}

// Disables the linked children tagged as hidden while active, and does so only if the shooter
// controller really names this actor as its active checkpoint.
void Bor_ShooterCheckPointComponent::onBecomeActive() {
    const Bor_ShooterGameModeController* shooter = getShooterController();
    if (!m_link || !m_actor || !shooter || !(shooter->getActiveCheckPoint() == m_actor->getRef()))
        return;
    const StringID tag(HiddenWhileActiveTag);
    for (const ChildEntry& entry : m_link->getChildren())
        if (entry.hasTag(tag))
            if (Actor* child = DynamicCast<Actor>(m_link->getChildObject(entry.getPath())))
                child->disable();
}

// An activating trigger raised by the main camera's own actor goes straight to checkpointReached
// and skips the base class. Other events, and triggers that fail one of the tests, are left to the
// base.
void Bor_ShooterCheckPointComponent::onEvent(Event* event) {
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated && isActiveCheckpoint()) {
            CameraControllerManager* cameras = CameraControllerManager::instance();
            ICameraController* main = cameras ? cameras->getMainCameraController() : nullptr;
            // The test on getObject keeps two empty references from matching: a main camera
            // without an actor and a trigger without an activator would otherwise compare equal.
            if (main && main->getActorRef() == trigger->m_activator && trigger->m_activator.getObject()) {
                checkpointReached(trigger->m_activator);
                return;
            }
        }
    }
    CheckpointComponent::onEvent(event);
}

// Makes this checkpoint the current one, whether a player or something else, such as the camera,
// reached it. Switch points return at once: they change modes but are never stored as the respawn
// place. A dead player cannot reach a checkpoint, and nothing happens while the shooter controller
// is inactive.
void Bor_ShooterCheckPointComponent::checkpointReached(ObjectRef activator) {
    const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate();
    GameManager* game = GameManager::instance();
    Bor_ShooterGameModeController* shooter = getShooterController();
    if (!m_actor || !game || (tpl && tpl->m_switchPoint))
        return;
    const bool byPlayer = game->isPlayerActor(activator);
    if (byPlayer) {
        Player* player = game->getPlayerFromActor(activator);
        if (!player || player->isDead())
            return;
    }
    if (!shooter || !shooter->isActive())
        return;
    const bool plain = !tpl || (!tpl->m_switchPoint && !tpl->m_exit);
    for (u32 i = 0; i < game->getMaxPlayerCount() && i < m_savedSpawnPos.size(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        // At a plain checkpoint each active player's position is stored; one without an actor
        // keeps its earlier entry. An exit writes (0, 0) instead, which getPlayerSpawnPos reads as
        // nothing stored.
        const Actor* current = player->getCurrentActorObject();
        if (!plain)
            m_savedSpawnPos[i] = Vec2d(0.f, 0.f);
        else if (current)
            m_savedSpawnPos[i] = current->get2DPos();
    }
    game->onReachedCheckpoint(m_actor->getRef(), 0);
    // The second argument is 0 when a player reached the checkpoint and 1 when the activator was
    // not a player actor, for example the main camera's.
    shooter->setActiveCheckPoint(m_actor->getRef(), byPlayer ? 0 : 1);
    if (m_link) {
        EventActivate activate;
        activate.m_activate = 1;
        activate.setSender(m_actor->getRef());
        m_link->sendEventToChildren(&activate, 1);
    }
}

// Tries the sources in a fixed order and returns the first that applies: the left edge of the
// view, a linked position, the stored height, the template's offset for the player, and last the
// checkpoint's own position. An unknown player index gets the checkpoint's position directly.
Vec2d Bor_ShooterCheckPointComponent::getPlayerSpawnPos(u32 playerIndex) const {
    const Vec2d p = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
    GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(playerIndex) : nullptr;
    if (!player)
        return p;
    const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate();
    if (tpl && tpl->m_spawnAtViewEdge && player->getCurrentGameMode() == ShooterMode) {
        CameraControllerManager* cameras = CameraControllerManager::instance();
        ICameraController* main = cameras ? cameras->getMainCameraController() : nullptr;
        // A main controller implies that the camera manager exists, so cameras can be used below
        // without another test.
        if (!main)
            return p;
        const Vec3d c = main->getCameraPosition();
        const f32 depth = main->getDepth();
        // Half the visible width at the camera's depth, the same formula by which the shooter
        // camera places itself next to a checkpoint. getDepth is used here as a distance, not as a
        // z coordinate.
        const f32 h = std::tan(main->getCameraFocale() * 0.5f) * depth * cameras->getScreenRatio();
        const f32 n = f32(game->getNumActivePlayers());
        // x is the left edge plus the margin: a camera at 100 with a half width of 11 and a margin
        // of 2 gives 91. y stacks the players downwards around the camera: three players with a
        // spacing of 2 get +2, 0 and -2 for indexes 0, 1 and 2.
        return Vec2d(c.x - h + tpl->m_edgeMargin,
                     c.y + (n - 1.f) * tpl->m_playerSpacing * 0.5f - f32(playerIndex) * tpl->m_playerSpacing);
    }
    if (m_link) {
        const Vec2d linked = CheckpointComponent::getPlayerSpawnPos(playerIndex);
        // A result equal to the checkpoint's own position is taken to mean that no link gave a
        // place, and the search goes on.
        if (!(linked == p))
            return linked;
    }
    if (playerIndex < m_savedSpawnPos.size()) {
        const Vec2d& saved = m_savedSpawnPos[playerIndex];
        // Only the stored height is used; x comes from the checkpoint. A stored (37, 4) at a
        // checkpoint at (50, 1) gives (50, 4). An entry counts as empty only when both coordinates
        // are 0.
        if (saved.x != 0.f || saved.y != 0.f)
            return Vec2d(p.x, saved.y);
    }
    if (tpl) {
        const Vec2d offset = tpl->getPlayerSpawnPos(player->getCurrentPlayerIDInfo());
        if (offset.x != 0.f || offset.y != 0.f)
            return p + offset;
    }
    return p;
}

// Handles each active player by current mode. In platform mode contact switches the player to
// shooter mode; in shooter mode, at a switch point or an exit, contact starts a landing. Both use
// a flag per player, so holding the contact does not repeat the action.
void Bor_ShooterCheckPointComponent::Update(f32) {
    GameManager* game = GameManager::instance();
    Bor_ShooterGameModeController* shooter = getShooterController();
    const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate();
    if (!game || !shooter || !m_actor || !tpl)
        return;
    const bool isActive = shooter->getActiveCheckPoint() == m_actor->getRef();
    const bool activeIsExit = shooter->isExitCheckpoint(shooter->getActiveCheckPoint());
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        if (player->getCurrentGameMode() == PlatformMode) {
            // Platform players can enter here if this is the active checkpoint and no exit, or if
            // it is a switch point and the active checkpoint is no exit. A plain checkpoint that
            // is not the active one lets nobody in.
            if (!((!tpl->m_exit && isActive) || (tpl->m_switchPoint && !activeIsExit)))
                continue;
            Bor_ShooterGameModeController::PlayerRecord* record = shooter->getRecord(i);
            if (isPlayerColliding(player)) {
                // The record's flag stays set while contact lasts and is cleared once it ends, so
                // the change is requested once per contact. Without a record there is nothing to
                // remember it by, and each colliding update asks again.
                if (!(record && record->m_inShooterMode))
                    game->changePlayerGameMode(player, ShooterMode, 1);
                if (record)
                    record->m_inShooterMode = 1;
            } else if (record) {
                record->m_inShooterMode = 0;
            }
        } else if (player->getCurrentGameMode() == ShooterMode && (tpl->m_switchPoint || tpl->m_exit)) {
            if (i >= m_touching.size())
                continue;
            if (isPlayerColliding(player)) {
                // Acts on the first update of a contact only. m_touching has to fall back to 0, by
                // the player moving off, before the same checkpoint can trigger for that player
                // again.
                if (!m_touching[i]) {
                    EventTrigger trigger;
                    trigger.m_activated = 1;
                    trigger.setSender(player->getCurrentActor());
                    trigger.m_activator = player->getCurrentActor();
                    // The trigger goes through the actor, so its other components can react too,
                    // and it is sent before the landing positions are worked out.
                    m_actor->onEvent(&trigger);
                    // An exit lands all active players as soon as one touches it; a switch point
                    // lands just the one who did. A checkpoint with both settings acts as an exit.
                    if (tpl->m_exit)
                        startLanding(nullptr, 1);
                    else
                        startLanding(player, 0);
                }
                m_touching[i] = 1;
            } else {
                m_touching[i] = 0;
            }
        }
    }
}

// What is tested depends on the mode, but in both the player must be alive, and the current actor
// and the shooter-mode actor must each be detectable for this checkpoint.
bool Bor_ShooterCheckPointComponent::isPlayerColliding(Player* player) const {
    if (!player || player->isDead() || !m_actor)
        return false;
    Actor* current = player->getCurrentActorObject();
    if (!shooterSeesDetectable(current, m_actor))
        return false;
    Actor* shooter = DynamicCast<Actor>(player->getActorForMode(ShooterMode, 1).getObject());
    if (!shooterSeesDetectable(shooter, m_actor))
        return false;
    EventCollide collide;
    if (player->getCurrentGameMode() == PlatformMode) {
        // In platform mode the test is between the player's two actors: the shooter actor is asked
        // for its shape, and the current actor is asked whether it collides with it. The
        // checkpoint's own shape plays no part here.
        EventQueryPhysShape query;
        shooter->onEvent(&query);
        if (!query.getShape())
            return false;
        collide.setShape(query.getShape());
        collide.setPosition(query.getPosition());
        collide.setAngle(query.getAngle());
        current->onEvent(&collide);
        return collide.getCollided() != 0;
    }
    const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate();
    // In shooter mode a checkpoint that is neither switch point nor exit never counts as touched.
    // For the others the checkpoint's shape is tested against the shooter actor, and a missing
    // shape means no contact.
    if (!tpl || !(tpl->m_switchPoint || tpl->m_exit))
        return false;
    const ShapeComponent* shape = m_actor->GetComponent<ShapeComponent>();
    PhysShape* phys = shape ? shape->getCurrentShapeMutable() : nullptr;
    if (!phys)
        return false;
    collide.setShape(phys);
    collide.setPosition(m_actor->get2DPos());
    collide.setAngle(m_actor->getAngle());
    shooter->onEvent(&collide);
    return collide.getCollided() != 0;
}

// Sends a landing request to the shooter actors. With allPlayers set the player argument is
// ignored, and each active player who has a shooter actor gets its own position from
// getPlayerSpawnPos.
void Bor_ShooterCheckPointComponent::startLanding(Player* player, int allPlayers) {
    GameManager* game = GameManager::instance();
    if (!game || !m_actor)
        return;
    if (allPlayers) {
        const Bor_ShooterGameModeController* shooter = getShooterController();
        if (!shooter || !shooter->isActive())
            return;
        for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
            Player* p = game->getPlayer(i);
            if (!p || !p->isActive())
                continue;
            Actor* flyer = DynamicCast<Actor>(p->getActorForMode(ShooterMode, 1).getObject());
            if (!flyer)
                continue;
            Bor_EventShooterLandingRequested landing;
            landing.setSender(m_actor->getRef());
            landing.m_position = getPlayerSpawnPos(i);
            flyer->onEvent(&landing);
        }
        return;
    }
    if (!player || !player->isActive())
        return;
    // The base version is named on purpose: the override could answer with the view edge or a
    // stored height, while a single landing needs the linked position.
    const Vec2d spawn = CheckpointComponent::getPlayerSpawnPos(player->getIndex());
    const Bor_ShooterCheckPointComponent_Template* tpl = getShooterTemplate();
    // A position equal to the checkpoint's own means that there is no separate place to land. At a
    // switch point the player then changes to platform mode at once, without a landing request.
    if (spawn == m_actor->get2DPos() && tpl && tpl->m_switchPoint) {
        game->changePlayerGameMode(player, PlatformMode, 1);
        return;
    }
    if (Actor* flyer = DynamicCast<Actor>(player->getActorForMode(ShooterMode, 1).getObject())) {
        Bor_EventShooterLandingRequested landing;
        landing.setSender(m_actor->getRef());
        landing.m_position = spawn;
        flyer->onEvent(&landing);
    }
}

} // namespace ZOK
