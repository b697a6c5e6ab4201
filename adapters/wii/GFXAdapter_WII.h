#pragma once
// The console back-end of the renderer: video mode, graphics memory and the
// frame protocol that lets the CPU record frame N+1 while the graphics
// processor still draws frame N, without ever copying into the frame buffer
// on screen.
//
// Protocol: `present` queues the frame on RenderQ with a GPU breakpoint at
// the end of its commands (before its display copy). When the processor
// reaches it, the frame is done unless its copy would write the buffer on
// screen; then the processor is held until a retrace has switched buffers.
// Done frames go to DoneQ, where the clean-up thread frees their dynamic
// vertices. `startRendering` waits until RenderQ is empty, `present` until at
// most one frame is queued. The queues, the flags and the retrace and
// breakpoint callbacks are guarded by disabling interrupts. Each queued
// frame carries its dynamic-ring mark to the clean-up thread's report.
#include <atomic>

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>

#include "adapters/wii/WiiDisplayListCache.h"
#include "core/container/Map.h"
#include "core/math/Vec2d.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

class String;

// One frame of a frame queue.
struct FrameQueueEntry {
    void* breakPt = nullptr;     // FIFO write position where the frame's drawing ends
    u32 frameMark = 0xFFFFFFFFu; // the frame's last dynamic-ring byte (none: 0xFFFFFFFF)
    void* xfb = nullptr;         // frame buffer the frame's display copy writes
};

// Five frames in a ring. `tail` is the newest entry (5: empty), `head` the
// oldest. Overflow, underflow and peeking at an empty queue stop the
// program (OSPanic, "GFXAdapter_WII", lines 278, 291, 310); when a host panic
// handler returns instead, the queue is left unchanged.
class FrameQueue {
public:
    static constexpr u16 Capacity = 5;
    static constexpr u16 EmptyTail = 5;

    void clear() {
        tail = EmptyTail;
        head = 0;
    }
    bool empty() const { return tail == EmptyTail; }
    u32 count() const;
    void push(const FrameQueueEntry& entry);
    void pop();
    // The oldest entry; null (after the stop) when empty.
    const FrameQueueEntry* top() const;

    FrameQueueEntry entries[Capacity];
    u16 tail = EmptyTail;
    u16 head = 0;
};

class GFXAdapter_WII : public GFXAdapter {
public:
    static constexpr u32 FifoSize = 327680;
    static constexpr u32 DynamicRingSize = 1560576;
    static constexpr u32 CleanupStackSize = 8192;
    static constexpr u32 SyncTimeoutMs = 500;

    GFXAdapter_WII();
    ~GFXAdapter_WII() override;

