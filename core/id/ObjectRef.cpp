#include "core/id/ObjectRef.h"

#include "core/id/IdServer.h"

namespace ZOK {

// Constant-initialised, so it holds 0 before any dynamic initialiser runs.
const ObjectRef ObjectRef::InvalidRef;

BaseObject* ObjectRef::getObject() const {
    IdServer* server = IdServer::instance();
    return server ? server->getObject(*this) : nullptr;
}

} // namespace ZOK
