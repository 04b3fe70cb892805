// Sprites rasterised from their SVG drawings: frames from their groups, the
// drawing fitted to the frame, rows turned so that the picture stands
// upright in the game, and the recipe's shape where a sprite has no drawing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/path.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_layout.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/picmake/picture_recipe.h"

namespace {

// Two frames, 8 by 4: frame 0 red on its upper half, frame 1 blue on its
// left half; a group outside the frames that must not be drawn.
const char* const kTwoFrames = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4">
<g id="other"><rect x="0" y="0" width="8" height="4" fill="#00ff00"/></g>
<g id="f0"><rect x="0" y="0" width="8" height="2" fill="#ff0000"/></g>
<g id="f1"><rect x="0" y="0" width="4" height="4" fill="#0000ff"/></g>
</svg>
)";

// A view box twice the frame: the drawing is fitted to the frame.
const char* const kScaled = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 16 16">
<rect x="0" y="8" width="16" height="8" fill="#ffffff" fill-opacity="0.5"/>
</svg>
)";

const char* const kRecipe = R"(atlas width 64
sprite pair 8 4 000000 frames 2
sprite half 8 8 000000
sprite plain 6 6 336699
)";

class AtlasSvg : public ::testing::Test {
protected:
    std::string Art() const { return m_Folders.Root() + "/art"; }

    void Draw(const std::string& recipeText, atlasmake::cCanvas& canvas, bool expectOk = true) {
        atlasmake::sAtlasRecipe recipe;
        atlasmake::sAtlasLayout layout;
        std::string error;
        ASSERT_TRUE(atlasmake::ParseRecipe(recipeText, recipe, error)) << error;
        ASSERT_TRUE(atlasmake::LayoutAtlas(recipe, layout, error)) << error;
        EXPECT_EQ(atlasmake::DrawAtlas(recipe, layout, Art(), canvas, error), expectOk) << error;
        m_sError = error;
    }

    qim_test::cTempFolders m_Folders;
    std::string m_sError;
};

TEST_F(AtlasSvg, FramesComeFromTheirGroupsUprightAndFitted) {
    m_Folders.WriteFile("art/pair.svg", kTwoFrames);
    m_Folders.WriteFile("art/half.svg", kScaled);
    atlasmake::cCanvas canvas(1, 1);
    Draw(kRecipe, canvas);
    // The layout: pair's frames at x 2 and 12, half at 22, plain at 32, all
    // from row 2. Canvas rows count from the bottom: frame 0's red upper half
    // is its rows 2 and 3.
    EXPECT_EQ(canvas.Get(2, 2 + 3), 0xFFFF0000u);
    EXPECT_EQ(canvas.Get(9, 2 + 2), 0xFFFF0000u);
    EXPECT_EQ(canvas.Get(2, 2 + 1), 0u);
    EXPECT_EQ(canvas.Get(12, 2 + 0), 0xFF0000FFu);
    EXPECT_EQ(canvas.Get(15, 2 + 3), 0xFF0000FFu);
    EXPECT_EQ(canvas.Get(16, 2 + 0), 0u);
    // Half white at half opacity on the lower half of an 8 by 8 frame, kept
    // straight (not premultiplied).
    EXPECT_EQ(canvas.Get(22, 2 + 0), 0x80FFFFFFu);
    EXPECT_EQ(canvas.Get(29, 2 + 3), 0x80FFFFFFu);
    EXPECT_EQ(canvas.Get(22, 2 + 4), 0u);
    // No drawing: the recipe's shape, in its colour.
    EXPECT_EQ(canvas.Get(32 + 3, 2 + 3), 0xFF336699u);
}

TEST_F(AtlasSvg, BrokenOrIncompleteDrawingsFailWithTheirFile) {
    atlasmake::cCanvas canvas(1, 1);
    m_Folders.WriteFile("art/pair.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"f0\"/></svg>");
    Draw("sprite pair 8 4 000000 frames 2\n", canvas, false);
    EXPECT_NE(m_sError.find("pair.svg"), std::string::npos) << m_sError;
    EXPECT_NE(m_sError.find("f1"), std::string::npos) << m_sError;

    m_Folders.WriteFile("art/pair.svg", "<svg><rect");
    Draw("sprite pair 8 4 000000 frames 2\n", canvas, false);
    EXPECT_NE(m_sError.find("pair.svg"), std::string::npos) << m_sError;
}

TEST_F(AtlasSvg, TheSameDrawingsGiveTheSameAtlasBytes) {
    m_Folders.WriteFile("art/pair.svg", kTwoFrames);
    m_Folders.WriteFile("art/half.svg", kScaled);
    std::string error;
    const std::string out = m_Folders.Root();
    ASSERT_TRUE(atlasmake::MakeAtlas(kRecipe, "a", "a.txt", out, error, Art())) << error;
    ASSERT_TRUE(atlasmake::MakeAtlas(kRecipe, "b", "b.txt", out, error, Art())) << error;
    const std::string a = qim_test::cTempFolders::ReadFile(out + "/a.png");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, qim_test::cTempFolders::ReadFile(out + "/b.png"));
}

