/*
 * Serves allocations from one memory range split at a movable pool boundary: variable-size blocks
 * lie below it, and pages of equal small elements are stacked downward from the end of the range
 * above it. Small requests try the pools first and fall back to blocks; the rest search
 * size-indexed free lists, using a bitmap to skip empty ones. A free picks its path by comparing
 * the address with the boundary. Freed blocks merge at once with free neighbours, so two free
 * blocks never touch, and the pool takes its pages from the free block just under the boundary and
 * returns them there. Create must run before the other non-static calls, since they read the
 * lists, limits and hints it sets.
 */
#include "core/memory/MEM_Heap.h"

#include "core/Assert.h"
#include "core/memory/Memory.h"

namespace ZOK {

namespace {

constexpr u32 FreeBit = 0x80000000u;
constexpr u32 PrevFreeBit = 0x40000000u;
constexpr u32 SizeMask = 0x01FFFFFFu;

// Largest n with n elements, ceil(n / 32) flag words and the two link words
// fitting the page.
constexpr u32 elementsOfClass(u32 cls) {
    // For 16-byte elements (class 3) the loop starts at 256 and stops at 253: 253 * 16 + 8 flag
    // words * 4 + 8 = 4088 bytes, while 254 would need 4104.
    u32 size = 4 * (cls + 1);
    u32 n = MEM_POOL_PAGE_SIZE / size;
    while (n * size + 4 * ((n + 31) / 32) + 8 > MEM_POOL_PAGE_SIZE)
        --n;
    return n;
}
constexpr u32 flagWordsOfClass(u32 cls) { return (elementsOfClass(cls) + 31) / 32; }

// Rounding up matters: with a truncated quotient, an offset that is an exact multiple of the size
// could come out one element too low. For size 12 the value is 357913942, and offset 24 gives (24
// * 357913942) >> 32 = 2.
constexpr u64 reciprocalOfClass(u32 cls) { return ((1ull << 32) + 4 * (cls + 1) - 1) / (4 * (cls + 1)); }

inline u32 roundUp4(u32 v) { return (v + 3u) & ~3u; }
// Index 0 is the top bit of a word, so __builtin_clz on a bitmap word gives its lowest set index,
// which is the list with the smallest sizes.
inline u32 listBit(u32 index) { return 0x80000000u >> (index & 31u); }
ZOK_HEAP_NO_ASAN inline u32& wordAt(u8* p) { return *reinterpret_cast<u32*>(p); }
ZOK_HEAP_NO_ASAN inline u32 wordAt(const u8* p) { return *reinterpret_cast<const u32*>(p); }
// A pool page's flag words are read without the lock by a thread that holds
// one of the word's elements (MEM_Heap::uPoolElementSizeUnlocked): once a
// page serves, they are written whole, atomically.
ZOK_HEAP_NO_ASAN inline void storeFlags(u32* word, u32 value) { __atomic_store_n(word, value, __ATOMIC_RELAXED); }

} // namespace

// One entry per class. The row must stay as long as MEM_POOL_CLASS_COUNT, because a shorter one
// would leave zeros at the end of the tables below.
#define ZOK_POOL_ROW(f)                                                                                                \
    f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14), f(15), f(16),       \
        f(17), f(18), f(19), f(20), f(21), f(22), f(23), f(24), f(25), f(26), f(27), f(28), f(29), f(30), f(31)
// The three tables are computed from constexpr functions, so they are filled before any code runs,
// and allocating or freeing costs a lookup instead of the search loop.
const u32 MEM_BLOCK_NB[MEM_POOL_CLASS_COUNT] = {ZOK_POOL_ROW(elementsOfClass)};
const u32 MEM_FLAG_FIELD_NB[MEM_POOL_CLASS_COUNT] = {ZOK_POOL_ROW(flagWordsOfClass)};
const u64 MEM_ELEMENT_RECIPROCAL[MEM_POOL_CLASS_COUNT] = {ZOK_POOL_ROW(reciprocalOfClass)};
#undef ZOK_POOL_ROW

// ---------------------------------------------------------------- pool page

ZOK_HEAP_NO_ASAN void MEM_Pool::SetSize(u32 size) {
    u32 cls = (size >> 2) - 1;
    // The class has to be stored before pFlags() is called, because the position of the flag words
    // is derived from it.
    setLastWord((word(1023) & ~31u) | cls);
    u32 words = MEM_FLAG_FIELD_NB[cls];
    u32* flags = pFlags();
    for (u32 w = 0; w + 1 < words; ++w)
        flags[w] = 0xFFFFFFFFu;
    // The last word covers 1 to 32 elements. Bits with no element behind them stay 0, so they are
    // never handed out: 253 elements leave 29 for the eighth word, giving 0xFFFFFFF8. A full 32 is
    // handled apart because shifting a 32-bit value by 32 is undefined.
    u32 rest = MEM_BLOCK_NB[cls] - 32 * (words - 1);
    flags[words - 1] = rest >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> rest);
}

ZOK_HEAP_NO_ASAN i32 MEM_Pool::u_GetFirstFreeIndex() const {
    u32 words = MEM_FLAG_FIELD_NB[uGetClass()];
    const u32* flags = pFlags();
    for (u32 w = 0; w < words; ++w) {
        if (flags[w])
            return static_cast<i32>(w * 32 + __builtin_clz(flags[w]));
    }
    return -1;
}

