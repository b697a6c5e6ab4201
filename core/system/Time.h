#pragma once
// The packed 32-bit date word of the system clock and the function that reads
// it from the console clock. The system adapter and the object id server both
// take their date from here.
#include "core/types.h"

namespace ZOK {

// Bit 0 is the least significant bit. Each value keeps only the low bits that
// fit its field, so a month above 7 or an hour above 15 loses its high bits.
class Time {
public:
    enum {
        YearShift = 0,
        YearBits = 11,
        MonthShift = 11,
        MonthBits = 3, // 1-based
        DayShift = 14,
        DayBits = 4, // day of the month
        HourShift = 18,
        HourBits = 4,
        MinuteShift = 22,
        MinuteBits = 5,
        SecondShift = 27,
        SecondBits = 5
    };

    constexpr Time() : m_value(0) {}
    constexpr explicit Time(u32 packed) : m_value(packed) {}

    // Packs the six values, each cut to its field.
    static constexpr Time make(u32 year, u32 month, u32 day, u32 hour, u32 minute, u32 second) {
        return Time(field(year, YearShift, YearBits) | field(month, MonthShift, MonthBits) |
                    field(day, DayShift, DayBits) | field(hour, HourShift, HourBits) |
                    field(minute, MinuteShift, MinuteBits) | field(second, SecondShift, SecondBits));
    }

    constexpr u32 getYear() const { return get(YearShift, YearBits); }
    constexpr u32 getMonth() const { return get(MonthShift, MonthBits); }
    constexpr u32 getDay() const { return get(DayShift, DayBits); }
    constexpr u32 getHour() const { return get(HourShift, HourBits); }
    constexpr u32 getMinute() const { return get(MinuteShift, MinuteBits); }
    constexpr u32 getSecond() const { return get(SecondShift, SecondBits); }

    constexpr u32 getValue() const { return m_value; }

    u32 m_value;

private:
    static constexpr u32 mask(u32 bits) { return (1u << bits) - 1u; }
    static constexpr u32 field(u32 v, u32 shift, u32 bits) { return (v & mask(bits)) << shift; }
    constexpr u32 get(u32 shift, u32 bits) const { return (m_value >> shift) & mask(bits); }
};

// Fills the word from the console clock (OSGetTime, OSTicksToCalendarTime);
// the month is stored 1-based.
void getConsoleTime(Time& out);

} // namespace ZOK
