#pragma once
// The shooter mode's controller (game mode 1) and its parameters record.
// Known by class, with their ancestry; the controller keeps the mode's
// active checkpoint, which the shooter camera reads when a checkpoint
// loads, and otherwise keeps the base's behaviour.
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "gameplay/gameflow/GameModeController.h"

namespace ZOK {

class Bor_ShooterGameModeController : public GameModeController {
public:
    explicit Bor_ShooterGameModeController(u32 modeId) : GameModeController(modeId) {}

    // The flag is 0 when a player reached the checkpoint, 1 when another
    // actor did.
    void setActiveCheckPoint(const ObjectRef& checkpoint, int flag) {
        m_activeCheckPoint = checkpoint;
        m_activeCheckPointFlag = flag;
    }
    const ObjectRef& getActiveCheckPoint() const { return m_activeCheckPoint; }
    i32 getActiveCheckPointFlag() const { return m_activeCheckPointFlag; }

private:
    ObjectRef m_activeCheckPoint;
    i32 m_activeCheckPointFlag = 0;
};

class Bor_ShooterGameModeParameters : public GameModeParameters {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGameModeParameters, GameModeParameters)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGameModeParameters, MemoryId::mId_Factory)
};

} // namespace ZOK