// The last word is compared with the same partial mask SetSize writes, since its surplus bits are
// 0 even when every element is free.
ZOK_HEAP_NO_ASAN bool MEM_Pool::b_IsPoolEmpty() const {
    u32 cls = uGetClass();
    u32 words = MEM_FLAG_FIELD_NB[cls];
    const u32* flags = pFlags();
    for (u32 w = 0; w + 1 < words; ++w) {
        if (flags[w] != 0xFFFFFFFFu)
            return false;
    }
    u32 rest = MEM_BLOCK_NB[cls] - 32 * (words - 1);
    return flags[words - 1] == (rest >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> rest));
}

ZOK_HEAP_NO_ASAN bool MEM_Pool::b_IsPoolFull() const {
    u32 words = MEM_FLAG_FIELD_NB[uGetClass()];
    const u32* flags = pFlags();
    for (u32 w = 0; w < words; ++w) {
        if (flags[w])
            return false;
    }
    return true;
}

// ------------------------------------------------------------ size indices

ZOK_HEAP_NO_ASAN u32 MEM_Heap::uSizeToIndex(u32 size) {
    if (size < 512)
        return size < 16 ? 0 : (size - 16) >> 2;
    u32 p = 31 - __builtin_clz(size);
    return (p - 9) * 64 + ((size - (1u << p)) >> (p - 6)) + 124;
}

// Gives the smallest size a list can hold, the lower end of the range uSizeToIndex maps to it:
// list 185 has k = 0 and m = 61, so 512 + 61 * 8 = 1000.
ZOK_HEAP_NO_ASAN u32 MEM_Heap::uIndexToSize(u32 index) {
    if (index < 124)
        return 4 * index + 16;
    u32 k = (index - 124) / 64;
    u32 m = (index - 124) % 64;
    u32 base = 1u << (9 + k);
    return base + m * (base / 64);
}

// ---------------------------------------------------------------- creation

ZOK_HEAP_NO_ASAN void MEM_Heap::Create(u32 size, void* memory, u32 isMain) {
    (void)isMain;
    for (u32 i = 0; i < MEM_HEAP_LIST_COUNT; ++i)
        m_freeList[i] = nullptr;
    for (u32 i = 0; i < MEM_HEAP_BITMAP_WORDS; ++i)
        m_bitmap[i] = 0;
    m_poolPageCount = 0;
    m_emptyPages = MEM_POOL_NONE;
    m_fullPages = MEM_POOL_NONE;
    for (u32 i = 0; i < MEM_POOL_CLASS_COUNT; ++i) {
        m_partialPages[i] = MEM_POOL_NONE;
        m_hintPage[i] = MEM_POOL_NONE;
        m_hintWord[i] = 0;
    }

    uPtr lo = (reinterpret_cast<uPtr>(memory) + 3) & ~uPtr(3);
    uPtr hi = (reinterpret_cast<uPtr>(memory) + size) & ~uPtr(3);
    if (hi > lo && hi - lo > MEM_MAX_ALLOC)
        hi = lo + MEM_MAX_ALLOC; // the header's word count cannot describe more
    // The least usable range is one minimum block plus the 4 bytes of the closing pseudo block, 20
    // bytes in all.
    if (!memory || hi < lo + MEM_BLOCK_MIN_SIZE + 4) {
        // Too small for one block: a heap that serves nothing.
        m_base = m_end = reinterpret_cast<u8*>(memory ? lo : 0);
        // With base, boundary and end equal, bContains rejects every address, pTopBlock finds
        // nothing and all lists are empty, so allocations fail and frees are ignored without
        // special cases.
        setPoolBoundary(m_base);
        return;
    }
    m_base = reinterpret_cast<u8*>(lo);
    m_end = reinterpret_cast<u8*>(hi);
    setPoolBoundary(m_end);
    ZOK_MEM_POISON(m_base, hi - lo); // nothing is handed out yet
    // The pseudo block must be in place first: AddFreeBlock sets the "previous free" bit in the
    // header that follows the new block.
    CreatePseudoAllocBlock(m_end - 4);
    AddFreeBlock(m_base, static_cast<u32>(hi - 4 - lo));
}

// Ends the block area with a header that reads as allocated. A block thus has a header after it to
// inspect, and merging forward stops here instead of running into the pool pages.
ZOK_HEAP_NO_ASAN void MEM_Heap::CreatePseudoAllocBlock(u8* at) {
    header(at) = 1; // allocated, one word
}

// -------------------------------------------------------------- free lists

ZOK_HEAP_NO_ASAN void MEM_Heap::AddFreeBlock(u8* block, u32 size) {
    u32 index = uSizeToIndex(size);
    MEM_FreeBlock* fb = reinterpret_cast<MEM_FreeBlock*>(block);
    MEM_FreeBlock* head = m_freeList[index];
    u32 offset = offsetOf(block);
    fb->m_header = FreeBit | (size >> 2);
    fb->m_prev = MEM_LINK_NONE;
    fb->m_next = head ? offsetOf(reinterpret_cast<u8*>(head)) : MEM_LINK_NONE;
    if (head)
        head->m_prev = offset;
    m_freeList[index] = fb;
    m_bitmap[index >> 5] |= listBit(index);
    // Lets the following block find this one's start when it is freed and has to merge backwards.
    wordAt(block + size - 4) = offset;
    header(block + size) |= PrevFreeBit;
}

