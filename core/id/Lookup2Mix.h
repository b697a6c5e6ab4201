#pragma once
// The mixing step of Bob Jenkins' lookup2 hash, shared by the run-time text
// identifiers and their compile-time twin for class CRCs.
#include "core/types.h"

namespace ZOK {

constexpr void lookup2Mix(u32& a, u32& b, u32& c) {
    a -= b;
    a -= c;
    a ^= c >> 13;
    b -= c;
    b -= a;
    b ^= a << 8;
    c -= a;
    c -= b;
    c ^= b >> 13;
    a -= b;
    a -= c;
    a ^= c >> 12;
    b -= c;
    b -= a;
    b ^= a << 16;
    c -= a;
    c -= b;
    c ^= b >> 5;
    a -= b;
    a -= c;
    a ^= c >> 3;
    b -= c;
    b -= a;
    b ^= a << 10;
    c -= a;
    c -= b;
    c ^= b >> 15;
}

} // namespace ZOK
