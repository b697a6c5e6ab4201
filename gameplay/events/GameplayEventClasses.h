#pragma once
// The gameplay layer's part of the event registrations: enters every
// gameplay event class that data may hold into a factory by class CRC
// (EventSwiming and EventSwimingPlouf stay out: they are never made from
// data). EventShow is entered by registerEngineEventClasses.
#include "core/types.h"

namespace ZOK {

class ObjectFactory;

void registerGameplayEventClasses(ObjectFactory& factory);

// Number of classes registerGameplayEventClasses enters.
constexpr u32 GameplayEventClassCount = 72;

} // namespace ZOK