// Only unlinks: the block's header, with its size and free bit, and the flag in the following
// header stay as they were. Callers read the size afterwards and must then rewrite the header or
// absorb the block. The size must not have changed since AddFreeBlock, because it selects the
// list.
ZOK_HEAP_NO_ASAN void MEM_Heap::RemoveFreeBlock(u8* block) {
    MEM_FreeBlock* fb = reinterpret_cast<MEM_FreeBlock*>(block);
    u32 index = uSizeToIndex(blockSize(block));
    if (fb->m_prev == MEM_LINK_NONE) {
        if (fb->m_next == MEM_LINK_NONE) {
            m_freeList[index] = nullptr;
            // The bitmap bit has to follow the list's state, since pSearchFreeBlock takes a set
            // bit as proof that the list has a block.
            m_bitmap[index >> 5] &= ~listBit(index);
        } else {
            m_freeList[index] = reinterpret_cast<MEM_FreeBlock*>(blockAt(fb->m_next));
        }
    } else {
        reinterpret_cast<MEM_FreeBlock*>(blockAt(fb->m_prev))->m_next = fb->m_next;
    }
    if (fb->m_next != MEM_LINK_NONE)
        reinterpret_cast<MEM_FreeBlock*>(blockAt(fb->m_next))->m_prev = fb->m_prev;
}

ZOK_HEAP_NO_ASAN void* MEM_Heap::pAddAllocBlock(u8* block, u32 size) {
    // Writing the size alone clears both flags. That is right for a block just taken from a free
    // list, whose predecessor cannot be free.
    header(block) = size >> 2;
    u8* next = block + size;
    // When a split left a free tail here, AddFreeBlock has just written its header without the
    // flag. Otherwise this is a live block or the pseudo block, still marked from the time this
    // one was free.
    if (!(header(next) & FreeBit))
        header(next) &= ~PrevFreeBit;
    return block + 4;
}

// Returns null when the list is empty or all its blocks are too small. The result is not strictly
// the tightest fit: a block that leaves 144 bytes or more is preferred to one that leaves a
// smaller remainder.
ZOK_HEAP_NO_ASAN u8* MEM_Heap::pGetBestBlockForSize(MEM_FreeBlock* list, u32 size) const {
    if (!list)
        return nullptr;
    u8* head = reinterpret_cast<u8*>(list);
    if (blockSize(head) == size)
        return head;

    // First pass: exact fits, or blocks large enough to leave a useful tail;
    // the smallest wins, but a block lower in memory may replace it when it
    // is at most 100 bytes larger (keeps allocations low in the heap).
    u8* candidate = nullptr;
    u32 candidateSize = 0;
    for (u8* b = head;;) {
        u32 s = blockSize(b);
        if (s == size)
            return b;
        // Called with a size from the list's own range, this can only succeed in lists that span
        // more than 144 bytes, which start at 16384 where the step is 256. For size 16384, a
        // candidate of 16540 gives way to a block of 16620 at a lower address, as that is only 80
        // bytes larger.
        if (s >= size + 144) {
            if (!candidate || s < candidateSize || (b < candidate && s <= candidateSize + 100)) {
                candidate = b;
                candidateSize = s;
            }
        }
        u32 next = reinterpret_cast<const MEM_FreeBlock*>(b)->m_next;
        if (next == MEM_LINK_NONE)
            break;
        b = blockAt(next);
    }
    if (candidate)
        return candidate;

    // Second pass: the smallest block that holds the size.
    u8* best = nullptr;
    u32 bestSize = 0;
    for (u8* b = head;;) {
        u32 s = blockSize(b);
        if (s == size)
            return b;
        if (s > size && (!best || s < bestSize)) {
            best = b;
            bestSize = s;
        }
        u32 next = reinterpret_cast<const MEM_FreeBlock*>(b)->m_next;
        if (next == MEM_LINK_NONE)
            break;
        b = blockAt(next);
    }
    return best;
}

ZOK_HEAP_NO_ASAN u8* MEM_Heap::pSearchFreeBlock(u32 size) {
    u32 index = uSizeToIndex(size);
    if (u8* b = pGetBestBlockForSize(m_freeList[index], size))
        return b;
    // Next non-empty list above: every block there is large enough.
    u32 w = index >> 5;
    // Keeps the bits of higher lists only. List 185 is bit 25 of word 5, so listBit is 0x40 and
    // the mask 0x3F leaves lists 186 to 191.
    u32 bits = m_bitmap[w] & (listBit(index) - 1);
    while (!bits) {
        if (++w >= MEM_HEAP_BITMAP_WORDS)
            return nullptr;
        bits = m_bitmap[w];
    }
    u32 list = (w << 5) + __builtin_clz(bits);
    // The list's lower size limit is passed instead of the request. Every block in the list meets
    // it, so the result is never null, and the fit rules are measured from that limit.
    return pGetBestBlockForSize(m_freeList[list], uIndexToSize(list));
}

