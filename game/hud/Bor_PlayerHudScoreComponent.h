#pragma once
// One player's entry in the HUD row at the top of the safe frame: the Glet
// icon on its background plate with the player's count for the level, or,
// for the next player to join, a blinking join prompt. The four entries sit
// side by side in their visual order; an entry fades in when its count
// changes and dims after its display time; the icon pulses each time
// collected Glets land (one pulse per queued increment; an increment of the
// kind already pulsing is counted at once), and an increment of the
// multiplier value bursts the multiplier effect at the counter.
//
// The static tables are the HUD as the rest of the game sees it: the entry
// of each player index (filled by EventPlayerIndexChange only), one queued
// increment per player, the kind of pulse each entry shows, the players
// whose count must be shown again, and the switches that hide the HUD or
// its Glet caption. The count itself is the game manager's four-counter
// level score; the HUD adds the queued increments to it. Every static
// operation ignores a player index of 4 or more.
//
// Template only (no instance record, nothing in checkpoints); sizes given
// as ratios multiply the screen width W or height H in pixels. Positions
// are screen pixels (y down). Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Margin.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/display/FontCall.h"
#include "engine/display/GraphicComponent.h"
#include "engine/resources/ResourceID.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class Bor_PlayerHudScoreComponent_Template;
class Player;

class Bor_PlayerHudScoreComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerHudScoreComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerHudScoreComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxPlayers = 4;
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;
    static constexpr int QuadPriority = 13;
    static constexpr int TextPriority = 12;
    static constexpr f32 QuadDepth = 0.00001f;
    static constexpr u32 PadTypeCount = 8;

    // The pulse, in the order it runs: 0 -> 1 -> (2 or 4) -> 3 -> 5 -> 0.
    enum PulseState : u32 {
        Pulse_Idle = 0,
        Pulse_Grow = 1,
        Pulse_Hold = 2,
        Pulse_Shrink = 3,
        Pulse_Wobble = 4,
        Pulse_CoolDown = 5,
    };
    // What m_reallyPulsingType holds per player.
    enum PulseKind : u32 { PulseKind_None = 0, PulseKind_Single = 1, PulseKind_Multi = 2 };

    Bor_PlayerHudScoreComponent();
    ~Bor_PlayerHudScoreComponent() override;

    // No instance fields of its own.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // The entry's slot in the row (0 = leftmost).
    void setVisualOrder(u32 order) { m_visualOrder = order; }
    u32 getVisualOrder() const { return m_visualOrder; }
    // The localised join prompt for the player's pad.
    void initPressStartText();
    // The game manager's current screen is the world map.
    static bool isWorldMap();
    // The join prompt's blink opacity (restarts its clock past the period).
    f32 getPressStartAlpha();
    // The blink opacity at a time within the period.
    static f32 computePressStartAlpha(f32 time, const Bor_PlayerHudScoreComponent_Template& tpl);

    // --- the static tables (player index 0-3; 4 or more is ignored) ---
    static void addPendingScoreIncrement(u32 player, u32 value);
    // The oldest queued increment added to the player's score; 0 when none.
    static u32 processAddPendingGlet(u32 player);
    // Every queued increment added to the score; no pulse on screen.
    static void flushPendingScoreIncrements(u32 player);
    // Each registered entry's forced bit cleared and its queue flushed, then
    // the game manager's four scores set to 0 (a fresh level state).
    static void clearAllGletScore();
    static void setForcedDisplay(u32 player);
    // The multiplier effect's one burst at the player's counter.
    static void maySendScoreMultiplierParticle(u32 player, u32 value);
    // The screen position of the player's counter; (0, 0) for an index of 4
    // or more or a player without a registered entry.
    static Vec2d getScorePosFromPlayerIndex(u32 player);

    // Readers for the callers: the count (the game manager's), the queued
    // increment, increments received and pulses started since the last
    // clearAllGletScore, the forced bit, the registered entry.
    static u32 getScore(u32 player);
    static u32 getPendingScoreIncrement(u32 player);
    static u32 getIncrementCount(u32 player);
    static u32 getPulseCount(u32 player);
    static i32 isForcedDisplay(u32 player);
    static u32 getReallyPulsingType(u32 player);
    static Bor_PlayerHudScoreComponent* getPlayerComponent(u32 player);
    // The button-icon text of a pad type ("<N/A>" past the table).
    static const String8& getPressStartText(u32 padType);

    // The icon the system messages show for the player (none unless set).
    const ResourceID& getIconTexture() const { return m_iconTexture; }
    void setIconTexture(const ResourceID& texture) { m_iconTexture = texture; }

    // --- what the frame, the tests and the program read ---
    u32 getPlayerIndex() const { return m_playerIndex; }
    f32 getAlpha() const { return m_alpha; }
    u32 getPulseState() const { return m_pulseState; }
    u32 getPulseValue() const { return m_pulseValue; }
    f32 getPulseScale() const { return m_pulseScale; }
    f32 getDisplayTimer() const { return m_displayTimer; }
    f32 getDisplayedScore() const { return m_displayedScore; }
    i32 isJoinPrompt() const { return m_isJoinPrompt; }
    i32 isVisible() const { return m_visible; }
    const Vector<TextInfo>& getScoreTexts() const { return m_scoreTexts; }
    const Vector<TextInfo>& getJoinPromptTexts() const { return m_joinPromptTexts; }
    const AtlasDynamicObject& getCaptionAtlas() const { return m_captionAtlas; }
    // The Glet icon and count may show: not on the world map, the caption
    // switch on, not in the prologue, a level whose map type is not "empty".
    bool isGletCaptionAllowed() const;

    // The global switches (program start values).
    inline static i32 m_alwaysVisible = 0;
    inline static i32 m_gletCaptionEnabled = 1;
    inline static i32 m_isDrawEnabled = 1;

