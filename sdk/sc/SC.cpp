// The system settings read from the host configuration at every call, so a
// test that changes a setting sees it at once.
#include <sdk/host/HostConfig.h>
#include <sdk/sc/sc.h>

namespace {

uint8_t settingByte(int32_t value) { return static_cast<uint8_t>(value); }

} // namespace

extern "C" {

void SCInit(void) {}
uint32_t SCCheckStatus(void) { return SC_STATUS_READY; }

uint8_t SCGetLanguage(void) { return settingByte(HostGetConfig()->language); }
uint8_t SCGetAspectRatio(void) { return settingByte(HostGetConfig()->aspectRatio); }
uint8_t SCGetSoundMode(void) { return settingByte(HostGetConfig()->soundMode); }
uint8_t SCGetProgressiveMode(void) { return HostGetConfig()->progressiveMode ? 1 : 0; }
uint8_t SCGetEuRgb60Mode(void) { return HostGetConfig()->euRgb60Mode ? 1 : 0; }

} // extern "C"
