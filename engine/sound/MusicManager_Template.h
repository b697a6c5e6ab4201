#pragma once
// A music configuration (music parts, the music tree that chooses among
// them, the input descriptions), as far as the class-template factory needs
// it: class identity only. Its fields come with the music tree.
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class MusicManager_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(MusicManager_Template, TemplateObj)

public:
    ~MusicManager_Template() override {}
};

} // namespace ZOK