// The pseudo block's "previous free" flag tells whether the block under the boundary is free; if
// so, the word before the pseudo block holds its offset.
ZOK_HEAP_NO_ASAN u8* MEM_Heap::pTopBlock() const {
    if (m_poolBoundary - m_base < 4)
        return nullptr;
    const u8* pseudo = m_poolBoundary - 4;
    if (!(wordAt(pseudo) & PrevFreeBit))
        return nullptr;
    return blockAt(wordAt(pseudo - 4));
}

ZOK_HEAP_NO_ASAN u32 MEM_Heap::GetTopBlockSize() const {
    const u8* top = pTopBlock();
    return top ? blockSize(top) : 0;
}

ZOK_HEAP_NO_ASAN u8* MEM_Heap::pSearchAndRemoveFreeBlock(u32 size) {
    u8* b = pSearchFreeBlock(size);
    if (!b)
        return nullptr;
    // Keep the top block whole for pool growth when another block will do.
    u8* top = pTopBlock();
    if (b == top) {
        u32 topSize = blockSize(top);
        // A size one step above the largest block would map to list 1276, past the end of the
        // array.
        if (topSize + 4 <= MEM_BLOCK_MAX_SIZE) {
            // Asking for more than the top block's size ensures that the top block cannot be found
            // again. Only larger blocks are considered, so with a top block of 1000 bytes a free
            // block of 2000 is taken in its place; if there is none, the top block is used after
            // all.
            if (u8* other = pSearchFreeBlock(topSize + 4))
                b = other;
        }
    }
    RemoveFreeBlock(b);
    return b;
}

// -------------------------------------------------------------- allocation

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_Alloc(u32 size) {
    void* p = p_AllocRaw(size);
    if (p)
        ZOK_MEM_UNPOISON(p, size); // the slack after the size stays poisoned
    return p;
}

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_AllocRaw(u32 size) {
    if (size == 0 || size >= MEM_MAX_ALLOC)
        return nullptr;
    u32 r = roundUp4(size);
    if (r <= MEM_POOL_MAX_ELEMENT) {
        // A failure here is not final: when no pool page can be had, the small request is served
        // as a block.
        if (void* p = p_AllocInPools(r))
            return p;
    }
    // The extra 4 bytes are the header. A request of 200 bytes needs a block of 204.
    u32 b = r + 4 < MEM_BLOCK_MIN_SIZE ? MEM_BLOCK_MIN_SIZE : r + 4;
    if (b > MEM_BLOCK_MAX_SIZE)
        return nullptr;
    u8* block = pSearchAndRemoveFreeBlock(b);
    if (!block)
        return nullptr;
    u32 s = blockSize(block);
    // A remainder under 16 bytes cannot be a free block, so it stays with the allocation: 204
    // bytes out of a block of 216 takes all 216, while a block of 224 gives 20 back.
    if (s - b >= MEM_BLOCK_MIN_SIZE) {
        AddFreeBlock(block + b, s - b);
        s = b;
    }
    return pAddAllocBlock(block, s);
}

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_AllocAlign(u32 size, u32 align) {
    void* p = p_AllocAlignRaw(size, align);
    if (p)
        ZOK_MEM_UNPOISON(p, size);
    return p;
}

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_AllocAlignRaw(u32 size, u32 align) {
    if (size == 0)
        return nullptr;
    // Block and element addresses are multiples of 4 already, so small alignments need no extra
    // work.
    if (align <= 4)
        return p_AllocRaw(size);
    if (size >= MEM_MAX_ALLOC || align >= MEM_MAX_ALLOC || (align & (align - 1)))
        return nullptr;
    u32 r = roundUp4(size);
    if (r <= MEM_POOL_MAX_ELEMENT) {
        if (void* p = p_AllocAlignInPools(r, align))
            return p;
    }
    u32 b = r + 4 < MEM_BLOCK_MIN_SIZE ? MEM_BLOCK_MIN_SIZE : r + 4;
    // Covers the worst case: the new header lies at most align + 12 bytes into the block, and b
    // bytes must still follow it.
    u32 need = b + align + 12;
    if (need > MEM_BLOCK_MAX_SIZE)
        return nullptr;
    u8* block = pSearchAndRemoveFreeBlock(need);
    if (!block)
        return nullptr;
    u32 s = blockSize(block);
    // First multiple of align above block + 16: at least 16 bytes stay in
    // front of the new header and go back to the free lists.
    u8* user = reinterpret_cast<u8*>((reinterpret_cast<uPtr>(block) + 16 + align) & ~uPtr(align - 1));
    u8* nb = user - 4;
    u32 lead = static_cast<u32>(nb - block);
    u32 avail = s - lead;
    u32 n = b;
    if (avail - b >= MEM_BLOCK_MIN_SIZE)
        AddFreeBlock(nb + b, avail - b);
    else
        n = avail;
    // The lead in front becomes a free block below, so unlike in pAddAllocBlock the new header has
    // to say that its predecessor is free.
    header(nb) = PrevFreeBit | (n >> 2);
    u8* next = nb + n;
    if (!(header(next) & FreeBit))
        header(next) &= ~PrevFreeBit;
    AddFreeBlock(block, lead);
    return user;
}

