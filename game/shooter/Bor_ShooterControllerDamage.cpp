// The shooter player's hits, death and revive.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/physics/PolyLineUtils.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/shooter/Bor_ShooterCheckPointComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// Turns stims and damage into lost hit points, state changes and pushes added to the physics
// component's force. A punch passes through the filters of processHitStim, which then calls
// receiveDamage and bounceBackFromHit. Punches are screened by the immunity time and kind that
// receiveDamage and die set, while bounce stims and solid stims skip that test. A vacuum stim only
// records distance and enemy. The dead flag is raised by die and lowered by revive, so a joining
// player must be revived before he is killed into his starting state.
Vec2d damageUnit(const Vec2d& v) {
    const f32 n = std::sqrt(v.x * v.x + v.y * v.y);
    // A length of 1e-6 or less gives zero instead of a division by almost nothing, and a zero
    // direction later means no push.
    return n > 1e-6f ? v * (1.f / n) : Vec2d(0.f, 0.f);
}

Bor_Player* borRecord(u32 index) {
    Bor_GameManager* game = Bor_GameManager::get();
    return game ? game->getBorPlayer(index) : nullptr;
}

f32 damageDot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }

} // namespace

// Does not test immunity itself, so the caller must. The immunity starts even when no player
// record is found, but hit points and state then stay as they were.
void Bor_ShooterControllerComponent::receiveDamage(int amount) {
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    m_immunityTime = tpl ? tpl->m_immunityTimeDamage : 1.f;
    m_immunityKind = 1;
    Bor_GameManager* game = Bor_GameManager::get();
    Bor_Player* player = game ? game->getBorPlayer(getPlayerIndex()) : nullptr;
    if (!player)
        return;
    player->addHitPoints(-amount, 0, 0);
    player->m_hurtInLevel = 1;
    m_machine.changeState(STATE_HIT);
}

// The immunity is renewed even when he is already dead. Kind 0 makes processHitStim drop punches
// entirely while it runs, where kind 1 still lets them push.
void Bor_ShooterControllerComponent::die() {
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    m_immunityTime = tpl ? tpl->m_immunityTimeDamage : 1.f;
    m_immunityKind = 0;
    if (m_dead)
        return;
    GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    if (player && player->isActive()) {
        if (Bor_Player* bor = borRecord(getPlayerIndex()))
            bor->addHitPoints(-bor->m_hitPoints, 0, 0);
        // Emptying the hit points need not kill: if the record still reports a living player, no
        // state changes and m_dead stays 0.
        if (!player->isDead()) {
            // The record keeps the player alive: back to the checkpoint when
            // he left the view.
            if (checkOutOfScreen(0.f))
                game->resetToLastCheckpoint();
            return;
        }
    }
    const Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController();
    if (!mode || mode->isAllPlayerDead()) {
        m_machine.changeState(STATE_DEATH);
    } else {
        m_machine.changeState(STATE_BUBBLE);
        m_vacuum.reset(1);
    }
    // Raised after the state request, so whatever changeState runs at once still reads the old
    // value.
    m_dead = 1;
}

// Leaves the state machine and the immunity alone; a caller that needs another state must request
// it.
void Bor_ShooterControllerComponent::revive() {
    if (!m_dead)
        return;
    GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    if (player && player->isActive())
        if (Bor_Player* bor = borRecord(getPlayerIndex()))
            bor->revive();
    if (m_actor)
        m_actor->setActorFlag(Actor::ActorFlag_DrawDisabled, false);
    if (StickToPolylinePhysComponent* mover = getCharacterPhys()) {
        mover->setDisabled(0);
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    m_dead = 0;
    m_caughtByEnemy = 0;
}

// Adds to the force already present, so several hits in a frame sum up. With a factor of 100,
// direction (0, 1) turns force (5, 0) into (5, 100).
void Bor_ShooterControllerComponent::bounceBackFromHit(const Vec2d& dir, int alternative) {
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    mover->setForce(mover->getForce() + dir * (alternative ? tpl->m_bounceForceAlt : tpl->m_bounceForce));
}

Vec2d Bor_ShooterControllerComponent::getUndeadActorPos() const {
    const GameManager* game = GameManager::instance();
    if (!game)
        return Vec2d(0.f, 0.f);
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        // A living player without an actor object is passed over and the search goes on.
        if (const Actor* actor = player->getCurrentActorObject())
            return actor->get2DPos();
    }
    return Vec2d(0.f, 0.f);
}

