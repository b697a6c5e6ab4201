/*
 * Defines the shared invalid id, whose value is all ones.
 */
#include "core/id/LocalisationId.h"

namespace ZOK {

LocalisationId const LocalisationId::Invalid(LocalisationId::InvalidValue);

} // namespace ZOK
