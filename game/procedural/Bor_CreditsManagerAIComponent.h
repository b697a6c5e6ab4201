#pragma once
// The end credits, played as a level: a scrolling breakable stack carries
// the credit lines as rows of one-cell letter blocks that the players can
// punch apart while the text moves. Each time the stack advances one row
// (its EventGeneric to its linked children, this actor among them), the
// next line is written at row 1 as letter blocks: centred (kinds 0 and 1)
// or two texts either side of an empty centre column (kind 2). After the
// last line has left the grid the logo shows for 5 s, then fades while the
// end target is triggered, and 25 s later the game returns to the world map.
//
// Links (tags): the stack 0xFE56F9CD, the picture shown only when every
// level is completed 0xB0C343C3, the logo 0x64D78BFE, the end target
// 0x51E9B93A.
//
// Bor_CreditsManagerAIComponent_Template's fields, after the game AI base's:
// the lines (each CreditsLine in an object group: kind, reserved, text,
// left text, right text), the letters' game material. The instance
// serialises nothing of its own.
//
// Letters: 'A' to 'Z' are glyphs 0 to 25, '-' 30, '&' 31, any other
// character (lowercase, digits, anything outside ASCII) 29; centred lines
// use the second glyph set (32 added). A, M, N, R and Y carry a reward.
// Letters outside the grid are dropped.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/string/String.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/procedural/Bor_BreakableStackRecords.h"

namespace ZOK {

class Bor_BreakableStackManagerAIComponent;
class LinkComponent;

struct CreditsLine {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    u32 m_kind = 0; // 0, 1: centred; 2: two columns; other: empty
    u32 m_reserved = 0;
    String m_text;
    String m_leftText;
    String m_rightText;
};

namespace SerializerDetail {
// Two words and three string lengths at least.
template <>
struct MinBytes<CreditsLine> {
    static constexpr u32 value = 20;
};
} // namespace SerializerDetail

class Bor_CreditsManagerAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_CreditsManagerAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_CreditsManagerAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_CreditsManagerAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Vector<CreditsLine> m_lines;
    Path m_gameMaterialPath;
};

class Bor_CreditsManagerAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_CreditsManagerAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_CreditsManagerAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 StackTag = 0xFE56F9CDu;
    static constexpr u32 CompletionPictureTag = 0xB0C343C3u;
    static constexpr u32 LogoTag = 0x64D78BFEu;
    static constexpr u32 EndTargetTag = 0x51E9B93Au;
    static constexpr u32 LineRow = 1;
    static constexpr f32 LogoTime = 5.f;
    static constexpr f32 LeaveTime = 25.f;
    static constexpr f32 LogoFade = 0.25f;
    static constexpr u32 CentredGlyphSet = 32;
    static constexpr u32 OtherGlyph = 29;
    static const u32 LetterFx[FxData::Count];
    static const u32 CentredFragments[3];
    static const u32 TwoColumnFragments[3];

    Bor_CreditsManagerAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    const Bor_CreditsManagerAIComponent_Template* getCreditsTemplate() const;

    void init();
    void newLine();
    // Whether the last line has left the grid (signed: no wrap for short
    // credits).
    static bool isPastTheEnd(u32 lineIndex, u32 gridHeight, u32 lineCount);
    // The glyph of a character in a line of that kind.
    static u32 glyphOf(u16 c, u32 kind);
    static bool isRewarded(u16 c);
    // One letter per character from col on; a space leaves a cell empty.
    void parseChar(const String& text, u32 kind, u32 row, i32 col, Bor_BreakableStackManagerAIComponent& stack);
    void addBlock(u16 c, u32 kind, u32 row, u32 col, Bor_BreakableStackManagerAIComponent& stack);
    void displayLogo(int show);
    void onEndCredits();

    Bor_BreakableStackManagerAIComponent* getStack() const;
    u32 getLineIndex() const { return m_lineIndex; }
    f32 getTimer() const { return m_timer; }
    i32 isInitialised() const { return m_initialised; }
    i32 isEnding() const { return m_ending; }
    i32 isEnded() const { return m_ended; }
    i32 isLeaving() const { return m_leaving; }
    const ObjectRef& getStackRef() const { return m_stack; }
    // The partners, as the links' tags name them at the first update (for a
    // program or a test that places actors without a scene); init keeps
    // those already set.
    void setPartners(const ObjectRef& stack, const ObjectRef& completionPicture, const ObjectRef& logo,
                     const ObjectRef& endTarget) {
        m_stack = stack;
        m_completionPicture = completionPicture;
        m_logo = logo;
        m_endTarget = endTarget;
    }
    const ObjectRef& getLogoRef() const { return m_logo; }

private:
    LinkComponent* m_linkComponent = nullptr;
    f32 m_timer = 0.f;
    u32 m_lineIndex = 0;
    ObjectRef m_stack;
    ObjectRef m_completionPicture;
    ObjectRef m_logo;
    ObjectRef m_endTarget;
    i32 m_initialised = 0;
    i32 m_ending = 0;
    i32 m_ended = 0;
    i32 m_leaving = 0;
};

} // namespace ZOK
