/*
 * Builds the data for two demo scenes around breakable stacks: the bytes of the templates and,
 * apart from them, the actors that use them. The road's scene pairs files() with placeRoad(), the
 * credits' scene creditsFiles() with placeCredits(). The header's path and name constants join
 * each pair, so a path changes on both sides at once. A cell's size goes into the templates, the
 * grid's width and height onto the placed stack. glyphTextureBytes() makes the atlas the credits'
 * stack refers to, and its bytes have to be stored by the caller under GlyphTexturePath.
 */
#include "tools/demo_data/sections/stacks/DemoStacks.h"

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "engine/actors/Actor.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace demostacks {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// A block of boxes showing two cells of the lamp's 2 x 2 atlas: one
// intact, one after a hit; each throws two fragments.
Bor_BreakableStackElementAIComponent_Template* element(u32 width, u32 height, u32 life, u32 idle, u32 hit) {
    Bor_BreakableStackElementAIComponent_Template* t =
        Bor_BreakableStackElementAIComponent_Template::CreateNewObjectStatic();
    t->m_width = width;
    t->m_height = height;
    t->m_life = life;
    t->m_boxSize = BoxSize;
    t->m_createAtStart = 1;
    // The layout is a list of rows, each with its own elements, so both levels are sized before a
    // cell is filled: the 2 x 1 block gets one row of two.
    t->m_layout.resize(height);
    for (u32 i = 0; i < height; ++i) {
        t->m_layout[i].m_elements.resize(width);
        for (InfoElement& e : t->m_layout[i].m_elements) {
            // One key serves both animations: it is pushed with the idle cell, then its index is
            // changed and it is pushed again, still one frame long.
            AnimationAtlas::Key k;
            k.m_atlasIndex = idle;
            k.m_frameCount = 1;
            e.m_idle.m_keys.push_back(k);
            k.m_atlasIndex = hit;
            e.m_hit.m_keys.push_back(k);
            // The fragments stay 2 and 3 whatever idle and hit are, so giving a block other cells
            // leaves them as they were.
            e.m_fragments.m_values.push_back(2);
            e.m_fragments.m_values.push_back(3);
            e.m_reward = 1;
        }
    }
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    Bor_BreakableStackManagerAIComponent_Template* stack =
        Bor_BreakableStackManagerAIComponent_Template::CreateNewObjectStatic();
    stack->m_faction = 0; // the foe of the hero's faction
    stack->m_atlasPath = Path(demo::LampTexturePath);
    stack->m_atlasParticlesPath = Path(demo::LampTexturePath);
    stack->m_boxSize = BoxSize;
    out.push_back({StackTemplatePath, templateBytes({stack})});
    // The arguments are width, height, life, idle cell and hit cell: the bottom block has one life
    // and cells 0 and 1, the top block two lives and cells 2 and 3.
    out.push_back({BottomTemplatePath, templateBytes({element(2, 1, 1, 0, 1)})});
    out.push_back({TopTemplatePath, templateBytes({element(1, 1, 2, 2, 3)})});
    return out;
}

