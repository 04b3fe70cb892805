#pragma once

// Named textures of the engine and their registry. A texture is either an
// image handed over in memory or an image file loaded only when somebody
// wants it. Device textures live in the managed pool, so a device reset
// keeps them; when the device itself goes, a texture made from memory reads
// its pixels back first, a file texture simply loads its file again.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/image_data.h"
#include "engine/path.h"

namespace qim {

class cDeviceTexture;

class cTexture {
public:
    // From memory: a copy of the image, uploaded at once when a device
    // exists (else kept until CreateAllTextures). A null image gives a
    // texture without content.
    cTexture(const std::string& name, const cImageData* image);
    // The same, taking the image over instead of copying it.
    cTexture(const std::string& name, std::unique_ptr<cImageData> image);
    // From a file: nothing is read until Apply finds the load wanted.
    cTexture(const std::string& name, const std::string& path);
    ~cTexture();
    cTexture(const cTexture&) = delete;
    cTexture& operator=(const cTexture&) = delete;

    // Uploads the CPU image into a new device texture and frees the image.
    // False when a device texture exists already or there is no image (or
    // no device yet, which keeps the image); true otherwise, also when the
    // device refused the texture.
    bool OnCreateContext();
    // Releases the device texture; one made from memory reads its pixels
    // back into a CPU image first.
    void OnDeleteContext();
    // New content from memory (null: none); the texture counts as made from
    // memory from then on.
    void SetImage(const cImageData* image);
    // Brings a file texture in line with its load-wanted flag: loads and
    // uploads it, or drops it. True when anything changed.
    bool Apply();
    // A file texture not loaded starts decoding its file on a worker, for
    // the Apply that loads it next: textures applied in a row decode side
    // by side. Whoever calls it applies the texture soon after.
    void PrefetchForApply() const;

    const std::string& GetName() const { return m_sName; }
    cDeviceTexture* GetDeviceTexture() const { return m_pDeviceTexture.get(); }
    const cImageData* GetImage() const { return m_pImage.get(); }
    const cPath& GetSourcePath() const { return m_SourcePath; }
    bool IsFromMemory() const { return m_SourcePath.IsEmpty(); }

    bool IsLoadWanted() const { return m_bLoadWanted; }
    void SetLoadWanted(bool wanted) { m_bLoadWanted = wanted; }

    // Wrap (1) unless a caller asks for another device address mode; the
    // device texture takes it too.
    int32_t GetAddressMode() const { return m_iAddressMode; }
    void SetAddressMode(int32_t mode);

    // The size of the device texture, else of the CPU image, else 0.
    int32_t GetWidth() const;
    int32_t GetHeight() const;

private:
    // readBack: keep a memory texture's pixels in a CPU image.
    void ReleaseDevice(bool readBack);

    std::string m_sName;
    std::unique_ptr<cDeviceTexture> m_pDeviceTexture;
    int32_t m_iAddressMode;
    std::unique_ptr<cImageData> m_pImage;
    cPath m_SourcePath; // empty: made from memory
    bool m_bLoadWanted;
};

typedef std::shared_ptr<cTexture> cTexturePtr;
typedef std::map<std::string, cTexturePtr> TextureRegistry;

// Every texture by name. Looking a name up with the subscript inserts an
// empty pointer; every walk over the registry skips those.
TextureRegistry& GetTextureRegistry();

// A texture stored under the name; an old entry of that name is replaced,
// and lives on while other holders still share it.
cTexturePtr CreateTextureFromImage(const std::string& name, const cImageData* image);
cTexturePtr CreateTextureFromImage(const std::string& name, std::unique_ptr<cImageData> image);
cTexturePtr CreateTextureFromFile(const std::string& name, const std::string& path);
// Null for an unknown name; never adds an entry.
cTexturePtr FindTexture(const std::string& name);
void RemoveTexture(const std::string& name);
void ClearTextureRegistry();

// Once the device exists: uploads every texture that holds an image and
// loads every wanted file texture.
void CreateAllTextures();
// Before the device is released: every device texture goes.
void ReleaseAllTextures();

// One line of the texture listing: name, size, format and device bytes.
std::string DumpTextureInfo(const cTexture* texture);

} // namespace qim
