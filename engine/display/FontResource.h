#pragma once
// A bitmap-font resource (type 4): owns the Font it loaded, none until then.
// A file that does not open or does not read fails the load with its cause;
// the resource manager then reports it once and nothing waits on it.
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
    // Deletes the font it read (not one handed over by setFont).
    void flushPhysicalData() override;
    // Reads the font file; false, with the cause kept, when it fails.
    bool tryLoadFile() override;

    Font* getFont() const { return m_font; }
    // Tests hand over a font of their own; the resource does not delete it.
    void setFont(Font* font);
    // Why the last load failed (empty after a good one).
    const String8& getLoadError() const { return m_loadError; }
    const char* getLoadFailureCause() const override { return m_loadError.cStr(); }

    // The prefetch hook of font files: a font resource for the path.
    static bool PrefetchFont(const Path& path, PrefetchFactory::Params& params);

private:
    Font* m_font;
    bool m_ownsFont = false;
    String8 m_loadError;
};

} // namespace ZOK
