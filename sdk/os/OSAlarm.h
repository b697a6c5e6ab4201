#pragma once
// Alarms: a handler called at a time of the OS clock, once or periodically.
// Handlers run on the stand-in's timer thread with interrupts disabled (the
// interrupts-off lock held), as the console runs them in interrupt context,
// so they must not block. Every alarm call takes the interrupts-off lock
// too: a cancel never overlaps a running handler.
//
// The clock may be real or virtual (HostConfig::virtualClock). Under the
// virtual clock the timer thread fires what a HostAdvanceTime made due, at
// some point after the move; a test that must see those handlers done calls
// OSHostFireDueAlarms, which fires whatever is still due on the calling
// thread.
//
// A periodic alarm that falls behind (a large clock move) fires once for
// each period it missed, but for the latest OS_ALARM_MAX_CATCH_UP of them
// only: the older ones are skipped. It stays on its grid start + k * period.
#include <stdint.h>

#include <sdk/os/OS.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OSContext OSContext;
typedef struct OSAlarm OSAlarm;
// context: always null in the stand-in.
typedef void (*OSAlarmHandler)(OSAlarm* alarm, OSContext* context);

struct OSAlarm {
    OSAlarmHandler handler; // null while not set
    uint32_t tag;
    OSTime fire;   // next firing time
    OSTime period; // 0 for a one-shot alarm
    OSTime start;  // first firing time of a periodic alarm
    OSAlarm* prev; // the pending list, by firing time
    OSAlarm* next;
    void* userData;
};

#define OS_ALARM_MAX_CATCH_UP 64

// Makes a cleared alarm (not set, no user data); never on a pending one.
void OSCreateAlarm(OSAlarm* alarm);
// Fires once at OSGetTime() + tick (at once when tick <= 0). Setting an
// alarm that is pending replaces its time and handler.
void OSSetAlarm(OSAlarm* alarm, OSTime tick, OSAlarmHandler handler);
// Fires at start, then every period ticks (period > 0; a period of 0 or
// less sets nothing). A start already past fires at the first time of the
// grid start + k * period that is not before now.
void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler);
// Takes the alarm off the pending list; nothing when it is not set.
void OSCancelAlarm(OSAlarm* alarm);
void OSSetAlarmTag(OSAlarm* alarm, uint32_t tag);
void OSSetAlarmUserData(OSAlarm* alarm, void* data);
void* OSGetAlarmUserData(const OSAlarm* alarm);

// Host-only: fires, on the calling thread, every alarm due at the current
// clock time (periodic ones as often as they are behind, within the catch-up
// bound); the number of handler calls made.
uint32_t OSHostFireDueAlarms(void);
// Host-only: whether the alarm is on the pending list.
BOOL OSHostIsAlarmSet(const OSAlarm* alarm);

#ifdef __cplusplus
}
#endif
