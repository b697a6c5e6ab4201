#pragma once
// Writers of the engine's game data files: game materials ("gmt"), input
// configuration templates, loading-screen templates ("loa") and the feedback
// table. Each goes through the class's own write pass (the
// binary serializer, the persistent-data pass), so the tests, the demo data
// and the fuzz seeds hold exactly what the template database reads.
#include <vector>

#include "core/types.h"

namespace ZOK {

class ContextIconsManager_Template;
class FeedbackFXManager_Template;
class GameMaterial_Template;
class Loading_Template;
class UITextManager_Template;
class ZInputManager_Template;

namespace tools {

// The cooked bytes of a game material.
std::vector<u8> writeGameMaterialFile(GameMaterial_Template& material);

// The cooked bytes of an input configuration template.
std::vector<u8> writeInputConfigFile(ZInputManager_Template& config);

// The cooked bytes of the context hints' template ("contexticons").
std::vector<u8> writeContextIconsFile(ContextIconsManager_Template& config);

// The cooked bytes of the UI text template ("uitextconfig").
std::vector<u8> writeUITextConfigFile(UITextManager_Template& config);
// The cooked bytes of a loading-screen template.
std::vector<u8> writeLoadingTemplateFile(Loading_Template& loading);

// The cooked bytes of a feedback table (its descriptor arrays are written
// empty).
std::vector<u8> writeFeedbackTableFile(FeedbackFXManager_Template& table);

} // namespace tools
} // namespace ZOK
