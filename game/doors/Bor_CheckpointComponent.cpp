/*
 * Turns a reached checkpoint into level bookkeeping and, when the template has a sequence path, a
 * timed score ceremony driven by m_scoreState. checkpointReached builds the ranking, has
 * controlPlayers set the podiums up paused and starts the state machine, which Update then
 * advances through playNextStep, displayScore and endSteps until waitButton returns it to None.
 * The ranking is ordered by rank while podiums and spawners are indexed by player, so a step goes
 * from rank to player index to podium. The states share m_scoreTimer, which has to be zero when a
 * timed state begins. onActorLoaded comes first: it sizes the podium lists and copies the delays.
 */
#include "game/doors/Bor_CheckpointComponent.h"

#include <algorithm>
#include <cstdio>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/InputAdapter.h"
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

// The assertion reports a missing manager, but the null is still returned, so callers test the
// result themselves.
Bor_GameManager* checkpointGame() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game;
}

// The main view's camera mode; a program without a main view has the
// default one.
i32 mainCameraMode() {
    // A main view without a camera also counts as Mode_Game, so checkpointReached is not held back
    // by a missing camera.
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    return camera ? i32(camera->getMode()) : i32(Camera::Mode_Game);
}

// The pad buttons a press is read from (the first is the one that counts).
constexpr u32 PadButtonCount = 32;

void stopPlayer(Actor* actor, i32 stop) {
    EventStopPlayer event;
    event.setStop(stop);
    actor->onEvent(&event);
}

} // namespace

// --- template -------------------------------------------------------------------------------

void Bor_CheckpointComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of these calls is the record's layout: the fields carry no names to be found by,
    // so moving one changes what the others read.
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
    // Any state but None means checkpointReached raised the join message request and nobody has
    // lowered it yet. waitButton lowers it and sets None, so the counted request is lowered once
    // per ceremony.
    if (m_scoreState == Score_None)
        return;
    displayAllScores(0);
    // The continue prompt stands only while the press is awaited.
    if (m_scoreState == Score_WaitButton)
        displayContinue(0);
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
    // An unreadable count leaves the points already held as they were; the failures below clear
    // them instead.
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    // Two floats a point: a count the bytes cannot hold, or more points
    // than any checkpoint has, is bad data.
    if (count > MaxSpawnPoints || count > serializer->getReadRoom(8)) {
        // The count is refused before the resize, so bad data cannot size the array. With 64 bytes
        // left there is room for 8 points, and a count of 9 fails here although it is under
        // MaxSpawnPoints.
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
        // Zeroed first, so that a point whose group does not open still has a defined value.
        m_spawnPoints[i] = Vec2d(0.f, 0.f);
        if (serializer->OpenObjectGroup(nullptr, i)) {
            serializer->Serialize("VAL", m_spawnPoints[i]);
            serializer->CloseObjectGroup();
        }
    }
    // A list read halfway is dropped whole; getPlayerSpawnPos then falls back to the engine
    // checkpoint's position rather than using partly read points.
    if (serializer->hasFailed())
        m_spawnPoints.clear();
}

void Bor_CheckpointComponent::onActorLoaded(Pickable::HotReloadType type) {
    CheckpointComponent::onActorLoaded(type);
    const Bor_CheckpointComponent_Template* tpl = getGameCheckpointTemplate();
    if (!m_actor || !tpl)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    // Registers this component with its actor for EventTrigger, which onEvent turns into enabling
    // or disabling the actor.
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_firstStepDelay = tpl->m_firstStepDelay;
    m_stepDelay = tpl->m_stepDelay;
    m_extraDelay = tpl->m_extraDelay;
    // Emptied first because the push_back below would otherwise add to the entries of an earlier
    // load.
    m_spawners.clear();
    m_spawnedActors.clear();
    if (tpl->m_podiumActorPaths.empty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    // Sized in full before the loop hands out element addresses: growing the vector later would
    // move the generators.
    m_spawners.resize(tpl->m_podiumActorPaths.size());
    for (u32 i = 0; i < u32(tpl->m_podiumActorPaths.size()); ++i) {
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_spawners[i], tpl->m_podiumActorPaths[i]);
        // One empty reference per path, kept parallel to m_spawners. controlPlayers fills it with
        // the podium on first use, and both lists are indexed by player, not by rank.
        m_spawnedActors.push_back(ActorRef());
    }
}

