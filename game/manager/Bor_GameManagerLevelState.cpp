// The game manager's working copies of the running level: the record taken
// from the universe at level start, its snapshot at each checkpoint, the
// restore at each checkpoint reload and the commit back into the universe;
// the checkpoint made current; the rescued friendlies' three lists and the
// sprint-tutorial rule of checkpoint reloads.
#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

// The reward action of a level whose friendlies are all rescued, and the
// timer of the main player's session that each rescue there restarts.
constexpr u32 ActionAllFriendliesRescued = 18;
constexpr u32 RescueTrackedTimer = 0;
// Sub-scenes one checkpoint reload restores at most.
constexpr u32 MaxCheckpointSubScenes = 32;

// Compares the reference alone, not the teleport flag. The adding methods call it before
// push_back, which keeps a friendly from entering the same list twice.
i32 findRescued(const Bor_GameManager::RescuedList& list, ObjectRef friendly) {
    for (u32 i = 0; i < u32(list.size()); ++i)
        if (list[i].m_friendly == friendly)
            return i32(i);
    return -1;
}

// Every friendly the rescue manager knows that resolves says it is rescued.
bool allRegisteredFriendliesRescued() {
    // No manager means not rescued, so the reward of the full rescue cannot be earned without one.
    const Bor_AIRescueManager* rescue = Bor_AIRescueManager::instance();
    if (!rescue)
        return false;
    for (u32 i = 0; i < rescue->getActorCount(); ++i) {
        Actor* friendly = rescue->getActor(i).getActor();
        // A friendly that does not resolve does not hold the result back; if none resolves, the
        // answer is true.
        if (!friendly)
            continue;
        // A fresh query for each friendly keeps one friendly's answer from being read as the next
        // one's.
        Bor_EventQueryIsRescued query;
        friendly->onEvent(&query);
        if (!query.m_rescued)
            return false;
    }
    return true;
}

} // namespace

// With an invalid tag both level states and the scores stay as they are, and just the HUD queue is
// cleared.
void Bor_GameManager::makeLevelStateFromPersistentUniverse() {
    if (m_currentLevelTag.isValid()) {
        Bor_PersistentGameData_Universe* universe = getPersistentGameData();
        const Bor_PersistentGameData_Level* saved = universe ? universe->getStoredLevel(m_currentLevelTag) : nullptr;
        // Stands in for a level without a stored record, so a first visit starts from default
        // values through the same setFrom calls.
        Bor_PersistentGameData_Level fresh;
        m_currentLevelState.setFrom(saved ? saved : &fresh, 0);
        for (u32 i = 0; i < MaxPlayers; ++i) {
            m_playerLevelScores[i] = 0;
            m_checkpointPlayerLevelScores[i] = 0;
        }
        // The snapshot is filled from the same source, so a reload before the first checkpoint
        // save returns to the state at level start and not to the previous level's.
        m_checkpointLevelState.setFrom(saved ? saved : &fresh, 0);
        m_triggeredSwitchCount = 0;
    }
    // The HUD's queued Glets belong to the level left; the four scores
    // start again at 0.
    Bor_PlayerHudScoreComponent::clearAllGletScore();
}

// The counterpart of makeLevelStateFromPersistentUniverse: until it runs, the universe's record
// does not have the progress of the working copy.
void Bor_GameManager::commitLevelStateToPersistentUniverse() {
    if (!m_currentLevelTag.isValid())
        return;
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (!universe)
        return;
    // A record that is not of the game's own type is passed over, but the scores below are still
    // written.
    if (auto* level = DynamicCast<Bor_PersistentGameData_Level>(universe->getLevel(m_currentLevelTag)))
        level->setFrom(&m_currentLevelState, 0);
    // Bounded by both sizes: if m_perPlayer holds two entries, only players 0 and 1 are written.
    for (u32 i = 0; i < MaxPlayers && i < u32(universe->m_score.m_perPlayer.size()); ++i)
        universe->m_score.m_perPlayer[i] = m_playerLevelScores[i];
}

