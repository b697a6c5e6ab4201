// Fuzzes the readers of the snakes' templates: the input is read as a
// cooked actor template (the binary serializer, the persistent-data pass)
// with the game's component templates, as the template database reads a
// snake's head (its polymorphic part list through the body-part template
// factory, each part with its renderers, damages and reward event) and a
// node of its path. A template that reads is written, read back whole and
// written again: both writes must be the same bytes. A read that fails says
// why.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actors/Actor_Template.h"
#include "engine/physics/PhysWorld.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/bestiary/DemoBestiarySnake.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/snake.act");
    return path;
}

ReadFailureCause readCause(const std::vector<u8>& bytes) {
    return zokfuzz::actortemplate::readCause(templatePath(), bytes);
}

// A snake of four sprite parts with outlines both ways.
std::vector<u8> spriteSnakeBytes() {
    Bor_SnakeAIComponent_Template* t = Bor_SnakeAIComponent_Template::CreateNewObjectStatic();
    for (int i = 0; i < 4; ++i) {
        BodyPart_Template* p = BodyPart_Template::CreateNewObjectStatic();
        p->m_length = 1.f;
        p->m_health = 3;
        p->m_spriteRenderer.m_forwardPoints.push_back(Vec2d(-0.5f, 0.f));
        p->m_spriteRenderer.m_forwardPoints.push_back(Vec2d(-0.5f, -1.f));
        p->m_spriteRenderer.m_backPoints.push_back(Vec2d(0.5f, -1.f));
        p->m_spriteRenderer.m_backPoints.push_back(Vec2d(0.5f, 0.f));
        AnimationAtlas::Key key;
        key.m_atlasIndex = u32(i);
        key.m_frameCount = 4;
        p->m_spriteRenderer.m_atlas.m_keys.push_back(key);
        t->m_parts.push_back(p);
    }
    t->m_atlasTexture = Path("world/demo/textures/walker.tga");
    t->m_hitMode = SnakeHit_Struck;
    return demorecords::templateBytes({t});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    // The snake's part list is read through the body-part template
    // factory, which the game interface fills at start-up.
    BodyPartFactory_Template::get().init();
    BodyPartFactory::get().init();
    // The start trigger's player box takes its shape from the physics
    // world's shape factory, as in the program.
    if (!PhysWorld::instance())
        zokfuzz::check(new PhysWorld() != nullptr, "the physics world exists");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    zokfuzz::actortemplate::roundTrip(templatePath(), data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    // The bestiary's snakes (four actor parts; six sprite parts), their
    // part and their nodes.
    std::vector<u8> snake;
    for (demobestiary::File& file : demobestiary::snake::section().files()) {
        const std::string path(file.path);
        if (path == demobestiary::snake::SnakeTemplatePath)
            snake = file.bytes;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "a snake's template reads");
        failures += !zokfuzz::writeSeed(dir, file.path + path.rfind('/') + 1, file.bytes);
    }
    zokfuzz::check(!snake.empty(), "the actor-part snake is written");
    const std::vector<u8> sprites = spriteSnakeBytes();
    zokfuzz::check(readCause(sprites) == ReadFailureCause::None, "the sprite snake reads");
    failures += !zokfuzz::writeSeed(dir, "snake_four_sprite_parts", sprites);
    // Cut short, and with a part of a class no factory makes: each fails
    // with its cause (the part's record has no size to skip it by).
    const std::vector<u8> cut(snake.begin(), snake.begin() + long(snake.size() / 2));
    failures += !zokfuzz::writeSeed(dir, "snake_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated snake fails with a cause");
    std::vector<u8> unknown = sprites;
    zokfuzz::check(zokfuzz::renameClass(unknown, BodyPart_Template::GetClassCRCStatic()),
                   "the sprite snake names its part class");
    failures += !zokfuzz::writeSeed(dir, "snake_unknown_part_class", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a part of an unknown class fails the read as an unknown class");
    return failures;
}