// ------------------------------------------------------------------- pools

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_AllocInPools(u32 size) {
    u32 cls = (size >> 2) - 1;
    u32 pg = m_partialPages[cls];
    if (pg == MEM_POOL_NONE) {
        pg = m_emptyPages;
        if (pg == MEM_POOL_NONE && m_poolPageCount < MEM_POOL_MAX_PAGES) {
            if (pMovePoolPointer(-static_cast<i32>(MEM_POOL_PAGE_SIZE))) {
                // The moved boundary is exactly where page(index) starts, since pages are numbered
                // downward from the end. The empty list is known to be empty here, so it can be
                // set directly, and the move below treats new and reused pages alike.
                u32 index = m_poolPageCount++;
                page(index)->SetClassAndLinks(cls, MEM_POOL_NONE, MEM_POOL_NONE);
                m_emptyPages = index;
                pg = index;
            }
        }
        if (pg == MEM_POOL_NONE)
            return nullptr;
        MovePool(pg, &m_partialPages[cls], &m_emptyPages);
        // A reused page may have served another class, so its class and flags are laid out anew,
        // and the hint starts again at word 0.
        page(pg)->SetSize(size);
        m_hintPage[cls] = pg;
        m_hintWord[cls] = 0;
    }
    MEM_Pool* pool = page(pg);
    u32* flags = pool->pFlagsOfClass(cls);
    // The hint covers one page per class; for any other page the scan starts from the first word.
    u32 w = m_hintPage[cls] == pg ? m_hintWord[cls] : 0;
    while (!flags[w])
        ++w; // a page on a partly used list always has a free element
    u32 bit = __builtin_clz(flags[w]);
    storeFlags(&flags[w], flags[w] & ~(0x80000000u >> bit));
    m_hintPage[cls] = pg;
    m_hintWord[cls] = w;
    // Words below w are known to be 0, so only the later ones need a look, and only when this word
    // has just run out. A full page must leave the partly used list, or the unbounded scan above
    // would run past its flags.
    if (!flags[w] && bPoolFullFrom(pool, cls, w + 1))
        MovePool(pg, &m_fullPages, &m_partialPages[cls]);
    return reinterpret_cast<u8*>(pool) + (w * 32 + bit) * size;
}

// Unlike p_AllocRaw, this does not fall back to blocks; on a short count the remaining entries of
// out are left untouched.
ZOK_HEAP_NO_ASAN u32 MEM_Heap::nAllocPoolElements(u32 size, void** out, u32 count) {
    u32 n = 0;
    while (n < count) {
        void* p = p_AllocInPools(size);
        if (!p)
            break;
        out[n++] = p;
    }
    return n;
}

ZOK_HEAP_NO_ASAN bool MEM_Heap::bPoolFullFrom(const MEM_Pool* pool, u32 cls, u32 word) const {
    u32 words = MEM_FLAG_FIELD_NB[cls];
    const u32* flags = const_cast<MEM_Pool*>(pool)->pFlagsOfClass(cls);
    for (u32 w = word; w < words; ++w) {
        if (flags[w])
            return false;
    }
    return true;
}

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_AllocAlignInPools(u32 size, u32 align) {
    // Elements start at multiples of their size within the page, so a size that is a multiple of
    // align gives aligned offsets: 20 bytes at align 16 use 32-byte elements. Alignments over 128
    // always exceed the limit below.
    u32 r = (size + align - 1) & ~(align - 1);
    if (r > MEM_POOL_MAX_ELEMENT)
        return nullptr;
    // Elements are aligned to their size only when the pages are: a heap
    // over lent memory may end off a 4096 boundary.
    if (reinterpret_cast<uPtr>(m_end) & (align - 1))
        return nullptr;
    return p_AllocInPools(r);
}

// The page's own links are left stale; MovePool overwrites them, and a page returned to the block
// area no longer needs them.
ZOK_HEAP_NO_ASAN void MEM_Heap::UnlinkPool(u32 pg, u32* fromList) {
    MEM_Pool* pool = page(pg);
    u32 prev = pool->uGetPrev();
    u32 next = pool->uGetNext();
    if (prev == MEM_POOL_NONE)
        *fromList = next;
    else
        page(prev)->SetNext(next);
    if (next != MEM_POOL_NONE)
        page(next)->SetPrev(prev);
}

ZOK_HEAP_NO_ASAN void MEM_Heap::MovePool(u32 pg, u32* toList, u32* fromList) {
    UnlinkPool(pg, fromList);
    MEM_Pool* pool = page(pg);
    pool->SetPrev(MEM_POOL_NONE);
    pool->SetNext(*toList);
    if (*toList != MEM_POOL_NONE)
        page(*toList)->SetPrev(pg);
    *toList = pg;
}

