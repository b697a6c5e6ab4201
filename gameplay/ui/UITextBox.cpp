/*
 * Turns a list of source texts into a box of styled text, with spawned actors in place of some
 * tags, voice lines and optional pages. Callers change the source texts and raise request flags;
 * the next update serves the flags and substitutes the variables into a second list, which the
 * draw hands to the graphics adapter. Inline actors hold the box back: the rebuild and the 3D draw
 * wait until each of them has been seen active. From then on the update keeps them at the places
 * the layout wrote. Events or direct calls show and hide the box, and a paged one gives up a pad
 * environment bit while it is up.
 */
#include "gameplay/ui/UITextBox.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "core/math/AABB.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/display/Texture.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/SequenceEvents.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/UITextManager.h"

namespace ZOK {

namespace {

// The pad-position environment bit a paged box takes from the game's pad
// readers while it is up.
constexpr u32 TextBoxPadEnvironmentBit = 0x1u;
// The environment the box reads the A button in.
constexpr u32 TextBoxButtonEnvironment = 2;

// The lengths are compared first, so memcmp cannot read past the shorter text.
bool textBoxSameText(const String& a, const String& b) {
    return a.getLen() == b.getLen() && std::memcmp(a.cStr(), b.cStr(), size_t(a.getLen()) * sizeof(u16)) == 0;
}

// The first `unit` at or after `from`; len when none.
u32 textBoxFindUnit(const u16* s, u32 len, u32 from, u16 unit) {
    for (u32 i = from; i < len; ++i)
        if (s[i] == unit)
            return i;
    return len;
}

// The same over a long text, eight units at a time: each 64-bit word of
// four units is compared lane by lane with the unit (a lane is zero
// exactly where the unit is, with no carry between lanes), so the text
// between tags costs a fraction of a unit each.
u32 textBoxScanFor(const u16* s, u32 len, u32 from, u16 unit) {
    // Adding 0x7FFF to a lane's low 15 bits sets its top bit exactly when those bits are not all
    // zero, and the sum is at most 0xFFFE, so nothing carries into the next lane. Or-ing x in
    // covers a lane whose only set bit is the top one. After the inversion a matching lane reads
    // 0x8000 and any other reads 0.
    constexpr u64 Low15 = 0x7FFF7FFF7FFF7FFFull;
    const u64 pattern = 0x0001000100010001ull * unit;
    const auto zeroLanes = [&](const u16* at) {
        u64 word;
        // Copied with memcpy because the units need not be aligned for a 64-bit read.
        std::memcpy(&word, at, sizeof(word));
        const u64 x = word ^ pattern;
        return ~(((x & Low15) + Low15) | x | Low15);
    };
    // The first lane in memory order: the low lane on a little-endian host.
    const auto firstLane = [](u64 lanes) {
        // On a little-endian host a match in lane 2 alone gives 2 * 16 + 15 = 47 trailing zeros,
        // and 47 / 16 is 2. On a big-endian host the first unit sits in the top lane, so leading
        // zeros are counted instead: 32 / 16 is also 2.
        return u32(std::endian::native == std::endian::little ? std::countr_zero(lanes) : std::countl_zero(lanes)) /
               16u;
    };
    u32 i = from;
    // Runs only while eight units are left, so no word reaches past the end; the tail, or a text
    // shorter than eight units, goes to the plain search.
    for (; i + 8 <= len; i += 8) {
        const u64 a = zeroLanes(s + i);
        const u64 b = zeroLanes(s + i + 4);
        if (a)
            return i + firstLane(a);
        if (b)
            return i + 4 + firstLane(b);
    }
    return textBoxFindUnit(s, len, i, unit);
}

// The first position at or after `from` where `tag` (of tagLen characters)
// starts; len when none.
u32 textBoxFind(const u16* s, u32 len, u32 from, const char* tag, u32 tagLen) {
    const u16 first = u16(u8(tag[0]));
    // The bound keeps the inner comparison inside the text: with 10 units and a 7-unit tag the
    // last start tried is 3. A scan that finds nothing returns len, which fails the bound too.
    // After a partial match the scan goes on one unit later, so the tag in "[[var:" is still found
    // at the second bracket.
    for (u32 i = textBoxScanFor(s, len, from, first); i + tagLen <= len; i = textBoxScanFor(s, len, i + 1, first)) {
        u32 k = 1;
        while (k < tagLen && s[i + k] == u16(u8(tag[k])))
            ++k;
        if (k == tagLen)
            return i;
    }
    return len;
}

String8 textBoxNarrow(const u16* s, u32 from, u32 to) {
    String8 out;
    for (u32 i = from; i < to; ++i)
        out += char(s[i] < 0x80 ? s[i] : '?');
    return out;
}

// "[var:"
constexpr u32 TextBoxVarTagLength = 5;

// The StringID of the tag name s[from, to), each unit narrowed as
// textBoxNarrow does (a unit above 0x7F hashes as '?').
StringID textBoxNameId(const u16* s, u32 from, u32 to) {
    char name[64];
    const u32 n = to - from;
    // A name of up to 64 units is hashed from the stack with its length given, so it needs no
    // terminator; a longer one goes through a String8.
    if (n > sizeof(name))
        return StringID(textBoxNarrow(s, from, to).cStr());
    for (u32 i = 0; i < n; ++i)
        name[i] = char(s[from + i] < 0x80 ? s[from + i] : '?');
    return StringID(name, n);
}

bool textBoxSameUnits(const u16* a, const u16* b, u32 count) {
    for (u32 i = 0; i < count; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The units of a text being built, in one block that doubles when full:
// each piece is copied once, and the text is made from it at the end.
class TextBoxUnits {
public:
    // If this first allocation fails the block stays null, and later appends are ignored.
    explicit TextBoxUnits(u32 capacity) { grow(capacity); }
    ~TextBoxUnits() { Memory::free(m_units); }
    // The object owns its raw block, so a copied object would free it a second time.
    TextBoxUnits(const TextBoxUnits&) = delete;
    TextBoxUnits& operator=(const TextBoxUnits&) = delete;

    void append(const u16* units, u32 count) {
        if (u16* to = room(count))
            std::memcpy(to, units, size_t(count) * sizeof(u16));
    }
    // The bytes widened without sign, as String(const char*) widens them.
    void appendWidened(const String8& bytes) {
        const u32 count = bytes.getLen();
        // Read as u8 so that a byte such as 0xE9 becomes 0x00E9 and not 0xFFE9 where char is
        // signed.
        const u8* from = reinterpret_cast<const u8*>(bytes.cStr());
        if (u16* to = room(count))
            for (u32 i = 0; i < count; ++i)
                to[i] = u16(from[i]);
    }
    // Without a block the target text keeps what it had.
    void setInto(String& text) const {
        if (m_units)
            text.setText(m_units, m_size);
    }

private:
    // Room for count more units (null when no memory could be had: the
    // piece is dropped).
    u16* room(u32 count) {
        if (!m_units)
            return nullptr;
        // The capacity at least doubles: with capacity 10 and size 8, 5 more units give 20, while
        // 30 more give exactly 38.
        if (m_size + count > m_capacity && !grow(m_size + count > 2 * m_capacity ? m_size + count : 2 * m_capacity))
            return nullptr;
        u16* at = m_units + m_size;
        m_size += count;
        return at;
    }
    bool grow(u32 capacity) {
        u16* units = static_cast<u16*>(
            Memory::mallocCategory(size_t(capacity ? capacity : 1) * sizeof(u16), MemoryId::mId_Default));
        // The old block is let go only once the new one exists, so a failed growth keeps
        // everything built so far.
        if (!units)
            return false;
        if (m_units) {
            std::memcpy(units, m_units, size_t(m_size) * sizeof(u16));
            Memory::free(m_units);
        }
        m_units = units;
        m_capacity = capacity;
        return true;
    }

    u16* m_units = nullptr;
    u32 m_size = 0;
    u32 m_capacity = 0;
};

// The variables a text names, looked up once per name: a text repeats
// few names many times, and comparing a short name is cheaper than hashing
// it and searching the table. The last few names are kept.
class TextBoxVariableCache {
public:
    // The entries hold pointers into the parsed text and to the values the manager returned, so a
    // cache serves one parse and must not outlive it.
    explicit TextBoxVariableCache(const UITextManager* ui) : m_ui(ui) {}
    const String8* find(const u16* name, u32 length) {
        for (u32 i = 0; i < m_count; ++i) {
            const Entry& e = m_entries[i];
            if (e.length == length && textBoxSameUnits(e.name, name, length))
                return e.value;
        }
        // A name without a variable is kept as well, with a null value, so repeating it costs no
        // second search while it holds a slot.
        const String8* value = m_ui ? m_ui->findVariable(textBoxNameId(name, 0, length)) : nullptr;
        Entry& e = m_entries[m_next];
        e = {name, length, value};
        // The slots are reused as a ring: a fifth name overwrites the first, however recently that
        // one was used.
        m_next = (m_next + 1) % Entries;
        m_count = m_count < Entries ? m_count + 1 : Entries;
        return value;
    }

private:
    static constexpr u32 Entries = 4;
    struct Entry {
        const u16* name; // in the text being parsed
        u32 length;
        const String8* value;
    };
    const UITextManager* m_ui;
    Entry m_entries[Entries] = {};
    u32 m_count = 0;
    u32 m_next = 0;
};

// The record's fields into the box's text, but not its inline-actor
// entries: the text's own entries name the actors the box spawned for it,
// which the next tag scan destroys (a record's list would drop them
// unseen).
void textBoxCopyKeepingActors(TextInfo& into, const TextInfo& from) {
    into.m_friendly = from.m_friendly;
    into.m_text = from.m_text;
    into.m_lineId = from.m_lineId;
    into.m_color = from.m_color;
    into.m_size = from.m_size;
    into.m_id = from.m_id;
}

// The same without the text: the box's text stays (the same line id).
void textBoxCopyKeepingText(TextInfo& into, const TextInfo& from) {
    // The inline-actor entries are left alone too, and with them the sizes and places already
    // written there.
    into.m_friendly = from.m_friendly;
    into.m_lineId = from.m_lineId;
    into.m_color = from.m_color;
    into.m_size = from.m_size;
    into.m_id = from.m_id;
}

// An invalid id or an absent manager gives an empty text, so callers need no test of their own.
String textBoxLocalised(const LocalisationId& id) {
    if (!id.isValid())
        return String();
    if (LocalisationManager* texts = LocalisationManager::instance())
        return texts->getText(id);
    return String();
}

} // namespace

UITextBox::UITextBox() {}

UITextBox::~UITextBox() {}

// Either the actor or the template can make the box 2D. needsDraw2D is the exact opposite of this
// result, so a box asks for one pass and not for both.
bool UITextBox::needsDraw() const {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    const bool is2D = (m_actor && m_actor->is2D()) || (tpl && tpl->m_is2D);
    return !is2D;
}

bool UITextBox::needsDraw2D() const { return !needsDraw(); }

void UITextBox::onActorLoaded(Pickable::HotReloadType) {
    // The template's type is checked here; the other methods cast it statically and test only for
    // null.
    const UITextBox_Template* tpl = DynamicCast<UITextBox_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventWaitForActor::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSequenceActorActivate::GetClassCRCStatic(), this);
    // Loading can run again on a reload, so the lists are emptied first; otherwise the pages and
    // their texts would be added twice.
    m_sourceTexts.clear();
    m_displayTexts.clear();
    m_pages.clear();
    m_owner = m_actor->getRef();
    for (u32 i = 0; i < tpl->m_pageTextIds.size(); ++i) {
        BlockData page;
        page.m_friendly = tpl->m_pageTextIds[i];
        m_pages.push_back(page);
    }
    m_alignment = tpl->m_alignment;
    m_centerVertically = tpl->m_centerVertically;
    m_textSize = tpl->m_textSize;
    m_boxPosition = tpl->m_boxPosition;
    if (!tpl->m_fontPath.isEmpty())
        if (GFXAdapter* gfx = GFXAdapter::instance())
            m_font = gfx->loadFont(tpl->m_fontPath);
    // The pages must exist before their texts are fetched. The highest size among the fetched
    // texts then replaces the template's size, which stands when there are none.
    fillTextTab();
    if (!m_sourceTexts.empty())
        m_textSize = UITextManager::getHighestSize(m_sourceTexts);
    // Read before the offsets and scaleBox below, since all of them multiply by this scale.
    if (const UITextManager* ui = UITextManager::instance())
        m_textScale = ui->getTextScale();
    m_backgroundOffset = tpl->m_backgroundOffset * m_textScale;
    m_extraOffset = tpl->m_extraOffset * m_textScale;
    scaleBox(0);
    if (!tpl->m_backgroundTexturePath.isEmpty())
        m_backgroundTexture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_backgroundTexturePath);
    m_shadowColor = tpl->m_shadowColor.getAsU32();
    m_shadowOffset = tpl->m_shadowOffset;
    m_lineSpacing = tpl->m_lineSpacing;
    // The source texts as they are, so a box with nothing to substitute
    // draws from its first frame; the update rebuilds on request.
    m_rebuildRequest = 1;
}

void UITextBox::fillTextTab() {
    const UITextManager* ui = UITextManager::instance();
    for (BlockData& page : m_pages) {
        if (!ui || !ui->areTextsReady())
            continue;
        // Each page remembers where its records begin in the one flat list: pages of two and three
        // records start at 0 and 2. pageRange relies on the pages being filled in this order.
        page.m_firstIndex = u32(m_sourceTexts.size());
        // The cursor carries the search position from one call to the next, so each page starts
        // with a fresh one.
        u32 cursor = 0;
        TextInfo record;
        while (ui->getTextByFriendly(page.m_friendly, record, cursor))
            m_sourceTexts.push_back(record);
    }
    m_textsChanged = 1;
}

// The argument matters only for a 3D template: 0 derives the size from the template again, and 1
// leaves the size a caller may have given. With a 2D template the size is worked out anew on each
// call, so it follows the window and the actor's scale.
void UITextBox::scaleBox(int keep) {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (!tpl)
        return;
    if (tpl->m_is2D) {
        int w = 0, h = 0;
        if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
            system->getWindowSize(w, h);
        Vec2d scale(1.f, 1.f);
        if (m_actor && !m_actor->is2D())
            scale = m_actor->getScale();
        // Template sizes refer to a screen of 1280 by 720: a width of 400 in a window 1920 wide
        // becomes 400 * 1920 / 1280 = 600. Without a system adapter the window counts as 0 by 0,
        // and so does the box.
        m_boxWidth = tpl->m_boxWidth * scale.x * f32(w) / 1280.f;
        m_boxHeight = tpl->m_boxHeight * scale.y * f32(h) / 720.f;
    } else if (!keep) {
        m_boxHeight = tpl->m_boxHeight * m_textScale;
        // The width follows from the height to keep the template's proportions: 400 by 100 at a
        // text scale of 1.5 gives a height of 150 and a width of 600. The zero test avoids a
        // division by a template height of 0.
        m_boxWidth = m_boxHeight == 0.f ? 0.f : m_boxHeight * tpl->m_boxWidth / tpl->m_boxHeight;
    }
}

// A reference that no longer resolves to an actor is skipped, so a list holding destroyed actors
// can still be shown or hidden.
void UITextBox::sendShow(const ObjectRef& ref, f32 alpha) const {
    Actor* actor = ActorRef(ref).getActor();
    if (!actor)
        return;
    EventShow show(alpha, 0.f);
    actor->onEvent(&show);
}

void UITextBox::showActors(int show) {
    for (const ActorInfo& info : m_inlineActors)
        sendShow(info.m_actor, show ? 1.f : 0.f);
}

void UITextBox::addTextFromLineId(const LocalisationId& id, const Color& color) {
    TextInfo record;
    record.m_lineId = id;
    record.m_color = color.getAsU32();
    record.m_size = m_textSize;
    record.m_text = textBoxLocalised(id);
    const String text = record.m_text;
    // Scanned before the record is copied into the list, so that the stored copy carries the
    // entries of the actors spawned for it.
    parseActorTag(record, text, 0);
    if (!m_inlineActors.empty())
        showActors(0);
    m_sourceTexts.push_back(record);
    m_textsChanged = 1;
    m_rebuildRequest = m_stopAudioRequest = m_startAudioRequest = 1;
}

void UITextBox::addTextFromStr(const TextInfo& text) {
    m_sourceTexts.push_back(text);
    // This reference stays valid to the end because nothing below adds to m_sourceTexts.
    TextInfo& copy = m_sourceTexts.back();
    // A text given together with an id wins; the localised text only fills an empty one.
    if (copy.m_lineId.isValid() && copy.m_text.isEmpty())
        copy.m_text = textBoxLocalised(copy.m_lineId);
    const String source = copy.m_text;
    parseActorTag(copy, source, 0);
    if (!m_inlineActors.empty())
        showActors(0);
    m_textsChanged = 1;
    m_rebuildRequest = 1;
}

void UITextBox::setTextAt(const TextInfo& text, u32 index) {
    if (index >= m_sourceTexts.size())
        return;
    TextInfo& e = m_sourceTexts[index];
    bool changed = false;
    // With a valid line id the text comes from the localisation, and only when the id differs from
    // the stored one; the caller's m_text is not used. Without one the given text itself is
    // compared. A text found unchanged keeps its inline actors and its running voice line, except
    // right after activation.
    if (text.m_lineId.isValid()) {
        if (!(e.m_lineId == text.m_lineId)) {
            textBoxCopyKeepingActors(e, text);
            e.m_text = textBoxLocalised(text.m_lineId);
            changed = true;
        } else {
            textBoxCopyKeepingText(e, text);
        }
    } else {
        if (!textBoxSameText(e.m_text, text.m_text)) {
            e.m_text = text.m_text;
            changed = true;
        }
        e.m_friendly = text.m_friendly;
        e.m_lineId = text.m_lineId;
        e.m_size = text.m_size;
    }
    e.m_color = text.m_color;
    // The scan destroys the entry's old actors and spawns new ones, so it is limited to a changed
    // text or a fresh activation; running it on each call would respawn them each time.
    if (changed || m_justActivated) {
        const String source = e.m_text;
        parseActorTag(e, source, 0);
        if (!e.m_actors.empty() && !m_inlineActors.empty())
            showActors(0);
        m_stopAudioRequest = m_startAudioRequest = 1;
        m_textsChanged = 1;
    }
    // Requested even when only the colour or size is new; refreshDisplayTexts then copies those
    // fields without substituting again.
    m_rebuildRequest = 1;
}

// The menu text calls this on each update, so the text is marked as changed only when its id or
// its units differ. A width or height of 0 or less keeps the current size, and 0xFFFFFFFF as font
// or alignment keeps the current setting.
void UITextBox::setData(const Vec3d& pos, f32 textSize, const TextInfo& text, f32 width, f32 height, i32 depthRank,
                        const Vec2d& uvStart, const Vec2d& uvEnd, u32 backgroundColor, i32 background,
                        const BoxPosition& boxPosition, const Vec2d& shadowOffset, u32 shadowColor, f32 lineSpacing,
                        const ResourceID& backgroundTexture, u32 font, u32 alignment, u32 centerVertically) {
    if (m_actor)
        m_actor->setPos(pos);
    // The box holds exactly one text from here on; further entries added earlier are dropped.
    m_sourceTexts.resize(1);
    TextInfo& e = m_sourceTexts[0];
    if (text.m_lineId.isValid()) {
        if (!(e.m_lineId == text.m_lineId)) {
            // The copy goes first because it also brings the caller's m_text, which the localised
            // text must replace.
            textBoxCopyKeepingActors(e, text);
            e.m_text = textBoxLocalised(text.m_lineId);
            m_textsChanged = 1;
        } else {
            textBoxCopyKeepingText(e, text);
        }
    } else {
        // Compared before the copy, which makes both texts equal.
        if (!textBoxSameText(e.m_text, text.m_text))
            m_textsChanged = 1;
        textBoxCopyKeepingActors(e, text);
    }
    m_textSize = textSize;
    m_visible = 1;
    if (width > 0.f)
        m_boxWidth = width;
    if (height > 0.f)
        m_boxHeight = height;
    m_boxPosition = boxPosition;
    m_depthRank = depthRank;
    m_uvStart = uvStart;
    m_uvEnd = uvEnd;
    m_backgroundColor = backgroundColor;
    m_background = background;
    m_shadowOffset = shadowOffset;
    m_shadowColor = shadowColor;
    m_lineSpacing = lineSpacing;
    m_backgroundTexture = backgroundTexture;
    if (font != 0xFFFFFFFFu)
        m_font = font;
    if (alignment != 0xFFFFFFFFu)
        m_alignment = alignment;
    m_centerVertically = centerVertically;
    m_rebuildRequest = m_stopAudioRequest = 1;
}

String UITextBox::parseVariableTag(const String& text) {
    const u16* s = text.cStr();
    const u32 len = text.getLen();
    u32 start = textBoxFind(s, len, 0, "[var:", TextBoxVarTagLength);
    // A text without a variable tag returns before any buffer is allocated.
    if (start == len)
        return text;
    const UITextManager* ui = UITextManager::instance();
    // One pass: the text between tags and each value go in as spans, and
    // the scan goes on after each tag's "]" (a value is never scanned).
    TextBoxUnits out(len + len / 4);
    TextBoxVariableCache values(ui);
    u32 from = 0;
    while (start < len) {
        // In "Hi [var:name]!" the tag starts at 3, the name at 8, and the closing bracket is at
        // 12. "Hi " is appended, then the value, and the scan goes on from 13, so a value of "Bob"
        // gives "Hi Bob!".
        const u32 name = start + TextBoxVarTagLength;
        const u32 close = textBoxFindUnit(s, len, name, u16(']'));
        if (close == len)
            break; // unterminated: the rest stays as it is
        out.append(s + from, start - from);
        // An unknown variable adds nothing, so its tag vanishes from the text.
        if (const String8* value = values.find(s + name, close - name))
            out.appendWidened(*value);
        from = close + 1;
        start = textBoxFind(s, len, from, "[var:", TextBoxVarTagLength);
    }
    // Adds what follows the last replaced tag, including an unterminated one.
    out.append(s + from, len - from);
    String result;
    out.setInto(result);
    return result;
}

void UITextBox::parseActorTag(TextInfo& text, const String& source, int continuing) {
    // A fresh scan first destroys the actors this record spawned before and takes them off the
    // box's own list. With continuing set the old ones stay and new ones are added to them.
    if (!continuing && !text.m_actors.empty()) {
        for (const TextActorInfo& entry : text.m_actors) {
            if (Actor* actor = ActorRef(entry.m_actor).getActor())
                actor->requestDestruction();
            for (u32 i = 0; i < m_inlineActors.size(); ++i)
                if (m_inlineActors[i].m_actor == entry.m_actor) {
                    m_inlineActors.erase(m_inlineActors.begin() + i);
                    // The erase has shifted the elements, so the loop must end here; an actor is
                    // listed only once anyway.
                    break;
                }
        }
        text.m_actors.clear();
    }
    // Every tag in text order; a failed spawn leaves no entry.
    const u16* s = source.cStr();
    const u32 len = source.getLen();
    u32 from = 0;
    while (from < len) {
        const u32 start = textBoxFind(s, len, from, "[actor:", 7);
        if (start == len)
            return;
        const u32 close = textBoxFindUnit(s, len, start, u16(']'));
        // With no closing bracket after this tag, no later tag can be closed either, so the scan
        // ends.
        if (close == len)
            return;
        // Moved past the tag before the tests below, so a skipped or failed tag is not found again
        // in an endless loop.
        from = close + 1;
        if (!m_actor)
            continue;
        const String8 path = textBoxNarrow(s, start + 7, close);
        ActorsManager* actors = ActorsManager::instance();
        Actor* spawned = actors
                             ? actors->spawnActor(m_actor->getPos(), m_actor->getScene(), Path(path.cStr()), 1, nullptr)
                             : nullptr;
        if (!spawned)
            continue;
        spawned->setAngle(m_actor->getAngle());
        spawned->setActorFlag(Actor::ActorFlag_Spawned, true);
        ActorInfo info;
        info.m_actor = spawned->getRef();
        info.m_path = path;
        m_inlineActors.push_back(info);
        TextActorInfo entry;
        entry.m_path = path;
        entry.m_position = m_actor->getPos();
        entry.m_actor = spawned->getRef();
        text.m_actors.push_back(entry);
        // The new actor may not be active yet, so the box goes back to waiting, and
        // updateReadyToDraw runs again until it is.
        m_ready = 0;
        // Hidden until the box is ready.
        sendShow(info.m_actor, 0.f);
    }
}

u32 UITextBox::calculateNumOfCharactersFromStr(const String& text) {
    u32 count = 0;
    bool inTag = false;
    for (u32 i = 0; i < text.getLen(); ++i) {
        const u16 c = text.cStr()[i];
        if (c == u16('['))
            inTag = true;
        else if (c == u16(']') && inTag)
            inTag = false;
        if (!inTag)
            ++count;
    }
    return count;
}

u32 UITextBox::calculateNumOfCharactersFromLoc(const LocalisationId& id) {
    return calculateNumOfCharactersFromStr(textBoxLocalised(id));
}

void UITextBox::updateVariables() {
    const UITextManager* ui = UITextManager::instance();
    // Storing the version and clearing the flag here is what lets refreshDisplayTexts skip the
    // substitution until a text or a variable changes.
    m_builtVariablesVersion = ui ? ui->getVariablesVersion() : 0;
    m_textsChanged = 0;
    m_displayTexts.clear();
    for (const TextInfo& source : m_sourceTexts) {
        // The copy brings the source's actor entries with the sizes stored in them. Those entries
        // come from tags in the source text alone, because the actor scan does not see substituted
        // values.
        m_displayTexts.push_back(source);
        m_displayTexts.back().m_text = parseVariableTag(source.m_text);
    }
}

void UITextBox::refreshDisplayTexts() {
    const UITextManager* ui = UITextManager::instance();
    const u32 version = ui ? ui->getVariablesVersion() : 0;
    // The size test also catches entries added or dropped without the flag, and it ensures that
    // the loop below can index both lists alike.
    if (m_textsChanged || version != m_builtVariablesVersion || m_displayTexts.size() != m_sourceTexts.size()) {
        updateVariables();
        return;
    }
    // Neither a text nor a variable changed: the substituted texts and the
    // places the layout wrote stand; the other fields follow the sources.
    for (u32 i = 0; i < m_sourceTexts.size(); ++i)
        textBoxCopyKeepingText(m_displayTexts[i], m_sourceTexts[i]);
}

void UITextBox::updateReadyToDraw() {
    // Ready is assumed until an actor proves otherwise, so a box without inline actors is ready at
    // once.
    m_ready = 1;
    for (const ActorInfo& info : m_inlineActors) {
        Actor* actor = ActorRef(info.m_actor).getActor();
        if (!actor || !actor->isActive()) {
            m_ready = 0;
            return;
        }
        const Vec2d p(actor->getPos().x, actor->getPos().y);
        const AABB& local = actor->getRelativeAABB();
        const Vec2d min = local.getMin() + p, max = local.getMax() + p;
        // An empty bounding box gives no size to store, so the entry keeps the one it had.
        if (min.x == max.x && min.y == max.y)
            continue;
        const Vec2d size = max - min;
        // Written into both lists, because a rebuild copies the sources over the display texts and
        // would lose a size kept only there.
        for (Vector<TextInfo>* list : {&m_displayTexts, &m_sourceTexts})
            for (TextInfo& text : *list)
                for (TextActorInfo& entry : text.m_actors)
                    if (entry.m_actor == info.m_actor)
                        entry.m_size = size;
    }
    if (m_ready && m_visible && !m_inlineActors.empty())
        showActors(1);
}

void UITextBox::updateActors() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (!m_actor || !tpl)
        return;
    const Vec2d initial = m_actor->getWorldInitialScale();
    const Vec2d& now = m_actor->getScale();
    // The inline actors follow the growth of the box's actor since it was placed: an initial scale
    // of 2 and a present one of 3 give 1.5, so an inline actor with an initial scale of 0.5 gets
    // 0.75. An initial scale of 0 gives a ratio of 1 instead of a division by zero.
    const Vec2d ratio(initial.x != 0.f ? now.x / initial.x : 1.f, initial.y != 0.f ? now.y / initial.y : 1.f);
    for (TextInfo& text : m_displayTexts)
        for (TextActorInfo& entry : text.m_actors)
            for (const ActorInfo& info : m_inlineActors) {
                if (!(info.m_path == entry.m_path))
                    continue;
                if (Actor* actor = ActorRef(info.m_actor).getActor()) {
                    // Only the depth is set here; x and y are the place the text layout wrote into
                    // the entry.
                    entry.m_position.z = m_actor->getPos().z + tpl->m_actorDepthOffset;
                    actor->setPos(entry.m_position);
                    const Vec2d own = actor->getWorldInitialScale();
                    actor->setScale(Vec2d(own.x * ratio.x, own.y * ratio.y));
                }
                break;
            }
}

