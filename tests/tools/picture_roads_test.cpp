// A level's roads drawn by the picture maker from the level's description:
// the road reader takes the points as the level reader does, every link
// (as the game links points) becomes a band with its edge, bends and
// crossings without a seam, areas paint their links in a surface of their
// own or leave them to the water; and what a roads line cannot be drawn
// from is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folders.h"
#include "tools/picmake/picture_recipe.h"
#include "tools/level/level_text.h"

namespace {

// An L of four points 40 apart (a bend at 60,20) and one point 49 away
// from its end, too far for a link; game classes the road reader need not
// know stand around it.
const char* const kLevel = R"(level "600"
layer 4
road id=3
  points 20,20 60,20 60,60
  points 60,100 109,100
layer 5
worker_base id=4 at=20,40 kind="#not a comment"
barrier id=5 at=60,60 name="stone1" kind="stone00"
)";

const uint32_t kFill = 0xFFC9A66Bu, kEdge = 0xFFA88650u, kGrass = 0xFF74B04Au;

class PictureRoads : public ::testing::Test {
protected:
    void SetUp() override { m_Folders.WriteFile("levels/level000.txt", kLevel); }
    std::string Levels() const { return m_Folders.Root() + "/levels"; }

    // The picture of the recipe, drawn; false with the error.
    bool Draw(const std::string& recipe, atlasmake::cCanvas& canvas, std::string& error) {
        std::vector<picmake::sPictureRecipe> pictures;
        if (!picmake::ParsePictures(recipe, pictures, error, Levels()))
            return false;
        m_Pictures = pictures;
        return picmake::DrawPicture(pictures[0], std::string(), canvas, error);
    }

    qim_test::cTempFolders m_Folders;
    std::vector<picmake::sPictureRecipe> m_Pictures;
};

TEST(RoadReader, ReadsTheRoadsPointsAsTheLevelReaderDoes) {
    std::vector<levelc::sPoint> points;
    std::string error;
    ASSERT_TRUE(levelc::ReadRoadPoints(kLevel, points, error)) << error;
    levelc::sLevelText level;
    ASSERT_TRUE(levelc::ParseLevelText(kLevel, level, error)) << error;
    std::vector<levelc::sPoint> read;
    for (const levelc::sLevelObject& object : level.vObjects)
        if (object.iType == levelc::kRoadType)
            read = object.vPoints;
    ASSERT_EQ(points.size(), 5u);
    ASSERT_EQ(points.size(), read.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].fX, read[i].fX);
        EXPECT_EQ(points[i].fY, read[i].fY);
    }
    // A road given by its type id; a description without a road has none.
    ASSERT_TRUE(levelc::ReadRoadPoints("level \"600\"\nlayer 4\n18 id=3\n  points 1,2\n", points, error)) << error;
    EXPECT_EQ(points.size(), 1u);
    ASSERT_TRUE(levelc::ReadRoadPoints("level \"600\"\nlayer 5\nhouse id=3 at=1,2\n", points, error)) << error;
    EXPECT_TRUE(points.empty());

    struct {
        const char* m_pText;
        const char* m_pError;
    } const bad[] = {
        {"level \"600\"\nlayer 4\nroad id=3\n  points 1;2\n", "line 4: a point is X,Y: 1;2"},
        {"level \"600\"\nlayer 4\nroad id=3\nroad id=4\n", "line 4: a second road"},
        {"level \"600\"\nlayer 4\nhouse id=3 kind=\"open\n", "line 3: unterminated string"},
        {"layer 4\nroad id=3\n", "line 1: the level statement must come first"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(levelc::ReadRoadPoints(b.m_pText, points, error)) << b.m_pText;
        EXPECT_EQ(error, b.m_pError) << b.m_pText;
    }
}

