/*
 * Draws one player's score entry on the HUD, or the join prompt in its place while that player is
 * inactive. Score increments wait in static per-player tables, since callers know a player index
 * and not a component; updatePulse takes the waiting value, books it in the game manager and
 * animates the icon. Update settles visibility, fade, pulse, position, hit points and score text
 * in that order, and Draw2D renders from the results. The components enter themselves in
 * m_instances when EventPlayerIndexChange arrives. The display timer ties the steps together: a
 * change in score or hit points sets it back to 0, which brightens the entry.
 */
#include "game/hud/Bor_PlayerHudScoreComponent.h"

#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/display/FontCall.h"
#include "engine/display/FxBankComponent.h"
#include "engine/ui/LocalisationManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/GameScreenBase.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

f32 hudClamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
f32 hudLerp(f32 a, f32 b, f32 t) { return a + (b - a) * t; }
// How far a timed step is: a duration of 0 or less (data may give one)
// reaches its end at once rather than dividing by it.
f32 hudRatio(f32 time, f32 duration) { return duration > 0.f ? (time / duration < 1.f ? time / duration : 1.f) : 1.f; }
// One fade step of dt over a duration; 0 or less moves all the way.
f32 hudFadeStep(f32 dt, f32 duration) { return duration > 0.f ? dt / duration : 1.f; }

// Each channel is pulled into 0 to 1 before packing, so template colours or an alpha outside that
// range cannot spill over.
u32 hudColorWithAlpha(const Color& c, f32 alpha) {
    return Color(hudClamp01(c.m_r), hudClamp01(c.m_g), hudClamp01(c.m_b), hudClamp01(alpha)).getAsU32();
}

TextInfo hudText(const char* id, const String& text) {
    TextInfo info;
    info.m_friendly = StringID(id);
    info.m_text = text;
    // This is only a starting size: Draw2D overwrites it with one worked out from the actor's
    // scale before the text is used.
    info.m_size = 10.f;
    return info;
}

} // namespace

Bor_PlayerHudScoreComponent* Bor_PlayerHudScoreComponent::m_instances[MaxPlayers] = {};
// Each queue holds a single waiting value in m_values[0], with m_count as 0 or 1. A newer
// increment therefore has to book the older one before taking its place.
Bor_PlayerHudScoreComponent::PendingQueue Bor_PlayerHudScoreComponent::m_pendingScoreIncrements[MaxPlayers];
// Written by updatePulse each frame and read by addPendingScoreIncrement, which uses it to decide
// whether a new increment gets a pulse of its own.
u32 Bor_PlayerHudScoreComponent::m_reallyPulsingType[MaxPlayers] = {};
u32 Bor_PlayerHudScoreComponent::m_forcedDisplayMask = 0;
// Increments and pulses are counted apart because several increments can share one pulse. Three
// arriving during one pulse of their kind raise s_incrementCount by 3 and s_pulseCount not at all.
u32 Bor_PlayerHudScoreComponent::s_incrementCount[MaxPlayers] = {};
u32 Bor_PlayerHudScoreComponent::s_pulseCount[MaxPlayers] = {};
// Indexed by pad type, so the order of the entries must match that enumeration. Entry 0 also
// serves for a pad type out of range.
const String8 Bor_PlayerHudScoreComponent::s_pressStartText[PadTypeCount] = {
    String8("<N/A>"),
    String8("[icon:X360_BUTTON_A]"),
    String8("[icon:PS3_BUTTON_CROSS]"),
    String8("[icon:WII_BUTTON_2]"),
    String8("[icon:WII_BUTTON_A]"),
    String8("[icon:WII_CLASSIC_BUTTON_B]"),
    String8("<N/A>"),
    String8("<N/A>"),
};

// --- template ------------------------------------------------------------------

Bor_PlayerHudScoreComponent_Template::Bor_PlayerHudScoreComponent_Template() : m_multiplierFx("FX_HUD_X4_1") {}

