/*
 * Handles a guardian's hits, health, death and the pieces it scatters. Hits reach processHit,
 * which hands a strong one to the simple mind's receive-hit behaviour and lets the others take
 * health at once, through receiveHit and, at 0, startDeath. Update runs down the cooldown that
 * processHit tests and, once health is 0, spawns pieces until the spawn duration is used up. The
 * maximum health is worked out on loading and again at each player activation change.
 * onActorLoaded has to come first, since it registers the events and declares the piece generator.
 */
#include "game/shooter/Bor_ShooterGardianAIComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_AIShooterVacuumBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_ShooterGardianAIComponent Gardian;

Bor_ShooterGardianAIComponent_Template::Bor_ShooterGardianAIComponent_Template() : m_pieceAngle(0.f, MTH_PI) {}

// The base's fields come first and these follow without names, so the order of the lines is the
// data format; moving one would put existing values into the wrong fields.
void Bor_ShooterGardianAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SimpleAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_strongHitLevel);
    serializer->Serialize(nullptr, m_healthPerExtraPlayer);
    serializer->Serialize(nullptr, m_deathPiece);
    serializer->Serialize(nullptr, m_pieceCount);
    serializer->Serialize(nullptr, m_spawnDuration);
    serializer->Serialize(nullptr, m_pieceDistance);
    serializer->Serialize(nullptr, m_pieceAngle);
}

ActorComponent* Bor_ShooterGardianAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Gardian();
}

u32 Bor_ShooterGardianAIComponent_Template::getComponentClassCRC() const { return Gardian::GetClassCRCStatic(); }

const Bor_ShooterGardianAIComponent_Template* Gardian::getGardianTemplate() const {
    return DynamicCast<Bor_ShooterGardianAIComponent_Template>(m_template);
}

Gardian::~Bor_ShooterGardianAIComponent() {
    // The event manager was given this pointer, so it has to be taken back before the component
    // goes. The flag skips this for a component that never registered.
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayerActivationChanged::GetClassCRCStatic(), this);
}

void Gardian::onActorLoaded(Pickable::HotReloadType type) {
    Bor_SimpleAIComponent::onActorLoaded(type);
    if (m_actor) {
        m_actor->registerEvent(Bor_EventShooterInvulnerableActor::GetClassCRCStatic(), this);
        // Weak shots are taken even without a receive-hit behaviour.
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    }
    m_vacuumBehavior = DynamicCast<Bor_AIShooterVacuumBehavior>(m_defaultBehavior);
    if (m_vacuumBehavior && m_actor)
        m_actor->registerEvent(Bor_EventShooterVacuumBhvChangeState::GetClassCRCStatic(), this);
    // Loading can happen again on a hot reload; the flag keeps the component from registering
    // twice.
    if (!m_listening)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventPlayerActivationChanged::GetClassCRCStatic(), this);
            m_listening = 1;
        }
    const Bor_ShooterGardianAIComponent_Template* tpl = getGardianTemplate();
    // The maximum starts as the one-player health, so that the call below has an old maximum to
    // measure the current health against.
    m_maxHealth = tpl ? tpl->m_health : m_health;
    updateMultiPlayerHealth();
    if (tpl && !tpl->m_deathPiece.isEmpty() && m_actor) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_pieceGenerator, tpl->m_deathPiece);
    }
    m_deathTimer = m_nextPieceTime = m_lastRandomDelay = 0.f;
}

void Gardian::onCheckpointLoaded() {
    Bor_SimpleAIComponent::onCheckpointLoaded();
    setBehavior(m_defaultBehavior, 0);
}

