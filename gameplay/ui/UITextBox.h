#pragma once
// Shows text in a rectangle, in the world (drawn in depth) or on the screen
// (the 2D pass): the one component that turns text records into a draw
// request (one FontCall per draw). Its source texts come from pages of the
// UI text manager's friendly texts, from localised lines and from records
// owners pass in; "[var:" tags take text variables' values when the display
// list is rebuilt (on request, and only when a source text or a variable
// changed since the last build), "[actor:" tags spawn actors kept on the
// room the layout reserves for them. It plays each text's voice line, turns
// pages with the A button and answers a waiting actor after the last page.
//
// Template field order (the cooked format): font path, alignment, vertical
// centring, text size, box width, box height, a reserved int, box mode,
// paged, box position, page ids, background texture path, background
// offset, extra offset, text depth offset, 2D, actor depth offset, pivot on
// actor, scale with actor, rotate with actor, shadow offset, shadow colour,
// line spacing. Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/FontCall.h"
#include "engine/resources/ResourceID.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class UITextBox : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UITextBox, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UITextBox, MemoryId::mId_Factory)

public:
    // Which point of the box sits at the actor's position.
    enum BoxPosition : u32 { BoxPosition_TopLeft = 0, BoxPosition_Center = 1, BoxPosition_LeftMiddle = 2 };

    // One page: its friendly id and the index of its first text in the
    // source (and display) list; NoIndex until its texts were fetched.
    struct BlockData {
        static constexpr u32 NoIndex = 0xFFFFFFFFu;
        StringID m_friendly;
        u32 m_firstIndex = NoIndex;
    };

    // One inline actor and the template path it was spawned from.
    struct ActorInfo {
        ObjectRef m_actor;
        String8 m_path;
    };

    // The voice lines' sound bus.
    static constexpr u32 VoiceBus = 0xBD6C27EAu;

    UITextBox();
    ~UITextBox() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override;
    bool needsDraw2D() const override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void Draw() override;
    void Draw2D() override;

    // --- visibility ---
    void show();
    void hide();

    // --- texts ---
    // Configures the whole box to show one text (see the .cpp for the
    // order of the steps). A width or height not above 0 keeps the box's;
    // a font or an alignment of 0xFFFFFFFF keeps the box's.
    void setData(const Vec3d& pos, f32 textSize, const TextInfo& text, f32 width, f32 height, i32 depthRank,
                 const Vec2d& uvStart, const Vec2d& uvEnd, u32 backgroundColor, i32 background,
                 const BoxPosition& boxPosition, const Vec2d& shadowOffset, u32 shadowColor, f32 lineSpacing,
                 const ResourceID& backgroundTexture, u32 font, u32 alignment, u32 centerVertically);
    // Replaces source text `index` (ignored past the end).
    void setTextAt(const TextInfo& text, u32 index);
    void addTextFromLineId(const LocalisationId& id, const Color& color);
    void addTextFromStr(const TextInfo& text);
    // Empties the source texts only.
    void clearText() {
        m_sourceTexts.clear();
        m_textsChanged = 1;
    }

    // The box's size in world units, kept by the 3D box's own rescaling
    // (a 2D box takes its template's size again at its next update).
    void setBoxSize(f32 width, f32 height) {
        m_boxWidth = width;
        m_boxHeight = height;
    }

    // --- voice lines ---
    // The box starts its texts' voice lines at its next update.
    void requestLaunchAudio() { m_startAudioRequest = 1; }
    bool isDialogPlaying() const;
    void launchAudio();
    void stopAudio();

    // --- steps (public for their owners and tests) ---
    void showActors(int show);
    void changePage();
    void fillTextTab();
    // The display list rebuilt from the source texts, every variable
    // substituted again.
    void updateVariables();
    void updateActors();
    void updateReadyToDraw();
    void updateAABB();
    void scaleBox(int keep);
    void drawFontAtPos(const Vec3d& corner);
    // The box's corners around `pos` by the box position, y down (2D) or
    // up (3D); other positions leave the outputs as they are.
    void getBoxBounds2D(const Vec3d& pos, Vec2d& a, Vec2d& b) const;
    void getBoxBounds3D(const Vec3d& pos, Vec2d& a, Vec2d& b) const;

    // "[var:NAME]" replaced by the variable's value, left to right; an
    // unterminated tag stays as it is.
    static String parseVariableTag(const String& text);
    // Spawns an actor for each "[actor:PATH]" of `source` (see the .cpp).
    void parseActorTag(TextInfo& text, const String& source, int continuing);

    // Visible characters: a tag counts one (its closing bracket).
    static u32 calculateNumOfCharactersFromStr(const String& text);
    static u32 calculateNumOfCharactersFromLoc(const LocalisationId& id);

    // --- state ---
    const Vector<TextInfo>& getSourceTexts() const { return m_sourceTexts; }
    const Vector<TextInfo>& getDisplayTexts() const { return m_displayTexts; }
    const Vector<BlockData>& getPages() const { return m_pages; }
    const Vector<ActorInfo>& getInlineActors() const { return m_inlineActors; }
    const SafeArray<StringID, 4, MemoryId::mId_SafeArray>& getPlayingDialogs() const { return m_playingDialogs; }
    u32 getCurrentPage() const { return m_currentPage; }
    u32 isVisible() const { return m_visible; }
    u32 isReady() const { return m_ready; }
    u32 getFont() const { return m_font; }
    f32 getBoxWidth() const { return m_boxWidth; }
    f32 getBoxHeight() const { return m_boxHeight; }
    f32 getTextSize() const { return m_textSize; }
    f32 getTextScale() const { return m_textScale; }
    u32 getBoxPosition() const { return m_boxPosition; }
    u32 getAlignment() const { return m_alignment; }
    // The text-pending flag: set when a text is added, cleared once the
    // box has laid its texts out.
    u32 isRebuildRequested() const { return m_rebuildRequest; }
    u32 isStopAudioRequested() const { return m_stopAudioRequest; }
    u32 isStartAudioRequested() const { return m_startAudioRequest; }
    u32 isJustActivated() const { return m_justActivated; }
    const ObjectRef& getWaitingActor() const { return m_waitingActor; }
    const FontCall& getLastCall() const { return m_call; }

    // Written directly by owners.
    i32 m_depthRank = 0;
    u32 m_keepOwnScale = 1;

