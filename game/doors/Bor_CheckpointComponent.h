#pragma once
// The game's checkpoint, on the engine's CheckpointComponent (which
// registers it with the game manager and calls checkpointReached when a
// player's trigger reaches it). It keeps the players' spawn points (from its
// animation's spawn polyline, cached in checkpoint data) and declares the
// podium actors it spawns; an end-of-level checkpoint commits the level to
// the saved universe, marks the level's spot completed, saves and reports
// the end of the level.
//
// A checkpoint with a sequence path runs the score ceremony when reached:
// the active players ranked by their Glets, a podium actor spawned for each
// at the checkpoint and placed with its player at the rank's bone of the
// checkpoint's animation (the fourth rank's podium flipped), the players
// frozen; after the first step delay the podiums play their rank
// animation from the last rank up, each score sent to the HUD
// ("GletCounter<rank>" and its count) when its animation ends and held for
// the step delay; then the scores are hidden, the checkpoint sequence
// resumes, the continue prompt (HUD elements 4 and 6) shows after a second
// and, a second later, the first button press of any pad hides the scores
// and the prompt and ends the level (the world map, or the main menu
// without the save system); a checkpoint destroyed while the prompt stands
// hides it too. A step that
// cannot play (no podium left, no animation) ends the steps there.
//
// Bor_CheckpointComponent_Template, after the engine checkpoint's field:
// the sequence path (empty: a plain checkpoint), the end-of-level flag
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
// while a ceremony runs, so a plain checkpoint does not hide them for the
// rest of the level.
//
// Main thread only.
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
    // The name of the animation polyline whose points are the spawn points.
    static constexpr u32 SpawnPolyline = 0x21392CD6u;
    // Seconds before the continue prompt, and before a press is read.
    static constexpr f32 ContinueDelay = 1.f;
    static constexpr f32 ButtonDelay = 1.f;
    // The HUD elements of the continue prompt.
    static constexpr u32 ContinueElementA = 4;
    static constexpr u32 ContinueElementB = 6;
    // The podium's depth in front of the checkpoint.
    static constexpr f32 PodiumDepthOffset = 0.023f;
    enum ScoreState : i32 {
        Score_None = 0,
        Score_Start = 1,
        Score_StepAnim = 2,
        Score_Shown = 3,
        Score_WaitButton = 4,
        Score_ContinueDelay = 5
    };
    static const char* scoreStateName(i32 state);
    typedef std::pair<u32, u32> RankEntry; // player index, Glets

    Bor_CheckpointComponent() {}
    // A presentation still running hides its scores and lowers the join
    // message request it raised.
    ~Bor_CheckpointComponent() override;

    bool needsUpdate() const override { return true; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The engine checkpoint's handling; a checkpoint it switched on restarts
    // its default animation; an EventTrigger enables (activated) or
    // disables the actor.
    void onEvent(Event* event) override;
    // The ceremony's frame, by state.
    void Update(f32 dt) override;
    void checkpointReached(ObjectRef activator) override;
    // The spawn polyline's point (the last for a larger index), cached;
    // the cache once the polyline is gone; the engine's position without
    // either.
    Vec2d getPlayerSpawnPos(u32 playerIndex) const override;

    static bool sortPlayersByGlets(const RankEntry& a, const RankEntry& b) { return a.second > b.second; }
    // The podiums spawned and placed at their bones with their frozen
    // players, each podium's rank animation waiting on its first frame.
    void controlPlayers();
    // The next rank up starts its podium's animation; false when there is
    // none or its podium or animation is gone.
    bool playNextStep();
    // The current rank's score to the HUD (shown) and its element.
    void displayScore(i32 show);
    // Hiding (0) every ranked player's score; showing does nothing.
    void displayAllScores(i32 show);
    // The continue prompt's two elements.
    void displayContinue(i32 show);

    const Bor_CheckpointComponent_Template* getGameCheckpointTemplate() const {
        return DynamicCast<Bor_CheckpointComponent_Template>(m_template);
    }
    i32 getScoreState() const { return m_scoreState; }
    const Vector<RankEntry>& getRanking() const { return m_ranking; }
    SafeArray<Vec2d>& getSpawnPoints() { return m_spawnPoints; }
    const SafeArray<Vec2d>& getSpawnPoints() const { return m_spawnPoints; }
    const Vector<ActorRef>& getSpawnedActors() const { return m_spawnedActors; }
    // The podium of a player index as if its spawner had made it (a podium
    // already resolved is not spawned again); indexes past the template's
    // paths are ignored.
    void setSpawnedActor(u32 playerIndex, ActorRef podium) {
        if (playerIndex < u32(m_spawnedActors.size()))
            m_spawnedActors[playerIndex] = podium;
    }
    i32 getCurrentRank() const { return m_currentRank; }
    f32 getScoreTimer() const { return m_scoreTimer; }
    // The podium whose step plays, resolved each frame.
    ActorRef getStepPodium() const { return m_stepPodium; }
    // Presses that ended a ceremony.
    u32 getLevelEndPresses() const { return m_endPresses; }
    f32 getFirstStepDelay() const { return m_firstStepDelay; }
    f32 getStepDelay() const { return m_stepDelay; }
    f32 getExtraDelay() const { return m_extraDelay; }
    // Reaches taken (the camera and state allowed them), ceremonies
    // started and ended, and whether the scores are shown.
    u32 getReachCount() const { return m_reaches; }
    u32 getPresentationCount() const { return m_presentations; }
    u32 getPresentationEndCount() const { return m_presentationEnds; }
    i32 areScoresShown() const { return m_scoresShown; }

private:
    // No further step: the scores hidden, the sequence resumed, the
    // continue prompt's wait.
    void endSteps();
    void waitButton(f32 dt);
    AnimLightComponent* stepAnim() const;
    void serializeSpawnPoints(CSerializerObject* serializer);

    AnimLightComponent* m_animComponent = nullptr;
    // Filled by the const spawn query from the polyline.
    mutable SafeArray<Vec2d> m_spawnPoints;
    ActorRef m_stepPodium;
    i32 m_currentRank = -1;
    f32 m_firstStepDelay = 1.f;
    f32 m_stepDelay = 1.f;
    f32 m_extraDelay = 1.f;
    f32 m_scoreTimer = 0.f;
    Vector<RankEntry> m_ranking;
    Vector<ActorRef> m_spawnedActors;
    Vector<SpawneeGenerator> m_spawners;
    i32 m_scoreState = Score_None;
    i32 m_scoresShown = 0;
    u32 m_endPresses = 0;
    u32 m_reaches = 0;
    u32 m_presentations = 0;
    u32 m_presentationEnds = 0;
};

} // namespace ZOK
