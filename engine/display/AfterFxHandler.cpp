/*
 * Keeps one after-effect record for timed colour fades and passes it on through a replaceable
 * sink. init has to come first, since without a record draw does nothing. startFade makes m_fade
 * the current effect, update moves it on and writes its colour into the record, and draw queues
 * that record. A finished fade is dropped by update, which also sets the record's kind back to 0.
 */
#include "engine/display/AfterFxHandler.h"

#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/AFTERFX.h"

namespace ZOK {

namespace {

// The renderer's sink: a 2D record goes to the top 2D layer.
class RendererAfterFxSink : public AfterFxHandler::DrawSink {
public:
    void addPrimitive2d(AFTERFX* record, const Vec2d& min, const Vec2d& max) override {
        ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->addPrimitive2d(min, max, 0, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, record, 1);
    }
    void addPrimitiveInZList(AFTERFX* record, f32 depth) override {
        ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->addPrimitiveInZList(record, GFX_ITF_AFTERFX, nullptr, depth, 0, ObjectRef());
    }
};

RendererAfterFxSink g_rendererAfterFxSink;
AfterFxHandler::DrawSink* g_afterFxSink = &g_rendererAfterFxSink;

} // namespace

void AfterFxHandler::Fade::update(f32 dt, AFTERFX* fx) {
    // Taken before the time moves on, so the first update shows the starting colour. With duration
    // 2 and time 0.5, p is 0.25: three quarters from, one quarter to. Near either end the colour
    // snaps to the exact one.
    const f32 p = m_duration > 0.f ? m_time / m_duration : 1.f;
    Color c;
    if (p >= 0.98f)
        c = m_to;
    else if (p <= 0.02f)
        c = m_from;
    else
        c = Color(m_from.getRed() * (1.f - p) + m_to.getRed() * p, m_from.getGreen() * (1.f - p) + m_to.getGreen() * p,
                  m_from.getBlue() * (1.f - p) + m_to.getBlue() * p,
                  m_from.getAlpha() * (1.f - p) + m_to.getAlpha() * p);
    if (fx)
        fx->m_colorParams[0] = c;
    m_time += dt;
}

// Without m_endWhenDone a fade does not finish: it goes on holding its target colour until it is
// replaced or ended.
bool AfterFxHandler::Fade::isFinished() const { return m_time >= m_duration && m_endWhenDone; }

void AfterFxHandler::Fade::restart(const Color& from, const Color& to, f32 duration, i32 endWhenDone) {
    m_from = from;
    m_to = to;
    m_time = 0.f;
    m_duration = duration;
    m_endWhenDone = endWhenDone;
}

AfterFxHandler::AfterFxHandler() : m_afterFx(nullptr), m_current(nullptr) {}

AfterFxHandler::~AfterFxHandler() { end(); }

void AfterFxHandler::init() {
    // Frees an earlier record, so init may be called again; a running fade is dropped with it.
    end();
    m_afterFx = new (MemoryId::mId_GfxAdapter) AFTERFX();
    if (!m_afterFx)
        return;
    for (f32& f : m_afterFx->m_floatParams)
        f = 1.f;
    m_afterFx->m_depth = 0.f;
    m_afterFx->m_type = 0;
    m_afterFx->m_is2D = 0;
}

void AfterFxHandler::end() {
    delete m_afterFx;
    m_afterFx = nullptr;
    m_current = nullptr;
}

void AfterFxHandler::startFade(const Color& from, const Color& to, f32 duration, i32 endWhenDone) {
    m_fade.restart(from, to, duration, endWhenDone);
    m_current = &m_fade;
    if (m_afterFx) {
        m_afterFx->m_type = m_fade.getType();
        if (m_fade.is2D())
            m_afterFx->m_is2D = 1;
        // No time to fade over: the target colour shows at once.
        if (duration <= 0.f)
            m_afterFx->m_colorParams[0] = to;
    }
}

void AfterFxHandler::update(f32 dt) {
    if (!m_current) {
        if (m_afterFx)
            m_afterFx->m_type = 0;
        return;
    }
    // Checked before the fade moves on. With duration 1 and steps of 0.5, two updates write
    // colours at times 0 and 0.5, and the third switches the effect off.
    if (m_current->isFinished()) {
        if (m_afterFx)
            m_afterFx->m_type = 0;
        m_current = nullptr;
        return;
    }
    if (m_afterFx)
        m_afterFx->m_type = m_current->getType();
    m_current->update(dt, m_afterFx);
}

bool AfterFxHandler::isFinished() const { return !m_current || m_current->isFinished(); }

void AfterFxHandler::draw() {
    if (!m_current || !m_afterFx)
        return;
    if (m_afterFx->m_is2D) {
        g_afterFxSink->addPrimitive2d(m_afterFx, Vec2d(0.f, 0.f), Vec2d(1.f, 1.f));
    } else {
        m_afterFx->m_depth = 1000.f;
        g_afterFxSink->addPrimitiveInZList(m_afterFx, 1000.f);
    }
}

// Null brings the renderer's sink back, so draw can use the pointer untested. The sink is shared
// by all handlers and is not owned, so it must outlive its use here.
void AfterFxHandler::setDrawSink(DrawSink* sink) { g_afterFxSink = sink ? sink : &g_rendererAfterFxSink; }

} // namespace ZOK