void UITextBox::stopAudio() {
    MusicManager* music = MusicManager::instance();
    for (u32 i = 0; i < m_playingDialogs.size(); ++i)
        if (music) {
            // launchAudio adds each line to the manager before playing it, so a stopped line is
            // also removed there.
            music->stop(m_playingDialogs[i], 0.f);
            music->removeMusic(m_playingDialogs[i]);
        }
    m_playingDialogs.clear();
    m_stopAudioRequest = 0;
}

void UITextBox::launchAudio() {
    LocalisationManager* texts = LocalisationManager::instance();
    MusicManager* music = MusicManager::instance();
    if (!texts || !music)
        return;
    for (const TextInfo& text : m_sourceTexts) {
        if (!text.m_lineId.isValid())
            continue;
        const Path path = texts->getAudioPath(text.m_lineId);
        if (path.isEmpty())
            continue;
        const f32 decibels = texts->getAudioVolume(text.m_lineId);
        // The id's number serves as the music name, by which stopAudio and isDialogPlaying find
        // the line again.
        const StringID name(text.m_lineId.getId());
        music->addMusic(name, path, StringID(VoiceBus));
        // Decibels become a linear factor through 10^(dB / 20): 0 dB gives 1, -6 dB about 0.5 and
        // -20 dB 0.1.
        music->play(name, 0.f, std::pow(10.f, 0.05f * decibels), 0);
        m_playingDialogs.push_back(name);
    }
}

