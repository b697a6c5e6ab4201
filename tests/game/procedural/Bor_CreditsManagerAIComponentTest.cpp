// The end credits: how a line becomes letter blocks on the stack (centred
// or two columns, glyphs and rewards by character, letters outside the
// grid dropped), when the credits end, and the ending's timers and
// requests.
#include "game/procedural/Bor_CreditsManagerAIComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/IEventListener.h"
#include "tests/game/procedural/BreakableStackTestSupport.h"

namespace creditstest {
namespace {

using namespace stacktest;
// A fixture puts the credits component on its own actor, gives it a stack, a logo and an end
// target, and drives it by hand. The scroll event goes straight to that actor, which writes the
// next line into row 1 of the stack, and the tests read the row back as text or box by box. Update
// calls pass the time of the ending, while listeners on the logo and the target record what they
// are sent. credits() has to run before scrollRow(), since it builds both actors' components.
typedef Bor_CreditsManagerAIComponent C;
typedef Bor_CreditsManagerAIComponent_Template CT;

class EndingGameManager : public creaturetest::CreatureGameManager {
public:
    void resetToWorldMap(int flag) override { worldMaps.push_back(flag); }
    std::vector<int> worldMaps;
};

// What the logo and the end target are sent.
class PartnerLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventShow* show = DynamicCast<EventShow>(e))
            shows.push_back(show->getAlpha());
        if (DynamicCast<EventTrigger>(e))
            ++triggers;
    }
    std::vector<f32> shows;
    u32 triggers = 0;
};

CreditsLine centred(const char16_t* text, u32 kind = 0) {
    CreditsLine l;
    l.m_kind = kind;
    l.m_text = String(text);
    return l;
}

CreditsLine columns(const char16_t* left, const char16_t* right) {
    CreditsLine l;
    // Kind 2 takes the left and right texts, while the centred kind 0 takes m_text.
    l.m_kind = 2;
    l.m_leftText = String(left);
    l.m_rightText = String(right);
    return l;
}

class CreditsTest : public StackFixture {
protected:
    C& credits(u32 width, u32 height, std::vector<CreditsLine> lines) {
        M& s = stack(width, height);
        s.m_scrolling = 1;
        s.m_scrollSpeed = -1.f;
        m_tpl.m_lines.clear();
        for (const CreditsLine& l : lines)
            m_tpl.m_lines.push_back(l);
        m_creditsActor.reset(new Actor());
        m_credits = zoktest::addLoadedComponent<C>(*m_creditsActor, m_tpl);
        m_credits->setPartners(m_stackActor->getRef(), ObjectRef(), m_logo.getRef(), m_target.getRef());
        m_logo.registerEvent(EventShow::GetClassCRCStatic(), &m_logoLog);
        m_target.registerEvent(EventTrigger::GetClassCRCStatic(), &m_targetLog);
        // The logs are registered before this update because it already hides the logo; registered
        // later, they would miss that first alpha of 0.
        m_credits->Update(1.f / 60.f);
        return *m_credits;
    }
    void scrollRow() {
        EventGeneric g;
        g.m_id = StringID(M::ScrollRowEvent);
        m_creditsActor->onEvent(&g);
    }
    // The glyph of the letter block at a cell, -1 for none.
    int glyphAt(u32 r, u32 c) const {
        const M::Box* box = m_stack->getBox(r, c);
        return box ? int(box->m_atlasPlayer.getCurAtlas()) : -1;
    }
    std::string rowText(u32 r) const {
        std::string out;
        for (u32 c = 0; c < m_stack->getGridWidth(); ++c) {
            const int g = glyphAt(r, c);
            // Both glyph sets read alike, as the second is the first plus 32: 0 and 32 give A, 29
            // and 61 a question mark. The other glyphs from 26 to 31 show as an equals sign.
            out += g < 0 ? '_' : (g % 32 < 26 ? char('A' + g % 32) : (g % 32 == 29 ? '?' : '='));
        }
        return out;
    }
    void TearDown() override {
        m_creditsActor.reset();
        StackFixture::TearDown();
    }

