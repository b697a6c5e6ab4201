/*
 * Turns template objects into file bytes through one shared helper, which runs the object's
 * Serialize with the data-write flag over a memory archive. The public functions differ only in
 * the type they pass on, and the full class definitions are needed here because the helper calls a
 * member of each.
 */
#include "tools/writers/GameDataWriter.h"

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/input/ZInputManager_Template.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/UITextManager.h"

namespace ZOK {
namespace tools {

namespace {

template <class T>
std::vector<u8> gameDataBytesOf(T& object) {
    ArchiveMemory archive;
    // The serializer works on the archive by pointer, so the archive is declared first and
    // outlives it.
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    // With no data the result is an empty vector.
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

} // namespace

std::vector<u8> writeGameMaterialFile(GameMaterial_Template& material) { return gameDataBytesOf(material); }

std::vector<u8> writeInputConfigFile(ZInputManager_Template& config) { return gameDataBytesOf(config); }

std::vector<u8> writeContextIconsFile(ContextIconsManager_Template& config) { return gameDataBytesOf(config); }

std::vector<u8> writeUITextConfigFile(UITextManager_Template& config) { return gameDataBytesOf(config); }
std::vector<u8> writeLoadingTemplateFile(Loading_Template& loading) { return gameDataBytesOf(loading); }

std::vector<u8> writeFeedbackTableFile(FeedbackFXManager_Template& table) { return gameDataBytesOf(table); }

} // namespace tools
} // namespace ZOK
