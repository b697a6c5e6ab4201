#include "game/manager/Bor_GameManagerSequence.h"

#include "core/Assert.h"
#include "core/object/IRTTIObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/screens/Bor_GameScreens.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"

namespace ZOK {

// --- prefetch ---

void Bor_SequencePrefetch::setActor(ObjectRef actor) {
    release();
    m_actor = actor;
    if (const Actor* a = DynamicCast<Actor>(m_actor.getObject()))
        if (AABBPrefetchComponent* prefetch = a->GetComponent<AABBPrefetchComponent>())
            prefetch->forceStart(1);
}

void Bor_SequencePrefetch::setView(View* view) {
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
    if (m_actor.isValid()) {
        if (const Actor* a = DynamicCast<Actor>(m_actor.getObject()))
            if (AABBPrefetchComponent* prefetch = a->GetComponent<AABBPrefetchComponent>())
                prefetch->forceStart(0);
        m_actor = ObjectRef();
    }
    if (m_view) {
        m_view->setActive(0);
        World::m_loadResourcesMask = 7;
        View::deleteView(m_view);
        m_view = nullptr;
    }
}

AABB Bor_SequencePrefetch::widenForDepth(const AABB& box, f32 depth) {
    const f32 amount = 0.f - depth;
    Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    if (amount < 0.00001f || !camera)
        return box;
    camera->computeDeltaXY();
    const Vec2d extent = camera->getDeltaXY();
    const Vec2d grow(extent.x * amount, extent.y * amount);
    return AABB(box.getMin() - grow, box.getMax() + grow);
}

bool Bor_SequencePlayerList::contains(ObjectRef player) const {
    for (u32 i = 0; i < m_count; ++i)
        if (m_players[i] == player)
            return true;
    return false;
}

bool Bor_SequencePlayerList::add(ObjectRef player) {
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
            Bor_GameScreen_Gameplay::InitializationParameters parameters;
            // An absolute path starts with its world's root scene file.
            if (m_target.isAbsolute() && m_target.getLevelCount())
                parameters.m_mapPath = Path(m_target.getLevel(0).m_name.cStr());
            parameters.m_objectPath = m_target;
            parameters.m_value1 = i32(m_launch[0]);
            parameters.m_value2 = i32(m_launch[1]);
            parameters.m_world = ObjectRef(m_launch[2]);
            manager->postGameScreenChangeByName("Bor_GameScreen_Gameplay", 1, &parameters);
        }
    }
    m_finished = 1;
}

// --- the sequences that record their start ---

// The hidden area: Bor_GameManagerSequenceHiddenArea.cpp.

// The page doors: Bor_GameManagerSequenceChangePage.cpp.

void Bor_GameManagerSequenceStargate::start(ActorRef gate, const Vec3d& position, f32 speed, f32 waitTime,
                                            f32 startRadius, f32 startAngleStep, f32 startDepthOffset,
                                            f32 approachTimeFactor, const Vec3d& cameraOffset) {
    m_finished = 0;
    m_gate = gate;
    m_position = position;
    m_speed = speed;
    m_waitTime = waitTime;
    m_startRadius = startRadius;
    m_startAngleStep = startAngleStep;
    m_startDepthOffset = startDepthOffset;
    m_approachTimeFactor = approachTimeFactor;
    m_cameraOffset = cameraOffset;
    ++m_startCount;
}

// The scale doors: Bor_GameManagerSequenceScaleDoor.cpp.

void Bor_GameManagerSequenceStartTimeAttack::start(f32 flightDuration) {
    m_finished = 0;
    m_flightDuration = flightDuration;
    ++m_startCount;
}

void Bor_GameManagerSequenceChangeRoom::start(int enterRoom, ObjectRef door) {
    m_finished = 0;
    m_enterRoom = enterRoom;
    m_door = door;
    ++m_startCount;
}

void Bor_GameManagerSequenceReturnTeeth::start(Player* player, Actor* receiver, const Vec3d& offsetA,
                                               const Vec3d& offsetB, const Vec2d& param) {
    m_finished = 0;
    m_player = player;
    m_receiver = receiver;
    m_offsetA = offsetA;
    m_offsetB = offsetB;
    m_param = param;
    ++m_startCount;
}

