#pragma once
// The world map's two counters at the top right of the screen: rescued
// Brizzles and collected teeth, each an atlas icon with a number. When the
// unlock sequence asks (Bor_EventShowBrizzleToothScore), the counters fade
// in and every Brizzle and tooth gained since the counts last recorded for
// the world map flies as an icon from a point of the world to its counter,
// one after the other; each arrival raises the counter, which counts up
// with a pulse and a sound.
//
// Template only (the layout as fractions of the screen, the timings); the
// counts live in the game manager; nothing is in checkpoints. The numbers'
// texts are formatted when the shown count changes, so a steady frame does
// not allocate. Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/resources/ResourceID.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class AABB;
class GFXAdapter;
class SoundComponent;

class Bor_BrizzleTeethComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BrizzleTeethComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BrizzleTeethComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // In the record's order; W and H are the screen width and height.
    f32 m_rightMargin = 0.01f;                      // x W
    f32 m_topMargin = 0.01f;                        // x H
    f32 m_boxWidth = 0.1f;                          // x W
    f32 m_boxHeight = 0.1f;                         // x H
    f32 m_boxGap = 0.01f;                           // x W
    Path m_font;                                    // not loaded when empty
    Path m_atlas;                                   // cell 0 the Brizzle, cell 1 the tooth
    Vec2d m_brizzleTextOffset = Vec2d(0.15f, 0.1f); // x W
    f32 m_brizzleTextHeight = 0.01f;                // x W
    Vec2d m_teethTextOffset = Vec2d(0.05f, 0.1f);   // x W
    f32 m_teethTextHeight = 0.1f;                   // x W
    Color m_textColor = Color::white();
    f32 m_pulseDuration = 0.5f;     // seconds
    f32 m_pulseAmplitude = 1.f;     //
    f32 m_fadeSpeed = 1.f;          // alpha per second
    f32 m_countSpeed = 4.f;         // units per second
    f32 m_curveExaggeration = 0.1f; // x W
    f32 m_iconEndSize = 0.05f;      // x W
    f32 m_middleDepth = 10.f;       // units in front of the camera
    f32 m_launchDelay = 0.5f;       // seconds between two launches
    f32 m_flightDuration = 1.f;     // seconds
};

class Bor_BrizzleTeethComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BrizzleTeethComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BrizzleTeethComponent, MemoryId::mId_Factory)

public:
    enum Kind : u8 { Kind_Brizzle = 0, Kind_Tooth = 1, KindCount = 2 };

    static constexpr u32 AtlasQuads = 32;
    static constexpr int DrawPriority = 15;
    static constexpr f32 QuadDepth = 0.001f;
    static constexpr f32 FirstLaunchDelay = 1.f; // seconds before the first icon leaves
    static constexpr f32 NoPulse = 1e30f;

    // One icon in flight. Points are screen pixels (y down) with a screen
    // depth in z.
    struct MovingIcon {
        Kind m_kind = Kind_Brizzle;
        Vec3d m_start, m_end, m_middle;
        f32 m_time = 0.f; // seconds; negative until the launch
        f32 m_sizeFactor = 0.f;
        Vec3d m_pos;
        f32 m_size = 0.f; // pixels
        f32 m_duration = 1.f;
        u8 m_started = 0;
        u8 m_justStarted = 0;

        // True on arrival. Without a renderer the world depth of a screen
        // point is taken as 0.
        bool update(f32 dt, f32 cameraZ, const GFXAdapter* gfx);
    };

    // One counter: what it shows, what it counts to, its pulse and its text.
    struct Counter {
        f32 m_shown = 0.f;
        i32 m_target = 0;
        f32 m_pulseTime = NoPulse;
        f32 m_pulseFactor = 1.f;
        i32 m_formatted = -1; // the count the text holds
        Vector<TextInfo> m_texts;
    };

    ~Bor_BrizzleTeethComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void Draw2D() override;

    // A flight from the world point to each counter for every Brizzle and
    // tooth gained since the world map's recorded counts.
    void addMissingIcons(const Vec3d& worldPos);

    // 1 when the time is past the duration, else the sine bump.
    static f32 updatePulse(f32 time, f32 duration, f32 amplitude);
    // The counter's shown value moved towards its target over dt; true when
    // it reached the target this call.
    static bool stepCount(Counter& counter, f32 dt, f32 speed);
    // Gained units since the recorded count: 0 without a record (all ones)
    // or when the current count is lower.
    static u32 countGained(u32 current, u32 recorded);
    // The two counter boxes on a safe frame (offset, size) of a screen of
    // width w and height h, before their pulse scale.
    static void computeBoxes(const Bor_BrizzleTeethComponent_Template& tpl, const Vec2d& safeOffset,
                             const Vec2d& safeSize, f32 w, f32 h, AABB& brizzleBox, AABB& teethBox);
    // The control point that bends a flight away from the screen centre.
    static Vec2d computeExageratedCenterPoint(const Vec2d& start, const Vec2d& end, f32 exaggeration, f32 w, f32 h);
    // The boxes with their pulse on the renderer's safe frame.
    void computeScoreItemAABB(AABB& brizzleBox, AABB& teethBox) const;

    f32 getAlpha() const { return m_alpha; }
    i32 isShown() const { return m_shown; }
    const Counter& getCounter(Kind kind) const { return m_counters[kind]; }
    const Vector<MovingIcon>& getIcons() const { return m_icons; }
    const AtlasDynamicObject& getAtlas() const { return m_atlas; }

private:
    const Bor_BrizzleTeethComponent_Template* tpl() const;
    void updateCount(f32 dt);
    void formatText(Counter& counter);
    void playSound(u32 id);
    void displayScore(const Counter& counter, const Vec2d& offset, f32 height);

    f32 m_alpha = 1.f;
    i32 m_shown = 0;
    i32 m_registered = 0;
    Counter m_counters[KindCount];
    Vector<MovingIcon> m_icons;
    AtlasDynamicObject m_atlas;
    ResourceID m_fontId;
    SoundComponent* m_sound = nullptr;
};

} // namespace ZOK
