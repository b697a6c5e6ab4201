#pragma once
// The bundle services of the tests, benchmarks and fuzz targets that read
// packed bundles without the file manager: paths taken unchanged, packed
// files inflated by zlib.
#include <zlib.h>

#include "core/bundle/BundleServices.h"

namespace testsupport {

class ZlibBundleServices : public ZOK::BundleServices {
public:
    u32 inflate(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) override {
        uLongf length = dstSize;
        return uncompress(dst, &length, src, srcSize) == Z_OK ? u32(length) : 0;
    }
};

} // namespace testsupport
