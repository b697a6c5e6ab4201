#pragma once
// Best-fit block allocator over one contiguous range of memory, with 4 KiB
// pool pages of small fixed-size elements at the top of the range.
//
// Blocks (below the pool boundary) are multiples of 4 bytes, at least 16,
// and start with one header word: bit 31 free, bit 30 "the block before me
// is free" (the word just before the header then holds that block's start),
// bits 0-24 the size in words. A free block keeps its list links after the
// header and its own start in its last word. Those in-block words are 32-bit
// offsets from the heap base, so the layout stays the same on a 64-bit host.
//
// A heap has no lock: the memory manager serialises every operation.
#include "core/memory/MemPoison.h"
#include "core/types.h"

namespace ZOK {

enum : u32 {
    MEM_HEAP_LIST_COUNT = 1276, // free-list size indices
    MEM_HEAP_BITMAP_WORDS = 40, // one bit per free list
    MEM_BLOCK_MIN_SIZE = 16,
    MEM_BLOCK_MAX_SIZE = 0x7FFFFFC, // largest size the 25-bit word count holds
    MEM_MAX_ALLOC = 0x8000000,      // requests of 128 MiB or more always fail
    MEM_POOL_PAGE_SIZE = 4096,
    MEM_POOL_CLASS_COUNT = 32, // element sizes 4, 8, ... 128
    MEM_POOL_MAX_ELEMENT = 128,
    MEM_POOL_NONE = 0x7FFFFFF, // "no page" in a page list
    MEM_POOL_MAX_PAGES = 0x7FFFFFE,
    MEM_LINK_NONE = 0xFFFFFFFF // "no block" in a free-block link
};

// Elements per pool page and flag words per page, by class (element size
// 4 (class + 1)).
extern const u32 MEM_BLOCK_NB[MEM_POOL_CLASS_COUNT];
extern const u32 MEM_FLAG_FIELD_NB[MEM_POOL_CLASS_COUNT];
// ceil(2^32 / element size) per class: (offset * r) >> 32 is offset / size
// exactly for every offset inside a page (the rounding error stays below
// 2^-13).
extern const u64 MEM_ELEMENT_RECIPROCAL[MEM_POOL_CLASS_COUNT];

// A free block as laid in heap memory; its last word holds its own offset.
struct MEM_FreeBlock {
    u32 m_header;
    u32 m_prev; // offset of the previous block of the list, MEM_LINK_NONE at the head
    u32 m_next; // offset of the next block, MEM_LINK_NONE at the tail
};

// One 4096-byte pool page, viewed in place. Elements from the start; at the
// end the flag words (bit 31 of the first is element 0; 1 = free), then the
// previous-page word and the next-page word (page index in bits 5-31, the
// next word also holds the class in bits 0-4).
class MEM_Pool {
public:
    void SetSize(u32 size);          // class of `size`, every element free
    i32 u_GetFirstFreeIndex() const; // -1 when none
    bool b_IsPoolEmpty() const;      // every element free
    bool b_IsPoolFull() const;       // no element free

    ZOK_HEAP_NO_ASAN u32 uGetClass() const { return word(1023) & 31u; }
    ZOK_HEAP_NO_ASAN u32 uGetElementSize() const { return (uGetClass() + 1) * 4; }
    ZOK_HEAP_NO_ASAN u32 uGetNext() const { return word(1023) >> 5; }
    ZOK_HEAP_NO_ASAN u32 uGetPrev() const { return word(1022) >> 5; }
    ZOK_HEAP_NO_ASAN void SetNext(u32 page) { setLastWord((page << 5) | uGetClass()); }
    ZOK_HEAP_NO_ASAN void SetPrev(u32 page) { word(1022) = page << 5; }
    ZOK_HEAP_NO_ASAN void SetClassAndLinks(u32 cls, u32 prev, u32 next) {
        word(1022) = prev << 5;
        setLastWord((next << 5) | (cls & 31u));
    }
    // The class read without the manager's lock, by a thread that holds an
    // element of the page (the class cannot change meanwhile; the links
    // beside it may).
    ZOK_HEAP_NO_ASAN u32 uGetClassUnlocked() const { return __atomic_load_n(&m_words[1023], __ATOMIC_RELAXED) & 31u; }

