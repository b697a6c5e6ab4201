/*
 * Runs the game's side of the engine's game flow, mostly as overrides that call the base and then
 * do their own step. The constructor registers for global events; init and postLoadInit then build
 * helpers, controllers, rewards and the medal world on top of the loaded template. Each frame
 * update walks the active sequences, and the time-attack clock at the end of the frame stands
 * still while that list is not empty. World callbacks keep the prologue preload and the medal in
 * step with what is loaded. Teardown runs in destroyInternal and again, harmlessly, in the
 * destructor.
 */
#include "game/manager/Bor_GameManager.h"

#include <cstring>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Spawner.h"
#include "engine/adapters/FileManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/Singletons.h"
#include "engine/events/EventManager.h"
#include "engine/input/ZInputManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/Bor_WorldFile.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "game/manager/Bor_TRCHelper.h"
#include "game/screens/Bor_WorldMapGameModeController.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

namespace {

// The game's manager while it lives (the base's instance is the same
// object).
Bor_GameManager* s_game = nullptr;

// Null when the reference does not lead to a World, so callers test this result and not whether
// the reference was once set.
World* worldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

} // namespace

// The pointer is handed out only while the base's instance is this same object, so a caller gets
// null as soon as either of the two is withdrawn.
Bor_GameManager* Bor_GameManager::get() { return (s_game && GameManager::instance() == s_game) ? s_game : nullptr; }

Bor_GameManager::Bor_GameManager() {
    // 1. Every world-map spot reads as completed while the marker exists.
    ZOK_ASSERT_MSG(FileManager::instance(), "start-up makes the file manager before the game's hook object");
    if (FileManager* files = FileManager::instance())
        m_wmUnlockMarker = files->fileExists(String("wmunlock")) ? 1 : 0;
    // 2. No pad extension is known yet: every byte set, each entry -1.
    std::memset(m_lastPadExtension, 0xFF, sizeof(m_lastPadExtension));
    // 3, 4.
    m_text1 = String("Bor_GameManager");
    // The base keeps the record and deletes it.
    m_persistentUniverse = new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Universe();
    s_game = this;
    // 5.
    registerGlobalEvents();
    // The sequence actors play as long as their sequence player does.
    m_seqPlaySeqActor.setPlayingQuery([](const Actor* actor) {
        // A null actor, or one without the component, counts as not playing.
        const SequencePlayerComponent* player = actor ? actor->GetComponent<SequencePlayerComponent>() : nullptr;
        return player && player->isPlaying();
    });
}

Bor_GameManager::~Bor_GameManager() {
    // Owned by the program's run: a manager deleted without destroyInternal
    // still leaves no listener, helper or world file pointer behind.
    releaseEventsAndTRCHelper();
    ZOK_ASSERT_MSG(WorldManager::instance(),
                   "the singletons record releases the world manager after the game's hook object");
    // The world manager holds the address of m_worldFile, a member that dies with this object. It
    // is taken back only when it is still ours, so a default file set by someone else stays.
    if (WorldManager* worlds = WorldManager::instance())
        if (worlds->getDefaultWorldFile() == &m_worldFile)
            worlds->setDefaultWorldFile(nullptr);
    delete m_worldFileExtension;
    m_worldFileExtension = nullptr;
    delete m_pendingWorldMapParameters;
    m_pendingWorldMapParameters = nullptr;
    // The comparison keeps a manager constructed after this one registered when this one is
    // deleted.
    if (s_game == this)
        s_game = nullptr;
}

// The table is a function-local static, so the returned pointer stays valid for the whole run.
// Registering and unregistering both read it, hence a class added here is covered in both
// directions. The count follows from the table's size: five u32 entries give 20 / 4 = 5.
const u32* Bor_GameManager::globalEventClasses(u32& count) {
    static const u32 s_classes[] = {
        Bor_EventGoToWorldMap::GetClassCRCStatic(),   Bor_EventTakeTooth::GetClassCRCStatic(),
        Bor_EventWorldMapUnlock::GetClassCRCStatic(), Bor_EventEndSequence::GetClassCRCStatic(),
        Bor_EventFxScreen::GetClassCRCStatic(),
    };
    count = u32(sizeof(s_classes) / sizeof(s_classes[0]));
    return s_classes;
}

