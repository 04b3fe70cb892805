#include "engine/texture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/draw_texture.h"
#include "engine/file_prefetch.h"
#include "engine/format.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/render.h"

namespace qim {

namespace {

const char* const kSender = "cTexture";

bool HasDevice() { return g_pRender && g_pRender->GetDevice(); }

// The bytes of a texel in the image and in the device level, when CopyLevel
// converts between them row by row (the same size, or three bytes into
// four); false when it does not.
bool TexelSizes(int imageFormat, int width, const plat::SurfaceDesc& desc, size_t& imageBpp, size_t& deviceBpp) {
    deviceBpp = (size_t)plat::FormatBytesPerPixel(desc.Format);
    imageBpp = width > 0 ? ImageDataSize(width, 1, imageFormat) / (size_t)width : 0;
    return deviceBpp > 0 && (imageBpp == deviceBpp || (imageBpp == 3 && deviceBpp == 4));
}

// Whether an upload by CopyLevel writes every byte of the device level, so
// that the level need not be zeroed before.
bool UploadCoversLevel(const uint8_t* image, size_t imageSize, int imageFormat, int width, int height,
                       const plat::SurfaceDesc& desc) {
    if (!image)
        return false;
    if (plat::IsBlockFormat(desc.Format))
        return imageSize >= (size_t)desc.Size;
    size_t imageBpp, deviceBpp;
    const size_t texels = (size_t)width * (size_t)height;
    return TexelSizes(imageFormat, width, desc, imageBpp, deviceBpp) && width == (int)desc.Width &&
           height == (int)desc.Height && texels * imageBpp <= imageSize && (size_t)desc.Size == texels * deviceBpp;
}

// Whether an upload that covers the level would copy the image's level byte
// for byte, so that the device may take the buffer itself.
bool UploadCopiesLevel(size_t imageSize, int imageFormat, int width, const plat::SurfaceDesc& desc) {
    if (imageSize != (size_t)desc.Size)
        return false;
    return plat::IsBlockFormat(desc.Format) ||
           ImageDataSize(width, 1, imageFormat) == (size_t)plat::FormatBytesPerPixel(desc.Format) * (size_t)width;
}

// Copies one level between a packed image level and a locked device level,
// row by row with the device's pitch. R8G8B8 images sit in X8R8G8B8
// textures: the padding byte is added on the way up and dropped on the way
// back.
void CopyLevel(bool upload, uint8_t* image, size_t imageSize, int imageFormat, int width, int height,
               const plat::LockedRect& locked, const plat::SurfaceDesc& desc) {
    uint8_t* device = static_cast<uint8_t*>(locked.pBits);
    if (!device || !image)
        return;
    if (plat::IsBlockFormat(desc.Format)) {
        size_t n = std::min(imageSize, (size_t)desc.Size);
        if (upload)
            std::memcpy(device, image, n);
        else
            std::memcpy(image, device, n);
        return;
    }
    size_t imageBpp, deviceBpp;
    int rows = std::min(height, (int)desc.Height);
    int cols = std::min(width, (int)desc.Width);
    if (!TexelSizes(imageFormat, width, desc, imageBpp, deviceBpp) || rows < 1 || cols < 1 ||
        (size_t)rows * (size_t)width * imageBpp > imageSize)
        return;
    size_t imagePitch = (size_t)width * imageBpp;
    for (int y = 0; y < rows; ++y) {
        uint8_t* d = device + (size_t)y * (size_t)locked.Pitch;
        uint8_t* s = image + (size_t)y * imagePitch;
        if (imageBpp == deviceBpp) {
            if (upload)
                std::memcpy(d, s, (size_t)cols * deviceBpp);
            else
                std::memcpy(s, d, (size_t)cols * deviceBpp);
        } else { // three bytes into four
            for (int x = 0; x < cols; ++x, d += 4, s += 3) {
                if (upload) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    d[3] = 255;
                } else {
                    s[0] = d[0];
                    s[1] = d[1];
                    s[2] = d[2];
                }
            }
        }
    }
}

// Whether a read-back by CopyLevel writes every byte of the image's level,
// so that the level need not be zeroed before.
bool ReadBackCoversLevel(size_t imageSize, int imageFormat, int width, int height, const plat::SurfaceDesc& desc) {
    if (plat::IsBlockFormat(desc.Format))
        return (size_t)desc.Size >= imageSize;
    size_t imageBpp, deviceBpp;
    return TexelSizes(imageFormat, width, desc, imageBpp, deviceBpp) && width <= (int)desc.Width &&
           height <= (int)desc.Height && (size_t)width * (size_t)height * imageBpp == imageSize;
}

// Reads every level of the device texture back into the image, which was
// made unfilled: a level the copy does not write whole is zeroed first.
void ReadBackLevels(plat::ITexture* t, cImageData& image) {
    const int common = std::min(image.GetLevelCount(), (int)t->GetLevelCount());
    for (int i = 0; i < image.GetLevelCount(); ++i) {
        const int width = std::max(image.GetWidth() >> i, 1);
        const int height = std::max(image.GetHeight() >> i, 1);
        plat::SurfaceDesc sd;
        plat::LockedRect locked;
        if (i >= common || plat::Failed(t->GetLevelDesc((uint32_t)i, &sd)) ||
            plat::Failed(t->LockRect((uint32_t)i, &locked, nullptr, plat::LOCK_READONLY))) {
            image.ZeroLevel(i);
            continue;
        }
        if (!locked.pBits || !ReadBackCoversLevel(image.GetLevelSize(i), image.GetFormat(), width, height, sd))
            image.ZeroLevel(i);
        CopyLevel(false, image.GetLevelData(i), image.GetLevelSize(i), image.GetFormat(), width, height, locked, sd);
        t->UnlockRect((uint32_t)i);
    }
}

// When every level of the image is the device's level byte for byte, the
// device texture is let go and its levels become the image's (no copy, no
// fresh pages); true when that happened and the device texture is gone.
bool TakeLevels(cDeviceTexture& dt, cImageData& image) {
    plat::ITexture* t = dt.m_pTexture;
    const int count = image.GetLevelCount();
    if (count < 1 || count > (int)t->GetLevelCount())
        return false;
    for (int i = 0; i < count; ++i) {
        const int width = std::max(image.GetWidth() >> i, 1);
        const int height = std::max(image.GetHeight() >> i, 1);
        const size_t size = image.GetLevelSize(i);
        plat::SurfaceDesc sd;
        if (plat::Failed(t->GetLevelDesc((uint32_t)i, &sd)) ||
            !UploadCoversLevel(image.GetLevelData(i), size, image.GetFormat(), width, height, sd) ||
            !UploadCopiesLevel(size, image.GetFormat(), width, sd))
            return false;
    }
    std::vector<plat::tNoInitBytes> levels;
    if (plat::Failed(t->ReleaseIntoLevels(levels)))
        return false;
    dt.m_pTexture = nullptr;
    // Its address may come back with the next texture.
    if (g_pRender)
        g_pRender->ForgetTexture(t);
    for (int i = 0; i < count; ++i) {
        tPixelBytes* bytes = image.GetLevelBytes(i);
        if ((size_t)i < levels.size() && levels[(size_t)i].size() == bytes->size())
            bytes->swap(levels[(size_t)i]);
        else
            image.ZeroLevel(i);
    }
    return true;
}

std::string SizeText(size_t bytes) {
    if (bytes == 0)
        return "-";
    if (bytes <= 1023)
        return Format("%i B", (int)bytes);
    if (bytes <= 1048575)
        return Format("%.2f KB", (double)bytes / 1024.0);
    return Format("%.2f MB", (double)bytes / 1024.0 / 1024.0);
}

} // namespace