void Bor_CheckpointComponent::checkpointReached(ObjectRef activator) {
    const Bor_CheckpointComponent_Template* tpl = getGameCheckpointTemplate();
    Bor_GameManager* game = checkpointGame();
    // 1.
    if (!tpl || !game || !m_actor || mainCameraMode() != Camera::Mode_Game || m_scoreState != Score_None)
        return;
    // Counted after the guards, so a reach during a ceremony or under another camera mode is not
    // included.
    ++m_reaches;
    // 2. The join messages are hidden from step 5 on: only a presentation
    // lowers the request again.
    // 3.
    if (tpl->m_isLevelEnd) {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        if (config && config->getUseSaveSystem()) {
            // The level state is committed and the spots marked before saveGameState, so that the
            // save contains both.
            game->commitLevelStateToPersistentUniverse();
            const StringID level = game->getCurrentLevelTag();
            // A level completed earlier skips the whole block, so replaying it neither marks its
            // world again nor clears the current level.
            if (level.isValid() && game->getWMSpotState(level) != Spot_Completed) {
                game->setWMSpotState(level, Spot_Completed);
                if (config->getMapConfigType(level) == StringID(WorldLevelMapType)) {
                    game->setWMSpotState(game->getWMCurrentWorldTag(), Spot_Completed);
                    game->setWMCurrentLevel(ObjectPath(), StringID());
                }
            }
            game->saveGameState(0, 0, 0);
        }
        // Reported with or without the save system; the saving above is the optional part.
        game->endOfLevelReached(1, 1);
    }
    // 4.
    if (tpl->m_sequencePath.isEmpty()) {
        // A plain checkpoint ends here, before the join message request is raised and with
        // m_scoreState still None, so it can be reached again.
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
    // Rebuilt for each ceremony. Without a reward manager it stays empty; the first playNextStep
    // then fails and the ceremony goes straight on to the continue prompt.
    m_ranking.clear();
    for (u32 i = 0; rewards && i < Bor_GameManager::MaxPlayers; ++i)
        if (rewards->GetIsPlayerActif(&rewards->getCurrentSession(), i))
            m_ranking.push_back(RankEntry(i, game->getPlayerLevelScore(i)));
    // Stable, so players with equal scores keep their index order: scores 5, 9, 5 for players 0,
    // 1, 2 rank as 1, 0, 2.
    std::stable_sort(m_ranking.begin(), m_ranking.end(), sortPlayersByGlets);
    // -1 tells playNextStep that no step has run yet, so that it starts from the last rank.
    m_currentRank = -1;
    m_scoreTimer = 0.f;
    m_stepPodium = ActorRef();
    // Needs the sorted ranking, since the position in it picks the bone and the animation.
    controlPlayers();
    game->goToCheckpointScore();
    m_scoreState = Score_Start;
    m_scoresShown = 1;
    ++m_presentations;
}

void Bor_CheckpointComponent::onEvent(Event* event) {
    // Read before the base class handles the event, which may switch the checkpoint on. Comparing
    // both values finds the change itself, so further events on an active checkpoint do not
    // restart the animation.
    const u32 wasActive = isActiveCheckpoint();
    CheckpointComponent::onEvent(event);
    if (!wasActive && isActiveCheckpoint() && m_animComponent)
        if (const AnimLightComponent_Template* anim = m_animComponent->getAnimTemplate())
            m_animComponent->setAnim(anim->m_defaultAnim);
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (!m_actor)
            return;
        if (trigger->m_activated)
            m_actor->enable();
        else
            m_actor->disable();
    }
}

