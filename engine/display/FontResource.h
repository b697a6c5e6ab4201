#pragma once
// A bitmap-font resource (type 4): owns the Font it loaded, none until then.
#include "engine/resources/Resource.h"

namespace ZOK {

class Font;

class FontResource : public Resource {
    ZOK_DECLARE_CLASS_CRC(FontResource, Resource)

public:
    explicit FontResource(const Path& path);
    ~FontResource() override;

    ResourceType getType() const override { return ResourceType_Font; }
    void flushPhysicalData() override;
    // No font reader is built yet: the load fails.
    bool tryLoadFile() override;

    Font* getFont() const { return m_font; }
    // The reader hands over the font it built (tests hand over their own);
    // the resource does not delete it.
    void setFont(Font* font) { m_font = font; }

private:
    Font* m_font;
};

} // namespace ZOK