bool UITextBox::isDialogPlaying() const {
    const MusicManager* music = MusicManager::instance();
    if (!music)
        return false;
    for (u32 i = 0; i < m_playingDialogs.size(); ++i)
        if (music->isMusicPlaying(m_playingDialogs[i]))
            return true;
    return false;
}

void UITextBox::Update(f32) {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (!tpl)
        return;
    // When updateReadyToDraw succeeds, the rebuild below can follow in the same update, while the
    // actors are moved from the next update on.
    if (m_ready)
        updateActors();
    else
        updateReadyToDraw();
    // Stopping comes before starting: a new text can raise both requests, and the other order
    // would cut off the line just started.
    if (m_stopAudioRequest)
        stopAudio();
    if (m_startAudioRequest) {
        launchAudio();
        m_startAudioRequest = 0;
    }
    // A hidden or waiting box keeps its request, so changes made meanwhile are built once it is
    // both ready and visible.
    if (m_rebuildRequest && m_ready && m_visible) {
        refreshDisplayTexts();
        m_rebuildRequest = 0;
    } else if (MusicManager* music = MusicManager::instance()) {
        // Lines still playing move to the front and finished ones leave the manager: of A, B and C
        // with B finished, A and C remain and kept is 2. The surplus at the end is then popped.
        u32 kept = 0;
        for (u32 i = 0; i < m_playingDialogs.size(); ++i) {
            if (music->isMusicPlaying(m_playingDialogs[i]))
                m_playingDialogs[kept++] = m_playingDialogs[i];
            else
                music->removeMusic(m_playingDialogs[i]);
        }
        while (m_playingDialogs.size() > kept)
            m_playingDialogs.pop_back();
    }
    scaleBox(1);
    const UITextManager* ui = UITextManager::instance();
    if (ui && (ui->needsRefresh() || m_boxWidth == 0.f)) {
        m_textScale = ui->getTextScale();
        m_backgroundOffset = tpl->m_backgroundOffset * m_textScale;
        m_extraOffset = tpl->m_extraOffset * m_textScale;
    }
    updateAABB();
    if (tpl->m_paged && m_visible)
        if (const InputAdapter* input = InputAdapter::instance()) {
            InputAdapter::PressStatus buttons[32];
            input->getGamePadButtons(TextBoxButtonEnvironment, 0, buttons, 32);
            // Only the press itself counts, not a held button, so one press turns one page.
            if (buttons[0] == InputAdapter::PressStatus_JustPressed)
                changePage();
        }
    // Cleared last, so a setTextAt call made between the activation and the end of this update
    // still rescans its tags.
    m_justActivated = 0;
}

