#pragma once
// The one host configuration of the SDK stand-in. Tests set it directly; the
// program fills it from the environment (before any static object is made)
// and from its command line before anything starts.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Arena defaults. The console has 24 and 64 MiB; host objects are larger
// (64-bit pointers, 16-byte alignment), so a full level needs more room.
// The arenas are reserved without backing: untouched pages cost nothing.
// 128 MiB is the most one heap can describe.
#define HOST_DEFAULT_MEM1_ARENA_SIZE (64u * 1024u * 1024u)
#define HOST_DEFAULT_MEM2_ARENA_SIZE (128u * 1024u * 1024u)

typedef struct HostConfig {
    // Sizes of the two memory arenas, fixed once the first arena call ran.
    uint32_t mem1ArenaSize; // default HOST_DEFAULT_MEM1_ARENA_SIZE
    uint32_t mem2ArenaSize; // default HOST_DEFAULT_MEM2_ARENA_SIZE
    // Clock: 0 real, 1 virtual (advanced only by HostAdvanceTime).
    int32_t virtualClock;
    // Host folder that stands for the game disc (read only, names matched
    // without regard to case). Null or empty: no disc, every lookup fails.
    const char* discRoot;
    // Host folder that stands for the console's flash storage. Null or empty:
    // the storage calls fail with NAND_RESULT_FATAL_ERROR.
    const char* nandRoot;
    // Host text file with the controllers' scripted timeline (the format is
    // in sdk/wpad/WPADHost.h), read by KPADInitEx. Null or empty: no
    // controller ever connects unless a test installs a script.
    const char* controllerScript;
    // Nonzero: the system settings forbid rumble (WPADIsMotorEnabled).
    int32_t rumbleDisabled;
    // The console's system settings (sdk/sc): language (SC_LANG_*, default
    // 1 English), aspect ratio (SC_ASPECT_RATIO_*, default 1 16:9), sound
    // mode (SC_SOUND_MODE_*, default 1 stereo), progressive scan and 60 Hz
    // PAL switched on (default 0 each).
    int32_t language;
    int32_t aspectRatio;
    int32_t soundMode;
    int32_t progressiveMode;
    int32_t euRgb60Mode;
    // Video output (sdk/vi): the television format (VI_NTSC 0, VI_PAL 1,
    // VI_MPAL 2, VI_EURGB60 5; default 0) and whether a component cable is
    // plugged in (VIGetDTVStatus; default 0).
    uint32_t tvFormat;
    int32_t componentCable;
    // Encoding of the system font (OS_FONT_ENCODE_*, default 0 ANSI).
    uint32_t fontEncode;
    // 1: the memory manager creates no heaps and hands every allocation to
    // the C library, so that valgrind and the leak checker see each block.
    // Read when the manager is created.
    int32_t systemAllocator;
    // Nonzero: the emulated graphics processor draws what it executes into
    // its frame buffer and decodes every display copy into a frame (the
    // rasteriser, sdk/gx/GXRaster.h). Zero: it only runs tokens, breakpoints
    // and draw-done.
    int32_t rasterise;
    // With the rasteriser: every frameEvery-th frame (numbered from 1 by
    // display copies) is written as "frame_NNNNNN.png" into this folder.
    // Null or empty, or frameEvery 0: no file is written.
    const char* frameFolder;
    uint32_t frameEvery;
    // Nonzero, with a frame folder and frameEvery: the rasteriser draws only
    // the frames it writes; the others keep their settings and frame count
    // but draw nothing (the last frame, GXHostLastFrame, is the last one
    // written). 0: every frame is drawn.
    int32_t rasteriseWrittenOnly;
    // Nonzero, with frameEvery and no frame folder: the rasteriser picks the
    // frames to draw as it would with a folder (rasteriseWrittenOnly,
    // rasteriseFrom) and writes none; their hashes are those of the frames a
    // folder would hold (the program's --draw-every).
    int32_t drawWithoutFiles;
    // Nonzero, with a frame folder: the frames before this one (numbered as
    // frameFolder's) are drawn as if written, and not written (the
    // program's --frames-out-from).
    uint32_t frameFilesFrom;
    // Nonzero, with the rasteriser: the frames before this one (numbered as
    // frameFolder's) are drawn only where they are written (none without a
    // frame folder), and every frame from it on. 0: rasteriseWrittenOnly
    // alone decides.
    uint32_t rasteriseFrom;
    // Nonzero, with the rasteriser: the frames after this one (numbered as
    // frameFolder's) are drawn only where they are written (none without a
    // frame folder), whatever rasteriseFrom and rasteriseWrittenOnly ask
    // (the program's --raster-until). 0: no end.
    uint32_t rasteriseUntil;
    // Nonzero: under the real clock the video stand-in's retraces come every
    // millisecond instead of at the television's rate, so that the frame
    // protocol (a frame shown per retrace) does not hold the frames to the
    // display's pace (the program's --unpaced). Read by VIInit and
    // VIConfigure.
    int32_t unpacedVideo;
    // Frames the program's main loop runs before the application asks to
    // exit (the host's stand-in for the power button). 0: no limit.
    uint32_t frameLimit;
    // Nonzero: the program runs the resource manager's loading thread;
    // 0 (the default for now) loads the queued files on the main thread.
    int32_t resourceThread;
    // Threads the rasteriser draws with (the frame's bytes are the same for
    // any number): 0 (the default) or 1, the drawing thread alone; -1, up to
    // 4 by the host's processors; the program's --raster-threads N asks for
    // N. The frame's rows are dealt out in shares that the threads take as
    // they come free, each drawing its shares' rows of every triangle in
    // order, and the drawing thread waits for them only before the frame
    // buffer is read or copied or a texture being sampled changes
    // (sdk/gx/GXRasterBands.cpp). They pay where N processors are free: on
    // a machine whose processors are all busy a thread taken away holds its
    // shares up, so they are asked for, not taken by default.
    int32_t rasterThreads;
} HostConfig;

