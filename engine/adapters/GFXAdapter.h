#pragma once
// The engine's renderer interface. A platform back-end implements the
// virtual operations (declared in vtable order; an empty body is the
// interface's own behaviour); the base holds what every back-end shares:
// the screen geometry, the safe frame, the depth-sorted primitive lists and
// the frame's primitive pass, UV animation and the alpha fade by distance.
// The constructor publishes the single instance (TemplateSingleton
// <GFXAdapter>) and the destructor withdraws it.
//
// Unnamed operations that nobody calls are left out; the after-effect
// kinds, text queuing, render targets and the vertex buffers fill their
// slots with the code that owns them.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/adapters/GFX_Zlist.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AFTERFX;
class AFX_Group;
class Camera;
class ColorInteger;
class FontCall;
class Path;
class RenderTargetManager;
class String;
class Texture;
class Trail;
class renderTarget;

class GFXAdapter : public TemplateSingleton<GFXAdapter> {
public:
    static constexpr u32 LayerCount = 16;
    static constexpr u32 InternalBufferCount = 5;

    GFXAdapter();
    virtual ~GFXAdapter(); // slot 0

    GFXAdapter(const GFXAdapter&) = delete;
    GFXAdapter& operator=(const GFXAdapter&) = delete;

    // ---- virtual operations, in slot order ----
    // 5: one triangle of three 24-byte vertices.
    virtual void drawTriangle(const void* v0, const void* v1, const void* v2, Texture* texture, int flag) {}
    virtual void drawQuad2D(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, Texture* texture, const Vec2d* uvStart,
                            const Vec2d* uvEnd) {}
    virtual void draw3DQuad(GFX_3DQUAD* quad) {}
    virtual int loadTexture(Texture* texture, const char* fileName, u32 flags) { return 0; }
    // A quad over screen coordinates; noTexture: untextured.
    virtual void drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int noTexture) {}
    virtual void init() {}
    // 11: the viewport from the camera's corners (fractions of the screen;
    // the whole screen without a camera). With a camera whose numbers give
    // a projection, the matrices too: identity world, a view from (x, y, z)
    // down -z, the camera's perspective (its effective near plane), and the
    // camera is then the one the matrices belong to (getMatrixCamera). A
    // back-end that overrides this calls it.
    virtual void setCamera(f32 x, f32 y, f32 z, Camera* camera);
    virtual void destroy();
    virtual void destroyResources();
    virtual void init2DRender() {}
    // 16: end of the 2D pass.
    virtual void end2DRender() {}
    virtual void setOrthoView(f32 left, f32 right, f32 bottom, f32 top) {}
    virtual void setAlphaBlend(GFX_BLENDMODE mode) {}
    virtual void setCullMode(GFX_CULLMODE mode) {}
    virtual void depthMask(u32 on) {}
    virtual void depthFunc(u32 func) {}
    virtual void depthTest(u32 on) {}
    virtual void setScissorRect(GFX_RECT* rect) {}
    // The handle is a texture's address (pointer-sized); 0 binds none.
    virtual void SetTextureBind(int sampler, uPtr handle, int flag) {}
    virtual void cleanupTexture(Texture* texture) {}
    virtual void DrawPrimitive(PRIMITIVETYPE type, void* vertices, u32 count) {}
    virtual void setMatrixTransform(MATRIXMODE mode, const GMatrix44* matrix) {}
    virtual void setupViewport(GFX_RECT* rect) {}
    virtual void getViewport(GFX_RECT* rect) {}
    virtual void setGfxMaterial(GFX_MATERIAL material) {}
    // 34: hook before full-screen effects and alpha fades.
    virtual void beginFullScreenEffect() {}
    virtual void setGfxMatRefraction(GFX_MATERIAL material) {}
    virtual void cleanupBaseTexture(Texture* texture) {}
    virtual void setTextureSize(Texture* texture, Size size) {}
    // 41 and 43: queries (the console back-end answers 1).
    virtual int query41() { return 0; }
    virtual int query43() { return 0; }
    virtual void SetTexture(int sampler, Texture* texture, int flag) {}
    virtual f32 getTexelOffset() { return 0.f; }
    virtual void setSamplerState(u32 sampler, GFX_SAMPLERSTATETYPE type, int value) {}
    virtual void initialiseRenderTarget(renderTarget* target) {}
    virtual void resizeRenderTarget(renderTarget* target, Size size) {}
    virtual void enableRenderTarget(renderTarget* target) {}
    virtual void disableRenderTarget(renderTarget* target) {}
    virtual void cleanupRenderTarget(renderTarget* target) {}
    virtual void clear(u32 flags, f32 r, f32 g, f32 b, f32 a) {}
    virtual void present() {}
    virtual void startRendering() {}
    virtual void endRendering() {}
    virtual int waitPreviousGPUframeEnd() { return 0; }
    virtual bool syncGPU() { return true; }
    virtual int setScreenProtection(int on) { return 1; }
    virtual void setVertexFormat(u32 format) {}
    // 63: every back-end names itself; the base answers the empty name.
    virtual const char* getRenderName() { return ""; }
    // 64: the draw of kind 21.
    virtual void drawReserved21(void* primitive) {}
    virtual void drawFluid(GMatrix44* matrix, Texture* texture, u32 v0, u32 v1, u32 v2, u32 v3, u32 v4, u32 v5, u32 v6,
                           u32 v7, u32 v8, u32 v9, u32 v10, u32 v11, Vec2d* points, u32 count, Vec2d a, Vec2d b,
                           Vec2d c, Vec2d d, u32 mode, f32 f0, f32 f1, f32 f2) {}
    virtual void createVertexBuffer(ZOK_VertexBuffer* buffer) {}
    virtual void releaseVertexBuffer(ZOK_VertexBuffer* buffer) {}
    virtual void LockVertexBuffer(ZOK_VertexBuffer* buffer, void** out, u32 offset, u32 size, u32 flags) {}
    virtual void UnlockVertexBuffer(ZOK_VertexBuffer* buffer) {}
    virtual void createIndexBuffer(ZOK_IndexBuffer* buffer) {}
    virtual void releaseIndexBuffer(ZOK_IndexBuffer* buffer) {}
    virtual void LockIndexBuffer(ZOK_IndexBuffer* buffer, void** out) {}
    // 75: unlock an index buffer.
    virtual void UnlockIndexBuffer(ZOK_IndexBuffer* buffer) {}
    virtual void DrawVertexBuffer(u32 primitive, ZOK_VertexBuffer* buffer, u32 start, u32 count) {}
    virtual void DrawIndexedVertexBuffer(u32 primitive, ZOK_VertexBuffer* vb, ZOK_IndexBuffer* ib, u32 count) {}
    virtual void drawMesh(ZOK_Mesh& mesh, int flag) {}
    virtual void drawMeshPT(ZOK_Mesh& mesh, int flag) {}
    virtual void setShaderForFont(int mode) {}
    virtual void restoreDefaultShader() {}
    virtual const GMatrix44* getViewMatrix() { return nullptr; }
    virtual void AFTERFX_BigBlur(f32 factor, u32 mode, int flag, GFX_QUALITY quality) {}
    virtual void AFTERFX_Glow(f32 a, f32 b, f32 c, GFX_BLENDMODE mode) {}
    // 85 to 93: after-effect kinds that only some back-ends draw (empty
    // here and on the console); the record's parameters in order.
    virtual void AFTERFX_slot85(f32 f0) {}
    virtual void AFTERFX_slot86(f32 f0, f32 f1, f32 f2, f32 f3, f32 f4, f32 f5, f32 f6) {}
    virtual void AFTERFX_slot87(f32 f0, f32 f1, f32 f2) {}
    virtual void AFTERFX_slot88(f32 f0, f32 f1, f32 f2, f32 f3) {}
    virtual void AFTERFX_slot89(Texture* texture) {}
    virtual void AFTERFX_slot90(f32 f0, f32 f1, f32 f2, f32 f3, f32 f4) {}
    virtual void AFTERFX_slot91(f32 f0) {}
    virtual void AFTERFX_slot93(int variant, f32 f0, f32 f1, f32 f2, f32 f3) {}
    virtual void AFTERFX_startRenderTarget(Color color) {}
    virtual void AFTERFX_slot95(const Vec3d& v0, f32 f0) {}
    virtual void prepareAfterFx(int flag) {}
    virtual void endAfterfx(int flag, GFX_BLENDMODE mode) {}
    virtual void prepareInternalRT() {}
    virtual void endInternalRT() {}
    virtual void AFTERFX_draw(AFX_Group* group) {}
    virtual void startImpostorRendering(renderTarget* target, f32 a, f32 b, f32 c, f32 d, int flag) {}
    virtual void stopImpostorRendering(renderTarget* target) {}
    // The coverage pass of an impostor, after its colour pass (the console
    // back-end's).
    virtual void startImpostorAlphaRendering(renderTarget* target) {}
    virtual void getBufferValue(void* out, u32 a, u32 b) {}
    virtual int isAlphaTestEnabled() { return 0; }
    virtual void setAlphaTest(int on) {}
    virtual void renderContext_Set() {}
    virtual void renderContext_SetDefault() {}
    virtual void setGlobalColor(Color color) {}
    virtual void setFogColor(Color color) {}
    // Drops whatever the back-end recorded from an index buffer's indices
    // (the manager calls it before the buffer's memory goes).
    virtual void ForceDeprecatedDL(ZOK_IndexBuffer* indexBuffer) {}
    // The after-effects buffer lent whole to one borrower (the movies'
    // frame buffers), or null when the back-end has none or it is lent out
    // or too small; unlockAFXBuffer gives it back.
    virtual void* lockAFXBuffer(u32 size) { return nullptr; }
    virtual void unlockAFXBuffer() {}
    // Starts a capture of the frames (a cut-scene's StartCapture asks for
    // it every frame of its span); the console has nothing to capture to.
    virtual void startFrameCapture() {}
    // A texture over texels its caller owns (set in the texture first): its
    // format, size and sampling state.
    virtual void initializeDynamicTexture(Texture* texture, u16 width, u16 height, u32 pixFormat, u32 colorSize,
                                          u32 alphaSize) {}
    // Sets a texture's texels to memory its caller owns, then the above in
    // 32-bit colour: for callers that see textures only through this class.
    void initializeDynamicRgbaTexture(Texture* texture, void* texels, u16 width, u16 height, u32 colorSize);
    // Points a texture at texels its caller owns, or at none (null).
    static void setTextureTexels(Texture* texture, void* texels);

    // ---- 2D layers
    // Queues a primitive on a layer (clamped to 0..15) by kind: 7 a copy of
    // the quad, 10 a mesh, 11 an animated mesh scene, 13 an after-effect,
    // 15 a copy of the text call, 16 a trail; other kinds, and a zero front
    // set (there is no second set of layers), add nothing.
    void addPrimitive2d(const Vec2d& pos, const Vec2d& size, int layer, PRIMITIVETYPE kind, void* primitive,
                        const FontCall* text, const Quad2DInfo* quad, AFTERFX* afx, int frontSet);
    // The 2D pass of the frame: init2DRender, the layers, end2DRender.
    void render2D();
    // Layers 15 down to 0, each kind by kind, then each layer emptied.
    void drawPrimitives2d(PrimitivesContainer2d* layers);
    PrimitivesContainer2d& getLayer2d(u32 layer) { return m_layers[layer < LayerCount ? layer : LayerCount - 1]; }

    // ---- meshes and shared grid buffers
    struct BufferType {
        u32 columns;
        u32 rows;
    };
    static constexpr u32 BufferTypeCount = 4;
    static const BufferType bufferTypes[BufferTypeCount];
    // The grid index and vertex buffers of every pair (back-end start-up)
    // and their removal (teardown).
    void createInternalBuffers();
    void removeInternalBuffers();
    // The grid buffer of (columns, rows); an unknown pair becomes (2, 2).
    ZOK_IndexBuffer* getIndexBuffer(u32& columns, u32& rows);
    ZOK_VertexBuffer* getVertexBuffer(u32& columns, u32& rows);
    // The shared quad index buffer, grown to at least `indexCount` indices
    // (never shrunk); null when it cannot be made.
    ZOK_IndexBuffer* needSpriteIndexBuffer(u32 indexCount);
    u32 getSpriteIndexCapacity() const { return m_spriteIndexCapacity; }

    // ---- patch tessellation: grids of vertices appended to a locked patch
    // mesh. A call with subdivisions outside 1..8 (patches) or 0 (ribbons),
    // or without room in the buffer, writes nothing and counts a skipped
    // patch.
    static constexpr u32 MaxPatchSubdivisions = 8;
    void drawPatch32PT(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v, f32 z);
    void drawPatch32PCT(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v,
                        const ColorInteger& topLeft, const ColorInteger& topRight, const ColorInteger& bottomLeft,
                        const ColorInteger& bottomRight, f32 z);
    void drawPatch32PCTOneColor(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v, u32 color,
                                f32 z);
    void drawBezierPatch32PT(Patch32Data* patch, Texture* texture, const Vec2d* points, const f32* widths,
                             const f32* shape, const f32* alpha, u32 h, u32 v, f32 z);
    void drawBezierPatch32PCT(Patch32Data* patch, Texture* texture, const Vec2d* points, const f32* widths,
                              const f32* shape, const f32* alpha, u32 h, u32 v, const ColorInteger& start,
                              const ColorInteger& end, f32 z);
    void drawBezierPatch32PCTOneColor(Patch32Data* patch, Texture* texture, const Vec2d* points, const f32* widths,
                                      const f32* shape, const f32* alpha, u32 h, u32 v, u32 color, f32 z);
    // Packed colours a and b blended with weight f of 255.
    static u32 blendColor(u32 a, u32 b, u32 f);

    // ---- matrices and screen projection ----
    // Right-handed builders. Each returns false and leaves `out` untouched
    // when a divisor is zero or the result would not be finite (right =
    // left, top = bottom, near = far, a zero aspect or tan(fov / 2)); a
    // caller then keeps its previous matrix.
    static bool GFX_computeMatrixLookAtRH(GMatrix44& out, const Vec3d& eye, const Vec3d& target, const Vec3d& up);
    static bool GFX_computeMatrixPerspectiveFovRH(GMatrix44& out, f32 fov, f32 aspect, f32 zNear, f32 zFar);
    static bool GFX_computeMatrixOrthoOffCenterRH(GMatrix44& out, f32 left, f32 right, f32 bottom, f32 top, f32 zNear,
                                                  f32 zFar);
    // out = a x b (full 4 x 4; out may be a or b).
    static void GFX_multiplyMatrix(GMatrix44& out, const GMatrix44& a, const GMatrix44& b);
    // The inverse by cofactors; the identity (and false) when singular.
    static bool GFX_invertMatrix(GMatrix44& out, const GMatrix44& m);
    // Normalises with one refined reciprocal square root; zero stays zero.
    static Vec3d GFX_normalize(const Vec3d& v);

    // World x view x projection, view x projection and its inverse, the
    // rotation-only view x projection and its inverse.
    void computeRenderMatrix();
    // World point -> screen pixels (y down) and screen depth.
    void compute3DTo2D(const Vec3d& world, Vec3d& screen) const;
    // Screen pixels and screen depth -> world point.
    void compute2DTo3D(const Vec3d& screen, Vec3d& world) const;
    // Screen pixels on the plane of world depth z (through the main camera).
    void compute2DTo3D(const Vec2d& screen, f32 z, Vec3d& world) const;
    // Screen pixels at a screen depth -> world x, y; rotationOnly uses the
    // view without its translation.
    void coord2DTo3D(const Vec2d& screen, f32 depth, Vec2d& world, bool rotationOnly) const;
    // The camera the view and projection were last built for by setCamera,
    // or null; forgetCameraMatrices clears it (a caller that needs the
    // camera's own matrices clears it, then hands the camera over).
    const Camera* getMatrixCamera() const { return m_matrixCamera; }
    void forgetCameraMatrices() { m_matrixCamera = nullptr; }

    const GMatrix44& getWorldMatrix() const { return m_world; }
    const GMatrix44& getViewMatrixState() const { return m_view; }
    const GMatrix44& getRotatedViewMatrix() const { return m_viewRotated; }
    const GMatrix44& getProjectionMatrix() const { return m_projection; }
    const GMatrix44& getTextureMatrix() const { return m_textureMatrix; }
    const GMatrix44& getWorldViewProj() const { return m_worldViewProj; }
    const GMatrix44& getViewProj() const { return m_viewProj; }
    const GMatrix44& getViewProjInv() const { return m_viewProjInv; }
    const GMatrix44& getViewRotProj() const { return m_viewRotProj; }
    const GMatrix44& getViewRotProjInv() const { return m_viewRotProjInv; }
    int getRotatedViewFlag() const { return m_viewFlag; }

    // ---- shared operations ----
    // Stores both sizes; the screen origin becomes (0, 0) and the screen
    // size (width, height) as floats.
    void setResolution(u32 width, u32 height);
    u32 getScreenWidth() const { return m_screenWidth; }
    u32 getScreenHeight() const { return m_screenHeight; }
    const Vec2d& getScreenOrigin() const { return m_screenOrigin; }
    const Vec2d& getScreenSize() const { return m_screenSize; }
    // The 2D pass's screen rectangle: min = origin, max = origin + size.
    AABB getScreenAABB() const { return AABB(m_screenOrigin, m_screenOrigin + m_screenSize); }

    // The name of the active safe frame; fills its rectangle.
    const char* computeSafeFrame(Vec2d& offset, Vec2d& size) const;
    void setSafeFrameMode(int mode) { m_safeFrameMode = mode; }
    // 0 when the identifier holds no resource; else SetTexture and 1.
    int SetTextureResource(int sampler, const ResourceID& id, int flag);
    void setTextureAdressingMode(u32 sampler, GFX_TEXADRESSMODE u, GFX_TEXADRESSMODE v);
    // One frame of a texture-coordinate animation.
    void computeUVAnim(GFX_UVANIM* anim);
    void setUVAnimFrozen(int frozen) { m_uvAnimFrozen = frozen; }
    // Fades the global colour's alpha by the distance of the current
    // primitive from the main camera.
    void setGfxMatAlphaFade(GFX_MATERIAL material);
    // The fade factor of that distance (never NaN, at most 1).
    static f32 computeAlphaFadeFactor(const GFX_MATERIAL& material, f32 distance);

    // Kind 13 goes to the after-effect list; a primitive for the internal
    // target while that target is in use this frame to the internal list;
    // everything else to the main list.
    void addPrimitiveInZList(void* primitive, u32 kind, Texture* texture, f32 depth, int useInternalTarget,
                             ObjectRef owner);
    // Marks the first node holding the primitive in the main list, then in
    // the internal list, as removed.
    void removePrimitiveFromRenderLists(u32 kind, const void* primitive);
    // The frame's pass: after-effects into the main list, the internal
    // target's list, then the main list in ascending depth; empties them.
    void drawPrimitives();
    void drawZlistPrimitives(GFX_Zlist& list);
    // Triangles of a strip through drawTriangle; elements outside the strip
    // or its arrays are refused.
    void drawStrip(const Strip& strip, Texture* texture);
    // Kind 16: the trail writes its strip (Trail::directDraw), then its mesh
    // is drawn at once when there is something to draw.
    void drawTrail(Trail* trail);
    // Kinds 4 (list), 5 (strip) and 6 (fan) of a strip record.
    void drawTriangles(const Strip& strip, Texture* texture, u32 kind);
    // One after-effect record, by its effect kind: 1 big blur, 2 glow, 9
    // colour screen, 16 bright border, the back-end slots for 3, 5 to 8 and
    // 10 to 15 but 14; 0, 4, 14, above 16 and a null record draw nothing.
    void AFTERFX_drawOne(AFTERFX* record);
    // A full-screen quad of one colour (each component clamped to [0, 1]),
    // blended with the mode, at least 2.
    void AFTERFX_colorScreen(const Color& color, GFX_BLENDMODE mode);
    // A 16 x 16 grid over the screen in one colour (the zero colour is
    // black) whose alpha grows with the distance from the centre:
    // 255 x clamp01(opacity) x clamp01(intensity x (nx^2 + (ny x w / h)^2)).
    // Nothing when the dynamic ring refuses the vertices.
    void AFTERFX_borderBright(f32 intensity, f32 opacity, const Color& color, GFX_BLENDMODE mode);
    static constexpr u32 BorderBrightCells = 16;
    static constexpr u32 BorderBrightVertices = BorderBrightCells * BorderBrightCells * 6;
    static constexpr u32 BorderBrightVertexBytes = 16;

    // Off-screen targets: a new one with a texture resource, registered
    // with the manager (made on first use); null when memory runs out.
    renderTarget* getNewRenderTarget();
    // Destroys and deletes the target; null does nothing.
    void deleteRenderTarget(renderTarget* target);
    RenderTargetManager* getRenderTargetManager() const { return m_renderTargetManager; }
    // End-of-frame cleaning of the vertex buffers, then the font caches.
    void cleanBufferEndOfFrame();

    // ---- vertex and index buffers, through the vertex-buffer manager
    // (overloads of the back-end's slots 68 and 72, which make a buffer's
    // memory). The removals do nothing for a null buffer.
    ZOK_VertexBuffer* createVertexBuffer(u32 count, u32 format, u32 stride, int dynamic, u32 usage);
    ZOK_IndexBuffer* createIndexBuffer(u32 count, int type);
    void removeVertexBuffer(ZOK_VertexBuffer* buffer);
    void removeIndexBuffer(ZOK_IndexBuffer* buffer);

    // ---- textures and text (GFXAdapterText.cpp)
    // The texture's inverse data sizes (1 / width, 1 / height; 0 for a
    // size of 0).
    static void updateCachedScaleValues(Texture* texture);
    // A default text call with these fields (append 0, box mode 0), queued
    // on the 2D layer (a copy; the layer frees it when it is emptied).
    void drawText(const ResourceID& font, int layer, u32 color, f32 x, f32 y, f32 z, const Vec2d& shadowOffset,
                  u32 shadowColor, const String& text, int writeMode, u32 writeOption, f32 size, int multiLine);
    // A screen-space call is queued on the 2D layer like drawText's; a world
    // one (screen space 0) as a copy sorted by its z among the world's
    // primitives. The caller's record can be reused at once; null queues
    // nothing.
    void drawTextWithStyle(const FontCall* call, int layer);
    // The call drawText queues on a 2D layer (kind 15): a default call with
    // these fields (append 0, box mode 0).
    static FontCall makeTextCall(const ResourceID& font, u32 color, f32 x, f32 y, f32 z, const Vec2d& shadowOffset,
                                 u32 shadowColor, const String& text, int writeMode, u32 writeOption, f32 size,
                                 int multiLine);
    // World text (screen space 0): a copy (category 31) sorted by the
    // call's z among the world's primitives; the list owns it. False when
    // the copy cannot be made.
    bool queueWorldText(const FontCall& call);
    // write, then restoreDefaultShader; the advance width.
    f32 drawTextInternal(const FontCall& call);
    // A copy of the call moved by the offset, written; the advance width.
    f32 drawTextInternalAppend(const FontCall& call, const Vec3d& offset);
    // The background quad of a 2D text call (nothing when the call has
    // none): at the position plus the offset; a textured one is wider by
    // 10 x the margin less the offset.
    void drawTextBackground(const FontCall& call);
    // One text of the 2D pass: its background, then the text at its own
    // position (append 0, the running position becomes it) or after the
    // running position; the running x grows by the advance.
    void drawText2D(const FontCall& call, Vec3d& running);
    // The font's index in the font list; a path already listed keeps its
    // index (and its one user).
    u32 loadFont(const Path& path);
    // Every listed font loses the renderer's user; the list empties.
    void destroyFonts();

    void setInternalTargetInUse(int on) { m_internalTargetInUse = on; }
    int isInternalTargetInUse() const { return m_internalTargetInUse; }
    void setInternalTargetClearColor(const Color& c) { m_internalTargetClearColor = c; }
    f32 getCurrentPrimitiveDepth() const { return m_currentPrimitiveDepth; }
    void setCurrentPrimitiveDepth(f32 depth) { m_currentPrimitiveDepth = depth; }
    const Color& getGlobalColorState() const { return m_globalColor; }
    u32 getCurrentVertexFormat() const { return m_currentVertexFormat; }
    f32 getRefreshRate() const { return m_refreshRate; }
    // The measured frame rate, set by the system adapter every frame.
    void setFPS(f32 fps) { m_fps = fps; }
    f32 getFPS() const { return m_fps; }
    // True when the back-end's init could not complete (an allocation
    // failed); the graphics are then not usable.
    bool hasInitFailed() const { return m_initFailed; }
    GFXAdapter_VertexBufferManager& getVertexBufferManager() { return m_vertexBufferManager; }

    GFX_Zlist& getMainZList() { return m_zlistMain; }
    GFX_Zlist& getInternalZList() { return m_zlistInternal; }
    GFX_Zlist& getAfterFxZList() { return m_zlistAfterFx; }
    Vector<ResourceID>& getFonts() { return m_fonts; }
    // The game's map pause, recorded for the back-end (0 at start).
    void setPause(int pause) { m_pause = pause ? 1 : 0; }
    i32 isPaused() const { return m_pause; }