void UITextBox::changePage() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    // With three pages the index runs 0, 1, 2; the next press closes the box and resets the index
    // for the next showing. A box without pages closes on the first press.
    ++m_currentPage;
    if (m_currentPage < m_pages.size())
        return;
    m_visible = 0;
    m_currentPage = 0;
    InputAdapter* input = InputAdapter::instance();
    // Sets again the bit that show cleared, whether or not an actor is waiting.
    if (input)
        input->setInputEnvironmentBits(TextBoxPadEnvironmentBit);
    Actor* waiting = ActorRef(m_waitingActor).getActor();
    if (!waiting)
        return;
    if (tpl && tpl->m_paged && input)
        input->setInputEnvironmentBits(TextBoxPadEnvironmentBit);
    showActors(0);
    m_visible = 0;
    m_stopAudioRequest = 1;
    if (m_actor)
        m_actor->disable();
    // Sent last, so that a receiver which acts on the box at once finds it already hidden.
    EventEndWait end;
    waiting->onEvent(&end);
}

void UITextBox::show() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (tpl && tpl->m_paged)
        if (InputAdapter* input = InputAdapter::instance())
            input->clearInputEnvironmentBits(TextBoxPadEnvironmentBit);
    // While the box is not ready its actors stay hidden; updateReadyToDraw shows them later
    // because m_visible is set below.
    if (m_ready)
        showActors(1);
    m_visible = 1;
}

