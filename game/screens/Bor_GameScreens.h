#pragma once
// The game's screens besides the initial one, in the order the screen
// factory registers them. The world map and its loading screen are idle
// still (their hooks do nothing; they keep the base's answers).
// WAITS: «The world map: its screen and the loading screen».
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/Bor_GameScreen_CheckpointScore.h"
#include "game/screens/Bor_GameScreen_Framework.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "game/screens/Bor_GameScreen_LevelStats.h"
#include "game/screens/Bor_GameScreen_MainMenu.h"
#include "game/screens/Bor_GameScreen_SplashScreenBase.h"
#include "game/screens/IdleScreen.h"

namespace ZOK {

// The world map.
class Bor_GameScreen_WorldMap : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_WorldMap, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_WorldMap, MemoryId::mId_Factory)
};

// The loading screen between the world map and a level.
class Bor_GameScreen_WorldMapLoading : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_WorldMapLoading, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_WorldMapLoading, MemoryId::mId_Factory)

public:
    // What the loading screen starts from; clone copies every field.
    class InitializationParameters : public GameScreenBase::InitializationParameters {
    public:
        GameScreenBase::InitializationParameters* clone() const override {
            return new (MemoryId::mId_Gameplay) InitializationParameters(*this);
        }

        Path m_path;
        ObjectPath m_objectPath;
        i32 m_value1 = 0;
        i32 m_value2 = 0;
        i32 m_value3 = 0;
        ObjectRef m_ref;
        ObjectPath m_secondObjectPath;

        ZOK_ENGINE_ALLOCATION()
    };
};

} // namespace ZOK
