#pragma once
// Writer of frieze configuration files ("fcg"), through the configuration's
// own write pass, so the tests, the demo data and the fuzz seeds hold exactly
// what the frieze's loader reads.
#include <vector>

#include "core/types.h"

namespace ZOK {

class FriseConfig;

namespace tools {

// The cooked bytes of a frieze configuration (big-endian, version 75).
std::vector<u8> writeFriseConfigFile(FriseConfig& config);

} // namespace tools
} // namespace ZOK
