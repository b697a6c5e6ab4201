#include "game/doors/Bor_CheckpointComponent.h"

#include <algorithm>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

Bor_GameManager* checkpointGame() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game;
}

// The main view's camera mode; a program without a main view has the
// default one.
i32 mainCameraMode() {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    return camera ? i32(camera->getMode()) : i32(Camera::Mode_Game);
}

void stopPlayer(Actor* actor, i32 stop) {
    EventStopPlayer event;
    event.setStop(stop);
    actor->onEvent(&event);
}

} // namespace

// --- template -------------------------------------------------------------------------------

void Bor_CheckpointComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    CheckpointComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_sequencePath);
    serializer->Serialize(nullptr, m_isLevelEnd);
    serializer->Serialize(nullptr, m_firstStepDelay);
    serializer->Serialize(nullptr, m_stepDelay);
    serializer->Serialize(nullptr, m_extraDelay);
    serializer->Serialize(nullptr, m_playerNames, flags);
    serializer->Serialize(nullptr, m_rankAnims, flags);
    serializer->Serialize(nullptr, m_rankBones, flags);
    serializer->Serialize(nullptr, m_podiumActorPaths, flags);
}

ActorComponent* Bor_CheckpointComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_CheckpointComponent();
}

u32 Bor_CheckpointComponent_Template::getComponentClassCRC() const {
    return Bor_CheckpointComponent::GetClassCRCStatic();
}

// --- instance -------------------------------------------------------------------------------

Bor_CheckpointComponent::~Bor_CheckpointComponent() {
    if (m_scoreState == Score_None)
        return;
    displayAllScores(0);
    // At the end of the run the manager may already be gone.
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setHideJoinMessage(0);
}

void Bor_CheckpointComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    CheckpointComponent::SerializeImpl(serializer, flags);
    if (flags & (ESerializeFlag_Checkpoint | ESerializeFlag_State))
        serializeSpawnPoints(serializer);
}

void Bor_CheckpointComponent::serializeSpawnPoints(CSerializerObject* serializer) {
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, m_spawnPoints.size());
        for (u32 i = 0; i < m_spawnPoints.size(); ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                serializer->Serialize("VAL", m_spawnPoints[i]);
                serializer->CloseObjectGroup();
            }
        return;
    }
    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    // Two floats a point: a count the bytes cannot hold, or more points
    // than any checkpoint has, is bad data.
    if (count > MaxSpawnPoints || count > serializer->getReadRoom(8)) {
        serializer->failRead(ReadFailureCause::BadCount, count, 4);
        m_spawnPoints.clear();
        return;
    }
    if (!m_spawnPoints.resize(count)) {
        serializer->failRead(ReadFailureCause::OutOfMemory, 0, 0);
        m_spawnPoints.clear();
        return;
    }
    for (u32 i = 0; i < count; ++i) {
        m_spawnPoints[i] = Vec2d(0.f, 0.f);
        if (serializer->OpenObjectGroup(nullptr, i)) {
            serializer->Serialize("VAL", m_spawnPoints[i]);
            serializer->CloseObjectGroup();
        }
    }
    if (serializer->hasFailed())
        m_spawnPoints.clear();
}

void Bor_CheckpointComponent::onActorLoaded(Pickable::HotReloadType type) {
    CheckpointComponent::onActorLoaded(type);
    const Bor_CheckpointComponent_Template* tpl = getGameCheckpointTemplate();
    if (!m_actor || !tpl)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_firstStepDelay = tpl->m_firstStepDelay;
    m_stepDelay = tpl->m_stepDelay;
    m_extraDelay = tpl->m_extraDelay;
    m_spawners.clear();
    m_spawnedActors.clear();
    if (tpl->m_podiumActorPaths.empty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    m_spawners.resize(tpl->m_podiumActorPaths.size());
    for (u32 i = 0; i < u32(tpl->m_podiumActorPaths.size()); ++i) {
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_spawners[i], tpl->m_podiumActorPaths[i]);
        m_spawnedActors.push_back(ActorRef());
    }
}

