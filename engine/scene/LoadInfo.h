#pragma once
// Description of one scene load, copied by value into the scene manager's
// queue: the scene file, the unique name it gets, the flags that shape the
// load and the world that receives the scene.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class LoadInfo {
public:
    LoadInfo()
        : m_mapPath(), m_uniqueName(), m_forceLoadResources(0), m_ignoreCells(0), m_asyncLoad(0), m_createEmptyScene(0),
          m_readCooked(0), m_worldRef() {}

    Path m_mapPath;           // scene file; empty reads nothing
    String m_uniqueName;      // filled when the load is queued
    i32 m_forceLoadResources; // copied into the scene's force-load flag
    i32 m_ignoreCells;        // the receiving world does not use cells
    i32 m_asyncLoad;          // loaded on the asynchronous loader
    i32 m_createEmptyScene;   // no file is read
    i32 m_readCooked;         // read-cooked flag, consulted only when the reader is asked to
    ObjectRef m_worldRef;     // world that receives the scene
};

} // namespace ZOK