HostConfig* HostGetConfig(void);
// Puts a configuration saved with `*HostGetConfig()` back (tests): every
// field, the clock mode through HostSetVirtualClock. Threads that outlive a
// test (the alarm thread, the disc and storage workers) read the clock mode
// at any time; a whole-struct assignment would write it under them.
void HostRestoreConfig(const HostConfig* saved);
// Moves the virtual clock forward; no effect on the real clock.
void HostAdvanceTime(int64_t ticks);
// Puts the virtual clock back to 0, where it starts: for a harness that
// runs one input after another in one process and must run each as the
// first (a finding replays alone). The clock goes backwards: nothing may
// wait on it or hold a time of it meanwhile.
void HostResetVirtualClock(void);
void HostSetVirtualClock(int enabled);
// Whether the clock is virtual: the one way threads other than the one that
// sets it read HostConfig::virtualClock (an atomic read; the field is
// written by HostSetVirtualClock while alarm, retrace and disc threads run).
int HostIsVirtualClock(void);
// The thread that drives the virtual clock (the program's main loop): on the
// virtual clock its sleeps move the clock to their end instead of waiting
// for another thread to move it, as a loop that paces itself by sleeping
// (the home-button menu's) needs, and then call `afterMove` (may be null),
// which runs what the driver runs when it moves the clock itself (the due
// retraces). Other threads' sleeps still wait. Called from the driving
// thread; HostClearClockDriver forgets it.
void HostSetClockDriver(void (*afterMove)(void));
void HostClearClockDriver(void);

// Reads the host settings that must be known before main runs:
//   ZOK_MEM1_MB, ZOK_MEM2_MB   arena sizes in MiB (1 to 128)
//   ZOK_SYSTEM_ALLOCATOR       1: systemAllocator on, 0: off
// An unset or malformed variable leaves its field as it is.
void HostReadEnvironment(void);

#ifdef __cplusplus
}
#endif