void Bor_GameManagerSequenceChangePageWithAnim::start(ActorRef door, ActorRef destination, ActorRef checkpoint,
                                                      const StringID& anim, const Vec3d& target) {
    m_finished = 0;
    m_door = door;
    m_destination = destination;
    m_checkpoint = checkpoint;
    m_anim = anim;
    m_target = target;
    ++m_startCount;
}

void Bor_GameManagerSequenceEndGame::start(int value) {
    m_finished = 0;
    m_value = value;
    ++m_startCount;
}

void Bor_GameManagerSequenceWorldMapUnlock::start(const ActorRef& spot) {
    m_finished = 0;
    m_spot = spot;
    m_state = State_Start;
    ++m_startCount;
}

bool Bor_GameManagerSequenceWorldMapUnlock::startOpenPaths() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return false;
    for (u32 i = 0; i < m_justCompletedCount; ++i) {
        const ObjectPath path = game->getWMSpotObjectPath(m_justCompletedTags[i]);
        if (path.isEmpty())
            continue;
        Pickable* object = SceneObjectPathUtils::getObjectFromAbsolutePath(path);
        if (!object)
            return false;
        Bor_EventWMOpenPaths open;
        object->onEvent(&open);
    }
    m_state = State_WaitPaths;
    game->onWorldMapBrizzlesEarned();
    return true;
}

void Bor_GameManagerSequenceWorldMapUnlock::update(f32) {
    if (m_finished)
        return;
    if (m_state == State_Start) {
        if (!startOpenPaths())
            m_finished = 1;
        return;
    }
    Bor_GameManager* game = Bor_GameManager::get();
    bool allOpened = true;
    for (u32 i = 0; game && i < m_justCompletedCount; ++i) {
        const ObjectPath path = game->getWMSpotObjectPath(m_justCompletedTags[i]);
        Pickable* object = path.isEmpty() ? nullptr : SceneObjectPathUtils::getObjectFromAbsolutePath(path);
        if (!object)
            continue;
        Bor_EventFetchWMOpenPaths fetch;
        object->onEvent(&fetch);
        allOpened = allOpened && fetch.m_opened != 0;
    }
    if (allOpened)
        m_finished = 1;
}

void Bor_GameManagerSequenceWorldMapUnlock::setJustCompletedSpot(const StringID& tag, int flag) {
    if (m_justCompletedCount >= MaxJustCompleted)
        return;
    m_justCompletedTags[m_justCompletedCount] = tag;
    m_justCompletedFlags[m_justCompletedCount] = flag;
    ++m_justCompletedCount;
}

bool Bor_GameManagerSequenceWorldMapUnlock::isJustCompletedSpot(const StringID& tag) const {
    for (u32 i = 0; i < m_justCompletedCount; ++i)
        if (m_justCompletedTags[i] == tag)
            return true;
    return false;
}

i32 Bor_GameManagerSequenceWorldMapUnlock::isJustCompletedSpotBWorldOnly(const StringID& tag) const {
    for (u32 i = 0; i < m_justCompletedCount; ++i)
        if (m_justCompletedTags[i] == tag)
            return m_justCompletedFlags[i];
    return 0;
}

void Bor_GameManagerSequenceWorldMapTeleport::start(const ActorRef& from, const ActorRef& to) {
    m_finished = 0;
    m_from = from;
    m_to = to;
    ++m_startCount;
}

// --- the sequence actors ---

void Bor_GameManagerPlaySeqActor::addActor(ObjectRef scene, ActorRef actor) {
    Entry entry;
    entry.m_scene = scene;
    entry.m_actor = actor;
    m_entries.push_back(entry);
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
        if (actor && m_playing && m_playing(actor)) {
            m_entries[kept++] = m_entries[i];
            continue;
        }
        unregisterFromScene(m_entries[i]);
    }
    m_entries.resize(kept);
    if (m_entries.empty())
        m_finished = 1;
}

void Bor_GameManagerPlaySeqActor::stop() {
    m_finished = 0;
    for (const Entry& entry : m_entries)
        unregisterFromScene(entry);
}

} // namespace ZOK