Vec2d Bor_CheckpointComponent::getPlayerSpawnPos(u32 playerIndex) const {
    // Although const, this refreshes the mutable cache whenever the polyline is available, so that
    // checkpoint data written later holds current points.
    u32 count = 0;
    const Vec2d* points =
        m_animComponent ? m_animComponent->getCurrentPolylinePointBuffer(StringID(SpawnPolyline), &count) : nullptr;
    if (points && count > 0) {
        // The cache is cut to the bound that serializeSpawnPoints enforces when reading; a longer
        // one would be written and then refused.
        const u32 kept = count < MaxSpawnPoints ? count : MaxSpawnPoints;
        if (m_spawnPoints.resize(kept))
            for (u32 i = 0; i < kept; ++i)
                m_spawnPoints[i] = points[i];
        // Uses the polyline's full count, not the cut one: with 3 points, player 5 gets points[2].
        // A failed resize of the cache does not affect this result.
        return points[playerIndex < count ? playerIndex : count - 1];
    }
    // The cached points: checkpoint data, whose count the read bounded.
    if (!m_spawnPoints.empty()) {
        const u32 last = m_spawnPoints.size() - 1;
        return m_spawnPoints[playerIndex < last ? playerIndex : last];
    }
    return CheckpointComponent::getPlayerSpawnPos(playerIndex);
}

void Bor_CheckpointComponent::controlPlayers() {
    const Bor_GameManager* game = checkpointGame();
    const Bor_CheckpointComponent_Template* tpl = getGameCheckpointTemplate();
    if (!game || !tpl || !m_actor)
        return;
    // 1.
    AnimLightComponent* anim = m_actor->GetComponent<AnimLightComponent>();
    // One depth for all podiums and their players, in place of the depth each bone has.
    const f32 z = m_actor->getDepth() - PodiumDepthOffset;
    for (u32 k = 0; k < u32(m_ranking.size()); ++k) {
        // 2.
        const u32 index = m_ranking[k].first;
        // A ranked player without an active actor is passed over but keeps the rank; the others do
        // not move up.
        Actor* player = game->getActivePlayer(index);
        if (!player)
            continue;
        // 3.
        Actor* podium = nullptr;
        if (index < u32(m_spawnedActors.size())) {
            podium = m_spawnedActors[index].getActor();
            // A podium already resolved, by an earlier ceremony or by setSpawnedActor, is reused
            // instead of spawned again.
            if (!podium) {
                podium = m_spawners[index].getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
                m_spawnedActors[index] = podium ? ActorRef(podium) : ActorRef();
            }
        }
        if (!podium)
            break;
        // 4.
        AnimLightComponent* podiumAnim = podium->GetComponent<AnimLightComponent>();
        // Tested before the freeze, so a player whose podium has no animation is neither stopped
        // nor disabled here.
        if (!podiumAnim)
            continue;
        // 5.
        stopPlayer(player, 1);
        player->disable();
        // 6.
        podium->setFlipped(k == 3 ? 1 : 0);
        // 7.
        if (k < u32(tpl->m_rankBones.size()) && anim) {
            // A negative index means the bone was not found. The podium then stays where it is,
            // which for a newly spawned one is the checkpoint's position.
            const i32 bone = anim->getBoneIndex(tpl->m_rankBones[k]);
            Vec3d at;
            if (bone >= 0 && anim->getBonePos(u32(bone), at, 0)) {
                at.z = z;
                podium->setPos(at);
                player->setPos(at);
            }
        }
        // 8.
        if (k < u32(tpl->m_rankAnims.size())) {
            // The rank animation becomes the podium's sole queued one and is held at play rate 0
            // until playNextStep sets the rate to 1. Looping is off because Update waits for
            // isSubAnimFinished before it shows the score.
            podiumAnim->resetSubAnimsToPlay();
            podiumAnim->addSubAnimToPlay(tpl->m_rankAnims[k], 1.f, 0);
            podiumAnim->commitSubAnimsToPlay();
            podiumAnim->setAnim(StringID());
            podiumAnim->setPlayRate(0.f);
            podiumAnim->setAnimLoop(0);
        }
    }
}