void Bor_GameManager::registerGlobalEvents() {
    if (m_globalEventsRegistered)
        return;
    EventManager* events = EventManager::instance();
    ZOK_ASSERT_MSG(events, "the singletons record makes the event manager before the game's hook object");
    if (!events)
        return;
    listenToGlobalEvents(*events, true);
    // Raised only after the registration was really made: a call that found no event manager
    // leaves it down, and a later call can try again.
    m_globalEventsRegistered = true;
}

void Bor_GameManager::unregisterGlobalEvents() {
    if (!m_globalEventsRegistered)
        return;
    // Lowered before the event manager is looked up, so a second call returns at the top even if
    // no manager was there.
    m_globalEventsRegistered = false;
    ZOK_ASSERT_MSG(EventManager::instance(), "the event manager outlives the game manager");
    EventManager* events = EventManager::instance();
    if (!events)
        return;
    listenToGlobalEvents(*events, false);
}

// Runs from destroyInternal and then from the destructor. The second run changes nothing: the
// registration flag is down and m_trcHelper is null, and deleting null does nothing. The adapter
// lets go of the helper before the delete, so it never points to a freed object.
void Bor_GameManager::releaseEventsAndTRCHelper() {
    unregisterGlobalEvents();
    // The destructor calls this too.
    ZOK_ASSERT_MSG(TRCManagerAdapter::get(),
                   "the singletons record releases the system-message manager after the game's hook object");
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        if (trc->getHelper() == m_trcHelper)
            trc->setHelper(nullptr);
    delete m_trcHelper;
    m_trcHelper = nullptr;
}

void Bor_GameManager::listenToGlobalEvents(EventManager& events, bool listen) {
    u32 count = 0;
    const u32* classes = globalEventClasses(count);
    for (u32 i = 0; i < count; ++i) {
        if (listen)
            events.registerEvent(classes[i], this);
        else
            events.unregisterEvent(classes[i], this);
    }
}

// The path is entered in m_configClient before the lookup, which is made on behalf of that client.
// The result is null without a database, and m_template is then null too; the methods here that
// use it test for that.
const GameManagerConfig_Template* Bor_GameManager::loadConfig(const Path& path) {
    m_configClient.addUsedTemplate(StringID(path.getStringID()));
    TemplateDatabase* db = TemplateDatabase::instance();
    ZOK_ASSERT_MSG(db, "the singletons record makes the template database");
    m_template = db ? db->getTemplate<Bor_GameManagerConfig_Template>(&m_configClient, path, false) : nullptr;
    return m_template;
}

Bor_PersistentGameData_Universe* Bor_GameManager::getPersistentGameData() const {
    return DynamicCast<Bor_PersistentGameData_Universe>(m_persistentUniverse);
}

// The flag is raised in the last step of postLoadInit, so nobody sees the configuration as loaded
// while the power-ups, controllers or reward classes are still being set up.
bool Bor_GameManager::isConfigurationLoaded() const {
    return m_postLoadInitDone && GameManager::isConfigurationLoaded();
}

Path Bor_GameManager::getWorldMap() const {
    return m_template ? m_template->getLevelPath(GameIds::WorldMapTag) : Path();
}

Path Bor_GameManager::getEndLevelMap() const {
    return m_template ? m_template->getLevelPath(GameIds::EndOfLevelMapTag) : Path();
}

// Must go on returning a Bor_Player: getBorPlayer casts the base's records with static_cast, which
// would not notice another type.
Player* Bor_GameManager::allocPlayer() {
    Bor_Player* player = new (MemoryId::mId_Gameplay) Bor_Player();
    if (player)
        player->reset();
    return player;
}

