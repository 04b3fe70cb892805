/*
 * Follows pixels through the texture class and its name registry: from a CPU image or a PNG file
 * into a device texture, and back to the CPU when the device goes away. A texture made from memory
 * is uploaded at creation if a device exists and otherwise keeps its image; one made from a file
 * waits for the wanted flag and Apply. Losing a device is played as ReleaseAllTextures,
 * ReleaseDevice, NewDevice, CreateAllTextures, in that order. Results are read back by locking
 * device levels and comparing them with the source image's bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/format.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "tests/support/image_patterns.h"
#include "tests/support/render_fixture.h"

namespace {

using qim::cImageData;
using qim::cTexture;
using qim::cTexturePtr;
using qim_test::cRenderFixture;
using qim_test::eTestDevice;
using qim_test::LevelBytes;
using qim_test::PatternImage;
using Bytes = std::vector<uint8_t>;

// A device level's bytes, packed rows.
Bytes DeviceLevel(const cTexture& texture, int level) {
    // The caller must have checked that a device texture exists. A failed description or lock
    // gives an empty vector, which then fails the caller's comparison with real level bytes.
    plat::ITexture* t = texture.GetDeviceTexture()->m_pTexture;
    plat::SurfaceDesc desc;
    plat::LockedRect locked;
    if (plat::Failed(t->GetLevelDesc((uint32_t)level, &desc)) ||
        plat::Failed(t->LockRect((uint32_t)level, &locked, nullptr, plat::LOCK_READONLY)))
        return Bytes();
    const uint8_t* p = static_cast<const uint8_t*>(locked.pBits);
    // Takes Size bytes in one run without looking at the pitch, so rows count as packed only while
    // the device locks them without padding. The copy has to be made before UnlockRect, as the
    // pointer is good only while the level is locked.
    Bytes out(p, p + desc.Size);
    t->UnlockRect((uint32_t)level);
    return out;
}

TEST(Texture, AnImageTheDeviceCannotHoldIsLoggedAndDropped) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    cImageData image = PatternImage(qim::IMAGE_FORMAT_R4G4B4A4, 4, 4, 1);
    // A texture object comes back even though the upload fails, so a caller has to ask
    // GetDeviceTexture whether there is anything to draw with.
    cTexturePtr t = qim::CreateTextureFromImage("bad", &image);
    EXPECT_TRUE(f.Logged("^7cTexture^6: ^5OnCreateContext 'bad'. Can't create texture"));
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    EXPECT_EQ(t->GetImage(), nullptr);
    // Nothing is left to upload later either.
    EXPECT_FALSE(t->OnCreateContext());
}

TEST(Texture, LevelsAndFilterFollowTheImage) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    cImageData single = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 8, 4, 1);
    // Asking for 100 levels gives the full chain, which ends at one texel: 8x4, 4x2, 2x1, 1x1, so
    // four levels.
    cImageData chain = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 8, 4, 100);
    ASSERT_EQ(chain.GetLevelCount(), 4);
    cTexturePtr a = qim::CreateTextureFromImage("single", &single);
    cTexturePtr b = qim::CreateTextureFromImage("chain", &chain);
    ASSERT_TRUE(a->GetDeviceTexture() && b->GetDeviceTexture());
    // The level count picks the filter: plain linear for one level, a mip filter as soon as there
    // are more.
    EXPECT_EQ(a->GetDeviceTexture()->m_iFilter, qim::TEXTURE_FILTER_LINEAR);
    EXPECT_EQ(a->GetDeviceTexture()->m_pTexture->GetLevelCount(), 1u);
    EXPECT_EQ(b->GetDeviceTexture()->m_iFilter, qim::TEXTURE_FILTER_LINEAR_MIP_POINT);
    EXPECT_EQ(b->GetDeviceTexture()->m_pTexture->GetLevelCount(), 4u);
    // Uploaded level by level, and the CPU copy is gone.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(DeviceLevel(*b, i), LevelBytes(chain, i)) << "level " << i;
    EXPECT_EQ(b->GetImage(), nullptr);
    EXPECT_EQ(b->GetWidth(), 8);
    EXPECT_EQ(b->GetHeight(), 4);
    EXPECT_EQ(b->GetAddressMode(), (int)plat::TADDRESS_WRAP);
    // The mode has to reach the device texture that already exists, not just the next one to be
    // created.
    b->SetAddressMode(plat::TADDRESS_CLAMP);
    EXPECT_EQ(b->GetDeviceTexture()->m_iAddressMode, (int)plat::TADDRESS_CLAMP);
}

// The recording device takes every level through locks; the software
// device takes a level that matches its own byte for byte as it is.
TEST(Texture, MemoryTexturesSurviveTheDeviceGoingAway) {
    for (eTestDevice device : {eTestDevice::Recording, eTestDevice::Software}) {
        SCOPED_TRACE(device == eTestDevice::Recording ? "recording" : "software");
        cRenderFixture f(device, 64, 64);
        // The order matters: the padded check below takes the R8G8B8 case by its index, 4. The odd
        // sizes, such as 5x3 at one byte a texel, give row lengths that are not a multiple of
        // four.
        struct {
            int format, width, height, levels;
        } cases[] = {
            {qim::IMAGE_FORMAT_R8G8B8A8, 8, 4, 100},
            {qim::IMAGE_FORMAT_L8, 5, 3, 1},
            {qim::IMAGE_FORMAT_L8A8, 6, 6, 3},
            {qim::IMAGE_FORMAT_R5G6B5, 3, 7, 1},
            // Three bytes a texel in a four-byte texture.
            {qim::IMAGE_FORMAT_R8G8B8, 5, 2, 1},
            {qim::IMAGE_FORMAT_DXT1, 8, 8, 1},
        };
        // The vector may move its elements as it grows, so the address handed to
        // CreateTextureFromImage is good only until the next push_back.
        std::vector<cImageData> images;
        std::vector<cTexturePtr> textures;
        for (const auto& c : cases) {
            // The last argument changes with the format so that the cases do not share one pattern
            // and a mix-up between textures would show.
            images.push_back(PatternImage(c.format, c.width, c.height, c.levels, (uint8_t)(c.format * 3)));
            textures.push_back(
                qim::CreateTextureFromImage(std::string("t") + std::to_string(c.format), &images.back()));
            ASSERT_TRUE(textures.back()->GetDeviceTexture()) << c.format;
        }
        // Must come before the device is released: the CPU copies were dropped after the upload,
        // so the pixels exist only in the device textures and are read back here.
        qim::ReleaseAllTextures();
        f.ReleaseDevice();
        for (size_t i = 0; i < textures.size(); ++i) {
            EXPECT_EQ(textures[i]->GetDeviceTexture(), nullptr);
            ASSERT_NE(textures[i]->GetImage(), nullptr);
            EXPECT_EQ(textures[i]->GetImage()->GetLevelCount(), images[i].GetLevelCount());
        }
        f.NewDevice();
        qim::CreateAllTextures();
        for (size_t i = 0; i < textures.size(); ++i) {
            const cTexture& t = *textures[i];
            ASSERT_TRUE(t.GetDeviceTexture()) << cases[i].format;
            EXPECT_EQ(t.GetImage(), nullptr);
            for (int level = 0; level < images[i].GetLevelCount(); ++level) {
                // A whole-level comparison cannot match: the 5x2 image has 30 bytes, its device
                // texture 40.
                if (cases[i].format == qim::IMAGE_FORMAT_R8G8B8)
                    continue; // compared texel by texel below
                EXPECT_EQ(DeviceLevel(t, level), LevelBytes(images[i], level))
                    << "format " << cases[i].format << " level " << level;
            }
        }
        // The padded texture holds the three bytes of each texel and 255.
        Bytes padded = DeviceLevel(*textures[4], 0);
        const uint8_t* rgb = images[4].GetLevelData(0);
        // Fatal on purpose, because the loop below reads up to padded[39] and an empty or short
        // level would be overrun.
        ASSERT_EQ(padded.size(), 5u * 2u * 4u);
        for (int px = 0; px < 10; ++px) {
            EXPECT_EQ(padded[px * 4 + 0], rgb[px * 3 + 0]);
            EXPECT_EQ(padded[px * 4 + 1], rgb[px * 3 + 1]);
            EXPECT_EQ(padded[px * 4 + 2], rgb[px * 3 + 2]);
            EXPECT_EQ(padded[px * 4 + 3], 255);
        }
    }
}

TEST(Texture, AMemoryTextureMadeBeforeTheDeviceIsUploadedOnceItExists) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    f.ReleaseDevice();
    cImageData image = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    cTexturePtr t = qim::CreateTextureFromImage("early", &image);
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    ASSERT_NE(t->GetImage(), nullptr);
    // Having no device yet is a normal state for a memory texture, so waiting for one logs
    // nothing.
    EXPECT_TRUE(f.TakeLog().empty());
    f.NewDevice();
    qim::CreateAllTextures();
    ASSERT_TRUE(t->GetDeviceTexture());
    EXPECT_EQ(DeviceLevel(*t, 0), LevelBytes(image, 0));
}

TEST(Texture, AnImageHandedOverIsUploadedOrKeptWithoutACopy) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    // Kept apart from the image that is handed over, as the test has nothing else to compare with
    // once ownership has passed to the texture.
    const cImageData reference = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    std::unique_ptr<cImageData> owned(reference.Clone());
    cTexturePtr t = qim::CreateTextureFromImage("owned", std::move(owned));
    ASSERT_TRUE(t->GetDeviceTexture());
    EXPECT_EQ(t->GetImage(), nullptr);
    EXPECT_EQ(DeviceLevel(*t, 0), LevelBytes(reference, 0));
    EXPECT_EQ(qim::FindTexture("owned"), t);

    // Without a device the texture keeps the very image it was given.
    f.ReleaseDevice();
    owned.reset(reference.Clone());
    // The address is noted before the move, after which the unique_ptr no longer holds it. Equal
    // addresses below prove that the image itself was kept and not a copy.
    const cImageData* given = owned.get();
    cTexturePtr early = qim::CreateTextureFromImage("owned_early", std::move(owned));
    EXPECT_EQ(early->GetImage(), given);
    f.NewDevice();
    qim::CreateAllTextures();
    ASSERT_TRUE(early->GetDeviceTexture());
    EXPECT_EQ(DeviceLevel(*early, 0), LevelBytes(reference, 0));
}

// Gives each test a fresh recording device and a small PNG on disk, for textures whose source is a
// file.
class TextureFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFixture.reset(new cRenderFixture(eTestDevice::Recording, 64, 64));
        // A 2 x 2 RGBA picture: red, green, blue, half-transparent white.
        // The writer stores the last row first (it is made for bottom-up
        // screenshots), so the file shows blue and white on top.
        cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
        // Given as red, green, blue, alpha, while the device level is expected as blue, green,
        // red, alpha with the rows swapped. Red, the first texel here as 255,0,0,255, is therefore
        // the third one read back, as 0,0,255,255.
        const uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
        std::memcpy(image.GetLevelData(0), rgba, 16);
        m_sPath = qim::GetPathMacro(qim::PathMacro::AppPath) + "\\pic.png";
        // A fatal failure in SetUp keeps the test body from running, so no test tries to load a
        // picture that was not written.
        ASSERT_EQ(qim::WritePng(&image, qim::cPath(m_sPath)), qim::IMAGE_FILE_OK);
    }
    cRenderFixture& F() { return *m_pFixture; }

    std::unique_ptr<cRenderFixture> m_pFixture;
    std::string m_sPath;
};

// Apply brings the texture in line with its wanted flag. It returns true when it had to act, by
// loading or dropping, and false when the state already matched.
TEST_F(TextureFile, LoadsOnlyWhenWantedAndDropsWhenNoLongerWanted) {
    cTexturePtr t = qim::CreateTextureFromFile("pic", m_sPath);
    EXPECT_FALSE(t->IsFromMemory());
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(t->Apply()); // not wanted, nothing loaded
    t->SetLoadWanted(true);
    EXPECT_TRUE(t->Apply());
    ASSERT_TRUE(t->GetDeviceTexture());
    EXPECT_EQ(t->GetImage(), nullptr);
    // The file's rows from the top, blue, green, red, alpha in memory.
    EXPECT_EQ(DeviceLevel(*t, 0), (Bytes{255, 0, 0, 255, 255, 255, 255, 128, 0, 0, 255, 255, 0, 255, 0, 255}));
    EXPECT_FALSE(t->Apply()); // wanted and loaded

    // The device goes and comes back: a wanted file is loaded again.
    qim::ReleaseAllTextures();
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    EXPECT_EQ(t->GetImage(), nullptr); // the file is the source: no read-back
    EXPECT_TRUE(t->IsLoadWanted());
    qim::CreateAllTextures();
    EXPECT_TRUE(t->GetDeviceTexture());

    t->SetLoadWanted(false);
    // The device texture is dropped by this call; clearing the flag only records the wish.
    EXPECT_TRUE(t->Apply());
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(t->Apply());
    // Not wanted: a new device does not load it.
    qim::ReleaseAllTextures();
    qim::CreateAllTextures();
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    EXPECT_TRUE(F().TakeLog().empty());
}

TEST_F(TextureFile, AFailedLoadIsLoggedAndTriedAgain) {
    std::string missing = qim::GetPathMacro(qim::PathMacro::AppPath) + "\\missing.png";
    cTexturePtr t = qim::CreateTextureFromFile("missing", missing);
    t->SetLoadWanted(true);
    for (int i = 0; i < 2; ++i) {
        // True means that a load was tried, not that it worked. The flag stays set after a
        // failure, so the second pass tries again.
        EXPECT_TRUE(t->Apply());
        EXPECT_EQ(t->GetDeviceTexture(), nullptr);
        EXPECT_EQ(t->GetImage(), nullptr);
        EXPECT_TRUE(F().Logged("^5Apply can't load texture: " + qim::LoggedPath(t->GetSourcePath().GetFullPath())));
    }
    // Releasing a wanted texture that has nothing says so.
    t->OnDeleteContext();
    EXPECT_TRUE(F().Logged("^5OnDeleteContext 'missing'. Device texture not found."));
}

TEST_F(TextureFile, SetImageTurnsAFileTextureIntoAMemoryTexture) {
    cTexturePtr t = qim::CreateTextureFromFile("pic", m_sPath);
    t->SetLoadWanted(true);
    ASSERT_TRUE(t->Apply());
    cImageData image = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 4, 2, 1);
    // Replaces the loaded file's pixels, clears the wanted flag and uploads at once because a
    // device exists. The width of 4 tells the new picture from the file's 2.
    t->SetImage(&image);
    EXPECT_TRUE(t->IsFromMemory());
    EXPECT_FALSE(t->IsLoadWanted());
    ASSERT_TRUE(t->GetDeviceTexture());
    EXPECT_EQ(t->GetWidth(), 4);
    EXPECT_EQ(DeviceLevel(*t, 0), LevelBytes(image, 0));
    EXPECT_FALSE(t->Apply()); // memory textures ignore Apply
    EXPECT_TRUE(t->GetDeviceTexture());
    // A null image empties the texture on both sides, device and CPU.
    t->SetImage(nullptr);
    EXPECT_EQ(t->GetDeviceTexture(), nullptr);
    EXPECT_EQ(t->GetImage(), nullptr);
}

TEST(Texture, ContextCallsOutOfTurn) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    cImageData image = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    cTexturePtr t = qim::CreateTextureFromImage("twice", &image);
    // Creation has already uploaded the image, so a second call is refused and logged.
    EXPECT_FALSE(t->OnCreateContext());
    EXPECT_TRUE(f.Logged("^7cTexture^6: ^5OnCreateContext 'twice'. Device texture already exist."));
    // Reads the pixels back to the CPU, which is what lets OnCreateContext succeed again further
    // down.
    t->OnDeleteContext();
    t->OnDeleteContext(); // flag clear: quietly nothing
    // Passes only if Logged has taken the "already exist" line out of the log.
    EXPECT_TRUE(f.TakeLog().empty());
    EXPECT_TRUE(t->OnCreateContext());
    // The cast selects the constructor that takes an image pointer. With no image there is nothing
    // to upload, so the call returns false.
    EXPECT_FALSE(cTexture("empty", (const cImageData*)nullptr).OnCreateContext());
}

TEST(Texture, ReplacingANameKeepsOldHoldersWorking) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    cImageData one = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1, 10);
    cImageData two = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1, 90);
    cTexturePtr first = qim::CreateTextureFromImage("name", &one);
    // A weak pointer does not keep the texture alive, so it can show when the last real holder
    // lets go.
    std::weak_ptr<cTexture> watch = first;
    cTexturePtr second = qim::CreateTextureFromImage("name", &two);
    EXPECT_EQ(qim::FindTexture("name"), second);
    ASSERT_TRUE(first->GetDeviceTexture());
    EXPECT_EQ(DeviceLevel(*first, 0), LevelBytes(one, 0));
    first.reset();
    // Expiry proves that the registry gave up its reference when the name was taken over.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(DeviceLevel(*second, 0), LevelBytes(two, 0));
}

TEST(Texture, RegistryWalksSkipEmptyEntries) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    cImageData image = PatternImage(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    // The result is dropped on purpose; the registry's own reference keeps the texture alive.
    qim::CreateTextureFromImage("real", &image);
    // The subscript, as font and control code use it, adds an empty entry.
    EXPECT_EQ(qim::GetTextureRegistry()["unknown"], nullptr);
    EXPECT_EQ(qim::GetTextureRegistry().size(), 2u);
    // Unlike the subscript, FindTexture adds no entry for an unknown name, so the size stays at 2.
    EXPECT_EQ(qim::FindTexture("nothing"), nullptr);
    EXPECT_EQ(qim::GetTextureRegistry().size(), 2u);
    // Both walks meet the null entry "unknown" and have to step over it.
    qim::ReleaseAllTextures();
    qim::CreateAllTextures();
    EXPECT_TRUE(qim::FindTexture("real")->GetDeviceTexture());
    qim::RemoveTexture("real");
    EXPECT_EQ(qim::FindTexture("real"), nullptr);
    qim::ClearTextureRegistry();
    EXPECT_TRUE(qim::GetTextureRegistry().empty());
}

TEST(Texture, DumpLineTable) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    // The sizes sit on both sides of each change of unit: 992 bytes stay in B, 1024 become 1.00
    // KB, 1024 x 1023 is still KB and 1024 x 1024 is 1.00 MB. The 40x20 case has 3200 bytes,
    // exactly 3.125 KB, and prints as 3.12.
    struct {
        int format, width, height;
        const char* size;
    } cases[] = {
        {qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, "16 B"},         {qim::IMAGE_FORMAT_L8, 32, 31, "992 B"},
        {qim::IMAGE_FORMAT_L8, 32, 32, "1.00 KB"},          {qim::IMAGE_FORMAT_R8G8B8A8, 40, 20, "3.12 KB"},
        {qim::IMAGE_FORMAT_L8, 1024, 1023, "1023.00 KB"},   {qim::IMAGE_FORMAT_L8, 1024, 1024, "1.00 MB"},
        {qim::IMAGE_FORMAT_R8G8B8A8, 1024, 640, "2.50 MB"},
    };
    for (const auto& c : cases) {
        cImageData image(c.format, c.width, c.height, 1);
        cTexturePtr t = qim::CreateTextureFromImage("tex", &image);
        std::string want =
            qim::Format("  %-40s | %10s | %15s | %s", "tex", std::to_string(c.width) + "x" + std::to_string(c.height),
                        qim::GetImageFormatName(c.format), c.size);
        EXPECT_EQ(qim::DumpTextureInfo(t.get()), want);
    }
    // Without a device texture: the CPU image's size but no bytes; else zeros.
    cTexturePtr file = qim::CreateTextureFromFile("file", "nowhere.png");
    EXPECT_EQ(qim::DumpTextureInfo(file.get()),
              "  file                                     |        0x0 |               ? | -");
    // Without a device the next image stays on the CPU, which gives the line a size and a format
    // but no byte count.
    f.ReleaseDevice();
    cImageData image(qim::IMAGE_FORMAT_L8, 8, 4, 1);
    cTexturePtr waiting = qim::CreateTextureFromImage("waiting", &image);
    EXPECT_EQ(qim::DumpTextureInfo(waiting.get()),
              "  waiting                                  |        8x4 |              L8 | -");
}

} // namespace
