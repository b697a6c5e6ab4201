#pragma once
// The engine's part of the event registrations: enters Event and every
// engine event class into a factory by class CRC (create function, class
// test). The class-registration fillers call it for the factories that
// create events from data.
#include "core/types.h"

namespace ZOK {

class ObjectFactory;

void registerEngineEventClasses(ObjectFactory& factory);

// Number of classes registerEngineEventClasses enters (Event included).
constexpr u32 EngineEventClassCount = 54;

} // namespace ZOK
