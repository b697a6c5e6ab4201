#pragma once
// The medal: the screen that shows the six Brizzles a level holds and
// animates those just won (freed from a cage, given for a beaten boss, or
// earned by the time-attack and Glet-attack challenges). One medal actor per
// level registers itself with the game manager; Bor_EventShowBrizzleMedal
// (game-wide) opens it, the markers of its own animation step it Brizzle by
// Brizzle, and at its end it may play the victory cinematic, answers the
// sender with Bor_EventMedalNonCinematicEnded (and, once the cinematic has
// stopped, Bor_EventMedalCinematicEnded), and may switch to the preloaded
// end-level map.
//
// Bor_AIMedalBehavior_Template adds no field to the behaviour's name.
//
// States: 1 hidden, 2 shows, 3 one Brizzle, 4 done, 5 next, 6 end (which
// goes straight back to 1). Outside state 1 the medal stands at the screen's
// centre, sized 0.8 times the smaller screen dimension. Run-time state only.
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_HUDEvents.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIMedalBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMedalBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMedalBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override;
};

class Bor_AIMedalBehavior : public AIBehavior, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMedalBehavior, AIBehavior)

public:
    enum State_t : i32 {
        State_Hidden = 1,
        State_Shows = 2,
        State_OneBrizzle = 3,
        State_Done = 4,
        State_Next = 5,
        State_End = 6,
    };
    static constexpr u32 BrizzleCount = 6;
    // Default time-attack thresholds, seconds, when the data give none.
    static constexpr i32 DefaultTimeThreshold0 = 90;
    static constexpr i32 DefaultTimeThreshold1 = 60;
    // The reward action of the level's first Brizzle.
    static constexpr u32 FirstBrizzleAction = 36;
    // The medal's place over the smaller screen dimension.
    static constexpr f32 ScreenScale = 0.8f;

    // 1 while the victory cinematic plays.
    static i32 m_isSequencePlaying;

    // The names the medal's animation data refer to.
    static const StringID& idleAnim();
    static const StringID& openingAnim();
    static const StringID& nextAnim();
    static const StringID& closingAnim();
    static const StringID& showingInput();
    static const StringID& soundInput();
    static const StringID& appearsMarker();    // "MRK_Brizzle_Appears_Gameplay"
    static const StringID& endMarker();        // "MRK_End_Gameplay"
    static const StringID& bounceEndMarker();  // state 3's end after a bounce
    static const StringID& arrivalEndMarker(); // state 3's end after an arrival

    Bor_AIMedalBehavior() = default;
    // Leaves the game-wide listener; the cinematic actor goes (forced).
    ~Bor_AIMedalBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // --- AIBehavior ---
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override {}

    // --- the medal's own operations ---
    void setState(State_t state);
    void processShowMedalEvent(const Bor_EventShowBrizzleMedal* event);
    u32 computeBrizzleMask(Actor* actor, u32 flags, i32* count) const;
    void updateChallengeBrizzles();
    void updateBeatenBoss();
    void prepareVictorySequence();
    void playVictorySequence();
    void freeUnusedCineActor(int force);
    void processEndLevel();
    // The challenges a level time wins (1, and 8 with it) against the two
    // thresholds; none for a time that is not a number.
    static u32 timeChallengesWon(f32 levelTime, i32 threshold0, i32 threshold1);
    // The Glet-attack challenges (2 and 4) a sum wins, less those excluded.
    static u32 gletChallengesWon(u32 sum, i32 threshold0, i32 threshold1, i32 exclude2, i32 exclude4);

    // --- state, for the program's frame line and tests ---
    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    u32 getShownMask() const { return m_shownMask; }
    u32 getToAnimateMask() const { return m_toAnimateMask; }
    u32 getBounceMask() const { return m_bounceMask; }
    i32 isBouncing() const { return m_bounce; }
    u32 getAnimatedCount() const { return m_animatedCount; }
    const Bor_EventShowBrizzleMedal& getLastEvent() const { return m_event; }
    const ObjectRef& getCineActor() const { return m_cineActor; }
    i32 isEndRequested() const { return m_endRequested; }
    i32 isEndDone() const { return m_endDone; }
    // The three masks at once, as a show event leaves them (tools and tests
    // walk the states from a known mask).
    void setMasks(u32 shown, u32 toAnimate, u32 bounce) {
        m_shownMask = shown;
        m_toAnimateMask = toAnimate;
        m_bounceMask = bounce;
    }

private:
    void setBrizzleInputs(u32 appearing, i32 bounce);
    void setInput(const StringID& name, f32 value);
    void playAnim(const StringID& name);
    void sendToSender(Event* event);

    State_t m_state = State_Hidden;
    f32 m_timeInState = 0.f;
    Bor_EventShowBrizzleMedal m_event;
    u32 m_shownMask = 0;
    u32 m_toAnimateMask = 0;
    u32 m_bounceMask = 0;
    u32 m_animatedCount = 0; // Brizzles animated since the medal opened
    ObjectRef m_preloadedMap;
    i32 m_endRequested = 0;
    i32 m_endDone = 0;
    i32 m_bounce = 0;
    ObjectRef m_cineActor;
    i32 m_listening = 0;
};

} // namespace ZOK
