/*
 * Records tag values and timer times per player in a current session, a copy of the last stopped
 * session and running totals. The Action_ calls feed the current session while the player is
 * active; timers reach the totals when stopped, or when paused with toTotal. computeRewardManager
 * must size the tables first, since lookups find no entry before that. Changes stay marked in
 * m_changed and the updated flags until postUpdate, so readers of those marks must run before it.
 */
#include "engine/managers/RewardManager.h"

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/SystemAdapter.h"

namespace ZOK {

void RewardManager::SaveSession::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void RewardManager::SaveSession::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_tagValues, flags);
    serializer->Serialize(nullptr, m_timerValues, flags);
    // Both lists go when either fails, so a half-read save cannot pass for a complete one.
    if (serializer->isReading() && serializer->hasFailed()) {
        m_tagValues.clear();
        m_timerValues.clear();
    }
}

RewardManager::RewardManager() { setInstance(this); }

RewardManager::~RewardManager() { clearInstance(this); }

f64 RewardManager::now() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

// The index is checked against the table as well as the count, because the tables may not have
// been sized yet. Null tells the caller there is nothing to record into.
RewardManager::TagEntry* RewardManager::tagOf(GameSession& session, u32 player, u32 tag) {
    sAction& a = session.players[getSafePlayerIndex(player)];
    return tag < m_tagCount && tag < a.tags.size() ? &a.tags[tag] : nullptr;
}

RewardManager::TimerEntry* RewardManager::timerOf(GameSession& session, u32 player, u32 timer) {
    sAction& a = session.players[getSafePlayerIndex(player)];
    return timer < m_timerCount && timer < a.timers.size() ? &a.timers[timer] : nullptr;
}

// A null session counts as having no entry, which lets the getters below answer zero for it.
const RewardManager::TagEntry* RewardManager::tagOf(const GameSession* session, u32 player, u32 tag) const {
    if (!session)
        return nullptr;
    const sAction& a = session->players[getSafePlayerIndex(player)];
    return tag < m_tagCount && tag < a.tags.size() ? &a.tags[tag] : nullptr;
}

const RewardManager::TimerEntry* RewardManager::timerOf(const GameSession* session, u32 player, u32 timer) const {
    if (!session)
        return nullptr;
    const sAction& a = session->players[getSafePlayerIndex(player)];
    return timer < m_timerCount && timer < a.timers.size() ? &a.timers[timer] : nullptr;
}

void RewardManager::computeRewardManager() {
    if (m_computed)
        return;
    for (GameSession* s : {&m_current, &m_last, &m_total})
        for (sAction& a : s->players) {
            a.tags.resize(m_tagCount);
            a.timers.resize(m_timerCount);
        }
    // Set before Reset, which does nothing while it is 0. Later calls return at the top, so the
    // tables are sized once.
    m_computed = 1;
    Reset();
}

// Entries are overwritten in place, so the tables keep their sizes and references to a player's
// record stay valid.
void RewardManager::zeroSessions() {
    for (GameSession* s : {&m_current, &m_last, &m_total})
        for (sAction& a : s->players) {
            for (TagEntry& t : a.tags)
                t = TagEntry();
            for (TimerEntry& t : a.timers)
                t = TimerEntry();
        }
}

// Clears tag and timer entries only; player activity, session times and global events stay.
void RewardManager::Reset() {
    if (m_computed)
        zeroSessions();
}

void RewardManager::postUpdate() {
    // Closes the frame: global events are dropped and the marks lowered, while values and times
    // remain. The last session is not visited, so flags copied into it by Session_Stop stay.
    m_changed = 0;
    m_current.globalEvents.clear();
    // The current session's flags too: a reward judged on the current
    // session would otherwise see every earlier update as this frame's.
    for (GameSession* s : {&m_current, &m_total})
        for (sAction& a : s->players) {
            for (TagEntry& t : a.tags)
                t.updated = 0;
            for (TimerEntry& t : a.timers)
                t.updated = 0;
        }
}

