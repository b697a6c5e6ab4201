/*
 * Grows, fills and gives back the buffers behind 16-bit and 8-bit texts. Assigning and appending
 * both get room from findMemoryForString, copy, and only then pass the replaced buffer to
 * releaseOld, so a source inside the text's own buffer stays readable. Short texts on the calling
 * thread's stack try a reserve slot first; the rest use the heap. The slot word must change
 * together with the buffer pointer, because it alone decides how the memory is given back.
 */
#include "core/string/TextStorage.h"

#include <cstring>

#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/string/TextReserve.h"

namespace ZOK {

template <class Text, class Unit>
bool TextStorage<Text, Unit>::findMemoryForString(u32 n, Unit** oldUnits, u32* oldSlotWord) {
    *oldUnits = nullptr;
    *oldSlotWord = NewTextSlotWord;
    if (u64(n) > MaxUnits)
        return false;
    // A slot holds 127 16-bit units or 255 bytes. A 16-bit text in a slot stays there for n = 127;
    // for n = 128 it fails the capacity test below as well and moves to the heap.
    if (m_data && inSlot()) {
        if (n <= SlotUnitCount)
            return true;
    } else if (!m_data && n <= SlotUnitCount) {
        if (findFreeSlot())
            return true;
    }
    if (m_data && m_capacity >= n)
        return true;
    Unit* fresh = static_cast<Unit*>(Memory::mallocCategory((u64(n) + 1) * sizeof(Unit), MemoryId::mId_Default));
    if (!fresh)
        return false;
    fresh[0] = 0;
    *oldUnits = m_data;
    *oldSlotWord = m_slotWord;
    m_data = fresh;
    // Exactly n, with no spare room: appending to a full heap text allocates again each time.
    m_capacity = n;
    m_length = 0;
    m_slotWord = NewTextSlotWord;
    return true;
}

template <class Text, class Unit>
bool TextStorage<Text, Unit>::findFreeSlot() {
    const Text* text = static_cast<const Text*>(this);
    if (!text->mayTakeSlot() || !Text::m_staticThreadData || !textReserveIsOnCurrentStack(text))
        return false;
    u32 word;
    u8* slot = Text::m_staticThreadData->takeSlot(&word);
    if (!slot)
        return false;
    m_data = reinterpret_cast<Unit*>(slot);
    // A reused slot can still hold the units of an earlier text.
    m_data[0] = 0;
    m_capacity = SlotUnitCount;
    m_length = 0;
    m_slotWord = word;
    return true;
}

template <class Text, class Unit>
void TextStorage<Text, Unit>::releaseOld(Unit* oldUnits, u32 oldSlotWord) {
    if (!oldUnits)
        return;
    if ((oldSlotWord >> 8) != NoSlotIndex) {
        // Without reserves (deleted) there is nothing to give back to.
        if (Text::m_staticThreadData)
            Text::m_staticThreadData->releaseSlot(oldSlotWord);
    } else {
        Memory::free(oldUnits);
    }
}

template <class Text, class Unit>
void TextStorage<Text, Unit>::freeMemoryFromString() {
    Unit* old = m_data;
    const u32 word = m_slotWord;
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_slotWord = NewTextSlotWord;
    releaseOld(old, word);
}

template <class Text, class Unit>
void TextStorage<Text, Unit>::assignUnits(const Unit* units, u32 count) {
    Unit* old;
    u32 oldWord;
    if (!findMemoryForString(count, &old, &oldWord))
        return;
    // The source may lie in the old buffer: it stays valid until releaseOld.
    std::memmove(m_data, units, size_t(count) * sizeof(Unit));
    m_data[count] = 0;
    m_length = count;
    releaseOld(old, oldWord);
}

template <class Text, class Unit>
void TextStorage<Text, Unit>::appendUnits(const Unit* units, u32 count) {
    // Appending nothing to a new text leaves it without a buffer.
    if (!m_data) {
        if (count)
            assignUnits(units, count);
        return;
    }
    if (count == 0)
        return;
    // Saved first, because findMemoryForString sets m_length to 0 when it replaces the buffer.
    const u32 oldLength = m_length;
    if (u64(oldLength) + count > MaxUnits)
        return;
    Unit* old;
    u32 oldWord;
    if (!findMemoryForString(oldLength + count, &old, &oldWord))
        return;
    if (old)
        std::memcpy(m_data, old, size_t(oldLength) * sizeof(Unit));
    // The added units may be this text's own (read from the old buffer).
    std::memmove(m_data + oldLength, units, size_t(count) * sizeof(Unit));
    m_length = oldLength + count;
    m_data[m_length] = 0;
    releaseOld(old, oldWord);
}

template class TextStorage<String, u16>;
template class TextStorage<String8, char>;

} // namespace ZOK