// Moves the boundary by delta, negative to gain a page and positive to return one, and resizes the
// free block under it to match. Null means nothing changed: taking a page needs a top block of at
// least 4112 bytes, so that 16 remain. The caller keeps m_poolPageCount in step.
ZOK_HEAP_NO_ASAN u8* MEM_Heap::pMovePoolPointer(i32 delta) {
    u8* top = pTopBlock();
    u32 t = top ? blockSize(top) : 0;
    if (static_cast<i64>(delta) + t < MEM_BLOCK_MIN_SIZE)
        return nullptr;
    // Without a free top block, the new one starts on the old pseudo block, whose 4 bytes are
    // absorbed.
    u8* start = top ? top : m_poolBoundary - 4;
    // Unlinking comes first, because the block's list is found from its old size.
    if (top)
        RemoveFreeBlock(top);
    setPoolBoundary(m_poolBoundary + delta);
    CreatePseudoAllocBlock(m_poolBoundary - 4);
    AddFreeBlock(start, static_cast<u32>(static_cast<i64>(delta) + t));
    return m_poolBoundary;
}

ZOK_HEAP_NO_ASAN void MEM_Heap::FreeInPools(void* p) {
    u8* q = static_cast<u8*>(p);
    u32 pg = pageIndexOf(q);
    if (pg >= m_poolPageCount)
        return;
    MEM_Pool* pool = page(pg);
    u32 cls = pool->uGetClass();
    u32 size = (cls + 1) * 4;
    u32 offset = static_cast<u32>(q - reinterpret_cast<u8*>(pool));
    // Offset 20 in a page of 12-byte elements yields element 1, and 1 * 12 is not 20, so the
    // address is rejected. The second check refuses addresses in the flag and link words at the
    // page's end.
    u32 element = static_cast<u32>((offset * MEM_ELEMENT_RECIPROCAL[cls]) >> 32);
    if (element * size != offset || element >= MEM_BLOCK_NB[cls])
        return; // not an element address
    u32* flags = pool->pFlagsOfClass(cls);
    u32 w = element >> 5;
    u32 bit = 0x80000000u >> (element & 31);
    ZOK_ASSERT_MSG(!(flags[w] & bit), "pool element %p freed twice", p);
    if (flags[w] & bit)
        return; // release builds ignore the second free
    ZOK_MEM_POISON(q, size);
    // Full: no free element anywhere (below the hint there is none).
    bool hinted = m_hintPage[cls] == pg;
    // Has to be worked out before the bit is set, as afterwards the page no longer looks full and
    // the list it is on could not be told.
    bool wasFull = !flags[w] && bPoolFullFrom(pool, cls, hinted ? m_hintWord[cls] : 0);
    if (wasFull)
        MovePool(pg, &m_partialPages[cls], &m_fullPages);
    storeFlags(&flags[w], flags[w] | bit);
    // Keeps the hint's promise that no word below it has a free element; otherwise p_AllocInPools
    // would miss this one.
    if (hinted && w < m_hintWord[cls])
        m_hintWord[cls] = w;
    // Entirely free? The element's own word answers most often.
    u32 words = MEM_FLAG_FIELD_NB[cls];
    u32 rest = MEM_BLOCK_NB[cls] - 32 * (words - 1);
    u32 allFree = (w + 1 < words || rest >= 32) ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> rest);
    if (flags[w] != allFree || !pool->b_IsPoolEmpty())
        return;
    // The page is on the partly used list at this point, even if it was full before this call: a
    // page has at least 31 elements, so one free cannot take it from full to empty.
    MovePool(pg, &m_emptyPages, &m_partialPages[cls]);
    if (hinted)
        m_hintPage[cls] = MEM_POOL_NONE; // the page may next serve another class
    // Hand every entirely free page at the boundary back to the block area.
    while (m_poolPageCount > 0 && page(m_poolPageCount - 1)->b_IsPoolEmpty()) {
        // Must come before the boundary moves, because the new pseudo block is written over the
        // page's last word, which holds its next link.
        UnlinkPool(m_poolPageCount - 1, &m_emptyPages);
        --m_poolPageCount;
        pMovePoolPointer(static_cast<i32>(MEM_POOL_PAGE_SIZE));
    }
}

// ------------------------------------------------------------------- frees

ZOK_HEAP_NO_ASAN void MEM_Heap::Free(void* p) {
    if (!p || !bContains(p))
        return;
    if (static_cast<u8*>(p) < m_poolBoundary)
        FreeInBlocks(p);
    else
        FreeInPools(p);
}

ZOK_HEAP_NO_ASAN void MEM_Heap::FreeInBlocks(void* p) {
    u8* block = static_cast<u8*>(p) - 4;
    if (block < m_base || (reinterpret_cast<uPtr>(p) & 3))
        return;
    u32 h = header(block);
    u32 size = (h & SizeMask) * 4;
    ZOK_ASSERT_MSG(!(h & FreeBit), "block %p freed twice", p);
    if ((h & FreeBit) || size < MEM_BLOCK_MIN_SIZE || block + size > m_poolBoundary - 4)
        return; // not a live block (a second free, or a stray address)
    const bool live = bIsLiveBlock(block, h, size);
    ZOK_ASSERT_MSG(live, "block %p freed twice (its header lies inside a free block)", p);
    if (!live)
        return; // a stale header inside a free block: release builds ignore the second free
    ZOK_MEM_POISON(block + 4, size - 4);
    // Taken before size grows, since it must be the end of the block being freed, not of the
    // merged one.
    u8* next = block + size;
    u8* start = block;
    // Merges both ways: 32 bytes at offset 100, between free blocks of 48 at 52 and 64 at 132,
    // become one block of 144 at 52. Each neighbour is unlinked first, because its size, and so
    // its list, is about to change.
    if (h & PrevFreeBit) {
        u8* prev = blockAt(wordAt(block - 4));
        RemoveFreeBlock(prev);
        size += blockSize(prev);
        start = prev;
    }
    if (header(next) & FreeBit) {
        u32 nextSize = blockSize(next);
        RemoveFreeBlock(next);
        size += nextSize;
    }
    AddFreeBlock(start, size);
}

