// The game manager's running-level progress: cages, relics and teeth of the
// working copy, the challenges, the time attack, the level's medal and the
// skip offer after repeated deaths.
#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"

namespace ZOK {

namespace {

// Reward actions of the running level.
constexpr u32 ActionCageBroken = 6;
constexpr u32 ActionChallengeFirstWin = 30;
// The cage whose breaking earns nothing, and the challenge whose first win
// earns an action.
constexpr i32 SilentCageIndex = 4;
// A mask value, not an index: 8 is bit 3 of m_challengeMask, so it can be tested with & and set
// with | directly.
constexpr u32 RewardedChallenge = 8;

// The action is credited to the main player, whose index passes through getSafePlayerIndex first.
// Without a reward manager nothing is sent and the caller carries on, so the progress itself is
// still recorded.
void reportAction(const GameManager& game, u32 action) {
    ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_New(action, RewardManager::getSafePlayerIndex(game.getMainIndexPlayer()), 1.f);
}

// The cage index of an actor's cage component, -1 without one.
i32 cageIndexOf(const Actor* cage) {
    // A null actor and an actor without the component give the same -1, so callers need a single
    // test for a negative index.
    const Bor_CageAIComponent* component = cage ? cage->GetComponent<Bor_CageAIComponent>() : nullptr;
    return component ? component->getCageIndex() : -1;
}

// The reference is resolved again at each call, and one that yields no Actor is passed over.
// Callers can therefore hand in time attack references that were not set or whose actor is gone.
void enableActor(ObjectRef ref, bool enable) {
    if (Actor* actor = DynamicCast<Actor>(ref.getObject())) {
        if (enable)
            actor->enable();
        else
            actor->disable();
    }
}

} // namespace

u32 Bor_GameManager::getBrizzlesCount() const {
    // The working copy and its tag go along with the request because progress made since the last
    // commit is in m_currentLevelState and not yet in the universe's record.
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->computeBrizzleCount(&m_currentLevelState, m_currentLevelTag) : 0;
}

u32 Bor_GameManager::getTotalTakenToothCount() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->getTotalTakenToothCount(&m_currentLevelState, m_currentLevelTag) : 0;
}

u32 Bor_GameManager::getReturnedTeethCount() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->m_returnedTeethCount : 0;
}

u32 Bor_GameManager::getWMLastBrizzleCount() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->m_worldMap.m_lastBrizzleCount : 0;
}

u32 Bor_GameManager::getWMLastToothCount() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->m_worldMap.m_lastToothCount : 0;
}

u32 Bor_GameManager::getBrokenCageCount() const {
    return Bor_PersistentGameData_Level::countBits(m_currentLevelState.getBrokenCageMask());
}

bool Bor_GameManager::getIsCageBroken(u32 index) const {
    // An index above 63 is clamped, so asking for 70 reads bit 63.
    return Bor_PersistentGameData_ISD::testMaskBit(m_currentLevelState.getBrokenCageMask(), index < 64 ? index : 63);
}

bool Bor_GameManager::getIsCageBroken(Actor* cage) const {
    const i32 index = cageIndexOf(cage);
    // The sign test has to come before the cast: -1 as u32 is 4294967295, which the overload above
    // would clamp to bit 63 and answer for a cage that does not exist.
    return index >= 0 && getIsCageBroken(u32(index));
}

u64 Bor_GameManager::getCurrentRelicFoundMask() const { return u64(m_currentLevelState.getTakenRelicMask()); }

bool Bor_GameManager::didPassDoorToCageMap(const PackedObjectPath& door) const {
    for (const PackedObjectPath& passed : m_currentLevelState.m_cageMapDoorsPassed)
        if (passed == door)
            return true;
    return false;
}