void Bor_GameManager::init() {
    GameManager::init();
    // Without its configuration the base stopped with its message; so does
    // the game.
    if (!isInitialized())
        return;
    // The base's start-up already gives its input manager the controllers'
    // devices (Classic Controller, Wii Remote, Nunchuk); they are added here
    // only when it has none, so that no device is there twice.
    if (ZInputManager* input = getInputManager())
        if (input->getDevices().empty())
            initInputDevices();
    fillWorldMapWorldsList();
    // A repeated init keeps the existing helper, so the pointer the adapter may already hold stays
    // good.
    if (!m_trcHelper)
        m_trcHelper = new (MemoryId::mId_Singleton) Bor_TRCHelper();
    ZOK_ASSERT_MSG(TRCManagerAdapter::get(), "the singletons record makes the system-message manager");
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        trc->setHelper(m_trcHelper);
}

void Bor_GameManager::postLoadInit() {
    // 1.
    GameManager::postLoadInit();
    // 2.
    m_powerUpManager.init(m_template ? &m_template->getPowerUps() : nullptr);
    // 3.
    ZOK_ASSERT_MSG(GameInterface::instance(), "the game manager belongs to the game's hook object");
    if (GameInterface* game = GameInterface::instance()) {
        game->setCutSceneSeenCallback(&Bor_GameManager::cutSceneAlreadySeenCallback);
        game->setCanInterruptCutSceneCallback(&Bor_GameManager::canInterruptCutSceneCallback);
    }
    // 4.
    delete m_worldFileExtension;
    // The previous object was deleted just above, so a repeated postLoadInit leaks none. The medal
    // world is instead kept when it still exists, and the controllers are deleted and made anew.
    m_worldFileExtension = new (MemoryId::mId_Gameplay) Bor_WorldFile();
    ZOK_ASSERT_MSG(WorldManager::instance(), "the singletons record makes the world manager");
    WorldManager* worlds = WorldManager::instance();
    if (worlds)
        worlds->setDefaultWorldFile(&m_worldFile);
    // 5.
    if (worlds && !worldOf(m_medalWorld))
        m_medalWorld = worlds->createAndLoadEmptyWorld(1);
    // 6.
    for (GameModeController*& controller : m_gameModeControllers)
        delete controller;
    m_gameModeControllers.clear();
    // Each controller is constructed with the number of its place in the list: 0, 1, 2. Keep the
    // two equal when adding or moving one.
    m_gameModeControllers.push_back(new (MemoryId::mId_Gameplay) GameModeController(0));
    m_gameModeControllers.push_back(new (MemoryId::mId_Gameplay) Bor_ShooterGameModeController(1));
    m_gameModeControllers.push_back(new (MemoryId::mId_Gameplay) Bor_WorldMapGameModeController(2));
    // 7.
    if (m_gameModeParameterFactory)
        m_gameModeParameterFactory->RegisterObject<Bor_ShooterGameModeParameters>();
    // 8. The engine's reward manager counts the rewards.
    ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
    if (RewardManager::instance()) {
        ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the singletons record makes the template database");
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->getClassTemplateFactory().RegisterObject<Bor_RewardContainer_Template>();
        ObjectFactory& triggers = m_rewardManager.getTriggerFactory();
        // The trigger classes are registered before m_rewardManager.init, so the factory already
        // knows them when it runs.
        triggers.RegisterObject<Bor_RewardTrigger_Sum>();
        triggers.RegisterObject<Bor_RewardTrigger_SumWithTimer>();
        triggers.RegisterObject<Bor_RewardTrigger_FinishLevel>();
        triggers.RegisterObject<Bor_RewardTrigger_Timer>();
        triggers.RegisterObject<Bor_RewardTrigger_Event>();
        m_rewardManager.init();
    }
    // 9.
    m_postLoadInitDone = 1;
}

void Bor_GameManager::update(f32 dt) {
    // 1, 2.
    GameManager::update(dt);
    // Asked again every frame while the reference is valid; onMapLoaded and onDeleteWorld end the
    // polling by clearing it.
    if (m_prologuePreload.isValid())
        m_prologuePreloadReady = isPreloadedMapLoaded(m_prologuePreload) ? 1 : 0;
    updateCheatInput();
    // 3.
    if (dt != 0.f)
        updateSequences(dt);
    // 4 to 8.
    updateDisconnectedPlayersStatus();
    updateInputConfig();
    m_powerUpManager.update(dt);
    m_rewardManager.update();
    updateBubblizerAchievement();
    // 9.
    updateTimeAttackClock();
}