    CT m_tpl;
    std::unique_ptr<Actor> m_creditsActor;
    C* m_credits = nullptr;
    Actor m_logo, m_target;
    PartnerLog m_logoLog, m_targetLog;
};

// Centred text starts at (20 - length) / 2, cut towards zero: 3 characters start at column 8, and
// 25 at -2, so C lands in column 0. Two columns leave column 10 empty: the left text ends at 9, so
// 13 letters start at -3 and lose A to C. U+0141 has the low byte 0x41, an A, so a shortened code
// would show up as a letter.
TEST_F(CreditsTest, ALineBecomesLetterBlocksAtRowOne) {
    const struct {
        const char* name;
        CreditsLine line;
        const char* row;
    } rows[] = {
        {"centred, a space between", centred(u"A B"), "________A_B_________"},
        {"two columns either side of an empty centre", columns(u"ABC", u"DE"), "_______ABC_DE_______"},
        {"lowercase and digits: glyph 29", centred(u"Ab1"), "________A??_________"},
        {"outside ASCII: glyph 29, never its low byte", centred(u"\u0141"), "_________?__________"},
        {"too long: what falls outside is dropped", centred(u"ABCDEFGHIJKLMNOPQRSTUVWXY"), "CDEFGHIJKLMNOPQRSTUV"},
        {"a left text wider than half", columns(u"ABCDEFGHIJKLM", u"Z"), "DEFGHIJKLM_Z________"},
        {"an empty kind",
         [] {
             CreditsLine l;
             l.m_kind = 9;
             l.m_text = String(u"ABC");
             return l;
         }(),
         "____________________"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        C& c = credits(20, 12, {row.line});
        EXPECT_EQ(m_stack->m_rewardLimited, 1);
        scrollRow();
        EXPECT_EQ(rowText(1), row.row);
        // A kind that writes nothing still uses up its line.
        EXPECT_EQ(c.getLineIndex(), 1u);
    }
}

TEST_F(CreditsTest, GlyphSetsRewardsAndFragmentsFollowTheLinesKind) {
    credits(20, 12, {centred(u"AE-&"), columns(u"A", u"N")});
    scrollRow();
    EXPECT_EQ(glyphAt(1, 8), 32 + 0) << "centred lines use the second set";
    EXPECT_EQ(glyphAt(1, 10), 32 + 30);
    EXPECT_EQ(glyphAt(1, 11), 32 + 31);
    const M::Box* a = m_stack->getBox(1, 8);
    const M::Box* e = m_stack->getBox(1, 9);
    EXPECT_EQ(a->m_reward, 1u);
    EXPECT_EQ(e->m_reward, 0u);
    ASSERT_EQ(a->m_fragments.size(), 3u);
    // 58 is 32 + 26: the fragments come from the same glyph set as the letter, and the two-column
    // line below has plain 26.
    EXPECT_EQ(a->m_fragments[0], 58u);
    const M::Block* letter = m_stack->getBlock(1, 8);
    // One life lets the single hits further down clear the row for the next line.
    EXPECT_EQ(letter->m_life, 1);
    EXPECT_EQ(letter->m_anchored, 1);
    EXPECT_EQ(letter->m_fx[FxData::Landing].getId(), 0x98DD428Cu);
    EXPECT_EQ(letter->m_fx[FxData::Destruction].getId(), 0x805350E6u);
    // Clear the row and write the two-column line.
    for (u32 col = 0; col < 20; ++col)
        if (M::Box* box = m_stack->getBox(1, col))
            hitBox(box, 0);
    frame();
    scrollRow();
    EXPECT_EQ(glyphAt(1, 9), 0);
    EXPECT_EQ(glyphAt(1, 11), 13);
    EXPECT_EQ(m_stack->getBox(1, 11)->m_fragments[0], 26u);
}

TEST_F(CreditsTest, PunchingALetterARewardsThePuncherAndAnEGivesNothing) {
    credits(20, 12, {centred(u"AE")});
    scrollRow();
    // E is hit while no earner is recorded; with A first, the hero would already be there and hide
    // a wrong reward for E.
    m_game->lastEarner = ObjectRef();
    hitBox(m_stack->getBox(1, 10), 0);
    EXPECT_FALSE(m_game->lastEarner.isValid());
    hitBox(m_stack->getBox(1, 9), 0);
    EXPECT_EQ(m_game->lastEarner, m_hero->getRef());
}

// The rows fit index > lines + height - 4 in signed numbers. For 30 lines and 10 rows the limit is
// 36; for 1 line and 2 rows it is -1, which index 0 has passed, while unsigned it would wrap to a
// huge limit. The large values read as -16, giving a limit of -12 that -16 does not pass.
TEST(Bor_CreditsEndTest, TheEndComesInSignedArithmetic) {
    const struct {
        const char* name;
        u32 index, height, lines;
        bool past;
    } rows[] = {
        {"10 rows, 30 lines: not at 36", 36, 10, 30, false},  {"10 rows, 30 lines: at 37", 37, 10, 30, true},
        {"2 rows, 1 line: at once, no wrap", 0, 2, 1, true},  {"no rows, no lines", 0, 0, 0, true},
        {"large values", 0xFFFFFFF0u, 0xFFFFFFF0u, 8, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(C::isPastTheEnd(row.index, row.height, row.lines), row.past);
    }
}

TEST_F(CreditsTest, TheLogoShowsTheTargetFiresAndTheWorldMapIsAskedThirtySecondsOn) {
    // The old manager is destroyed before the new one is constructed; one reset with the new
    // object would overlap their lives.
    m_game.reset();
    m_game.reset(new EndingGameManager());
    EndingGameManager& game = static_cast<EndingGameManager&>(*m_game);
    C& c = credits(20, 4, {centred(u"A")});
    ASSERT_EQ(m_logoLog.shows.size(), 1u);
    EXPECT_EQ(m_logoLog.shows[0], 0.f) << "hidden at once";
    EXPECT_EQ(m_logo.isEnabled(), 0);
    // 4 rows and 1 line: past the end when the index passes 1.
    scrollRow();
    c.Update(0.1f);
    EXPECT_EQ(c.isEnding(), 0);
    scrollRow();
    c.Update(0.1f);
    EXPECT_EQ(c.isEnding(), 1);
    EXPECT_EQ(m_logo.isEnabled(), 1);
    ASSERT_EQ(m_logoLog.shows.size(), 2u);
    EXPECT_EQ(m_logoLog.shows[1], 1.f);
    // 49 steps make 4.9 s and the 0.11 after them 5.01 s, so rounding in the sum cannot decide the
    // result.
    for (int i = 0; i < 49; ++i)
        c.Update(0.1f);
    EXPECT_EQ(c.isEnded(), 0);
    c.Update(0.11f);
    EXPECT_EQ(c.isEnded(), 1) << "5 s after the logo";
    EXPECT_EQ(m_targetLog.triggers, 1u);
    EXPECT_EQ(m_logoLog.shows.back(), 0.f);
    // This delay counts from the end, not from the logo: 24.9 s is too early, 25.01 s is enough.
    for (int i = 0; i < 249; ++i)
        c.Update(0.1f);
    EXPECT_TRUE(game.worldMaps.empty());
    c.Update(0.11f);
    ASSERT_EQ(game.worldMaps.size(), 1u) << "25 s after the end";
    EXPECT_EQ(game.worldMaps[0], 1);
    c.Update(1.f);
    EXPECT_EQ(game.worldMaps.size(), 1u) << "asked once";
}

TEST_F(CreditsTest, WithoutAStackNoLineIsWrittenAndTheCreditsNeverEnd) {
    C& c = credits(20, 4, {centred(u"A")});
    c.setPartners(ObjectRef(), ObjectRef(), ObjectRef(), ObjectRef());
    // With its stack of 4 rows this single line would end once the index passed 1, so ten rows and
    // ten seconds leave ample room for a wrong end.
    for (int i = 0; i < 10; ++i) {
        scrollRow();
        c.Update(1.f);
    }
    EXPECT_EQ(c.getLineIndex(), 10u);
    EXPECT_EQ(c.isEnding(), 0);
    EXPECT_EQ(m_stack->getLiveBlockCount(), 0u);
}

} // namespace
} // namespace creditstest
