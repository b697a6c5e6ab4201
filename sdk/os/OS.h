#pragma once
// Host stand-in for the console operating system: threads, mutexes,
// condition variables, thread-specific data, memory arenas, cache control,
// interrupts and the clock. C-callable; behaviour is what the engine expects
// of each call, built over the host's threads.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int BOOL;
typedef int64_t OSTime;
typedef uint32_t OSTick;

// ---- Mutexes (re-entrant by the owning thread) and condition variables.
typedef struct OSMutex {
    void* impl;    // number of threads parked for it; waiters park in a shared
                   // table, so a mutex owns no host resource and a zeroed one is free
    void* owner;   // OSThread holding it, null when free
    int32_t count; // re-entry depth
} OSMutex;

typedef struct OSCond {
    void* impl; // wake-up generation (host); a zeroed condition is valid
} OSCond;

void OSInitMutex(OSMutex* mutex);
void OSLockMutex(OSMutex* mutex);
void OSUnlockMutex(OSMutex* mutex);
BOOL OSTryLockMutex(OSMutex* mutex);
// Host-only: returns the mutex to its initial state. A mutex holds no host
// resource, so a mutex that is never destroyed leaks nothing.
void OSDestroyMutex(OSMutex* mutex);

void OSInitCond(OSCond* cond);
// Waits for a signal; the mutex is released while waiting and re-entered at
// its former depth afterwards.
void OSWaitCond(OSCond* cond, OSMutex* mutex);
void OSSignalCond(OSCond* cond);  // wakes every waiter
void OSDestroyCond(OSCond* cond); // host-only

// ---- Threads.
typedef void* (*OSThreadStartFunction)(void* arg);

#define OS_THREAD_ATTR_DETACH 0x0001u
#define OS_THREAD_SPECIFIC_MAX 2

typedef struct OSThread {
    void* impl;       // host thread record
    int32_t priority; // 0 highest .. 31 lowest; recorded only
    uint16_t attr;
    uint16_t state; // see OS_THREAD_STATE_*
    void* stack;    // top of the stack the caller lent
    uint32_t stackSize;
    void* specific[OS_THREAD_SPECIFIC_MAX]; // thread-specific words
    volatile int32_t cancelRequested;       // cooperative cancel
    void* result;
} OSThread;

#define OS_THREAD_STATE_READY 1
#define OS_THREAD_STATE_RUNNING 2
#define OS_THREAD_STATE_WAITING 4
#define OS_THREAD_STATE_MORIBUND 8

BOOL OSCreateThread(OSThread* thread, OSThreadStartFunction func, void* param, void* stack, uint32_t stackSize,
                    int32_t priority, uint16_t attr);
int32_t OSResumeThread(OSThread* thread);
// A thread created and not started counts one more suspension. On the host
// a running thread can only suspend itself: it blocks until OSResumeThread
// (answers 0 then); another running thread is refused (-1).
int32_t OSSuspendThread(OSThread* thread);
// Host-only: the thread is blocked in OSSuspendThread.
BOOL OSHostIsThreadSuspended(OSThread* thread);
OSThread* OSGetCurrentThread(void);
BOOL OSIsThreadTerminated(OSThread* thread);
// Cooperative: marks the thread; OSTestThreadCancel answers true on it.
void OSCancelThread(OSThread* thread);
BOOL OSTestThreadCancel(void);
BOOL OSJoinThread(OSThread* thread, void** result);
void OSDetachThread(OSThread* thread);
void OSYieldThread(void);
void OSSleepTicks(OSTick ticks);
int32_t OSGetThreadPriority(OSThread* thread);
BOOL OSSetThreadPriority(OSThread* thread, int32_t priority);
// Host-only: the stack a host thread gets for a created thread's stack size.
// The thread runs on a host stack of its own of that size (rounded up to
// whole pages), so that a stack too small for the console shows up on the
// host. 0 leaves the host's default. Never below the host minimum
// (PTHREAD_STACK_MIN). Sanitizer builds multiply the size by
// OS_HOST_SANITIZER_STACK_FACTOR: their instrumented frames are larger.
#define OS_HOST_SANITIZER_STACK_FACTOR 4u
// The factor this build applies: OS_HOST_SANITIZER_STACK_FACTOR under
// AddressSanitizer or ThreadSanitizer, else 1.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OS_HOST_STACK_FACTOR OS_HOST_SANITIZER_STACK_FACTOR
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OS_HOST_STACK_FACTOR OS_HOST_SANITIZER_STACK_FACTOR
#else
#define OS_HOST_STACK_FACTOR 1u
#endif
#else
#define OS_HOST_STACK_FACTOR 1u
#endif
uint32_t OSHostThreadStackSize(uint32_t stackSize);

// Host-only: blocks until the thread's function has returned, detached or
// not (a thread that was created but never resumed is retired at once).
// Answers FALSE, without waiting, when called on the calling thread itself.
BOOL OSHostWaitThreadEnd(OSThread* thread);

