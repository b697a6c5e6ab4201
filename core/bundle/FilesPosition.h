#pragma once
// One read request of a resource batch, placed on the disc by the bundle
// manager so that the batch can be read in disc order.
#include "core/types.h"

namespace ZOK {

class BundleFile;

struct FilesPosition {
    FilesPosition() : m_bundle(nullptr), m_groupKey(0), m_position(0), m_resource(0), m_length(0) {}

    BundleFile* m_bundle; // null when no bundle holds the file
    u32 m_groupKey;       // larger keys are read first
    u64 m_position;       // absolute position of the file's first copy
    uPtr m_resource;      // the resource's ResourceID word
    u64 m_length;         // bytes of the copy on the disc
};

} // namespace ZOK
