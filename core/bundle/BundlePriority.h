#pragma once
// Search priority of a registered bundle: the bundles of priority 1 are
// searched before those of priority 0 (the file manager passes its
// FileManager::BundlePriority through unchanged).
#include "core/types.h"

namespace ZOK {

enum BundlePriority : i32 { BundlePriority_Normal = 0, BundlePriority_High = 1 };

} // namespace ZOK
