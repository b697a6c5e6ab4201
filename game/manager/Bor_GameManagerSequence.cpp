/*
 * Holds what the manager's transitions share and the short sequences that need no source of their
 * own. A prefetch holder keeps an area loading through either an actor's component or an owned
 * view, and its release undoes whichever is held. The player lookups and the small player list
 * decide who takes part in a run. The sequences below are driven from outside, by update or by a
 * forwarded event, and report their end only through m_finished.
 */
#include "game/manager/Bor_GameManagerSequence.h"

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/screens/Bor_GameScreens.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"

namespace ZOK {

// --- prefetch ---

void Bor_SequencePrefetch::setActor(ObjectRef actor) {
    // Releasing first stops the previous actor's component and also drops a held view, so the two
    // kinds of prefetch do not overlap.
    release();
    m_actor = actor;
    if (const Actor* a = DynamicCast<Actor>(m_actor.getObject()))
        if (AABBPrefetchComponent* prefetch = a->GetComponent<AABBPrefetchComponent>())
            prefetch->forceStart(1);
}

void Bor_SequencePrefetch::setView(View* view) {
    // Without this test, passing the view already held would delete it in release and then
    // activate the deleted object. A null view while only an actor is held also returns here, and
    // the actor stays held.
    if (view == m_view)
        return;
    release();
    m_view = view;
    if (!m_view)
        return;
    m_view->setActive(1);
    World::m_loadResourcesMask = 0xFFFFFFFFu;
}

void Bor_SequencePrefetch::release() {
    // The reference may be valid although its actor is gone; then there is nothing to stop, but
    // the reference is still cleared.
    if (m_actor.isValid()) {
        if (const Actor* a = DynamicCast<Actor>(m_actor.getObject()))
            if (AABBPrefetchComponent* prefetch = a->GetComponent<AABBPrefetchComponent>())
                prefetch->forceStart(0);
        m_actor = ObjectRef();
    }
    if (m_view) {
        m_view->setActive(0);
        // The mask is shared by all views and goes back to a fixed 7, not to the value it had
        // before setView.
        World::m_loadResourcesMask = 7;
        View::deleteView(m_view);
        // Cleared so that a second release, such as the destructor's, does not delete the view
        // again.
        m_view = nullptr;
    }
}

AABB Bor_SequencePrefetch::widenForDepth(const AABB& box, f32 depth) {
    // Depth is negative in front of the plane. A depth of -5 with an extent of (2, 1) gives a
    // growth of (10, 5) on each side, so the box becomes 20 wider and 10 higher.
    const f32 amount = 0.f - depth;
    Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    if (amount < 0.00001f || !camera)
        return box;
    camera->computeDeltaXY();
    const Vec2d extent = camera->getDeltaXY();
    const Vec2d grow(extent.x * amount, extent.y * amount);
    return AABB(box.getMin() - grow, box.getMax() + grow);
}

Bor_Player* getSequencePlayer(u32 index) {
    Bor_GameManager* game = Bor_GameManager::get();
    Bor_Player* player = game ? game->getBorPlayer(index) : nullptr;
    return player && player->isActive() && !player->isDead() ? player : nullptr;
}

Actor* getLivingPlayerActor(u32 slot) {
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_Player* player = game ? game->getBorPlayer(slot) : nullptr;
    // Tests m_dying, where getSequencePlayer tests isDead(), so the two lookups can disagree about
    // the same player.
    if (!player || !player->isActive() || player->m_dying)
        return nullptr;
    return player->getCurrentActorObject();
}

bool Bor_SequencePlayerList::contains(ObjectRef player) const {
    for (u32 i = 0; i < m_count; ++i)
        if (m_players[i] == player)
            return true;
    return false;
}

bool Bor_SequencePlayerList::add(ObjectRef player) {
    // A duplicate and a full list give the same false; a caller that must tell them apart has to
    // ask contains.
    if (contains(player) || m_count >= Capacity)
        return false;
    m_players[m_count++] = player;
    return true;
}

// --- victory ---

void Bor_GameManagerSequenceVictory::setup(const ObjectPath& target, u32 launch0, u32 launch1, u32 launch2,
                                           int returnToWorldMap) {
    m_target = target;
    m_launch[0] = launch0;
    m_launch[1] = launch1;
    m_launch[2] = launch2;
    m_returnToWorldMap = returnToWorldMap;
}

void Bor_GameManagerSequenceVictory::onEvent(Event* event) {
    if (!DynamicCast<Bor_EventSequenceFinished>(event))
        return;
    Bor_GameManager* manager = Bor_GameManager::get();
    ZOK_ASSERT_MSG(manager, "the game's hook object makes the game manager");
    if (manager) {
        if (m_returnToWorldMap) {
            manager->resetToWorldMap(1);
        } else {
            // For a target that is not absolute or has no levels, the map path keeps its default
            // and only the object path names the destination.
            Bor_GameScreen_Gameplay::InitializationParameters parameters;
            // An absolute path starts with its world's root scene file.
            if (m_target.isAbsolute() && m_target.getLevelCount())
                parameters.m_mapPath = Path(m_target.getLevel(0).m_name.cStr());
            parameters.m_objectPath = m_target;
            parameters.m_value1 = i32(m_launch[0]);
            parameters.m_value2 = i32(m_launch[1]);
            // The third launch word is the raw value of an object reference, unlike the first two,
            // which travel as signed integers.
            parameters.m_world = ObjectRef(m_launch[2]);
            manager->postGameScreenChangeByName("Bor_GameScreen_Gameplay", 1, &parameters);
        }
    }
    // Set even without a manager, so the sequence cannot stay listed waiting for a second event.
    m_finished = 1;
}

// --- the sequences with sources of their own ---

// The hidden area: Bor_GameManagerSequenceHiddenArea.cpp.

// The page doors: Bor_GameManagerSequenceChangePage.cpp.

// The star gate: Bor_GameManagerSequenceStargate.cpp.

// The scale doors: Bor_GameManagerSequenceScaleDoor.cpp.

// The time-attack start: Bor_GameManagerSequenceStartTimeAttack.cpp.

// The room change: Bor_GameManagerSequenceChangeRoom.cpp.

void Bor_GameManagerSequenceFadeAndLoadMap::update(f32) {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    // The fade is only polled here; it has to be started elsewhere before this sequence can end.
    if (!game || !game->isFadeOutFinished())
        return;
    m_finished = 1;
    game->loadMapThroughLoadingScreen(m_mapTag);
}

void Bor_GameManagerSequenceFadeAndLoadMap::stop() {
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->stopFade(1);
}

// --- the sequence actors ---

void Bor_GameManagerPlaySeqActor::addActor(ObjectRef scene, ActorRef actor) {
    Entry entry;
    entry.m_scene = scene;
    entry.m_actor = actor;
    m_entries.push_back(entry);
    // Adding an actor rearms a sequence that had finished when its list ran empty.
    m_finished = 0;
}

void Bor_GameManagerPlaySeqActor::unregisterFromScene(const Entry& entry) {
    Actor* actor = entry.m_actor.getActor();
    Scene* scene = DynamicCast<Scene>(entry.m_scene.getObject());
    if (actor && scene)
        scene->unregisterPickable(actor, 1);
}

void Bor_GameManagerPlaySeqActor::update(f32) {
    u32 kept = 0;
    for (u32 i = 0; i < u32(m_entries.size()); ++i) {
        const Actor* actor = m_entries[i].m_actor.getActor();
        // Without a query nothing counts as playing, so the first update unregisters and drops
        // every entry. Kept entries are packed towards the front: if the second of three has
        // ended, the third moves to index 1 and the resize leaves two.
        if (actor && m_playing && m_playing(actor)) {
            m_entries[kept++] = m_entries[i];
            continue;
        }
        // Entry i is still intact here, because kept never exceeds i and earlier moves wrote only
        // to lower places.
        unregisterFromScene(m_entries[i]);
    }
    m_entries.resize(kept);
    if (m_entries.empty())
        m_finished = 1;
}

void Bor_GameManagerPlaySeqActor::stop() {
    // The entries remain and the flag is cleared, so a later update still goes through them and
    // finishes once none plays.
    m_finished = 0;
    for (const Entry& entry : m_entries)
        unregisterFromScene(entry);
}

} // namespace ZOK