cTexture::cTexture(const std::string& name, const cImageData* image)
    : cTexture(name, std::unique_ptr<cImageData>(image ? image->Clone() : nullptr)) {}

cTexture::cTexture(const std::string& name, std::unique_ptr<cImageData> image)
    : m_sName(name),
      m_iAddressMode(plat::TADDRESS_WRAP),
      m_pImage(std::move(image)),
      m_bLoadWanted(false) {
    OnCreateContext();
}

cTexture::cTexture(const std::string& name, const std::string& path)
    : m_sName(name),
      m_iAddressMode(plat::TADDRESS_WRAP),
      m_SourcePath(path),
      m_bLoadWanted(false) {}

cTexture::~cTexture() {
    // The pixels are not read back: nobody could use them any more.
    ReleaseDevice(false);
}

bool cTexture::OnCreateContext() {
    if (m_pDeviceTexture) {
        Log(kSender, QIM_LOG_WARNING, "OnCreateContext '%s'. Device texture already exist.", m_sName);
        return false;
    }
    if (!m_pImage)
        return false;
    // Without a device the image is kept, so that CreateAllTextures can
    // still upload it once the device exists.
    if (!HasDevice())
        return false;
    cTextureDesc desc;
    desc.m_iWidth = std::max(m_pImage->GetWidth(), 1);
    desc.m_iHeight = std::max(m_pImage->GetHeight(), 1);
    desc.m_iDepth = 1;
    desc.m_Format = m_pImage->GetFormatDesc();
    desc.m_iFilter = m_pImage->GetLevelCount() > 1 ? TEXTURE_FILTER_LINEAR_MIP_POINT : TEXTURE_FILTER_LINEAR;
    desc.m_iAddressMode = m_iAddressMode;
    m_pDeviceTexture.reset(g_pRender->CreateTexture(&desc));
    if (!m_pDeviceTexture) {
        Log(kSender, QIM_LOG_WARNING, "OnCreateContext '%s'. Can't create texture", m_sName);
    } else {
        plat::ITexture* t = m_pDeviceTexture->m_pTexture;
        int levels = std::min(m_pImage->GetLevelCount(), (int)t->GetLevelCount());
        for (int i = 0; i < levels; ++i) {
            plat::SurfaceDesc sd;
            plat::LockedRect locked;
            uint8_t* data = m_pImage->GetLevelData(i);
            const size_t size = m_pImage->GetLevelSize(i);
            const int format = m_pImage->GetFormat();
            const int width = std::max(m_pImage->GetWidth() >> i, 1);
            const int height = std::max(m_pImage->GetHeight() >> i, 1);
            if (plat::Failed(t->GetLevelDesc((uint32_t)i, &sd)))
                continue;
            const bool covers = UploadCoversLevel(data, size, format, width, height, sd);
            // The image goes right after: its buffer can be the device's.
            tPixelBytes* bytes = m_pImage->GetLevelBytes(i);
            if (covers && bytes && UploadCopiesLevel(size, format, width, sd) &&
                !plat::Failed(t->AdoptLevel((uint32_t)i, *bytes)))
                continue;
            // A level written whole needs no zeroing first.
            const uint32_t flags = covers ? (uint32_t)plat::LOCK_DISCARD : 0u;
            if (plat::Failed(t->LockRect((uint32_t)i, &locked, nullptr, flags)))
                continue;
            CopyLevel(true, data, size, format, width, height, locked, sd);
            t->UnlockRect((uint32_t)i);
        }
    }
    m_pImage.reset();
    return true;
}