// The current health is scaled by the new maximum over the old one, with fractions cut off. With a
// base of 10 and a factor of 1, a second player raises the maximum to 20 and a health of 5 to 10;
// when that player leaves, 10 of 20 becomes 5 of 10 again. A health of 0 stays 0, so a player
// change does not revive a dead guardian.
void Gardian::updateMultiPlayerHealth() {
    const Bor_ShooterGardianAIComponent_Template* tpl = getGardianTemplate();
    if (!tpl)
        return;
    const GameManager* game = GameManager::instance();
    const i32 players = game ? i32(game->getNumActivePlayers()) : 1;
    const i32 base = tpl->m_health;
    const i32 extra = std::max(players - 1, 0);
    const i32 newMax = base + i32(f32(extra) * f32(base) * tpl->m_healthPerExtraPlayer);
    // A base health of 0 keeps the health: there is no proportion to keep.
    if (m_maxHealth != 0)
        m_health = i32(f32(newMax) * f32(m_health) / f32(m_maxHealth));
    // Stored last, because the scaling above still needs the old maximum.
    m_maxHealth = newMax;
}

void Gardian::onEvent(Event* event) {
    Bor_SimpleAIComponent::onEvent(event);
    if (!event)
        return;
    if (HitStim* stim = DynamicCast<HitStim>(event)) {
        if (!m_receiveHitBehavior) // the base passes hits on only with one
            processHit(stim);
    } else if (Bor_EventShooterVacuumBhvChangeState* change =
                   DynamicCast<Bor_EventShooterVacuumBhvChangeState>(event)) {
        if (m_vacuumBehavior)
            m_vacuumBehavior->processEvtChangeState(change->m_state);
    } else if (Bor_EventShooterInvulnerableActor* invulnerable =
                   DynamicCast<Bor_EventShooterInvulnerableActor>(event)) {
        m_invulnerable = invulnerable->m_invulnerable ? 1 : 0;
    } else if (DynamicCast<EventPlayerActivationChanged>(event)) {
        updateMultiPlayerHealth();
    }
}

void Gardian::acknowledge(const HitStim* stim) const {
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful success;
        if (m_actor)
            success.setSender(m_actor->getRef());
        success.setFlag(1);
        sender->onEvent(&success);
    }
}

int Gardian::isShotIgnoredByGround(const HitStim* stim) const {
    // Contacts without an edge or a polyline are passed over. If contact 0 has no edge and contact
    // 1 lies on ground of hurt level 2, the shot is ignored and contact 2 is not looked at. A shot
    // with no usable contact counts.
    for (u32 i = 0; i < stim->getContactCount(); ++i) {
        const SCollidableContact& contact = stim->getContact(i);
        if (contact.m_edgeIndex == PhysNoEdge)
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(contact.m_collidable, contact.m_edgeIndex, polyline, edge);
        if (!polyline || !edge)
            continue;
        // The first contact that remains decides alone.
        const Bor_GameMaterial_Template* material =
            DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()));
        return material && (material->getHurtLevel() >= 2 || material->isGuardianHit()) ? 1 : 0;
    }
    return 0;
}

void Gardian::processHit(HitStim* stim) {
    const Bor_ShooterGardianAIComponent_Template* tpl = getGardianTemplate();
    if (!stim || !tpl || !m_actor)
        return;
    if (m_actor && stim->getSender() == m_actor->getRef())
        return;
    const bool inReceiveHit = m_receiveHitBehavior && m_currentBehavior == m_receiveHitBehavior;
    // Tested before the cooldown, so an earlier weak shot does not hold back a strong one. While
    // the receive-hit behaviour is already running, or when there is none, a strong shot falls
    // through and is handled like a weak one.
    if (stim->getLevel() >= tpl->m_strongHitLevel && !inReceiveHit && m_receiveHitBehavior) {
        Bor_SimpleAIComponent::processHit(stim);
        m_hitCooldown = HitCooldown;
        if (m_invulnerable)
            acknowledge(stim);
        return;
    }
    // The one timer blocks only the last attacker. If A hits at 0 s, its shot at 0.2 s is dropped
    // with 0.15 s left, while a shot from B at that moment goes on and restarts the 0.35 s.
    if (stim->getSender() == m_lastHitSender.getObjectRef() && m_hitCooldown != 0.f)
        return;
    if (!inReceiveHit && isShotIgnoredByGround(stim))
        return;
    m_timeSinceHit = 0.f;
    m_hitCooldown = HitCooldown;
    receiveHit(stim, 1, 0);
    if (m_health <= 0)
        startDeath();
    acknowledge(stim);
    if (m_fxControllerComponent) {
        const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                 m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
    }
}