    ZOK_HEAP_NO_ASAN u32* pFlags() { return &m_words[1022 - MEM_FLAG_FIELD_NB[uGetClass()]]; }
    ZOK_HEAP_NO_ASAN const u32* pFlags() const { return &m_words[1022 - MEM_FLAG_FIELD_NB[uGetClass()]]; }
    // The same, for a caller that knows the page's class already.
    ZOK_HEAP_NO_ASAN u32* pFlagsOfClass(u32 cls) { return &m_words[1022 - MEM_FLAG_FIELD_NB[cls]]; }

private:
    // The last word is read without the lock (uGetClassUnlocked): written
    // whole, atomically.
    ZOK_HEAP_NO_ASAN void setLastWord(u32 v) { __atomic_store_n(&m_words[1023], v, __ATOMIC_RELAXED); }
    ZOK_HEAP_NO_ASAN u32& word(u32 i) { return m_words[i]; }
    ZOK_HEAP_NO_ASAN u32 word(u32 i) const { return m_words[i]; }

    u32 m_words[MEM_POOL_PAGE_SIZE / 4];
};

class MEM_Heap {
public:
    // Lays the heap over [memory, memory + size). `isMain` has no effect. A
    // range too small for one block gives a heap that serves nothing.
    void Create(u32 size, void* memory, u32 isMain);

    void* p_Alloc(u32 size);
    void* p_AllocAlign(u32 size, u32 align); // align a power of two
    void Free(void* p);                      // null ignored
    void* p_ReallocAlign(void* p, u32 size, u32 align, u32 allowInPlace);
    void* p_ReallocInPlace(void* p, u32 size);
    u32 uGetUserSizeFromUserAddress(const void* p) const;

    // Without the manager's lock, for a block the caller holds (so that its
    // page or block cannot change kind meanwhile): its element size when it
    // is a pool element of this heap, else 0; isFree tells an element the
    // heap holds free (freed already).
    ZOK_HEAP_NO_ASAN u32 uPoolElementSizeUnlocked(const void* p, bool* isFree) const {
        const u8* q = static_cast<const u8*>(p);
        if (!bContains(q) || q < GetPoolBoundary())
            return 0;
        MEM_Pool* pool = page(pageIndexOf(q));
        const u32 cls = pool->uGetClassUnlocked();
        const u32 size = (cls + 1) * 4;
        const u32 offset = static_cast<u32>(q - reinterpret_cast<const u8*>(pool));
        const u32 element = static_cast<u32>((offset * MEM_ELEMENT_RECIPROCAL[cls]) >> 32);
        if (element * size != offset || element >= MEM_BLOCK_NB[cls])
            return 0; // not an element's address
        const u32 flags = __atomic_load_n(&pool->pFlagsOfClass(cls)[element >> 5], __ATOMIC_RELAXED);
        *isFree = (flags >> (31 - (element & 31))) & 1u;
        return size;
    }
    // Up to `count` pool elements of `size` bytes (a multiple of 4 from 4 to
    // 128) into `out`, left poisoned; answers how many (0 when no page can
    // be had).
    u32 nAllocPoolElements(u32 size, void** out, u32 count);

    // Copies min(srcUsable, dstUsable) bytes between two blocks' usable
    // areas; in a sanitizer build the destination's bytes past dstSize are
    // then poisoned again.
    static void s_CopyUserBytes(void* dst, u32 dstUsable, u32 dstSize, const void* src, u32 srcUsable);

    static u32 uSizeToIndex(u32 size);
    static u32 uIndexToSize(u32 index);

    ZOK_HEAP_NO_ASAN bool bContains(const void* p) const {
        return static_cast<const u8*>(p) >= m_base && static_cast<const u8*>(p) < m_end;
    }
    // No live block and no pool page: one free block spans the whole heap.
    bool bIsEmpty() const;