void cTexture::ReleaseDevice(bool readBack) {
    if (!m_pDeviceTexture)
        return;
    cDeviceTexture* dt = m_pDeviceTexture.get();
    if (readBack && IsFromMemory() && dt->m_pTexture) {
        int levels = dt->m_iFilter >= TEXTURE_FILTER_LINEAR_MIP_POINT ? MipLevelCount(dt->m_iWidth, dt->m_iHeight) : 1;
        // Every level is either taken over, copied whole or zeroed.
        std::unique_ptr<cImageData> image(new cImageData());
        image->CreateUnfilled(dt->m_Format.iFormat, dt->m_iWidth, dt->m_iHeight, levels);
        if (!TakeLevels(*dt, *image))
            ReadBackLevels(dt->m_pTexture, *image);
        m_pImage = std::move(image);
    }
    m_pDeviceTexture.reset();
}

void cTexture::OnDeleteContext() {
    if (!m_pDeviceTexture) {
        if (m_bLoadWanted)
            Log(kSender, QIM_LOG_WARNING, "OnDeleteContext '%s'. Device texture not found.", m_sName);
        return;
    }
    ReleaseDevice(true);
}

void cTexture::SetImage(const cImageData* image) {
    // The old content is replaced, so reading it back would be wasted.
    if (!m_pDeviceTexture && m_bLoadWanted)
        Log(kSender, QIM_LOG_WARNING, "OnDeleteContext '%s'. Device texture not found.", m_sName);
    ReleaseDevice(false);
    m_pImage.reset();
    if (image) {
        m_pImage.reset(image->Clone());
        OnCreateContext();
    }
    m_SourcePath = cPath();
    m_bLoadWanted = false;
}

void cTexture::PrefetchForApply() const {
    if (!IsFromMemory() && !m_pDeviceTexture)
        PrefetchImageFiles({m_SourcePath});
}

