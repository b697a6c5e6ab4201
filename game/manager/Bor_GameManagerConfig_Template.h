#pragma once
// The game's configuration of its game manager: the generic configuration,
// then the game's own fields. Known by class in the class-template factory
// and default-constructible; a read of its data fails the load (ClassShell)
// until the game's fields are built here.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

class Bor_GameManagerConfig_Template : public ClassShell<GameManagerConfig_Template> {
    ZOK_DECLARE_CLASS_CRC(Bor_GameManagerConfig_Template, GameManagerConfig_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GameManagerConfig_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