void Bor_PlayerHudScoreComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    // The fields are passed with a null name, so only the order of these calls tells one value
    // from the next. Add, remove or move a field only together with the data it reads.
    serializer->Serialize(nullptr, m_iconSizeRatio);
    serializer->Serialize(nullptr, m_iconGapRatio);
    serializer->Serialize(nullptr, m_iconAspect);
    m_scoreMargin.Serialize(serializer, flags);
    m_joinPromptMargin.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_fadeInDuration);
    serializer->Serialize(nullptr, m_fullDisplayDuration);
    serializer->Serialize(nullptr, m_fadeOutDuration);
    serializer->Serialize(nullptr, m_scoreFontPath);
    serializer->Serialize(nullptr, m_scoreTextOffset);
    serializer->Serialize(nullptr, m_scoreTextSize);
    serializer->Serialize(nullptr, m_scoreTextColor);
    for (u32& count : m_reservedCounts)
        serializer->Serialize(nullptr, count);
    serializer->Serialize(nullptr, m_pulseHoldDuration);
    serializer->Serialize(nullptr, m_normalScale);
    serializer->Serialize(nullptr, m_pulseScale);
    serializer->Serialize(nullptr, m_growDuration);
    serializer->Serialize(nullptr, m_shrinkDuration);
    serializer->Serialize(nullptr, m_wobbleDuration);
    serializer->Serialize(nullptr, m_wobbleScale);
    serializer->Serialize(nullptr, m_singleCycleDuration);
    serializer->Serialize(nullptr, m_multiCycleDuration);
    serializer->Serialize(nullptr, m_multiplierFx);
    serializer->Serialize(nullptr, m_multiplierValue);
    serializer->Serialize(nullptr, m_joinPromptTextSize);
    serializer->Serialize(nullptr, m_joinPromptOffset);
    serializer->Serialize(nullptr, m_joinPromptFontPath);
    serializer->Serialize(nullptr, m_reservedFloat);
    serializer->Serialize(nullptr, m_dimmedAlpha);
    serializer->Serialize(nullptr, m_joinPromptPeriod);
    serializer->Serialize(nullptr, m_joinPromptRiseDuration);
    serializer->Serialize(nullptr, m_joinPromptFallDuration);
    serializer->Serialize(nullptr, m_joinPromptMinAlpha);
    serializer->Serialize(nullptr, m_joinPromptMaxAlpha);
    serializer->Serialize(nullptr, m_joinPromptLineId);
    serializer->Serialize(nullptr, m_captionAtlasPath);
    serializer->Serialize(nullptr, m_backgroundAtlasPath);
    serializer->Serialize(nullptr, m_captionOffset);
    serializer->Serialize(nullptr, m_captionSize);
    serializer->Serialize(nullptr, m_backgroundSize);
}

ActorComponent* Bor_PlayerHudScoreComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerHudScoreComponent();
}

Vec2d Bor_PlayerHudScoreComponent_Template::computeLayout(u32 order, const Margin& margin, bool shift, f32 w, f32 h,
                                                          const Vec2d& safeOffset, Vec2d* size) const {
    // Both icon sides derive from the screen width, so the icon keeps its shape whatever the
    // screen's proportions are.
    const f32 iconH = w * m_iconSizeRatio;
    const f32 iconW = m_iconAspect * iconH;
    if (size)
        *size = Vec2d(iconW, iconH);
    // One slot is an icon plus its gap. With w 1000, size ratio 0.05, gap ratio 0.01 and aspect 2,
    // the icon is 100 by 50 and the step is 2 * 1000 * 0.06 = 120. Order 2 with a left margin of
    // 0.1 then lands at x = 100 + 240 = 340 plus the safe offset.
    const f32 step = m_iconAspect * w * (m_iconSizeRatio + m_iconGapRatio);
    const f32 x = safeOffset.x + margin.m_left * w + f32(order) * step + (shift ? iconW : 0.f);
    // Half the icon height is added, so y marks the icon's middle line below the top margin, not
    // its upper edge.
    const f32 y = safeOffset.y + margin.m_top * h + iconH * 0.5f;
    return Vec2d(x, y);
}

Vec2d Bor_PlayerHudScoreComponent_Template::getScorePosFromVisualOrder(u32 order, const Margin& margin, bool shift,
                                                                       Vec2d* size) const {
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx) {
        // The size is written on this path too, so a caller passing a pointer never reads an unset
        // value.
        if (size)
            *size = Vec2d(0.f, 0.f);
        return Vec2d(0.f, 0.f);
    }
    Vec2d offset, safeSize;
    // Only the offset of the safe frame is used; the margins are still fractions of the full
    // screen, not of the safe size.
    gfx->computeSafeFrame(offset, safeSize);
    return computeLayout(order, margin, shift, f32(gfx->getScreenWidth()), f32(gfx->getScreenHeight()), offset, size);
}

// --- the static tables ---------------------------------------------------------

void Bor_PlayerHudScoreComponent::addPendingScoreIncrement(u32 player, u32 value) {
    if (player >= MaxPlayers)
        return;
    ++s_incrementCount[player];
    // The burst is tried before any queueing, so it belongs to the increment itself and appears
    // even when no separate pulse follows.
    maySendScoreMultiplierParticle(player, value);
    // Exactly 1 is a single; everything else, 0 included, is a multi. updatePulse draws the same
    // line for its pulse kind, and the two must agree for the comparison below to work.
    const u32 kind = value == 1 ? PulseKind_Single : PulseKind_Multi;
    PendingQueue& queue = m_pendingScoreIncrements[player];
    // The kind is set only while a pulse grows, holds or wobbles. During shrink and cool-down it
    // is PulseKind_None, so an increment arriving then is queued and gets the next pulse.
    if (m_reallyPulsingType[player] == kind) {
        // A pulse of the same kind is on screen: counted at once, no pulse
        // of its own.
        processAddPendingGlet(player);
        // The new value goes through the queue as well, which leaves processAddPendingGlet as the
        // one place that adds to the score. The call before it has booked any older value that
        // this would overwrite.
        queue.m_values[0] = value;
        queue.m_count = 1;
        processAddPendingGlet(player);
        return;
    }
    // The older value is added to the score without a pulse. If 1 is waiting and 5 arrives, the 1
    // is booked here and the 5 waits for the next pulse.
    if (queue.m_count)
        processAddPendingGlet(player);
    queue.m_values[0] = value;
    queue.m_count = 1;
}

