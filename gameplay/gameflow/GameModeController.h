#pragma once
// Game modes: the parameters record a mode's owners share, and the
// controller of one mode id. A controller becomes active when at least one
// player is active and every active player is in its mode, completes the
// mode changes that waited for the player's actor of the mode, keeps one
// shared copy of the mode's parameters (cloned from the first owner that
// registers them, dropped once no owner is left) and a list of player actors
// that the game registers per identity. The game derives the controllers of
// its other modes.
//
// Main thread only.
#include <utility>

#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
class Player;

// An empty polymorphic record that the game derives its mode parameters from.
class GameModeParameters : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(GameModeParameters, IRTTIObject, 0xE83C2A9Bu)
    ZOK_DECLARE_CREATE_NEW(GameModeParameters, MemoryId::mId_Factory)

public:
    ~GameModeParameters() override {}
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}

    ZOK_ENGINE_ALLOCATION()
};

class GameModeController {
public:
    // Removals from the lists move the last element into the freed slot.
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> OwnerList;
    typedef SafeArray<Player*, 8, MemoryId::mId_SafeArray> RequestList;
    typedef SafeArray<std::pair<StringID, ObjectRef>, 8, MemoryId::mId_SafeArray> PlayerActorList;

    explicit GameModeController(u32 modeId);
    // Deletes the parameters copy.
    virtual ~GameModeController();

    GameModeController(const GameModeController&) = delete;
    GameModeController& operator=(const GameModeController&) = delete;

    // --- virtual operations, in slot order ---
    // Completes the waiting mode changes whose actor now resolves, then the
    // owner check when an owner left.
    virtual void update();
    virtual void onPlayerGameModeHasChanged(Player* player);
    // While active: an EventPlayerModeChanged of this mode to everyone.
    virtual void onCheckPointLoaded(ObjectRef checkpoint);
    // An active player joining an active controller is put in its mode;
    // then the activation check.
    virtual void onPlayerActivationChanged(Player* player, int previouslyChanged);
    virtual void onPlayerSwapped(u32 a, u32 b) {}
    virtual void spawnPlayerActors(const StringID& screenId) {}
    virtual void onPlayerActorsRemoved() {}
    // Non-zero when handled.
    virtual int teleportToNextCheckpoint(int forward) { return 0; }
    virtual void onActivated() {}
    virtual void onDesactivated() {}
    virtual void onGameModeParametersCreated() {}
    virtual void onGameModeParametersBeforeDestroy() {}

    // --- parameters ---
    // The first owner's parameters become the shared copy; later owners
    // only join. Null parameters or a known owner: nothing.
    void registerGameModeParameters(GameModeParameters* params, const ObjectRef& owner);
    // Marks the owners for the next update's check.
    void unregisterGameModeParametersOwner(const ObjectRef& owner);
    // Drops owners that no longer resolve; with none left the copy goes.
    void checkGameModeParamsOwnersCoherency();
    GameModeParameters* getParameters() const { return m_parameters; }
    const OwnerList& getParameterOwners() const { return m_parameterOwners; }

    // --- mode changes ---
    // 1 when the player's main actor of this mode resolves; otherwise 0,
    // and queue non-zero files the player once.
    int requestPlayerModeChange(Player* player, int queue);
    void removePlayerModeChangeRequest(Player* player);
    const RequestList& getRequests() const { return m_requests; }
    void checkGameModeActivation();

    // --- player actors per identity ---
    void addRegisteredPlayerActor(const StringID& identity, ObjectRef actor);
    void gameRegisterPlayerActorForModeAndIdx(int index, u32 mode, int reset);
    void gameUnregisterPlayerActorForMode(const StringID& identity);
    ObjectRef getRegisteredPlayerActorForMode(const StringID& identity) const;
    int getRegisteredPlayerIdx(const StringID& identity) const;

    u32 getModeId() const { return m_modeId; }
    i32 isActive() const { return m_active; }

    ZOK_ENGINE_ALLOCATION()

protected:
    u32 m_modeId;
    i32 m_active;
    GameModeParameters* m_parameters;
    OwnerList m_parameterOwners;
    i32 m_ownersDirty;
    RequestList m_requests;
    PlayerActorList m_playerActors;
    i32 m_unused;
};

} // namespace ZOK