// Reads the universe's record, not the working copy, so for the running level it lags behind until
// commitLevelStateToPersistentUniverse. The lookup uses find, so asking about an unknown tag adds
// no entry. Null means no universe, no entry or an entry of another type.
Bor_PersistentGameData_Level* Bor_GameManager::getLevelData(const StringID& tag) const {
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (!universe)
        return nullptr;
    auto it = universe->getLevels().find(tag);
    return it == universe->getLevels().end() ? nullptr : DynamicCast<Bor_PersistentGameData_Level>(it->second);
}

u32 Bor_GameManager::getLevelBestTime(const StringID& tag) const {
    const Bor_PersistentGameData_Level* level = getLevelData(tag);
    // NoTime also answers for a level without a record; test for it before treating the result as
    // a duration.
    return level ? level->m_bestTimeAttackTime : Bor_PersistentGameData_Level::NoTime;
}

u32 Bor_GameManager::getLevelBestGletAttack(const StringID& tag) const {
    const Bor_PersistentGameData_Level* level = getLevelData(tag);
    return level ? level->m_bestGletAttack : 0;
}

// The cage bit goes into the record of the root scene the cage's world has, found by that scene's
// path. A cage without a world, a root scene or a cage index changes nothing and reports nothing.
void Bor_GameManager::setIsCageBroken(Actor* cage, int broken) {
    World* world = cage ? cage->getWorld() : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return;
    const i32 index = cageIndexOf(cage);
    if (index < 0)
        return;
    // The report looks at neither broken nor the bit already saved, so each call for an index
    // other than 4 sends one action.
    if (index != SilentCageIndex)
        reportAction(*this, ActionCageBroken);
    // The cast is unchecked: it relies on the scene records of this level state being
    // Bor_PersistentGameData_ISD.
    auto* scene = static_cast<Bor_PersistentGameData_ISD*>(m_currentLevelState.getISD(root->getPath()));
    if (scene)
        Bor_PersistentGameData_ISD::setMaskBit(scene->m_brokenCageMask, u32(index), broken);
}

void Bor_GameManager::setIsRelicTaken(Actor* actor, u32 relic, int taken) {
    World* world = actor ? actor->getWorld() : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    // A relic index arrives as any 8-bit value: the bit is index & 63, the
    // one the relic tests. The scene's saved mask holds bits 0 to 31; a
    // relic of another bit is never recorded (its load names it as a data
    // error), so it is not set here either.
    const u32 bit = relic & 63u;
    // Relic 70 becomes bit 6 and passes; relic 40 stays 40 and is dropped.
    if (!root || bit >= Bor_PersistentGameData_ISD::MaskBits)
        return;
    auto* scene = static_cast<Bor_PersistentGameData_ISD*>(m_currentLevelState.getISD(root->getPath()));
    if (scene)
        Bor_PersistentGameData_ISD::setMaskBit(scene->m_takenRelicMask, bit, taken);
}

void Bor_GameManager::setChallengeWon(u32 challenge) {
    // This test must stay ahead of the |= below, which sets the very bit it reads; after it, no
    // win would look like the first. The comparison is with the whole argument, so a combined mask
    // such as 12 sets its bits without a report.
    if (challenge == RewardedChallenge && !(m_currentLevelState.m_challengeMask & RewardedChallenge))
        reportAction(*this, ActionChallengeFirstWin);
    m_currentLevelState.m_challengeMask |= challenge;
}

bool Bor_GameManager::isChallengeWon(u32 challenge) const {
    // One shared bit is enough: asking for 12 when only 4 is won gives true.
    return (m_currentLevelState.m_challengeMask & challenge) != 0;
}

// Works on the saved record, so a challenge won in the running level shows here only once the
// level state has been committed.
bool Bor_GameManager::isChallengeWon(const StringID& tag, u32 challenge) const {
    const Bor_PersistentGameData_Level* level = getLevelData(tag);
    return level && (level->m_challengeMask & challenge) != 0;
}

// The state is written to the working copy and to the world map spot under the same tag, which
// keeps the two in step. updateWMStates comes last so that it runs with the completed state
// already in both.
void Bor_GameManager::setCurrentLevelState(ESpot_State state) {
    m_currentLevelState.m_spotState = state;
    setWMSpotState(m_currentLevelTag, state);
    if (state == Spot_Completed)
        updateWMStates();
}