// Moves the waiting value into the level score and returns it. A result of 0 means that nothing
// was waiting or that the value was 0; updatePulse starts no pulse in either case.
u32 Bor_PlayerHudScoreComponent::processAddPendingGlet(u32 player) {
    if (player >= MaxPlayers)
        return 0;
    PendingQueue& queue = m_pendingScoreIncrements[player];
    if (!queue.m_count)
        return 0;
    const u32 value = queue.m_values[0];
    // Emptying the queue is what ends the loop in flushPendingScoreIncrements, so it happens
    // whether or not a game manager is there to take the value.
    queue.m_count = 0;
    queue.m_values[0] = 0;
    // The game manager keeps the level's scores; without one (a test of the
    // HUD alone) the increment is dropped.
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setPlayerLevelScore(player, game->getPlayerLevelScore(player) + value);
    return value;
}

void Bor_PlayerHudScoreComponent::flushPendingScoreIncrements(u32 player) {
    if (player >= MaxPlayers)
        return;
    while (m_pendingScoreIncrements[player].m_count)
        processAddPendingGlet(player);
    // With the kind cleared, the next increment is queued for a pulse and not merged into one that
    // belonged to the state before the flush.
    m_reallyPulsingType[player] = PulseKind_None;
}

// The order matters: flushing adds waiting increments to the level scores, so the scores are set
// to 0 last. Done the other way round, the flushed values would survive the clearing.
void Bor_PlayerHudScoreComponent::clearAllGletScore() {
    for (u32 i = 0; i < MaxPlayers; ++i) {
        const Bor_PlayerHudScoreComponent* hud = m_instances[i];
        if (hud && hud->m_playerIndex < MaxPlayers) {
            // The mask is indexed by the component's own player index, the same index
            // updateGletCount uses to test and clear the bit.
            m_forcedDisplayMask &= ~(1u << hud->m_playerIndex);
            flushPendingScoreIncrements(hud->m_playerIndex);
        }
    }
    // An increment queued for a player without an entry belongs to the
    // level left as well.
    for (u32 i = 0; i < MaxPlayers; ++i) {
        m_pendingScoreIncrements[i] = PendingQueue();
        s_incrementCount[i] = 0;
        s_pulseCount[i] = 0;
    }
    if (Bor_GameManager* game = Bor_GameManager::get())
        for (u32 i = 0; i < MaxPlayers; ++i)
            game->setPlayerLevelScore(i, 0);
}

void Bor_PlayerHudScoreComponent::setForcedDisplay(u32 player) {
    // The bit is a one-time request: updateGletCount rewrites the text and restarts the display
    // timer even if the score is unchanged, then clears it.
    if (player < MaxPlayers)
        m_forcedDisplayMask |= 1u << player;
}

void Bor_PlayerHudScoreComponent::maySendScoreMultiplierParticle(u32 player, u32 value) {
    Bor_PlayerHudScoreComponent* hud = getPlayerComponent(player);
    const Bor_PlayerHudScoreComponent_Template* t = hud ? hud->tpl() : nullptr;
    Actor* actor = hud ? hud->m_actor : nullptr;
    FxBankComponent* bank = actor ? actor->GetComponent<FxBankComponent>() : nullptr;
    // The burst needs an exact match. With m_multiplierValue at 4, an increment of 4 fires it,
    // while 3 or 5 do not.
    if (!t || !bank || value != t->m_multiplierValue)
        return;
    const u32 fx = bank->playFx(t->m_multiplierFx);
    if (fx == FxBankComponent::InvalidIndex)
        return;
    // The position comes from the layout and not from the actor, so it is right even if Update has
    // not moved the actor this frame. It has to be set before stopFx, while the handle is still in
    // use.
    const Vec2d at = getScorePosFromPlayerIndex(player);
    bank->setFXPos(fx, Vec3d(at.x, at.y, actor->getDepth()));
    // Stopped at once: one burst that dies out.
    bank->stopFx(fx);
}

Vec2d Bor_PlayerHudScoreComponent::getScorePosFromPlayerIndex(u32 player) {
    const Bor_PlayerHudScoreComponent* hud = getPlayerComponent(player);
    const Bor_PlayerHudScoreComponent_Template* t = hud ? hud->tpl() : nullptr;
    if (!t)
        return Vec2d(0.f, 0.f);
    // The visual order picks the slot, not the player index; the two can differ once a player's
    // index has changed.
    return t->getScorePosFromVisualOrder(hud->m_visualOrder, t->m_scoreMargin, false);
}

u32 Bor_PlayerHudScoreComponent::getScore(u32 player) {
    const Bor_GameManager* game = Bor_GameManager::get();
    return game && player < MaxPlayers ? game->getPlayerLevelScore(player) : 0;
}

