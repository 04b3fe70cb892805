/*
 * Uploads patterned images as engine textures, lets ReleaseAllTextures drop the device side, and
 * compares the images the textures then hold with their sources. A render fixture has to exist
 * before the upload, since it supplies the device. The recording device covers copying through
 * locks, the software device covers handing levels over, and a device defined here with padded
 * rows covers copying row by row.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/image_data.h"
#include "engine/texture.h"
#include "platform/gfx/device_base.h"
#include "tests/support/image_patterns.h"
#include "tests/support/render_fixture.h"

// What a device texture gives back when the device goes away: the image's
// levels byte for byte, whether the device hands its levels over or they are
// copied through locks, and zeros wherever nothing could be read.

namespace {

using qim::cImageData;
using qim::cTexturePtr;
using qim_test::cRenderFixture;
using qim_test::eTestDevice;
using qim_test::LevelBytes;
using qim_test::PatternImage;
using Bytes = std::vector<uint8_t>;

// The level count is only what PatternImage is asked for; the comparisons go by the count the
// finished image reports.
struct sCase {
    int format, width, height, levels;
};

// The odd sizes give rows whose byte length is no multiple of four, such as 7 bytes for the L8
// image. The DXT sizes are whole 4x4 blocks.
const std::vector<sCase> kCases = {
    {qim::IMAGE_FORMAT_R8G8B8A8, 16, 2, 100},
    {qim::IMAGE_FORMAT_L8, 7, 5, 1},
    {qim::IMAGE_FORMAT_L8A8, 3, 9, 4},
    {qim::IMAGE_FORMAT_R5G6B5, 5, 3, 1},
    // Three bytes a texel in a four-byte texture: the padding is dropped.
    {qim::IMAGE_FORMAT_R8G8B8, 3, 3, 1},
    {qim::IMAGE_FORMAT_DXT1, 4, 8, 1},
    {qim::IMAGE_FORMAT_DXT5, 8, 4, 1},
};

// Textures made from one image per case, with bytes that differ by case.
struct sUploaded {
    std::vector<cImageData> m_vImages;
    std::vector<cTexturePtr> m_vTextures;
};

sUploaded Upload(const std::vector<sCase>& cases, const std::string& prefix) {
    sUploaded out;
    // Textures are made from pointers into this vector, and growing it would move the images.
    out.m_vImages.reserve(cases.size());
    for (const sCase& c : cases) {
        out.m_vImages.push_back(PatternImage(c.format, c.width, c.height, c.levels, (uint8_t)(c.format * 3 + 1)));
        // The name is the prefix plus the format number, so a format may appear only once per call
        // if the names are to stay distinct.
        out.m_vTextures.push_back(
            qim::CreateTextureFromImage(prefix + std::to_string(c.format), &out.m_vImages.back()));
        // Without a device texture there would be nothing to read back, and the later comparison
        // would prove little.
        EXPECT_TRUE(out.m_vTextures.back()->GetDeviceTexture()) << c.format;
    }
    return out;
}

// Lets the device textures go with a read-back and compares each image
// with its source, level by level.
void ExpectReadBackIsExact(const sUploaded& up) {
    // The caller's texture pointers outlive this call: only their device textures go, and the
    // images appear in their place.
    qim::ReleaseAllTextures();
    for (size_t i = 0; i < up.m_vTextures.size(); ++i) {
        const cImageData& source = up.m_vImages[i];
        const cImageData* back = up.m_vTextures[i]->GetImage();
        EXPECT_EQ(up.m_vTextures[i]->GetDeviceTexture(), nullptr);
        // A failed ASSERT leaves only this function, so the remaining textures go unchecked while
        // the calling test carries on.
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->GetLevelCount(), source.GetLevelCount());
        EXPECT_EQ(back->GetFormat(), source.GetFormat());
        for (int level = 0; level < back->GetLevelCount(); ++level)
            EXPECT_EQ(LevelBytes(*back, level), LevelBytes(source, level))
                << "format " << source.GetFormat() << " level " << level;
    }
}

TEST(TextureReadBack, GivesTheImageBackByteForByteOnBothDevices) {
    {
        // Each block has a fixture of its own, so the first device is gone before the second is
        // made. The uploaded textures are a temporary that dies at the end of its statement,
        // before the fixture does.
        SCOPED_TRACE("recording (locks and copies)");
        cRenderFixture f(eTestDevice::Recording, 64, 64);
        ExpectReadBackIsExact(Upload(kCases, "rb"));
    }
    {
        SCOPED_TRACE("software (levels handed over)");
        cRenderFixture f(eTestDevice::Software, 64, 64);
        ExpectReadBackIsExact(Upload(kCases, "rb"));
    }
}

TEST(TextureReadBack, TheSoftwareDeviceHandsItsLevelsOverUnlessTheTextureIsStillHeld) {
    cRenderFixture f(eTestDevice::Software, 64, 64);
    const cImageData image = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 16, 8, 100, 10);
    cTexturePtr free = qim::CreateTextureFromImage("free", &image);
    cTexturePtr held = qim::CreateTextureFromImage("held", &image);
    ASSERT_TRUE(free->GetDeviceTexture() && held->GetDeviceTexture());
    plat::ITexture* device = free->GetDeviceTexture()->m_pTexture;
    plat::LockedRect locked;
    ASSERT_FALSE(plat::Failed(device->LockRect(0, &locked, nullptr, plat::LOCK_READONLY)));
    // Kept only to be compared after the release; it is not read through once the lock has ended.
    const void* storage = locked.pBits;
    device->UnlockRect(0);
    // A texture set on a stage is still the device's: it is copied instead.
    plat::ITexture* bound = held->GetDeviceTexture()->m_pTexture;
    ASSERT_FALSE(plat::Failed(f.Device()->SetTexture(0, bound)));

    qim::ReleaseAllTextures();
    ASSERT_TRUE(free->GetImage() && held->GetImage());
    // An equal address shows that the level's memory itself moved into the image, which comparing
    // bytes could not tell from a copy.
    EXPECT_EQ(free->GetImage()->GetLevelData(0), storage);
    for (int level = 0; level < image.GetLevelCount(); ++level) {
        EXPECT_EQ(LevelBytes(*free->GetImage(), level), LevelBytes(image, level)) << level;
        EXPECT_EQ(LevelBytes(*held->GetImage(), level), LevelBytes(image, level)) << level;
    }
    // Takes the texture off the stage so that the device no longer holds it when the test ends.
    f.Device()->SetTexture(0, nullptr);
}

TEST(TextureReadBack, ALevelThatCannotBeReadComesBackAsZeros) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    const cImageData image = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 32, 32, 2, 6);
    cTexturePtr t = qim::CreateTextureFromImage("unreadable", &image);
    ASSERT_TRUE(t->GetDeviceTexture());
    // Freed memory of the level's size holds old bytes the new level may get.
    {
        std::unique_ptr<uint8_t[]> stale(new uint8_t[image.GetLevelSize(0)]);
        std::memset(stale.get(), 0xAB, image.GetLevelSize(0));
    }
    // Set after the upload, so the upload's own locks are not hit. The failure applies to the next
    // lock alone, which is level 0 of the read-back; level 1 is then read as usual.
    f.Recording()->Log().FailNext("LockRect", plat::kErrInvalidCall);
    qim::ReleaseAllTextures();
    const cImageData* back = t->GetImage();
    ASSERT_NE(back, nullptr);
    ASSERT_GE(back->GetLevelCount(), 2);
    // 32 x 32 texels of four bytes make 4096 bytes, and all of them must be zero, neither 0xAB nor
    // image data.
    EXPECT_EQ(LevelBytes(*back, 0), Bytes(image.GetLevelSize(0), 0));
    EXPECT_EQ(LevelBytes(*back, 1), LevelBytes(image, 1));
}

// A device whose texture rows are wider than their texels, with padding
// that must never reach an image.
class cWidePitchTexture : public plat::cTextureBase {
public:
    static constexpr int kPadding = 12;
    cWidePitchTexture(std::shared_ptr<plat::cDeviceLink> link, int width, int height, int levels, uint32_t format,
                      uint32_t pool)
        : cTextureBase(std::move(link), width, height, levels, format, pool) {
        // The base has already laid the levels out, so each is widened and allocated again. A 5 x
        // 3 L8 level goes from a pitch of 5 to 17 and then holds 51 bytes, all 0xEE until texels
        // are written.
        for (cLevel& lv : m_vLevels) {
            lv.m_iPitch += kPadding;
            lv.m_vData.assign((size_t)lv.m_iPitch * (size_t)lv.m_iHeight, 0xEE);
            lv.m_bUndefined = false;
        }
    }
};

class cWidePitchDevice : public plat::cDeviceBase {
public:
    // On success the caller owns one reference and must release it; null means that Init failed.
    static plat::IDevice* Create(int width, int height) {
        auto* d = new cWidePitchDevice(width, height);
        plat::PresentParams params{};
        params.BackBufferWidth = (uint32_t)width;
        params.BackBufferHeight = (uint32_t)height;
        params.BackBufferFormat = plat::FMT_A8R8G8B8;
        params.BackBufferCount = 1;
        params.SwapEffect = plat::SWAPEFFECT_COPY;
        params.Windowed = 1;
        if (plat::Failed(d->Init(params))) {
            // The object is reference counted, so it is given up by Release and not by delete.
            d->Release();
            return nullptr;
        }
        return d;
    }

protected:
    cWidePitchDevice(int width, int height) : cDeviceBase(nullptr, width, height) {}
    plat::HRes CreateBackBuffer(int, int) override { return plat::kOk; }
    // Textures the device creates come through here, which is how the padded rows reach the
    // engine's upload and read-back.
    plat::cTextureBase* NewTexture(int width, int height, int levels, uint32_t format, uint32_t pool) override {
        return new cWidePitchTexture(m_pLink, width, height, levels, format, pool);
    }
    plat::HRes DoDraw(uint32_t, uint32_t, const uint8_t*, uint32_t) override { return plat::kOk; }
    void DoClear(const std::vector<plat::Rect>&, uint32_t) override {}
    plat::HRes DoPresent() override { return plat::kOk; }
    void ReadFront(uint32_t* dest, int destPitchPixels, int width, int height) override {
        // The pitch counts pixels, which matches the arithmetic on a uint32_t pointer, while
        // memset needs bytes, hence the factor of four.
        for (int y = 0; y < height; ++y)
            std::memset(dest + (size_t)y * destPitchPixels, 0, (size_t)width * 4);
    }
};

TEST(TextureReadBack, RowsNarrowerThanTheDevicePitchAreCopiedRowByRow) {
    // The fixture starts without a device because the padded one is handed to it below.
    cRenderFixture f(eTestDevice::None, 64, 64);
    plat::IDevice* device = cWidePitchDevice::Create(64, 64);
    ASSERT_NE(device, nullptr);
    f.UseDevice(device);
    // Gives up the reference from Create; the device is still needed after this, so it lives on
    // through the fixture.
    device->Release();
    // Block formats have no rows to pad.
    const sUploaded up = Upload({{qim::IMAGE_FORMAT_R8G8B8A8, 8, 4, 100},
                                 {qim::IMAGE_FORMAT_L8, 5, 3, 1},
                                 {qim::IMAGE_FORMAT_R5G6B5, 3, 7, 1},
                                 {qim::IMAGE_FORMAT_R8G8B8, 5, 2, 1}},
                                "wide");
    // The device rows hold the image rows at their pitch, the padding kept.
    {
        const cImageData& l8 = up.m_vImages[1];
        plat::ITexture* t = up.m_vTextures[1]->GetDeviceTexture()->m_pTexture;
        plat::LockedRect locked;
        ASSERT_FALSE(plat::Failed(t->LockRect(0, &locked, nullptr, plat::LOCK_READONLY)));
        ASSERT_EQ(locked.Pitch, 5 + cWidePitchTexture::kPadding);
        const uint8_t* rows = static_cast<const uint8_t*>(locked.pBits);
        for (int y = 0; y < 3; ++y) {
            // Device row 1 starts at byte 17 and image row 1 at byte 5; only the five texel bytes
            // may match.
            EXPECT_EQ(Bytes(rows + y * locked.Pitch, rows + y * locked.Pitch + 5),
                      Bytes(l8.GetLevelData(0) + y * 5, l8.GetLevelData(0) + y * 5 + 5))
                << "row " << y;
            // The first byte after the texels must still hold the fill value, which shows that the
            // upload did not write past the row.
            EXPECT_EQ(rows[y * locked.Pitch + 5], 0xEE) << "row " << y;
        }
        // The lock has to end before the read-back below, which needs to lock the same level.
        t->UnlockRect(0);
    }
    ExpectReadBackIsExact(up);
}

} // namespace
