#pragma once
// Reading a scene from its cooked scene file.
namespace ZOK {

class LoadInfo;
class Scene;

// Reads the cooked form of the load info's scene file into the scene
// (data read). False when the file cannot be opened (the scene is then
// untouched) or when its data are truncated or inconsistent (the scene is
// then left empty).
bool readSceneBinary(Scene* scene, const LoadInfo& info);

namespace XMLAll {
// Reads the scene when cooked data are in use: with useLoadInfoFlag set
// the load info's read-cooked flag decides, else the file server's cooked
// flag. After a successful read the scene's path is the load info's path.
// Whether the scene was read.
bool readMapFolder(Scene* scene, const LoadInfo& info, int useLoadInfoFlag);
} // namespace XMLAll

} // namespace ZOK
