#pragma once
// The end-of-level results stage's glass gauge. On its first update it tells
// the count displays linked with the score tag to show their players'
// counts; after its arrival animation it reads the level's three Glet
// thresholds, starts the displays pouring and fills with the Glets they
// report (Bor_EventScoreGuageAddGlet). Five Glets before each threshold its
// glass-cut mark flashes; at the thresholds it awards the two medals (the
// medal actor shows them and answers, which raises the fiesta) and wins the
// level's trophy challenge (32), which raises the last fiesta step (music,
// disco actors, the cine actor). Every threshold crossed is awarded, the
// lowest first, one award a frame, and a medal waits for the one before it
// to end its show. Once four displays have finished, the main player's
// confirm saves and goes to the credits (when they start) or the world map;
// the restart action saves and loads the level again. Decorative Glets
// bounce inside the filled part of the glass.
//
// Companions on the same actor: AnimatedComponent, SoundComponent,
// UITextBoxesComponent, LinkComponent (child tags: cine, score, fiesta,
// trophy, disco) and FXControllerComponent; each missing one only skips its
// part. Run-time state only. Main thread only (input comes through the game
// manager's menu listeners).
//
// Template record, in order: jar atlas, jar Glet count (at most
// MaxJarGlets), jar left, right, bottom and height (the glass region in the
// gauge bone's frame), jar Glet size and speed (units, units per second),
// a float, two StringIDs, the marker smoothing (share per frame), a float,
// the alternate level. The unnamed fields have no use here.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/input/IInputListener.h"

namespace ZOK {

class AnimatedComponent;
class FXControllerComponent;
class LinkComponent;
class SoundComponent;
class UITextBoxesComponent;

class Bor_ScoreGuageComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ScoreGuageComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScoreGuageComponent_Template, MemoryId::mId_Factory)

public:
    // The jar's quads are reserved once from the count: more fails the read.
    static constexpr u32 MaxJarGlets = 4096;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_jarAtlasPath;
    u32 m_jarGletCount = 10;
    f32 m_jarLeft = -0.5f;
    f32 m_jarRight = 0.5f;
    f32 m_jarBottom = 0.f;
    f32 m_jarHeight = 4.f;      // filled up to m_jarHeight x the fill ratio
    f32 m_jarGletSize = 0.3f;   // units
    f32 m_jarGletSpeed = 0.05f; // units per second, before each Glet's factor
    f32 m_unusedFloat9 = 0.f;
    StringID m_unusedId10;
    StringID m_unusedId11;
    f32 m_markerSmoothing = 0.1f; // share of the way to the target per frame
    f32 m_unusedFloat13 = 5.f;
    StringID m_altLevel; // alternate arrival and idle, no reward animations
};

class Bor_ScoreGuageComponent : public ActorComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_ScoreGuageComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ScoreGuageComponent, MemoryId::mId_Factory)

