#pragma once
// What the players do during play, for rewards and statistics: per-player
// counters (tags) and stopwatches (timers) kept for the running session,
// for the last finished session and as a total over the whole run, plus the
// global events of the current frame. The game's reward manager declares
// the tag and timer counts, then calls computeRewardManager, and calls
// postUpdate every frame.
//
// Times come from the system adapter's clock (0 without one). Player
// indices of 4 or more are player 0; tag and timer indices at or beyond the
// declared counts change nothing and their queries answer zero.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class RewardManager : public TemplateSingleton<RewardManager> {
public:
    enum : u32 { PlayerCount = 4 };

    struct TagEntry {
        f32 value = 0.f;
        u32 updated = 0;
    };
    struct TimerEntry {
        f32 start = 0.f;
        f32 elapsed = 0.f;
        u32 running = 0;
        u32 started = 0;
        u32 updated = 0;
    };
    // One player in one session.
    struct sAction {
        Vector<TagEntry> tags;
        Vector<TimerEntry> timers;
        u32 active = 0;
        f32 joinTime = 0.f;
        f32 leaveTime = 0.f;
    };
    struct GlobalEvent {
        u32 id;
        StringID name;
    };
    struct GameSession {
        f64 startTime = 0.0;
        f64 elapsed = 0.0;
        u32 duration = 0; // whole seconds, rounded, set at the stop
        u32 running = 0;
        u32 paused = 0;
        sAction players[PlayerCount];
        Vector<GlobalEvent> globalEvents;
    };

    // One player's total tags and timers, stored with the save data: the tag
    // values, then the timers' elapsed times.
    class SaveSession {
    public:
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

        Vector<f32> m_tagValues;
        Vector<f32> m_timerValues;
    };

    RewardManager();
    virtual ~RewardManager();
    // The game's per-frame work; nothing here.
    virtual void update(f32 dt) {}

    RewardManager(const RewardManager&) = delete;
    RewardManager& operator=(const RewardManager&) = delete;

    void setTagCount(u32 count) { m_tagCount = count; }
    void setTimerCount(u32 count) { m_timerCount = count; }
    u32 getTagCount() const { return m_tagCount; }
    u32 getTimerCount() const { return m_timerCount; }

    // Once: sizes every player's tags and timers to the declared counts,
    // then Reset.
    void computeRewardManager();
    bool isComputed() const { return m_computed != 0; }
    // Every tag and timer of every player of the three sessions to zero.
    void Reset();
    // Clears the changed flag, the frame's global events and the updated
    // flags of the current and the total session.
    void postUpdate();
    // The game's reward evaluation (on by default): the game switches it
    // off where no reward can be earned.
    bool isEvaluationEnabled() const { return m_word != 0; }
    void setEvaluationEnabled(bool on) { m_word = on ? 1u : 0u; }

    void Session_New();
    // Session_New keeping the players' active flags.
    void Session_Reset();
    void Session_Pause();
    void Session_Resume();
    void Session_Stop();

    void Action_New(u32 tag, u32 player, f32 value);
    void Action_AddPlayer(u32 player);
    void Action_RemovePlayer(u32 player);
    void Action_TimerStart(u32 timer, u32 player);
    void Action_TimerPause(u32 timer, u32 player, int toTotal);
    void Action_TimerResume(u32 timer, u32 player, int startIfNew);
    void Action_TimerStop(u32 timer, u32 player);
    // The timer runs again from 0, started or not.
    void Action_TimerRestart(u32 timer, u32 player);
    void Action_GlobalEvent(u32 id, StringID name);

    // The timer of the current or the total session (zeros when the index
    // is out of range).
    TimerEntry getTimer(u32 timer, u32 player) const;
    TimerEntry getTimerFromTotalSession(u32 timer, u32 player) const;
    f32 getTagValue(const GameSession* session, u32 player, u32 tag) const;
    u32 IsTagValueUpdated(const GameSession* session, u32 player, u32 tag) const;
    u32 IsTimerUpdated(const GameSession* session, u32 player, u32 timer) const;
    u32 GetIsPlayerActif(const GameSession* session, u32 player) const;
    // The elapsed time of a timer that is neither started nor running, else 0.
    f32 GetTimeElapsedTimer(const GameSession* session, u32 player, u32 timer) const;
    bool IsGlobalEventTriggered(u32 id) const;
    // The name of the first such event this frame, or the invalid StringID.
    StringID GetGlobalEventID(u32 id) const;

    void backupSaveSession(SaveSession* out, u32 player) const;
    // 0 for a null record or counts that differ from the player's total
    // session; otherwise every session is zeroed and the player's totals
    // come from the record. 1 on success.
    int setSaveSessionFromSave(const SaveSession* in, u32 player);

    static u32 getSafePlayerIndex(u32 player) { return player < PlayerCount ? player : 0; }

    bool isChanged() const { return m_changed != 0; }
    const GameSession& getCurrentSession() const { return m_current; }
    const GameSession& getLastSession() const { return m_last; }
    const GameSession& getTotalSession() const { return m_total; }

    ZOK_ENGINE_ALLOCATION()

protected:
    u32 m_word = 1; // the game's reward manager's: its evaluation switch

private:
    static f64 now();
    void zeroSessions();
    void newSession(bool keepActive);
    // The timer stop: with requireRunning, only a running timer stops (the
    // action); the session's end stops every started timer.
    void stopTimer(u32 timer, u32 player, bool requireRunning);
    TagEntry* tagOf(GameSession& session, u32 player, u32 tag);
    TimerEntry* timerOf(GameSession& session, u32 player, u32 timer);
    const TagEntry* tagOf(const GameSession* session, u32 player, u32 tag) const;
    const TimerEntry* timerOf(const GameSession* session, u32 player, u32 timer) const;

    u32 m_changed = 0;
    GameSession m_current;
    GameSession m_last;
    GameSession m_total;
    u32 m_tagCount = 0;
    u32 m_timerCount = 0;
    u32 m_computed = 0;
};

} // namespace ZOK