// Takes the snapshot that loadCheckpointLevelState puts back. Scores and level state are copied
// together; copying one alone would let a reload mix two moments of play.
void Bor_GameManager::saveCheckpointLevelState() {
    for (u32 i = 0; i < MaxPlayers; ++i)
        m_checkpointPlayerLevelScores[i] = m_playerLevelScores[i];
    m_checkpointLevelState.setFrom(&m_currentLevelState, 0);
    ++m_checkpointLevelSaves;
}

// Drops what was gained since the snapshot: a score of 120 when it was taken and 150 now is 120
// again. The snapshot is not altered, so the same checkpoint can be reloaded repeatedly.
void Bor_GameManager::loadCheckpointLevelState() {
    for (u32 i = 0; i < MaxPlayers; ++i)
        m_playerLevelScores[i] = m_checkpointPlayerLevelScores[i];
    m_currentLevelState.setFrom(&m_checkpointLevelState, 1);
}

void Bor_GameManager::emptyCurrentLevelGameState() {
    GameManager::emptyCurrentLevelGameState();
    stopAllSequences();
    // The started flag is read before setIsTimeAttack(0) clears it; in the other order the resume
    // would never be requested.
    if (m_timeAttackStarted)
        m_mapPauseRequest = MapPause_Resume;
    setIsTimeAttack(0);
    if (Actor* results = AIUtils::getActor(m_timeAttackHudResultsActor))
        results->disable();
    if (Actor* timer = AIUtils::getActor(m_timeAttackHudTimerActor))
        timer->disable();
    m_currentLevelState.clear();
    // The snapshot is cleared along with the working copy, since a later loadCheckpointLevelState
    // would otherwise bring the old level's progress back.
    m_checkpointLevelState.clear();
}

void Bor_GameManager::clearWholeGameState() {
    if (Bor_PersistentGameData_Universe* universe = getPersistentGameData())
        universe->clear();
    emptyCurrentLevelGameState();
    for (u32 i = 0; i < MaxPlayers; ++i) {
        // Without a template there is no start value, so the player's hit points are written back
        // unchanged.
        if (Bor_Player* player = getBorPlayer(i))
            player->m_hitPoints = m_template ? i32(m_template->getStartHitPoints()) : player->m_hitPoints;
        m_powerUpManager.setEnabled(GameIds::ClearedPlayerPowerUp, i, 0);
    }
    m_seqWorldMapUnlock.clearJustCompletedSpots();
}

// The base tells the listeners; the game makes the checkpoint current, asks
// for the checkpoint save of the next frame and switches every other
// checkpoint on and this one off.
void Bor_GameManager::onReachedCheckpoint(ObjectRef checkpoint, int force) {
    // During a time attack only the map's first checkpoint counts.
    if (m_timeAttackActive) {
        const Actor* first = getFirstCheckpoint(getCurrentMap());
        // A map without a first checkpoint lets every checkpoint through, even during a time
        // attack.
        if (first && first->getRef() != checkpoint)
            return;
    }
    // The base gets 0 whatever the caller passed; force matters only for the early return below.
    GameManager::onReachedCheckpoint(checkpoint, 0);
    // The skip offer counts deaths from the last checkpoint reached.
    if (checkpoint != m_skipCheckpoint) {
        // Done before the early return, so the skip data also starts afresh when the checkpoint is
        // already the current one but m_skipCheckpoint was cleared by resetSkipData.
        m_skipDeclined = 0;
        m_skipCheckpoint = checkpoint;
        m_skipDeathCount = 0;
    }
    // Touching the current checkpoint again stops here unless forced: no new save is asked for,
    // and friendlies rescued since stay pending.
    if (checkpoint == getCurrentCheckpointRef() && !force)
        return;
    Actor* actor = DynamicCast<Actor>(checkpoint.getObject());
    if (actor) {
        setCurrentCheckpoint(actor);
        if (actor->GetComponent<CheckpointComponent>()) {
            setNextOperation(NextOp_CheckpointSave);
            EventActivateCheckpoint activate;
            for (const auto& pair : getCheckpoints()) {
                if (pair.second == checkpoint)
                    continue;
                if (Actor* other = DynamicCast<Actor>(pair.second.getObject())) {
                    // One event object serves all the sends, so m_active is written before each of
                    // them.
                    activate.m_active = 1;
                    other->onEvent(&activate);
                }
            }
            activate.m_active = 0;
            actor->onEvent(&activate);
        }
    }
    // Runs even if the reference resolved to no actor. From here on, the pending rescues survive a
    // reload.
    storeRescuedFriendlies();
}

