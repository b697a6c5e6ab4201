#pragma once
// The animation manager: turns a resource's path into a loaded skeleton,
// patch bank or track; keeps the table from the StringIDs that track files
// store back to path texts; keeps compressed tracks inflated only while they
// are used (the track cache); and holds the pending list through which an
// actor's animation mesh scene is deleted one synchronisation late.
//
// Threads: loads (and the path table's writes) run on the resource
// manager's loading thread; UseTrack, synchronize and the pending list on
// the main thread. The path table has a lock of its own (a leaf: nothing is
// locked inside it) and getString hands out a copy.
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

struct ReadFailure;

class AnimPatchBankResource;
class AnimSkeletonResource;
class AnimTrack;
class AnimTrackResource;
class Patch32Data;
class Path;
class ResourceGroup;

class AnimManager : public TemplateSingleton<AnimManager> {
public:
    enum PendingKind : i32 {
        Pending_Evaluation = 0, // an evaluation queued as a job (done by the next synchronize)
        Pending_DeleteMeshScene = 1
    };
    struct PendingEntry {
        i32 m_kind;
        ObjectRef m_actor;
        void* m_data; // the evaluation's AnimInfo; null for kind 1
    };

    // Becomes the instance; creates the patch data (format 5, 1500).
    AnimManager();
    // Frees the inflated keys still cached.
    ~AnimManager();
    AnimManager(const AnimManager&) = delete;
    AnimManager& operator=(const AnimManager&) = delete;

    // --- path table ---
    // The path text stored for the id (a copy), or the empty text.
    String getString(const StringID& id) const;
    void setStringStringID(const String& text, const StringID& id);

    // --- loads (loading thread) ---
    // Each load answers whether the file read; when not, failure (when
    // given) says why, for the run's failure report.
    bool loadAnimSkeleton(AnimSkeletonResource* resource, const Path& path, const String& platform, int flag,
                          ReadFailure* failure = nullptr);
    bool loadAnimPatchBank(AnimPatchBankResource* resource, const Path& path, int flag, ReadFailure* failure = nullptr);
    // Reads the track, merges its banks into the resource's (indices stay
    // stable across reloads), finds or creates its skeleton resource (queued
    // into group when one is given). False for a file that does not read,
    // a track without skeleton name or whose skeleton has no path text.
    bool loadAnimTrack(AnimTrackResource* resource, const Path& path, ResourceGroup* group, int flag,
                       ReadFailure* failure = nullptr);

    // --- key cache (main thread) ---
    // Makes the track's PAS keys available: inflates a compressed image on
    // its first use since the last synchronize that freed it. False when the
    // image does not inflate to its size (counted; the keys stay absent).
    bool UseTrack(AnimTrack* track);
    // Forgets a track about to be deleted (its inflated keys go with it).
    void forgetTrack(const AnimTrack* track);
    u32 getCachedTrackCount() const { return m_trackCache.size(); }
    u32 getInflateFailureCount() const { return m_inflateFailures; }

    // --- the frame (main thread) ---
    // Empties the pending list (kind 1 deletes the actor's mesh scene), frees
    // the keys of the tracks not used since the last call, counts the frame.
    void synchronize();
    u32 getFrameCounter() const { return m_frameCounter; }

    // --- pending list (main thread) ---
    void addPending(i32 kind, ObjectRef actor, void* data);
    // Removes every kind-1 entry of the actor.
    void unregisterAnimForResourceUnload(ObjectRef actor);
    const SafeArray<PendingEntry, 8, MemoryId::mId_Animation>& getPending() const { return m_pending; }

    Patch32Data* getPatchData() const { return m_patchData; }

private:
    struct CachedTrack {
        AnimTrack* m_track;
        u32 m_stamp;
    };

    Map<StringID, String> m_paths;
    mutable OSMutex m_pathsLock;
    Patch32Data* m_patchData;
    SafeArray<PendingEntry, 8, MemoryId::mId_Animation> m_pending;
    SafeArray<CachedTrack, 8, MemoryId::mId_Animation> m_trackCache;
    u32 m_frameCounter;
    u32 m_inflateFailures;
};

// Inflates an LZO1X image of exactly `size` bytes into out (which holds
// size bytes) and swaps its 12-byte big-endian keys into host order. False
// when the image does not inflate to exactly that size.
bool inflateAnimKeys(const u8* image, u32 imageSize, void* out, u32 size);

} // namespace ZOK
