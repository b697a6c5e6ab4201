// Alarms on one timer thread. The pending list is kept by firing time and
// guarded by the interrupts-off lock, which every alarm call and every
// handler holds. The timer thread sleeps on a lock of its own (taken after
// the interrupts-off lock, never before): a new earliest alarm, a clock move
// or a clock mode change wakes it to look at the list again.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sdk/host/HostConfig.h"
#include "sdk/os/OSAlarm.h"
#include "sdk/os/OSHostInternal.h"

namespace {

// Under the interrupts-off lock.
OSAlarm* g_alarmHead = nullptr;

void unlinkAlarm(OSAlarm* alarm) {
    if (alarm->prev)
        alarm->prev->next = alarm->next;
    else if (g_alarmHead == alarm)
        g_alarmHead = alarm->next;
    if (alarm->next)
        alarm->next->prev = alarm->prev;
    alarm->prev = alarm->next = nullptr;
}

bool isLinked(const OSAlarm* alarm) { return alarm->prev || g_alarmHead == alarm; }

// After the alarms of the same time already there, so equal times fire in
// the order they were set.
void insertAlarm(OSAlarm* alarm) {
    OSAlarm* prev = nullptr;
    OSAlarm* at = g_alarmHead;
    while (at && at->fire <= alarm->fire) {
        prev = at;
        at = at->next;
    }
    alarm->prev = prev;
    alarm->next = at;
    if (prev)
        prev->next = alarm;
    else
        g_alarmHead = alarm;
    if (at)
        at->prev = alarm;
}

class AlarmThread {
public:
    ~AlarmThread() {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    // The list changed or the clock moved: the thread looks again. Starts
    // the thread the first time.
    void poke() {
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (m_stop)
                return;
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            m_changed = true;
        }
        m_wake.notify_all();
    }

    void clockMoved() {
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (!m_thread.joinable())
                return;
            m_changed = true;
        }
        m_wake.notify_all();
    }

private:
    void run() {
        for (;;) {
            bool any;
            OSTime deadline = 0;
            {
                OSInterruptsOff off;
                OSHostFireDueAlarms();
                any = g_alarmHead != nullptr;
                if (any)
                    deadline = g_alarmHead->fire;
            }
            std::unique_lock<std::mutex> g(m_lock);
            if (m_stop)
                return;
            if (m_changed) {
                m_changed = false;
                continue;
            }
            const auto wakeUp = [this] { return m_stop || m_changed; };
            if (!any || HostIsVirtualClock()) {
                // Only a set, a cancel or a clock move can make something due.
                m_wake.wait(g, wakeUp);
            } else {
                const OSTime now = OSGetTime();
                if (now < deadline)
                    m_wake.wait_for(g, std::chrono::nanoseconds((deadline - now) * 4000 / 243 + 1), wakeUp);
            }
            m_changed = false;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_changed = false;
    bool m_stop = false;
};

AlarmThread& alarmThread() {
    static AlarmThread thread;
    return thread;
}

// The first time of the grid start + k * period that is not before now.
OSTime nextOnGrid(OSTime start, OSTime period, OSTime now) {
    if (start >= now)
        return start;
    const OSTime behind = now - start;
    const OSTime periods = (behind + period - 1) / period;
    return start + periods * period;
}

} // namespace

namespace oshost {

void alarmClockChanged() { alarmThread().clockMoved(); }

} // namespace oshost

extern "C" {

void OSCreateAlarm(OSAlarm* alarm) {
    if (!alarm)
        return;
    // The record may hold anything before: it is not looked at. Creating an
    // alarm that is still pending is the caller's error.
    alarm->handler = nullptr;
    alarm->tag = 0;
    alarm->fire = alarm->period = alarm->start = 0;
    alarm->prev = alarm->next = nullptr;
    alarm->userData = nullptr;
}

void OSSetAlarm(OSAlarm* alarm, OSTime tick, OSAlarmHandler handler) {
    if (!alarm || !handler)
        return;
    {
        OSInterruptsOff off;
        if (isLinked(alarm))
            unlinkAlarm(alarm);
        alarm->handler = handler;
        alarm->period = 0;
        alarm->start = 0;
        alarm->fire = OSGetTime() + (tick > 0 ? tick : 0);
        insertAlarm(alarm);
    }
    alarmThread().poke();
}

void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler) {
    if (!alarm || !handler || period <= 0)
        return;
    {
        OSInterruptsOff off;
        if (isLinked(alarm))
            unlinkAlarm(alarm);
        alarm->handler = handler;
        alarm->period = period;
        alarm->start = start;
        alarm->fire = nextOnGrid(start, period, OSGetTime());
        insertAlarm(alarm);
    }
    alarmThread().poke();
}

void OSCancelAlarm(OSAlarm* alarm) {
    if (!alarm)
        return;
    OSInterruptsOff off;
    if (isLinked(alarm))
        unlinkAlarm(alarm);
    alarm->handler = nullptr;
    // The thread notices at its next look; a cancelled alarm never fires.
}

void OSSetAlarmTag(OSAlarm* alarm, uint32_t tag) {
    if (alarm)
        alarm->tag = tag;
}

void OSSetAlarmUserData(OSAlarm* alarm, void* data) {
    if (alarm)
        alarm->userData = data;
}

void* OSGetAlarmUserData(const OSAlarm* alarm) { return alarm ? alarm->userData : nullptr; }

uint32_t OSHostFireDueAlarms(void) {
    OSInterruptsOff off;
    uint32_t calls = 0;
    const OSTime now = OSGetTime();
    // A handler may set or cancel alarms (itself included): take the head
    // again after every call. Only times up to `now` fire, and a periodic
    // alarm has at most its catch-up bound of them, so the loop ends.
    for (;;) {
        OSAlarm* alarm = g_alarmHead;
        if (!alarm || alarm->fire > now)
            break;
        unlinkAlarm(alarm);
        const OSAlarmHandler handler = alarm->handler;
        if (alarm->period > 0) {
            // Too far behind: the older missed times are dropped, so that
            // at most the catch-up bound of them is left to fire.
            const OSTime bound = OSTime(OS_ALARM_MAX_CATCH_UP) * alarm->period;
            if (now - alarm->fire >= bound)
                alarm->fire = nextOnGrid(alarm->start, alarm->period, now - bound + alarm->period);
            alarm->fire += alarm->period;
            insertAlarm(alarm);
        } else {
            alarm->handler = nullptr;
        }
        ++calls;
        handler(alarm, nullptr);
    }
    return calls;
}

BOOL OSHostIsAlarmSet(const OSAlarm* alarm) {
    if (!alarm)
        return 0;
    OSInterruptsOff off;
    return isLinked(alarm) ? 1 : 0;
}

} // extern "C"
