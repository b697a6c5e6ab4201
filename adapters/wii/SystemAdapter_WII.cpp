#include "adapters/wii/SystemAdapter_WII.h"

#include <sdk/os/OS.h>

#include "core/string/String.h"
#include "core/system/Time.h"

namespace ZOK {

SystemAdapter_WII::SystemAdapter_WII() {}

SystemAdapter_WII::~SystemAdapter_WII() {}

f64 SystemAdapter_WII::getTime() { return f64(OSGetTime()) / f64(OS_TIMER_CLOCK); }

void SystemAdapter_WII::getTime(Time& out) const { getConsoleTime(out); }

String SystemAdapter_WII::userName() const { return String("user"); }

i32 SystemAdapter_WII::messageBox(String const&, String const&, u32, i32) { return 2; }

} // namespace ZOK
