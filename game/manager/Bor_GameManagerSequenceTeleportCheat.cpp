/*
 * Carries out a delayed checkpoint teleport as a small state machine, advanced by one state at
 * most per update. start() only records the target and arms the first state; update() then does
 * the work. The fade and the prefetch view are set up together, and the wait ends when the screen
 * is black and the area is loaded or the time has run out. The move and the fade-in follow in
 * separate updates, and stop() is the common exit that gives the view back.
 */
#include "game/manager/Bor_GameManagerSequenceTeleportCheat.h"

#include "core/Assert.h"
#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/boot/CheatManager.h"
#include "engine/camera/View.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/CheckpointComponent.h"

namespace ZOK {

typedef Bor_GameManagerSequenceTeleportCheat TeleportSeq;

// The index arithmetic is left to getCheckpointFromIndex: from a current checkpoint of index 4,
// target 1 asks for 5 and target 2 for 3. With no current checkpoint the map's first one is the
// starting point, so target 1 then asks for the index after the first, not for the first itself.
Actor* getTargetCheckpoint(u32 target) {
    GameManager* game = GameManager::instance();
    if (!game)
        return nullptr;
    const ObjectRef map = game->getCurrentMap();
    switch (target) {
    case 1:
    case 2: {
        Actor* from = game->getCurrentCheckpoint();
        if (!from)
            from = game->getFirstCheckpoint(map);
        const CheckpointComponent* component = from ? from->GetComponent<CheckpointComponent>() : nullptr;
        if (!component)
            return nullptr;
        // Backward from index 0 reads as the highest index: the wrap-around.
        return target == 1 ? game->getCheckpointFromIndex(map, component->getIndex() + 1, 1)
                           : game->getCheckpointFromIndex(map, component->getIndex() - 1, 0);
    }
    case 3:
        return game->getFirstCheckpoint(map);
    case 4:
        return game->getCurrentCheckpoint();
    default:
        return nullptr;
    }
}

const char* TeleportSeq::stateName(State state) {
    switch (state) {
    case Idle:
        return "Idle";
    case StartFadeOut:
        return "StartFadeOut";
    case WaitFadeOut:
        return "WaitFadeOut";
    case StartFadeIn:
        return "StartFadeIn";
    case WaitFadeIn:
        return "WaitFadeIn";
    }
    return "Unknown";
}

void TeleportSeq::start(u32 target) {
    m_target = target;
    m_state = StartFadeOut;
    m_timer = 0.f;
    m_finished = 0;
    ++m_startCount;
}

// The manager is checked here once for the whole step, which is why the two helper updates use
// Bor_GameManager::get() without testing it again.
void TeleportSeq::update(f32 dt) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game)
        return;
    switch (m_state) {
    case StartFadeOut:
        updateStartFadeOut();
        break;
    case WaitFadeOut:
        updateWaitFadeOut(dt);
        break;
    case StartFadeIn:
        game->stopFade(0);
        m_state = WaitFadeIn;
        break;
    case WaitFadeIn:
        if (game->isFadeInFinished())
            stop();
        break;
    case Idle:
        break;
    }
}

// Runs for one update only. When no checkpoint is found the view stays inactive, which
// updateWaitFadeOut takes as nothing to wait for, so the teleport still goes ahead once the screen
// is black.
void TeleportSeq::updateStartFadeOut() {
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    game->startFade(config ? config->m_teleportCheatFade : GameIds::DefaultFade, 0);
    if (!m_prefetch.getView())
        if (View* view = View::createView("Bor_GameManagerSequenceTeleportCheat", 0, 1)) {
            m_prefetch.setView(view);
            // Until a destination is known the view looks at nothing.
            view->setActive(0);
        }
    if (Actor* checkpoint = getTargetCheckpoint(m_target))
        if (View* view = m_prefetch.getView()) {
            // The relative box is moved to the checkpoint's position: a local box from (-1, -1) to
            // (1, 1) at (10, 5) becomes (9, 4) to (11, 6).
            const Vec2d at = checkpoint->get2DPos();
            const AABB& local = checkpoint->getRelativeAABB();
            const AABB box(local.getMin() + at, local.getMax() + at);
            view->setTargetAABB(Bor_SequencePrefetch::widenForDepth(box, checkpoint->getDepth()));
            view->setActive(1);
        }
    m_timer = 0.f;
    m_state = WaitFadeOut;
}

void TeleportSeq::updateWaitFadeOut(f32 dt) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game->isFadeOutFinished())
        return;
    // The null test must come before isActive(). The timer is tested before it grows, so with
    // steps of 0.5 s twenty updates wait and the twenty-first passes.
    bool ready = !m_prefetch.getView() || !m_prefetch.getView()->isActive() || m_timer >= MaxLoadWait;
    if (!ready) {
        const WorldManager* worlds = WorldManager::instance();
        World* world = worlds ? DynamicCast<World>(worlds->getCurrentWorld().getObject()) : nullptr;
        ready = !world || world->isPhysicalReady(*m_prefetch.getView());
    }
    if (!ready) {
        // Reached only after the fade-out has finished, so the length of the fade never eats into
        // the load wait.
        m_timer += dt;
        return;
    }
    teleport();
    m_state = StartFadeIn;
}

void TeleportSeq::teleport() const {
    GameManagerCheatServices game; // forwards to the game manager
    CheatManager::teleportOn(game, m_target);
}

// The prefetch view is held until here, through the teleport and the fade-in, not just until the
// area is ready.
void TeleportSeq::stop() {
    m_prefetch.release();
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->stopFade(1);
    m_finished = 1;
    m_state = Idle;
}

} // namespace ZOK
