/*
 * Plays a death and decides what comes after it. Animation markers arrive in onEvent as flags;
 * update uses them to spawn the effect and request the restore, while checkStateChange uses them
 * to leave for the soul or idle state. Both share one cached answer about other live players, so
 * they cannot choose the soul and the restore in the same death. Whoever starts a soul's final
 * death must set its two flags before entry, because onExit clears them.
 */
#include "game/player/states/Bor_PCStateDeath.h"

#include <algorithm>

#include "core/Assert.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

constexpr u32 NoPlayer = 0xFFFFFFFFu;

// The box must not be inverted, since std::clamp requires min <= max; getScreenAABBCropped ensures
// that for its boxes.
Vec2d clampInto(const Vec2d& p, const AABB& box) {
    return Vec2d(std::clamp(p.x, box.getMin().x, box.getMax().x), std::clamp(p.y, box.getMin().y, box.getMax().y));
}

// onEnter sends 1, and checkStateChange sends 0 before handing over to the soul state.
void sendStop(Actor* actor, int stop) {
    if (!actor)
        return;
    EventStopPlayer e;
    e.setSender(actor->getRef());
    e.setStop(stop);
    actor->onEvent(&e);
}

void unregisterCameraSubject(const Actor* actor) {
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "start-up makes the camera director");
    if (CameraControllerManager* cameras = CameraControllerManager::instance(); cameras && actor)
        cameras->unregisterSubject(actor->getRef());
}

bool sequenceRunning() {
    const Bor_GameManager* game = Bor_GameManager::get();
    return game && game->getActiveSequenceCount() != 0;
}

} // namespace

StateDeath::~StateDeath() { destroyFX(); }

// The flag has to be set before the animation is chosen, which is why triggerDeath sets it ahead
// of the change of state.
StringID StateDeath::getAnimAction() const { return m_fromDeadSoul ? StringID(SoulDeathAction) : StringID("DEATH"); }

// Negative margins narrow the box. For a camera from 0 to 10 with both side margins at -6, the
// edges cross at 6 and 4 and both become 5, so the result can still be clamped into.
bool StateDeath::getScreenAABBCropped(const Margin& margin, AABB& out) const {
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    AABB camera;
    if (!cameras || !m_actor || !cameras->getAABB(m_actor->getDepth(), camera))
        return false;
    Vec2d lo(camera.getMin().x - margin.m_left, camera.getMin().y - margin.m_bottom);
    Vec2d hi(camera.getMax().x + margin.m_right, camera.getMax().y + margin.m_top);
    if (lo.x >= hi.x)
        lo.x = hi.x = (camera.getMin().x + camera.getMax().x) * 0.5f;
    if (lo.y >= hi.y)
        lo.y = hi.y = (camera.getMin().y + camera.getMax().y) * 0.5f;
    out = AABB(lo, hi);
    return true;
}

// Clears what belongs to one death: the markers and the cached answer. m_fromDeadSoul and
// m_finalDeath are left alone, as they were set for this very entry.
void StateDeath::onEnter() {
    // 1.
    Bor_State::onEnter();
    // 2.
    m_soulMarker = m_restoreMarker = m_fxMarker = false;
    m_otherLivePlayers = -1;
    // 3.
    sendStop(m_actor, 1);
    // 4.
    if (m_owner)
        m_owner->setStance(Hero::Stance_Stand);
    unregisterCameraSubject(m_actor);
    // 5.
    spawnOffscreenFX();
    // 6.
    if (m_finalDeath && m_owner && m_owner->getPlayerIndex() != NoPlayer)
        if (Bor_GameManager* game = Bor_GameManager::get())
            if (Bor_Player* record = game->getBorPlayer(m_owner->getPlayerIndex()))
                record->m_dying = 1;
}

// Gives null without a valid spawner. Each spawned effect is remembered in m_spawnedFx so that
// destroyFX can find it.
Actor* StateDeath::spawnDeathActor(const Vec3d& pos) {
    if (!m_owner || !m_actor)
        return nullptr;
    Actor* fx =
        m_owner->m_deathSpawner.isValid() ? m_owner->m_deathSpawner.getSpawnee(m_actor->getScene(), pos, 0.f) : nullptr;
    if (!fx)
        return nullptr;
    fx->setStartFlipped(m_actor->isFlipped());
    fx->setFlipped(m_actor->isFlipped());
    fx->loadResources();
    m_spawnedFx.push_back(ActorRef(fx));
    return fx;
}

void StateDeath::spawnOffscreenFX() {
    // Cleared first, so that a death on screen leaves it invalid; that is what turns off
    // updateOffscreenFX and bringToScreenEdge.
    m_offscreenFx = ActorRef();
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    AABB box;
    if (!tpl || !m_actor || !getScreenAABBCropped(tpl->m_screenMarginB, box))
        return;
    // A hero its camera subject shows needs no marker.
    if (c->m_cameraSubject && c->m_cameraSubject->getAABB().checkOverlap(box))
        return;
    // The hero is moved to the edge only if the effect was spawned; otherwise he stays where he
    // died.
    const Vec2d at = clampInto(m_actor->get2DPos(), box);
    if (Actor* fx = spawnDeathActor(Vec3d(at.x, at.y, m_actor->getDepth()))) {
        m_offscreenFx = ActorRef(fx);
        m_actor->set2DPos(at);
    }
}

