#pragma once
// The dependency map of a directory of animations (type 10). Its file is
// always taken as present.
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
    // The map reader is not built yet: the load fails.
    bool tryLoadFile() override;

    AnimationDependenciesMap* getMap() const { return m_map; }

    // Adds the animation's dependencies, as the map in dependencyFile lists
    // them, to the group (and grows box by their bounds when given). Adds
    // nothing while no map can be read (an empty dependencyFile).
    static void fillGroupDependencies(ResourceGroup* group, const String& animPath, const Path& dependencyFile,
                                      AABB* box);

private:
    AnimationDependenciesMap* m_map;
};

} // namespace ZOK