TEST_F(PictureRoads, EveryLinkIsABandWithItsEdgeAndBendsHaveNoSeam) {
    atlasmake::cCanvas canvas(1, 1);
    std::string error;
    ASSERT_TRUE(Draw("picture p 140 130\nfill 74b04a\nroads level000.txt\n", canvas, error)) << error;
    const std::vector<picmake::sRoadLink> links = picmake::RoadLinks(m_Pictures[0].vShapes[1]);
    // 20,20-60,20, 60,20-60,60, 60,60-60,100; 109,100 is 49 from its
    // neighbour, as far as the game never links.
    ASSERT_EQ(links.size(), 3u);
    struct {
        int m_iX, m_iY;
        uint32_t m_uColor;
    } const cases[] = {
        {40, 20, kFill},  {40, 33, kFill},  {40, 35, kEdge},  {40, 37, kEdge}, // across the first link
        {40, 38, kGrass}, {40, 4, kEdge},   {4, 20, kEdge},   {1, 20, kGrass}, // its side and its round end
        {70, 8, kEdge},   {76, 5, kGrass},  {66, 14, kFill},                   // the bend, round outside
        {60, 110, kFill}, {60, 118, kGrass},                                   // the last link's end
        {109, 100, kGrass},                                                    // the point with no link
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas.Get(c.m_iX, c.m_iY), c.m_uColor) << c.m_iX << "," << c.m_iY;
    // A round edge blends into what lies beside it.
    const uint32_t blend = canvas.Get(72, 7);
    EXPECT_TRUE(blend != kEdge && blend != kGrass) << std::hex << blend;
}

TEST_F(PictureRoads, AreasPaintTheirLinksInTheirSurfaceOrLeaveThemUnpainted) {
    atlasmake::cCanvas canvas(1, 1);
    std::string error;
    ASSERT_TRUE(Draw("picture p 140 130\nfill 4a86c8\nroads level000.txt\nroadarea 50 50 20 60 none\n"
                     "roadarea 0 0 70 30 e8e8f0 b0b0c0\n",
                     canvas, error))
        << error;
    EXPECT_EQ(canvas.Get(40, 20), 0xFFE8E8F0u);
    EXPECT_EQ(canvas.Get(40, 4), 0xFFB0B0C0u);
    EXPECT_EQ(canvas.Get(60, 40), kFill) << "the bend's link has an end out of both areas";
    EXPECT_EQ(canvas.Get(60, 85), 0xFF4A86C8u) << "the lane is water";
    // A roads line of other colours, and the links it makes.
    ASSERT_TRUE(Draw("picture p 140 130\nroads level000.txt 112233 445566\n", canvas, error)) << error;
    EXPECT_EQ(canvas.Get(40, 20), 0xFF112233u);
    EXPECT_EQ(canvas.Get(40, 36), 0xFF445566u);
}

TEST_F(PictureRoads, ALineTheRoadsCannotBeDrawnFromIsRefused) {
    std::vector<picmake::sPictureRecipe> pictures;
    std::string error;
    for (const char* bad : {
             "roads level000.txt\n",                                      // before a picture
             "picture p 8 8\nroads\n",                                    // no description
             "picture p 8 8\nroads level000.txt c9a66b\n",                // one colour
             "picture p 8 8\nroads level000.txt c9a66bff a88650\n",       // not opaque
             "picture p 8 8\nroads missing.txt\n",                        // no such description
             "picture p 8 8\nroadarea 0 0 4 4 none\n",                    // an area with no roads
             "picture p 8 8\nroads level000.txt\nroadarea 0 0 4 none\n",  // an area without its height
             "picture p 8 8\nroads level000.txt\nroadarea 0 0 4 4 e0e0e0\n", // one colour
         })
        EXPECT_FALSE(picmake::ParsePictures(bad, pictures, error, Levels())) << bad;
    m_Folders.WriteFile("levels/broken.txt", "level \"600\"\nlayer 4\nroad id=1\n  points 1,2,3\n");
    EXPECT_FALSE(picmake::ParsePictures("picture p 8 8\nroads broken.txt\n", pictures, error, Levels()));
    EXPECT_NE(error.find("line 2: roads: "), std::string::npos) << error;
    EXPECT_NE(error.find("line 4: a point is X,Y"), std::string::npos) << error;
    // Without the levels folder the names of a recipe still read, but its
    // pictures cannot be made.
    EXPECT_TRUE(picmake::ParsePictures("picture p 8 8\nroads level000.txt\n", pictures, error));
    EXPECT_FALSE(picmake::MakePictures("picture p 8 8\nroads level000.txt\n", m_Folders.Root(), error));
    EXPECT_EQ(error, "line 2: roads need the levels folder");
}

} // namespace
