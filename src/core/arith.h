// Exact arithmetic shared by the whole game: truncating double-to-integer conversions that never
// invoke undefined behaviour, 16-bit wrapping, and the mathematical functions with the behaviour
// the game's movement relies on.
#pragma once

#include <cmath>
#include <cstdint>

// The game's pi. Angles are computed with this value, not the full-precision one.
inline constexpr double kPi = 3.141592654;
inline constexpr double kTwoPi = 6.283185308;
inline constexpr double kDegree = 0.017453292522222223;

// Truncates toward zero. NaN gives 0; values beyond the 64-bit range saturate.
inline int64_t truncToI64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return INT64_MAX;
    if (v <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(v);
}
// Truncates toward zero, then keeps the low bits: a value past the field's range wraps.
inline int32_t toI32(double v) {
    return static_cast<int32_t>(static_cast<uint32_t>(truncToI64(v)));
}
inline int16_t toI16(double v) {
    return static_cast<int16_t>(static_cast<uint16_t>(truncToI64(v)));
}
inline int8_t toI8(double v) {
    return static_cast<int8_t>(static_cast<uint8_t>(truncToI64(v)));
}
inline uint8_t toU8(double v) {
    return static_cast<uint8_t>(truncToI64(v));
}

// A counter, speed or position kept in a double, as the whole number the game steps by: truncated
// toward zero like every other conversion. Counters never leave the 32-bit range.
inline int32_t whole(double v) {
    return toI32(v);
}

// 16-bit wrapping of integer arithmetic.
inline int16_t wrap16(int64_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// Stores a value rounded to single precision and reads it back.
inline double toSingle(double v) {
    return static_cast<double>(static_cast<float>(v));
}

// Power as the game relies on it: a negative base raised to a non-integral power gives 0.
inline double powSafe(double base, double exponent) {
    if (base < 0.0 && exponent != std::trunc(exponent)) return 0.0;
    double r = std::pow(base, exponent);
    return std::isnan(r) ? 0.0 : r;
}
// Arc cosine that never gives an invalid number: beyond -1..1 it gives 0 or pi.
inline double acosClamped(double v) {
    if (std::isnan(v)) return 0.0;
    if (v >= 1.0) return 0.0;
    if (v <= -1.0) return std::acos(-1.0);
    return std::acos(v);
}
inline double signOf(double v) {
    return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
}
