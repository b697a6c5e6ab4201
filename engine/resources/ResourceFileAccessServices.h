#pragma once
// What the resources ask of the file manager and the bundle manager: file
// existence and write times, the loading thread's bundles, and the order of
// a batch of reads by position in the bundles. The resource manager is
// handed one (ResourceManager::setFileAccess); without one it uses the
// default, which forwards to the file manager singleton when it exists,
// else to the disc. Tests hand theirs to the manager.
#include "core/container/Vector.h"
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class String;

class ResourceFileAccessServices {
public:
    virtual ~ResourceFileAccessServices() {}

    // A file that counts as present without looking further (none on the
    // console).
    virtual bool isFileForcedPresent(const String& name);
    virtual bool fileExists(const String& name);
    virtual u64 getLastTimeWriteAccess(const String& name);

    // The calling thread's bundles, opened at the start and closed at the
    // end of each loading pass.
    virtual void loadBundles();
    virtual void unloadBundles();
    // Whether bundles are in use (batches are then read in bundle order).
    virtual bool hasBundles();
    // Sorts a batch of reads by their position in the bundles: files in no
    // bundle first, then by position; null entries stay where they sort.
    virtual void orderLoad(Vector<ResourceID>& batch);

    // The default access, used where none was handed over.
    static ResourceFileAccessServices* getDefault();
};

} // namespace ZOK