    // ---- renderer slots
    // drawScreenQuadInternal with program 0 (vertex colour x global colour
    // x texture; fog when on); noTexture draws the plain colour quad.
    void drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int noTexture) override;
    // Mode, memory, graphics processor, clean-up thread and callbacks; under
    // the render lock. A failed allocation stops it (hasInitFailed).
    void init() override;
    // Perspective camera: viewport, view (looking down -z from the
    // position, rolled when the camera says so), projection, the camera's
    // eye, target and frustum planes, and the processor's projection. When
    // a builder refuses the camera's numbers nothing changes: the camera
    // keeps its position, the viewport and the matrices stay the previous.
    void setCamera(f32 x, f32 y, f32 z, Camera* camera) override;
    // setOrthoView over the logical screen: origin bottom left, y up.
    void init2DRender() override;
    void setOrthoView(f32 left, f32 right, f32 bottom, f32 top) override;
    void setMatrixTransform(MATRIXMODE mode, const GMatrix44* matrix) override;
    // The rectangle in frame-buffer pixels; an inside-out one (a negative
    // size) gives an empty scissor.
    void setScissorRect(GFX_RECT* rect) override;
    f32 getTexelOffset() override { return 0.f; }
    const GMatrix44* getViewMatrix() override { return &m_view; }
    // Opaque black whatever is asked (out: a Color).
    void getBufferValue(void* out, u32 a, u32 b) override;
    void setAlphaBlend(GFX_BLENDMODE mode) override;
    void setCullMode(GFX_CULLMODE mode) override;
    void depthMask(u32 on) override;
    void depthFunc(u32 func) override;
    void depthTest(u32 on) override;
    // The viewport and its scissor (empty for a negative size).
    void setupViewport(GFX_RECT* rect) override;
    void getViewport(GFX_RECT* rect) override;
    int query41() override { return 1; }
    int query43() override { return 1; }
    void clear(u32 flags, f32 r, f32 g, f32 b, f32 a) override;
    void present() override;
    void startRendering() override;
    void endRendering() override;
    // Sleeps until RenderQ is empty; 1 when it had to sleep.
    int waitPreviousGPUframeEnd() override;
    // Waits until the processor has run everything issued so far, at most
    // 500 ms of the clock; true when it has. A caller that means to free or
    // lend memory the processor may read keeps it on false.
    bool syncGPU() override;
    // Dimming on or off; answers whether it was on.
    int setScreenProtection(int on) override;
    const char* getRenderName() override { return "WII"; }
    void renderContext_Set() override;
    void renderContext_SetDefault() override;
    void setGlobalColor(Color color) override { m_globalColor = color; }
    // The processor set up for the engine's font quads: white global
    // colour, clear fog, program 0, alpha blend 2, stage 0 repeating.
    void setShaderForFont(int mode) override;
    void setFogColor(Color color) override;
    void restoreDefaultShader() override;
    void setSamplerState(u32 sampler, GFX_SAMPLERSTATETYPE type, int value) override;
    int isAlphaTestEnabled() override { return m_alphaTest; }
    void setAlphaTest(int on) override { m_alphaTest = on; }
    void setGfxMaterial(GFX_MATERIAL material) override;
    // The shared forwarders to the vertex-buffer manager stay visible beside
    // the slots of the same names.
    using GFXAdapter::createIndexBuffer;
    using GFXAdapter::createVertexBuffer;
    // Vertex and index buffer memory. A release waits for the processor
    // first; when it does not answer the memory is kept (the pointer stays)
    // and the manager tries again later.
    void createVertexBuffer(ZOK_VertexBuffer* buffer) override;
    void releaseVertexBuffer(ZOK_VertexBuffer* buffer) override;
    void LockVertexBuffer(ZOK_VertexBuffer* buffer, void** out, u32 offset, u32 size, u32 flags) override;
    void UnlockVertexBuffer(ZOK_VertexBuffer* buffer) override;
    void createIndexBuffer(ZOK_IndexBuffer* buffer) override;
    void releaseIndexBuffer(ZOK_IndexBuffer* buffer) override;
    void LockIndexBuffer(ZOK_IndexBuffer* buffer, void** out) override;
    void UnlockIndexBuffer(ZOK_IndexBuffer*) override {}
    // Direct vertices for DrawPrimitive: descriptors and the format's program.
    void setVertexFormat(u32 format) override;
    // Draws refuse (and count) a vertex format outside the table, a null
    // buffer, vertices or indices outside the buffers; lists of more than
    // 65,535 vertices go out in whole-primitive batches, longer strips and
    // fans are refused.
    void DrawPrimitive(PRIMITIVETYPE type, void* vertices, u32 count) override;
    void DrawVertexBuffer(u32 primitive, ZOK_VertexBuffer* buffer, u32 start, u32 count) override;
    void DrawIndexedVertexBuffer(u32 primitive, ZOK_VertexBuffer* vb, ZOK_IndexBuffer* ib, u32 count) override;

    // ---- textures (GFXAdapter_WII_Texture.cpp)
    // The cooked file when the resource found it (its cooked-file word),
    // else nothing (1).
    int loadTexture(Texture* texture, const char* fileName, u32 flags) override;
    // Non-zero: a texture pointer for SetTexture; zero: no current texture.
    void SetTextureBind(int sampler, uPtr handle, int flag) override;
    void cleanupTexture(Texture* texture) override;
    // Forgets the texture wherever the renderer holds it (the current
    // texture included), then frees its texel memory under the render lock.
    void cleanupBaseTexture(Texture* texture) override;
    void setTextureSize(Texture* texture, Size size) override;
    // With texel data: the current texture; the colour object (current wrap
    // modes) on the stage, the alpha object of format 11 on the next one.
    // Without: no current texture.
    void SetTexture(int sampler, Texture* texture, int flag) override;

    // Reads a cooked texture file. 1: loaded; or missing; or found but
    // refused (empty, a header or sizes that do not match the bytes, a side
    // over 1024) or unreadable (listed in a bundle that cannot hand out its
    // bytes). A texture without data stays empty and counts as loaded; a
    // refused or unreadable one is counted and recorded once as a load
    // failure with its cause (ResourceManager::addError). 0: the file
    // buffer could not be allocated.
    int loadTextureCooked(Texture* texture, const char* path);
    // The GX format of a blank texture of the pixel format.
    static u32 PixFormat_TO_GXTexFmt(u32 pixFormat);
    // Zeroed texel memory (category 31, second bank) and the objects over
    // it; false (texture untouched) when the memory is not there or a size
    // is 0.
    bool createDynamicTexture(Texture* texture, u16 width, u16 height, u32 pixFormat);
    void initializeDynamicTexture(Texture* texture, u16 width, u16 height, u32 pixFormat, u32 colorSize,
                                  u32 alphaSize) override;
    // Linear images to GX tiles. A level takes whole tiles (partial tiles
    // padded with zero); nothing is read outside a level. dst holds
    // GXGetTexBufferSize of the levels, src their linear bytes.
    static void GDK_buffer_TileForWii(void* dst, const void* src, u32 width, u32 height, u32 bitsPerPixel);
    // mipCount + 1 levels of 32-bit A, R, G, B texels: the source steps by
    // linear level sizes, the destination by tiled ones; each level halves
    // (not under 1).
    static void GDK_images_TileForWii(void* dst, const void* src, u16 width, u16 height, u32 mipCount);
    Texture* getCurrentTexture() const { return m_currentTexture; }
    u32 getCurrentTextureFormat() const { return m_currentTextureFormat; }
    // Cooked texture files refused or unreadable since start.
    u32 getRefusedTextureCount() const { return m_refusedTextures; }
    // Steps 1 and 2 of a texture clean-up, which belong to the refraction
    // and render-target code: the renderer's tables and render-target slots
    // forget the texture; true when its texel memory belongs to another
    // buffer (then it is not freed).
    bool releaseTextureLinks(Texture* texture);

    // ---- the console's own
    // Texture environment programs (see setTev) and the per-draw completion.
    enum Tev_Type : u32 {
        Tev_VertexColorTex = 0, // vertex colour x global colour x texture
        Tev_GlobalColorTex = 1, // global colour x texture
        Tev_Tex = 2,            // texture alone
        Tev_Color = 3,          // vertex colour x global colour, no texture
        Tev_TexAdd2 = 4,        // texture x 2 x second texture
        Tev_Blur4 = 5,          // four samples blended
        Tev_TexAddAlpha = 6,
        Tev_TexAddAlphaMul = 7,
        Tev_Refraction = 8,
        Tev_Count = 9
    };
    // A pixel format whose alpha comes from a second texture on the next map.
    static constexpr u32 TexFormatSeparateAlpha = 11;
    void setTev(u32 type);
    u32 getTev() const { return m_currentTevType; }
    void finalizeTevSetting();
    static bool useSrcAlphaForBlend(u32 mode);
    void unsetGfxMaterial(const GFX_MATERIAL& material, u32 tevType);
    // Vertex formats and their strides (0 for a format that has none).
    static u32 getVertexStride(u32 format);
    static u32 getPrimitive(u32 type);
    // Indexed descriptors over the buffer's arrays.
    void setVertexBuffer(ZOK_VertexBuffer* vb);
    void setVertexDesc(ZOK_VertexBuffer* vb, bool index16, bool secondUV);
    void DrawBegin(u32 type, u32 count);
    u32 getRefusedDraws() const { return m_refusedDraws; }
    // The texture bound on stage 0 and its pixel format (null: none); set by
    // the texture binding.
    void setCurrentTexture(Texture* texture, u32 format) {
        m_currentTexture = texture;
        m_currentTextureFormat = format;
    }
    void setImpostorAlphaPass(u32 on) { m_impostorAlphaPass = on; }
    void setDepthRendering(int on) { m_depthRendering = on; }
    GFX_BLENDMODE getBlendMode() const { return m_blendMode; }
    const f32* getMaterialParams() const { return m_materialParams; }
    u32 getWrapS() const { return m_wrapS; }
    u32 getWrapT() const { return m_wrapT; }
    const Color& getFogColorState() const { return m_fogColor; }
    int isFogEnabled() const { return m_fogEnabled; }

    // Object matrix for position slot 0 (made current): keeps M and M x view.
    void setObjectMatrix(const GMatrix44& m);
    // The same product into another slot; nothing kept, slot not made current.
    void setObjectMatrix(const GMatrix44& m, u32 slot);
    void setUVAnim(const GFX_UVANIM& anim) { setMatrixTransform(GFX_MTEXTURE, &anim.m_matrix); }
    void resetUVAnim();
    const GMatrix44& getModelView() const { return m_modelView; }
    const GMatrix44& getObjectMatrix() const { return m_objectMatrix; }
    // The camera's five planes from the current world x view x projection.
    void updateCameraFrustumPlanes(Camera* camera);
    // Planes (a, b, c, d) with a x + b y + c z + d <= 0 inside, normalised.
    static void extractFrustumPlanes(const GMatrix44& m, f32 left[4], f32 right[4], f32 top[4], f32 bottom[4],
                                     f32 nearPlane[4]);
    static void normalizePlane(f32 plane[4]);

    // A packed 0xRRGGBBAA colour: the next display copy clears to it; a new
    // colour also fills the frame at once unless flag 8 is set.
    void clear(u32 flags, u32 packedColor);
    // A whole screen of text in the console's system font, centred on
    // black, presented at once; needs nothing from the disc (the disc-error
    // screen). Nothing while no video mode is set.
    void DisplayMessageBox(String const& text, u32 count);
    // The render lock (recursive for its owner); the locking thread becomes
    // the one that owns the FIFO.
    void LockRendering();
    void UnlockRendering();
    // The clean-up thread's report: the oldest frame, whose ring mark it
    // carries, is drawn.
    void OnGPUFrameEnd(u32 frameMark);
    // Suspends (true) or resumes the half-pixel jitter for this frame.
    void forceDisableFakeAA(bool disable);

    // Null chooses from the console's settings; another mode is copied.
    void setRenderMode(const GXRenderModeObj* mode);
    // The logical resolution and aspect (SC_ASPECT_RATIO_*) a caller draws in.
    void setResolution_WII(u32 width, u32 height, u32 aspect);
    // FIFO, frame buffers and system font; false when an allocation fails.
    bool configureMem();
    void initGX();
    void resetGX();

    // The after-effect memory: its size (also before it exists); lending it
    // (null when it does not exist, is lent, is too small or the processor
    // did not finish with it); giving it back.
    u32 getAFXBufferSize() const;
    void* lockAFXBuffer(u32 size) override;
    void unlockAFXBuffer() override;
    bool isAFXBufferLocked() const { return m_afxLocked != 0; }

    // ---- render targets, impostors, screen after-effects, refraction
    // A target's texture is a copy of a frame-buffer rectangle: RGB565 and
    // an I8 alpha image below the frame-buffer width, else RGBA8. Between
    // set and unSet the caller holds the render lock.
    void initialiseRenderTarget(renderTarget* target) override;
    void resizeRenderTarget(renderTarget* target, Size size) override;
    void enableRenderTarget(renderTarget* target) override;
    void disableRenderTarget(renderTarget* target) override;
    void cleanupRenderTarget(renderTarget* target) override;
    // The after-effect targets forget the block's memory, then the base
    // deletes every target.
    void destroyResources() override;
    // The grid buffers go first, while their tables exist: the engine's
    // teardown calls destroy before it deletes the renderer, and the base
    // class frees the tables.
    void destroy() override;
    void copyCurrentColorBuffer(Texture* texture, u16 x, u16 y, u16 width, u16 height);
    // Slot 0 or 1 of the after-effect targets.
    void copyCurrentColorBuffer(u32 index);
    // An impostor: colour pass, grey coverage pass, then the texture. An
    // empty box draws nothing into the target.
    void startImpostorRendering(renderTarget* target, f32 a, f32 b, f32 c, f32 d, int clear) override;
    void startImpostorAlphaRendering(renderTarget* target) override;
    void stopImpostorRendering(renderTarget* target) override;
    // The after-effects need the four targets, made on first use; without
    // the block (its allocation failed) or while it is lent out they do
    // nothing.
    void AFTERFX_startRenderTarget(Color color) override;
    void AFTERFX_BigBlur(f32 size, u32 limit, int flag, GFX_QUALITY quality) override;
    void AFTERFX_Glow(f32 size, f32 strength, f32 factor, GFX_BLENDMODE mode) override;
    void prepareAfterFx(int skip) override;
    void endAfterfx(int skip, GFX_BLENDMODE mode) override;
    void prepareInternalRT() override;
    void endInternalRT() override;
    void AFTERFX_draw(AFX_Group* group) override;
    // Material type 1: the screen copied once a frame, seen through the
    // surface displaced by its normal texture (converted once). Nothing
    // until a normal texture is loaded, nor while the block is lent out.
    void setGfxMatRefraction(GFX_MATERIAL material) override;
    static constexpr u32 AfxTargetCount = 4;
    renderTarget* getAfxTarget(u32 index) const { return index < AfxTargetCount ? m_afxTargets[index] : nullptr; }
    Texture* getAfxTexture(u32 index) const;
    u32 getCurrentAfxImage() const { return m_currentAfxImage; }
    u32 getLastBlurPasses() const { return m_lastBlurPasses; }
    bool isScreenCopied() const { return m_screenCopied != 0; }
    u32 getRefractionTextureCount() const { return u32(m_refractionTextures.size()); }
    Texture* getRefractionTexture(Texture* normal) const;
    // The engine configuration's clear colour (black without one).
    void getConfigClearColor(f32& r, f32& g, f32& b) const;
    // Frame-buffer pixels across (the logical width before a video mode).
    u32 getFrameBufferWidth() const;

    const GXRenderModeObj& getRenderModeData() const { return m_renderModeData; }
    const GXRenderModeObj* getRenderMode() const { return m_renderMode; }
    const Vec2d& getEfbScale() const { return m_efbScale; }
    const Vec2d& getEfbSize() const { return m_efbSize; }
    const Vec2d& getWiiScreenSize() const { return m_wiiScreenSize; }
    u32 getFakeAAState() const { return m_fakeAAState; }
    void setFakeAAState(u32 state) { m_fakeAAState = state; }
    u8 getCopyVerticalFilter() const { return m_copyVerticalFilter; }
    u32 getXfbSize() const { return m_xfbSize; }
    u32 getLastClearColor() const { return m_lastClearColor; }
    u32 getDepthFunc() const { return m_depthFunc; }

    // The frame protocol as the callbacks left it, read with interrupts
    // disabled (tests).
    struct ProtocolState {
        void* xfb1;
        void* xfb2;
        void* copyXFB;
        void* dispXFB;
        u8 bpSet, bpWait, bpGo;
        u32 doneCount;
        u32 renderQueued;
        u32 doneQueued;
        bool cleanupRunning;
    };
    static ProtocolState getProtocolState();

    // ---- meshes, display lists, quads and fluids (GFXAdapter_WII_Mesh.cpp,
    // GFXAdapter_WII_Quads.cpp)
    // The cached list of an element's index stream, built on first use;
    // null for a format without a cache, a full cache, or an element the
    // processor cannot take in one list (the caller draws it directly).
    GFXDisplayList* FindOrCreateMeshElementDisplayList(ZOK_VertexBuffer* vb, const ZOK_MeshElement& element);
    // Each frame: frees every list unused for more than 500 ms, and lists
    // whose index buffer went while the processor was busy.
    void CheckDeprecatedDL();
    // Drops every list built on the index buffer; their memory is freed
    // after a good sync, else on a later frame.
    void ForceDeprecatedDL(ZOK_IndexBuffer* indexBuffer) override;
    void computeMeshElement(ZOK_VertexBuffer* vb, ZOK_Mesh& mesh, const ZOK_MeshElement& element);
    void drawMeshElement(ZOK_Mesh& mesh, ZOK_VertexBuffer* vb, const ZOK_MeshElement& element);
    void drawMesh(ZOK_Mesh& mesh, int flag) override;
    void drawMeshPT(ZOK_Mesh& mesh, int flag) override;
    const WiiDisplayListCache& getDisplayListCache() const { return m_displayLists; }
    // A quad over screen coordinates: plain colour (program 3) with
    // noTexture, else the program given, with UVs (0, 1) .. (1, 1).
    void drawScreenQuadInternal(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int noTexture, u32 tevType);
    void drawQuad2D(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, Texture* texture, const Vec2d* uvStart,
                    const Vec2d* uvEnd) override;
    void draw3DQuad(GFX_3DQUAD* quad) override;
    // Fewer than 2 points draw nothing; more than 129 go out in runs of 129
    // columns sharing their edge column; layers are clamped to 0..2.
    void drawFluid(GMatrix44* matrix, Texture* texture, u32 c0, u32 c1, u32 c2, u32 c3, u32 c4, u32 c5, u32 c6, u32 c7,
                   u32 c8, u32 c9, u32 c10, u32 c11, Vec2d* points, u32 count, Vec2d uv0, Vec2d uv1, Vec2d uv2,
                   Vec2d uv3, u32 mode, f32 s0, f32 s1, f32 k) override;

    // The system font buffer.
    static void* FontData;

    // The callbacks of the protocol (interrupt context).
    static void BPCallback();
    static void VIPreCallback(u32 retraceCount);
    static void VIPostCallback(u32 retraceCount);