    ZOK_HEAP_NO_ASAN u8* GetBase() const { return m_base; }
    ZOK_HEAP_NO_ASAN u8* GetPoolBoundary() const { return __atomic_load_n(&m_poolBoundary, __ATOMIC_RELAXED); }
    ZOK_HEAP_NO_ASAN u8* GetEnd() const { return m_end; }
    ZOK_HEAP_NO_ASAN u32 GetPoolPageCount() const { return m_poolPageCount; }
    u32 GetTopBlockSize() const; // free block just below the pool boundary, 0 when none

    // Walks every block, list and page and checks the invariants. Slow; for
    // tests and debugging.
    bool bCheckIntegrity() const;

private:
    ZOK_HEAP_NO_ASAN u8* blockAt(u32 offset) const { return m_base + offset; }
    ZOK_HEAP_NO_ASAN u32 offsetOf(const u8* block) const { return static_cast<u32>(block - m_base); }
    ZOK_HEAP_NO_ASAN static u32& header(u8* block) { return *reinterpret_cast<u32*>(block); }
    ZOK_HEAP_NO_ASAN static u32 blockSize(const u8* block) {
        return (*reinterpret_cast<const u32*>(block) & 0x01FFFFFFu) * 4;
    }
    ZOK_HEAP_NO_ASAN MEM_Pool* page(u32 index) const {
        return reinterpret_cast<MEM_Pool*>(m_end - MEM_POOL_PAGE_SIZE * (index + 1));
    }
    ZOK_HEAP_NO_ASAN u32 pageIndexOf(const u8* p) const {
        return static_cast<u32>((m_end - p - 1) / MEM_POOL_PAGE_SIZE);
    }

    void* p_AllocRaw(u32 size);
    void* p_AllocAlignRaw(u32 size, u32 align);
    void AddFreeBlock(u8* block, u32 size);
    void RemoveFreeBlock(u8* block);
    void* pAddAllocBlock(u8* block, u32 size);
    u8* pSearchFreeBlock(u32 size);
    u8* pSearchAndRemoveFreeBlock(u32 size);
    u8* pGetBestBlockForSize(MEM_FreeBlock* list, u32 size) const;
    void CreatePseudoAllocBlock(u8* at);
    // The boundary is read without the lock (uPoolElementSizeUnlocked):
    // written atomically.
    ZOK_HEAP_NO_ASAN void setPoolBoundary(u8* at) { __atomic_store_n(&m_poolBoundary, at, __ATOMIC_RELAXED); }
    u8* pMovePoolPointer(i32 delta);
    u8* pTopBlock() const;
    void* p_AllocInPools(u32 size);
    void* p_AllocAlignInPools(u32 size, u32 align);
    void FreeInPools(void* p);
    void FreeInBlocks(void* p);
    bool bIsLiveBlock(const u8* block, u32 header, u32 size) const;
    void MovePool(u32 page, u32* toList, u32* fromList);
    void UnlinkPool(u32 page, u32* fromList);
    bool bPoolFullFrom(const MEM_Pool* pool, u32 cls, u32 word) const;

    u8* m_base;
    u8* m_poolBoundary;
    u8* m_end;
    MEM_FreeBlock* m_freeList[MEM_HEAP_LIST_COUNT];
    u32 m_bitmap[MEM_HEAP_BITMAP_WORDS];
    u32 m_poolPageCount;
    u32 m_emptyPages;
    u32 m_fullPages;
    u32 m_partialPages[MEM_POOL_CLASS_COUNT];
    // Scan hint per class, a cache over the flag words: in page
    // m_hintPage[c] no flag word below m_hintWord[c] has a free element, so
    // the search for the first free element starts there.
    u32 m_hintPage[MEM_POOL_CLASS_COUNT];
    u32 m_hintWord[MEM_POOL_CLASS_COUNT];
};

} // namespace ZOK
