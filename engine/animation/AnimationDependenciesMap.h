#pragma once
// The dependency map of a folder of animations ("animdependencies.dep",
// version 34): for every track file of the folder its skeleton, its
// textures with the patch bank of each, and its box, so that a level can
// prefetch and group them without opening the tracks.
//
// Paths are stored as a directory id and a file name; the map's directory
// table gives each id's text (an id missing there gives the empty text).
// A file of another version reads as an empty map. A file that does not read
// (short, bad counts) leaves the map empty and the cause in
// getLoadFailure(); no half entry is kept.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/string/String.h"
#include "core/types.h"
#include "engine/animation/AnimationSerialize.h"

namespace ZOK {

class AnimationDependenciesMap;

struct IdPathFilename {
    StringID m_directory;
    String m_fileName;

    // The directory's text, then the file name.
    String getFullPath(const AnimationDependenciesMap& map) const;
};

struct AnimationDependencies {
    u8 m_opaque[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    IdPathFilename m_skeleton;
    Vector<IdPathFilename, MemoryId::mId_Animation> m_textures;
    Vector<IdPathFilename, MemoryId::mId_Animation> m_patchBanks; // at the index of their texture
    u32 m_status = 0;                                             // 0 counts as a missing entry
    Vec2d m_boxMin, m_boxMax;

    String getSkeletonPath(const AnimationDependenciesMap& map) const { return m_skeleton.getFullPath(map); }
    // Empty for an index outside the list.
    String getTextureAt(const AnimationDependenciesMap& map, u32 i) const;
    String getPatchBankAt(const AnimationDependenciesMap& map, u32 i) const;
};

class AnimationDependenciesMap : public AnimationSerialize {
public:
    static constexpr u32 Version = 34;
    static constexpr const char* FileName = "animdependencies.dep";

    AnimationDependenciesMap() {}
    void serialize(ArchiveMemory& archive, int platformFlag) override;
    void clear() override;

    u32 getVersion() const { return Version; }
    // The entry of a track file's name, or null.
    const AnimationDependencies* find(const StringID& trackFile) const;
    // The text of a directory id, or the empty text.
    String getDirectory(const StringID& id) const;

    // The dependency file of the folder that holds the animation's cooked
    // file for that platform.
    static Path getDependenciesFile(const String& animPath, const String& platform);

    Map<StringID, AnimationDependencies> m_entries;
    Map<StringID, String> m_directories;
};

} // namespace ZOK