void Bor_GameManager::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    m_powerUpManager.Serialize(serializer, flags);
    // The flag is used as a mask: one shared bit is enough for the scale to be handled, while the
    // power-ups are handled under any flags.
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_playersScale);
}

// Example: A, B and C are listed, so bound is 3. A lists D during its update and finishes: B, C
// and D move down, the count becomes 3 and bound 2. The walk goes on with B at index 0 and C at
// index 1, and D waits for the next frame.
void Bor_GameManager::updateSequences(f32 dt) {
    // Sequences listed during the walk lie past the bound: they first run
    // next frame.
    u32 bound = m_activeSequenceCount;
    u32 index = 0;
    while (index < bound && index < m_activeSequenceCount) {
        Bor_GameManagerSequenceBase* seq = m_activeSequences[index];
        // Asked afresh for each sequence, since an earlier one may have changed the pause. A held
        // sequence keeps its place and does not hold up those behind it.
        if (isInPause() && seq->pausesWithGame()) {
            ++index;
            continue;
        }
        seq->update(dt);
        if (!seq->isFinished()) {
            ++index;
            continue;
        }
        // Moving the rest down keeps the list order. The index is not advanced, because the next
        // sequence now lies in this slot.
        for (u32 j = index + 1; j < m_activeSequenceCount; ++j)
            m_activeSequences[j - 1] = m_activeSequences[j];
        --m_activeSequenceCount;
        m_activeSequences[m_activeSequenceCount] = nullptr;
        --bound;
    }
}

// Time spent in a pause, a listed sequence or a cinematic is not counted. As update walks the
// sequences first, the clock can run again in the very frame in which the last one finishes.
void Bor_GameManager::updateTimeAttackClock() {
    if (!m_timeAttackActive || m_timeAttackFinished || isInPause() || m_activeSequenceCount)
        return;
    ZOK_ASSERT_MSG(CinematicManager::instance(), "GameInterfaceManagers::create makes the cinematic manager");
    if (CinematicManager* cinematics = CinematicManager::instance())
        if (cinematics->isPlaying())
            return;
    // The step comes from the frame time in Singletons, not from the dt given to update. The total
    // stops at the maximum: 599.99 + 0.02 becomes 600.
    m_timeAttackTime += Singletons::m_this.getFrameTime();
    if (m_timeAttackTime > TimeAttackMaxTime)
        m_timeAttackTime = TimeAttackMaxTime;
}

void Bor_GameManager::unloadGameResources() {
    // A valid group means that the reward resources are held. The spawners give up their spawnees
    // before the group's users are removed, and the group is invalidated last, so a second call
    // skips the block.
    if (m_rewardResourceGroup.isValid()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner) {
            spawner->declareNoLongerNeedsSpawnee(&m_gletSpawner);
            spawner->declareNoLongerNeedsSpawnee(&m_heartSpawner);
        }
        ZOK_ASSERT_MSG(ResourceManager::instance(), "the singletons record makes the resource manager");
        if (ResourceManager* resources = ResourceManager::instance()) {
            resources->removeUserToResourcePhysicalData(m_rewardResourceGroup);
            resources->removeUserToResourceLogicalData(m_rewardResourceGroup);
        }
        m_rewardResourceGroup.invalidate();
    }
    if (World* medal = worldOf(m_medalWorld)) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "the singletons record makes the world manager");
        if (WorldManager* worlds = WorldManager::instance())
            worlds->deleteWorld(medal);
    }
    // Emptied so that destroyInternal, should it follow, finds no world to delete a second time.
    m_medalWorld = ObjectRef();
    GameManager::unloadGameResources();
}