private:
    const Bor_PlayerHudScoreComponent_Template* tpl() const;
    // Visibility, the per-frame steps 1 to 3.
    bool computeVisible(const Player& player, bool active);
    void updateAlpha(f32 dt, bool visible);
    void updatePulse(f32 dt);
    void updateHpBar(f32 dt, u32 player);
    void updateGletCount(f32 dt);
    void resetPulse();

    u32 m_scoreFont = 0;
    u32 m_joinPromptFont = 0;
    Vector<TextInfo> m_scoreTexts;
    Vector<TextInfo> m_joinPromptTexts;
    u32 m_playerIndex = NoPlayer;
    u32 m_visualOrder = 0;
    f32 m_displayedMaxHitPoints = 0.f;
    f32 m_displayedHitPoints = 0.f;
    f32 m_hitPointSpeed = 4.f; // per second
    i32 m_wasPlayerActive = 0;
    f32 m_displayedScore = 0.f;
    f32 m_displayTimer = 0.f; // seconds since the entry last had something new
    u32 m_pulseState = Pulse_Idle;
    f32 m_pulseTimer = 0.f;      // seconds in the current state
    f32 m_pulseCycleTimer = 0.f; // seconds since the pulse started
    u32 m_pulseValue = 0;
    f32 m_pulseScale = 1.f;
    f32 m_joinPromptTimer = 0.f;
    i32 m_isJoinPrompt = 1;
    i32 m_visible = 0;
    AtlasDynamicObject m_captionAtlas;
    AtlasDynamicObject m_backgroundAtlas;
    f32 m_alpha = 0.f;
    ResourceID m_iconTexture;
    // The text the entry queues, kept from frame to frame so that its copy of
    // the count or the prompt reuses its buffer: a warm frame allocates nothing.
    FontCall m_textCall;

    static Bor_PlayerHudScoreComponent* m_instances[MaxPlayers];
    // Capacity 1 each: at most one increment waits for its pulse.
    struct PendingQueue {
        u32 m_values[1] = {};
        u32 m_count = 0;
    };
    static PendingQueue m_pendingScoreIncrements[MaxPlayers];
    static u32 m_reallyPulsingType[MaxPlayers];
    static u32 m_forcedDisplayMask;
    static u32 s_incrementCount[MaxPlayers];
    static u32 s_pulseCount[MaxPlayers];
    static const String8 s_pressStartText[PadTypeCount];
};

