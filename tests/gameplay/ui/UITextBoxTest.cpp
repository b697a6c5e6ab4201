// The UI text box: its tag scans as tables of texts, text replacement,
// setData, box sizes and bounds, paging with and without a waiting actor,
// voice lines against a recording music manager, and the draw request it
// fills for a world and a 2D box; the simple text component that feeds it.
#include "gameplay/ui/UITextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/IEventListener.h"
#include "engine/events/SequenceEvents.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/UITextManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/ui/SimpleTextComponent.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Turns an engine string into one that gtest can compare and print. The result is a copy, made
// before the temporary String8 is gone, so it may be kept.
std::string narrow(const String& s) { return String8(s.cStr()).cStr(); }

// A window of a chosen size.
class SizedSystemAdapter : public testsupport::StillSystemAdapter {
public:
    int getWindowSize(int& w, int& h) override {
        w = m_w;
        h = m_h;
        return 1;
    }
    // At 1280 by 720 a 2D box keeps the template's sizes unscaled, so tests that leave these
    // values alone can use template numbers directly. Set others before the box is loaded, since
    // the load already computes its size.
    int m_w = 1280, m_h = 720;
};

// Pad 0's A button in a chosen state; the environment each query asked for.
class ButtonInputAdapter : public InputAdapter {
public:
    // Fills all count entries, so the caller never reads an unset one, and then overrides the
    // first entry of pad 0 only. A count of 0 writes nothing.
    void getGamePadButtons(u32 environment, u32 pad, PressStatus* out, u32 count) const override {
        m_environments.push_back(environment);
        for (u32 i = 0; i < count; ++i)
            out[i] = PressStatus_Released;
        if (pad == 0 && count > 0)
            out[0] = m_a;
    }
    PressStatus m_a = PressStatus_Released;
    // Mutable because the query it records is a const method.
    mutable std::vector<u32> m_environments;
};

// What the box asks of the music manager, in order.
class RecordingMusicManager : public MusicManager {
public:
    // A music counts as playing from the moment it is added, not from play(). The log entry reads
    // "add", the name's id, the file path and the bus id, separated by spaces; the voice test
    // searches for parts of it.
    void addMusic(StringID name, const Path& file, StringID bus) override {
        m_log.push_back("add " + std::to_string(name.getId()) + " " + file.getString8().cStr() + " " +
                        std::to_string(bus.getId()));
        m_playing.push_back(name.getId());
    }
    // Keeps the volume of the last call as the plain factor it receives, which lets a test check
    // the conversion from decibels.
    void play(StringID name, f32 fade, f32 volume, int) override {
        m_log.push_back("play " + std::to_string(name.getId()));
        m_volume = volume;
    }
    void stop(StringID name, f32) override { m_log.push_back("stop " + std::to_string(name.getId())); }
    void removeMusic(StringID name) override {
        m_log.push_back("remove " + std::to_string(name.getId()));
        for (u32 i = 0; i < m_playing.size(); ++i)
            if (m_playing[i] == name.getId())
                m_playing.erase(m_playing.begin() + i);
    }
    // With m_finished set, an added music reads as ended while it is still listed. That is the
    // state of a line that ran out by itself and that nobody has removed yet.
    bool isMusicPlaying(StringID name) const override {
        for (u32 v : m_playing)
            if (v == name.getId() && !m_finished)
                return true;
        return false;
    }
    std::vector<std::string> m_log;
    std::vector<u32> m_playing;
    bool m_finished = false;
    f32 m_volume = 0.f;
};

// Counts the EventEndWait it receives.
class EndWaitListener : public IEventListener {
public:
    // DynamicCast gives null for an event of another type, so only EventEndWait is counted.
    void onEvent(Event* e) override {
        if (DynamicCast<EventEndWait>(e))
            ++m_ends;
    }
    int m_ends = 0;
};

// The actors manager with the program's event factory, for the actors'
// event registrations.
struct ActorsScope {
    // The factory is filled right after the manager is created, because the events must be known
    // before an actor registers for one. The manager is a shared instance, hence the matching
    // destroy() in the destructor.
    ActorsScope() {
        if (ActorsManager* actors = ActorsManager::create())
            GameplayFactoryFiller::fillEventComponents(actors->getEventsFactory());
    }
    ~ActorsScope() { ActorsManager::destroy(); }
};

