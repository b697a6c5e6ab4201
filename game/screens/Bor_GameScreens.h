#pragma once
// The game's screens besides the initial one, in the order the screen
// factory registers them. Each is known by class, with its ancestry, and
// default-constructible; until a screen is built here it is idle (its hooks
// do nothing) and it keeps the base's answers.
// WAITS: the game's screens.
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/IdleScreen.h"

namespace ZOK {

// Base of the screens that show a splash (not in the factory).
class Bor_GameScreen_SplashScreenBase : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_SplashScreenBase, GameScreenBase)
};

// The screen of a level being played.
class Bor_GameScreen_Gameplay : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_Gameplay, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_Gameplay, MemoryId::mId_Factory)

public:
    // What the screen starts from: the map to load, the object the players
    // start at, two values for the map load, and a world already loaded to
    // show instead of loading the path (none: the path is loaded).
    class InitializationParameters : public GameScreenBase::InitializationParameters {
    public:
        GameScreenBase::InitializationParameters* clone() const override {
            return new (MemoryId::mId_Gameplay) InitializationParameters(*this);
        }

        Path m_mapPath;
        ObjectPath m_objectPath;
        i32 m_value1 = 0;
        i32 m_value2 = 0;
        ObjectRef m_world;

        ZOK_ENGINE_ALLOCATION()
    };
};

// The main menu with the save slots.
class Bor_GameScreen_MainMenu : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_MainMenu, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_MainMenu, MemoryId::mId_Factory)
};

// The splash screen that starts the game.
class Bor_GameScreen_Framework : public Bor_GameScreen_SplashScreenBase {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_Framework, Bor_GameScreen_SplashScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_Framework, MemoryId::mId_Factory)
};

// The world map.
class Bor_GameScreen_WorldMap : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_WorldMap, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_WorldMap, MemoryId::mId_Factory)
};

// The statistics shown at the end of a level.
class Bor_GameScreen_LevelStats : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_LevelStats, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_LevelStats, MemoryId::mId_Factory)
};

// The score recap at a checkpoint.
class Bor_GameScreen_CheckpointScore : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_CheckpointScore, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_CheckpointScore, MemoryId::mId_Factory)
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