void RewardManager::newSession(bool keepActive) {
    const f64 t = now();
    for (sAction& a : m_current.players) {
        for (TagEntry& e : a.tags)
            e = TagEntry();
        for (TimerEntry& e : a.timers)
            e = TimerEntry();
        // Session_New makes every player inactive, so each must be added again before actions
        // count in the session. Session_Reset keeps them active.
        if (!keepActive)
            a.active = 0;
        a.joinTime = 0.f;
        a.leaveTime = 0.f;
    }
    m_current.duration = 0;
    m_current.startTime = t;
    m_current.elapsed = 0.0;
    m_current.running = 1;
    m_current.paused = 0;
    // Zero stands for not yet begun, so the totals keep the start of the first session.
    if (m_total.startTime == 0.0)
        m_total.startTime = t;
}

void RewardManager::Session_New() { newSession(false); }

void RewardManager::Session_Reset() { newSession(true); }

void RewardManager::Session_Pause() {
    if (!m_current.running || m_current.paused)
        return;
    m_current.paused = 1;
    // Each stretch between start and pause is added up: started at 100 and paused at 130 gives 30;
    // resumed at 200 and paused at 210 gives 40.
    m_current.elapsed += now() - m_current.startTime;
    // Passing 0 keeps the times in the session, where Session_Stop can still find them and add
    // them to the totals.
    for (u32 p = 0; p < PlayerCount; ++p)
        for (u32 t = 0; t < m_current.players[p].timers.size(); ++t)
            Action_TimerPause(t, p, 0);
}

void RewardManager::Session_Resume() {
    if (!m_current.running || !m_current.paused)
        return;
    const f64 t = now();
    // Moving the start to now leaves the paused time out of the session. From here startTime marks
    // the current stretch, not the beginning of the session.
    m_current.startTime = t;
    m_current.paused = 0;
    for (sAction& a : m_current.players) {
        if (!a.active)
            continue;
        // Every started timer of an active player runs again, including one paused by
        // Action_TimerPause before the session was.
        for (TimerEntry& e : a.timers)
            if (e.started && !e.running) {
                e.start = f32(t);
                e.running = 1;
                m_changed = 1;
            }
    }
}

void RewardManager::Session_Stop() {
    if (!m_current.running)
        return;
    // The pause brings the session's elapsed time up to date. When already paused, that has been
    // done.
    if (!m_current.paused)
        Session_Pause();
    // The pause above stopped every timer's clock: the stop adds each
    // started timer's time to the total (a stop that asked for running
    // timers would find none and lose the session's times).
    for (u32 p = 0; p < PlayerCount; ++p)
        for (u32 t = 0; t < m_current.players[p].timers.size(); ++t)
            stopTimer(t, p, false);
    // Rounds to the nearest second: 40.4 gives 40 and 40.6 gives 41.
    m_current.duration = u32(m_current.elapsed + 0.5);
    // Clearing this makes a second stop return at the top, so the duration enters the totals once.
    m_current.running = 0;
    for (u32 p = 0; p < PlayerCount; ++p) {
        const sAction& from = m_current.players[p];
        sAction& to = m_last.players[p];
        to.tags = from.tags;
        to.timers = from.timers;
        to.active = from.active;
        to.joinTime = from.joinTime;
        to.leaveTime = from.leaveTime;
    }
    // The total sums rounded durations: two sessions of 10.4 seconds add 20.
    m_total.duration += m_current.duration;
    m_last.startTime = m_current.startTime;
    m_last.duration = m_current.duration;
    m_last.running = 0;
}

void RewardManager::Action_New(u32 tag, u32 player, f32 value) {
    if (tag >= m_tagCount)
        return;
    if (m_current.players[getSafePlayerIndex(player)].active)
        if (TagEntry* e = tagOf(m_current, player, tag)) {
            e->value += value;
            e->updated = 1;
        }
    // Outside the activity test, so the totals also count values reported for an inactive player.
    if (TagEntry* e = tagOf(m_total, player, tag)) {
        e->value += value;
        e->updated = 1;
    }
    m_changed = 1;
}

