#pragma once
// The storage of a text, shared by String (16-bit units) and String8 (bytes):
// a terminated buffer of Unit, its capacity and length, and the slot word
// that tells whether the buffer is a 256-byte slot of a thread's text
// reserve or a heap block.
//
// Text is the text class (CRTP): it gives the reserve set to take slots from
// (Text::m_staticThreadData) and whether this text may take one now
// (Text::mayTakeSlot()). The code lives in TextStorage.cpp, instantiated for
// the two text classes only.
#include "core/types.h"

namespace ZOK {

template <class Text, class Unit>
class TextStorage {
protected:
    enum : u32 {
        SlotUnitCount = 256 / sizeof(Unit) - 1, // units a reserve slot holds (and its terminator)
        NoSlotIndex = 0xFFFFFF,                 // slot index of a heap or absent buffer
        NewTextSlotWord = 0xFFFFFF00u           // slot word of a new text
    };
    // Longest text: lengths stay well inside u32 once the terminator and the
    // byte size are added.
    static constexpr u64 MaxUnits = sizeof(Unit) == 1 ? 0xFFFFFFF0ull : 0x7FFFFFF0ull;

    TextStorage() : m_data(nullptr), m_capacity(0), m_length(0), m_slotWord(NewTextSlotWord) {}

    bool inSlot() const { return (m_slotWord >> 8) != NoSlotIndex; }

    // Makes the buffer able to hold n units and a terminator. When the
    // buffer is replaced, *oldUnits / *oldSlotWord receive the old one: the
    // caller copies what it needs from it and then gives it back with
    // releaseOld (so a slot is never released while its bytes are still to
    // be read). When the buffer is kept, *oldUnits is null and the content is
    // untouched. False, with the text unchanged, when no memory could be had.
    bool findMemoryForString(u32 n, Unit** oldUnits, u32* oldSlotWord);
    // Takes a slot of the calling thread's reserve for a text on its stack.
    bool findFreeSlot();
    void releaseOld(Unit* oldUnits, u32 oldSlotWord);
    // Back to the state of a new text.
    void freeMemoryFromString();
    // Exactly count units; the source may lie in the text's own buffer.
    void assignUnits(const Unit* units, u32 count);
    // Appends count units; nothing when the text would grow too long or no
    // memory could be had.
    void appendUnits(const Unit* units, u32 count);

    Unit* m_data;
    u32 m_capacity;
    u32 m_length;
    u32 m_slotWord;
};

} // namespace ZOK
