// The level bosses' templates (the bird boss and its pawns, the plant boss,
// its nodes and its arena) read back at defaults and filled and write the
// same bytes; a count past the bytes left, an event cut short and an
// unknown class fail the read with their cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/bosses/Bor_BossPlantAIComponent.h"
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"
#include "game/bosses/Bor_BossPlantNodeComponent.h"
#include "tests/game/GameTemplateRead.h"

namespace {

using namespace ZOK;

// Writes level boss templates to bytes, reads them back and compares, then damages such records
// and checks why the read fails. The filled makers serve both tests, and their values double as
// landmarks: findBytes() looks for them to locate a count or a float inside the record. Changing a
// filled value, or the number of entries in a list, therefore means changing the byte patterns in
// the second test too.
Bor_BossBirdAIComponent_Template* filledBird() {
    auto* t = Bor_BossBirdAIComponent_Template::CreateNewObjectStatic();
    t->m_medalStartsSequence = 1;
    t->m_eggPath = Path("world/demo/actors/bird_egg.act");
    t->m_eggBone = StringID("belly");
    t->m_firstEggDelay = 2.f;
    t->m_birdsPerFlock = 5;
    t->m_gletBudget = 12;
    EventPlayMusic m;
    m.m_music = 0x42495244u;
    t->m_music.push_back(m);
    m.m_music = 0x42495245u;
    t->m_music.push_back(m);
    return t;
}

Bor_BossPlantArenaAIComponent_Template* filledArena() {
    auto* t = Bor_BossPlantArenaAIComponent_Template::CreateNewObjectStatic();
    t->m_startCinematic = 1;
    Bor_BossPlantArenaAIComponent_Template::TobboBone b;
    // Built from a raw number, so its four bytes in the record are known: 41 52 4E 41 right after
    // the list's count.
    b.m_bone = StringID(0x41524E41u);
    t->m_tobboBones.push_back(b);
    b.m_bone = StringID(0x41524E42u);
    t->m_tobboBones.push_back(b);
    EventPlayMusic m;
    // One music entry against two bones, so the two counts in this record differ.
    m.m_music = 0x41524E43u;
    t->m_music.push_back(m);
    return t;
}

Bor_BossPlantNodeComponent_Template* filledNode() {
    auto* t = Bor_BossPlantNodeComponent_Template::CreateNewObjectStatic();
    t->m_anim = StringID("walk");
    t->m_playRate = 1.5f;
    t->m_step = Vec2d(2.f, 0.f);
    // 12 is 1.5 times 8, which is stored as 41 40 00 00. The second test cuts the record by that
    // pattern, so no value written earlier may contain it.
    t->m_nodeReached.m_depth = 12.f;
    t->m_nodeReached.m_offset = Vec2d(1.f, 2.f);
    return t;
}

// Gives the first match, or bytes.size() when there is none; callers must check for that before
// they use the result as an index.
size_t findBytes(const std::vector<u8>& bytes, std::vector<u8> pattern) {
    const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return it == bytes.end() ? bytes.size() : size_t(it - bytes.begin());
}

TEST(LevelBossTemplateReadTest, EveryTemplateReadsBackAtDefaultsAndFilledAndWritesTheSameBytes) {
    // Makers rather than objects, so a template is created just when its turn comes. Defaults and
    // filled versions alternate, so an even number in a failure message means defaults and an odd
    // one means filled.
    std::vector<std::function<TemplateActorComponent*()>> makers = {
        [] { return Bor_BossBirdAIComponent_Template::CreateNewObjectStatic(); },
        [] { return filledBird(); },
        [] { return Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic(); },
        [] {
            auto* t = Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic();
            t->m_pawnFaction = 2;
            t->m_launchVelocity = Vec2d(3.f, 1.f);
            t->m_deathAnim = StringID("crack");
            return t;
        },
        [] { return Bor_BossPlantAIComponent_Template::CreateNewObjectStatic(); },
        [] {
            auto* t = Bor_BossPlantAIComponent_Template::CreateNewObjectStatic();
            t->m_distanceOffset = Vec2d(0.f, 1.f);
            t->m_farFactor = 2.f;
            return t;
        },
        [] { return Bor_BossPlantNodeComponent_Template::CreateNewObjectStatic(); },
        [] { return filledNode(); },
        [] { return Bor_BossPlantArenaAIComponent_Template::CreateNewObjectStatic(); },
        [] { return filledArena(); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        const std::vector<u8> bytes = gametest::templateBytes(makers[i]());
        gametest::TemplateRead read;
        gametest::readTemplate(bytes, read);
        // Stops the test at the first template that fails to read, since comparing its bytes would
        // add nothing.
        ASSERT_EQ(read.cause, ReadFailureCause::None) << "template " << i;
        EXPECT_EQ(read.rewritten, bytes) << "template " << i;
    }
    // Equal bytes would not show a value that is read into the wrong field and written back from
    // there, so a few fields are checked by name.
    gametest::TemplateRead arena;
    gametest::readTemplate(gametest::templateBytes(filledArena()), arena);
    auto* back = DynamicCast<Bor_BossPlantArenaAIComponent_Template>(arena.component);
    ASSERT_NE(back, nullptr);
    // Has to be an assertion: the next line indexes the second element.
    ASSERT_EQ(back->m_tobboBones.size(), 2u);
    EXPECT_EQ(back->m_tobboBones[1].m_bone.getId(), 0x41524E42u);
    gametest::TemplateRead node;
    gametest::readTemplate(gametest::templateBytes(filledNode()), node);
    auto* nodeBack = DynamicCast<Bor_BossPlantNodeComponent_Template>(node.component);
    ASSERT_NE(nodeBack, nullptr);
    EXPECT_FLOAT_EQ(nodeBack->m_nodeReached.m_depth, 12.f);
    EXPECT_FLOAT_EQ(nodeBack->m_nodeReached.m_offset.y, 2.f);
}

TEST(LevelBossTemplateReadTest, AHugeCountACutEventAndAnUnknownClassFailWithTheirCause) {
    struct Row {
        const char* name;
        std::function<TemplateActorComponent*()> make;
        std::vector<u8> pattern;
        // Offset of the changed byte from the start of the pattern; value is what it is set to.
        size_t at;
        u8 value;
    } counts[] = {
        {"the bird's music count", filledBird, {0, 0, 0, 2, 0, 0, 0, 0, 0x42, 0x49, 0x52, 0x44}, 1, 0x10},
        {"the arena's bone-list count", filledArena, {0, 0, 0, 2, 0x41, 0x52, 0x4E, 0x41}, 0, 0x20},
        {"the arena's music count", filledArena, {0, 0, 0, 1, 0, 0, 0, 0, 0x41, 0x52, 0x4E, 0x43}, 1, 0x10},
    };
    // The patterns start with the four count bytes, high byte first, and go on into the first
    // entry, so that a plain 2 elsewhere does not match. For the bird, 00 00 00 02 becomes 00 10
    // 00 02, or 1,048,578 entries; the bone list becomes 20 00 00 02, or 536,870,914. Neither can
    // fit in the bytes left.
    for (const Row& r : counts) {
        SCOPED_TRACE(r.name);
        std::vector<u8> bytes = gametest::templateBytes(r.make());
        const size_t at = findBytes(bytes, r.pattern);
        ASSERT_LT(at, bytes.size());
        // One byte changes and the length stays, so the count alone is to blame for the failure.
        bytes[at + r.at] = r.value;
        gametest::TemplateRead read;
        gametest::readTemplate(bytes, read);
        EXPECT_EQ(read.cause, ReadFailureCause::BadCount);
    }
    std::vector<u8> node = gametest::templateBytes(filledNode());
    const size_t depth = findBytes(node, {0x41, 0x40, 0, 0});
    ASSERT_LT(depth, node.size());
    // Keeps the four bytes of the depth and two more, so the data ends partway through the value
    // after it.
    node.resize(depth + 6);
    gametest::TemplateRead cut;
    gametest::readTemplate(node, cut);
    EXPECT_NE(cut.cause, ReadFailureCause::None) << "the node's event cut short";
    // Pairs a maker with the class id of the template it makes, which is the id of the outermost
    // object in the record.
    const std::pair<std::function<TemplateActorComponent*()>, u32> classes[] = {
        {filledBird, Bor_BossBirdAIComponent_Template::GetClassCRCStatic()},
        {[] { return Bor_BossBirdPawnAIComponent_Template::CreateNewObjectStatic(); },
         Bor_BossBirdPawnAIComponent_Template::GetClassCRCStatic()},
        {[] { return Bor_BossPlantAIComponent_Template::CreateNewObjectStatic(); },
         Bor_BossPlantAIComponent_Template::GetClassCRCStatic()},
        {filledNode, Bor_BossPlantNodeComponent_Template::GetClassCRCStatic()},
        {filledArena, Bor_BossPlantArenaAIComponent_Template::GetClassCRCStatic()},
    };
    for (const auto& [make, crc] : classes) {
        std::vector<u8> bytes = gametest::templateBytes(make());
        // Fails if the id does not occur in the record, so the check below cannot run on unchanged
        // bytes.
        ASSERT_TRUE(gametest::renameClass(bytes, crc));
        gametest::TemplateRead read;
        gametest::readTemplate(bytes, read);
        EXPECT_EQ(read.cause, ReadFailureCause::UnknownClass) << std::hex << crc;
    }
}

} // namespace