// The caller's last two arguments are ignored: the level decides the damage, or there is none
// while invulnerable, and the base handles the hit in both cases.
void Gardian::receiveHit(HitStim* stim, int, u32) { Bor_AIComponent::receiveHit(stim, m_invulnerable ? 0 : 1, 0); }

void Gardian::startDeath() {
    if (m_actor) {
        // The guardian leaves its parent for good, at once.
        m_actor->clearBinds(1);
        ObjBinding* own = m_actor->getBinding();
        // Read before the unbinding, because the parent is needed afterwards to carry out its
        // pending removal.
        const ObjectRef parent = own->getParent();
        own->unbindFromParent();
        if (ObjBinding* parentBinding = ObjBinding::getBindingFromObj(parent))
            parentBinding->forceRemovePending();
    }
    Bor_SimpleAIComponent::startDeath();
}

void Gardian::Update(f32 dt) {
    Bor_SimpleAIComponent::Update(dt);
    m_timeSinceHit = std::min(m_timeSinceHit + dt, MaxTimeSinceHit);
    // Stops at exactly 0, which the comparison in processHit relies on to let the same attacker
    // through again.
    m_hitCooldown = std::max(m_hitCooldown - dt, 0.f);
    updatePieces(dt);
}

// Pieces around the dead guardian: the first at once, piece k at a random
// moment between k + 0.2 and k + 1 intervals.
void Gardian::updatePieces(f32 dt) {
    const Bor_ShooterGardianAIComponent_Template* tpl = getGardianTemplate();
    if (!tpl || !m_actor || m_health != 0 || !(m_deathTimer < tpl->m_spawnDuration) || !m_pieceGenerator.isValid())
        return;
    m_deathTimer += dt;
    if (m_deathTimer < m_nextPieceTime)
        return;
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 angle = tpl->m_pieceAngle.x + (tpl->m_pieceAngle.y - tpl->m_pieceAngle.x) * seeder.GetFloat();
    const f32 distance = tpl->m_pieceDistance.x + (tpl->m_pieceDistance.y - tpl->m_pieceDistance.x) * seeder.GetFloat();
    const Vec2d offset = Vec2d(std::cos(angle), std::sin(angle)) * distance;
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    const Vec3d at(m_actor->getPos().x + offset.x, m_actor->getPos().y + offset.y, m_actor->getDepth());
    if (Actor* piece = m_pieceGenerator.getSpawnee(scene, at, 0.f)) {
        ++m_piecesSpawned;
        Bor_EventChildLaunch launch;
        launch.setSender(m_actor->getRef());
        launch.m_launchOrigin = m_actor->getPos();
        piece->onEvent(&launch);
    }
    if (tpl->m_pieceCount > 0) {
        const f32 interval = tpl->m_spawnDuration / f32(tpl->m_pieceCount);
        const f32 delay = interval * (0.2f + 0.8f * seeder.GetFloat());
        // Taking the previous random delay back out keeps the delays from adding up, so each piece
        // stays in its own interval. With 2 s and 4 pieces the interval is 0.5 s: the first piece
        // comes at once, the second between 0.6 and 1 s, the third between 1.1 and 1.5 s, the
        // fourth between 1.6 and 2 s.
        m_nextPieceTime += (interval - m_lastRandomDelay) + delay;
        m_lastRandomDelay = delay;
    }
}

void Gardian::updateAnimInput() {
    Bor_SimpleAIComponent::updateAnimInput();
    setAIAnimInputF32(m_animatedComponent, StringID(TimeSinceHitInput), m_timeSinceHit);
}

} // namespace ZOK