void Bor_GameManager::setCurrentLevelTimeAttackTime(u32 time) {
    u32& best = m_currentLevelState.m_bestTimeAttackTime;
    // Lower is better: with a best of 900, a time of 850 replaces it and 950 does not. NoTime is
    // tested apart, so the first time is stored whatever number NoTime has.
    if (best == Bor_PersistentGameData_Level::NoTime || time < best)
        best = time;
}

// Switching on and switching off both wipe the run. Code that needs to know whether an attack had
// started must read m_timeAttackStarted before calling this.
void Bor_GameManager::setIsTimeAttack(int on) {
    m_timeAttackActive = on;
    m_timeAttackFinished = 0;
    m_timeAttackTime = 0.f;
    m_timeAttackStarted = 0;
}

void Bor_GameManager::setTimeAttackActors(ObjectRef hudTimer, ObjectRef flag, ObjectRef hudResults, ObjectRef chrono) {
    m_timeAttackHudTimerActor = hudTimer;
    m_timeAttackFlagActor = flag;
    m_timeAttackHudResultsActor = hudResults;
    m_chronoActor = chrono;
}

void Bor_GameManager::setTriggerTimeAttackSequence() { enableActor(m_timeAttackHudResultsActor, true); }

void Bor_GameManager::onMapLoadedUpdateTimeAttack() {
    // The chrono is only ever switched off here; for a level completed before, it stays as the map
    // set it. The other three actors are switched off in both cases.
    if (!isLevelCompletedOnce(m_currentLevelTag))
        enableActor(m_chronoActor, false);
    enableActor(m_timeAttackFlagActor, false);
    enableActor(m_timeAttackHudResultsActor, false);
    enableActor(m_timeAttackHudTimerActor, false);
}

// Called by checkpointLoad after the base has loaded. A running attack ends only when the load is
// at the map's first checkpoint; at a later one its state is kept and just the chrono goes off.
// With no attack running, the flag goes off and the chrono stays untouched only where the level
// was completed before and the checkpoint is the first.
void Bor_GameManager::onCheckpointLoadUpdateTimeAttack() {
    const Actor* first = getFirstCheckpoint(getCurrentMap());
    // Without a first checkpoint this is false, so a running attack is then handled as at a later
    // checkpoint.
    const bool atFirst = first && first->getRef() == getCurrentCheckpointRef();
    if (m_timeAttackActive) {
        if (!atFirst) {
            enableActor(m_chronoActor, false);
            return;
        }
        // Has to precede setIsTimeAttack(0), which clears the flag read here. The resume is a
        // request that updatePauseMode carries out later.
        if (m_timeAttackStarted)
            m_mapPauseRequest = MapPause_Resume;
        setIsTimeAttack(0);
        enableActor(m_timeAttackHudResultsActor, false);
        enableActor(m_timeAttackHudTimerActor, false);
        enableActor(m_timeAttackFlagActor, false);
        return;
    }
    if (!isLevelCompletedOnce(m_currentLevelTag)) {
        enableActor(m_chronoActor, false);
        enableActor(m_timeAttackFlagActor, false);
        return;
    }
    enableActor(m_timeAttackFlagActor, false);
    // When the map has no first checkpoint, the chrono is left as it is.
    if (first && !atFirst)
        enableActor(m_chronoActor, false);
}

