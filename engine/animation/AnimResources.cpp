#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrackResource.h"

namespace ZOK {

// The loads of these resources go through the animation manager, which
// comes with the tracks; until then they hold no data and their loads fail.

AnimTrackResource::AnimTrackResource(const Path& path) : Resource(path), m_track(nullptr) {}
AnimTrackResource::~AnimTrackResource() { flushPhysicalData(); }
void AnimTrackResource::flushPhysicalData() { m_track = nullptr; }
bool AnimTrackResource::tryLoadFile() { return false; }

AnimSkeletonResource::AnimSkeletonResource(const Path& path) : Resource(path), m_skeleton(nullptr) {}
AnimSkeletonResource::~AnimSkeletonResource() { flushPhysicalData(); }
void AnimSkeletonResource::flushPhysicalData() { m_skeleton = nullptr; }
bool AnimSkeletonResource::tryLoadFile() { return false; }

AnimPatchBankResource::AnimPatchBankResource(const Path& path) : Resource(path), m_patchBank(nullptr) {}
AnimPatchBankResource::~AnimPatchBankResource() { flushPhysicalData(); }
void AnimPatchBankResource::flushPhysicalData() { m_patchBank = nullptr; }
bool AnimPatchBankResource::tryLoadFile() { return false; }

AnimDependenciesMapResource::AnimDependenciesMapResource(const Path& path) : Resource(path), m_map(nullptr) {}
AnimDependenciesMapResource::~AnimDependenciesMapResource() {}
bool AnimDependenciesMapResource::tryLoadFile() { return false; }

void AnimDependenciesMapResource::fillGroupDependencies(ResourceGroup*, const String&, const Path&, AABB*) {}

Path AnimationDependenciesMap::getDependenciesFile(const String&, const String&) { return Path(); }

} // namespace ZOK