public:
    enum State : u32 { State_Waiting = 0, State_Arrived = 1, State_Recap = 2 };
    // Where the stage was left for.
    enum Exit : u32 { Exit_None = 0, Exit_Credits = 1, Exit_WorldMap = 2, Exit_Restart = 3 };
    static constexpr u32 ThresholdCount = 3;
    static constexpr u32 DisplaysToFinish = 4;
    static constexpr u32 FlashLead = 5; // Glets before a threshold
    static constexpr u32 TrophyChallenge = 32;
    static constexpr u32 MaxPlayers = 4;
    static constexpr u32 ConfirmAction = 0x40A15156u;
    static constexpr u32 RestartAction = 0x93ACE78Cu;
    static constexpr u32 CountTextId = 0x39CD691Eu;
    static constexpr u32 GaugeBone = 0x2E40A91Au;
    static constexpr f32 AlphaFadeTime = 0.5f; // seconds
    static constexpr u32 InvalidHandle = 0xFFFFFFFFu;

    // The link tags and the names the data refers to.
    static const StringID& cineTag();
    static const StringID& scoreTag(); // "score"
    static const StringID& fiestaTag();
    static const StringID& trophyTag();
    static const StringID& discoTag();

    struct AlphaGroup {
        i32 m_active = 0;
        f32 m_remaining = 0.f; // seconds
        f32 m_alpha = 1.f;
        i32 m_bones[3] = {-1, -1, -1};
    };

    struct ParticleGletsData {
        Vec2d m_pos;      // in the glass region's frame: across, up
        Vec2d m_velocity; // direction, not unit
        f32 m_speedFactor = 1.f;
        i32 m_unusedInt = 0;
        f32 m_unusedFloat = 0.f;
    };

    ~Bor_ScoreGuageComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onResourceReady() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void Draw() override;
    void Receive(u32 player, f32 value, StringID const& action) override;

    void initRef();
    void startRecap();
    void init();
    void startArrival();
    void updateState(f32 dt);
    void changeState(u32 state);
    void updateReward();
    void activateMedal(u32 n);
    void startFiesta();
    void updateAlphaBones(f32 dt);
    void updateAnimInputs();
    void sortPlayerByGletScoreForCinematic();
    void clearListener();
    void playAnim(const StringID& anim);
    void initAtlasGlets();
    void updateParticles(f32 dt);

    // Each player index 0-3 with its score (-1: no player), sorted highest
    // first, ties the lower index first; ranks[player] = its place.
    static void rankForCinematic(const i32 scores[MaxPlayers], u32 ranks[MaxPlayers]);
    // The thresholds crossed by a arrivals on top of c: bit k for threshold
    // k with c < t <= c + a; flashes likewise at t - FlashLead (a threshold
    // below FlashLead has no flash).
    static u32 crossedAwards(u32 c, u32 a, const u32 thresholds[ThresholdCount]);
    static u32 crossedFlashes(u32 c, u32 a, const u32 thresholds[ThresholdCount]);

    u32 getState() const { return m_state; }
    u32 getGaugeCount() const { return m_gaugeCount; }
    u32 getGaugeMax() const { return m_gaugeMax; }
    f32 getFill() const { return m_fill; }
    f32 getMarker(u32 i) const { return i == 0 ? m_marker0 : (i == 1 ? m_marker1 : m_marker2); }
    u32 getThreshold(u32 i) const { return i == 0 ? m_threshold0 : (i == 1 ? m_threshold1 : m_threshold2); }
    u32 getTotalGlets() const { return m_totalGlets; }
    u32 getFinishedDisplays() const { return m_finishedDisplays; }
    u32 getFiestaLevel() const { return m_fiestaLevel; }
    i32 isStarted() const { return m_started; }
    i32 isLeaving() const { return m_leaving; }
    u32 getExit() const { return m_exit; }
    i32 isListening() const { return m_listening; }
    i32 isAltLevel() const { return m_isAltLevel; }
    i32 isRefsReady() const { return m_refsReady; }
    i32 isConfirmPressed() const { return m_confirmPressed; }
    i32 isRestartPressed() const { return m_restartPressed; }
    u32 getScoreDisplayCount() const { return u32(m_scoreDisplays.size()); }
    const ObjectRef& getScoreDisplay(u32 i) const { return m_scoreDisplays[i]; }
    const AlphaGroup& getAlphaGroup(u32 i) const { return m_alphaGroups[i]; }
    // Awards given, in order: 0, 1 the medals, 2 the trophy.
    const Vector<u32>& getAwards() const { return m_awards; }
    // Flashes played, by threshold, in order.
    const Vector<u32>& getFlashes() const { return m_flashes; }
    u32 getPendingAwards() const { return m_pendingAwards; }
    // The last animation asked for, and how often the wait sound was.
    const StringID& getLastAnim() const { return m_lastAnim; }
    u32 getWaitRequests() const { return m_waitRequests; }
    const Vector<ParticleGletsData>& getJarGlets() const { return m_jarGlets; }
    const Vec2d& getJarCorner(u32 i) const { return m_jarCorners[i]; }
    const AtlasDynamicObject& getJarAtlas() const { return m_jarAtlas; }
    // The jar's quads the last draw queued.
    u32 getJarQuadsDrawn() const { return m_jarDrawn; }
    // For tests: the state, as the data would set it.
    void setThresholdsForTest(u32 t0, u32 t1, u32 t2);
    void setGaugeCountForTest(u32 c) { m_gaugeCount = c; }
    void setAddedThisFrameForTest(u32 a) { m_addedThisFrame = a; }
    void setTotalGletsForTest(u32 n) { m_totalGlets = n; }
    void setAltLevelForTest(i32 on) { m_isAltLevel = on; }
    void setStartedForTest(i32 on) { m_started = on; }
    void setFinishedDisplaysForTest(u32 n) { m_finishedDisplays = n; }