private:
    void failTextureRead(Texture* texture, const char* cause);
    bool drawChecked(u32 type, ZOK_VertexBuffer* vb, u32 first, u32 count, const u16* indices);
    void setDirectDesc(u32 format);
    bool isJitterOddFrame() const { return m_fakeAAState != 0xFFFFu && (m_fakeAAState & ~2u) == 1u; }
    void sendZMode();
    void stopCleanupThread();
    // The after-effect code's own.
    bool ensureAfxTargets();
    void setCopyClearColor(u32 r, u32 g, u32 b, u32 a);
    void applyMainCamera();
    void destroyRefractionTextures();

    OSMutex m_renderMutex;
    void* m_gxFifoMemory = nullptr;
    GXFifoObj* m_gxFifo = nullptr;
    GXRenderModeObj* m_renderMode = nullptr;
    GXRenderModeObj m_renderModeData;
    u8 m_copyVerticalFilter = 1;
    u32 m_xfbSize = 0;
    Vec2d m_efbSize;
    Vec2d m_wiiScreenSize;
    Vec2d m_efbScale = Vec2d(1.f, 1.f);
    u32 m_lastClearColor = 0;
    u32 m_fakeAAState = 0;
    GMatrix44 m_modelView = GMatrixIdentity;
    GMatrix44 m_objectMatrix = GMatrixIdentity;
    u32 m_depthFunc = 7;
    u32 m_depthTest = 0;
    u32 m_depthWrite = 0;
    u32 m_cullMode = 0;
    GFX_BLENDMODE m_blendMode = GFX_BLEND_UNKNOWN;
    u32 m_currentTevType = Tev_Tex;
    u32 m_impostorAlphaPass = 0;
    f32 m_materialParams[4] = {};
    Texture* m_currentTexture = nullptr;
    u32 m_currentTextureFormat = 0;
    u32 m_wrapS = GX_REPEAT;
    u32 m_wrapT = GX_REPEAT;
    int m_alphaTest = 0;
    int m_depthRendering = 0;
    u32 m_refusedDraws = 0;
    u32 m_directFormat = 0xFFFFFFFFu; // the format the direct descriptors are set for
    void* m_afxBuffer = nullptr;
    u32 m_afxLocked = 0;
    u32 m_clearAfterCopy = 1;
    u32 m_currentAfxImage = 1;
    // meshes and display lists
    WiiDisplayListCache m_displayLists;
    bool m_tearingDown = false; // the destructor: releases do not wait
    // textures
    std::atomic<u32> m_refusedTextures{0}; // counted on the loading thread
    // Render targets, after-effects and refraction.
    renderTarget* m_afxTargets[AfxTargetCount] = {};
    bool m_afxTargetsFailed = false;
    bool m_internalRTActive = false;
    bool m_impostorEmpty = false;
    u32 m_lastBlurPasses = 0;
    u32 m_screenCopied = 0;
    Map<Texture*, Texture*> m_refractionTextures;
};

} // namespace ZOK