// A block freed once and merged with a free neighbour leaves its old header
// behind, which still reads as a live block. Its neighbours tell: a live
// block's successor never says "previous free"; a free successor's back
// pointer names that successor (a merge rewrites it); a free predecessor
// ends exactly at the block.
ZOK_HEAP_NO_ASAN bool MEM_Heap::bIsLiveBlock(const u8* block, u32 h, u32 size) const {
    const u8* next = block + size;
    u32 nh = wordAt(next);
    if (nh & PrevFreeBit)
        return false;
    if (nh & FreeBit) {
        u32 nextSize = (nh & SizeMask) * 4;
        // The size may be leftover user data, so it is bounded before it is used to reach the
        // block's last word.
        if (nextSize < MEM_BLOCK_MIN_SIZE || next + nextSize > m_poolBoundary - 4 ||
            wordAt(next + nextSize - 4) != offsetOf(next))
            return false;
    }
    if (h & PrevFreeBit) {
        if (block - m_base < MEM_BLOCK_MIN_SIZE)
            return false;
        u32 prevOffset = wordAt(block - 4);
        // The stored offset must leave room for a minimum block in front. The check above keeps
        // this subtraction from wrapping below zero.
        if (prevOffset > offsetOf(block) - MEM_BLOCK_MIN_SIZE)
            return false;
        const u8* prev = blockAt(prevOffset);
        u32 ph = wordAt(prev);
        if (!(ph & FreeBit) || prev + (ph & SizeMask) * 4 != block)
            return false;
    }
    return true;
}

// ---------------------------------------------------------- reallocation

ZOK_HEAP_NO_ASAN void* MEM_Heap::p_ReallocInPlace(void* p, u32 size) {
    u8* q = static_cast<u8*>(p);
    if (!q || size == 0 || size >= MEM_MAX_ALLOC || q < m_base || q >= m_poolBoundary)
        return nullptr;
    u32 n = roundUp4(size) + 4;
    if (n < MEM_BLOCK_MIN_SIZE)
        n = MEM_BLOCK_MIN_SIZE;
    u8* block = q - 4;
    u32 bs = blockSize(block);
    if (bs < n)
        return nullptr; // blocks never grow in place
    // The block now holds `size` bytes: the rest is slack or goes back.
    ZOK_MEM_POISON(q + size, bs - 4 - size);
    ZOK_MEM_UNPOISON(q, size);
    // A surplus under 16 bytes stays in the block. Shrinking a 216-byte block to 100 bytes needs
    // 104 and frees 112, but a 112-byte block would leave 8 and is kept whole.
    if (bs < n + MEM_BLOCK_MIN_SIZE)
        return p;
    header(block) = (header(block) & PrevFreeBit) | (n >> 2);
    u8* next = block + bs;
    u32 rest = bs - n;
    // The freed tail has to absorb a free successor, or two free blocks would lie side by side.
    if (header(next) & FreeBit) {
        rest += blockSize(next);
        RemoveFreeBlock(next);
    }
    AddFreeBlock(block + n, rest);
    return p;
}

// Tries to shrink in place when the address already suits align, else allocates, copies and frees.
// A null p acts as a plain allocation. When the new allocation fails, or size is 0, the result is
// null and p stays allocated with its contents. Both blocks exist during the copy, so the heap
// needs room for the two.
ZOK_HEAP_NO_ASAN void* MEM_Heap::p_ReallocAlign(void* p, u32 size, u32 align, u32 allowInPlace) {
    u8* q = static_cast<u8*>(p);
    if (allowInPlace && q && q >= m_base && q < m_poolBoundary && size != 0 &&
        (align <= 4 || (reinterpret_cast<uPtr>(q) & (align - 1)) == 0)) {
        if (void* r = p_ReallocInPlace(p, size))
            return r;
    }
    void* n = align > 4 ? p_AllocAlign(size, align) : p_Alloc(size);
    if (n && p) {
        u32 oldSize = uGetUserSizeFromUserAddress(p);
        u32 newSize = uGetUserSizeFromUserAddress(n);
        s_CopyUserBytes(n, newSize, size, p, oldSize);
        Free(p);
    }
    return n;
}

// Headers and pages record the rounded size, not the bytes asked for, so the copy covers the whole
// usable areas.
void MEM_Heap::s_CopyUserBytes(void* dst, u32 dstUsable, u32 dstSize, const void* src, u32 srcUsable) {
    // Both whole blocks are open while they are copied; afterwards only the
    // destination's first dstSize bytes are.
    ZOK_MEM_UNPOISON(src, srcUsable);
    ZOK_MEM_UNPOISON(dst, dstUsable);
    WII_memcpy(dst, src, srcUsable < dstUsable ? srcUsable : dstUsable);
    if (dstSize < dstUsable)
        ZOK_MEM_POISON(static_cast<u8*>(dst) + dstSize, dstUsable - dstSize);
}