u32 Bor_PlayerHudScoreComponent::getPendingScoreIncrement(u32 player) {
    if (player >= MaxPlayers)
        return 0;
    const PendingQueue& queue = m_pendingScoreIncrements[player];
    return queue.m_count ? queue.m_values[0] : 0;
}

u32 Bor_PlayerHudScoreComponent::getIncrementCount(u32 player) {
    return player < MaxPlayers ? s_incrementCount[player] : 0;
}

u32 Bor_PlayerHudScoreComponent::getPulseCount(u32 player) { return player < MaxPlayers ? s_pulseCount[player] : 0; }

i32 Bor_PlayerHudScoreComponent::isForcedDisplay(u32 player) {
    return player < MaxPlayers && (m_forcedDisplayMask & (1u << player)) ? 1 : 0;
}

u32 Bor_PlayerHudScoreComponent::getReallyPulsingType(u32 player) {
    return player < MaxPlayers ? m_reallyPulsingType[player] : 0;
}

Bor_PlayerHudScoreComponent* Bor_PlayerHudScoreComponent::getPlayerComponent(u32 player) {
    return player < MaxPlayers ? m_instances[player] : nullptr;
}

const String8& Bor_PlayerHudScoreComponent::getPressStartText(u32 padType) {
    // An unknown pad type falls back to entry 0, so the returned reference is valid for any
    // argument.
    return s_pressStartText[padType < PadTypeCount ? padType : 0];
}

// --- the component -------------------------------------------------------------

Bor_PlayerHudScoreComponent::Bor_PlayerHudScoreComponent() {
    m_scoreTexts.push_back(hudText("score", String("0")));
    m_joinPromptTexts.push_back(hudText("PressToStart", String()));
}

// The whole table is searched, not just the slot of m_playerIndex, because other code must not
// find a pointer to a destroyed component under any index.
Bor_PlayerHudScoreComponent::~Bor_PlayerHudScoreComponent() {
    // A component destroyed without its actor's clearing leaves no entry
    // behind.
    for (Bor_PlayerHudScoreComponent*& entry : m_instances)
        if (entry == this)
            entry = nullptr;
    m_captionAtlas.clear();
    m_backgroundAtlas.clear();
}

void Bor_PlayerHudScoreComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
}

const Bor_PlayerHudScoreComponent_Template* Bor_PlayerHudScoreComponent::tpl() const {
    return DynamicCast<Bor_PlayerHudScoreComponent_Template>(getTemplate());
}

void Bor_PlayerHudScoreComponent::resetPulse() {
    m_pulseState = Pulse_Idle;
    m_pulseValue = 0;
    m_pulseTimer = 0.f;
    m_pulseCycleTimer = 0.f;
}

void Bor_PlayerHudScoreComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    ResourceGroup* group = m_actor ? m_actor->getResourceGroup() : nullptr;
    if (t) {
        m_captionAtlas.initialize(group, t->m_captionAtlasPath, 1);
        m_backgroundAtlas.initialize(group, t->m_backgroundAtlasPath, 1);
    }
    // The list is rebuilt from scratch so that a second load does not add another entry;
    // updateGletCount and Draw2D work on element 0.
    m_scoreTexts.clear();
    m_scoreTexts.push_back(hudText("score", String("0")));
    if (const GameManager* game = GameManager::instance())
        if (m_actor)
            if (const Player* player = game->getPlayerFromActor(m_actor->getRef())) {
                // The slot starts equal to the index. If no player is found for this actor yet,
                // both are left alone and onEvent fills them in later.
                m_playerIndex = player->getIndex();
                m_visualOrder = player->getIndex();
            }
    // This follows the player lookup because the pad type is asked for by m_playerIndex.
    initPressStartText();
    resetPulse();
    // The adapter is fetched only when there is a template, so the single test on gfx also covers
    // the uses of t inside.
    if (GFXAdapter* gfx = t ? GFXAdapter::instance() : nullptr) {
        if (!t->m_scoreFontPath.isEmpty())
            m_scoreFont = gfx->loadFont(t->m_scoreFontPath);
        if (!t->m_joinPromptFontPath.isEmpty())
            m_joinPromptFont = gfx->loadFont(t->m_joinPromptFontPath);
    }
    if (m_actor)
        m_actor->registerEvent(EventPlayerIndexChange::GetClassCRCStatic(), this);
}

void Bor_PlayerHudScoreComponent::onActorClearComponents() {
    // The comparison with this matters: another component may have taken the slot since, and its
    // entry must stay.
    if (m_playerIndex < MaxPlayers && m_instances[m_playerIndex] == this)
        m_instances[m_playerIndex] = nullptr;
}

