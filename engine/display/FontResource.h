#pragma once
// A bitmap-font resource (type 4): owns the Font it loaded, none until then.
// A file that does not open or does not read fails the load with its cause;
// the resource manager then reports it once and nothing waits on it.
//
// Fonts are drawn on the main thread. A font read on another thread (the
// loading thread) is built aside and swapped in by the main thread when the
// manager takes the load in (processFromMainThread, between frames): a draw
// never reads a font that is being built or freed. A load on the main
// thread swaps at once.
#include <atomic>

#include "core/string/String8.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/Resource.h"

namespace ZOK {

class Font;

class FontResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(FontResource, Resource)

public:
    explicit FontResource(const Path& path);
    ~FontResource() override;

    ResourceType getType() const override { return ResourceType_Font; }
    // Deletes the font it read (not one handed over by setFont), and one
    // read but not swapped in yet. Main thread.
    void flushPhysicalData() override;
    // Reads the font file; false, with the cause kept, when it fails.
    bool tryLoadFile() override;
    // Main thread: the font read on another thread takes the place of the
    // one drawn until now, which is deleted.
    void processFromMainThread() override;
    // A font read on another thread, waiting for the main thread.
    bool hasPendingFont() const { return m_pendingFont.load(std::memory_order_acquire) != nullptr; }

    Font* getFont() const { return m_font; }
    // Tests hand over a font of their own; the resource does not delete it.
    void setFont(Font* font);
    // Why the last load failed (empty after a good one).
    const String8& getLoadError() const { return m_loadError; }
    const char* getLoadFailureCause() const override { return m_loadError.cStr(); }

    // The prefetch hook of font files: a font resource for the path.
    static bool PrefetchFont(const Path& path, PrefetchFactory::Params& params);

private:
    void installFont(Font* font);

    Font* m_font;
    bool m_ownsFont = false;
    std::atomic<Font*> m_pendingFont{nullptr};
    String8 m_loadError;
};

} // namespace ZOK
