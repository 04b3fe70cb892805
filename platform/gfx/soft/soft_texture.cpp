#include "platform/gfx/soft/soft_texture.h"

#include <cstring>

#include "platform/gfx/soft/soft_device.h"
#include "platform/gfx/texel_convert.h"

namespace plat {
namespace soft {

cSoftTexture::cSoftTexture(std::shared_ptr<cDeviceLink> link, int width, int height, int levels, uint32_t format,
                           uint32_t pool)
    : cTextureBase(std::move(link), width, height, levels, format, pool) {
    if (format != FMT_A8R8G8B8) {
        m_vTexels.assign((size_t)width * height, 0);
        OnLevelWritten(0);
    }
}

const uint32_t* cSoftTexture::Texels() const {
    if (m_uFormat == FMT_A8R8G8B8)
        return reinterpret_cast<const uint32_t*>(m_vLevels[0].m_vData.data());
    return m_vTexels.data();
}

bool cSoftTexture::Opaque() {
    if (m_uOpaqueGeneration != Generation()) {
        m_bOpaque = AllOpaque(Texels(), (size_t)m_iWidth * m_iHeight);
        m_uOpaqueGeneration = Generation();
    }
    return m_bOpaque;
}

void cSoftTexture::OnBeforeLock(uint32_t level, bool readOnly) {
    // Draws not yet rasterised still read the old texels.
    if (!readOnly && level == 0 && m_pLink->m_pDevice)
        static_cast<cSoftDevice*>(m_pLink->m_pDevice)->FinishDrawing();
}

void cSoftTexture::OnSetOnStage() {
    // Settled here, on the main thread: the rasterisers read the texels
    // from their own threads and must find them defined.
    (void)Level(0);
}

void cSoftTexture::OnLevelWritten(uint32_t level) {
    if (level == 0 && m_uFormat != FMT_A8R8G8B8)
        plat::ConvertToArgb(m_uFormat, Level(0).m_vData.data(), m_iWidth, m_iHeight, m_vTexels.data());
}

} // namespace soft
} // namespace plat