// The base load comes first; the three updates then read the current checkpoint, the players and
// the actors as they are after it.
void Bor_GameManager::checkpointLoad() {
    GameManager::checkpointLoad();
    onCheckpointLoadUpdateTimeAttack();
    onCheckpointLoadUpdateRescued();
    onCheckpointLoadUpdateSprintTutorial();
}

// A checkpoint can link the sub-scenes it restores. If at least one is found, only those are
// restored; with none, the base method does the work.
void Bor_GameManager::checkpointLoadScene() {
    Scene* collected[MaxCheckpointSubScenes];
    u32 count = 0;
    Actor* checkpoint = AIUtils::getActor(getCurrentCheckpointRef());
    if (const LinkComponent* links = checkpoint ? checkpoint->GetComponent<LinkComponent>() : nullptr) {
        for (const ChildEntry& child : links->getChildren()) {
            // Guards the fixed array. Links after the 32nd collected sub-scene are ignored, and
            // the base method does not step in for them.
            if (count == MaxCheckpointSubScenes)
                break;
            if (!child.hasTag(GameIds::CheckpointSceneLinkTag))
                continue;
            const SubSceneActor* holder = DynamicCast<SubSceneActor>(links->getChildObject(child.getPath()));
            // A link to something other than a sub-scene holder, or to a holder without a
            // sub-scene, takes no slot.
            if (Scene* sub = holder ? holder->getSubScene() : nullptr)
                collected[count++] = sub;
        }
    }
    if (!count) {
        GameManager::checkpointLoadScene();
        return;
    }
    for (u32 i = 0; i < count; ++i) {
        // Skipped when a scene that holds it was collected too: that one's
        // restore covers it. Each scene is climbed once at most.
        bool covered = false;
        // Climbs outward, from the holder actor to the scene it stands in, then to that scene's
        // own holder. If A contains B and both were collected, the climb from B meets A, so B is
        // skipped and A alone is restored.
        const SubSceneActor* holder = collected[i]->getSubSceneActorHolder();
        // The limit of 64 ends the climb even if the nesting formed a loop.
        for (u32 depth = 0; holder && !covered && depth < 64; ++depth) {
            const Scene* around = holder->getScene();
            if (!around)
                break;
            for (u32 j = 0; j < count; ++j)
                if (j != i && collected[j] == around)
                    covered = true;
            holder = around->getSubSceneActorHolder();
        }
        // The same sub-scene linked twice is restored once.
        for (u32 j = 0; j < i && !covered; ++j)
            if (collected[j] == collected[i])
                covered = true;
        if (!covered)
            collected[i]->forcedActorsLoadCheckpoint();
    }
}

void Bor_GameManager::onCheckpointLoadUpdateRescued() {
    // Both lists are cleared before the early returns, so rescues made after the last checkpoint
    // are forgotten even when there is nothing to restore.
    m_levelRescued.clear();
    m_pendingRescued.clear();
    if (m_checkpointRescued.empty())
        return;
    Actor* checkpoint = AIUtils::getActor(getCurrentCheckpointRef());
    if (!checkpoint)
        return;
    const f32 depth = AIUtils::getSceneZFromPickable(checkpoint);
    Actor* main = getActivePlayer(RewardManager::getSafePlayerIndex(getMainIndexPlayer()));
    if (!main)
        return;
    // Read once, so the friendlies are all sent to the same x and y.
    const Vec3d target = main->getPos();
    for (const RescuedFriendly& entry : m_checkpointRescued) {
        // Added before the teleport test: a friendly that is not moved or no longer resolves still
        // counts as rescued, and addFriendlyRescued will not reward it again.
        m_levelRescued.push_back(entry);
        Actor* friendly = entry.m_teleport ? AIUtils::getActor(entry.m_friendly) : nullptr;
        if (!friendly)
            continue;
        EventTeleport teleport;
        teleport.setSender(ObjectRef());
        teleport.m_apply = 1;
        // x and y come from the main player, z from the checkpoint's scene. With a scene depth of
        // 2, a friendly with forced z and an initial local z of 0.5 lands at 2.5, the others at 2.
        teleport.m_position =
            Vec3d(target.x, target.y, depth + (friendly->isZForced() ? friendly->getLocalInitialZ() : 0.f));
        teleport.m_angle = checkpoint->getAngle();
        friendly->onEvent(&teleport);
    }
}

