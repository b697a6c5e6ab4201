#include "core/system/Time.h"

#include <sdk/os/OS.h>

namespace ZOK {

void getConsoleTime(Time& out) {
    OSCalendarTime td;
    OSTicksToCalendarTime(OSGetTime(), &td);
    // The calendar month counts from 0.
    out = Time::make(u32(td.year), u32(td.mon + 1), u32(td.mday), u32(td.hour), u32(td.min), u32(td.sec));
}

} // namespace ZOK