void Bor_ShooterControllerComponent::processHitStim(PunchStim* stim) {
    if (!stim || !m_actor)
        return;
    const ObjectRef sender = stim->getSender();
    // 1.
    if (sender == m_actor->getRef())
        return;
    if (m_lastSpatActor.isValid() && m_spatProtectionTime > 0.f && ActorRef(sender) == m_lastSpatActor)
        return;
    // 2.
    if (stim->m_receiveHitType != 6 && m_vacuum.isVacuumedActor(ActorRef(sender)))
        return;
    // 3.
    int hurts = 0;
    if (!AIUtils::isEnemyHit(stim, getFaction(), &hurts))
        return;
    // 4.
    GameManager* game = GameManager::instance();
    Player* player = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    // Read before receiveDamage starts a new immunity, so the hit that hurts still gets its own
    // bounce.
    const bool skip = (player && player->isDead()) || m_immunityTime > 0.f;
    if (skip && m_immunityKind == 0)
        return;
    // 5.
    if (hurts && !skip)
        receiveDamage(1);
    // 6. At most one bounce per burst while immune.
    const u32 frame = FrameClock::main().getFrameCount();
    // After a stim recorded on frame 10, those on 10 and 11 count as recent and 12 does not. The
    // value 0xFFFFFFFF is excluded because adding 1 wraps to 0, which would make frame 0 look
    // recent.
    const bool recent = m_lastStimFrame != 0xFFFFFFFFu && (frame == m_lastStimFrame || frame == m_lastStimFrame + 1);
    if (skip && recent)
        return;
    // Stims that do not hurt are recorded too, since the test for hurts comes after.
    m_lastStimFrame = frame;
    // 7.
    if (!hurts)
        return;
    // 8.
    Actor* senderActor = DynamicCast<Actor>(sender.getObject());
    if (senderActor) {
        EventHitSuccessful hit;
        hit.setSender(m_actor->getRef());
        hit.setFlag(1);
        senderActor->onEvent(&hit);
    }
    // 9.
    const Vec2d me = m_actor->get2DPos();
    Vec2d d = senderActor ? damageUnit(me - senderActor->get2DPos()) : Vec2d(0.f, 0.f);
    if (stim->getContactCount() != 0) {
        const SCollidableContact& contact = stim->getContact(0);
        d = damageUnit(me - contact.m_contactPoint);
    }
    // Keeps the direction away from the contact or sender, because the edge normal may replace d
    // while step 10 still needs it.
    const Vec2d before = d;
    if (stim->getContactCount() != 0) {
        const SCollidableContact& contact = stim->getContact(0);
        if (contact.m_edgeIndex != PhysNoEdge) {
            PolyLine* polyline = nullptr;
            const PolyLineEdge* edge = nullptr;
            PolyLineUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
            if (edge) {
                const Vec2d e = edge->getDirection();
                // The edge direction turned a quarter counterclockwise: an edge along (1, 0)
                // pushes towards (0, 1).
                d = Vec2d(-e.y, e.x);
            }
        }
    }
    // 10.
    const Vec2d prev = stim->getPrevPos();
    // A previous position of exactly (0, 0) counts as none, so the stim is taken as still.
    const Vec2d m = (prev.x == 0.f && prev.y == 0.f) ? Vec2d(0.f, 0.f) : stim->getPos() - prev;
    const bool moving = std::fabs(m.x) > 0.02f || std::fabs(m.y) > 0.02f;
    // A stim moving the way the push points would drive him along its own path, so he is pushed
    // sideways instead, to the side he is on. Motion (1, 0) with before (0.8, 0.6) gives side (0,
    // 1) and a dot of 0.6, so d is (0, 1); with before (0.8, -0.6) it is (0, -1).
    if (moving && damageDot(m, d) > 0.f) {
        const Vec2d mu = damageUnit(m);
        const Vec2d side(-mu.y, mu.x);
        d = damageDot(side, before) >= 0.f ? side : side * -1.f;
    } else if (stim->m_radial) {
        // Drops the edge normal for a radial stim, unless the sideways case above applied.
        d = before;
    }
    // 11.
    bounceBackFromHit(d, 0);
}

void Bor_ShooterControllerComponent::processVacuumStim(VacuumStim* stim) {
    if (!stim || !m_actor)
        return;
    const ObjectRef sender = stim->getSender();
    if (sender == m_actor->getRef())
        return;
    const Actor* enemy = DynamicCast<Actor>(sender.getObject());
    if (!enemy)
        return;
    int hostile = 0;
    if (!AIUtils::isEnemy(AIUtils::getFaction(enemy), getFaction(), &hostile) || !hostile)
        return;
    const f32 range = stim->m_outlineLength;
    if (range > 0.f) {
        const Vec2d d = m_actor->get2DPos() - enemy->get2DPos();
        const f32 ratio = std::sqrt(d.x * d.x + d.y * d.y) / range;
        // Capped at 1: with range 4, distance 3 gives 0.75 and distance 6 gives 1. A later stim in
        // the same frame overwrites ratio and enemy.
        m_distanceRatio = ratio < 1.f ? ratio : 1.f;
        m_vacuumingEnemy = ActorRef(enemy->getRef());
        m_vacuumedThisFrame = 1;
    }
}

void Bor_ShooterControllerComponent::processBounceStim(BounceStim* stim) {
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!stim || !tpl || !mover)
        return;
    // The direction is used at its given length: factor 100 times a stim factor of 0.5 along (0,
    // 1) adds (0, 50).
    mover->setForce(mover->getForce() + stim->m_direction * (tpl->m_bounceStimFactor * stim->m_forceFactor));
}

// A solid stim kills at once.
void Bor_ShooterControllerComponent::processSolidStim(SolidStim* stim) { die(); }

void Bor_ShooterControllerComponent::processPlayerActivationChanged(Event* event) {
    EventPlayerActivationChanged* changed = DynamicCast<EventPlayerActivationChanged>(event);
    GameManager* game = GameManager::instance();
    Player* mine = game ? game->getPlayer(getPlayerIndex()) : nullptr;
    if (!changed || !mine || changed->m_player != mine)
        return;
    // Cleared on deactivation as well, so the flag does not outlast the player's leaving.
    m_joining = 0;
    const Bor_ShooterGameModeController* mode = Bor_ShooterCheckPointComponent::getShooterController();
    if (mine->isActive() && isPlayerInShooterMode() && mode && mode->isActive()) {
        // A player joining a running shooter section starts as a bubble (or
        // dead when nobody lives).
        m_joining = 1;
        // Must precede die, which returns early while m_dead is set and would then choose no
        // starting state.
        revive();
        if (!m_modeEntered)
            initialize();
        die();
    }
}

} // namespace ZOK