// The answer holds until the next entry, even if another player dies or leaves the screen in the
// meantime.
i32 StateDeath::otherLivePlayers() {
    // While the camera limits are active only the players on screen count.
    if (m_otherLivePlayers == -1 && m_owner)
        m_otherLivePlayers =
            (m_owner->m_cameraLimiterActive ? m_owner->hasOtherLivePlayerOnscreen() : m_owner->hasOtherLivePlayer())
                ? 1
                : 0;
    return m_otherLivePlayers;
}

void StateDeath::update(f32) {
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    // 1.
    if (m_fxMarker) {
        // The marker is used up even when there is nothing to spawn, so it is not retried on later
        // updates.
        if (tpl && !tpl->m_deathActorPath.isEmpty() && m_actor)
            spawnDeathActor(m_actor->getPos());
        m_fxMarker = false;
    }
    // 2. Another live player keeps the marker set: the soul comes instead.
    if (m_restoreMarker && !sequenceRunning() && otherLivePlayers() == 0) {
        // The marker stays set while a sequence runs, so the request waits for its end. Clearing
        // it afterwards keeps the request to one per marker.
        Bor_GameManager* game = Bor_GameManager::get();
        ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
        if (game && m_actor)
            game->triggerRestoreDeath(m_actor->getRef());
        m_restoreMarker = false;
    }
    // 3.
    updateOffscreenFX();
    bringToScreenEdge();
}

void StateDeath::updateOffscreenFX() {
    Actor* fx = m_offscreenFx.getActor();
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    AABB box;
    if (!fx || !tpl || !getScreenAABBCropped(tpl->m_screenMarginB, box))
        return;
    // Clamps the effect's initial position, not its current one, so it returns when the view does.
    // Started at x 20 with a box ending at 15 it sits at 15; once the box reaches 25 it is back at
    // 20.
    fx->set2DPos(clampInto(fx->getWorldInitialPos().truncateTo2D(), box));
}

void StateDeath::bringToScreenEdge() {
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    AABB box;
    if (!m_offscreenFx.isValid() || !tpl || !m_actor || !getScreenAABBCropped(tpl->m_screenMarginA, box))
        return;
    const Vec2d p = m_actor->get2DPos();
    const Vec2d c = clampInto(p, box);
    // Moves a share of the remaining gap per update. With a fraction of 0.25, a hero at 20 whose
    // nearest point is 16 goes to 19. Inside the box the gap is zero and he stays put.
    m_actor->set2DPos(p + (c - p) * tpl->m_deathScreenSlideFraction);
}

bool StateDeath::checkStateChange(f32) {
    Hero* c = m_owner;
    if (!c)
        return false;
    // 1.
    const bool finished = isCurrentAnimFinished();
    // 2.
    if (m_finalDeath && finished) {
        // Tested ahead of the soul branch, which a finished animation would also enter, turning a
        // soul that has timed out into a soul again.
        m_finalDeath = false;
        unregisterCameraSubject(m_actor);
        Bor_GameManager* game = Bor_GameManager::get();
        ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
        // The base operation toggles the slot's activation; restoring 0 on
        // an active player deactivates it.
        if (game && c->getPlayerIndex() != NoPlayer)
            game->changePlayerActivation(c->getPlayerIndex(), 0);
        c->changeState(&c->m_stateIdle);
        return true;
    }
    // 3.
    if (m_soulMarker || finished) {
        // Used up whatever the answer. If nobody else lives, the state simply stays, and later
        // checks of a finished animation get the same cached answer.
        m_soulMarker = false;
        if (otherLivePlayers() != 0) {
            sendStop(m_actor, 0);
            c->changeState(&c->m_stateDeadSoul);
            return true;
        }
    }
    // 4. Without another live player the game restores the level.
    return false;
}

// Only records the markers. The soul marker is ignored in a soul's own death, which must not lead
// back to the soul state.
void StateDeath::onEvent(Event* event) {
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker)
        return;
    const u32 id = marker->m_name.getId();
    if (id == SoulMarker && !m_fromDeadSoul)
        m_soulMarker = true;
    else if (id == RestoreMarker)
        m_restoreMarker = true;
    else if (id == FxMarker)
        m_fxMarker = true;
}

// Without this reset the next ordinary death would play the soul's animation and count as final.
// The spawned effects are not removed here.
void StateDeath::onExit() {
    m_fromDeadSoul = false;
    m_finalDeath = false;
    if (m_owner)
        m_owner->resetDeath();
}

// Effects that are already gone no longer resolve and are skipped.
void StateDeath::destroyFX() {
    for (const ActorRef& ref : m_spawnedFx)
        if (Actor* fx = ref.getActor())
            fx->requestDestruction();
    m_spawnedFx.clear();
}

} // namespace ZOK