class Bor_PlayerHudScoreComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerHudScoreComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerHudScoreComponent_Template, MemoryId::mId_Factory)

public:
    Bor_PlayerHudScoreComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_PlayerHudScoreComponent::GetClassCRCStatic(); }

    // The entry of slot `order` on the renderer's screen and safe frame:
    // its position (the shift flag moves it right by one icon width) and the
    // icon's size in `size`; (0, 0) without a renderer.
    Vec2d getScorePosFromVisualOrder(u32 order, const Margin& margin, bool shift, Vec2d* size = nullptr) const;
    // The same on a given screen (W, H) and safe-frame offset.
    Vec2d computeLayout(u32 order, const Margin& margin, bool shift, f32 w, f32 h, const Vec2d& safeOffset,
                        Vec2d* size) const;

    // In the record's order.
    f32 m_iconSizeRatio = 0.1f; // x W; also the HUD actor's scale
    f32 m_iconGapRatio = 0.01f; // x W
    f32 m_iconAspect = 1.f;     // icon width / icon height
    Margin m_scoreMargin;       // left x W to the right, top x H down
    Margin m_joinPromptMargin;
    f32 m_fadeInDuration = 1.f;      // seconds
    f32 m_fullDisplayDuration = 1.f; // seconds
    f32 m_fadeOutDuration = 1.f;     // seconds
    Path m_scoreFontPath;
    Vec2d m_scoreTextOffset = Vec2d(0.f, 0.f); // actor-scale units
    Vec2d m_scoreTextSize = Vec2d(1.f, 1.f);   // box width, text height; actor-scale units
    Color m_scoreTextColor = Color::white();
    u32 m_reservedCounts[4] = {10, 50, 10, 50}; // kept in the format, read by nothing
    f32 m_pulseHoldDuration = 0.1f;             // seconds
    f32 m_normalScale = 1.f;
    f32 m_pulseScale = 1.2f;
    f32 m_growDuration = 0.1f;   // seconds
    f32 m_shrinkDuration = 0.1f; // seconds
    f32 m_wobbleDuration = 0.1f; // seconds
    f32 m_wobbleScale = 1.1f;
    f32 m_singleCycleDuration = 0.2f; // seconds
    f32 m_multiCycleDuration = 0.3f;  // seconds
    StringID m_multiplierFx;
    u32 m_multiplierValue = 2;
    f32 m_joinPromptTextSize = 0.3f;               // x the actor's vertical scale
    Vec2d m_joinPromptOffset = Vec2d(0.f, -0.25f); // x icon size
    Path m_joinPromptFontPath;
    f32 m_reservedFloat = 0.5f; // kept in the format, read by nothing
    f32 m_dimmedAlpha = 0.2f;
    f32 m_joinPromptPeriod = 10.f;      // seconds
    f32 m_joinPromptRiseDuration = 1.f; // seconds
    f32 m_joinPromptFallDuration = 1.f; // seconds
    f32 m_joinPromptMinAlpha = 0.2f;
    f32 m_joinPromptMaxAlpha = 1.f;
    LocalisationId m_joinPromptLineId;
    Path m_captionAtlasPath;
    Path m_backgroundAtlasPath;
    Vec2d m_captionOffset = Vec2d(0.f, 0.f);    // x actor scale
    Vec2d m_captionSize = Vec2d(0.f, 0.f);      // x actor scale
    Vec2d m_backgroundSize = Vec2d(0.8f, 0.8f); // x actor scale
};

} // namespace ZOK
