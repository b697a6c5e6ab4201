// The clock: the bus timer at OS_TIMER_CLOCK ticks per second, counted from
// 2000-01-01 00:00:00.
//
// Real mode (the default): the wall-clock date at the first reading, moved on
// by the host's monotonic clock, so times never go backwards. Virtual mode
// (HostConfig::virtualClock): a counter that starts at 0 and moves only by
// HostAdvanceTime, so tests decide when time passes (HostResetVirtualClock
// puts it back to 0 for a harness that runs input after input).
#include <pthread.h>
#include <stdint.h>
#include <time.h>

#include "sdk/host/HostConfig.h"
#include "sdk/os/OS.h"
#include "sdk/os/OSHostInternal.h"

namespace {

// Seconds from 1970-01-01 to 2000-01-01.
const int64_t Epoch2000 = 946684800;

int64_t g_virtualTicks = 0; // atomic access only

// The thread whose sleeps move the virtual clock (HostSetClockDriver).
pthread_t g_clockDriver;
void (*g_clockDriverAfterMove)(void) = nullptr;
int g_hasClockDriver = 0; // atomic access only

bool isClockDriver() {
    return __atomic_load_n(&g_hasClockDriver, __ATOMIC_ACQUIRE) && pthread_equal(pthread_self(), g_clockDriver);
}

// Sleepers wait here; every clock move, cancel and explicit wake broadcasts.
pthread_mutex_t g_sleepLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_sleepWake;
uint64_t g_wakeGeneration = 0; // under g_sleepLock

int64_t timespecToTicks(const timespec& ts) {
    // 60 750 000 ticks per second = 243 ticks per 4000 ns.
    return int64_t(ts.tv_sec) * OS_TIMER_CLOCK + (int64_t(ts.tv_nsec) * 243) / 4000;
}

struct RealClockBase {
    int64_t monotonicTicks;
    int64_t dateTicks;
    RealClockBase() {
        timespec mono, wall;
        clock_gettime(CLOCK_MONOTONIC, &mono);
        clock_gettime(CLOCK_REALTIME, &wall);
        monotonicTicks = timespecToTicks(mono);
        wall.tv_sec -= Epoch2000;
        dateTicks = timespecToTicks(wall);
    }
};

const RealClockBase& realBase() {
    static const RealClockBase base;
    return base;
}

OSTime realNow() {
    const RealClockBase& base = realBase();
    timespec mono;
    clock_gettime(CLOCK_MONOTONIC, &mono);
    return base.dateTicks + (timespecToTicks(mono) - base.monotonicTicks);
}

bool virtualMode() { return HostIsVirtualClock() != 0; }

struct SleepCondInit {
    SleepCondInit() {
        pthread_condattr_t attr;
        pthread_condattr_init(&attr);
        pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
        pthread_cond_init(&g_sleepWake, &attr);
        pthread_condattr_destroy(&attr);
    }
};

pthread_cond_t* sleepWake() {
    static SleepCondInit init;
    return &g_sleepWake;
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

namespace oshost {

void wakeSleepers() {
    pthread_cond_t* wake = sleepWake();
    pthread_mutex_lock(&g_sleepLock);
    ++g_wakeGeneration;
    pthread_cond_broadcast(wake);
    pthread_mutex_unlock(&g_sleepLock);
}

void clockChanged() {
    // Sleepers look at the clock again; this is not an early wake.
    pthread_cond_t* wake = sleepWake();
    pthread_mutex_lock(&g_sleepLock);
    pthread_cond_broadcast(wake);
    pthread_mutex_unlock(&g_sleepLock);
    alarmClockChanged();
}

bool isVirtualClockDriver() { return virtualMode() && isClockDriver(); }

void clockDriverIdleStep() {
    advanceVirtualClock(OSMillisecondsToTicks(1));
    if (g_clockDriverAfterMove)
        g_clockDriverAfterMove();
}

void advanceVirtualClock(int64_t ticks) {
    if (ticks <= 0)
        return;
    __atomic_add_fetch(&g_virtualTicks, ticks, __ATOMIC_ACQ_REL);
    clockChanged();
}

} // namespace oshost

extern "C" {

OSTime OSGetTime(void) {
    if (virtualMode())
        return __atomic_load_n(&g_virtualTicks, __ATOMIC_ACQUIRE);
    return realNow();
}

OSTick OSGetTick(void) { return OSTick(uint64_t(OSGetTime())); }

BOOL OSHostWaitUntil(OSTime deadline) {
    pthread_cond_t* wake = sleepWake();
    pthread_mutex_lock(&g_sleepLock);
    const uint64_t generation = g_wakeGeneration;
    BOOL reached = 0;
    for (;;) {
        const OSTime now = OSGetTime();
        if (now >= deadline) {
            reached = 1;
            break;
        }
        if (OSTestThreadCancel() || g_wakeGeneration != generation)
            break;
        if (virtualMode()) {
            pthread_cond_wait(wake, &g_sleepLock);
        } else {
            // Wait out the remaining real time on the monotonic clock.
            const int64_t remaining = deadline - now;
            timespec until;
            clock_gettime(CLOCK_MONOTONIC, &until);
            const int64_t sec = remaining / OS_TIMER_CLOCK;
            const int64_t nsec = ((remaining % OS_TIMER_CLOCK) * 4000) / 243 + 1;
            until.tv_sec += time_t(sec);
            until.tv_nsec += long(nsec);
            while (until.tv_nsec >= 1000000000L) {
                until.tv_nsec -= 1000000000L;
                ++until.tv_sec;
            }
            pthread_cond_timedwait(wake, &g_sleepLock, &until);
        }
    }
    pthread_mutex_unlock(&g_sleepLock);
    return reached;
}

void OSHostWakeSleepers(void) { oshost::wakeSleepers(); }

void HostResetVirtualClock(void) {
    __atomic_store_n(&g_virtualTicks, 0, __ATOMIC_RELEASE);
    oshost::clockChanged();
}

void HostSetClockDriver(void (*afterMove)(void)) {
    g_clockDriver = pthread_self();
    g_clockDriverAfterMove = afterMove;
    __atomic_store_n(&g_hasClockDriver, 1, __ATOMIC_RELEASE);
}

void HostClearClockDriver(void) { __atomic_store_n(&g_hasClockDriver, 0, __ATOMIC_RELEASE); }

void OSSleepTicks(OSTick ticks) {
    const OSTime deadline = OSGetTime() + OSTime(ticks);
    if (virtualMode() && isClockDriver()) {
        // Nobody else moves the clock while its driver sleeps.
        oshost::advanceVirtualClock(deadline - OSGetTime());
        if (g_clockDriverAfterMove)
            g_clockDriverAfterMove();
        return;
    }
    // Other threads' wakes do not end the sleep; a cancel does.
    while (!OSHostWaitUntil(deadline)) {
        if (OSTestThreadCancel())
            return;
    }
}

void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* td) {
    if (!td)
        return;
    const int64_t ticksPerDay = int64_t(OS_TIMER_CLOCK) * 86400;
    int64_t days = floorDiv(ticks, ticksPerDay);
    const int64_t inDay = ticks - days * ticksPerDay;

    const int64_t secOfDay = inDay / OS_TIMER_CLOCK;
    const int64_t subTicks = inDay % OS_TIMER_CLOCK;
    const int64_t usecTotal = (subTicks * 8) / (OS_TIMER_CLOCK / 125000);
    td->hour = int32_t(secOfDay / 3600);
    td->min = int32_t((secOfDay / 60) % 60);
    td->sec = int32_t(secOfDay % 60);
    td->msec = int32_t(usecTotal / 1000);
    td->usec = int32_t(usecTotal % 1000);

    // 2000-01-01 was a Saturday.
    td->wday = int32_t(((days % 7) + 7 + 6) % 7);

    // Civil date from a day count (days since 1970-01-01 in this algorithm).
    const int64_t z = days + 10957 + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t mday = doy - (153 * mp + 2) / 5 + 1;
    const int64_t mon = mp < 10 ? mp + 3 : mp - 9; // 1..12
    const int64_t year = yoe + era * 400 + (mon <= 2 ? 1 : 0);
    td->year = int32_t(year);
    td->mon = int32_t(mon - 1);
    td->mday = int32_t(mday);

    static const int32_t DaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    td->yday = DaysBefore[mon - 1] + int32_t(mday) - 1 + ((leap && mon > 2) ? 1 : 0);
}

} // extern "C"
