/*
 * Holds the default service objects that get() returns until others are installed.
 */
#include "engine/ui/UIGameServices.h"

namespace ZOK {

UIGameServices UIGameServices::s_defaults;
UISystemServices UISystemServices::s_defaults;

} // namespace ZOK
