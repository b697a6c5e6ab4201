/*
 * Declares a C interface to four controller channels and to a speaker sample encoder. Calls name a
 * channel by number, and the asynchronous ones take a callback that receives the channel and a
 * result code. The encoder keeps no handle of its own: the caller owns a WENCInfo and passes it to
 * each call.
 */
#pragma once
// Wii Remote stand-in: channels 0 to 3 follow a scripted timeline
// (sdk/wpad/WPADHost.h). Callbacks run under the interrupts-off lock.
#include <stdint.h>

#include <sdk/os/OS.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { WPAD_MAX_CONTROLLERS = 4 };
// Success is 0 and the errors are negative, so a sign test separates them.
enum { WPAD_ERR_NONE = 0, WPAD_ERR_NO_CONTROLLER = -1, WPAD_ERR_BUSY = -2, WPAD_ERR_TRANSFER = -3 };
enum {
    WPAD_DEV_CORE = 0,
    WPAD_DEV_FREESTYLE = 1,
    WPAD_DEV_CLASSIC = 2,
    WPAD_DEV_MPLS = 5,
    WPAD_DEV_MPLS_FREESTYLE = 6,
    WPAD_DEV_UNKNOWN = 255
};
enum {
    WPAD_SPEAKER_OFF = 0,
    WPAD_SPEAKER_ON = 1,
    WPAD_SPEAKER_MUTE = 2,
    WPAD_SPEAKER_UNMUTE = 3,
    WPAD_SPEAKER_PLAY = 4
};
enum { WPAD_MOTOR_STOP = 0, WPAD_MOTOR_RUMBLE = 1 };

typedef void* (*WPADAlloc)(uint32_t size);
// The free hook returns a byte, so a plain C free needs a wrapper to match this type.
typedef uint8_t (*WPADFree)(void* ptr);
typedef void (*WPADExtensionCallback)(int32_t chan, int32_t type);
typedef void (*WPADCallback)(int32_t chan, int32_t result);

typedef struct WPADInfo {
    BOOL dpd;
    BOOL speaker;
    BOOL attach;
    BOOL lowBat;
    BOOL nearempty;
    uint8_t battery;
    uint8_t led;
} WPADInfo;

void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free);
WPADExtensionCallback WPADSetExtensionCallback(int32_t chan, WPADExtensionCallback cb);
int32_t WPADProbe(int32_t chan, uint32_t* type);
void WPADControlMotor(int32_t chan, uint32_t command);
BOOL WPADIsMotorEnabled(void);
int32_t WPADGetInfoAsync(int32_t chan, WPADInfo* info, WPADCallback cb);
void WPADDisconnect(int32_t chan);
uint8_t WPADGetSensorBarPosition(void);
BOOL WPADIsDpdEnabled(int32_t chan);
int32_t WPADControlSpeaker(int32_t chan, uint32_t command, WPADCallback cb);
BOOL WPADCanSendStreamData(int32_t chan);
// The 16-bit length limits one call to 65535 bytes.
int32_t WPADSendStreamData(int32_t chan, const void* data, uint16_t length);

// The speaker's 4-bit ADPCM: (n + 1) / 2 bytes for n samples; the bytes
// written. flag 0 starts a new stream (the state is reset), 1 continues.
typedef struct WENCInfo {
    int32_t predictor;
    int32_t stepIndex;
    // Fills the struct to 32 bytes: 4 + 4 + 24.
    uint8_t pad[24];
} WENCInfo;
enum { WENC_FLAG_FIRST = 0, WENC_FLAG_CONT = 1 };
// For example 40 samples give 20 bytes and 41 give 21.
int32_t WENCGetEncodeData(WENCInfo* info, uint32_t flag, const int16_t* samples, int32_t count, uint8_t* out);

#ifdef __cplusplus
}
#endif