TEST_F(AtlasSvg, APictureStartsFromItsDrawingAndItsShapesGoOver) {
    m_Folders.WriteFile("art/pic.svg", kScaled);
    std::vector<picmake::sPictureRecipe> pictures;
    std::string error;
    ASSERT_TRUE(picmake::ParsePictures("picture pic 8 8\nrect 0 0 2 2 00ff00\n", pictures, error)) << error;
    atlasmake::cCanvas canvas(1, 1);
    ASSERT_TRUE(picmake::DrawPicture(pictures[0], Art(), canvas, error)) << error;
    EXPECT_EQ(canvas.Get(0, 0), 0xFF00FF00u);
    EXPECT_EQ(canvas.Get(5, 2), 0x80FFFFFFu);
    EXPECT_EQ(canvas.Get(5, 6), 0u);
}

// A picture's JPEG copy, for a download that wants one: the same picture
// upright, what is transparent laid on white; a "jpeg" line needs a picture
// and a name.
TEST_F(AtlasSvg, AJpegLineAlsoWritesThePictureAsAJpegOnWhite) {
    const std::string out = m_Folders.Root() + "/out";
    std::filesystem::create_directories(out);
    std::string error;
    // Red over the lower half, the upper half left transparent.
    ASSERT_TRUE(picmake::MakePictures("picture pic 16 16\nrect 0 0 16 8 ff0000\njpeg pic_copy\n", out, error)) << error;
    ASSERT_TRUE(std::filesystem::exists(out + "/pic.png"));
    qim::cImageData image;
    ASSERT_EQ(qim::ReadJpeg(&image, qim::cPath(out + "/pic_copy.jpg")), 0);
    ASSERT_EQ(image.GetWidth(), 16);
    const uint8_t* rows = image.GetLevelData(0);
    const int stride = 16 * image.GetFormatDesc().iChannels;
    auto near = [](int v, int want) { return v > want - 24 && v < want + 24; };
    // The file's rows go from the top: white first, red last.
    EXPECT_TRUE(near(rows[2 * stride + 8 * image.GetFormatDesc().iChannels], 255));
    EXPECT_TRUE(near(rows[2 * stride + 8 * image.GetFormatDesc().iChannels + 1], 255));
    EXPECT_TRUE(near(rows[13 * stride + 8 * image.GetFormatDesc().iChannels + 1], 0)) << "no green in red";

    std::vector<picmake::sPictureRecipe> pictures;
    for (const char* bad : {"jpeg pic\n", "picture pic 4 4\njpeg\n", "picture pic 4 4\njpeg a b\n"})
        EXPECT_FALSE(picmake::ParsePictures(bad, pictures, error)) << bad;
}

// A feature names a place of the picture for the texts that speak of it:
// it is kept with its kind and rectangle and draws nothing; one that is
// unnamed, of no kind, outside the picture or named twice is refused.
TEST_F(AtlasSvg, AFeatureLineNamesAPlaceOfThePictureAndDrawsNothing) {
    std::vector<picmake::sPictureRecipe> pictures;
    std::string error;
    ASSERT_TRUE(picmake::ParsePictures("picture pic 8 8\nrect 0 0 2 2 00ff00\nfeature pond water 2 3 4 5\n", pictures,
                                       error))
        << error;
    ASSERT_EQ(pictures[0].vFeatures.size(), 1u);
    const picmake::sFeature& pond = pictures[0].vFeatures[0];
    EXPECT_EQ(pond.sName, "pond");
    EXPECT_EQ(pond.sKind, "water");
    EXPECT_EQ(pond.iX, 2);
    EXPECT_EQ(pond.iY, 3);
    EXPECT_EQ(pond.iWidth, 4);
    EXPECT_EQ(pond.iHeight, 5);
    EXPECT_EQ(pond.iLine, 3);
    const atlasmake::cCanvas canvas = picmake::DrawPicture(pictures[0]);
    EXPECT_EQ(canvas.Get(3, 4), 0u) << "nothing drawn where the feature lies";

    for (const char* bad : {"feature pond water 0 0 1 1\n", "picture pic 8 8\nfeature pond 0 0 1 1\n",
                            "picture pic 8 8\nfeature pond Water 0 0 1 1\n",
                            "picture pic 8 8\nfeature pond water 4 4 5 1\n",
                            "picture pic 8 8\nfeature pond water 0 8 1 1\n",
                            "picture pic 8 8\nfeature pond water 0 0 1 1\nfeature pond rock 1 1 1 1\n"})
        EXPECT_FALSE(picmake::ParsePictures(bad, pictures, error)) << bad;
}

} // namespace