protected:
    void drawStripTriangle(const Strip& strip, u32 end, u32 a, u32 b, u32 c, Texture* texture);

    GFX_Zlist m_zlistMain;
    GFX_Zlist m_zlistInternal;
    GFX_Zlist m_zlistAfterFx;
    Color m_internalTargetClearColor;
    int m_internalTargetInUse;
    GMatrix44 m_world, m_view, m_projection;
    GMatrix44 m_worldViewProj, m_viewProj, m_viewProjInv, m_viewRotProj, m_viewRotProjInv;
    GMatrix44 m_viewRotated;   // the view rolled about its axis (m_viewFlag)
    GMatrix44 m_textureMatrix; // the last texture matrix set
    const Camera* m_matrixCamera = nullptr;
    ZOK_IndexBuffer* m_spriteIndexBuffer;
    u32 m_spriteIndexCapacity;
    RenderTargetManager* m_renderTargetManager;
    Vec2d m_screenOrigin; // (0, 0)
    Vec2d m_screenSize;   // (width, height) as floats
    int m_uvAnimFrozen;
    Vector<ResourceID> m_fonts;
    PrimitivesContainer2d m_layers[LayerCount];
    GFXAdapter_VertexBufferManager m_vertexBufferManager;
    ZOK_IndexBuffer** m_internalIndexBuffers;   // memory category 31
    ZOK_VertexBuffer** m_internalVertexBuffers; // memory category 31
    f32 m_currentPrimitiveDepth;
    u32 m_currentVertexFormat;
    u32 m_screenWidth;  // pixels
    u32 m_screenHeight; // pixels
    i32 m_pause = 0;    // set by the game's map pause
    Color m_globalColor;
    Color m_fogColor;
    int m_fogEnabled;
    int m_safeFrameMode;
    int m_viewFlag;
    f32 m_refreshRate;
    f32 m_fps = 0.f;
    bool m_initFailed = false;
};

} // namespace ZOK
