#pragma once
// A unit of loadable data shared by file path: texture, sound, font, the
// animation data, frieze configurations, music parts and resource groups.
// The resource manager creates and owns every resource object and keeps one
// per path and type. Users count themselves in two ways: a logical user
// keeps the object alive, a physical user keeps its data loaded.
//
// Counts are changed on the main thread (the manager's queued operations and
// main-thread code). The loading thread reads the physical count and the
// release-requested flag and clears the in-loading-batch flag of the
// resources of its batch while the main thread may set other bits of the
// same flag byte: the flag byte is therefore one atomic word changed only
// by atomic or/and, so neither thread loses the other's bits.
#include <atomic>

#include "core/file/Path.h"
#include "core/object/IRTTIObject.h"
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class ResourceGroup;
class String8;

class Resource : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Resource, IRTTIObject)

public:
    enum ResourceType : i32 {
        ResourceType_Texture = 0,
        ResourceType_Sound = 1,
        ResourceType_Unused2 = 2,
        ResourceType_FriseConfig = 3,
        ResourceType_Font = 4,
        ResourceType_Unused5 = 5,
        ResourceType_AnimTrack = 6,
        ResourceType_AnimSkeleton = 7,
        ResourceType_AnimPatchBank = 8,
        ResourceType_ResourceGroup = 9,
        ResourceType_AnimDependenciesMap = 10,
        ResourceType_MusicPart = 11,
        ResourceType_All = 12, // the base's answer; in lookups every type but 9
        ResourceType_Count = 12
    };

    // Bits of the flag byte.
    enum : u8 {
        Flag_ReleaseRequestedWhileLoading = 0x80,
        Flag_InLoadingBatch = 0x40,
        Flag_BeingDestroyed = 0x20,
        Flag_Static = 0x10,
        Flag_SubResource = 0x08,
        // The last load of the file failed (missing or unreadable); cleared
        // when a load succeeds or on reload. Its users stop waiting for it.
        Flag_LoadFailed = 0x04
    };

    explicit Resource(const Path& path);
    explicit Resource(const String8& path);

    ~Resource() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // When the data are used: flushPhysical(), then load().
    virtual void reload();
    virtual ResourceType getType() const { return ResourceType_All; }
    // The group of this resource's own sub-resources, or null.
    virtual ResourceGroup* getGroup() const { return nullptr; }
    // Called once right after the manager created the object.
    virtual void postCreate() {}
    // Whether the file (cooked or source) exists; records the cooked answer.
    virtual bool isPhysicalExist();
    virtual bool isPhysicallyLoaded() const;
    // False: releases happen at once instead of after a countdown.
    virtual bool allowsDeferredRelease() const { return true; }
    virtual void processFromMainThread() {}
    virtual void setStatic(int b);
    virtual void setSubResource(int b);
    // Frees the loaded data (each class its own).
    virtual void flushPhysicalData() {}
    // Requests the file's loading when the data are not loaded.
    virtual void load();
    // Asks the manager to release the data when they are loaded.
    virtual void unload();
    // Reads the file and, on success, hands itself to
    // ResourceManager::addResourceAsLoaded; false on failure.
    virtual bool tryLoadFile() { return false; }
    // Why the last tryLoadFile failed, for the run's failure report; null
    // when the class keeps no cause.
    virtual const char* getLoadFailureCause() const { return nullptr; }
    // Drops every id of r this object holds, without any change of users:
    // the manager's shutdown destroys resources whatever their users.
    virtual void forgetResource(const Resource* r) { (void)r; }

    // Always true: loads on the 0 -> 1 step, then counts the user.
    bool addPhysicalDataUser();
    // Nothing for a static resource or a count of 0; unloads on 1 -> 0.
    void removePhysicalDataUser();
    // Nothing for null or a static resource. At 0 users, either marks a
    // resource of the loading batch or asks the manager for its release.
    static void removeLogicalDataUser(Resource* r);
    void flushPhysical();
    void endFlushPhysicalData() { m_physicallyLoaded.store(0, std::memory_order_relaxed); }

    // --- fields ---
    const Path& getPath() const { return m_path; }
    const ResourceID& getID() const { return m_id; }
    void setID(const ResourceID& id) { m_id = id; }

    u8 getFlags() const { return m_flags.load(std::memory_order_acquire); }
    bool hasFlag(u8 mask) const { return (getFlags() & mask) != 0; }
    // Atomic or / and of the flag byte: bits of other writers are kept.
    void setFlag(u8 mask) { m_flags.fetch_or(mask, std::memory_order_acq_rel); }
    void clearFlag(u8 mask) { m_flags.fetch_and(u8(~mask), std::memory_order_acq_rel); }
    void setFlag(u8 mask, bool on) { on ? setFlag(mask) : clearFlag(mask); }

    bool isStatic() const { return hasFlag(Flag_Static); }
    bool isSubResource() const { return hasFlag(Flag_SubResource); }
    bool isBeingDestroyed() const { return hasFlag(Flag_BeingDestroyed); }
    bool isInLoadingBatch() const { return hasFlag(Flag_InLoadingBatch); }
    bool isReleaseRequestedWhileLoading() const { return hasFlag(Flag_ReleaseRequestedWhileLoading); }
    // The file was missing or did not read (see Flag_LoadFailed); a group:
    // it settled with a member of its (or of a sub-group) failed.
    bool isLoadFailed() const { return hasFlag(Flag_LoadFailed); }

    i32 getPhysicalUserCount() const { return m_physicalUsers.load(std::memory_order_acquire); }
    i32 getLogicalUserCount() const { return m_logicalUsers.load(std::memory_order_relaxed); }
    // Main thread: the manager's query processing.
    void addLogicalUser() {
        m_logicalUsers.store(m_logicalUsers.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    i32 getCookedFileFound() const { return m_cookedFileFound; }
    i32 getReleaseCountdown() const { return m_releaseCountdown; }
    void setReleaseCountdown(i32 frames) { m_releaseCountdown = frames; }
    i32 getPhysicallyLoadedFlag() const { return m_physicallyLoaded.load(std::memory_order_relaxed); }
    void setPhysicallyLoadedFlag(i32 loaded) { m_physicallyLoaded.store(loaded, std::memory_order_relaxed); }

protected:
    void setPhysicalUserCount(i32 n) { m_physicalUsers.store(n, std::memory_order_release); }
    void setLogicalUserCount(i32 n) { m_logicalUsers.store(n, std::memory_order_relaxed); }

private:
    Path m_path;
    std::atomic<u8> m_flags;
    ResourceID m_id;
    i32 m_cookedFileFound;
    std::atomic<i32> m_physicalUsers; // written on the main thread, read by the loader
    std::atomic<i32> m_logicalUsers;
    i32 m_releaseCountdown;
    std::atomic<i32> m_physicallyLoaded;
};

} // namespace ZOK
