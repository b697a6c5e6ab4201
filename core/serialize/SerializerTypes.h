#pragma once
// Value types that have a serializer operation of their own but no other
// home in the core.
#include "core/math/Angle.h"

namespace ZOK {

// An amount of rotation (a turn rate, a limit): an angle in radians that is
// never wrapped. Serialised as an Angle.
class AngleAmount : public Angle {
public:
    using Angle::Angle;
    constexpr AngleAmount() : Angle() {}
    constexpr AngleAmount(const Angle& a) : Angle(a) {}
};

} // namespace ZOK
