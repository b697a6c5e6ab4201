#pragma once
// One count display of the end-of-level results stage. On the "displayScore"
// message it picks the player of its rank (best level Glet count first,
// equal counts the lower player index first), shows the count and plays its
// appear animation. Triggered, it pours that many Glets as manual particles
// of its generator along its actor's Bezier curve, counts its text down as
// they arrive, tells its linked children (the gauge) how many arrived each
// frame with Bor_EventScoreGuageAddGlet, and triggers them once all have
// arrived, so that the next display (or the gauge) goes on. A rank with
// nobody passes the trigger on at once.
//
// Companions on the same actor: a UITextBoxesComponent (its field
// 0xCE14626B shows the count), a BezierCurveComponent (the road, in actor
// space), a LinkComponent (the children told) and, optionally, an
// AnimatedComponent. Run-time state only, nothing in checkpoints. A count
// is capped at 999 when it is chosen; the particle records are sized once
// per pour and each frame touches only the particles between the first not
// arrived and the last released. Main thread only.
//
// Template record, in order: particle speed (units per second along the
// curve), release rate (particles per second), the particle generator (an
// object block), the particle texture, the rank (0 the best), the particle
// size, the lateral spread (units), the burst amount and frequency (Hz),
// the follow factor (share per frame), the four rate factors (1 or no
// player, 2, 3, 4 players ranked).
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AnimatedComponent;
class BezierCurveComponent;
class LinkComponent;
class UITextBoxesComponent;

class Bor_PlayerScoreComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerScoreComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerScoreComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_particleSpeed = 10.f; // units per second along the curve
    f32 m_releaseRate = 20.f;   // particles per second, before the rank factor
    ZOK_ParticleGenerator_Template m_particleGenerator;
    Path m_particleTexturePath;
    u32 m_rank = 0; // 0 the highest count; rank 0 plays the first animations
    f32 m_particleSize = 1.f;
    f32 m_lateralSpread = 0.2f; // units either side of the curve
    u32 m_burstAmount = 3;      // extra released particles at the sine's top
    f32 m_burstFrequency = 1.f; // Hz
    f32 m_followFactor = 0.9f;  // share of the way to the target per frame
    f32 m_rateFactor1 = 1.f;    // no player or one ranked
    f32 m_rateFactor2 = 1.f;
    f32 m_rateFactor3 = 1.f;
    f32 m_rateFactor4 = 1.f;
};

class Bor_PlayerScoreComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerScoreComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerScoreComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;
    static constexpr u32 MaxShownScore = 999;
    static constexpr u32 MaxGeneratorParticles = 3000;
    static constexpr u32 MaxPlayers = 4;
    // The count's text field.
    static constexpr u32 ScoreTextId = 0xCE14626Bu;
    // The generic ids that pause and resume the pouring.
    static constexpr u32 PauseId = 0xEAC3D8FCu;
    static constexpr u32 ResumeId = 0x0192FBCDu;
    // The animations: rank 0's, then the other ranks'.
    static constexpr u32 AppearAnim0 = 0x9EFC5539u;
    static constexpr u32 AppearAnim = 0x22C24BF4u;
    static constexpr u32 PourAnim0 = 0x8C971CD8u;
    static constexpr u32 PourAnim = 0xB6F7E2F6u;
    static constexpr u32 EndAnim0 = 0x0811C378u;
    static constexpr u32 EndAnim = 0xF3CE423Au;

    struct ScoreParticle {
        Vec3d m_pos;
        f32 m_unused = 0.f;
        f32 m_distance = 0.f; // along the curve
        f32 m_offset = 0.f;   // sideways from the curve
    };

    // One player's count, for the ranking.
    struct Entry {
        u32 player;
        u32 score;
    };

    ~Bor_PlayerScoreComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void Draw() override;

    void processDisplayScore();
    // The number of players ranked and the release-rate factor for it
    // (processDisplayScore's first step).
    void setRankedPlayerCount(u32 count);
    // Shows that player's count, capped at MaxShownScore, and plays the
    // appear animation (processDisplayScore's last step).
    void showPlayer(u32 player, u32 score);
    void setupParticles();
    // The particles that arrived this frame.
    u32 updateParticles(f32 dt);
    bool isPlayerActive() const { return m_playerIndex != NoPlayer; }

    // The pairs sorted by count, highest first, ties the lower index first.
    static void rankEntries(Entry* entries, u32 count);
    // The released count after t seconds of pouring, capped at the total.
    static u32 releasedAt(f32 pourTimer, f32 rateFactor, f32 releaseRate, u32 burstAmount, f32 burstFrequency,
                          u32 total);

    u32 getPlayerIndex() const { return m_playerIndex; }
    u32 getScore() const { return m_score; }
    u32 getArrivedCount() const { return m_arrivedCount; }
    u32 getReleasedCount() const { return m_releasedCount; }
    u32 getRankedPlayerCount() const { return m_rankedPlayerCount; }
    f32 getRateFactor() const { return m_rateFactor; }
    i32 isPouring() const { return m_isPouring; }
    i32 isDone() const { return m_isDone; }
    f32 getPourTimer() const { return m_pourTimer; }
    // Left to pour: what the text shows.
    u32 getLeft() const { return m_score - (m_arrivedCount < m_score ? m_arrivedCount : m_score); }
    u32 getRank() const;
    const Vector<ScoreParticle>& getParticles() const { return m_particles; }
    const ZOK_ParticleGenerator& getGenerator() const { return m_generator; }
    ZOK_ParticleGenerator& getGenerator() { return m_generator; }
    const ResourceID& getTextureId() const { return m_textureId; }
    // Particle records made since load: one resize per pour.
    u32 getParticleAllocations() const { return m_particleAllocations; }

private:
    const Bor_PlayerScoreComponent_Template* tpl() const;
    void playAnim(u32 rank0Anim, u32 otherAnim);
    void triggerChildren();
    void showCount();

    UITextBoxesComponent* m_textBoxes = nullptr;
    BezierCurveComponent* m_curve = nullptr;
    LinkComponent* m_links = nullptr;
    AnimatedComponent* m_animComponent = nullptr;
    u32 m_playerIndex = NoPlayer;
    Vector<ScoreParticle> m_particles;
    // Each frame's move of a particle of the window, before the generator
    // is given it (sized with m_particles).
    struct Move {
        Vec3d m_move;
        f32 m_angle = 0.f;
        u32 m_arrived = 0;
    };
    Vector<Move> m_moves;
    ZOK_ParticleGenerator m_generator;
    ResourceID m_textureId;
    i32 m_isPouring = 0;
    i32 m_isDone = 0;
    f32 m_pourTimer = 0.f;
    u32 m_arrivedCount = 0;
    u32 m_releasedCount = 0;
    u32 m_score = 0;
    u32 m_rankedPlayerCount = 0;
    f32 m_rateFactor = 0.f;
    u32 m_shownLeft = 0xFFFFFFFFu; // the count the text holds
    String8 m_text;                // its text, its storage kept from count to count
    u32 m_particleAllocations = 0;
};

} // namespace ZOK
