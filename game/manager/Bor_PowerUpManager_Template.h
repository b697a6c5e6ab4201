#pragma once
// The power-up tunings held in the game configuration: the ammunition of the
// three volatile power-ups. A plain record, serialised as one nested object
// (three u32, in field order).
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class Bor_PowerUpManager_Template {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    u32 getAmmoA() const { return m_ammoA; }
    u32 getAmmoB() const { return m_ammoB; }
    u32 getAmmoC() const { return m_ammoC; }

    bool operator==(const Bor_PowerUpManager_Template& o) const = default;

    // The fields are public for the writers of tools and tests.
    u32 m_ammoA = 3; // power-up 0x5DCBA991
    u32 m_ammoB = 3; // power-up 0x32AEEF3D
    u32 m_ammoC = 2; // power-up 0x09EF0C1F, the one that survives a hit
};

} // namespace ZOK
