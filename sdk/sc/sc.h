#pragma once
// System-settings stand-in: the console's settings as the host configuration
// holds them (sdk/host: language, aspectRatio, soundMode, progressiveMode,
// euRgb60Mode). A value outside its range is answered as it is; callers map
// unknown values themselves.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SC_LANG_JAPANESE = 0,
    SC_LANG_ENGLISH = 1,
    SC_LANG_GERMAN = 2,
    SC_LANG_FRENCH = 3,
    SC_LANG_SPANISH = 4,
    SC_LANG_ITALIAN = 5,
    SC_LANG_DUTCH = 6,
    SC_LANG_SIMP_CHINESE = 7,
    SC_LANG_TRAD_CHINESE = 8,
    SC_LANG_KOREAN = 9,
};
enum { SC_ASPECT_RATIO_4x3 = 0, SC_ASPECT_RATIO_16x9 = 1 };
enum { SC_SOUND_MODE_MONO = 0, SC_SOUND_MODE_STEREO = 1, SC_SOUND_MODE_SURROUND = 2 };
enum { SC_STATUS_READY = 0, SC_STATUS_BUSY = 1, SC_STATUS_FATAL = 2 };

// The settings are there from the start: SCInit does nothing and the status
// is always ready.
void SCInit(void);
uint32_t SCCheckStatus(void);

uint8_t SCGetLanguage(void);
uint8_t SCGetAspectRatio(void);
uint8_t SCGetSoundMode(void);
// 1 when progressive scan is switched on.
uint8_t SCGetProgressiveMode(void);
// 1 when PAL consoles may output 60 Hz.
uint8_t SCGetEuRgb60Mode(void);

#ifdef __cplusplus
}
#endif
