#pragma once
// The reward list and the trigger classes its entries hold. Known by class,
// with their ancestry, and default-constructible; a read of their data
// fails the load (ClassShell) until the reward list is built.
// WAITS: the reward list and its triggers.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/ClassShell.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class CSerializerObject;

// The reward list, a class template loaded through the template database.
class Bor_RewardContainer_Template : public ClassShell<TemplateObj> {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardContainer_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardContainer_Template, MemoryId::mId_Factory)
};

// One condition of a reward.
class Bor_RewardTrigger_Base : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Base, IRTTIObject)

public:
    ~Bor_RewardTrigger_Base() override {}
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    // Whether the condition holds now.
    virtual bool check_reward() { return false; }

    ZOK_ENGINE_ALLOCATION()
};

class Bor_RewardTrigger_Sum : public ClassShell<Bor_RewardTrigger_Base> {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Sum, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_Sum, MemoryId::mId_Factory)
};

class Bor_RewardTrigger_SumWithTimer : public ClassShell<Bor_RewardTrigger_Base> {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_SumWithTimer, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_SumWithTimer, MemoryId::mId_Factory)
};

class Bor_RewardTrigger_FinishLevel : public ClassShell<Bor_RewardTrigger_Base> {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_FinishLevel, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_FinishLevel, MemoryId::mId_Factory)
};

class Bor_RewardTrigger_Timer : public ClassShell<Bor_RewardTrigger_Base> {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Timer, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_Timer, MemoryId::mId_Factory)
};

class Bor_RewardTrigger_Event : public ClassShell<Bor_RewardTrigger_Base> {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Event, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_Event, MemoryId::mId_Factory)
};

} // namespace ZOK
