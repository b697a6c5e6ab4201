#pragma once
// The checkpoint of the shooter mode: a checkpoint that the mode-1
// controller lists and restarts players from, where players switch between
// the platform and the shooter mode, and that the scrolling camera itself
// can reach (its trigger fired by the main camera controller's actor).
//
// Where a player reappears: in a column at the left edge of the view (the
// spawn-at-view-edge flag, in the shooter mode), at a link child tagged with
// the player's character, at the checkpoint's abscissa and the height the
// player had when the checkpoint was reached, or at a per-character offset.
// A flying player touching an exit or switch-point checkpoint is asked to
// land (Bor_EventShooterLandingRequested) once per touch.
//
// Template record (none of the base's fields): switch point (int), exit
// (int), spawn at view edge (int), edge margin (float, 1), player spacing
// (float, 1.5), the per-character spawn offsets (counted, each in its own
// object group: player id StringID, offset Vec2d), the game-mode
// parameters (class CRC under "NAME" through the game manager's
// game-mode-parameters factory, then the record), animation scale (float,
// 1). Instance record: the base's; then, under the checkpoint flags, the
// saved spawn positions (counted Vec2d, "VAL"; entries past the player
// slots are ignored).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/gameflow/CheckpointComponent.h"

namespace ZOK {

class Bor_ShooterGameModeController;
class Bor_ShooterCheckPointComponent_Template;
class GameModeParameters;
class LinkComponent;
class Player;

class Bor_ShooterCheckPointComponent : public CheckpointComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterCheckPointComponent, CheckpointComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterCheckPointComponent, MemoryId::mId_Factory)

public:
    // The link children with this tag are disabled while the checkpoint is
    // the active one.
    static constexpr u32 HiddenWhileActiveTag = 0xDE2AF545u;

    // One saved position and one touching flag per player slot.
    Bor_ShooterCheckPointComponent();
    // Leaves the shooter controller's list and asks it to re-check its
    // parameter owners.
    ~Bor_ShooterCheckPointComponent() override;

    bool needsUpdate() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;
    Vec2d getPlayerSpawnPos(u32 playerIndex) const override;
    void checkpointReached(ObjectRef activator) override;

    // The player's current actor touches his other-mode actor (platform
    // mode) or the checkpoint's shape (shooter mode, exit or switch point).
    bool isPlayerColliding(Player* player) const;
    // allPlayers: every active flying player is asked to land at his spawn
    // position; otherwise the one player is.
    void startLanding(Player* player, int allPlayers);

    const Bor_ShooterCheckPointComponent_Template* getShooterTemplate() const;
    const Vector<Vec2d>& getSavedSpawnPositions() const { return m_savedSpawnPos; }
    void setSavedSpawnPosition(u32 slot, const Vec2d& pos) {
        if (slot < m_savedSpawnPos.size())
            m_savedSpawnPos[slot] = pos;
    }
    i32 isTouching(u32 slot) const { return slot < m_touching.size() ? m_touching[slot] : 0; }

    // The mode-1 controller of the game manager, when it is the shooter's.
    static Bor_ShooterGameModeController* getShooterController();

private:
    Vector<Vec2d> m_savedSpawnPos;
    Vector<i32> m_touching;
    LinkComponent* m_link = nullptr;
};

class Bor_ShooterCheckPointComponent_Template : public CheckpointComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterCheckPointComponent_Template, CheckpointComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterCheckPointComponent_Template, MemoryId::mId_Factory)

public:
    struct PlayerSpawnPos {
        StringID m_playerID;
        Vec2d m_offset;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    Bor_ShooterCheckPointComponent_Template() {}
    // Deletes the parameters.
    ~Bor_ShooterCheckPointComponent_Template() override;
    Bor_ShooterCheckPointComponent_Template(const Bor_ShooterCheckPointComponent_Template&) = delete;
    Bor_ShooterCheckPointComponent_Template& operator=(const Bor_ShooterCheckPointComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterCheckPointComponent::GetClassCRCStatic(); }

    // The first offset listed for the character, (0, 0) without one.
    Vec2d getPlayerSpawnPos(const StringID& playerID) const;

    i32 m_switchPoint = 0;
    i32 m_exit = 0;
    i32 m_spawnAtViewEdge = 0;
    f32 m_edgeMargin = 1.f;
    f32 m_playerSpacing = 1.5f;
    Vector<PlayerSpawnPos> m_playerSpawnOffsets;
    GameModeParameters* m_gameModeParameters = nullptr; // owned
    f32 m_animScale = 1.f;
};

} // namespace ZOK
