#pragma once
// Reading a scene from its cooked scene file.
#include "core/archive/ReadFailure.h"

namespace ZOK {

class LoadInfo;
class Scene;

// Reads the cooked form of the load info's scene file into the scene
// (data read). False when the file cannot be opened (the scene is then
// untouched) or when its data are truncated or inconsistent (the scene is
// then left empty). The cause goes to failure when given: "cannot open",
// "cannot read" (a file that does not read whole), "too short" (an empty
// file too), or what the serializer found (bad count, unknown class CRC,
// nested scene refused...) with its byte.
bool readSceneBinary(Scene* scene, const LoadInfo& info, ReadFailure* failure = nullptr);

namespace XMLAll {
// Reads the scene when cooked data are in use: with useLoadInfoFlag set
// the load info's read-cooked flag decides, else the file server's cooked
// flag. After a successful read the scene's path is the load info's path.
// Whether the scene was read; the scene keeps why it was not
// (Scene::getReadFailure; cause None when cooked data are not in use).
bool readMapFolder(Scene* scene, const LoadInfo& info, int useLoadInfoFlag);
} // namespace XMLAll

} // namespace ZOK
