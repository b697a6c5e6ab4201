#pragma once
// The splash screen the boot asks for: it hands over to the main menu.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/Bor_GameScreen_SplashScreenBase.h"

namespace ZOK {

class Bor_GameScreen_Framework : public Bor_GameScreen_SplashScreenBase {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_Framework, Bor_GameScreen_SplashScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_Framework, MemoryId::mId_Factory)

public:
    StringID getNextScreen() const override;
};

} // namespace ZOK
