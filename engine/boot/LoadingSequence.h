#pragma once
// Loading sequences: lists of files loaded ahead through the prefetch
// callbacks of their extensions. Only the release of what a sequence
// prefetched is built so far: a scene hands its prefetch list back once it
// is loaded.
#include "core/container/Vector.h"
#include "engine/resources/PrefetchFactoryParams.h"

namespace ZOK {

class LoadingSequence {
public:
    // One file the sequence prefetched: the resource and the users that the
    // prefetch gave it.
    struct PrefetchResource {
        PrefetchFactory::Params m_params;
    };
    typedef Vector<PrefetchResource> PrefetchResourceList;

    // For each entry: the physical user (user flag bit 1), then the logical
    // user (bit 0) that the prefetch took is given back to the resource
    // manager. The entries' flags are cleared and the list is emptied, so a
    // second call releases nothing twice.
    static void releaseResources(PrefetchResourceList& resources);
};

} // namespace ZOK