void UITextBox::hide() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (tpl && tpl->m_paged)
        if (InputAdapter* input = InputAdapter::instance())
            input->setInputEnvironmentBits(TextBoxPadEnvironmentBit);
    showActors(0);
    m_visible = 0;
    m_stopAudioRequest = 1;
}

void UITextBox::onBecomeActive() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    // A box can be activated while already visible, without passing through show, so the pad bit
    // and the inline actors are handled here as well.
    if (m_visible) {
        if (tpl && tpl->m_paged)
            if (InputAdapter* input = InputAdapter::instance())
                input->clearInputEnvironmentBits(TextBoxPadEnvironmentBit);
        if (m_ready && !m_inlineActors.empty())
            showActors(1);
    }
    m_justActivated = 1;
    m_startAudioRequest = 1;
}

void UITextBox::onBecomeInactive() {
    showActors(0);
    // Called directly instead of raising the request, so the voice ends without waiting for
    // another update.
    stopAudio();
}

// The box spawned the inline actors, so it also has to destroy them when its components go.
void UITextBox::onActorClearComponents() {
    for (const ActorInfo& info : m_inlineActors)
        if (Actor* actor = ActorRef(info.m_actor).getActor())
            actor->requestDestruction();
    m_inlineActors.clear();
    stopAudio();
}