void Bor_PlayerHudScoreComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    const auto* change = DynamicCast<EventPlayerIndexChange>(event);
    if (!change)
        return;
    // An entry spawned for its player hears of it here first (the player
    // registers it after its load): its slot starts as its index, as the
    // load would have given it.
    const bool first = m_playerIndex == NoPlayer;
    m_playerIndex = change->getNewIndex();
    if (m_playerIndex >= MaxPlayers)
        return;
    // Only the first index sets the slot. A later change moves the entry to another player's data
    // but keeps its place on the screen.
    if (first)
        m_visualOrder = m_playerIndex;
    m_forcedDisplayMask &= ~(1u << m_playerIndex);
    m_instances[m_playerIndex] = this;
    // Increments that waited while this index had no entry are added to the score now, so the
    // entry does not open with a pulse for old points.
    flushPendingScoreIncrements(m_playerIndex);
    initPressStartText();
}

void Bor_PlayerHudScoreComponent::initPressStartText() {
    const InputAdapter* input = InputAdapter::instance();
    const u32 padType = input && m_playerIndex < InputAdapter::PadCount ? u32(input->getPadType(m_playerIndex)) : 0u;
    // The button icon is looked up but not put into the line: the prompt
    // is the localised line alone.
    (void)getPressStartText(padType);
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    String line;
    if (const LocalisationManager* loc = LocalisationManager::instance())
        if (t && t->m_joinPromptLineId.isValid())
            line = loc->getText(t->m_joinPromptLineId);
    m_joinPromptTexts.clear();
    m_joinPromptTexts.push_back(hudText("PressToStart", line));
}

bool Bor_PlayerHudScoreComponent::isWorldMap() {
    const GameManager* game = GameManager::instance();
    const GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr;
    // The screen is recognised by the CRC of its class name, so this code needs no knowledge of
    // the world map's own type.
    return screen && screen->GetObjectClassCRC() == ClassCRC::hash("Bor_GameScreen_WorldMap");
}

f32 Bor_PlayerHudScoreComponent::computePressStartAlpha(f32 time, const Bor_PlayerHudScoreComponent_Template& t) {
    const f32 rise = t.m_joinPromptRiseDuration;
    f32 a;
    // A rise of 0 or less never divides: a time of 0 or more fails this test and goes on to the
    // falling part.
    if (time < rise)
        a = time / rise;
    else
        a = t.m_joinPromptFallDuration > 0.f ? 1.f - (time - rise) / t.m_joinPromptFallDuration : 0.f;
    // Past the end of the fall the value would go negative, and the clamp holds it at 0. With rise
    // 0.5, fall 0.5, minimum 0.2 and maximum 1, time 0.25 gives 0.5 and so 0.6; time 1.25 gives
    // -0.5, clamped to 0, and so 0.2.
    a = hudClamp01(a);
    return t.m_joinPromptMinAlpha + a * (t.m_joinPromptMaxAlpha - t.m_joinPromptMinAlpha);
}

f32 Bor_PlayerHudScoreComponent::getPressStartAlpha() {
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    if (!t)
        return 0.f;
    // Update keeps the timer running even while no prompt is drawn, and the wrap happens here. If
    // the period is longer than rise plus fall, the prompt rests at its minimum alpha for the
    // remainder.
    if (m_joinPromptTimer > t->m_joinPromptPeriod)
        m_joinPromptTimer = 0.f;
    return computePressStartAlpha(m_joinPromptTimer, *t);
}

// Decides for both the icon and the score text; the background plate and the join prompt do not
// ask. With no game manager or no config the caption is allowed, so a missing manager does not
// hide it.
bool Bor_PlayerHudScoreComponent::isGletCaptionAllowed() const {
    if (isWorldMap() || !m_gletCaptionEnabled)
        return false;
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return true;
    const StringID& level = game->getCurrentLevelTag();
    if (level == GameIds::PrologueTag)
        return false;
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    return !config || config->getMapConfigType(level) != StringID("empty");
}

// --- the frame -----------------------------------------------------------------

bool Bor_PlayerHudScoreComponent::computeVisible(const Player& player, bool active) {
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    bool visible;
    if (active) {
        visible = true;
        m_isJoinPrompt = 0;
        // m_wasPlayerActive still holds last frame's value here, as Update stores the new one at
        // its end. A player who has just joined therefore gets the full-brightness period from the
        // start.
        if (!m_wasPlayerActive)
            m_displayTimer = 0.f;
    } else {
        // Only the next player to join shows its prompt.
        visible = game && game->getNextPlayerToJoin() == &player;
        // Placing the timer at the end of the bright period makes updateAlpha aim for
        // m_dimmedAlpha. The prompt's text does not use that alpha but its own blink from
        // getPressStartAlpha.
        if (visible && t)
            m_displayTimer = t->m_fadeInDuration + t->m_fullDisplayDuration;
        m_isJoinPrompt = 1;
    }
    if (visible) {
        // These tests can only hide the entry, and the first that applies decides. A scene maximum
        // of 0 means no limit; with a maximum of 2, the entries of players 2 and 3 are hidden.
        const CinematicManager* cinematic = CinematicManager::instance();
        if (!m_isDrawEnabled)
            visible = false;
        else if (game && game->isLoadingVisible())
            visible = false;
        else if (cinematic && cinematic->isPlaying())
            visible = false;
        else if (game && game->getHideJoinMessageCount() != 0)
            visible = false;
        else if (game && game->getMaxPlayersInScene() != 0 && m_playerIndex >= game->getMaxPlayersInScene())
            visible = false;
        else if (!active && game) {
            // A prompt also needs no running sequence and at least one inactive player with a
            // connected pad. That pad may belong to any inactive player, not just the one whose
            // entry this is.
            if (game->getActiveSequenceCount() != 0) {
                visible = false;
            } else {
                const InputAdapter* input = InputAdapter::instance();
                bool anyWaiting = false;
                for (u32 i = 0; i < game->getMaxPlayerCount() && !anyWaiting; ++i) {
                    const Player* p = game->getPlayer(i);
                    anyWaiting = p && !p->isActive() && input && input->isPadConnected(p->getPad());
                }
                visible = anyWaiting;
            }
        }
    }
    // This comes last so that it overrides every reason for hiding above, m_isDrawEnabled
    // included.
    if (m_alwaysVisible)
        visible = true;
    return visible;
}

