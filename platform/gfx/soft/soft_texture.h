#pragma once

// A managed texture of the software device: its levels as the caller wrote
// them, and a copy of level 0 as A8R8G8B8 words for the pixel loops (shared
// with the level itself for that format).

#include <vector>

#include "platform/gfx/device_base.h"

namespace plat {
namespace soft {

class cSoftTexture : public cTextureBase {
public:
    cSoftTexture(std::shared_ptr<cDeviceLink> link, int width, int height, int levels, uint32_t format, uint32_t pool);

    // Level 0 as A8R8G8B8 rows of Width() words.
    const uint32_t* Texels() const;
    // Every texel of level 0 has alpha 255 (worked out once per change).
    bool Opaque();

protected:
    void OnBeforeLock(uint32_t level, bool readOnly) override;
    void OnLevelWritten(uint32_t level) override;
    void OnSetOnStage() override;

private:
    std::vector<uint32_t> m_vTexels; // empty for A8R8G8B8
    uint64_t m_uOpaqueGeneration = 0;
    bool m_bOpaque = false;
};

} // namespace soft
} // namespace plat