// Host-only: a function that every thread made by OSCreateThread calls on
// itself once its function has returned and before its end is published,
// so that what it hands back to a shared owner (a cache of memory blocks)
// has gone back before a join or a wait sees it end; the host's own
// thread-local destructors run only after that. Answers the one set
// before; null sets none.
typedef void (*OSHostThreadEndHook)(void);
OSHostThreadEndHook OSHostSetThreadEndHook(OSHostThreadEndHook hook);

// ---- The console's operations manual. The host has none: a launch is
// counted and the call returns.
void OSLaunchManualViewer(int32_t page);
uint32_t OSHostManualViewerLaunches(void);

// ---- Thread queues. A thread sleeps on a queue until another thread (or an
// interrupt) wakes every sleeper of that queue. OSSleepThread is called with
// interrupts disabled, as on the console: interrupts are enabled while the
// thread sleeps and disabled again, at the caller's depth, when it wakes.
// Called with interrupts enabled, it takes them for the sleep. A sleeper
// also wakes when its thread is cancelled; callers test their condition
// again after every wake.
typedef struct OSThreadQueue {
    void* head; // host: wake-up generation
    void* tail; // host: unused
} OSThreadQueue;

void OSInitThreadQueue(OSThreadQueue* queue);
void OSSleepThread(OSThreadQueue* queue);
void OSWakeupThread(OSThreadQueue* queue);

void OSSetThreadSpecific(int32_t index, void* ptr);
void* OSGetThreadSpecific(int32_t index);

// ---- Interrupts: one recursive global lock.
BOOL OSDisableInterrupts(void);
BOOL OSRestoreInterrupts(BOOL level);
BOOL OSEnableInterrupts(void);

// ---- Clock. Real by default; tests may switch to a virtual clock.
#define OS_TIMER_CLOCK 60750000ll // ticks per second of the bus timer

OSTime OSGetTime(void);
OSTick OSGetTick(void);
#define OSSecondsToTicks(s) ((OSTime)(s)*OS_TIMER_CLOCK)
#define OSMillisecondsToTicks(ms) ((OSTime)(ms) * (OS_TIMER_CLOCK / 1000))
#define OSMicrosecondsToTicks(us) (((OSTime)(us) * (OS_TIMER_CLOCK / 125000)) / 8)
#define OSTicksToMilliseconds(t) ((t) / (OS_TIMER_CLOCK / 1000))
#define OSTicksToMicroseconds(t) (((t)*8) / (OS_TIMER_CLOCK / 125000))

typedef struct OSCalendarTime {
    int32_t sec, min, hour, mday, mon, year, wday, yday, msec, usec;
} OSCalendarTime;
// Ticks count from 2000-01-01 00:00:00; mon is 0-based, wday 0 is Sunday.
void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* td);
// Host-only: blocks until OSGetTime() reaches the deadline (under the virtual
// clock only HostAdvanceTime moves it), until OSHostWakeSleepers is called or
// until the calling thread is cancelled. TRUE when the deadline was reached.
BOOL OSHostWaitUntil(OSTime deadline);
// Host-only: wakes every thread in OSHostWaitUntil early (for instance an
// alarm thread that must look at a new deadline).
void OSHostWakeSleepers(void);

// ---- Memory arenas. Each arena is a fixed host block; allocation from the
// low end moves the low bound up.
void* OSGetMEM1ArenaHi(void);
void* OSGetMEM1ArenaLo(void);
void* OSGetMEM2ArenaHi(void);
void* OSGetMEM2ArenaLo(void);
void OSSetMEM1ArenaLo(void* lo);
void OSSetMEM2ArenaLo(void* lo);
void* OSAllocFromMEM1ArenaLo(uint32_t size, uint32_t align);
void* OSAllocFromMEM2ArenaLo(uint32_t size, uint32_t align);
// Host-only (tests): gives both arenas back; the next arena call reserves
// them again, fresh and zeroed, with the sizes then in HostGetConfig().
void OSHostResetArenas(void);
// The 32-bit physical address of a MEM2 arena address (0 outside the
// arena), and back (null when the address is not in the arena).
uint32_t OSCachedToPhysical(const void* addr);
void* OSPhysicalToCached(uint32_t physical);

// ---- Caches: no host counterpart; these do nothing.
void DCFlushRange(void* addr, uint32_t nBytes);
void DCStoreRange(void* addr, uint32_t nBytes);
void DCInvalidateRange(void* addr, uint32_t nBytes);
void DCZeroRange(void* addr, uint32_t nBytes);
void ICInvalidateRange(void* addr, uint32_t nBytes);

// ---- Reporting.
void OSReport(const char* fmt, ...);

// Stops the program with a message: "file:line: text" on stderr, then
// abort(). A host handler (tests) is called instead; when it returns,
// OSPanic returns too, and the caller goes on in a safe state.
void OSPanic(const char* file, int line, const char* fmt, ...);
typedef void (*OSHostPanicHandler)(const char* file, int line, const char* message);
// Installs the handler (null: the default stop); answers the previous one.
OSHostPanicHandler OSHostSetPanicHandler(OSHostPanicHandler handler);