// Needs a template when visible is true; Update has checked for one before calling.
void Bor_PlayerHudScoreComponent::updateAlpha(f32 dt, bool visible) {
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    if (!visible) {
        // Hiding is immediate, while showing again starts from 0 and fades in.
        m_alpha = 0.f;
        return;
    }
    // The timer is set to 0 by a change in score or hit points, so the entry stays bright for the
    // fade-in plus the full display time after the latest change, and then dims.
    const f32 target = m_displayTimer < t->m_fadeInDuration + t->m_fullDisplayDuration ? 1.f : t->m_dimmedAlpha;
    if (m_alpha < target) {
        // The step is a share of the full 0 to 1 range: with dt 0.1 and a duration of 0.5 alpha
        // rises by 0.2 a frame. Stopping at the target keeps it from swinging around it.
        m_alpha += hudFadeStep(dt, t->m_fadeInDuration);
        if (m_alpha > target)
            m_alpha = target;
    } else if (m_alpha > target) {
        m_alpha -= hudFadeStep(dt, t->m_fadeOutDuration);
        if (m_alpha < target)
            m_alpha = target;
    }
    m_alpha = hudClamp01(m_alpha);
}

void Bor_PlayerHudScoreComponent::updatePulse(f32 dt) {
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    if (m_playerIndex >= MaxPlayers || !t)
        return;
    if (m_pulseState == Pulse_Idle) {
        // A value is taken only in the idle state, so one that arrives during a pulse waits for
        // the cool-down to end unless addPendingScoreIncrement books it first.
        m_pulseValue = processAddPendingGlet(m_playerIndex);
        if (m_pulseValue) {
            m_pulseState = Pulse_Grow;
            m_pulseTimer = 0.f;
            m_pulseCycleTimer = 0.f;
            ++s_pulseCount[m_playerIndex];
        }
    }
    f32 scale = t->m_normalScale;
    u32 kind = PulseKind_None;
    if (m_isJoinPrompt) {
        // A scale of 0 shrinks the icon to a point in Draw2D, which leaves the place to the
        // prompt. The pulse state does not advance during this time.
        scale = 0.f;
    } else if (m_pulseState != Pulse_Idle) {
        const u32 pulseKind = m_pulseValue == 1 ? PulseKind_Single : PulseKind_Multi;
        const u32 before = m_pulseState;
        switch (m_pulseState) {
        case Pulse_Grow: {
            const f32 r = hudRatio(m_pulseTimer, t->m_growDuration);
            scale = hudLerp(t->m_normalScale, t->m_pulseScale, r);
            kind = pulseKind;
            // A value of 1 holds at full size; a larger one wobbles instead. Both ways meet again
            // in the shrink.
            if (r >= 1.f)
                m_pulseState = m_pulseValue > 1 ? Pulse_Wobble : Pulse_Hold;
            break;
        }
        case Pulse_Hold:
            scale = t->m_pulseScale;
            kind = pulseKind;
            if (m_pulseTimer > t->m_pulseHoldDuration)
                m_pulseState = Pulse_Shrink;
            break;
        case Pulse_Wobble: {
            const f32 r = hudRatio(m_pulseTimer, t->m_wobbleDuration);
            // k falls from 1 to 0 at the midpoint and climbs back to 1, so the scale leaves
            // m_pulseScale, reaches m_wobbleScale halfway and returns. At r = 0.75, k is 0.5 and
            // the scale lies midway. Starting and ending at m_pulseScale avoids a jump against the
            // grow and shrink phases.
            const f32 k = r > 0.5f ? 2.f * (r - 0.5f) : 2.f * (0.5f - r);
            scale = (1.f - k) * t->m_wobbleScale + k * t->m_pulseScale;
            kind = pulseKind;
            if (r >= 1.f)
                m_pulseState = Pulse_Shrink;
            break;
        }
        case Pulse_Shrink: {
            const f32 r = hudRatio(m_pulseTimer, t->m_shrinkDuration);
            scale = hudLerp(t->m_pulseScale, t->m_normalScale, r);
            if (r >= 1.f)
                m_pulseState = Pulse_CoolDown;
            break;
        }
        case Pulse_CoolDown:
            // The cycle timer runs from the start of the pulse, not of the cool-down, so the
            // duration sets the least spacing between pulses. If the earlier phases already took
            // longer, the pulse ends at the first check.
            if (m_pulseCycleTimer >= (m_pulseValue > 1 ? t->m_multiCycleDuration : t->m_singleCycleDuration))
                m_pulseState = Pulse_Idle;
            break;
        default:
            m_pulseState = Pulse_Idle;
            break;
        }
        // Each phase measures its own time, so the phase timer restarts on a change of state while
        // the cycle timer runs on.
        if (m_pulseState != before)
            m_pulseTimer = 0.f;
    }
    // Written even when there is no pulse, so the kind of a finished pulse does not linger and
    // swallow new increments.
    m_reallyPulsingType[m_playerIndex] = kind;
    if (m_actor)
        if (const GFXAdapter* gfx = GFXAdapter::instance()) {
            // The actor's scale is a square in pixels, the unit for all of Draw2D's offsets and
            // sizes. A width of 1280 with a ratio of 0.05 gives 64 by 64. The pulse is kept apart
            // in m_pulseScale, so it does not change the layout.
            const f32 size = f32(gfx->getScreenWidth()) * t->m_iconSizeRatio;
            if (m_actor->getScale() != Vec2d(size, size))
                m_actor->setScale(Vec2d(size, size));
        }
    m_pulseScale = scale;
    if (m_pulseState != Pulse_Idle) {
        m_pulseTimer += dt;
        m_pulseCycleTimer += dt;
    }
}