private:
    // The first index of the page to draw and its end (see Drawing).
    void pageRange(u32& first, u32& end) const;
    // The rebuild asked for: updateVariables when a source text or a
    // variable changed since the last one, else only the records' other
    // fields (colour, size, ids) from the sources.
    void refreshDisplayTexts();
    void sendShow(const ObjectRef& actor, f32 alpha) const;

    ObjectRef m_owner;
    u32 m_font = 0xFFFFFFFFu;
    f32 m_boxWidth = 0.f;
    f32 m_boxHeight = 0.f;
    f32 m_textSize = 0.f;
    Vector<BlockData> m_pages;
    Vector<TextInfo> m_displayTexts;
    Vector<TextInfo> m_sourceTexts;
    SafeArray<StringID, 4, MemoryId::mId_SafeArray> m_playingDialogs;
    u32 m_currentPage = 0;
    u32 m_visible = 1;
    ResourceID m_backgroundTexture;
    Vec2d m_uvStart = Vec2d(0.f, 0.f);
    Vec2d m_uvEnd = Vec2d(1.f, 1.f);
    Vec2d m_backgroundOffset;
    Vec2d m_extraOffset;
    u32 m_backgroundColor = 0xFFFFFFFFu;
    u32 m_alignment = 0;
    u32 m_centerVertically = 0;
    f32 m_textScale = 1.f;
    i32 m_background = 0;
    u32 m_boxPosition = BoxPosition_TopLeft;
    Vec2d m_shadowOffset = Vec2d(3.4f, 3.4f);
    u32 m_shadowColor = 0x000000FFu;
    f32 m_lineSpacing = 1.f;
    ObjectRef m_waitingActor;
    u32 m_rebuildRequest = 0;
    u32 m_stopAudioRequest = 0;
    u32 m_startAudioRequest = 0;
    u32 m_justActivated = 1;
    u32 m_textsChanged = 1;          // a source text (or its tag actors) changed since the last rebuild
    u32 m_builtVariablesVersion = 0; // the UI text manager's variables version at the last rebuild
    Vector<ActorInfo> m_inlineActors;
    u32 m_ready = 1;
    Vec3d m_scale = Vec3d(1.f, 1.f, 1.f);
    f32 m_angle = 0.f;
    f32 m_alpha = 1.f;
    FontCall m_call; // filled again at each draw; the renderer queues copies
};

class UITextBox_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(UITextBox_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(UITextBox_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UITextBox::GetClassCRCStatic(); }

    Path m_fontPath;
    u32 m_alignment = 0; // 0 left, 1 centred, 2 right, 3 justified
    u32 m_centerVertically = 0;
    f32 m_textSize = 0.f; // pixels; the largest page text size replaces it
    f32 m_boxWidth = 0.f; // for a 1280 x 720 screen when 2D
    f32 m_boxHeight = 0.f;
    i32 m_reservedInt = 0; // read by nothing
    u32 m_boxMode = 1;     // handed to the draw request
    i32 m_paged = 0;
    u32 m_boxPosition = UITextBox::BoxPosition_TopLeft;
    Vector<StringID> m_pageTextIds;
    Path m_backgroundTexturePath;
    Vec2d m_backgroundOffset;
    Vec2d m_extraOffset; // kept, drives nothing
    f32 m_textDepthOffset = 0.05f;
    i32 m_is2D = 1;
    f32 m_actorDepthOffset = 0.05f;
    i32 m_pivotOnActor = 1;
    i32 m_scaleWithActor = 0;
    i32 m_rotateWithActor = 1;
    Vec2d m_shadowOffset = Vec2d(3.4f, 3.4f);
    Color m_shadowColor = Color(0.f, 0.f, 0.f, 1.f);
    f32 m_lineSpacing = 1.f;
};

} // namespace ZOK
