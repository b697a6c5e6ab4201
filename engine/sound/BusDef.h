#pragma once
// One bus of the sound configuration, as stored (in this order): name,
// outputs (the first names the parent bus), linear volume, two values, a
// filter kind, two integers, a reverb preset (-1: none), the modifiers and
// whether the bus's sounds pause with the game.
//
// A bus definition is copied by value: the modifiers are owned and a copy
// clones each of them.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializeFlags.h"
#include "core/sound/Volume.h"
#include "core/types.h"
#include "engine/sound/BusEnums.h"

namespace ZOK {

class CSerializerObject;
class SoundModifier;

class BusDef {
public:
    BusDef();
    BusDef(const BusDef& other);
    BusDef(BusDef&& other) noexcept;
    BusDef& operator=(const BusDef& other);
    BusDef& operator=(BusDef&& other) noexcept;
    // Destroys the modifiers.
    ~BusDef();

    // Object group, SerializeImpl, CloseObjectGroup.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The fields in stored order. Modifiers are created through the sound
    // manager's modifier factory (the serializer's own when there is no
    // sound manager); a class that the factory does not make leaves no entry.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_name;                    // invalid
    Vector<StringID> m_outputs;         // empty
    Volume m_volume;                    // 1.0
    f32 m_firstValue;                   // 1.0
    f32 m_secondValue;                  // 1.0
    BusFilterKind m_filterKind;         // 4
    i32 m_firstInt;                     // 0
    i32 m_secondInt;                    // 0
    BusReverbPreset m_preset;           // -1, none
    Vector<SoundModifier*> m_modifiers; // owned, empty
    i32 m_pausesWithGame;               // 1

private:
    void copyModifiersFrom(const BusDef& other);
    void destroyModifiers();
};

} // namespace ZOK