// Earlier tag values and timers are kept, so a player who comes back continues from them.
void RewardManager::Action_AddPlayer(u32 player) {
    sAction& a = m_current.players[getSafePlayerIndex(player)];
    a.active = 1;
    a.joinTime = f32(now());
}

void RewardManager::Action_RemovePlayer(u32 player) {
    sAction& a = m_current.players[getSafePlayerIndex(player)];
    a.active = 0;
    a.leaveTime = f32(now());
}

void RewardManager::Action_TimerStart(u32 timer, u32 player) {
    if (!m_current.players[getSafePlayerIndex(player)].active)
        return;
    TimerEntry* e = timerOf(m_current, player, timer);
    // A timer is started from its first start until it is stopped, and running only while its
    // clock goes. A paused timer is still started, so it is refused here and needs
    // Action_TimerResume.
    if (!e || e->started)
        return;
    e->start = f32(now());
    e->running = 1;
    e->started = 1;
    m_changed = 1;
}

void RewardManager::Action_TimerPause(u32 timer, u32 player, int toTotal) {
    if (!m_current.players[getSafePlayerIndex(player)].active)
        return;
    TimerEntry* e = timerOf(m_current, player, timer);
    if (!e || !e->started || !e->running)
        return;
    // With 4 seconds already elapsed, a start at 12 and a pause at 15 give 7.
    e->elapsed += f32(now()) - e->start;
    e->running = 0;
    e->updated = 1;
    m_changed = 1;
    // The time is moved, not copied. After 7 seconds go to the total, elapsed restarts at 0, so a
    // stop 3 running seconds later adds only 3.
    if (toTotal) {
        if (TimerEntry* total = timerOf(m_total, player, timer)) {
            total->elapsed += e->elapsed;
            total->updated = 1;
        }
        e->elapsed = 0.f;
    }
}

void RewardManager::Action_TimerResume(u32 timer, u32 player, int startIfNew) {
    if (!m_current.players[getSafePlayerIndex(player)].active)
        return;
    TimerEntry* e = timerOf(m_current, player, timer);
    if (!e)
        return;
    // Without startIfNew, a timer that was never started is left untouched.
    if (startIfNew && !e->started) {
        Action_TimerStart(timer, player);
        return;
    }
    if (e->started && !e->running) {
        e->start = f32(now());
        e->running = 1;
        m_changed = 1;
    }
}

// With requireRunning a paused timer is ignored, as for Action_TimerStop. Session_Stop passes
// false because its timers are already paused by then.
void RewardManager::stopTimer(u32 timer, u32 player, bool requireRunning) {
    if (!m_current.players[getSafePlayerIndex(player)].active)
        return;
    TimerEntry* e = timerOf(m_current, player, timer);
    if (!e || !e->started || (requireRunning && !e->running))
        return;
    // A paused timer already has its time in elapsed; adding again from start would count the
    // pause as well.
    if (e->running)
        e->elapsed += f32(now()) - e->start;
    e->running = 0;
    e->started = 0;
    e->updated = 1;
    if (TimerEntry* total = timerOf(m_total, player, timer)) {
        total->elapsed += e->elapsed;
        total->updated = 1;
    }
    m_changed = 1;
}

void RewardManager::Action_TimerStop(u32 timer, u32 player) { stopTimer(timer, player, true); }

// Works from any timer state. The time gathered so far is discarded without reaching the totals.
void RewardManager::Action_TimerRestart(u32 timer, u32 player) {
    if (!m_current.players[getSafePlayerIndex(player)].active)
        return;
    TimerEntry* e = timerOf(m_current, player, timer);
    if (!e)
        return;
    e->start = f32(now());
    e->elapsed = 0.f;
    e->running = 1;
    e->started = 1;
    m_changed = 1;
}