void Bor_CheckpointComponent::checkpointReached(ObjectRef activator) {
    const Bor_CheckpointComponent_Template* tpl = getGameCheckpointTemplate();
    Bor_GameManager* game = checkpointGame();
    // 1.
    if (!tpl || !game || !m_actor || mainCameraMode() != Camera::Mode_Game || m_scoreState != Score_None)
        return;
    ++m_reaches;
    // 2. The join messages are hidden from step 5 on: only a presentation
    // lowers the request again.
    // 3.
    if (tpl->m_isLevelEnd) {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        if (config && config->getUseSaveSystem()) {
            game->commitLevelStateToPersistentUniverse();
            const StringID level = game->getCurrentLevelTag();
            if (level.isValid() && game->getWMSpotState(level) != Spot_Completed) {
                game->setWMSpotState(level, Spot_Completed);
                if (config->getMapConfigType(level) == StringID(WorldLevelMapType)) {
                    game->setWMSpotState(game->getWMCurrentWorldTag(), Spot_Completed);
                    game->setWMCurrentLevel(ObjectPath(), StringID());
                }
            }
            game->saveGameState(0, 0, 0);
        }
        game->endOfLevelReached(1, 1);
    }
    // 4.
    if (tpl->m_sequencePath.isEmpty()) {
        game->onReachedCheckpoint(m_actor->getRef(), 0);
        return;
    }
    // 5.
    game->setHideJoinMessage(1);
    game->triggerCheckpointSequence(m_actor->getRef(), activator, tpl->m_sequencePath);
    RewardManager* rewards = RewardManager::instance();
    ZOK_ASSERT_MSG(rewards, "the singletons record makes the reward manager");
    if (rewards)
        rewards->Session_Stop();
    m_ranking.clear();
    for (u32 i = 0; rewards && i < Bor_GameManager::MaxPlayers; ++i)
        if (rewards->GetIsPlayerActif(&rewards->getCurrentSession(), i))
            m_ranking.push_back(RankEntry(i, game->getPlayerLevelScore(i)));
    std::stable_sort(m_ranking.begin(), m_ranking.end(), sortPlayersByGlets);
    controlPlayers();
    game->goToCheckpointScore();
    m_scoreState = Score_Start;
    m_scoresShown = 1;
    ++m_presentations;
}

void Bor_CheckpointComponent::controlPlayers() {
    const Bor_GameManager* game = checkpointGame();
    m_controlled.clear();
    for (const RankEntry& entry : m_ranking) {
        Actor* actor = game ? game->getActivePlayer(entry.first) : nullptr;
        if (!actor)
            continue;
        // WAITS: «Checkpoint scores display»: the podium actors, at their
        // bones, stand in for the players (who are then hidden).
        stopPlayer(actor, 1);
        m_controlled.push_back(ActorRef(actor));
    }
}

void Bor_CheckpointComponent::displayAllScores(i32 show) {
    if (show)
        return;
    m_scoresShown = 0;
    EventManager* events = EventManager::instance();
    for (u32 i = 0; events && i < u32(m_ranking.size()); ++i) {
        Bor_EventHUDDisplayElem hide;
        hide.m_elementIndex = i;
        hide.m_show = 0;
        events->broadcastEvent(&hide);
    }
}

void Bor_CheckpointComponent::Update(f32) {
    if (m_scoreState == Score_None || !m_actor)
        return;
    Bor_GameManager* game = checkpointGame();
    if (game && game->isPlayingSeq(&game->m_seqCheckpoint) >= 0 &&
        game->m_seqCheckpoint.getCheckpoint() == m_actor->getRef())
        return;
    endPresentation();
}

void Bor_CheckpointComponent::endPresentation() {
    displayAllScores(0);
    Bor_GameManager* game = checkpointGame();
    if (game)
        game->setHideJoinMessage(0);
    for (const ActorRef& player : m_controlled)
        if (Actor* actor = player.getActor())
            stopPlayer(actor, 0);
    m_controlled.clear();
    m_scoreState = Score_None;
    ++m_presentationEnds;
}

} // namespace ZOK
