// The map pause, the bus mixes, the colour fade and the cut-scene
// callbacks.
#include "game/manager/Bor_GameManager.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundManager.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameIds.h"
#include "gameplay/gameflow/PersistentGameData.h"

namespace ZOK {

namespace {

World* mapWorld(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

void setCameraPaused(bool paused) {
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "start-up makes the camera director");
    if (CameraControllerManager* director = CameraControllerManager::instance())
        director->setPaused(paused);
}

// The running level's scene record of the actor's root scene, or null for an
// actor outside a saved scene (none, spawned, without a world or a root
// scene). create makes the record when it is missing.
Bor_PersistentGameData_ISD* cutSceneRecord(Actor* actor, bool create) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game || !actor || actor->hasActorFlag(Actor::ActorFlag_Spawned))
        return nullptr;
    World* world = actor->getWorld();
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return nullptr;
    Bor_PersistentGameData_Level& level = game->getCurrentLevelData();
    // getISD may add a record, which suits marking a cut scene as seen. A mere question takes
    // getISDConst below, so that asking leaves the saved data unchanged.
    if (create)
        return static_cast<Bor_PersistentGameData_ISD*>(level.getISD(root->getPath()));
    // The const is cast away just to share one return type; a caller that passes create as false
    // must not write through the result.
    return const_cast<Bor_PersistentGameData_ISD*>(
        static_cast<const Bor_PersistentGameData_ISD*>(level.getISDConst(root->getPath())));
}

} // namespace

void Bor_GameManager::enterPause(int withMenu) {
    GameManager::enterPause(withMenu);
    m_pauseModeFlags |= PauseMode_Base;
}

void Bor_GameManager::leavePause(int hideMenu) {
    GameManager::leavePause(hideMenu);
    // Drops PauseMode_Map together with the base bit, not only what enterPause added.
    m_pauseModeFlags = 0;
}

// Other methods leave their wish in m_mapPauseRequest, and this one carries it out and resets it,
// so a request acts once. During a map load it returns before the reset, so the request is kept.
void Bor_GameManager::updatePauseMode() {
    // 1. A request waits while a map loads.
    if (isMapLoadPending())
        return;
    // 2.
    const World* world = mapWorld(getCurrentMap());
    // Must be read before pauseMap, because both branches need to know the state before the
    // request.
    const bool alreadyPaused = isInPause() || (world && !world->getUpdateFlag());
    SoundAdapter* sound = TemplateSingleton<SoundAdapter>::instance();
    if (m_mapPauseRequest == MapPause_Pause) {
        // 3.
        pauseMap(1);
        setCameraPaused(true);
        m_pauseModeFlags |= PauseMode_Map;
        // Voices are collected only on the change from running to paused. A repeated request would
        // otherwise overwrite the list and could lose voices that the first one paused and that
        // still have to be resumed.
        if (!alreadyPaused && sound) {
            SafeArray<u32> voices;
            sound->getPauseSensitivePlayingVoices(voices);
            m_mapPausedVoices.clear();
            for (u32 i = 0; i < voices.size(); ++i)
                m_mapPausedVoices.push_back(voices[i]);
            for (u32 voice : m_mapPausedVoices)
                sound->pause(voice);
        }
    } else if (m_mapPauseRequest == MapPause_Resume) {
        // 4.
        m_pauseModeFlags &= ~PauseMode_Map;
        pauseMap(0);
        setCameraPaused(false);
        // Resuming a map that was not paused leaves the voices and their list alone.
        if (alreadyPaused) {
            if (sound)
                for (u32 voice : m_mapPausedVoices)
                    sound->resume(voice);
            m_mapPausedVoices.clear();
        }
    }
    // 5.
    m_mapPauseRequest = MapPause_None;
    GameManager::updatePauseMode();
}

// No active player counts as solo, like one; two give the duo mix, three or more the group mix.
StringID Bor_GameManager::getDefaultBusMixId() const {
    const u32 active = getNumActivePlayers();
    if (active < 2)
        return GameIds::BusMixSolo;
    return active == 2 ? GameIds::BusMixDuo : GameIds::BusMixGroup;
}

void Bor_GameManager::setDefaultBusMix() {
    const StringID mix = getDefaultBusMixId();
    if (SoundManager* sound = SoundManager::instance())
        sound->playBusMix(mix, 1);
    m_playingDefaultBusMix = mix;
}

void Bor_GameManager::stopDefaultBusMix() {
    const StringID mix = getDefaultBusMixId();
    if (SoundManager* sound = SoundManager::instance())
        sound->stopBusMix(mix, 1);
    // The mix to stop follows from the present player count. The note of the playing mix is
    // cleared only if it names that same mix.
    if (mix == m_playingDefaultBusMix)
        m_playingDefaultBusMix = StringID();
}

void Bor_GameManager::setPauseBusMix() {
    if (SoundManager* sound = SoundManager::instance())
        sound->playBusMix(GameIds::BusMixPause, 1);
}

void Bor_GameManager::stopPauseBusMix() {
    if (SoundManager* sound = SoundManager::instance())
        sound->stopBusMix(GameIds::BusMixPause, 1);
}

void Bor_GameManager::fxFade(const Color& from, const Color& to, f32 duration, int flag) {
    getAfterFxHandler().startFade(from, to, duration, flag);
}

// Marks the sequence by its packed path in the running level's scene record. Being part of the
// working copy, the mark is subject to checkpoint reloads and commits like other progress.
void Bor_GameManager::cutSceneAlreadySeenCallback(Actor* sequenceActor) {
    Bor_PersistentGameData_ISD* record = cutSceneRecord(sequenceActor, true);
    if (record)
        Bor_PersistentGameData_ISD::setIsObjectTaken(record->m_seenCutScenes, PackedObjectPath(sequenceActor), 1);
}

bool Bor_GameManager::canInterruptCutSceneCallback(Actor* sequenceActor) {
    const Bor_PersistentGameData_ISD* record = cutSceneRecord(sequenceActor, false);
    // False on a first viewing and true once cutSceneAlreadySeenCallback has marked the sequence.
    // Without a record, as for a spawned actor, the answer is false as well.
    return record &&
           Bor_PersistentGameData_ISD::isObjectTaken(record->m_seenCutScenes, PackedObjectPath(sequenceActor));
}

} // namespace ZOK
