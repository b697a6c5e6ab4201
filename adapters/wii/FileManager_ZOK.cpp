/*
 * Answers path lookups from the registered bundles first and the mounted devices second, and turns
 * relative paths into disc paths. Building the object makes it the current file manager and
 * installs two static service objects that lead the core's opens, path translation and inflation
 * back here. Bundle calls are passed to the BundleManager singleton and give a neutral result
 * (false, 0 or nothing done) while there is none. loadBundles raises the usage flag once a bundle
 * is registered; while that flag is 0, openFile goes straight to the devices.
 */
#include "adapters/wii/FileManager_ZOK.h"

#include "core/bundle/BundleManager.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/file/FileOpen.h"
#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "engine/compress/Compress.h"

namespace ZOK {

// Read by fileExists alone; the other lookups go by m_bBundleUsageEnabled only.
std::atomic<u32> FileManager_ZOK::m_bBundleSupported{1};
std::atomic<u32> FileManager_ZOK::m_bBundleUsageEnabled{0};

namespace {

// The core's cooked-name opens through the file manager.
class FileManagerOpenServices : public FileOpenServices {
public:
    File* openFile(String const& name, u32 mode) override {
        FileManager* manager = FileManager::instance();
        return manager ? manager->openFile(name, mode) : nullptr;
    }
    int closeFile(File* file) override {
        // Files opened without the file manager (core's own opens) are closed here.
        if (FileManager* manager = FileManager::instance())
            return manager->closeFile(file);
        delete file;
        return 0;
    }
};

// Holds no state and has static lifetime, so the installed pointer outlives any manager object;
// the destructor recognises its own installation by this address.
FileManagerOpenServices s_openServices;

// The bundles' disc paths through the file manager's devices, and their
// packed files through the engine's inflate.
class FileManagerBundleServices : public BundleServices {
public:
    bool translatePath(String& out, String const& path, u32 flags) override {
        FileManager* manager = FileManager::instance();
        return manager && manager->TranslatePath(out, path, flags);
    }
    u32 inflate(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) override {
        return Compress::uncompressBuffer(dst, dstSize, src, srcSize);
    }
};

FileManagerBundleServices s_bundleServices;

} // namespace

FileManager_ZOK::FileManager_ZOK() {
    // Set before the services go in, because both look the manager up through
    // FileManager::instance() at each call.
    FileManager::setInstance(this);
    FileOpenServices::install(&s_openServices);
    BundleServices::install(&s_bundleServices);
}

FileManager_ZOK::~FileManager_ZOK() {
    // The manager owns the devices that mountFileDevice allocated.
    for (FileDevice* device : m_devices)
        delete device;
    m_devices.clear();
    // A manager that has been replaced leaves the services alone, since the newer one relies on
    // the same static objects.
    if (FileManager::instance() == this) {
        if (FileOpenServices::get() == &s_openServices)
            FileOpenServices::install(nullptr);
        if (BundleServices::get() == &s_bundleServices)
            BundleServices::install(nullptr);
    }
    FileManager::clearInstance(this);
}

BundleManager* FileManager_ZOK::bundles() { return TemplateSingleton<BundleManager>::instance(); }

// --- bundles ---

bool FileManager_ZOK::loadSecureFat() {
    BundleManager* m = bundles();
    return m && m->loadSecureFat();
}

bool FileManager_ZOK::registerBundle(String const& name, int useCache, BundlePriority priority, char const* tag) {
    BundleManager* m = bundles();
    return m && m->registerBundle(name, useCache, priority, tag);
}

bool FileManager_ZOK::unregisterBundle(String const& name) {
    BundleManager* m = bundles();
    return m && m->unregisterBundle(name);
}

int FileManager_ZOK::unregisterBundleTag(char const* tag) {
    BundleManager* m = bundles();
    return m ? m->unregisterBundleTag(tag) : 0;
}

bool FileManager_ZOK::isBundleRegistered(String const& name) const {
    BundleManager* m = bundles();
    return m && m->isRegistered(name);
}

u32 FileManager_ZOK::loadBundles() {
    BundleManager* m = bundles();
    if (!m)
        return 0;
    // The flag goes up before the bundles are opened and stays up after unloadBundles. With
    // nothing registered it stays 0, and openFile keeps skipping the bundle tables.
    if (!m_bBundleUsageEnabled.load() && m->getRegisteredCount() != 0)
        m_bBundleUsageEnabled.store(1);
    return m->loadBundles();
}

void FileManager_ZOK::unloadBundles() {
    if (BundleManager* m = bundles())
        m->unloadBundles();
}

void FileManager_ZOK::reloadBundles() {
    if (BundleManager* m = bundles())
        m->synchronize();
}

void FileManager_ZOK::closePendingBundles() {
    if (BundleManager* m = bundles())
        m->removePendings();
}

// --- devices and files ---

bool FileManager_ZOK::functionDeviceSort(FileDevice const* a, FileDevice const* b) {
    // The strict comparison keeps devices of equal priority in the order they were mounted.
    return a->m_priority < b->m_priority;
}

void FileManager_ZOK::mountFileDevice(String const& name, String const& root, u32 priority, u32) {
    FileDevice* device = new (MemoryId::mId_System) FileDevice();
    if (!device)
        return;
    device->m_name = name;
    device->m_root = root;
    device->m_priority = priority;
    m_devices.push_back(device);
    // Insertion sort: stable, and the list holds a device or two.
    for (u32 i = static_cast<u32>(m_devices.size()) - 1; i > 0 && functionDeviceSort(m_devices[i], m_devices[i - 1]);
         --i) {
        // The new device moves forward past each one with a larger number: mounting 3 after 1 and
        // 5 swaps once and gives 1, 3, 5.
        FileDevice* t = m_devices[i];
        m_devices[i] = m_devices[i - 1];
        m_devices[i - 1] = t;
    }
}

void FileManager_ZOK::getPlatformFilename(String& out, String const& name) {
    out = name;
    out += "_";
    out += BundleManager::PlatformName;
    out += "_rls";
}

// A path with a colon already names its device, so only its slashes are turned. A relative path is
// put behind each root in priority order: root "/" and path "data/a.bin" give "\data\a.bin". It
// fails only when no device is mounted.
bool FileManager_ZOK::TranslatePath(String& out, String const& path, u32) const {
    String copy(path);
    if (copy.strstr(':')) {
        copy.replace('/', '\\');
        out = copy;
        return true;
    }
    for (u32 i = 0; i < m_devices.size(); ++i) {
        String candidate(m_devices[i]->m_root);
        candidate += copy;
        candidate.replace('/', '\\');
        // The last candidate is taken without a test, so a true result does not promise that the
        // file exists; the open that follows finds out.
        if (i + 1 == m_devices.size() || hwFile::exists(candidate)) {
            out = candidate;
            return true;
        }
    }
    return false;
}

bool FileManager_ZOK::fileExists(String const& path) {
    // A miss in the bundles is not final: the disc is asked next.
    if (m_bBundleSupported.load() && m_bBundleUsageEnabled.load()) {
        BundleManager* m = bundles();
        if (m && m->fileExists(path))
            return true;
    }
    String translated;
    if (!TranslatePath(translated, path, 2))
        return false;
    return hwFile::exists(translated);
}

File* FileManager_ZOK::openFile(String const& path, u32 mode) {
    if (m_bBundleUsageEnabled.load()) {
        if (BundleManager* m = bundles()) {
            // A bundle takes precedence over a loose file of the same path, and the mode is not
            // passed to it.
            if (Filepack* file = m->fileOpen(path))
                return file;
        }
    }
    hwFile* file = new (MemoryId::mId_System) hwFile();
    if (!file)
        return nullptr;
    String translated;
    // A failed translation skips the open. Either failure deletes the new object, so the caller
    // owns a file only when the result is not null.
    if (!TranslatePath(translated, path, 2) || !file->open(translated, mode, 0)) {
        delete file;
        return nullptr;
    }
    return file;
}

bool FileManager_ZOK::explainOpenFailure(String const& path, String8& why) {
    if (!m_bBundleUsageEnabled.load())
        return false;
    BundleManager* m = bundles();
    return m && m->explainOpenFailure(path, why);
}

// Closing is destruction: the caller gives back, once, the object that openFile returned. Null
// does nothing.
int FileManager_ZOK::closeFile(File* file) {
    delete file;
    return 0;
}

u64 FileManager_ZOK::getLastTimeWriteAccess(String const& path) {
    // 0 stands for an unknown time; the devices are not asked.
    if (m_bBundleUsageEnabled.load()) {
        BundleManager* m = bundles();
        if (m)
            return m->fileGetLastTimeWriteAccess(path);
    }
    return 0;
}

bool FileManager_ZOK::flushTimeWriteAccess(String const& path, u64 const&) {
    String translated;
    TranslatePath(translated, path, 2);
    return false;
}

u64 FileManager_ZOK::getFileSize(String const& path) {
    if (m_bBundleUsageEnabled.load()) {
        BundleManager* m = bundles();
        return m ? m->fileGetSize(path) : 0;
    }
    String translated;
    TranslatePath(translated, path, 2);
    return 0;
}

bool FileManager_ZOK::deleteFile(String const& path) {
    String translated;
    TranslatePath(translated, path, 2);
    return false;
}

} // namespace ZOK
