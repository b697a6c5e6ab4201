/*
 * Formats printf-style text into a caller's 8-bit or 16-bit buffer, cutting output that does not
 * fit. The public functions wrap the buffer in a Sink and call run, which walks the format, parses
 * each conversion and takes its arguments in order. Texts and characters are padded and written
 * directly; numbers go through snprintf with a rebuilt conversion and a scratch buffer. Every
 * output unit passes through the Sink, which keeps room for the terminator that run writes last.
 */
#include "core/string/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace ZOK {

namespace {

// Output of one formatting pass: 8-bit or 16-bit, bounded.
struct Sink {
    // Exactly one of out8 and out16 is set; a null out8 selects 16-bit output.
    char* out8;
    u16char* out16;
    u32 capacity; // units, terminator included
    u32 length;

    // Keeps one unit free for the terminator: with capacity 4, three units fit. Adding to length
    // instead of subtracting from capacity avoids wrapping at capacity 0.
    bool full() const { return length + 1 >= capacity; }
    void put8(char c) {
        if (full())
            return;
        if (out8)
            out8[length] = c;
        else
            out16[length] = u16char(u8(c));
        ++length;
    }
    // For 8-bit output only the low byte of the unit survives.
    void put16(u16char unit) {
        if (full())
            return;
        if (out8)
            out8[length] = char(u8(unit));
        else
            out16[length] = unit;
        ++length;
    }
    void pad(u32 n) {
        for (u32 i = 0; i < n && !full(); ++i)
            put8(' ');
    }
    void terminate() {
        if (capacity == 0)
            return;
        if (out8)
            out8[length] = 0;
        else
            out16[length] = 0;
    }
};

// The length modifier decides which type va_arg reads; a wrong type would also misplace the
// arguments after it.
enum Length { LenNone, LenHH, LenH, LenL, LenLL, LenZ, LenJ, LenT, LenBigL };

// Widths and precisions beyond this are clamped: the engine's buffers are
// far shorter, and the clamp keeps the scratch buffer of one conversion
// bounded.
const int MaxField = 400;

// Appends a non-negative number in decimal without a terminator. Digits come out lowest first and
// are then copied backwards: 405 is collected as 5, 0, 4.
void appendInt(char* conversionText, u32& n, int value) {
    char digits[12];
    int count = 0;
    if (value == 0)
        digits[count++] = '0';
    while (value > 0) {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    }
    while (count > 0)
        conversionText[n++] = digits[--count];
}

void run(Sink& sink, const char* format, va_list args) {
    if (!format) {
        sink.terminate();
        return;
    }
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            sink.put8(*p++);
            continue;
        }
        const char* start = p++;
        // Flags.
        bool left = false;
        // Flags beyond eight are parsed but dropped, which bounds the rebuilt conversion.
        char flags[8];
        u32 flagCount = 0;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            // Remembered apart from the flag list because the text and character conversions pad
            // here, without snprintf.
            if (*p == '-')
                left = true;
            if (flagCount < sizeof(flags))
                flags[flagCount++] = *p;
            ++p;
        }
        // Width.
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative '*' width means left alignment with its absolute value: -8 acts like "-8"
            // in the format. INT32_MIN has no positive counterpart in int, so it takes the limit
            // directly.
            if (width < 0) {
                left = true;
                if (flagCount < sizeof(flags))
                    flags[flagCount++] = '-';
                width = width == INT32_MIN ? MaxField : -width;
            }
            ++p;
        } else if (*p >= '0' && *p <= '9') {
            width = 0;
            while (*p >= '0' && *p <= '9') {
                // Stops accumulating once the limit is reached but still consumes the digits, so
                // the int cannot overflow: "99999" grows to 999 and is then clamped to 400.
                if (width < MaxField)
                    width = width * 10 + (*p - '0');
                ++p;
            }
        }
        if (width > MaxField)
            width = MaxField;
        // Precision.
        int precision = -1;
        if (*p == '.') {
            ++p;
            // A point without digits means precision 0, so "%.s" outputs no characters.
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);
                // A negative '*' precision counts as none given.
                if (precision < 0)
                    precision = -1;
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') {
                    if (precision < MaxField)
                        precision = precision * 10 + (*p - '0');
                    ++p;
                }
            }
        }
        if (precision > MaxField)
            precision = MaxField;
        // Length.
        Length len = LenNone;
        switch (*p) {
        case 'h':
            ++p;
            if (*p == 'h') {
                ++p;
                len = LenHH;
            } else {
                len = LenH;
            }
            break;
        case 'l':
            ++p;
            if (*p == 'l') {
                ++p;
                len = LenLL;
            } else {
                len = LenL;
            }
            break;
        case 'z':
            ++p;
            len = LenZ;
            break;
        case 'j':
            ++p;
            len = LenJ;
            break;
        case 't':
            ++p;
            len = LenT;
            break;
        case 'L':
            ++p;
            len = LenBigL;
            break;
        default:
            break;
        }
        const char conv = *p;
        if (conv == 0) {
            // A lone '%' sequence at the end: output it as it stands.
            for (const char* q = start; q < p; ++q)
                sink.put8(*q);
            break;
        }
        // From here p is behind the whole sequence: each continue below resumes with the following
        // text, and start to p spans the sequence as written.
        ++p;

        switch (conv) {
        case '%':
            sink.put8('%');
            continue;
        // Takes the pointer so that later arguments stay in step, but stores nothing through it.
        case 'n':
            (void)va_arg(args, void*);
            continue;
        case 's': {
            u32 count = 0;
            if (len == LenL) {
                const u16char* text = va_arg(args, const u16char*);
                static const u16char Null[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
                if (!text)
                    text = Null;
                while (text[count] && (precision < 0 || count < u32(precision)))
                    ++count;
                // An absent width is -1 and gives no padding; width 6 with 4 characters gives 2.
                // Padding is always spaces here, even with the '0' flag.
                const u32 padding = width > int(count) ? u32(width) - count : 0;
                if (!left)
                    sink.pad(padding);
                for (u32 i = 0; i < count; ++i)
                    sink.put16(text[i]);
                if (left)
                    sink.pad(padding);
            } else {
                const char* text = va_arg(args, const char*);
                if (!text)
                    text = "(null)";
                while (text[count] && (precision < 0 || count < u32(precision)))
                    ++count;
                const u32 padding = width > int(count) ? u32(width) - count : 0;
                if (!left)
                    sink.pad(padding);
                for (u32 i = 0; i < count; ++i)
                    sink.put8(text[i]);
                if (left)
                    sink.pad(padding);
            }
            continue;
        }
        case 'c': {
            // Characters arrive promoted to int. A value of 0 is written and counted like any
            // other, so the returned length can exceed what strlen finds.
            const int value = va_arg(args, int);
            const u32 padding = width > 1 ? u32(width) - 1 : 0;
            if (!left)
                sink.pad(padding);
            if (len == LenL)
                sink.put16(u16char(value));
            else
                sink.put8(char(value));
            if (left)
                sink.pad(padding);
            continue;
        }
        default:
            break;
        }

        // Numbers: one conversion through the C library, with the width and
        // precision resolved.
        char conversionText[40];
        u32 n = 0;
        conversionText[n++] = '%';
        for (u32 i = 0; i < flagCount; ++i)
            conversionText[n++] = flags[i];
        // Width and precision go in as digits, so snprintf needs no '*' arguments: "%-*d" with
        // width 8 becomes "%-8lld".
        if (width >= 0)
            appendInt(conversionText, n, width);
        if (precision >= 0) {
            conversionText[n++] = '.';
            appendInt(conversionText, n, precision);
        }
        char scratch[1024];
        int produced = -1;
        switch (conv) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            const bool isSigned = conv == 'd' || conv == 'i';
            // Every integer is widened to 64 bits below, so "ll" fits whatever modifier the format
            // had.
            conversionText[n++] = 'l';
            conversionText[n++] = 'l';
            conversionText[n++] = conv;
            conversionText[n] = 0;
            if (isSigned) {
                long long v;
                switch (len) {
                case LenHH:
                    // Arguments shorter than int are passed as int; the cast brings back the
                    // narrow value, so 200 with "%hhd" prints -56.
                    v = (signed char)va_arg(args, int);
                    break;
                case LenH:
                    v = (short)va_arg(args, int);
                    break;
                case LenL:
                    v = va_arg(args, long);
                    break;
                case LenLL:
                    v = va_arg(args, long long);
                    break;
                case LenZ:
                    v = (long long)va_arg(args, size_t);
                    break;
                case LenJ:
                    v = (long long)va_arg(args, intmax_t);
                    break;
                case LenT:
                    v = (long long)va_arg(args, ptrdiff_t);
                    break;
                default:
                    v = va_arg(args, int);
                    break;
                }
                produced = std::snprintf(scratch, sizeof(scratch), conversionText, v);
            } else {
                unsigned long long v;
                switch (len) {
                case LenHH:
                    // Drops the sign-extended upper bits: -1 with "%hhx" prints ff, not ffffffff.
                    v = (unsigned char)va_arg(args, unsigned);
                    break;
                case LenH:
                    v = (unsigned short)va_arg(args, unsigned);
                    break;
                case LenL:
                    v = va_arg(args, unsigned long);
                    break;
                case LenLL:
                    v = va_arg(args, unsigned long long);
                    break;
                case LenZ:
                    v = va_arg(args, size_t);
                    break;
                case LenJ:
                    v = (unsigned long long)va_arg(args, uintmax_t);
                    break;
                case LenT:
                    v = (unsigned long long)va_arg(args, ptrdiff_t);
                    break;
                default:
                    v = va_arg(args, unsigned);
                    break;
                }
                produced = std::snprintf(scratch, sizeof(scratch), conversionText, v);
            }
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // A long double is passed differently from a double, so it must be read as its own
            // type and keep the 'L'. A float arrives as double and needs no case.
            if (len == LenBigL) {
                conversionText[n++] = 'L';
                conversionText[n++] = conv;
                conversionText[n] = 0;
                produced = std::snprintf(scratch, sizeof(scratch), conversionText, va_arg(args, long double));
            } else {
                conversionText[n++] = conv;
                conversionText[n] = 0;
                produced = std::snprintf(scratch, sizeof(scratch), conversionText, va_arg(args, double));
            }
            break;
        // The look of a pointer is left to the C library and differs between platforms.
        case 'p':
            conversionText[n++] = 'p';
            conversionText[n] = 0;
            produced = std::snprintf(scratch, sizeof(scratch), conversionText, va_arg(args, void*));
            break;
        default:
            // Unknown conversion: copied as written, no argument taken.
            for (const char* q = start; q < p; ++q)
                sink.put8(*q);
            continue;
        }
        // A negative result means snprintf failed; the conversion then outputs nothing.
        if (produced > 0) {
            u32 count = u32(produced);
            // snprintf returns the length it needed, not what it stored. A huge long double can
            // need thousands of digits, so only the 1023 characters present in scratch are copied.
            if (count >= sizeof(scratch))
                count = sizeof(scratch) - 1;
            for (u32 i = 0; i < count; ++i)
                sink.put8(scratch[i]);
        }
    }
    sink.terminate();
}

} // namespace

