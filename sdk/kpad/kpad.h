#pragma once
// Controller reading on top of the Wii Remote stand-in: samples taken at a
// fixed rate of the clock, read newest first.
#include <stdint.h>

#include <sdk/wpad/wpad.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { KPAD_READ_ERR_NONE = 0, KPAD_READ_ERR_NO_DATA = -1, KPAD_READ_ERR_NO_CONTROLLER = -2, KPAD_READ_ERR_INIT = -4 };
enum { KPAD_CONNECT = 0, KPAD_DISCONNECT = -1 };
// Samples per second.
enum { KPAD_SAMPLE_RATE = 200 };

typedef struct Vec2 {
    float x, y;
} Vec2;

typedef struct KPADStatus {
    uint32_t hold, trig, release;
    float accX, accY, accZ;
    // Pointer block: x, y, then horizon, distance and their speeds (13 words).
    float pointer[13];
    int8_t dpdValid; // 1 while the pointer sees the sensor bar
    uint8_t devType;
    int8_t wpadErr;
    uint8_t pad;
    Vec2 nunchukStick;
    uint32_t classicHold;
    Vec2 classicLStick;
    Vec2 classicRStick;
    uint64_t time; // the sample's clock time
} KPADStatus;

typedef void (*KPADConnectCallback)(int32_t chan, int32_t result);
typedef void (*KPADSamplingCallback)(int32_t chan);

void KPADInitEx(void* work, uint32_t count);
void KPADReset(void);
void KPADShutdown(void);
// A remote already connected is reported to the new callback at once.
KPADConnectCallback KPADSetConnectCallback(int32_t chan, KPADConnectCallback cb);
KPADSamplingCallback KPADSetSamplingCallback(int32_t chan, KPADSamplingCallback cb);
int32_t KPADReadEx(int32_t chan, KPADStatus* samples, uint32_t length, int32_t* error);
uint32_t KPADGetMplsStatus(int32_t chan);
void KPADDisableMpls(int32_t chan);
void KPADEnableDPD(int32_t chan);
void KPADDisableDPD(int32_t chan);

#ifdef __cplusplus
}
#endif
