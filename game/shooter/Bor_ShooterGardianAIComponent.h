#pragma once
// A guardian of the shooter levels: a tougher enemy on the simple mind
// (default, receive-hit and death behaviours). Its health grows with the
// active players and keeps its proportion when one joins or leaves. Weak
// shots (below the strong hit level) chip its health at once, one per
// attacker every 0.35 s, and are ignored when the shot's first world contact
// lies on hurting ground (level 2 or more) or on an edge that bounces
// bullets; strong shots go through the receive-hit behaviour. An event can
// make it invulnerable (its attackers are still told they hit). On death it
// leaves its parent and scatters pieces around itself over the spawn
// duration. When its default behaviour vacuums, the vacuum's state changes
// are forwarded to it.
//
// Bor_ShooterGardianAIComponent_Template's fields, after the simple mind's:
// strong hit level (2), health per extra player (1), death piece (an actor
// path), piece count (1), spawn duration (2 s), piece distance (minimum,
// maximum: (0, 1)), piece angle (minimum, maximum, radians: (0, pi)). The
// instance serialises nothing of its own.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_SimpleAIComponent.h"

namespace ZOK {

class Bor_AIShooterVacuumBehavior;

class Bor_ShooterGardianAIComponent_Template : public Bor_SimpleAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGardianAIComponent_Template, Bor_SimpleAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGardianAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_ShooterGardianAIComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_strongHitLevel = 2;
    f32 m_healthPerExtraPlayer = 1.f;
    Path m_deathPiece;
    u32 m_pieceCount = 1;
    f32 m_spawnDuration = 2.f; // seconds
    Vec2d m_pieceDistance = Vec2d(0.f, 1.f);
    Vec2d m_pieceAngle; // radians, (0, pi)
};

class Bor_ShooterGardianAIComponent : public Bor_SimpleAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGardianAIComponent, Bor_SimpleAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGardianAIComponent, MemoryId::mId_Factory)

public:
    static constexpr f32 HitCooldown = 0.35f;     // seconds between two shots of one attacker
    static constexpr f32 MaxTimeSinceHit = 99.9f; // seconds
    static constexpr u32 TimeSinceHitInput = 0x8B700160u;

    Bor_ShooterGardianAIComponent() = default;
    ~Bor_ShooterGardianAIComponent() override;
    Bor_ShooterGardianAIComponent(const Bor_ShooterGardianAIComponent&) = delete;
    Bor_ShooterGardianAIComponent& operator=(const Bor_ShooterGardianAIComponent&) = delete;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;
    // The hit, with no damage while invulnerable.
    void receiveHit(HitStim* stim, int useLevelDamage, u32 damage) override;
    using Bor_SimpleAIComponent::receiveHit;
    void processHit(HitStim* stim) override;
    void startDeath() override;

    // The health for the active players, in proportion to what is left.
    void updateMultiPlayerHealth();

    const Bor_ShooterGardianAIComponent_Template* getGardianTemplate() const;
    i32 getMaxHealth() const { return m_maxHealth; }
    i32 isInvulnerable() const { return m_invulnerable; }
    f32 getTimeSinceHit() const { return m_timeSinceHit; }
    f32 getHitCooldown() const { return m_hitCooldown; }
    u32 getPiecesSpawned() const { return m_piecesSpawned; }
    const SpawneeGenerator& getPieceGenerator() const { return m_pieceGenerator; }
    Bor_AIShooterVacuumBehavior* getVacuumBehavior() const { return m_vacuumBehavior; }

private:
    // 1 when the shot's first world contact says to ignore it.
    int isShotIgnoredByGround(const HitStim* stim) const;
    void acknowledge(const HitStim* stim) const;
    void updatePieces(f32 dt);

    f32 m_timeSinceHit = MaxTimeSinceHit;
    f32 m_hitCooldown = 0.f;
    i32 m_invulnerable = 0;
    i32 m_maxHealth = 0;
    i32 m_listening = 0; // registered for the game-wide player changes
    SpawneeGenerator m_pieceGenerator;
    f32 m_deathTimer = 0.f;
    f32 m_nextPieceTime = 0.f;
    f32 m_lastRandomDelay = 0.f;
    u32 m_piecesSpawned = 0;
    Bor_AIShooterVacuumBehavior* m_vacuumBehavior = nullptr; // the default behaviour, when it vacuums
};

} // namespace ZOK
