#pragma once
// Game modes: the parameters record a mode's owners share, and the
// controller of one mode id. Only what the game manager holds of a
// controller is here (its mode id, its per-frame update, its deletion); the
// activation, the waiting mode changes and the parameter sharing come with
// the controllers' own work.
#include "core/memory/Memory.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

// An empty polymorphic record that the game derives its mode parameters from.
class GameModeParameters : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(GameModeParameters, IRTTIObject, 0xE83C2A9Bu)
    ZOK_DECLARE_CREATE_NEW(GameModeParameters, MemoryId::mId_Factory)

public:
    ~GameModeParameters() override {}
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}

    ZOK_ENGINE_ALLOCATION()
};

class GameModeController {
public:
    explicit GameModeController(u32 modeId) : m_modeId(modeId), m_active(0) {}
    virtual ~GameModeController() {}

    // Once per frame, from the game manager's update.
    virtual void update() {}

    u32 getModeId() const { return m_modeId; }
    i32 isActive() const { return m_active; }

    ZOK_ENGINE_ALLOCATION()

protected:
    u32 m_modeId;
    i32 m_active;
};

} // namespace ZOK
