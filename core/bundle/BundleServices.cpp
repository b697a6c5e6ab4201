/*
 * Publishes two process-wide service pointers through atomics, each starting at a static default
 * object, so install and get run without a lock.
 */
#include "core/bundle/BundleServices.h"

#include <atomic>

#include "core/string/String.h"

namespace ZOK {

namespace {
BundleServices s_defaultServices;
BundleResourceServices s_defaultResourceServices;
std::atomic<BundleServices*> s_services{&s_defaultServices};
std::atomic<BundleResourceServices*> s_resourceServices{&s_defaultResourceServices};
} // namespace

bool BundleServices::translatePath(String& out, String const& path, u32 flags) {
    out = path;
    return true;
}

// Takes no ownership: the replaced object is not deleted, and the new one must outlive every
// caller that still holds a pointer from get.
void BundleServices::install(BundleServices* services) { s_services.store(services ? services : &s_defaultServices); }

BundleServices* BundleServices::get() { return s_services.load(); }

void BundleResourceServices::install(BundleResourceServices* services) {
    s_resourceServices.store(services ? services : &s_defaultResourceServices);
}

BundleResourceServices* BundleResourceServices::get() { return s_resourceServices.load(); }

} // namespace ZOK