// Counts qualifying reloads in a row; a reload where no player qualifies sets the count back to 0.
void Bor_GameManager::onCheckpointLoadUpdateSprintTutorial() {
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (!m_sprintTutorialActive || !universe || !m_template)
        return;
    bool qualified = false;
    for (u32 i = 0; i < MaxPlayers && !qualified; ++i) {
        Bor_Player* player = getBorPlayer(i);
        // The first active player at or below the threshold ends the loop with its measure kept.
        // Players before it have theirs set to 0, and those after it are not looked at.
        if (player && player->isActive() && player->m_sprintMeasure <= m_template->m_sprintTutorialThreshold)
            qualified = true;
        else if (player)
            player->m_sprintMeasure = 0.f;
    }
    const u32 reloads = m_template->m_sprintTutorialReloads;
    // With a limit of 3 the count goes 1, 2, 3, and the third reload in a row disables the
    // tutorial. A limit of 0 disables it on the first pass, because 0 >= 0 holds even when no
    // player qualified.
    if (qualified)
        m_sprintTutorialCount = m_sprintTutorialCount < reloads ? m_sprintTutorialCount + 1 : reloads;
    else
        m_sprintTutorialCount = 0;
    // Shown often enough: the tutorial stops for this save.
    if (m_sprintTutorialCount >= reloads)
        universe->m_sprintTutorialDisabled = 1;
}

// The two lists have different uses: m_pendingRescued waits for the next checkpoint, while
// m_levelRescued prevents a second reward. For a friendly already listed, the teleport value given
// first stays.
void Bor_GameManager::addFriendlyRescued(ObjectRef friendly, int teleport) {
    if (findRescued(m_pendingRescued, friendly) < 0)
        m_pendingRescued.push_back(RescuedFriendly{friendly, teleport});
    if (findRescued(m_levelRescued, friendly) >= 0)
        return;
    m_levelRescued.push_back(RescuedFriendly{friendly, teleport});
    if (m_currentLevelTag != GameIds::RescueLevelTag)
        return;
    RewardManager* rewards = RewardManager::instance();
    ZOK_ASSERT_MSG(rewards, "the singletons record makes the reward manager");
    if (!rewards)
        return;
    const u32 main = RewardManager::getSafePlayerIndex(getMainIndexPlayer());
    rewards->Action_TimerStart(RescueTrackedTimer, main);
    // The check asks the friendlies themselves, not these lists. The last one must therefore
    // already answer as rescued when this method is called, or the action is not sent.
    if (allRegisteredFriendliesRescued())
        rewards->Action_New(ActionAllFriendliesRescued, main, 1.f);
}

// Moves the pending rescues into the list that reloads start from. An entry already there is kept
// with its own teleport flag.
void Bor_GameManager::storeRescuedFriendlies() {
    for (const RescuedFriendly& entry : m_pendingRescued)
        if (findRescued(m_checkpointRescued, entry.m_friendly) < 0)
            m_checkpointRescued.push_back(entry);
    m_pendingRescued.clear();
}

// The lists hold separate entries for one friendly, so the flag is cleared in all three. The
// entries stay: the friendly still counts as rescued but is no longer moved on a reload.
void Bor_GameManager::resetRescuedFriendlyTeleport(ObjectRef friendly) {
    for (RescuedList* list : {&m_pendingRescued, &m_checkpointRescued, &m_levelRescued}) {
        const i32 at = findRescued(*list, friendly);
        if (at >= 0)
            (*list)[u32(at)].m_teleport = 0;
    }
}

// All three must go together: an entry left in m_checkpointRescued would return to m_levelRescued
// at the next reload.
void Bor_GameManager::clearRescuedFriendlies() {
    m_pendingRescued.clear();
    m_checkpointRescued.clear();
    m_levelRescued.clear();
}

} // namespace ZOK