void Bor_PlayerHudScoreComponent::updateHpBar(f32 dt, u32 player) {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_Player* bor = game ? game->getBorPlayer(player) : nullptr;
    if (!bor)
        return;
    const f32 step = m_hitPointSpeed * dt;
    // Moves at a fixed speed and lands exactly on the target. With a step of 0.4, going from 2 to
    // 3 passes 2.4 and 2.8 and then stops at 3 instead of 3.2.
    auto approach = [step](f32& shown, f32 target) {
        if (shown < target)
            shown = shown + step > target ? target : shown + step;
        else if (shown > target)
            shown = shown - step < target ? target : shown - step;
    };
    approach(m_displayedMaxHitPoints, f32(bor->m_maxHitPoints));
    approach(m_displayedHitPoints, f32(bor->m_hitPoints));
    // The exact float comparison works because approach assigns the target itself on arrival.
    // Until both values have arrived, the timer is held at 0 and the entry stays bright.
    if (m_displayedMaxHitPoints != f32(bor->m_maxHitPoints) || m_displayedHitPoints != f32(bor->m_hitPoints))
        m_displayTimer = 0.f;
}

void Bor_PlayerHudScoreComponent::updateGletCount(f32) {
    const u32 score = getScore(m_playerIndex);
    // An index out of range gives an empty bit, which makes both the test and the clearing below
    // do nothing and avoids an oversized shift.
    const u32 bit = m_playerIndex < MaxPlayers ? 1u << m_playerIndex : 0u;
    // The text is formatted again only on a change or a forced display, not on each frame.
    if (f32(score) == m_displayedScore && !(m_forcedDisplayMask & bit))
        return;
    m_displayedScore = f32(score);
    m_displayTimer = 0.f;
    if (!m_scoreTexts.empty())
        m_scoreTexts[0].m_text.setTextFormat("%d", int(score));
    m_forcedDisplayMask &= ~bit;
}

void Bor_PlayerHudScoreComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    const GameManager* game = GameManager::instance();
    const Player* player = game && m_playerIndex != NoPlayer ? game->getPlayer(m_playerIndex) : nullptr;
    if (!t || !player)
        return;
    const bool active = player->isActive() != 0;
    // 1 to 4.
    const bool visible = computeVisible(*player, active);
    m_visible = visible ? 1 : 0;
    updateAlpha(dt, visible);
    // 5.
    updatePulse(dt);
    // 6.
    if (m_actor)
        m_actor->set2DPos(t->getScorePosFromVisualOrder(m_visualOrder, t->m_scoreMargin, false));
    // 7.
    updateHpBar(dt, m_playerIndex);
    // This runs after updatePulse, so points booked by a pulse starting this frame appear in the
    // text in the same frame.
    updateGletCount(dt);
    // 8.
    m_displayTimer += dt;
    // Both timers advance after their use, so a display timer reset during this frame enters the
    // next one at dt.
    m_joinPromptTimer += dt;
    m_wasPlayerActive = active ? 1 : 0;
}

