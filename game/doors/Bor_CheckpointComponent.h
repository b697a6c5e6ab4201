#pragma once
// The game's checkpoint, on the engine's CheckpointComponent (which
// registers it with the game manager and calls checkpointReached when a
// player's trigger reaches it). It keeps the players' spawn points in
// checkpoint data and declares the actors it spawns; an end-of-level
// checkpoint commits the level to the saved universe, marks the level's
// spot completed, saves and reports the end of the level; a checkpoint with
// a presentation ranks the active players by the Glets they collected and
// starts the checkpoint sequence and score screen with it. The presentation
// ends when the game manager's checkpoint sequence for it ends.
//
// Bor_CheckpointComponent_Template, after the engine checkpoint's field:
// the presentation path (empty: a plain checkpoint), the end-of-level flag
// (int), the first step delay, the step delay and the extra delay
// (floats, seconds), the players' names, the rank animations and the rank
// bones (StringID lists), the podium actor paths (Path list); each list a
// count and its elements under "VAL".
//
// The instance record: the engine checkpoint's; then, in checkpoint and
// state passes, the spawn points as a count and one "VAL" Vec2d each. A
// count past the bytes left or above MaxSpawnPoints fails the read.
//
// The join messages are hidden (the game manager's counted request) only
// while a presentation runs, so a plain checkpoint does not hide them for
// the rest of the level.
//
// Main thread only.
// WAITS: «Checkpoint scores display»: the podium steps, the HUD scores and
// the continue prompt, which then end the level.
#include <utility>

#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "gameplay/gameflow/CheckpointComponent.h"

namespace ZOK {

class AnimLightComponent;

class Bor_CheckpointComponent_Template : public CheckpointComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_CheckpointComponent_Template, CheckpointComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_CheckpointComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_sequencePath;
    i32 m_isLevelEnd = 0;
    f32 m_firstStepDelay = 1.f; // seconds
    f32 m_stepDelay = 1.f;
    f32 m_extraDelay = 1.f;
    Vector<StringID> m_playerNames;
    Vector<StringID> m_rankAnims;
    Vector<StringID> m_rankBones;
    Vector<Path> m_podiumActorPaths;
};

class Bor_CheckpointComponent : public CheckpointComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CheckpointComponent, CheckpointComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CheckpointComponent, MemoryId::mId_Factory)

public:
    // The four players' points and the checkpoint's own, with room to spare.
    static constexpr u32 MaxSpawnPoints = 16;
    // The map configuration type whose level also completes its world.
    static constexpr u32 WorldLevelMapType = 0x690E0B67u;
    enum ScoreState : i32 { Score_None = 0, Score_Start = 1 };
    typedef std::pair<u32, u32> RankEntry; // player index, Glets

    Bor_CheckpointComponent() {}
    // A presentation still running hides its scores and lowers the join
    // message request it raised.
    ~Bor_CheckpointComponent() override;

    bool needsUpdate() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The presentation ends with the checkpoint sequence it started.
    void Update(f32 dt) override;
    void checkpointReached(ObjectRef activator) override;

    static bool sortPlayersByGlets(const RankEntry& a, const RankEntry& b) { return a.second > b.second; }
    // The ranked players' actors taken out of play.
    void controlPlayers();
    // Hiding (0) every ranked player's score; showing is the scores
    // display's.
    void displayAllScores(i32 show);

    const Bor_CheckpointComponent_Template* getGameCheckpointTemplate() const {
        return DynamicCast<Bor_CheckpointComponent_Template>(m_template);
    }
    i32 getScoreState() const { return m_scoreState; }
    const Vector<RankEntry>& getRanking() const { return m_ranking; }
    SafeArray<Vec2d>& getSpawnPoints() { return m_spawnPoints; }
    const SafeArray<Vec2d>& getSpawnPoints() const { return m_spawnPoints; }
    const Vector<ActorRef>& getSpawnedActors() const { return m_spawnedActors; }
    f32 getFirstStepDelay() const { return m_firstStepDelay; }
    f32 getStepDelay() const { return m_stepDelay; }
    f32 getExtraDelay() const { return m_extraDelay; }
    // Reaches taken (the camera and state allowed them), presentations
    // started and ended, and whether the scores are shown.
    u32 getReachCount() const { return m_reaches; }
    u32 getPresentationCount() const { return m_presentations; }
    u32 getPresentationEndCount() const { return m_presentationEnds; }
    i32 areScoresShown() const { return m_scoresShown; }

private:
    void endPresentation();
    void serializeSpawnPoints(CSerializerObject* serializer);

    AnimLightComponent* m_animComponent = nullptr;
    SafeArray<Vec2d> m_spawnPoints;
    i32 m_currentRank = -1;
    f32 m_firstStepDelay = 1.f;
    f32 m_stepDelay = 1.f;
    f32 m_extraDelay = 1.f;
    f32 m_scoreTimer = 0.f;
    Vector<RankEntry> m_ranking;
    Vector<ActorRef> m_spawnedActors;
    Vector<SpawneeGenerator> m_spawners;
    i32 m_scoreState = Score_None;
    // The actors controlPlayers took, given back when the presentation ends.
    Vector<ActorRef> m_controlled;
    i32 m_scoresShown = 0;
    u32 m_reaches = 0;
    u32 m_presentations = 0;
    u32 m_presentationEnds = 0;
};

} // namespace ZOK