void UITextBox::onEvent(Event* event) {
    if (!event)
        return;
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated)
            show();
        else
            hide();
    } else if (EventWaitForActor* wait = DynamicCast<EventWaitForActor>(event)) {
        // Kept as a reference and resolved again in changePage, which tells this actor that the
        // wait is over once the last page is done.
        m_waitingActor = wait->getSender();
        if (!m_visible)
            show();
    } else if (EventSequenceActorActivate* activate = DynamicCast<EventSequenceActorActivate>(event)) {
        if (activate->m_active)
            show();
        else
            hide();
    }
}

// In 2D y grows downwards, so a top-left box reaches from pos.y to pos.y + h. For any other
// position value a and b are left untouched, so the caller must initialise them.
void UITextBox::getBoxBounds2D(const Vec3d& pos, Vec2d& a, Vec2d& b) const {
    const f32 w = m_boxWidth, h = m_boxHeight;
    switch (m_boxPosition) {
    case BoxPosition_TopLeft:
        a = Vec2d(pos.x, pos.y);
        b = Vec2d(pos.x + w, pos.y + h);
        break;
    case BoxPosition_Center:
        a = Vec2d(pos.x - 0.5f * w, pos.y - 0.5f * h);
        b = Vec2d(pos.x + 0.5f * w, pos.y + 0.5f * h);
        break;
    case BoxPosition_LeftMiddle:
        a = Vec2d(pos.x, pos.y - 0.5f * h);
        b = Vec2d(pos.x + w, pos.y + 0.5f * h);
        break;
    default:
        break;
    }
}