// Without a template or a config type for the level, the current medal and path stay as they are.
// With a type, the method ends with the mission's medal in place or with both fields cleared.
void Bor_GameManager::spawnMedal(const StringID& levelTag) {
    if (!m_template)
        return;
    const StringID type = m_template->getMapConfigType(levelTag);
    if (!type.isValid())
        return;
    const MissionConfig* mission = m_template->findMissionConfigByType(type, 1);
    World* world = DynamicCast<World>(m_medalWorld.getObject());
    Scene* root = world ? world->getRootScene() : nullptr;
    if (mission && !mission->m_medalPath.isEmpty() && root) {
        const StringID pathId(mission->m_medalPath.getStringID());
        // The same medal as last time is kept and not spawned twice. This makes m_lastMedalPath
        // the guard, so it must be cleared whenever the medal is given up.
        if (pathId == m_lastMedalPath)
            return;
        ActorsManager* actors = ActorsManager::instance();
        ZOK_ASSERT_MSG(actors, "the singletons record makes the actors manager");
        if (Actor* medal = actors ? actors->spawnActor(Vec3d(), root, mission->m_medalPath, 1, nullptr) : nullptr) {
            m_lastMedalPath = pathId;
            m_medalActor = medal->getRef();
            return;
        }
    }
    // Reached when there is no mission, no medal path or no root scene, or when the spawn failed.
    // Clearing the path lets a later call for the same level try again.
    m_medalActor = ObjectRef();
    m_lastMedalPath = StringID();
}

void Bor_GameManager::setMedalActor(Actor* medal) {
    m_medalActor = medal ? medal->getRef() : ObjectRef();
    // Dropping the medal also drops the path; otherwise spawnMedal would take the medal for
    // present and return early.
    if (!medal)
        m_lastMedalPath = StringID();
}

Actor* Bor_GameManager::getMedalActor() const { return DynamicCast<Actor>(m_medalActor.getObject()); }

void Bor_GameManager::enableMedalWorld(int active) {
    if (World* world = DynamicCast<World>(m_medalWorld.getObject())) {
        world->setActive(active);
        world->setDrawFlag(active);
        world->setUpdateFlag(active);
    }
}

// Deaths count only in a valid, skippable level that has not been completed before; elsewhere the
// counter keeps its value.
void Bor_GameManager::increaseSkipCounter() {
    if (m_currentLevelTag.isValid() && m_template && m_template->isSkippable(m_currentLevelTag) &&
        !isLevelCompletedOnce(m_currentLevelTag))
        ++m_skipDeathCount;
}

u32 Bor_GameManager::getCurrentDeathMaxCount() const {
    // The largest u32 serves as no limit, a count that deaths do not reach in practice.
    if (!m_template || !m_template->isSkippable(m_currentLevelTag))
        return 0xFFFFFFFFu;
    // Once the offer has been declined, the second threshold applies until a new checkpoint or
    // resetSkipData clears m_skipDeclined.
    return m_skipDeclined ? m_template->m_deathMaxCountB : m_template->m_deathMaxCountA;
}

void Bor_GameManager::resetSkipData() {
    m_skipDeathCount = 0;
    m_skipDeclined = 0;
    m_skipCheckpoint = ObjectRef();
}

// Closes the level as completed: flags first, then spot states, then the save, then the return to
// the world map. The save must follow the changes for them to be part of it.
void Bor_GameManager::skipCurrentLevel() {
    if (!m_currentLevelTag.isValid())
        return;
    // The flag goes into the saved record and the working copy alike, because a commit writes the
    // working copy over the saved record.
    if (Bor_PersistentGameData_Level* saved = getLevelData(m_currentLevelTag))
        saved->m_skipped = 1;
    m_currentLevelState.m_skipped = 1;
    ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Session_Stop();
    // A level already completed keeps its state, and the world's spot and current level are not
    // touched again.
    if (m_currentLevelState.m_spotState != Spot_Completed) {
        setCurrentLevelState(Spot_Completed);
        // Skipping the last level completes its world too and leaves the world map without a
        // current level.
        if (m_template && m_template->isLastLevel(m_currentLevelTag)) {
            setWMSpotState(getWMCurrentWorldTag(), Spot_Completed);
            setWMCurrentLevel(ObjectPath(), StringID());
        }
    }
    saveGameState(0, m_currentSaveSlot, 0);
    resetToWorldMap(0);
    if (m_template)
        startFade(m_template->m_loadMapFade, 1);
}

} // namespace ZOK
