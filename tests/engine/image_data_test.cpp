/*
 * Checks how an image stores its mip levels: the bytes a level needs for a given size and format,
 * how creating, adopting, cloning and freeing change the level chain, and how pixels are converted
 * in place. Each test builds its own images, so no state passes between them and their order is
 * free. Pixel tests write known bytes into level 0 with Fill, run one operation and compare the
 * result through Level. Formats appear as bare ids, so renumbering the format table breaks the
 * expected values here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/image_data.h"

namespace {

using Bytes = std::vector<uint8_t>;
using qim::cImageData;

// Copies one level so that it can be compared by value. A level without data gives an empty
// vector, the same as a level of 0 bytes, so tests that care about the difference also check the
// level count.
Bytes Level(const cImageData& image, int level) {
    const uint8_t* p = image.GetLevelData(level);
    return p ? Bytes(p, p + image.GetLevelSize(level)) : Bytes();
}

// The size must match exactly, since the copy takes its length from the given bytes. A failed
// ASSERT leaves this helper but not the calling test, which then runs on with an unfilled image.
void Fill(cImageData& image, const Bytes& bytes) {
    ASSERT_EQ(image.GetLevelSize(0), bytes.size());
    std::memcpy(image.GetLevelData(0), bytes.data(), bytes.size());
}

TEST(ImageDataTest, LevelSizesFollowTheFormat) {
    struct sCase {
        int width, height, format;
        size_t bytes;
    };
    // Formats 1 to 7 are width * height * bytes per pixel. Formats 8 to 10 round up to 4 x 4
    // blocks: 6 x 5 in format 8 is 2 * 2 blocks of 8 bytes, 32. The sizes for 11 to 14 fit a
    // minimum side of 8: 4 x 4 in format 13 counts as 8 x 8 at 4 bits, also 32. Unknown ids and
    // negative sides give 0.
    const sCase cases[] = {
        {5, 3, 0, 0},
        {5, 3, 1, 15},
        {5, 3, 2, 30},
        {5, 3, 3, 30},
        {5, 3, 4, 45},
        {5, 3, 5, 30},
        {5, 3, 6, 60},
        {5, 3, 7, 60},
        {2, 2, 8, 8},
        {6, 5, 8, 32},
        {16, 8, 8, 64},
        {2, 2, 9, 16},
        {8, 4, 10, 32},
        {9, 4, 9, 48},
        {4, 4, 13, 32},
        {16, 16, 11, 64},
        {4, 4, 12, 16},
        {16, 4, 14, 64},
        {5, 3, 15, 0},
        {5, 3, -1, 0},
        {-5, 3, 4, 0},
        // 64-bit arithmetic: no 32-bit wrap for big sizes.
        {40000, 40000, 7, size_t(6400000000ull)},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(qim::ImageDataSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(ImageDataTest, MipLevelCounts) {
    // The longer side decides, halved and rounded down until it is 1: 640, 320, 160, 80, 40, 20,
    // 10, 5, 2, 1 makes 10 levels. Sizes of 0 or below still count as at least one level.
    const int cases[][3] = {{1, 1, 1},      {0, 0, 1},    {2, 1, 2},     {3, 3, 2},
                            {640, 480, 10}, {256, 64, 9}, {1, 1024, 11}, {-4, 8, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(qim::MipLevelCount(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

TEST(ImageDataTest, FormatTableAndNames) {
    EXPECT_STREQ(qim::GetImageFormatName(0), "?");
    EXPECT_STREQ(qim::GetImageFormatName(6), "R8G8B8X8");
    EXPECT_STREQ(qim::GetImageFormatName(14), "PVRTC4_RGBA");
    EXPECT_STREQ(qim::GetImageFormatName(15), "?");
    EXPECT_STREQ(qim::GetImageFormatName(-3), "?");
    // The table is indexed by id, so an entry inserted or moved without its id would describe the
    // wrong format. Ids outside the table fall back to entry 0, as 99 does below.
    for (int id = 0; id < qim::IMAGE_FORMAT_COUNT; ++id)
        EXPECT_EQ(qim::GetImageFormatDesc(id).iFormat, id);
    const qim::sImageFormatDesc& dxt3 = qim::GetImageFormatDesc(qim::IMAGE_FORMAT_DXT3);
    EXPECT_EQ(dxt3.iBlockCompressed, 1);
    EXPECT_EQ(dxt3.iChannels, 4);
    EXPECT_EQ(dxt3.iHasAlpha, 1);
    EXPECT_EQ(qim::GetImageFormatDesc(99).iFormat, 0);
}

TEST(ImageDataTest, CreateBuildsTheLevelChain) {
    struct sCase {
        int format, width, height, levels;
        int levelCount;
        size_t level0, lastLevel;
    };
    // The requested count is cut to the full chain: 100 levels for 256 x 64 become 9. Level 0
    // there is 256 * 64 * 4 = 65536 bytes.
    const sCase cases[] = {
        {7, 256, 64, 100, 9, 65536, 4}, // the last level is 1 x 1
        {4, 5, 3, 2, 2, 45, 6},         // 2 x 1
        {8, 2, 2, 1, 1, 8, 8},          {13, 4, 4, 1, 1, 32, 32},
        {11, 16, 16, 1, 1, 64, 64},     {1, 8, 8, 0, 1, 64, 64}, // 0 levels means one
        {1, 8, 8, -2, 1, 64, 64},       {30, 8, 8, 3, 3, 0, 0},  // unknown format: levels of 0 bytes
    };
    for (const sCase& c : cases) {
        cImageData image(c.format, c.width, c.height, c.levels);
        ASSERT_EQ(image.GetLevelCount(), c.levelCount) << c.format;
        // An unknown id is stored as 0, so 30 is not kept.
        EXPECT_EQ(image.GetFormat(), c.format < qim::IMAGE_FORMAT_COUNT ? c.format : 0);
        EXPECT_EQ(Level(image, 0).size(), c.level0) << c.format;
        EXPECT_EQ(Level(image, c.levelCount - 1).size(), c.lastLevel) << c.format;
        // The index one past the last level must give null, not memory behind the chain.
        EXPECT_EQ(image.GetLevelData(c.levelCount), nullptr);
    }

    cImageData image;
    EXPECT_EQ(image.GetFormat(), 0);
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetLevelCount(), 1);
    EXPECT_EQ(image.GetLevelSize(0), 0u);

    // A zero side leaves no levels at all, unlike MipLevelCount, which answers 1 for 0 x 0. The
    // requested height is still kept.
    image.Create(7, 0, 16, 1);
    EXPECT_EQ(image.GetLevelCount(), 0);
    EXPECT_EQ(image.GetHeight(), 16);
    // A size from a damaged header gets no levels instead of all the memory.
    image.Create(7, 1 << 20, 1 << 20, 1);
    EXPECT_EQ(image.GetLevelCount(), 0);

    // Free drops the levels but keeps format and size, so a valid format does not prove that there
    // is pixel data.
    image.Create(4, 4, 4, 1);
    image.Free();
    EXPECT_EQ(image.GetLevelCount(), 0);
    EXPECT_EQ(image.GetFormat(), 4);
    EXPECT_EQ(image.GetWidth(), 4);
}

TEST(ImageDataTest, CloneCopiesEveryLevel) {
    cImageData image(6, 4, 2, 3);
    ASSERT_EQ(image.GetLevelCount(), 3);
    // Each level gets its own value, 10, 11 and 12, so a clone that repeats or mixes up levels is
    // caught.
    for (int level = 0; level < 3; ++level)
        std::memset(image.GetLevelData(level), 10 + level, image.GetLevelSize(level));
    std::unique_ptr<cImageData> copy(image.Clone());
    ASSERT_EQ(copy->GetLevelCount(), 3);
    EXPECT_EQ(copy->GetFormat(), 6);
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(Level(*copy, level), Level(image, level));
    // Different addresses show that the clone has its own pixels; the caller owns the returned
    // image and must delete it.
    EXPECT_NE(copy->GetLevelData(0), image.GetLevelData(0));
}

TEST(ImageDataTest, AdoptTakesABufferOfTheRightSizeAndOtherwiseActsLikeCreate) {
    // A decoder's buffer of the exact size becomes level 0 as it is.
    qim::tPixelBytes pixels(4 * 3 * 2, 0);
    // The bytes run from 1 to 116 and are never 0, so a zeroed level cannot pass for the adopted
    // one.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint8_t)(i * 5 + 1);
    const Bytes expected(pixels.begin(), pixels.end());
    // Contents and address are noted before the move, because the vector must not be read for them
    // afterwards. An equal address later proves that the buffer was taken over without a copy.
    const uint8_t* buffer = pixels.data();
    cImageData image(6, 8, 8, 4);
    image.Adopt(7, 3, 2, std::move(pixels));
    EXPECT_EQ(image.GetFormat(), 7);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);
    ASSERT_EQ(image.GetLevelCount(), 1);
    EXPECT_EQ(image.GetLevelData(0), buffer);
    EXPECT_EQ(Level(image, 0), expected);

    struct sCase {
        const char* name;
        int format, width, height;
        size_t bytes;
        int levels;
    };
    // The exact sizes would be 24 bytes for format 7 and 18 for format 4, so 23 and 19 miss by
    // one. An unknown format still gets one level, of 0 bytes.
    const sCase cases[] = {
        {"short buffer", 7, 3, 2, 23, 1},
        {"long buffer", 4, 3, 2, 19, 1},
        {"unknown format", 0, 3, 2, 24, 1},
        {"no width", 7, 0, 2, 0, 0},
        {"over the level limit", 7, 1 << 20, 1 << 20, 0, 0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cImageData adopted;
        // The buffer is filled with 9, so any byte of it that leaked into the zeroed level would
        // show.
        adopted.Adopt(c.format, c.width, c.height, qim::tPixelBytes(c.bytes, 9));
        cImageData created(c.format, c.width, c.height, 1);
        EXPECT_EQ(adopted.GetFormat(), created.GetFormat());
        EXPECT_EQ(adopted.GetWidth(), created.GetWidth());
        EXPECT_EQ(adopted.GetLevelCount(), c.levels);
        EXPECT_EQ(adopted.GetLevelCount(), created.GetLevelCount());
        // A buffer that does not fit is not used: the level is zeroed.
        EXPECT_EQ(Level(adopted, 0), Level(created, 0));
        EXPECT_EQ(Level(adopted, 0), Bytes(adopted.GetLevelData(0) ? adopted.GetLevelSize(0) : 0, 0));
    }
}

TEST(ImageDataTest, ExpandAndSwapConvertOnlyTheirFormats) {
    cImageData rgb(4, 2, 1, 1);
    Fill(rgb, {1, 2, 3, 4, 5, 6});
    // Swapping exchanges the first and third byte of each pixel, in steps of 3 here and of 4 after
    // expanding. The fourth byte stays in place.
    rgb.SwapRedBlue();
    EXPECT_EQ(Level(rgb, 0), (Bytes{3, 2, 1, 6, 5, 4}));
    rgb.ExpandToRGBX();
    EXPECT_EQ(rgb.GetFormat(), 6);
    EXPECT_EQ(Level(rgb, 0), (Bytes{3, 2, 1, 255, 6, 5, 4, 255}));
    rgb.SwapRedBlue();
    EXPECT_EQ(Level(rgb, 0), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));

    cImageData rgba(7, 1, 1, 1);
    Fill(rgba, {1, 2, 3, 4});
    rgba.ExpandToRGBX();
    EXPECT_EQ(rgba.GetFormat(), 7);
    rgba.SwapRedBlue();
    EXPECT_EQ(Level(rgba, 0), (Bytes{3, 2, 1, 4}));

    // Two pixels of two bytes: neither call may touch them, although the 4 bytes would also pass
    // for one 4-byte pixel.
    cImageData grey(2, 2, 1, 1);
    Fill(grey, {1, 2, 3, 4});
    grey.SwapRedBlue();
    grey.ExpandToRGBX();
    EXPECT_EQ(grey.GetFormat(), 2);
    EXPECT_EQ(Level(grey, 0), (Bytes{1, 2, 3, 4}));

    // The other levels could not hold the wider pixels: they go.
    cImageData chain(4, 4, 4, 3);
    // Level 0 grows from 4 * 4 * 3 = 48 to 4 * 4 * 4 = 64 bytes.
    chain.ExpandToRGBX();
    EXPECT_EQ(chain.GetLevelCount(), 1);
    EXPECT_EQ(Level(chain, 0).size(), 64u);

    // Without a level there is nothing to expand, so the format must stay 4 as well.
    cImageData empty(4, 0, 0, 1);
    empty.ExpandToRGBX();
    EXPECT_EQ(empty.GetFormat(), 4);
}

TEST(ImageDataTest, MergeAlphaTakesTheMasksFirstByte) {
    cImageData greyMask(1, 2, 1, 1);
    Fill(greyMask, {100, 200});
    cImageData pairMask(2, 2, 1, 1); // L8A8: step 2
    // Only the first byte of each pair may become alpha, so 7 and 8 are expected; reading the mask
    // byte by byte would give 7 and 1.
    Fill(pairMask, {7, 1, 8, 2});

    cImageData rgb(4, 2, 1, 1);
    Fill(rgb, {1, 2, 3, 4, 5, 6});
    rgb.MergeAlpha(&greyMask);
    EXPECT_EQ(rgb.GetFormat(), 7);
    EXPECT_EQ(Level(rgb, 0), (Bytes{1, 2, 3, 100, 4, 5, 6, 200}));

    // The target already has a fourth byte: its 255 is overwritten and the format changes from 6
    // to 7.
    cImageData rgbx(6, 2, 1, 1);
    Fill(rgbx, {1, 2, 3, 255, 4, 5, 6, 255});
    rgbx.MergeAlpha(&pairMask);
    EXPECT_EQ(rgbx.GetFormat(), 7);
    EXPECT_EQ(Level(rgbx, 0), (Bytes{1, 2, 3, 7, 4, 5, 6, 8}));

    // Masks that do not fit change nothing.
    cImageData otherSize(1, 3, 1, 1);
    cImageData compressed(8, 2, 1, 1);
    cImageData unknown(0, 2, 1, 1);
    cImageData noLevels(1, 2, 1, 1);
    noLevels.Free();
    const cImageData* masks[] = {&otherSize, &compressed, &unknown, &noLevels, nullptr};
    for (const cImageData* mask : masks) {
        // A fresh target for each mask, so that one wrong merge cannot affect the checks after it.
        cImageData image(4, 2, 1, 1);
        Fill(image, {1, 2, 3, 4, 5, 6});
        image.MergeAlpha(mask);
        EXPECT_EQ(image.GetFormat(), 4);
        EXPECT_EQ(Level(image, 0), (Bytes{1, 2, 3, 4, 5, 6}));
    }

    // The mask fits here, but a one-byte target has no colour to merge with and stays as it was.
    cImageData l8(1, 2, 1, 1);
    Fill(l8, {9, 9});
    l8.MergeAlpha(&greyMask);
    EXPECT_EQ(l8.GetFormat(), 1);
    EXPECT_EQ(Level(l8, 0), (Bytes{9, 9}));
}

} // namespace