AnimLightComponent* Bor_CheckpointComponent::stepAnim() const {
    // Resolved through the reference on each call, so a podium destroyed during its step gives
    // null instead of a stale pointer.
    Actor* podium = m_stepPodium.getActor();
    return podium ? podium->GetComponent<AnimLightComponent>() : nullptr;
}

// Walks the ranks from last to first. With three ranked players m_currentRank goes from -1 to 2,
// 1, 0 and then -1 again, where it returns false. Another call after that would start over at 2,
// so callers go to endSteps on false.
bool Bor_CheckpointComponent::playNextStep() {
    // 1.
    m_currentRank = m_currentRank < 0 ? i32(m_ranking.size()) - 1 : m_currentRank - 1;
    // Cleared before the checks, so that a failed step does not leave the previous podium as the
    // current one.
    m_stepPodium = ActorRef();
    // 2.
    if (m_currentRank < 0 || m_currentRank >= i32(m_spawnedActors.size()))
        return false;
    // 3.
    const u32 index = m_ranking[u32(m_currentRank)].first;
    Actor* podium = index < u32(m_spawnedActors.size()) ? m_spawnedActors[index].getActor() : nullptr;
    if (!podium)
        return false;
    // 4.
    AnimLightComponent* anim = podium->GetComponent<AnimLightComponent>();
    if (!anim)
        return false;
    m_stepPodium = ActorRef(podium);
    anim->setPlayRate(1.f);
    return true;
}

void Bor_CheckpointComponent::displayScore(i32 show) {
    if (m_currentRank < 0 || m_currentRank >= i32(m_ranking.size()))
        return;
    EventManager* events = EventManager::instance();
    if (!events)
        return;
    // The text goes out before the element is shown, so the counter does not appear with an old
    // value. Hiding needs no text.
    if (show) {
        char name[32];
        char text[16];
        // The counter's name counts from 1 and the element index from 0: rank 0, the best score,
        // is "GletCounter1" on element 0.
        std::snprintf(name, sizeof name, "GletCounter%d", m_currentRank + 1);
        std::snprintf(text, sizeof text, "%d", i32(m_ranking[u32(m_currentRank)].second));
        Bor_EventHUDSetText set;
        set.m_itemName = String8(name);
        set.m_textId = String8(text);
        events->broadcastEvent(&set);
    }
    Bor_EventHUDDisplayElem elem;
    elem.m_elementIndex = u32(m_currentRank);
    elem.m_show = show;
    events->broadcastEvent(&elem);
}

void Bor_CheckpointComponent::displayAllScores(i32 show) {
    if (show)
        return;
    // Lowered before the event manager is looked up, so the flag is right even when no events can
    // be sent.
    m_scoresShown = 0;
    EventManager* events = EventManager::instance();
    // Covers every rank, including those whose step never ran because the steps ended early.
    for (u32 i = 0; events && i < u32(m_ranking.size()); ++i) {
        Bor_EventHUDDisplayElem hide;
        hide.m_elementIndex = i;
        hide.m_show = 0;
        events->broadcastEvent(&hide);
    }
}

void Bor_CheckpointComponent::displayContinue(i32 show) {
    EventManager* events = EventManager::instance();
    if (!events)
        return;
    for (u32 element : {ContinueElementA, ContinueElementB}) {
        Bor_EventHUDDisplayElem elem;
        elem.m_elementIndex = element;
        elem.m_show = show;
        events->broadcastEvent(&elem);
    }
}

const char* Bor_CheckpointComponent::scoreStateName(i32 state) {
    switch (state) {
    case Score_None:
        return "None";
    case Score_Start:
        return "Start";
    case Score_StepAnim:
        return "StepAnim";
    case Score_Shown:
        return "Shown";
    case Score_WaitButton:
        return "WaitButton";
    case Score_ContinueDelay:
        return "ContinueDelay";
    }
    return "?";
}