class UITextBoxTest : public ::testing::Test {
protected:
    // Gives the tests two English lines, id 1 "Hello" and id 2 "World", and one entry in the font
    // list, so that font index 0 exists. The entry is an empty resource id; the tests look at the
    // request the box fills, not at drawn pixels.
    UITextBoxTest() {
        m_texts.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(1), String("Hello"));
        m_texts.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(2), String("World"));
        m_texts.setCurrentLanguage(ZOK_LANGUAGE_ENGLISH);
        m_gfx.getFonts().push_back(ResourceID());
        m_tpl.m_fontPath = Path("fonts/box.fnt");
    }
    // The box is loaded from m_tpl as it stands at the call, so a test sets its template fields
    // first.
    UITextBox* box(Actor& actor) { return zoktest::addLoadedComponent<UITextBox>(actor, m_tpl); }
    // Without a line argument the id is invalid, which makes the box use the text as given. With a
    // valid id the text is looked up instead.
    static TextInfo text(const char* s, LocalisationId line = LocalisationId()) {
        TextInfo t;
        t.m_text = String(s);
        t.m_lineId = line;
        return t;
    }

    // Declared first, so the window size can be asked for as soon as the other members are built.
    // Actors are locals of the tests and not members, so they and their components are gone before
    // these services are destroyed.
    SizedSystemAdapter m_system;
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Events | testsupport::StartupManagers::Ids |
                                            testsupport::StartupManagers::Resources};
    ObjectIdServer m_objectIds;
    ActorsScope m_actors;
    GFXAdapter m_gfx;
    ButtonInputAdapter m_input;
    LocalisationManager m_texts;
    UITextManager m_ui;
    UITextBox_Template m_tpl;
};

TEST_F(UITextBoxTest, VariableTagsAreReplacedLeftToRight) {
    m_ui.addVariable(StringID("score"), String8("12"));
    // The value is itself a tag. It shows that replaced text is not scanned again: "[var:name]"
    // ends as "[var:score]" and not as 12, which also keeps a value that names itself from
    // looping.
    m_ui.addVariable(StringID("name"), String8("[var:score]"));
    const struct {
        const char* what;
        const char* in;
        const char* out;
    } cases[] = {
        {"a value between two words", "a [var:score] b", "a 12 b"},
        {"no such variable gives nothing", "a [var:none] b", "a  b"},
        {"an unterminated tag stays", "a [var:score b", "a [var:score b"},
        {"two tags in a row", "[var:score][var:score]", "1212"},
        {"letter case does not matter", "[var:SCORE]", "12"},
        {"a value is not scanned again", "[var:name]", "[var:score]"},
        {"no tag", "plain", "plain"},
        {"empty", "", ""},
        {"brackets that open no tag", "[x] [var [var:score]", "[x] [var 12"},
        {"a tag past a long run of text", "0123456789abcdefghijklmnopqrstu[var:score]v",
         "0123456789abcdefghijklmnopqrstu12v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(narrow(UITextBox::parseVariableTag(String(c.in))), c.out) << c.what;
    // Units whose bytes hold the bracket's code are no bracket.
    const String wide(u"\u5B5B\u015B[var:score]\u5B00");
    // The bracket's code is 0x5B. U+5B5B has it in both bytes, U+015B in the low one and U+5B00 in
    // the high one, so a scan by bytes would find false brackets. Only the real tag may change.
    EXPECT_EQ(UITextBox::parseVariableTag(wide), String(u"\u5B5B\u015B12\u5B00"));
}

// Many tags in a long text: one pass over it, every tag in text order.
TEST_F(UITextBoxTest, AThousandTagsInALongTextAreAllReplaced) {
    m_ui.addVariable(StringID("n"), String8("7"));
    std::string in, out;
    // Odd rounds use the known variable, even ones a name that does not exist and is replaced by
    // nothing. The expected text therefore starts "word 0 word 1 7word 2 ", and a lost or
    // misplaced tag shifts everything after it.
    for (int i = 0; i < 1000; ++i) {
        const std::string words = "word " + std::to_string(i) + " ";
        in += words + (i % 2 ? "[var:n]" : "[var:gone]");
        out += words + (i % 2 ? "7" : "");
    }
    in += " [var:n"; // the last tag is not closed
    out += " [var:n";
    EXPECT_EQ(narrow(UITextBox::parseVariableTag(String(in.c_str()))), out);
}

// A box fed the same text every frame (as the text boxes component feeds
// its fields) rebuilds its display list only when the text or a variable
// changed; a colour alone is taken without building anything.
TEST_F(UITextBoxTest, AnUnchangedTextIsNotRebuiltEveryFrame) {
    m_ui.addVariable(StringID("score"), String8("12"));
    Actor actor;
    UITextBox* b = box(actor);
    TextInfo fed = text("Score [var:score] of [var:score]");
    b->addTextFromStr(fed);
    // The first build happens here, outside the counted part, since it has to allocate.
    b->Update(0.f);
    ASSERT_EQ(b->getDisplayTexts().size(), 1u);
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "Score 12 of 12");

    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    // Counting covers the loop alone. It is switched off again before the checks, whose own
    // strings would otherwise be counted.
    benchsupport::s_counting = true;
    for (int frame = 0; frame < 30; ++frame) {
        // Feeding the text asks for a rebuild each time; the update must find text and variables
        // unchanged and keep the list it has, without a single allocation in 30 frames.
        b->setTextAt(fed, 0);
        b->Update(1.f / 60.f);
    }
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u) << "nothing built while nothing changed";
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "Score 12 of 12");

    fed.m_color = 0x11223344u;
    b->setTextAt(fed, 0);
    b->Update(1.f / 60.f);
    EXPECT_EQ(b->getDisplayTexts()[0].m_color, 0x11223344u) << "the colour follows";

    // Adding a variable under an existing name replaces its value. Here it is the same value, so
    // the shown text must come out the same.
    m_ui.addVariable(StringID("score"), String8("12"));
    b->setTextAt(fed, 0);
    b->Update(1.f / 60.f);
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "Score 12 of 12") << "the same value";
    m_ui.addVariable(StringID("score"), String8("13"));
    // The fed text is the same as before, yet the change of the variable alone must bring both
    // tags to 13. Comparing only the source text would leave 12 on the screen.
    b->setTextAt(fed, 0);
    b->Update(1.f / 60.f);
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "Score 13 of 13") << "a variable changed";
    fed.m_text = String("Best [var:score]");
    b->setTextAt(fed, 0);
    b->Update(1.f / 60.f);
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "Best 13") << "the text changed";
    // A change without a rebuild request waits for one.
    m_ui.addVariable(StringID("score"), String8("14"));
    b->Update(1.f / 60.f);
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "Best 13") << "sampled on request only";
}

