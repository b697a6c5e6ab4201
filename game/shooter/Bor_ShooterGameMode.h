#pragma once
// The shooter mode's controller (game mode 1) and its parameters record.
//
// The first shooter checkpoint that loads hands the controller its
// parameters: per player identity, the actor file of that character's
// shooter actor. The controller then makes one shooter actor per player,
// parked disabled in the base world, registers it as the player's actor of
// mode 1, keeps the level's shooter checkpoints and the active one, moves
// players into and out of the mode when a checkpoint loads, shows the
// parked actors while the section is near the screen, follows joins, leaves
// and swaps, restarts from the last checkpoint once every player is dead
// and ready, and starts the shooter music when the mode becomes active.
//
// Parameters record: the base's (none), then the player data as a counted
// array (a 32-bit count, then per element an object group holding the
// element's identity (StringID) and actor file (Path)).
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "gameplay/gameflow/GameModeController.h"

namespace ZOK {

class Actor;
class Player;

// The default scrolling speed (x, y), units per second: the shooter camera's
// and the shooter player's.
static constexpr Vec2d k_ShooterCameraDefaultSpeed(3.5f, 0.f);

class Bor_ShooterGameModeParameters : public GameModeParameters {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGameModeParameters, GameModeParameters)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGameModeParameters, MemoryId::mId_Factory)

public:
    struct PlayerData {
        StringID m_playerID; // compared with the player's current identity
        Path m_actor;        // the shooter actor's file
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vector<PlayerData> m_playerData;
};

class Bor_ShooterGameModeController : public GameModeController {
public:
    // One per player slot; an index past them is ignored.
    struct PlayerRecord {
        i32 m_inShooterMode = 0;
        i32 m_readyToRestart = 0;
        i32 m_activated = 0;
        i32 m_shown = 0;
        i32 m_travellingToLand = 0;
    };

    // Sizes the records by the game manager's maximum player count.
    explicit Bor_ShooterGameModeController(u32 modeId);
    ~Bor_ShooterGameModeController() override;

    // --- the base's operations ---
    void update() override;
    void onPlayerGameModeHasChanged(Player* player) override;
    void onCheckPointLoaded(ObjectRef checkpoint) override;
    void onPlayerActivationChanged(Player* player, int previouslyChanged) override;
    void onPlayerSwapped(u32 a, u32 b) override;
    void spawnPlayerActors(const StringID& screenId) override;
    void onPlayerActorsRemoved() override;
    int teleportToNextCheckpoint(int forward) override;
    void onActivated() override;
    void onDesactivated() override;
    void onGameModeParametersCreated() override;
    void onGameModeParametersBeforeDestroy() override;

    // --- the shooter checkpoints ---
    // A reference already listed is not added again; a removal moves the
    // last checkpoint into the freed place.
    void registerCheckPoint(const ObjectRef& checkpoint);
    void unregisterCheckPoint(const ObjectRef& checkpoint);
    // The flag is 0 when a player reached the checkpoint, 1 when another
    // actor did.
    void setActiveCheckPoint(const ObjectRef& checkpoint, int flag) {
        m_activeCheckPoint = checkpoint;
        m_activeCheckPointFlag = flag;
    }
    const ObjectRef& getActiveCheckPoint() const { return m_activeCheckPoint; }
    i32 getActiveCheckPointFlag() const { return m_activeCheckPointFlag; }
    const SafeArray<ObjectRef>& getCheckPoints() const { return m_checkPoints; }
    // The checkpoint actor's shooter checkpoint has the exit flag.
    bool isExitCheckpoint(const ObjectRef& checkpoint) const;
    // Walks the list in order: with skipActive the active checkpoint is
    // passed over; with a non-zero direction, checkpoints behind pos along
    // it are; the nearest in 2D wins, a later one on a tie.
    Actor* findNearestCheckPointFromPos(const Vec3d& pos, const Vec2d& dir, int skipActive) const;

    // --- death and restart ---
    bool isAllPlayerDead() const;
    void setPlayerReadyToRestart(Player* player);
    void resetPlayerReadyToRestart();

    // --- the per-player records ---
    u32 getRecordCount() const { return u32(m_records.size()); }
    // Null past the records.
    PlayerRecord* getRecord(u32 index) { return index < m_records.size() ? &m_records[index] : nullptr; }
    const PlayerRecord* getRecord(u32 index) const { return index < m_records.size() ? &m_records[index] : nullptr; }
    i32 arePlayersRegistered() const { return m_playersRegistered; }

    // The actor registered for the player's id, when it is an actor.
    Actor* getPlayerActorForCurMode(Player* player) const;
    void activatePlayerForCurMode(Player* player, const Vec3d& pos);
    void disablePlayerForCurMode(Player* player);
    void teleportPlayerOnActiveCheckPoint(Player* player);

private:
    bool hasShooterParameters() const;
    void createPlayers();
    void destroyPlayers();
    void registerPlayersToGameManager();

    ObjectRef m_activeCheckPoint;
    i32 m_activeCheckPointFlag = 0;
    SafeArray<ObjectRef> m_checkPoints;
    Vector<PlayerRecord> m_records;
    i32 m_playersRegistered = 0;
};

} // namespace ZOK
