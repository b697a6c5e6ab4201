#pragma once
// The world map's two transitions of the game manager.
//
// The unlock, played when the players come back to the map after a level:
// a short delay, the Brizzle and tooth score shown at the spot (when some
// display answers), the content-unlock actor's presentation (when there is
// one), then every spot just completed asked to open its paths and waited
// for until each answers. A missing spot ends it at once.
//
// The teleport: the players moved from one spot to another behind a fade;
// the destination's area is loaded through a view of its own while the
// screen is black (the wait indicator shows after 2 s, the wait gives up
// after 10 s), then the players and the camera jump and the screen clears.
//
// Both are members of Bor_GameManager, started by its trigger operations.
// Main thread only, inside the game manager's update.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Bor_GameManagerSequenceWorldMapUnlock : public Bor_GameManagerSequenceBase {
public:
    enum : u32 { MaxJustCompleted = 16 };
    enum State : i32 {
        State_Idle = -1,
        State_ScoreDelay = 0,
        State_ScoreShown = 1,
        State_ContentUnlock = 2,
        State_OpeningPaths = 3,
        State_Done = 4
    };
    static constexpr f32 ScoreDelay = 0.5f; // seconds before the score shows

    // Without the spot's actor the run ends at once; otherwise the score
    // delay starts. A virtual operation after the base's.
    virtual void start(const ActorRef& spot);
    void update(f32 dt) override;
    // Finished, idle, no spot; the just-completed list emptied.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    // Every just-completed spot's actor is asked to open its paths; a spot
    // whose actor is missing stops the walk and the run. Then the opening
    // state, and the game manager is told the Brizzles were earned.
    void startOpenPaths();

    // Appends the spot and its flag; nothing once 16 are listed (a spot may
    // be listed twice).
    void setJustCompletedSpot(const StringID& spot, int worldOnly);
    void clearJustCompletedSpots() { m_justCompletedCount = 0; }
    bool isJustCompletedSpot(const StringID& spot) const;
    // The flag of the first entry of that spot, 0 when absent.
    i32 isJustCompletedSpotBWorldOnly(const StringID& spot) const;
    u32 getJustCompletedCount() const { return m_justCompletedCount; }

    static const char* stateName(i32 state);

    // Set by nothing in the game: while it is 0 the world-map teleport never
    // starts this sequence when it ends.
    i32 m_startAfterTeleport = 0;
    i32 m_state = State_Idle;
    ActorRef m_spot;
    f32 m_timer = 0.f;
    i32 m_waitingForUnlock = 0;

private:
    void updateScoreDelay(f32 dt);
    void updateScoreShown();
    void updateContentUnlock();
    void updateOpeningPaths();
    // The content-unlock actor enabled and its state entered, or (no such
    // actor) the paths opened.
    void enterContentUnlock();

    struct Spot {
        StringID m_spot;
        i32 m_worldOnly = 0;
    };
    Spot m_justCompleted[MaxJustCompleted];
    u32 m_justCompletedCount = 0;
};

class Bor_GameManagerSequenceWorldMapTeleport : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 { State_FadeBlack = 0, State_FadeToGame = 1 };
    static constexpr f32 WaitIndicatorDelay = 2.f; // seconds black before it shows
    static constexpr f32 MaxLoadWait = 10.f;       // seconds black at most
    static constexpr f32 PrefetchHalfExtent = 10.f;

    ~Bor_GameManagerSequenceWorldMapTeleport() override { freePrefetch(); }

    // Slot 2's music fades out, the configured fade starts and the
    // destination's area starts loading; without the destination's actor
    // the run ends at once.
    void start(const ActorRef& from, const ActorRef& to);
    void update(f32 dt) override;
    // The view released, the fade cleared at once, the wait indicator
    // hidden; finished, both references cleared.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }
    void freePrefetch() { m_prefetch.release(); }

    const View* getPrefetchView() const { return m_prefetch.getView(); }
    static const char* stateName(i32 state);

    ActorRef m_from;
    ActorRef m_to;
    i32 m_state = State_FadeBlack;
    f32 m_timer = 0.f; // seconds spent black waiting for the destination
    // The destination area loaded ahead, released here at the latest.
    Bor_SequencePrefetch m_prefetch;

private:
    void updateFadeBlack(f32 dt);
    void updateFadeToGame(f32 dt);
};

} // namespace ZOK