void Bor_GameManager::destroyInternal() {
    // Has to come first: it clears the universe record, which the base's teardown below destroys.
    clearWholeGameState();
    // The program's teardown runs this without unloadGameResources: the
    // medal world goes here too, so that no world outlives its owner.
    if (World* medal = worldOf(m_medalWorld)) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "the singletons record makes the world manager");
        if (WorldManager* worlds = WorldManager::instance())
            worlds->deleteWorld(medal);
    }
    m_medalWorld = ObjectRef();
    // The base's teardown also destroys the universe record, and the input
    // manager with its listeners.
    GameManager::destroyInternal();
    // The listener went with the input manager, so there is nothing left to remove it from and
    // only the flag is lowered.
    m_cheatInputListening = 0;
    releaseEventsAndTRCHelper();
    m_template = nullptr;
}

// The tag drops folder and extension: a map file named worldmap yields the same identifier as
// GameIds::WorldMapTag. Two maps with the same base name in different folders would share one tag.
void Bor_GameManager::setCurrentLevelName(const Path& path) {
    m_currentLevelTag = StringID(path.getBasenameWithoutExtension());
}

void Bor_GameManager::onMapLoaded(World* world) {
    GameManager::onMapLoaded(world);
    onMapLoadedUpdateTimeAttack();
    // The test for a null world matters: an empty preload reference also resolves to null, and the
    // two would compare equal.
    if (world && worldOf(m_prologuePreload) == world) {
        m_prologuePreload = ObjectRef();
        m_prologuePreloadReady = 0;
    }
}

void Bor_GameManager::onDeleteWorld(World* world) {
    // Reference and ready flag are reset together, so that no preload is reported as ready after
    // its world is gone.
    if (world && worldOf(m_prologuePreload) == world) {
        m_prologuePreload = ObjectRef();
        m_prologuePreloadReady = 0;
    }
}

// Spawns the medal only for the scene whose path is the configured path of m_currentLevelTag, so
// setCurrentLevelName must have run for the level before its scene finishes loading.
void Bor_GameManager::onSceneAsyncLoadFinished(const Scene* scene) {
    if (!scene || !m_template)
        return;
    // The same length and the same text: the identifiers of two paths may
    // be equal for texts that differ.
    const String8 loaded = scene->getPath().getString8();
    const String8 level = m_template->getLevelPath(m_currentLevelTag).getString8();
    if (loaded.getLen() == level.getLen() && loaded == level)
        spawnMedal(m_currentLevelTag);
}

// --- hit points ---

Bor_Player* Bor_GameManager::getBorPlayer(u32 index) const {
    // Every record of the game's manager is the game's (allocPlayer).
    return static_cast<Bor_Player*>(getPlayer(index));
}

// The sums are made in 64 bits, so an extreme delta cannot overflow before it is limited. With 3
// points and a maximum of 5, +4 gives 7 and is cut to 5; with 2 points, -5 gives -3 and becomes 0.
// A gain ignores invulnerability.
void Bor_GameManager::addHitPoints(u32 index, int delta, int force, int notify) {
    Bor_Player* player = getBorPlayer(index);
    if (!player)
        return;
    const i32 previous = player->m_hitPoints;
    if (delta > 0) {
        const i64 sum = i64(previous) + delta;
        player->m_hitPoints = i32(sum < player->m_maxHitPoints ? sum : player->m_maxHitPoints);
    } else if (force || !player->m_invulnerable) {
        const i64 sum = i64(previous) + delta;
        player->m_hitPoints = sum < 1 ? 0 : i32(sum);
    }
    // The last two arguments say died and revived. They are never both true, since going from 0 to
    // 0 is no change and is not broadcast.
    if (notify && player->m_hitPoints != previous)
        Bor_Player::broadcastHpChanged(player, previous, player->m_hitPoints == 0, previous == 0);
}

// Looks at all four slots, whether or not their players are active; a slot without a record is
// passed over.
bool Bor_GameManager::heartNeeded() const {
    for (u32 i = 0; i < getMaxPlayerCount(); ++i)
        if (const Bor_Player* player = getBorPlayer(i))
            if (player->heartNeeded())
                return true;
    return false;
}

} // namespace ZOK
