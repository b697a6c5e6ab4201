#pragma once
// The dependency map of a directory of animations (type 10). The map is
// read when the resource is first needed (getDependenciesMap, PrefetchDep);
// tryLoadFile only marks it loaded. Its file is always taken as present.
// Maps asked for without a group go into one global group, released by
// terminate().
#include "core/container/Vector.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class AABB;
class AnimationDependenciesMap;
class ResourceGroup;
class String;

class AnimDependenciesMapResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(AnimDependenciesMapResource, Resource)

public:
    explicit AnimDependenciesMapResource(const Path& path);
    ~AnimDependenciesMapResource() override;

    ResourceType getType() const override { return ResourceType_AnimDependenciesMap; }
    bool isPhysicalExist() override { return true; }
    void flushPhysicalData() override {}
    bool tryLoadFile() override;

    AnimationDependenciesMap* getMap() const { return m_map; }
    // Reads the map from the resource's path into its (new) map; false, with
    // the map empty, when the file does not read.
    bool readMap();

    // The map of a dependency file, its resource found or created (and read)
    // and a member of group (the global group without one); null when no
    // resource can be had.
    static AnimationDependenciesMap* getDependenciesMap(const Path& depFile, ResourceGroup* group);
    // Adds the skeleton, the textures and the patch banks of the entry of
    // fileName to group, copies its box when asked; the entry's status, 0
    // without map or entry.
    static u32 fillGroupDependencies(ResourceGroup* group, const String& fileName, const Path& depFile, AABB* box);
    // The same paths appended to paths (each once) with their types (7
    // skeleton, 0 texture, 8 patch bank) in types.
    static u32 fillPathList(Vector<Path>& paths, Vector<u32>& types, const String& fileName, const Path& depFile,
                            AABB* box);
    // Releases the global group.
    static void terminate();
    static ResourceGroup* getGlobalGroup();

private:
    AnimationDependenciesMap* m_map;
};

// The prefetch of a dependency file ("dep").
bool PrefetchDep(const Path& path, PrefetchFactory::Params& params);

} // namespace ZOK