// ---- System font. The console's ROM font in one of two encodings; the
// stand-in has a small bitmap font of its own (ASCII 0x20-0x7E, 8 x 8 cells)
// in both. OSInitFont fills a buffer of at least the size of the encoding
// (OS_FONT_SIZE_ANSI or OS_FONT_SIZE_SJIS) and answers TRUE.
#define OS_FONT_ENCODE_ANSI 0u
#define OS_FONT_ENCODE_SJIS 1u
#define OS_FONT_SIZE_ANSI 131360u
#define OS_FONT_SIZE_SJIS 1183488u
typedef struct OSFontHeader {
    uint16_t fontType;    // the encoding
    uint16_t firstChar;   // first character code (0x20)
    uint16_t lastChar;    // last character code (0x7E)
    uint16_t invalChar;   // drawn for a code outside the range ('?')
    uint16_t ascent;      // pixels above the base line
    uint16_t descent;     // pixels below it
    uint16_t width;       // widest advance
    uint16_t leading;     // line height
    uint16_t cellWidth;   // glyph cell, pixels
    uint16_t cellHeight;  //
    uint32_t sheetOffset; // offset of the glyph bitmaps from the header:
                          // one byte per cell row, bit 7 the leftmost pixel
    uint32_t widthOffset; // offset of the advances, one byte per character
    // The glyphs as one texture sheet (GX_TF_I8, tiled), cells in rows of
    // sheetColumns: white where a glyph pixel is set, 0 elsewhere.
    uint32_t sheetImage; // offset of the sheet's texels from the header
    uint16_t sheetWidth, sheetHeight;
    uint16_t sheetFormat;
    uint16_t sheetColumns;
} OSFontHeader;
// The console's encoding setting (sdk/host: fontEncode).
uint16_t OSGetFontEncode(void);
BOOL OSInitFont(OSFontHeader* fontData);
// The advance of a character and the bitmap rows of its cell (null for a
// font that was not initialised); a code outside the range gives invalChar's.
uint32_t OSGetFontWidth(const OSFontHeader* font, uint32_t code);
const uint8_t* OSGetFontGlyph(const OSFontHeader* font, uint32_t code);
// The sheet cell of the first character of text, from the font OSInitFont
// set up last: *image the sheet's texels, (*x, *y) the cell's top left in
// the sheet, *width the advance. Answers the text past that character
// (text itself at its end or without a font).
const char* OSGetFontTexture(const char* text, void** image, int32_t* x, int32_t* y, int32_t* width);
// Host-only: the same from a given font (a buffer freed since OSInitFont is
// never read then).
const char* OSHostGetFontTextureOf(const OSFontHeader* font, const char* text, void** image, int32_t* x, int32_t* y,
                                   int32_t* width);

// ---- Power and reset buttons, and leaving the program. The callbacks run
// with interrupts disabled on the thread that pressed the button.
typedef void (*OSPowerCallback)(void);
typedef void (*OSResetCallback)(void);
// Install a callback (null: none); each answers the previous one.
OSPowerCallback OSSetPowerCallback(OSPowerCallback callback);
OSResetCallback OSSetResetCallback(OSResetCallback callback);
// Host-only: presses the button (a test, or the controller script). FALSE
// when no callback is installed (the press is then lost).
BOOL OSHostPressPowerButton(void);
BOOL OSHostPressResetButton(void);

// The console's exits; none returns. On the host each ends the program with
// its own exit code (stdout and stderr flushed first, no destructor run):
#define OS_HOST_EXIT_SHUTDOWN 0      // OSShutdownSystem
#define OS_HOST_EXIT_RESTART 80      // OSRestart
#define OS_HOST_EXIT_MENU 81         // OSReturnToMenu
#define OS_HOST_EXIT_DATA_MANAGER 82 // OSReturnToDataManager
void OSShutdownSystem(void);
void OSRestart(uint32_t resetCode);
void OSReturnToMenu(void);
void OSReturnToDataManager(void);
// Host-only (tests): with a hook installed an exit calls it with its code
// and then parks the calling thread instead of ending the program: the
// thread sleeps until it is cancelled, and then the exit call returns (the
// caller is expected to end its thread). Null removes the hook; answers the
// previous one.
typedef void (*OSHostExitHook)(int32_t code);
OSHostExitHook OSHostSetExitHook(OSHostExitHook hook);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
// Interrupts off for the lifetime of a C++ scope (the stand-in's own sources).
struct OSInterruptsOff {
    OSInterruptsOff() : level(OSDisableInterrupts()) {}
    ~OSInterruptsOff() { OSRestoreInterrupts(level); }
    OSInterruptsOff(const OSInterruptsOff&) = delete;
    OSInterruptsOff& operator=(const OSInterruptsOff&) = delete;
    BOOL level;
};
#endif