TEST_F(UITextBoxTest, CharacterCountsSkipTagsButTheirClosingBracket) {
    const struct {
        const char* in;
        u32 count;
    } cases[] = {
        {"ab[icon:x]c", 4}, {"", 0}, {"[tag]", 1}, {"ab[open", 2}, {"a]b", 3}, {"[a][b]", 2}, {"plain", 5},
    };
    // A count leaves out what stands from an opening bracket up to its closing one, but counts the
    // closing one: "ab[icon:x]c" gives a, b, ] and c, so 4. In "ab[open" the tag runs to the end,
    // which leaves 2. A closing bracket with no opening one is an ordinary character.
    for (const auto& c : cases)
        EXPECT_EQ(UITextBox::calculateNumOfCharactersFromStr(String(c.in)), c.count) << c.in;
    // Counts the looked-up line, "Hello" with 5 characters. An invalid id has no text and gives 0.
    EXPECT_EQ(UITextBox::calculateNumOfCharactersFromLoc(LocalisationId(1)), 5u);
    EXPECT_EQ(UITextBox::calculateNumOfCharactersFromLoc(LocalisationId()), 0u);
}

// The steps build on each other. Each Update between them serves and clears the audio requests, so
// a flag seen afterwards belongs to the latest call alone.
TEST_F(UITextBoxTest, SetTextAtOverLineIdsAndTexts) {
    Actor actor;
    UITextBox* b = box(actor);
    b->addTextFromLineId(LocalisationId(1), Color::white());
    ASSERT_EQ(b->getSourceTexts().size(), 1u);
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "Hello");
    b->Update(0.f); // serves the requests, clears the just-activated flag

    // Same line id: the text stays (even a different text in the record).
    TextInfo same = text("other", LocalisationId(1));
    same.m_color = 0x11223344u;
    // For a valid line id the comparison is between ids, so "other" is not taken. The colour is
    // copied all the same, and a rebuild is requested even though no new voice line is.
    b->setTextAt(same, 0);
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "Hello");
    EXPECT_EQ(b->getSourceTexts()[0].m_color, 0x11223344u);
    EXPECT_FALSE(b->isStartAudioRequested()) << "unchanged";
    EXPECT_TRUE(b->isRebuildRequested());

    // Another line id: the new line is fetched.
    b->setTextAt(text("", LocalisationId(2)), 0);
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "World");
    EXPECT_TRUE(b->isStartAudioRequested());
    b->Update(0.f);

    // Invalid id: the record's text, its id and size.
    TextInfo plain = text("plain");
    plain.m_size = 30.f;
    // A plain text has no voice line, so replacing the localised one asks for the running voice to
    // stop.
    b->setTextAt(plain, 0);
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "plain");
    EXPECT_FALSE(b->getSourceTexts()[0].m_lineId.isValid());
    EXPECT_EQ(b->getSourceTexts()[0].m_size, 30.f);
    EXPECT_TRUE(b->isStopAudioRequested());
    b->Update(0.f);
    // With neither a new id nor a new text there is nothing to stop. A box fed every frame relies
    // on this, or it would request a stop each time.
    b->setTextAt(plain, 0);
    EXPECT_FALSE(b->isStopAudioRequested()) << "the same text changes nothing";
    // While just activated the same text counts as changed.
    b->onBecomeActive();
    b->setTextAt(plain, 0);
    EXPECT_TRUE(b->isStopAudioRequested());

    // Past the end: ignored.
    b->setTextAt(text("x"), 5);
    // An index beyond the list does not make it grow; the one text stays as it was.
    EXPECT_EQ(b->getSourceTexts().size(), 1u);
}