// Here y grows upwards: at (10, 20) a top-left box of 4 by 6 spans (10, 14) to (14, 20). The two
// other positions match the 2D version, being symmetric in y.
void UITextBox::getBoxBounds3D(const Vec3d& pos, Vec2d& a, Vec2d& b) const {
    const f32 w = m_boxWidth, h = m_boxHeight;
    switch (m_boxPosition) {
    case BoxPosition_TopLeft:
        a = Vec2d(pos.x, pos.y - h);
        b = Vec2d(pos.x + w, pos.y);
        break;
    case BoxPosition_Center:
        a = Vec2d(pos.x - 0.5f * w, pos.y - 0.5f * h);
        b = Vec2d(pos.x + 0.5f * w, pos.y + 0.5f * h);
        break;
    case BoxPosition_LeftMiddle:
        a = Vec2d(pos.x, pos.y - 0.5f * h);
        b = Vec2d(pos.x + w, pos.y + 0.5f * h);
        break;
    default:
        break;
    }
}

void UITextBox::updateAABB() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (!m_actor || !tpl)
        return;
    Vec2d a(0.f, 0.f), b(0.f, 0.f);
    if (tpl->m_is2D || m_actor->is2D())
        getBoxBounds2D(m_actor->getPos(), a, b);
    else
        getBoxBounds3D(m_actor->getPos(), a, b);
    // A negative width or height, as a mirrored scale can give, swaps the corners, so they are
    // sorted before the box is made.
    const Vec2d min(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
    const Vec2d max(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
    m_actor->growRelativeAABBFromAbsolute(AABB(min, max));
}

void UITextBox::Draw() {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    if (!m_ready || !tpl || !m_actor)
        return;
    if (tpl->m_is2D) {
        Draw2D();
        return;
    }
    if (!m_visible || m_font == 0xFFFFFFFFu)
        return;
    // Drawing starts from the top-left corner. A centred box at y 10 with a height of 4 starts at
    // 12 here, but at 8 in Draw2D, where y grows downwards.
    Vec3d corner = m_actor->getPos();
    if (m_boxPosition == BoxPosition_Center) {
        corner.x -= 0.5f * m_boxWidth;
        corner.y += 0.5f * m_boxHeight;
    } else if (m_boxPosition == BoxPosition_LeftMiddle) {
        corner.y += 0.5f * m_boxHeight;
    }
    corner.z += tpl->m_textDepthOffset;
    drawFontAtPos(corner);
}

void UITextBox::Draw2D() {
    if (!m_visible || m_font == 0xFFFFFFFFu || !m_actor)
        return;
    Vec3d corner = m_actor->getPos();
    if (m_boxPosition == BoxPosition_Center) {
        corner.x -= 0.5f * m_boxWidth;
        corner.y -= 0.5f * m_boxHeight;
    } else if (m_boxPosition == BoxPosition_LeftMiddle) {
        corner.y -= 0.5f * m_boxHeight;
    }
    drawFontAtPos(corner);
}

// The range is half open: with pages starting at 0 and 2 and five texts, the first page draws [0,
// 2) and the second [2, 5). A box that is not paged gets an open end and so draws all its texts.
void UITextBox::pageRange(u32& first, u32& end) const {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    const u32 count = u32(m_displayTexts.size());
    if (!tpl || !tpl->m_paged) {
        first = 0;
        end = 0xFFFFFFFFu;
        return;
    }
    // A paged box without pages, or a page whose texts were never fetched,
    // draws nothing (an empty range).
    if (m_currentPage >= m_pages.size() || m_pages[m_currentPage].m_firstIndex == BlockData::NoIndex) {
        first = end = 0;
        return;
    }
    first = m_pages[m_currentPage].m_firstIndex;
    end = count;
    // The next page's start ends this one; without a valid next start the page runs to the end of
    // the list.
    if (m_currentPage + 1 < m_pages.size() && m_pages[m_currentPage + 1].m_firstIndex != BlockData::NoIndex)
        end = m_pages[m_currentPage + 1].m_firstIndex;
    // The indices were made from the source texts, and until a rebuild the display list can be
    // shorter, so both ends are clamped to it.
    if (first > count)
        first = count;
    if (end > count)
        end = count;
}

void UITextBox::drawFontAtPos(const Vec3d& corner) {
    const UITextBox_Template* tpl = static_cast<const UITextBox_Template*>(m_template);
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!tpl || !m_actor || !gfx || m_font >= gfx->getFonts().size())
        return;
    const bool is2D = tpl->m_is2D || m_actor->is2D();
    if (tpl->m_rotateWithActor)
        m_angle = m_actor->getAngle();
    // The actor's scale is taken when the template asks for it and the actor is not 2D, or
    // whenever the box has no scale of its own to keep; otherwise m_scale stands.
    if ((tpl->m_scaleWithActor && !m_actor->is2D()) || !m_keepOwnScale) {
        m_scale.x = m_actor->getScale().x;
        m_scale.y = m_actor->getScale().y;
    }
    // The call record is a member used again for each draw, so a field that is not set here
    // carries over its last value.
    FontCall& call = m_call;
    call.m_font = gfx->getFonts()[m_font];
    call.m_color = u32(m_alpha * 255.f);
    call.m_position = corner;
    // Left empty because the text comes through m_styles below.
    call.m_text.clearContent();
    call.m_writeMode = 0;
    call.m_writeOption = m_alignment;
    call.m_boxOption = m_centerVertically;
    call.m_append = 0;
    Resource* texture = m_backgroundTexture.getResource();
    // The type is tested before the static cast; an unresolved or different resource means no
    // texture.
    call.m_backgroundTexture =
        texture && texture->getType() == Resource::ResourceType_Texture ? static_cast<Texture*>(texture) : nullptr;
    call.m_backgroundUVStart = m_uvStart;
    call.m_backgroundUVEnd = m_uvEnd;
    call.m_backgroundColor = m_backgroundColor;
    call.m_size = m_textSize;
    call.m_boxWidth = m_boxWidth;
    call.m_boxHeight = m_boxHeight;
    call.m_boxVector1 = tpl->m_pivotOnActor ? m_actor->getPos() : corner;
    call.m_boxScalar = m_angle;
    call.m_boxVector2 = Vec3d(0.f, 0.f, 0.f);
    call.m_boxVector3 = m_scale;
    call.m_boxInt = 1;
    call.m_boxStyleSwitch = 1;
    call.m_screenSpace = is2D ? 1 : 0;
    call.m_fontSettingB = m_lineSpacing;
    call.m_layoutMode = i32(tpl->m_boxMode);
    // Passed by address, because the layout writes the inline actors' places into these texts and
    // updateActors reads them from there.
    call.m_styles = &m_displayTexts;
    pageRange(call.m_styleRangeStart, call.m_styleRangeEnd);
    call.m_boxMode = 1;
    call.m_multiLine = 0;
    call.m_backgroundOffset = m_backgroundOffset;
    call.m_backgroundMargin = m_textScale;
    // A valid texture reference turns the background on whatever setData asked for.
    call.m_background = m_backgroundTexture.isValid() ? 1 : m_background;
    call.m_final = i32(m_ready);
    call.m_shadowOffset = m_shadowOffset;
    call.m_shadowColor = m_shadowColor;
    gfx->drawTextWithStyle(&call, m_depthRank);
}