void RewardManager::Action_GlobalEvent(u32 id, StringID name) {
    Vector<GlobalEvent>& events = m_current.globalEvents;
    // Growth is by doubling, 8, 16, 32, so a burst of events causes few reallocations.
    if (events.capacity() == 0)
        events.reserve(8);
    else if (events.size() == events.capacity())
        events.reserve(events.capacity() * 2);
    events.push_back({id, name});
    m_changed = 1;
}

// Returned by value, so a missing timer can be answered with a default entry. For a running timer,
// elapsed does not yet include the stretch since start.
RewardManager::TimerEntry RewardManager::getTimer(u32 timer, u32 player) const {
    const TimerEntry* e = timerOf(&m_current, player, timer);
    return e ? *e : TimerEntry();
}

RewardManager::TimerEntry RewardManager::getTimerFromTotalSession(u32 timer, u32 player) const {
    const TimerEntry* e = timerOf(&m_total, player, timer);
    return e ? *e : TimerEntry();
}

f32 RewardManager::getTagValue(const GameSession* session, u32 player, u32 tag) const {
    const TagEntry* e = tagOf(session, player, tag);
    return e ? e->value : 0.f;
}

u32 RewardManager::IsTagValueUpdated(const GameSession* session, u32 player, u32 tag) const {
    const TagEntry* e = tagOf(session, player, tag);
    return e ? e->updated : 0;
}

u32 RewardManager::IsTimerUpdated(const GameSession* session, u32 player, u32 timer) const {
    const TimerEntry* e = timerOf(session, player, timer);
    return e ? e->updated : 0;
}

u32 RewardManager::GetIsPlayerActif(const GameSession* session, u32 player) const {
    return session ? session->players[getSafePlayerIndex(player)].active : 0;
}

// Gives a time only once the timer is stopped; while it runs or is paused the answer is 0. Entries
// of the totals are not started by the timer calls, so their sums can be read at once.
f32 RewardManager::GetTimeElapsedTimer(const GameSession* session, u32 player, u32 timer) const {
    const TimerEntry* e = timerOf(session, player, timer);
    return e && !e->started && !e->running ? e->elapsed : 0.f;
}

bool RewardManager::IsGlobalEventTriggered(u32 id) const {
    for (const GlobalEvent& e : m_current.globalEvents)
        if (e.id == id)
            return true;
    return false;
}

StringID RewardManager::GetGlobalEventID(u32 id) const {
    // Duplicates are kept in the list, and the earliest event with this id supplies the name.
    for (const GlobalEvent& e : m_current.globalEvents)
        if (e.id == id)
            return e.name;
    return StringID();
}

// Saves the totals by position, so the index of a value is its tag or timer number. Time of a
// timer that has not yet been stopped or moved to the totals is not included.
void RewardManager::backupSaveSession(SaveSession* out, u32 player) const {
    if (!out)
        return;
    out->m_tagValues.clear();
    out->m_timerValues.clear();
    const sAction& a = m_total.players[getSafePlayerIndex(player)];
    for (const TagEntry& t : a.tags)
        out->m_tagValues.push_back(t.value);
    for (const TimerEntry& t : a.timers)
        out->m_timerValues.push_back(t.elapsed);
}

int RewardManager::setSaveSessionFromSave(const SaveSession* in, u32 player) {
    if (!in)
        return 0;
    sAction& a = m_total.players[getSafePlayerIndex(player)];
    // Both sizes must fit before anything is changed: 12 saved values against 13 tags return 0 and
    // leave the totals as they were.
    if (in->m_tagValues.size() != a.tags.size() || in->m_timerValues.size() != a.timers.size())
        return 0;
    // Zeroes the entries of every player in all three sessions, not only those of the player being
    // restored.
    if (m_computed)
        zeroSessions();
    for (u32 i = 0; i < a.tags.size(); ++i) {
        a.tags[i].value = in->m_tagValues[i];
        // Restored values are not events of this frame, so they must not appear as updated.
        a.tags[i].updated = 0;
    }
    for (u32 i = 0; i < a.timers.size(); ++i) {
        a.timers[i].elapsed = in->m_timerValues[i];
        a.timers[i].updated = 0;
    }
    return 1;
}

} // namespace ZOK