// Gives the usable size, which can exceed the request: 200 bytes held in a 216-byte block report
// 212, and 10 bytes in a pool element report 12. Null and addresses outside the heap give 0;
// others must be ones the heap handed out.
ZOK_HEAP_NO_ASAN u32 MEM_Heap::uGetUserSizeFromUserAddress(const void* p) const {
    const u8* q = static_cast<const u8*>(p);
    if (!q || !bContains(q))
        return 0;
    if (q < m_poolBoundary)
        return blockSize(q - 4) - 4;
    return page(pageIndexOf(q))->uGetElementSize();
}

ZOK_HEAP_NO_ASAN bool MEM_Heap::bIsEmpty() const {
    if (m_end - m_base < 4)
        return true;
    return m_poolPageCount == 0 && GetTopBlockSize() == static_cast<u32>(m_end - m_base - 4);
}

// --------------------------------------------------------------- checking

ZOK_HEAP_NO_ASAN bool MEM_Heap::bCheckIntegrity() const {
    if (m_end - m_base < 4)
        return m_poolBoundary == m_base;
    if (m_poolBoundary != m_end - static_cast<uPtr>(m_poolPageCount) * MEM_POOL_PAGE_SIZE)
        return false;

    // Blocks, in address order.
    const u8* pseudo = m_poolBoundary - 4;
    u32 freeBlocks = 0;
    bool prevFree = false;
    const u8* b = m_base;
    while (b < pseudo) {
        u32 h = wordAt(b);
        u32 size = (h & SizeMask) * 4;
        // Rejecting small sizes also ensures that the walk advances; a zero size would loop
        // forever.
        if (size < MEM_BLOCK_MIN_SIZE || b + size > pseudo)
            return false;
        if (((h & PrevFreeBit) != 0) != prevFree)
            return false;
        bool isFree = (h & FreeBit) != 0;
        if (isFree) {
            if (prevFree || wordAt(b + size - 4) != offsetOf(b))
                return false; // neighbours not merged, or bad back pointer
            ++freeBlocks;
        }
        prevFree = isFree;
        b += size;
    }
    if (b != pseudo || (wordAt(pseudo) & ~PrevFreeBit) != 1 || ((wordAt(pseudo) & PrevFreeBit) != 0) != prevFree)
        return false;

    // Free lists and bitmap.
    u32 listed = 0;
    for (u32 i = 0; i < MEM_HEAP_LIST_COUNT; ++i) {
        const MEM_FreeBlock* head = m_freeList[i];
        if (((m_bitmap[i >> 5] & listBit(i)) != 0) != (head != nullptr))
            return false;
        u32 prev = MEM_LINK_NONE;
        for (const MEM_FreeBlock* fb = head; fb;) {
            const u8* at = reinterpret_cast<const u8*>(fb);
            if (at < m_base || at >= pseudo || !(fb->m_header & FreeBit) || fb->m_prev != prev ||
                uSizeToIndex(blockSize(at)) != i)
                return false;
            // Bounds the walk, so a list that loops back on itself ends in a failure instead of
            // never ending.
            if (++listed > freeBlocks)
                return false;
            prev = offsetOf(at);
            fb = fb->m_next == MEM_LINK_NONE ? nullptr : reinterpret_cast<const MEM_FreeBlock*>(blockAt(fb->m_next));
        }
    }
    // The bitmap has 1280 bits for 1276 lists. A stray bit among the last four would send
    // pSearchFreeBlock past the end of m_freeList.
    for (u32 i = MEM_HEAP_LIST_COUNT; i < MEM_HEAP_BITMAP_WORDS * 32; ++i) {
        if (m_bitmap[i >> 5] & listBit(i))
            return false;
    }
    if (listed != freeBlocks)
        return false;

    // Pool pages: each on exactly one list that matches its state.
    u32 pages = 0;
    // Kind 0 expects entirely free pages, 1 full ones, and 2 partly used ones of class cls. The
    // page count is shared by all the walks, so a looping list or a page on two lists pushes it
    // over the total, and a page on no list leaves it short at the end.
    auto walk = [&](u32 headIndex, int kind, u32 cls) -> bool {
        u32 prev = MEM_POOL_NONE;
        for (u32 pg = headIndex; pg != MEM_POOL_NONE;) {
            if (pg >= m_poolPageCount || ++pages > m_poolPageCount)
                return false;
            const MEM_Pool* pool = page(pg);
            if (pool->uGetPrev() != prev)
                return false;
            if (kind == 0 && !pool->b_IsPoolEmpty())
                return false;
            if (kind == 1 && !pool->b_IsPoolFull())
                return false;
            if (kind == 2 && (pool->uGetClass() != cls || pool->b_IsPoolFull() || pool->b_IsPoolEmpty()))
                return false;
            prev = pg;
            pg = pool->uGetNext();
        }
        return true;
    };
    if (!walk(m_emptyPages, 0, 0) || !walk(m_fullPages, 1, 0))
        return false;
    for (u32 c = 0; c < MEM_POOL_CLASS_COUNT; ++c) {
        if (!walk(m_partialPages[c], 2, c))
            return false;
    }
    return pages == m_poolPageCount;
}

} // namespace ZOK
