#include "core/id/ObjectId.h"

namespace ZOK {

const ObjectId ObjectId::Invalid;

} // namespace ZOK
