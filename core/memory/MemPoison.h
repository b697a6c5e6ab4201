#pragma once
// AddressSanitizer view of the engine's own heaps. In a sanitizer build the
// heaps poison free blocks, free pool elements and the slack after each
// block's requested size, so that a use after free or an overflow inside a
// heap is reported like one in the C heap. The heaps' own bookkeeping
// (headers, links, flag words, all of which lie in poisoned memory) is built
// without instrumentation: ZOK_HEAP_NO_ASAN marks every function that reads
// or writes it. Elsewhere all of this is empty.
#if defined(__SANITIZE_ADDRESS__)
#define ZOK_MEM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOK_MEM_ASAN 1
#endif
#endif

#ifdef ZOK_MEM_ASAN
#include <sanitizer/asan_interface.h>
#define ZOK_MEM_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZOK_MEM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#define ZOK_HEAP_NO_ASAN __attribute__((no_sanitize_address))
#else
#define ZOK_MEM_POISON(p, n) ((void)(p), (void)(n))
#define ZOK_MEM_UNPOISON(p, n) ((void)(p), (void)(n))
#define ZOK_HEAP_NO_ASAN
#endif
