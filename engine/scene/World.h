#pragma once
// A loaded level: the set of its scenes, its cell grid and the objects
// active this frame. Only what scenes and cells need is built so far: the
// world's identity and handle (scenes keep the handle and resolve it), and
// the notice a cell gives when it receives objects.
#include "core/object/BaseObject.h"
#include "core/types.h"

namespace ZOK {

class Cell;

class World : public BaseObject {
    ZOK_DECLARE_CLASS_CRC(World, BaseObject)
    ZOK_DECLARE_CREATE_NEW(World, MemoryId::mId_Factory)

public:
    // Object kind 8, a handle and a fresh object id (BaseObject).
    World();
    ~World() override;

    // A cell received an object; the value is the one its caller passed on.
    // Nothing is done with it yet.
    void cellHasObjects(Cell* cell, unsigned int value);
};

} // namespace ZOK