void placeRoad(Scene& level) {
    Bor_BreakableStackManagerAIComponent* stack = Bor_BreakableStackManagerAIComponent::CreateNewObjectStatic();
    stack->m_gridWidth = GridWidth;
    stack->m_gridHeight = GridHeight;
    // A little in front of the ground's frieze, which would hide the
    // ground row.
    actor(level, StackName, StackTemplatePath, Vec2d(StackX, StackY), {stack})
        ->setLocalInitialPos(Vec3d(StackX, StackY, StackZ));
    // Each element sits in the cell its block takes.
    const struct {
        const char* name;
        const char* path;
        Vec2d at;
    } elements[] = {{BottomName, BottomTemplatePath, Vec2d(StackX, StackY)},
                    {TopName, TopTemplatePath, Vec2d(StackX + BoxSize, StackY + BoxSize)}};
    // With the stack at (-5.6, -1) and boxes of 1, the bottom block covers columns 0 and 1 of the
    // lowest row, and the top block at (-4.6, 0) takes column 1 of the row above.
    for (const auto& e : elements) {
        Bor_BreakableStackElementAIComponent* c = Bor_BreakableStackElementAIComponent::CreateNewObjectStatic();
        // The element refers to its stack by name, so this has to stay the name the stack's actor
        // was placed under.
        c->m_managerPath = ObjectPath(StackName);
        actor(level, e.name, e.path, e.at, {c});
    }
    for (const char* t : {StackTemplatePath, BottomTemplatePath, TopTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

namespace {

TextureGraphicComponent_Template* marker(const char* texture, const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(texture);
    t->m_color = color;
    return t;
}

// The sides default to empty, so a line with a single text needs only its kind and text.
CreditsLine line(u32 kind, const char16_t* text, const char16_t* left = u"", const char16_t* right = u"") {
    CreditsLine l;
    l.m_kind = kind;
    l.m_text = String(text);
    l.m_leftText = String(left);
    l.m_rightText = String(right);
    return l;
}

} // namespace

// Fills a 64 x 64 texture row by row, working out from x and y which of the 64 cells a texel is in
// and where it lies there: x 19, y 10 gives cell 1 * 8 + 2 = 10 and position (3, 2).
std::vector<u8> glyphTextureBytes() {
    // Each cell a block of its own colour with a notch by its index, so that
    // the letters differ on screen.
    tools::TextureLevel level;
    level.width = 8 * GlyphColumns;
    level.height = 8 * GlyphRows;
    for (u32 y = 0; y < level.height; ++y)
        for (u32 x = 0; x < level.width; ++x) {
            const u32 cell = (y / 8) * GlyphColumns + x / 8;
            const u32 cx = x % 8, cy = y % 8;
            const bool edge = cx == 0 || cy == 0 || cx == 7 || cy == 7;
            // Each of the four inner rows shows one bit of the cell's index, the lowest at cy 2:
            // cell 10, binary 1010, is dark on rows 3 and 5. Cells 16 apart share a pattern and
            // differ by colour alone. The range tests come first, so the unsigned cy - 2 cannot
            // wrap.
            const bool notch = cy >= 2 && cy <= 5 && cx >= 2 && cx <= 5 && ((cell >> ((cy - 2) % 4)) & 1);
            // The remainder is at most 0x9E, so red and green stay within 0xFE and fit their
            // bytes. Cell 10 gets 370 % 159 = 52, a red of 148.
            const u32 r = 0x60 + (cell * 37) % 0x9F, g = 0x60 + (cell * 73) % 0x9F, b = 0xD0;
            level.rgba.push_back(edge || notch ? 0x202020FFu : (r << 24) | (g << 16) | (b << 8) | 0xFFu);
        }
    return tools::writeCookedTexture(tools::CookedTextureKind::Rgba32, tools::mipChain(level, 1));
}

std::vector<File> creditsFiles() {
    std::vector<File> out;
    Bor_BreakableStackManagerAIComponent_Template* stack =
        Bor_BreakableStackManagerAIComponent_Template::CreateNewObjectStatic();
    stack->m_faction = 0; // the foe of the hero's faction
    stack->m_atlasPath = Path(GlyphTexturePath);
    stack->m_atlasParticlesPath = Path(GlyphTexturePath);
    stack->m_boxSize = CreditsBoxSize;
    // The stack carries links here because placeCredits() gives it a child; the road's stack has
    // none.
    out.push_back({CreditsStackTemplatePath, templateBytes({stack, LinkComponent_Template::CreateNewObjectStatic()})});
    // Six lines follow, the number CreditsLines states, so the two change together.
    Bor_CreditsManagerAIComponent_Template* credits = Bor_CreditsManagerAIComponent_Template::CreateNewObjectStatic();
    // The first line's left text fills the columns left of the centre, so
    // that its A is the first cell, in front of the hero.
    credits->m_lines.push_back(line(2, u"", u"ANIMATIONS", u"DEMO"));
    credits->m_lines.push_back(line(0, u"GAME DESIGN"));
    credits->m_lines.push_back(line(2, u"", u"CODE", u"ZOK"));
    credits->m_lines.push_back(line(9, u"(an empty line)"));
    credits->m_lines.push_back(line(1, u"Music & Sound"));
    credits->m_lines.push_back(line(0, u"THE END"));
    out.push_back({CreditsTemplatePath, templateBytes({credits, LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({CreditsLogoTemplatePath, templateBytes({marker(demo::LampTexturePath, Color(1.f, 1.f, 1.f, 1.f))})});
    out.push_back(
        {CreditsTargetTemplatePath, templateBytes({marker(demo::LampTexturePath, Color(0.4f, 0.9f, 0.4f, 1.f))})});
    return out;
}

void placeCredits(Scene& level) {
    // The stack tells its children, the credits among them, of each row.
    Bor_BreakableStackManagerAIComponent* stack = Bor_BreakableStackManagerAIComponent::CreateNewObjectStatic();
    stack->m_gridWidth = CreditsWidth;
    stack->m_gridHeight = CreditsHeight;
    stack->m_scrolling = 1;
    stack->m_scrollSpeed = CreditsScrollSpeed;
    LinkComponent* stackLinks = LinkComponent::CreateNewObjectStatic();
    // The credits actor is placed only further down; the link holds its name, which lets the two
    // actors refer to each other.
    stackLinks->getChildren().push_back(ChildEntry(ObjectPath(CreditsName)));
    actor(level, CreditsStackName, CreditsStackTemplatePath, Vec2d(CreditsStackX, CreditsStackY), {stack, stackLinks})
        ->setLocalInitialPos(Vec3d(CreditsStackX, CreditsStackY, StackZ));
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    const struct {
        const char* name;
        u32 tag;
    } partners[] = {{CreditsStackName, Bor_CreditsManagerAIComponent::StackTag},
                    {CreditsLogoName, Bor_CreditsManagerAIComponent::LogoTag},
                    {CreditsTargetName, Bor_CreditsManagerAIComponent::EndTargetTag}};
    for (const auto& p : partners) {
        links->getChildren().push_back(ChildEntry(ObjectPath(p.name)));
        // The tag belongs to the link just pushed, hence back() after the push; it tells the three
        // partners apart.
        links->getChildren().back().addTag(StringID(p.tag), String8("true"));
    }
    actor(level, CreditsName, CreditsTemplatePath, Vec2d(CreditsHeroX, 3.f),
          {Bor_CreditsManagerAIComponent::CreateNewObjectStatic(), links});
    // The stack's position is its left edge, so the centre is -33.58 + 0.5 * 0.5 * 20 = -28.58.
    // The target, 4 further on, is one unit inside the right edge.
    const f32 middle = CreditsStackX + 0.5f * CreditsBoxSize * f32(CreditsWidth);
    actor(level, CreditsLogoName, CreditsLogoTemplatePath, Vec2d(middle, 2.f), {})
        ->setLocalInitialScale(Vec2d(3.f, 1.5f));
    actor(level, CreditsTargetName, CreditsTargetTemplatePath, Vec2d(middle + 4.f, -0.5f), {})
        ->setLocalInitialScale(Vec2d(0.3f, 0.3f));
    for (const char* t :
         {CreditsStackTemplatePath, CreditsTemplatePath, CreditsLogoTemplatePath, CreditsTargetTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

} // namespace demostacks
} // namespace ZOK
