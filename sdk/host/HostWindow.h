#pragma once
// The console's television, speakers and players' hands on the host: a
// window that shows each frame the video stand-in presents, the sound
// device that plays the audio stand-in's mix, and the keyboard and gamepads
// as the remotes (SDL2, used here only; nothing outside sdk/ sees it).
//
// Open, the window runs on a thread of its own:
// - every display copy the rasteriser decodes is shown, scaled to the
//   window and fitted to the console's aspect ratio (HostConfig::
//   aspectRatio: 4:3 or 16:9), on the real clock as the game paces it;
// - the mix the audio stand-in makes (AXHostTakeOutput) goes to the sound
//   device at 32000 Hz, a little behind the game (a device that falls behind
//   skips what would add latency, one that runs dry plays silence);
// - remote 0, with a Nunchuk, follows the keyboard, and remotes 1-3 follow
//   up to three gamepads in the order they are plugged in (SDL's
//   game-controller mapping), unless the controllers' script drives them
//   (WPADHostSetLive): plugging a pad in connects its remote, pulling it
//   out disconnects it;
// - closing the window presses the console's power button.
// The key map (docs/play.md):
//   arrow keys      the Nunchuk's stick
//   Space or A      A          B or Left Ctrl   B
//   Z               Z          C                C
//   1, 2            ONE, TWO   I J K L          the remote's D-pad (up left down right)
//   Return or +     PLUS       -                MINUS
//   H or Escape     HOME       S (held)         shake
//   F11             full screen on and off
// A gamepad: its left stick and D-pad the stick and the D-pad, A, B; X ONE,
// Y TWO, the shoulders and triggers Z (left) and C (right), Start PLUS,
// Back MINUS, Guide HOME, the right stick's click a shake.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opens the window, the sound device and the gamepads; 1 on success, else 0
// with the cause in `error` (no display, a build without SDL2). A missing
// sound device is not a failure: the game then runs silent, said on stderr.
// SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy open it without a screen
// (the tests).
int HostWindowOpen(char* error, size_t errorSize);
// Closes everything; frames presented after it are dropped.
void HostWindowClose(void);
int HostWindowIsOpen(void);

// A frame to show: RGBA bytes, copied (the rasteriser's decoded display
// copies). On the real clock the newest frame wins; on the virtual clock
// every frame is shown, in order.
void HostWindowPresent(const uint8_t* rgba, uint32_t width, uint32_t height);
// Waits until every frame given so far is shown (at most a second).
void HostWindowFlush(void);
// Frames shown since HostWindowOpen, and the hashes (GXHostFrameHash) of the
// bytes shown, oldest first: up to `max` of the last 4096 into `out`; the
// number written.
uint32_t HostWindowPresentedFrames(void);
uint32_t HostWindowPresentedHashes(uint64_t* out, uint32_t max);

// For the tests: an event put into the window's event queue, as the system
// would put it. A key by SDL's key name ("Right", "Space", "A", ...), down
// or up; a virtual gamepad plugged in (answers its number, 0 or more; -1
// when it cannot be made) and out; a gamepad button (SDL's game-controller
// button name: "a", "b", "start", ...) of a virtual pad. Each answers once
// the window has handled it (at most a second).
int HostWindowInjectKey(const char* keyName, int down);
int HostWindowAttachPad(void);
int HostWindowDetachPad(int pad);
int HostWindowPadButton(int pad, const char* buttonName, int down);

#ifdef __cplusplus
}
#endif
