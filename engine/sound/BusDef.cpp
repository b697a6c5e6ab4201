/*
 * Gives a bus definition value semantics although it owns its modifiers through raw pointers, and
 * streams its fields in one fixed order. Copying clones the modifiers, while moving takes the
 * pointers and empties the source's list, so a modifier has a single owner to delete it. Both
 * assignments release the old modifiers before they take new ones.
 */
#include "engine/sound/BusDef.h"

#include <utility>

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundModifier.h"

namespace ZOK {

BusDef::BusDef()
    : m_name(), m_outputs(), m_volume(), m_firstValue(1.f), m_secondValue(1.f), m_filterKind(BusFilterKind_4),
      m_firstInt(0), m_secondInt(0), m_preset(BusReverbPreset_None), m_modifiers(), m_pausesWithGame(1) {}

// The modifier list starts empty instead of copying the pointers, which two destructors would then
// delete.
BusDef::BusDef(const BusDef& other)
    : m_name(other.m_name), m_outputs(other.m_outputs), m_volume(other.m_volume), m_firstValue(other.m_firstValue),
      m_secondValue(other.m_secondValue), m_filterKind(other.m_filterKind), m_firstInt(other.m_firstInt),
      m_secondInt(other.m_secondInt), m_preset(other.m_preset), m_modifiers(),
      m_pausesWithGame(other.m_pausesWithGame) {
    copyModifiersFrom(other);
}

BusDef::BusDef(BusDef&& other) noexcept
    : m_name(other.m_name), m_outputs(std::move(other.m_outputs)), m_volume(other.m_volume),
      m_firstValue(other.m_firstValue), m_secondValue(other.m_secondValue), m_filterKind(other.m_filterKind),
      m_firstInt(other.m_firstInt), m_secondInt(other.m_secondInt), m_preset(other.m_preset),
      m_modifiers(std::move(other.m_modifiers)), m_pausesWithGame(other.m_pausesWithGame) {
    // The source must end up with no pointers, whatever the vector's move leaves behind, or its
    // destructor would delete modifiers that now belong here.
    other.m_modifiers.clear();
}

BusDef& BusDef::operator=(const BusDef& other) {
    // On self-assignment, destroyModifiers would delete the very modifiers that copyModifiersFrom
    // is about to read.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_outputs = other.m_outputs;
    m_volume = other.m_volume;
    m_firstValue = other.m_firstValue;
    m_secondValue = other.m_secondValue;
    m_filterKind = other.m_filterKind;
    m_firstInt = other.m_firstInt;
    m_secondInt = other.m_secondInt;
    m_preset = other.m_preset;
    // copyModifiersFrom appends without emptying the list, so the old modifiers have to go first.
    destroyModifiers();
    copyModifiersFrom(other);
    m_pausesWithGame = other.m_pausesWithGame;
    return *this;
}

BusDef& BusDef::operator=(BusDef&& other) noexcept {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_outputs = std::move(other.m_outputs);
    m_volume = other.m_volume;
    m_firstValue = other.m_firstValue;
    m_secondValue = other.m_secondValue;
    m_filterKind = other.m_filterKind;
    m_firstInt = other.m_firstInt;
    m_secondInt = other.m_secondInt;
    m_preset = other.m_preset;
    // The list holds the owning pointers, so the modifiers are deleted before the move overwrites
    // it.
    destroyModifiers();
    m_modifiers = std::move(other.m_modifiers);
    other.m_modifiers.clear();
    m_pausesWithGame = other.m_pausesWithGame;
    return *this;
}

BusDef::~BusDef() { destroyModifiers(); }

void BusDef::destroyModifiers() {
    for (SoundModifier* m : m_modifiers)
        delete m;
    m_modifiers.clear();
}

// Null entries, and modifiers that cannot be created or cloned, are left out, so the copy may be
// shorter than the source: three entries with one null give at most two. The others keep their
// order.
void BusDef::copyModifiersFrom(const BusDef& other) {
    m_modifiers.reserve(other.m_modifiers.size());
    for (SoundModifier* source : other.m_modifiers) {
        if (!source)
            continue;
        // A modifier's class makes an empty twin; its fields follow through
        // the binary serializer.
        SoundModifier* copy = static_cast<SoundModifier*>(source->CreateNewObject());
        if (!copy)
            continue;
        if (!BinaryClone(source, copy)) {
            // The copy is in no list yet, so nothing else would delete it.
            delete copy;
            continue;
        }
        m_modifiers.push_back(copy);
    }
}

void BusDef::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BusDef::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields carry no names, so position alone tells them apart. Reading and writing share
    // this sequence; moving, adding or removing a line changes the stored format.
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_outputs, flags);
    serializer->Serialize(nullptr, m_volume);
    serializer->Serialize(nullptr, m_firstValue);
    serializer->Serialize(nullptr, m_secondValue);
    serializeBusFilterKind(serializer, m_filterKind);
    serializer->Serialize(nullptr, m_firstInt);
    serializer->Serialize(nullptr, m_secondInt);
    serializeBusReverbPreset(serializer, m_preset);
    SoundManager* manager = SoundManager::instance();
    serializer->SerializeObjectList(nullptr, m_modifiers, manager ? &manager->getModifierFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_pausesWithGame);
}

} // namespace ZOK