private:
    const Bor_ScoreGuageComponent_Template* tpl() const;
    void sendTrigger(Actor* target);
    void stopSound(u32& handle);
    u32 playSound(u32 id);
    void stopAllSounds();
    void playFxFlash(u32 threshold);
    void setAnimInput(u32 id, f32 value);
    void setCountText();
    void award(u32 threshold);

    AnimatedComponent* m_animComponent = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    UITextBoxesComponent* m_textBoxes = nullptr;
    LinkComponent* m_links = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    u32 m_state = State_Waiting;
    i32 m_arrivalStarted = 0;
    u32 m_gaugeCount = 0;
    u32 m_gaugeMax = 0;
    u32 m_addedThisFrame = 0;
    u32 m_threshold0 = 0, m_threshold1 = 0, m_threshold2 = 0;
    u32 m_totalGlets = 0;
    f32 m_fill = 0.f;
    f32 m_marker0 = 0.f, m_marker1 = 0.f, m_marker2 = 0.f;
    Vector<ObjectRef> m_scoreDisplays;
    u32 m_finishedDisplays = 0;
    f32 m_timer = 0.f;
    i32 m_started = 0;
    i32 m_listening = 0;
    i32 m_confirmPressed = 0;
    i32 m_restartPressed = 0;
    i32 m_scoresShown = 0;
    i32 m_leaving = 0;
    i32 m_endShown = 0; // the context icons are up
    ObjectRef m_cineActor;
    ObjectRef m_trophyActor;
    Vector<ObjectRef> m_fiestaActors;
    Vector<ObjectRef> m_discoActors;
    i32 m_refsReady = 0;
    AlphaGroup m_alphaGroups[ThresholdCount];
    i32 m_glassCutBones[ThresholdCount] = {-1, -1, -1};
    u32 m_fiestaLevel = 0;
    i32 m_fiestaOn = 0;
    i32 m_isAltLevel = 0;
    u32 m_frameCount = 0;
    Vector<ParticleGletsData> m_jarGlets;
    AtlasDynamicObject m_jarAtlas;
    u32 m_jarCellCount = 0;
    Vec2d m_jarCorners[4];
    i32 m_gaugeBone = -1;
    u32 m_markerSound = InvalidHandle;
    u32 m_waitSound = InvalidHandle;
    u32 m_music1 = InvalidHandle;
    u32 m_music2 = InvalidHandle;
    u32 m_music3 = InvalidHandle;
    u32 m_discoSound = InvalidHandle;
    // Thresholds crossed and not yet awarded (bit k threshold k).
    u32 m_pendingAwards = 0;
    // A medal was asked for and its show has not ended.
    i32 m_awaitingMedal = 0;
    Vector<u32> m_awards;
    Vector<u32> m_flashes;
    StringID m_lastAnim;
    u32 m_waitRequests = 0;
    u32 m_exit = Exit_None;
    u32 m_jarDrawn = 0;
};

} // namespace ZOK
