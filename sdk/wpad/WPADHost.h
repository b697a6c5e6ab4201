#pragma once
// Host side of the controller stand-in: the scripted timeline and the
// record of the commands sent to the remotes.
//
// A script is text, one event a line; '#' starts a comment, blank lines are
// skipped. A line is
//     TIME CHANNEL COMMAND [ARGUMENTS]
// TIME: milliseconds since KPADInitEx (0 to 100000000), never lower than the
// channel's previous line; CHANNEL: 0 to 3. Commands:
//     connect | disconnect
//     ext none|nunchuk|classic|mplus|mplus_nunchuk|N    (N: a type 0-255)
//     buttons WORD          core hold word: decimal, 0x hex, or button names
//                           joined by "+" (LEFT RIGHT DOWN UP PLUS TWO ONE B A
//                           MINUS Z C HOME; any case), e.g. "A+B"
//     classic WORD          Classic Controller hold word, a number or names
//                           (UP LEFT ZR X A Y B ZL R PLUS HOME MINUS L DOWN
//                           RIGHT)
//     stick X Y             Nunchuk stick, each -1 to 1
//     lstick X Y | rstick X Y
//     acc X Y Z             acceleration, each -10 to 10
//     pointer X Y | pointer off
//     battery low|ok
//     probe busy|ok         WPADProbe answers busy (-2) while set
//     wait MARK             holds the whole timeline (every channel) from
//                           TIME until the program has given MARK (the rest
//                           of the line, words joined by one space) through
//                           WPADHostMark; a mark given before TIME lets it
//                           pass at once. The events after it come as much
//                           later as the timeline stood: their times are
//                           the script's clock, which stops in a wait.
// A bad line refuses the whole script with "line N: cause".
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Parses only; 1 when the text is a valid script, else 0 with the cause.
int WPADHostCheckScript(const char* text, size_t size, char* error, size_t errorSize);
// Installs the script for the next KPADInitEx (and at once when started:
// its times count from now). 0 and nothing changed when it is refused.
int WPADHostSetScript(const char* text, size_t size, char* error, size_t errorSize);
// The largest script file read.
#define WPADHostMaxScriptBytes ((size_t)64 << 20)
// Reads and installs a script file: 0 with the cause when the file is not a
// regular file ("is a FIFO, not a controllers' script"), does not read, is
// larger than WPADHostMaxScriptBytes or is refused.
int WPADHostLoadScriptFile(const char* path, char* error, size_t errorSize);
// Applies the events and takes the samples that the clock has passed (every
// controller call does it first).
void WPADHostUpdate(void);
// The program tells the timeline what its screens show (a screen came, a
// page opened): a wait for `mark` that holds the timeline lets it go on
// from now, and later waits for it pass at once. Ignored before the
// timeline starts.
void WPADHostMark(const char* mark);
// 1 while the timeline stands in a wait, else 0.
int WPADHostHolding(void);
// The time of the installed script's last event, in milliseconds of the
// script's clock (0 without a script or an empty one).
uint64_t WPADHostScriptEndMs(void);
// 1 once the timeline has started and applied every event of its script
// (also for an empty script), else 0.
int WPADHostScriptDone(void);

enum {
    WPADHOST_MOTOR = 1,
    WPADHOST_DPD = 2,
    WPADHOST_SPEAKER = 3,
    WPADHOST_STREAM = 4,
    WPADHOST_MPLS_OFF = 5,
    WPADHOST_DISCONNECT = 6
};
typedef struct WPADHostCommand {
    uint32_t kind;
    int32_t value; // on/off, speaker command, stream length
    int64_t time;
} WPADHostCommand;
// How later speaker commands of the channel answer (WPADControlSpeaker):
// after delayMs of the clock (0, the default: at once, inside the call; a
// negative delay: never), with `result` (0 success) while the remote is
// connected; a remote that is not connected when the answer is due answers
// WPAD_ERR_NO_CONTROLLER. A late answer is delivered in interrupt context by
// an OS alarm (or by the first controller call after it is due).
void WPADHostSetSpeakerReply(int32_t chan, int32_t delayMs, int32_t result);
// Speaker answers not yet delivered, all channels.
uint32_t WPADHostPendingSpeakerReplies(void);

// The commands sent to the channel's remote, oldest first; past
// CommandsKept (4096) the older half is forgotten.
uint32_t WPADHostCommandCount(int32_t chan);
int WPADHostGetCommand(int32_t chan, uint32_t index, WPADHostCommand* out);
// Forgets the script, the commands, the live remotes and every channel.
void WPADHostReset(void);

// Live input (the window's keyboard and gamepads, sdk/host/HostWindow.h):
// the state a person gives a remote, held until the next call. A channel
// that a line of the installed script names stays the script's: the call
// answers 0 and changes nothing. Otherwise the remote takes the state at
// once (before KPADInitEx it is kept for the timeline's start): a
// connection, a disconnection or an extension change calls the callbacks a
// script's would, and a change of buttons, sticks or acceleration is shown
// by a sample of its own, so that a press shorter than the sampling period
// is still read.
typedef struct WPADHostLiveRemote {
    int32_t connected;
    uint32_t ext;     // WPAD_DEV_* (WPAD_DEV_FREESTYLE: a Nunchuk)
    uint32_t buttons; // the core hold word, with the Nunchuk's Z and C
    float stick[2];   // the Nunchuk's stick, each -1 to 1
    float acc[3];     // acceleration
} WPADHostLiveRemote;
int WPADHostSetLive(int32_t chan, const WPADHostLiveRemote* remote);
// 1 when a line of the installed script names the channel.
int WPADHostIsScripted(int32_t chan);

#ifdef __cplusplus
}
#endif
