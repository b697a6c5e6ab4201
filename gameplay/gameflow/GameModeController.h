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
public:
    static constexpr u32 s_classCRC = 0xE83C2A9Bu;
    static constexpr u32 GetClassCRCStatic() { return s_classCRC; }
    static bool IsClassCRCStatic(u32 crc) { return crc == s_classCRC; }
    bool IsClassCRC(u32 crc) const override { return IsClassCRCStatic(crc); }
    u32 GetObjectClassCRC() const override { return s_classCRC; }
    static GameModeParameters* CreateNewObjectStatic() { return new (MemoryId::mId_Factory) GameModeParameters(); }
    GameModeParameters* CreateNewObject() const override { return CreateNewObjectStatic(); }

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
