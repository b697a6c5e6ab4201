/*
 * Answers questions about files by passing them to the file manager when there is one, and
 * otherwise to the bundle manager, with the disc as the last resort for existence. The managers
 * are looked up on each call, so the object holds no state of its own. Bundle detection and read
 * ordering go to the bundle manager alone.
 */
#include "engine/resources/ResourceFileAccessServices.h"

#include "core/TemplateSingleton.h"
#include "core/bundle/BundleManager.h"
#include "core/bundle/FilesPosition.h"
#include "core/file/hwFile.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"

namespace ZOK {

namespace {

ResourceFileAccessServices s_defaultAccess;

FileManager* fileManager() { return TemplateSingleton<FileManager>::instance(); }
BundleManager* bundleManager() { return TemplateSingleton<BundleManager>::instance(); }

} // namespace

// The console keeps no such files.
bool ResourceFileAccessServices::isFileForcedPresent(const String&) { return false; }

// The file manager looks in the calling thread's bundles, then on the disc.
// Without one (tests, tools) the bundle manager and the disc are asked.
bool ResourceFileAccessServices::fileExists(const String& name) {
    // The file manager's answer is final: a false from it is not followed by a look in the bundles
    // or on the disc.
    if (FileManager* files = fileManager())
        return files->fileExists(name);
    if (BundleManager* bundles = bundleManager())
        if (bundles->fileExists(name))
            return true;
    return hwFile::exists(name);
}

u64 ResourceFileAccessServices::getLastTimeWriteAccess(const String& name) {
    if (FileManager* files = fileManager())
        return files->getLastTimeWriteAccess(name);
    if (BundleManager* bundles = bundleManager())
        if (bundles->fileExists(name))
            return bundles->fileGetLastTimeWriteAccess(name);
    // Two files outside the bundles both give 0 here, so Resource::isPhysicalExist finds them
    // equal and keeps the cooked one.
    return 0; // disc files keep no write time
}

void ResourceFileAccessServices::loadBundles() {
    if (FileManager* files = fileManager())
        files->loadBundles();
    else if (BundleManager* bundles = bundleManager())
        bundles->loadBundles();
}

void ResourceFileAccessServices::unloadBundles() {
    if (FileManager* files = fileManager())
        files->unloadBundles();
    else if (BundleManager* bundles = bundleManager())
        bundles->unloadBundles();
}

bool ResourceFileAccessServices::hasBundles() {
    if (!bundleManager())
        return false;
    // The list is that of the calling thread, so two threads may get different answers.
    const BundleManager::BundleList* list = BundleManager::getThreadList();
    return list && (!list->m_registered.empty() || !list->m_onDemand.empty());
}

void ResourceFileAccessServices::orderLoad(Vector<ResourceID>& batch) {
    BundleManager* bundles = bundleManager();
    if (!bundles || batch.empty())
        return;
    // The handles travel as plain addresses and are written back in sorted order, so the batch
    // keeps its size.
    Vector<FilesPosition> requests(batch.size());
    for (u32 i = 0; i < batch.size(); ++i)
        requests[i].m_resource = uPtr(batch[i].getResource());
    bundles->orderLoad(requests);
    for (u32 i = 0; i < batch.size(); ++i)
        batch[i] = ResourceID(reinterpret_cast<Resource*>(requests[i].m_resource));
}

ResourceFileAccessServices* ResourceFileAccessServices::getDefault() { return &s_defaultAccess; }

} // namespace ZOK