// --- template ------------------------------------------------------------------

void UITextBox_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of these calls is the stored format, so adding, dropping or moving one shifts each
    // field after it. That is why m_reservedInt has to keep its place as well.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fontPath);
    serializer->Serialize(nullptr, m_alignment);
    serializer->Serialize(nullptr, m_centerVertically);
    serializer->Serialize(nullptr, m_textSize);
    serializer->Serialize(nullptr, m_boxWidth);
    serializer->Serialize(nullptr, m_boxHeight);
    serializer->Serialize(nullptr, m_reservedInt);
    serializer->Serialize(nullptr, m_boxMode);
    serializer->Serialize(nullptr, m_paged);
    serializer->Serialize(nullptr, m_boxPosition);
    serializer->Serialize(nullptr, m_pageTextIds, flags);
    serializer->Serialize(nullptr, m_backgroundTexturePath);
    serializer->Serialize(nullptr, m_backgroundOffset);
    serializer->Serialize(nullptr, m_extraOffset);
    serializer->Serialize(nullptr, m_textDepthOffset);
    serializer->Serialize(nullptr, m_is2D);
    serializer->Serialize(nullptr, m_actorDepthOffset);
    serializer->Serialize(nullptr, m_pivotOnActor);
    serializer->Serialize(nullptr, m_scaleWithActor);
    serializer->Serialize(nullptr, m_rotateWithActor);
    serializer->Serialize(nullptr, m_shadowOffset);
    serializer->Serialize(nullptr, m_shadowColor);
    serializer->Serialize(nullptr, m_lineSpacing);
}

ActorComponent* UITextBox_Template::createComponent() const { return new (MemoryId::mId_ConfigTemplate) UITextBox(); }

} // namespace ZOK