// Returns the units stored without the terminator, so cut output reports its cut length, unlike
// snprintf. With no buffer or capacity 0 nothing is written.
u32 formatText8(char* out, u32 capacity, const char* format, va_list args) {
    if (!out || capacity == 0)
        return 0;
    Sink sink = {out, nullptr, capacity, 0};
    va_list copy;
    // run uses up the list it is given; the copy leaves the caller's list at its position.
    va_copy(copy, args);
    run(sink, format, copy);
    va_end(copy);
    return sink.length;
}

u32 formatText16(u16char* out, u32 capacity, const char* format, va_list args) {
    if (!out || capacity == 0)
        return 0;
    // The format stays 8-bit and its bytes are widened one by one, as are "%s" arguments: a UTF-8
    // sequence is not decoded but gives one unit per byte. "%ls" passes 16-bit units unchanged.
    Sink sink = {nullptr, out, capacity, 0};
    va_list copy;
    va_copy(copy, args);
    run(sink, format, copy);
    va_end(copy);
    return sink.length;
}

u32 formatText8f(char* out, u32 capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const u32 n = formatText8(out, capacity, format, args);
    va_end(args);
    return n;
}

u32 formatText16f(u16char* out, u32 capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The capacity counts 16-bit units, not bytes, so sizeof the buffer would be twice too large.
    const u32 n = formatText16(out, capacity, format, args);
    va_end(args);
    return n;
}

} // namespace ZOK