void Bor_PlayerHudScoreComponent::Draw2D() {
    const Bor_PlayerHudScoreComponent_Template* t = tpl();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (m_alpha <= 0.f || !t || !gfx || !m_actor)
        return;
    const Vec2d p = m_actor->get2DPos();
    const Vec2d s = m_actor->getScale();
    const u32 c = Color(1.f, 1.f, 1.f, m_alpha).getAsU32();
    // 1. The background plate.
    if (m_backgroundAtlas.isValid()) {
        const f32 bw = s.x * t->m_backgroundSize.x;
        const f32 bh = s.y * t->m_backgroundSize.y;
        // The atlas is kept between frames, so its quads are cleared before this frame's single
        // quad is added.
        m_backgroundAtlas.resetQuads();
        m_backgroundAtlas.addQuad(0, Vec2d(p.x, p.y - bh), p, Vec2d(p.x + bw, p.y), Vec2d(p.x + bw, p.y - bh),
                                  QuadDepth, c);
        m_backgroundAtlas.draw2d(QuadPriority, true);
    }
    // 2. The Glet icon, scaled by the pulse about its centre.
    const bool caption = isGletCaptionAllowed();
    if (caption && m_captionAtlas.isValid()) {
        const Vec2d lo(p.x + s.x * t->m_captionOffset.x, p.y + s.y * t->m_captionOffset.y);
        const Vec2d hi(lo.x + s.x * t->m_captionSize.x, lo.y + s.y * t->m_captionSize.y);
        const Vec2d mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
        // The corners are moved toward or away from the middle, so the icon grows in place. With
        // corners at 100 and 140 and a scale of 1.5, the middle 120 stays and the corners become
        // 90 and 150.
        const Vec2d a(mid.x + (lo.x - mid.x) * m_pulseScale, mid.y + (lo.y - mid.y) * m_pulseScale);
        const Vec2d b(mid.x + (hi.x - mid.x) * m_pulseScale, mid.y + (hi.y - mid.y) * m_pulseScale);
        m_captionAtlas.resetQuads();
        m_captionAtlas.addQuad(0, a, Vec2d(a.x, b.y), b, Vec2d(b.x, a.y), QuadDepth, c);
        m_captionAtlas.draw2d(QuadPriority, true);
    }
    // 3. The text position.
    const f32 th = m_pulseScale * s.y * t->m_scoreTextSize.y;
    const f32 tx = p.x + s.x * t->m_scoreTextOffset.x;
    // Half the text height is taken off so that the text pulses about its middle line. With s.y
    // 64, offset 0.5 and size 0.5, scale 1 gives a height of 32 and p.y - 16; scale 1.5 gives 48
    // and p.y - 24, both centred on p.y.
    const f32 ty = p.y - 0.5f * s.y + s.y * t->m_scoreTextOffset.y - 0.5f * th;
    const Vector<ResourceID>& fonts = gfx->getFonts();
    // Every field the draw gives is set again each frame; the others keep
    // their defaults.
    FontCall& call = m_textCall;
    // The call object is a member that outlives the frame. Clearing the font first keeps an index
    // missing from the font list from reusing the last frame's font.
    call.m_font = ResourceID();
    call.m_shadowOffset = Vec2d(3.5f, 3.5f);
    if (m_isJoinPrompt) {
        // 4.
        if (m_joinPromptTexts.empty())
            return;
        const f32 ts = s.y * t->m_joinPromptTextSize;
        m_joinPromptTexts[0].m_size = ts;
        Vec2d iconSize;
        // Only the icon size is wanted here; the returned position is dropped. This size includes
        // the icon's aspect, unlike the square scale of the actor.
        t->getScorePosFromVisualOrder(m_visualOrder, t->m_joinPromptMargin, false, &iconSize);
        const f32 a = getPressStartAlpha();
        call.m_position =
            Vec3d(tx + t->m_joinPromptOffset.x * iconSize.x, ty + t->m_joinPromptOffset.y * iconSize.y, 0.1f);
        call.m_color = Color(1.f, 1.f, 1.f, a).getAsU32();
        // Squaring the alpha makes the shadow fade faster than the text: at 0.5 the shadow has
        // 0.25.
        call.m_shadowColor = Color(0.f, 0.f, 0.f, a * a).getAsU32();
        if (m_joinPromptFont < fonts.size())
            call.m_font = fonts[m_joinPromptFont];
        call.m_size = ts;
        call.m_boxWidth = f32(gfx->getScreenWidth());
        call.m_boxHeight = 2.f * ts;
        call.m_text = m_joinPromptTexts[0].m_text;
    } else {
        // 5.
        if (!caption || m_scoreTexts.empty())
            return;
        m_scoreTexts[0].m_size = th;
        call.m_position = Vec3d(tx, ty, 0.1f);
        call.m_color = hudColorWithAlpha(t->m_scoreTextColor, m_alpha);
        call.m_shadowColor = Color(0.f, 0.f, 0.f, 0.25f * m_alpha * m_alpha).getAsU32();
        if (m_scoreFont < fonts.size())
            call.m_font = fonts[m_scoreFont];
        call.m_size = th;
        // Box and text size both follow the pulse, so the room for the text grows along with it.
        call.m_boxWidth = m_pulseScale * s.x * t->m_scoreTextSize.x;
        call.m_boxHeight = 2.f * th;
        call.m_text = m_scoreTexts[0].m_text;
    }
    // 6.
    gfx->drawTextWithStyle(&call, TextPriority);
}

} // namespace ZOK
