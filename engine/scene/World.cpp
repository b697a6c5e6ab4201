/*
 * Builds a world as an object of kind eOther and accepts cell notices without acting on them.
 */
#include "engine/scene/World.h"

namespace ZOK {

static_assert(World::GetClassCRCStatic() == 0xC5218963u, "class CRC of World");

World::World() { m_objectType = eOther; }

World::~World() {}

void World::cellHasObjects(Cell*, unsigned int) {}

} // namespace ZOK