bool cTexture::Apply() {
    if (IsFromMemory())
        return false;
    if (m_bLoadWanted) {
        if (m_pDeviceTexture)
            return false;
        m_pImage.reset(new cImageData());
        int result = LoadImageFile(m_pImage.get(), m_SourcePath);
        if (result != 0) {
            Log(kSender, QIM_LOG_WARNING, "Apply can't load texture: %s", m_SourcePath.GetFullPath());
            m_pImage.reset();
        } else {
            OnCreateContext();
        }
        return true;
    }
    if (!m_pDeviceTexture)
        return false;
    // The file is the source: nothing to read back.
    ReleaseDevice(false);
    m_pImage.reset();
    return true;
}

void cTexture::SetAddressMode(int32_t mode) {
    m_iAddressMode = mode;
    if (m_pDeviceTexture)
        m_pDeviceTexture->m_iAddressMode = mode;
}

int32_t cTexture::GetWidth() const {
    if (m_pDeviceTexture)
        return m_pDeviceTexture->m_iWidth;
    return m_pImage ? m_pImage->GetWidth() : 0;
}

int32_t cTexture::GetHeight() const {
    if (m_pDeviceTexture)
        return m_pDeviceTexture->m_iHeight;
    return m_pImage ? m_pImage->GetHeight() : 0;
}

TextureRegistry& GetTextureRegistry() {
    static TextureRegistry registry;
    return registry;
}

cTexturePtr CreateTextureFromImage(const std::string& name, const cImageData* image) {
    return CreateTextureFromImage(name, std::unique_ptr<cImageData>(image ? image->Clone() : nullptr));
}

cTexturePtr CreateTextureFromImage(const std::string& name, std::unique_ptr<cImageData> image) {
    cTexturePtr texture = std::make_shared<cTexture>(name, std::move(image));
    GetTextureRegistry()[name] = texture;
    return texture;
}

cTexturePtr CreateTextureFromFile(const std::string& name, const std::string& path) {
    cTexturePtr texture = std::make_shared<cTexture>(name, path);
    GetTextureRegistry()[name] = texture;
    return texture;
}

cTexturePtr FindTexture(const std::string& name) {
    TextureRegistry& registry = GetTextureRegistry();
    TextureRegistry::const_iterator it = registry.find(name);
    return it == registry.end() ? cTexturePtr() : it->second;
}

namespace {
uint64_t g_uMissingTextureDraws = 0;
} // namespace

cTexturePtr FindDrawTexture(const std::string& name, const char* sender) {
    cTexturePtr texture = FindTexture(name);
    if (!texture && !name.empty())
        Log(sender, QIM_LOG_WARNING, "texture %s not found", name);
    return texture;
}

void NoteMissingTextureDraw() { ++g_uMissingTextureDraws; }

uint64_t GetMissingTextureDraws() { return g_uMissingTextureDraws; }

void RemoveTexture(const std::string& name) { GetTextureRegistry().erase(name); }

void ClearTextureRegistry() {
    // Destructors of textures may look at the registry: empty it first.
    TextureRegistry old;
    old.swap(GetTextureRegistry());
    old.clear();
}

void CreateAllTextures() {
    for (auto& entry : GetTextureRegistry()) {
        cTexture* t = entry.second.get();
        if (!t)
            continue;
        if (t->GetImage())
            t->OnCreateContext();
        else if (t->IsLoadWanted())
            t->Apply();
    }
}

void ReleaseAllTextures() {
    for (auto& entry : GetTextureRegistry())
        if (entry.second)
            entry.second->OnDeleteContext();
}

std::string DumpTextureInfo(const cTexture* texture) {
    if (!texture)
        return std::string();
    int width = 0, height = 0, format = 0;
    size_t bytes = 0;
    if (const cDeviceTexture* dt = texture->GetDeviceTexture()) {
        width = dt->m_iWidth;
        height = dt->m_iHeight;
        format = dt->m_Format.iFormat;
        bytes = ImageDataSize(width, height, format);
    } else if (const cImageData* image = texture->GetImage()) {
        width = image->GetWidth();
        height = image->GetHeight();
        format = image->GetFormat();
    }
    std::string size = Format("%ix%i", width, height);
    std::string sizeText = SizeText(bytes);
    return Format("  %-40s | %10s | %15s | %s", texture->GetName(), size, GetImageFormatName(format), sizeText);
}

} // namespace qim