// Reached from Update when no step is left or a step fails. This is the first of two resumes of
// the checkpoint sequence; waitButton makes the second when the level ends.
void Bor_CheckpointComponent::endSteps() {
    displayAllScores(0);
    if (Bor_GameManager* game = checkpointGame())
        game->resumeCheckpointSequence();
    // Makes the ContinueDelay state count from this moment.
    m_scoreTimer = 0.f;
    m_scoreState = Score_ContinueDelay;
}

void Bor_CheckpointComponent::Update(f32 dt) {
    switch (m_scoreState) {
    case Score_None:
        return;
    case Score_Start:
        // The delay ends on the first frame at or past it, and the excess is dropped: with a delay
        // of 1 and frames of 0.4 it fires on the third, at 1.2, and the timer restarts from 0.
        m_scoreTimer += dt;
        if (m_scoreTimer >= m_firstStepDelay) {
            m_scoreTimer = 0.f;
            // A first step that cannot play ends the steps at once, rather
            // than waiting for an animation that never comes.
            if (playNextStep())
                m_scoreState = Score_StepAnim;
            else
                endSteps();
        }
        return;
    case Score_StepAnim: {
        // The podium may have gone since its step started: a failed step.
        AnimLightComponent* anim = stepAnim();
        if (!anim) {
            endSteps();
            return;
        }
        // The timer stands still during the animation. It was zeroed before the step began, so
        // Shown holds the score for the full step delay however long the animation took.
        if (anim->isSubAnimFinished()) {
            displayScore(1);
            m_scoreState = Score_Shown;
        }
        return;
    }
    case Score_Shown:
        m_scoreTimer += dt;
        if (m_scoreTimer >= m_stepDelay) {
            m_scoreTimer = 0.f;
            if (playNextStep())
                m_scoreState = Score_StepAnim;
            else
                endSteps();
        }
        return;
    case Score_ContinueDelay:
        m_scoreTimer += dt;
        if (m_scoreTimer >= ContinueDelay) {
            displayContinue(1);
            // waitButton uses the same timer, so ButtonDelay counts from the moment the prompt
            // appears.
            m_scoreTimer = 0.f;
            m_scoreState = Score_WaitButton;
        }
        return;
    case Score_WaitButton:
        waitButton(dt);
        return;
    }
}

void Bor_CheckpointComponent::waitButton(f32 dt) {
    m_scoreTimer += dt;
    // The timer keeps growing past the delay, so once it is over the pads are read each frame.
    if (m_scoreTimer < ButtonDelay)
        return;
    Bor_GameManager* game = checkpointGame();
    const InputAdapter* input = InputAdapter::instance();
    if (!game || !input)
        return;
    // Goes through every pad up to the maximum player count, not just those of ranked players, so
    // anyone can continue.
    for (u32 pad = 0; pad < game->getMaxPlayerCount(); ++pad) {
        InputAdapter::PressStatus buttons[PadButtonCount];
        input->getGamePadButtons(InputAdapter::Environment_Menu, pad, buttons, PadButtonCount);
        // Requires a fresh press: a button pressed during the delay and still held does not count
        // until it is released and pressed again.
        if (buttons[0] != InputAdapter::PressStatus_JustPressed)
            continue;
        // The first press ends the level; the other pads of the frame are
        // not read, so that the ending runs once. The prompt goes with the
        // scores.
        displayAllScores(0);
        displayContinue(0);
        // Lowers the request raised in checkpointReached. Together with the None state below it
        // leaves the destructor nothing to undo.
        game->setHideJoinMessage(0);
        game->resumeCheckpointSequence();
        // Set before the world map or main menu is requested, so this component is already out of
        // the ceremony when the level goes away.
        m_scoreState = Score_None;
        ++m_endPresses;
        ++m_presentationEnds;
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        if (config && config->getUseSaveSystem())
            game->resetToWorldMap(1);
        else
            game->goToTheMainMenu();
        return;
    }
}

} // namespace ZOK
