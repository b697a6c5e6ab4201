#include "core/bundle/BundleServices.h"

#include <atomic>

#include "core/string/String.h"

namespace ZOK {

namespace {
std::atomic<BundleServices::TranslatePathFunction> s_translate{nullptr};
std::atomic<BundleServices::InflateFunction> s_inflate{nullptr};
std::atomic<BundleServices::ResourcePathFunction> s_resourcePath{nullptr};
} // namespace

void BundleServices::setTranslatePath(TranslatePathFunction function) { s_translate.store(function); }
void BundleServices::setInflate(InflateFunction function) { s_inflate.store(function); }
void BundleServices::setResourcePath(ResourcePathFunction function) { s_resourcePath.store(function); }

BundleServices::TranslatePathFunction BundleServices::getTranslatePath() { return s_translate.load(); }
BundleServices::InflateFunction BundleServices::getInflate() { return s_inflate.load(); }
BundleServices::ResourcePathFunction BundleServices::getResourcePath() { return s_resourcePath.load(); }

bool BundleServices::translatePath(String& out, String const& path, u32 flags) {
    if (TranslatePathFunction const f = s_translate.load())
        return f(out, path, flags);
    out = path;
    return true;
}

u32 BundleServices::inflate(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) {
    InflateFunction const f = s_inflate.load();
    return f ? f(dst, dstSize, src, srcSize) : 0;
}

bool BundleServices::resourcePath(uPtr resource, String& path) {
    ResourcePathFunction const f = s_resourcePath.load();
    return f ? f(resource, path) : false;
}

} // namespace ZOK
