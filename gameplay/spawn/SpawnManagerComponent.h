#pragma once
// A marker component: level data places it on actors that manage spawns.
// No fields, no events, no update.
#include "engine/actors/ActorComponent.h"

namespace ZOK {

class SpawnManagerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpawnManagerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpawnManagerComponent, MemoryId::mId_Factory)

public:
    ~SpawnManagerComponent() override {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void validate(int& valid) override { valid = 1; }
};

} // namespace ZOK