// Two calls in a row: the first gives font 0 and alignment 2, the second passes 0xFFFFFFFF for
// both and must find the earlier values in place. The same second call tries sizes that are not
// positive.
TEST_F(UITextBoxTest, SetDataKeepsFontAndAlignmentFor0xFFFFFFFF) {
    Actor actor;
    UITextBox* b = box(actor);
    b->addTextFromStr(text("a"));
    b->addTextFromStr(text("b"));
    const UITextBox::BoxPosition centre = UITextBox::BoxPosition_Center;
    b->setData(Vec3d(1.f, 2.f, 3.f), 20.f, text("one"), 100.f, 50.f, 4, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0xAABBCCDDu,
               1, centre, Vec2d(1.f, 1.f), 0x000000FFu, 1.5f, ResourceID(), 0, 2, 1);
    // The position argument moves the box's actor, not just the box.
    EXPECT_EQ(actor.get2DPos(), Vec2d(1.f, 2.f));
    // The two texts added before are replaced by the one passed in, whatever the list held.
    ASSERT_EQ(b->getSourceTexts().size(), 1u) << "exactly one text";
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "one");
    EXPECT_EQ(b->getFont(), 0u) << "the font argument";
    EXPECT_EQ(b->getAlignment(), 2u);
    EXPECT_EQ(b->m_depthRank, 4);
    EXPECT_EQ(b->getBoxPosition(), 1u);
    // A width of 0 and a height of -1 both mean no new size, so the 100 by 50 of the first call
    // stays.
    b->setData(Vec3d(0.f, 0.f, 0.f), 20.f, text("two"), 0.f, -1.f, 4, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0u, 0, centre,
               Vec2d(0.f, 0.f), 0u, 1.f, ResourceID(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    EXPECT_EQ(b->getFont(), 0u) << "kept";
    EXPECT_EQ(b->getAlignment(), 2u) << "kept";
    EXPECT_EQ(b->getBoxWidth(), 100.f) << "a width of 0 keeps the box's";
    EXPECT_EQ(b->getBoxHeight(), 50.f);
    // The new text is plain, so the call asks for a rebuild and for any voice to stop.
    EXPECT_TRUE(b->isRebuildRequested());
    EXPECT_TRUE(b->isStopAudioRequested());
}

TEST_F(UITextBoxTest, BoxSizesFollowTheWindow) {
    m_tpl.m_boxWidth = 400.f;
    m_tpl.m_boxHeight = 360.f;
    const struct {
        int w, h;
        f32 width, height;
    } cases[] = {{640, 480, 200.f, 240.f}, {1280, 720, 400.f, 360.f}};
    // Each axis scales by its own ratio to 1280 by 720: at 640 by 480 the width is 400 * 640 /
    // 1280 = 200 and the height 360 * 480 / 720 = 240. A new actor and box are made for each row,
    // because the size is read straight after the load.
    for (const auto& c : cases) {
        m_system.m_w = c.w;
        m_system.m_h = c.h;
        Actor actor;
        UITextBox* b = box(actor);
        EXPECT_FLOAT_EQ(b->getBoxWidth(), c.width) << c.w;
        EXPECT_FLOAT_EQ(b->getBoxHeight(), c.height) << c.h;
    }
    // A world box keeps the template's proportions at the text scale.
    m_tpl.m_is2D = 0;
    m_tpl.m_boxWidth = 8.f;
    m_tpl.m_boxHeight = 2.f;
    Actor world;
    UITextBox* b = box(world);
    EXPECT_FLOAT_EQ(b->getBoxWidth(), 8.f);
    EXPECT_FLOAT_EQ(b->getBoxHeight(), 2.f);
}

TEST_F(UITextBoxTest, BoundsPerBoxPosition) {
    m_tpl.m_boxWidth = 200.f;
    m_tpl.m_boxHeight = 100.f;
    Actor actor;
    UITextBox* b = box(actor);
    const Vec3d p(10.f, 20.f, 0.f);
    // The box is 200 by 100 at (10, 20). Position 0 puts a corner there: y grows downwards in 2D,
    // 20 to 120, and upwards in 3D, so the box hangs from 20 down to -80. Position 1 centres both
    // axes, 10 - 100 = -90 and 20 - 50 = -30. Position 2 starts at x = 10 and centres y only. An
    // unknown position such as 7 gives zero corners.
    const struct {
        u32 position;
        Vec2d a2, b2, a3, b3;
    } cases[] = {
        {0, {10.f, 20.f}, {210.f, 120.f}, {10.f, -80.f}, {210.f, 20.f}},
        {1, {-90.f, -30.f}, {110.f, 70.f}, {-90.f, -30.f}, {110.f, 70.f}},
        {2, {10.f, -30.f}, {210.f, 70.f}, {10.f, -30.f}, {210.f, 70.f}},
        {7, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
    };
    for (const auto& c : cases) {
        // Used here only to change the position; the sizes of 0 keep the template's 200 by 100.
        b->setData(actor.getPos(), 10.f, text("x"), 0.f, 0.f, 0, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0u, 0,
                   UITextBox::BoxPosition(c.position), Vec2d(0.f, 0.f), 0u, 1.f, ResourceID(), 0xFFFFFFFFu, 0xFFFFFFFFu,
                   0);
        Vec2d a(0.f, 0.f), e(0.f, 0.f);
        b->getBoxBounds2D(p, a, e);
        EXPECT_EQ(a, c.a2) << c.position;
        EXPECT_EQ(e, c.b2) << c.position;
        // Cleared between the calls, so the 3D check cannot pass on corners left by the 2D one.
        a = e = Vec2d(0.f, 0.f);
        b->getBoxBounds3D(p, a, e);
        EXPECT_EQ(a, c.a3) << c.position;
        EXPECT_EQ(e, c.b3) << c.position;
    }
}

// Runs the same three pages twice, with and without an actor that waits for the box to close. The
// difference shows at the end: only with a waiting actor is the end event sent and the box's own
// actor disabled.
TEST_F(UITextBoxTest, PagingWithTheAButtonAndAWaitingActor) {
    const char* pages[] = {"A", "B", "C"};
    for (const char* id : pages) {
        TextInfo t = text(id);
        // The friendly id is what the template's page list refers to.
        t.m_friendly = StringID(id);
        m_ui.addText(t);
        m_tpl.m_pageTextIds.push_back(StringID(id));
    }
    // The texts must be registered and marked ready before the box is loaded, since the load is
    // when the pages look up their first index. Otherwise they keep NoIndex.
    m_ui.setTextsReady(1);
    m_tpl.m_paged = 1;
    for (int waiting = 0; waiting < 2; ++waiting) {
        SCOPED_TRACE(waiting ? "with a waiting actor" : "without a waiting actor");
        Actor actor;
        actor.enable();
        UITextBox* b = box(actor);
        ASSERT_EQ(b->getPages().size(), 3u);
        // One text per page, so the third page starts at index 2.
        EXPECT_EQ(b->getPages()[2].m_firstIndex, 2u);
        Actor waiter;
        EndWaitListener listener;
        if (waiting) {
            waiter.registerEvent(EventEndWait::GetClassCRCStatic(), &listener);
            EventWaitForActor wait;
            // The event's sender is the actor to be told later; the box answers it with
            // EventEndWait when the last page is left.
            wait.setSender(waiter.getRef());
            b->onEvent(&wait);
        }
        b->show();
        EXPECT_EQ(m_input.getInputEnvironmentMask() & 1u, 0u) << "a paged box takes bit 0";
        // Needed for the second round, as the first one leaves the button pressed, which would
        // turn the page in this very update.
        m_input.m_a = InputAdapter::PressStatus_Released;
        b->Update(0.f);
        u32 first = 0, end = 0;
        b->drawFontAtPos(Vec3d(0.f, 0.f, 0.f));
        // The range excludes its end: 0 to 1 draws text 0 alone, the first page.
        first = b->getLastCall().m_styleRangeStart;
        end = b->getLastCall().m_styleRangeEnd;
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(end, 1u);
        // The state stays at just pressed for the next three updates, and each turns one page: 0
        // to 1, 1 to 2, then past the last one.
        m_input.m_a = InputAdapter::PressStatus_JustPressed;
        b->Update(0.f);
        EXPECT_EQ(b->getCurrentPage(), 1u);
        EXPECT_EQ(m_input.m_environments.back(), 2u) << "the A button of environment 2";
        b->Update(0.f);
        b->drawFontAtPos(Vec3d(0.f, 0.f, 0.f));
        EXPECT_EQ(b->getLastCall().m_styleRangeStart, 2u);
        EXPECT_EQ(b->getLastCall().m_styleRangeEnd, 3u) << "the last page ends at the number of texts";
        // The third turn closes the box: it hides, goes back to page 0 for the next showing and
        // gives back bit 0 of the input mask. A box that kept the bit would leave that input
        // environment switched off.
        b->Update(0.f);
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(b->getCurrentPage(), 0u);
        EXPECT_EQ(m_input.getInputEnvironmentMask() & 1u, 1u) << "bit 0 restored";
        EXPECT_EQ(listener.m_ends, waiting);
        EXPECT_EQ(actor.isEnabled(), waiting ? 0 : 1);
    }
}

TEST_F(UITextBoxTest, APagedBoxWithoutFilledPagesDrawsNothing) {
    m_tpl.m_paged = 1;
    {
        Actor actor;
        UITextBox* b = box(actor);
        b->addTextFromStr(text("x"));
        b->Update(0.f);
        b->drawFontAtPos(Vec3d(0.f, 0.f, 0.f));
        // Start equal to end means no text is drawn, although the box does hold one. A paged box
        // draws through its pages only.
        EXPECT_EQ(b->getLastCall().m_styleRangeStart, 0u) << "no pages: an empty range";
        EXPECT_EQ(b->getLastCall().m_styleRangeEnd, 0u);
        b->changePage();
        EXPECT_FALSE(b->isVisible()) << "past the last page at once";
    }
    // Pages whose texts were not ready keep no first index.
    m_tpl.m_pageTextIds.push_back(StringID("A"));
    m_tpl.m_pageTextIds.push_back(StringID("B"));
    Actor actor;
    UITextBox* b = box(actor);
    EXPECT_EQ(b->getPages()[0].m_firstIndex, UITextBox::BlockData::NoIndex);
    b->addTextFromStr(text("x"));
    b->Update(0.f);
    b->drawFontAtPos(Vec3d(0.f, 0.f, 0.f));
    // A page with NoIndex must also come out as an empty range; used as a real start, that marker
    // would point far outside the list.
    EXPECT_EQ(b->getLastCall().m_styleRangeStart, b->getLastCall().m_styleRangeEnd);
}

TEST_F(UITextBoxTest, VoiceLinesPlayStopAndArePurged) {
    // The box is never handed this manager; that it exists is enough for the box to reach it. It
    // must outlive the box, and as the earlier local it does.
    RecordingMusicManager music;
    m_texts.getTemplate().addAudioFolder(String("voice"));
    // The level is in decibels: -20 gives a factor of 10^(-20 / 20) = 0.1, which the volume check
    // below expects.
    m_texts.getTemplate().setAudio(LocalisationId(1), 0, String("hello.wav"), -20.f);
    Actor actor;
    UITextBox* b = box(actor);
    b->addTextFromLineId(LocalisationId(1), Color::white());
    b->addTextFromLineId(LocalisationId(2), Color::white()); // no audio file
    b->Update(0.f);
    ASSERT_EQ(music.m_log.size(), 2u);
    // A search from position 0 that returns 0 means the entry starts with this text. The path
    // between this prefix and the file name is left open.
    EXPECT_EQ(music.m_log[0].rfind("add 1 ", 0), 0u);
    EXPECT_NE(music.m_log[0].find("hello.wav " + std::to_string(UITextBox::VoiceBus)), std::string::npos);
    EXPECT_EQ(music.m_log[1], "play 1");
    EXPECT_NEAR(music.m_volume, 0.1f, 1e-6f) << "-20 dB";
    EXPECT_TRUE(b->isDialogPlaying());
    // A hide stops the line on the next update.
    b->hide();
    b->Update(0.f);
    EXPECT_EQ(music.m_log[2], "stop 1");
    EXPECT_EQ(music.m_log[3], "remove 1");
    EXPECT_FALSE(b->isDialogPlaying());
    // A line that ends by itself is purged.
    b->show();
    // Starts the voice directly, without waiting for an update to serve a request.
    b->launchAudio();
    // From here on the manager reports the line as ended. The box has to notice that in its update
    // and remove the music and its own entry; otherwise ended lines would pile up in both lists.
    music.m_finished = true;
    b->Update(0.f);
    EXPECT_EQ(music.m_log.back(), "remove 1");
    EXPECT_TRUE(b->getPlayingDialogs().empty());
}

TEST_F(UITextBoxTest, TheDrawRequestOfA2DAndAWorldBox) {
    m_tpl.m_boxWidth = 1280.f;
    m_tpl.m_boxHeight = 72.f;
    m_tpl.m_boxMode = 0;
    m_tpl.m_alignment = 1;
    m_tpl.m_centerVertically = 1;
    m_tpl.m_backgroundOffset = Vec2d(2.f, 3.f);
    // Half of 1280 by 720 on both axes, so the 2D box shrinks from 1280 by 72 to 640 by 36.
    m_system.m_w = 640;
    m_system.m_h = 360;
    for (int is2D = 1; is2D >= 0; --is2D) {
        SCOPED_TRACE(is2D ? "2D" : "world");
        m_tpl.m_is2D = is2D;
        Actor actor;
        actor.setPos(Vec3d(320.f, 40.f, 1.f));
        actor.setAngle(0.5f);
        UITextBox* b = box(actor);
        // The sizes of 0 keep those of the load, and the alignment 0xFFFFFFFF keeps the template's
        // 1, which is checked as the write option below.
        b->setData(actor.getPos(), 16.f, text("Title"), 0.f, 0.f, 3, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0x00000000u, 1,
                   UITextBox::BoxPosition_Center, Vec2d(0.f, 0.f), 0x000000FFu, 1.25f, ResourceID(), 0, 0xFFFFFFFFu, 1);
        b->Update(0.f);
        ASSERT_EQ(b->getDisplayTexts().size(), 1u);
        if (is2D)
            b->Draw2D();
        else
            b->Draw();
        const FontCall& c = b->getLastCall();
        const f32 w = b->getBoxWidth(), h = b->getBoxHeight();
        if (is2D) {
            EXPECT_FLOAT_EQ(w, 640.f);
            EXPECT_FLOAT_EQ(h, 36.f);
            // The request takes the upper left corner, not the centre: (320 - 320, 40 - 18) = (0,
            // 22).
            EXPECT_EQ(c.m_position, Vec3d(320.f - w / 2, 40.f - h / 2, actor.getPos().z));
        } else {
            // In the world y grows upwards, so the upper edge is at plus half the height. The text
            // is also moved by 0.05 in z from its actor.
            EXPECT_EQ(c.m_position, Vec3d(320.f - w / 2, 40.f + h / 2, actor.getPos().z + 0.05f));
        }
        EXPECT_EQ(c.m_color, 255u);
        // The request's own text stays empty, because the texts travel through m_styles.
        EXPECT_TRUE(c.m_text.isEmpty());
        EXPECT_EQ(c.m_writeMode, 0);
        EXPECT_EQ(c.m_writeOption, 1u) << "alignment";
        EXPECT_EQ(c.m_boxOption, 1u) << "vertical centring";
        EXPECT_EQ(c.m_append, 0);
        // An empty background resource gives no texture, while the background itself stays
        // switched on further down.
        EXPECT_EQ(c.m_backgroundTexture, nullptr);
        EXPECT_EQ(c.m_backgroundUVEnd, Vec2d(1.f, 1.f));
        EXPECT_EQ(c.m_backgroundColor, 0u);
        EXPECT_EQ(c.m_size, 16.f);
        EXPECT_EQ(c.m_boxWidth, w);
        EXPECT_EQ(c.m_boxHeight, h);
        // The box turns about the actor's position, not about the corner passed as the text
        // position.
        EXPECT_EQ(c.m_boxVector1, actor.getPos()) << "pivot on the actor";
        EXPECT_EQ(c.m_boxScalar, 0.5f) << "the actor's angle";
        EXPECT_EQ(c.m_boxVector2, Vec3d(0.f, 0.f, 0.f));
        EXPECT_EQ(c.m_boxVector3, Vec3d(1.f, 1.f, 1.f));
        EXPECT_EQ(c.m_boxInt, 1);
        EXPECT_EQ(c.m_boxStyleSwitch, 1);
        EXPECT_EQ(c.m_screenSpace, is2D);
        EXPECT_EQ(c.m_fontSettingB, 1.25f);
        EXPECT_EQ(c.m_layoutMode, 0);
        // A pointer to the box's own list and not a copy, so the request is valid only as long as
        // the box and that list are.
        EXPECT_EQ(c.m_styles, &b->getDisplayTexts());
        EXPECT_EQ(c.m_styleRangeStart, 0u);
        // An unpaged box sets no end: the range runs from 0 to the largest u32 instead of to the
        // number of texts.
        EXPECT_EQ(c.m_styleRangeEnd, 0xFFFFFFFFu);
        EXPECT_EQ(c.m_boxMode, 1);
        EXPECT_EQ(c.m_multiLine, 0);
        EXPECT_EQ(c.m_backgroundOffset, Vec2d(2.f, 3.f));
        EXPECT_EQ(c.m_backgroundMargin, 1.f);
        EXPECT_EQ(c.m_background, 1);
        EXPECT_EQ(c.m_final, 1);
        EXPECT_EQ(c.m_shadowOffset, Vec2d(0.f, 0.f));
        EXPECT_EQ(c.m_shadowColor, 0x000000FFu);
    }
}

TEST_F(UITextBoxTest, EventsShowAndHide) {
    Actor actor;
    UITextBox* b = box(actor);
    EventTrigger off;
    off.m_activated = 0;
    // A trigger with m_activated at 0 hides the box and asks for its voice to stop.
    b->onEvent(&off);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(b->isStopAudioRequested());
    EventSequenceActorActivate on;
    on.m_active = 1;
    // A different event type reaches the same visibility: the sequence's activation with 1 shows
    // the box again.
    b->onEvent(&on);
    EXPECT_TRUE(b->isVisible());
    // Without a font nothing is drawn, texts are kept.
    m_tpl.m_fontPath = Path();
    b->addTextFromStr(text("kept"));
    EXPECT_EQ(b->getSourceTexts().size(), 1u);
}

TEST_F(UITextBoxTest, AFailedSpawnLeavesTheTagAndDoesNotWait) {
    Actor actor;
    UITextBox* b = box(actor);
    // An empty path spawns nothing; an unterminated tag is no tag.
    b->addTextFromStr(text("a [actor:] b [actor:coin"));
    EXPECT_TRUE(b->getInlineActors().empty());
    EXPECT_TRUE(b->getSourceTexts()[0].m_actors.empty());
    // A box waits for the actors its tags spawn. With nothing spawned it must be ready at once, or
    // it would wait for an actor that never comes.
    EXPECT_TRUE(b->isReady()) << "nothing to wait for";
    b->Update(0.f);
    ASSERT_EQ(b->getDisplayTexts().size(), 1u);
    EXPECT_EQ(narrow(b->getDisplayTexts()[0].m_text), "a [actor:] b [actor:coin") << "the tags stay in the text";
}

TEST_F(UITextBoxTest, TemplateRecordRoundTrip) {
    UITextBox_Template written;
    written.m_fontPath = Path("fonts/a.fnt");
    written.m_alignment = 3;
    written.m_paged = 1;
    // Two ids, so the read back also shows that the list keeps its length and order.
    written.m_pageTextIds.push_back(StringID("p1"));
    written.m_pageTextIds.push_back(StringID("p2"));
    written.m_shadowColor = Color(0.5f, 0.f, 1.f, 1.f);
    written.m_lineSpacing = 2.f;
    written.m_is2D = 0;
    UITextBox_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(written)).failed);
    EXPECT_EQ(back.m_fontPath, Path("fonts/a.fnt"));
    EXPECT_EQ(back.m_alignment, 3u);
    EXPECT_EQ(back.m_paged, 1);
    ASSERT_EQ(back.m_pageTextIds.size(), 2u);
    EXPECT_EQ(back.m_pageTextIds[1], StringID("p2"));
    EXPECT_EQ(back.m_shadowColor, written.m_shadowColor);
    EXPECT_EQ(back.m_lineSpacing, 2.f);
    EXPECT_EQ(back.m_is2D, 0);
    // Defaults as written: the box mode (field 8) is 1 and the 2D word 1.
    UITextBox_Template defaults;
    EXPECT_GT(testsupport::writeRecord(defaults).size(), 40u);
    // A truncated record fails without crashing.
    testsupport::Bytes cut = testsupport::writeRecord(written);
    // Half the bytes end in the middle of the fields, so the reader runs out of data and has to
    // report it.
    cut.resize(cut.size() / 2);
    UITextBox_Template broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

// --- the simple text component ---------------------------------------------

class SimpleTextComponentTest : public UITextBoxTest {};

TEST_F(SimpleTextComponentTest, ConfiguresItsTextBoxOncePerActivation) {
    m_tpl.m_is2D = 0; // a world box keeps the size setData gives it
    Actor actor;
    actor.setScale(Vec2d(2.f, 3.f));
    UITextBox* b = box(actor);
    SimpleTextComponent_Template stpl;
    // Added after the text box, which it looks up on the same actor when it is activated.
    SimpleTextComponent* s = zoktest::addLoadedComponent<SimpleTextComponent>(actor, stpl);
    s->m_text = String("plain");
    s->m_textColor = Color(1.f, 0.f, 0.f, 1.f);
    s->Update(0.f);
    EXPECT_TRUE(b->getSourceTexts().empty()) << "nothing before the activation takes the box";
    s->onBecomeActive();
    EXPECT_EQ(s->getTextBox(), b);
    // The first update after the activation fills the box, and needsTextUpdate is false from then
    // on. Later updates leave the box alone until the next activation.
    s->Update(0.f);
    ASSERT_EQ(b->getSourceTexts().size(), 1u);
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "plain");
    // The colour word holds red in its top byte and alpha in its lowest, so opaque red is
    // 0xFF0000FF.
    EXPECT_EQ(b->getSourceTexts()[0].m_color, 0xFF0000FFu);
    EXPECT_EQ(b->getBoxWidth(), 400.f);
    EXPECT_EQ(b->getBoxHeight(), 300.f);
    EXPECT_EQ(b->getBoxPosition(), 1u);
    EXPECT_FALSE(s->needsTextUpdate());
    // A localised line wins; a width of 0 keeps the box's.
    s->m_lineId = LocalisationId(2);
    s->m_width = 0.f;
    s->m_centered = 0;
    // Activating again is what makes the changed fields count, since the earlier update had used
    // up the request.
    s->onBecomeActive();
    s->Update(0.f);
    EXPECT_EQ(narrow(b->getSourceTexts()[0].m_text), "World");
    EXPECT_EQ(b->getBoxWidth(), 400.f);
    // The position follows m_centered: 0 here, against 1 for the centred box above.
    EXPECT_EQ(b->getBoxPosition(), 0u);
    // EventActivate shows and hides the box.
    EventActivate off;
    off.m_activate = 0;
    // Sent to the text component, not to the box; the component passes the change on.
    s->onEvent(&off);
    EXPECT_FALSE(b->isVisible());
    EventActivate on;
    on.m_activate = 1;
    s->onEvent(&on);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(SimpleTextComponentTest, WithoutATextBoxItDoesNothing) {
    Actor actor;
    SimpleTextComponent_Template stpl;
    SimpleTextComponent* s = zoktest::addLoadedComponent<SimpleTextComponent>(actor, stpl);
    s->onBecomeActive();
    s->Update(0.f);
    EventActivate on;
    s->onEvent(&on);
    EXPECT_EQ(s->getTextBox(), nullptr);
    // The request stays open, as there was no box to fill. Each call above has to cope with the
    // null box pointer.
    EXPECT_TRUE(s->needsTextUpdate());
}

TEST_F(SimpleTextComponentTest, PlacedRecordOnlyWithSceneFlags) {
    SimpleTextComponent written;
    // With the default flags each of these four fields must survive the round trip. The checkpoint
    // write at the end gives an empty record for the same component, so none of them may be
    // expected back from a checkpoint.
    written.m_text = String("hi");
    written.m_lineId = LocalisationId(7);
    written.m_width = 10.f;
    written.m_centered = 0;
    SimpleTextComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(written)).failed);
    EXPECT_EQ(narrow(back.m_text), "hi");
    EXPECT_EQ(back.m_lineId, LocalisationId(7));
    EXPECT_EQ(back.m_width, 10.f);
    EXPECT_EQ(back.m_centered, 0);
    EXPECT_TRUE(testsupport::writeRecord(written, ESerializeFlag_CheckpointWrite).empty()) << "no checkpoint state";
}

} // namespace
