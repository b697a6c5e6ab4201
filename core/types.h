/*
 * Maps the engine's short scalar names onto standard types; f32 and f64 rest on the platform's
 * float and double.
 */
#pragma once
// Fixed-size scalar types used across the engine.
#include <cstddef>
#include <cstdint>

typedef std::uint8_t u8;
typedef std::uint16_t u16;
typedef std::uint32_t u32;
typedef std::uint64_t u64;
typedef std::int8_t i8;
typedef std::int16_t i16;
typedef std::int32_t i32;
typedef std::int64_t i64;
typedef float f32;
typedef double f64;
typedef std::uintptr_t uPtr;
typedef char16_t u16char;
