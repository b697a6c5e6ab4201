#include "engine/scene/SceneObjectPathUtils.h"

namespace ZOK {

Pickable* SceneObjectPathUtils::getObjectFromAbsolutePath(const ObjectPath&) { return nullptr; }

Pickable* SceneObjectPathUtils::getObjectFromRelativePath(const Pickable*, const ObjectPath&) { return nullptr; }

} // namespace ZOK
