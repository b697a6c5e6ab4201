#include "tools/demo_data/sections/abyss/DemoAbyssSlumbrel.h"

#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/string/String.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/demo/DemoLiana.h"
#include "game/friends/Bor_SlumbrelAIComponent.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/talk/DemoTalk.h"
#include "tools/writers/GameDataWriter.h"

namespace ZOK {
namespace demoabyss {
namespace slumbrel {

namespace {

using demorecords::templateBytes;

// The sleeper's bubble: the talk's balloon and text box, stepped by the
// grabs alone, and keeping its sentence from one appear to the next.
std::vector<u8> bubbleBytes() {
    Bor_TalkingBubbleComponent_Template* bubble = Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic();
    bubble->m_textActorPath = Path(demotalk::TextTemplatePath);
    bubble->m_restartOnAppear = 0;
    bubble->m_autoAdvance = 0;
    bubble->m_charCountMin = 10;
    bubble->m_charCountMax = 40;
    bubble->m_boxWidthMin = 3.f;
    bubble->m_boxWidthMax = 6.f;
    bubble->m_boxHeightMin = 0.6f;
    bubble->m_boxHeightMax = 1.2f;
    return templateBytes({demowalker::animatedTemplate(Color(1.f, 1.f, 0.85f, 1.f),
                                                       {demowalker::subAnim("balloon", demotalk::TalkTrackFile, 1)}),
                          bubble});
}

// The liana's material: climbable, climbed up and down, not solid.
std::vector<u8> materialBytes() {
    Bor_GameMaterial_Template liana;
    liana.m_solid = 0;
    liana.m_climbFromPoint = 1;
    liana.m_reserved1 = 1; // vertical climb
    liana.m_noHangClimbCollision = 1;
    return tools::writeGameMaterialFile(liana);
}

// The sleeper: the liana the hero hangs on, the walker's look in lilac,
// and the hero's dialog of two lines.
std::vector<u8> sleeperBytes() {
    DemoLianaComponent_Template* liana = DemoLianaComponent_Template::CreateNewObjectStatic();
    liana->m_length = LianaLength;
    liana->m_gameMaterial = Path(MaterialPath);
    Bor_SlumbrelAIComponent_Template* sleeper = Bor_SlumbrelAIComponent_Template::CreateNewObjectStatic();
    sleeper->m_bubblePath = Path(BubbleTemplatePath);
    sleeper->m_bubbleZOffset = -0.05f;
    sleeper->m_openIdleAnim = StringID("idle");
    sleeper->m_openHangAnim = StringID("hang");
    Bor_SlumbrelAIComponent_Template::Dialog hero;
    hero.m_playerName = StringID(HeroName);
    for (u32 id : LineIds)
        hero.m_lines.push_back(LocalisationId(id));
    sleeper->m_dialogs.push_back(hero);
    return templateBytes({liana,
                          demowalker::animatedTemplate(Color(0.75f, 0.6f, 1.f, 1.f),
                                                       {demowalker::subAnim("idle", demowalker::TrackFile, 1),
                                                        demowalker::subAnim("hang", demotalk::TalkTrackFile, 1)}),
                          sleeper});
}

std::vector<File> rowFiles() {
    return {{MaterialPath, materialBytes()}, {BubbleTemplatePath, bubbleBytes()}, {TemplatePath, sleeperBytes()}};
}

std::vector<const char*> rowDependencies() { return {TemplatePath, BubbleTemplatePath}; }

void place(Scene& level, f32 x) {
    demoplace::actor(level, Name, TemplatePath, Vec2d(x + LianaX, GroundY + LianaTop),
                     {DemoLianaComponent::CreateNewObjectStatic()});
}

// Walking in, a running jump some 1.3 short of the liana grabs it; the
// stick let go he hangs a second, then a jump with the stick right takes
// him off it.
const char Script[] = "930 0 buttons 0x0800\n"
                      "1030 0 buttons 0\n"
                      "1030 0 stick 0 0\n"
                      "2030 0 stick 1 0\n"
                      "2080 0 buttons 0x0800\n"
                      "2180 0 buttons 0\n";

} // namespace

Row row() {
    return {"slumbrel",    Width,
            Floor::Ground, &place,
            &rowFiles,     &rowDependencies,
            Script,        u32(Width / HeroWalkSpeed * 1000.f) + 1500};
}

void addTexts(Localisation_Template& texts) {
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(LineIds[0]), String("Zzz... who pulls my vine?"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(LineIds[1]), String("Let a sleeper sleep, hero."));
}

} // namespace slumbrel
} // namespace demoabyss
} // namespace ZOK
