// The data set's pictures as a player sees them: every sprite and picture
// is drawn (but those whose shape is the point, each with its reason), the
// pickup's halo rings stay whole as they turn, the comics keep inside their
// frames, and every level's guide thumbnail is made from that level's own
// background.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/built_atlas.h"
#include "tests/support/golden.h"
#include "tests/support/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/picmake/picture_recipe.h"
#include "tools/picmake/thumbnails.h"

namespace {

namespace fs = std::filesystem;

std::string SourceData() { return qim_test::FixturesDir() + "/../../data"; }
std::string Read(const std::string& path) { return qim_test::cTempFolders::ReadFile(path); }

std::vector<std::string> Stems(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

// The recipes of the level, map and menu backgrounds: laid out of the
// recipe's shapes and roads over drawings where a level has one, by their
// own owners; not sprites or window pictures.
const std::set<std::string> kBackgrounds = {"texture__back", "extra__texture__back"};

// What keeps its recipe shape because the shape is the point.
const std::map<std::string, const char*> kShapesOnPurpose = {
    {"texture__gui/widescreen", "a gradient the window stretches down its sides"},
    {"texture__hud/hud_panel", "a nine-part frame stretched behind the display's counters"},
    {"texture__hud/hud_clock_back", "the groove of the draining bar, stretched to its length"},
    {"texture__hud/hud_clock_fill", "the fill of the draining bar, cut to what is left"},
    {"texture__map/map_select0", "a ring turned inside a fixed rectangle, kept clear of its edges"},
    {"texture__map/map_select1", "a ring turned inside a fixed rectangle, kept clear of its edges"},
    {"texture__map/map_water0", "a water layer that scrolls and repeats, its edges matching"},
    {"texture__map/map_water1", "a water layer that scrolls and repeats, its edges matching"},
    {"texture__particles/*", "soft white shapes that the particles' colours tint"},
    {"texture__system/gui_system", "the controls' parts at the texture rectangles the window scripts name"},
    {"texture__system/loading_base", "the loading window's plain back, drawn a texel a pixel"},
    {"texture__system/loading_progress", "the ring the loading progress fills as a pie"},
};

bool OnPurpose(const std::string& folder, const std::string& name) {
    return kShapesOnPurpose.count(folder + "/" + name) || kShapesOnPurpose.count(folder + "/*");
}

TEST(DataPictures, EverySpriteAndPictureIsDrawnButTheShapesOnPurpose) {
    ASSERT_FALSE(qim_test::FixturesDir().empty());
    std::set<std::string> shaped; // what the recipes leave without a drawing
    for (const std::string& atlas : Stems(SourceData() + "/atlases")) {
        atlasmake::sAtlasRecipe recipe;
        std::string error;
        ASSERT_TRUE(atlasmake::ParseRecipe(Read(SourceData() + "/atlases/" + atlas + ".txt"), recipe, error)) << error;
        for (const atlasmake::sSpriteRecipe& sprite : recipe.vSprites)
            if (!fs::exists(SourceData() + "/art/" + atlas + "/" + sprite.sName + ".svg"))
                shaped.insert(atlas + "/" + sprite.sName);
    }
    for (const std::string& folder : Stems(SourceData() + "/pictures")) {
        if (kBackgrounds.count(folder))
            continue;
        std::vector<picmake::sPictureRecipe> pictures;
        std::string error;
        ASSERT_TRUE(picmake::ParsePictures(Read(SourceData() + "/pictures/" + folder + ".txt"), pictures, error));
        for (const picmake::sPictureRecipe& picture : pictures) {
            const bool drawn = fs::exists(SourceData() + "/art/" + folder + "/" + picture.sName + ".svg");
            if (!drawn)
                shaped.insert(folder + "/" + picture.sName);
            // A drawing's recipe shapes would be laid over it.
            EXPECT_TRUE(!drawn || picture.vShapes.empty()) << folder << "/" << picture.sName << " has shapes too";
        }
    }
    std::set<std::string> listed;
    for (const std::string& name : shaped) {
        const std::string folder = name.substr(0, name.find('/'));
        if (OnPurpose(folder, name.substr(folder.size() + 1)))
            listed.insert(kShapesOnPurpose.count(name) ? name : folder + "/*");
        else
            ADD_FAILURE() << name << " keeps its bare recipe shape";
    }
    // Every reason stands for something that is there, still a shape.
    for (const auto& [name, reason] : kShapesOnPurpose)
        EXPECT_TRUE(listed.count(name)) << name << " (" << reason << ") is drawn or gone: take it off the list";
}

// Every built atlas, by name.
std::map<std::string, qim_test::sBuiltAtlas> BuiltAtlases() {
    std::map<std::string, qim_test::sBuiltAtlas> atlases;
    for (const std::string& atlas : Stems(SourceData() + "/atlases"))
        EXPECT_TRUE(atlases[atlas].Load(atlas)) << atlas;
    return atlases;
}

const qim_test::sBuiltAtlas* Holding(const std::map<std::string, qim_test::sBuiltAtlas>& atlases,
                                     const std::string& sprite) {
    for (const auto& [name, atlas] : atlases)
        if (atlas.m_Frames.count(sprite))
            return &atlas;
    return nullptr;
}

// The pickup turns a ring's texture coordinates about the frame's centre over
// a quad wider than the frame: the quad's corners read the texture out to
// half the frame's diagonal from its centre, whatever lies there.
TEST(DataPictures, HaloRingsStayWholeWhenTheirCornersTurn) {
    const auto atlases = BuiltAtlases();
    for (const char* sprite : {"part_bonus0", "part_bonus1", "part_bonus2"}) {
        SCOPED_TRACE(sprite);
        const qim_test::sBuiltAtlas* atlas = Holding(atlases, sprite);
        ASSERT_NE(atlas, nullptr);
        const qim_test::sBuiltFrame& f = atlas->m_Frames.at(sprite);
        ASSERT_EQ(f.m_iWidth, f.m_iHeight);
        // Turned in texture coordinates, the ring stays round only when a
        // texel is as wide as it is high.
        EXPECT_EQ(atlas->m_Image.m_iWidth, atlas->m_Image.m_iHeight);
        const double c = f.m_iWidth / 2.0;
        const double inscribed = c - 1.5;      // what no turn can cut
        const double reach = c * std::sqrt(2.0) + 1.5; // a pixel more for filtering
        int ring = 0, cut = 0, foreign = 0;
        for (int y = static_cast<int>(c - reach); y <= static_cast<int>(c + reach); ++y)
            for (int x = static_cast<int>(c - reach); x <= static_cast<int>(c + reach); ++x) {
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
                if (d > reach || Alpha(atlas->At(f, x, y)) == 0)
                    continue;
                const bool inside = x >= 0 && y >= 0 && x < f.m_iWidth && y < f.m_iHeight;
                if (d <= inscribed)
                    ++ring;
                else if (inside)
                    ++cut;
                else
                    ++foreign;
            }
        EXPECT_GT(ring, 50);
        EXPECT_EQ(cut, 0) << "pixels of the ring a turned corner cuts off";
        EXPECT_EQ(foreign, 0) << "pixels of other sprites the turned corners read";
    }
}

TEST(DataPictures, ComicsPanelsKeepInsideTheirFrames) {
    const auto atlases = BuiltAtlases();
    int panels = 0;
    for (const auto& [name, atlas] : atlases)
        for (const auto& [sprite, f] : atlas.m_Frames) {
            if (sprite.rfind("comics_", 0) != 0)
                continue;
            ++panels;
            // The frame's stroke ends 0.8 pixels in from the edge: the
            // outermost pixels are at most its antialiased fringe.
            int outside = 0;
            for (int x = 0; x < f.m_iWidth; ++x)
                for (int y : {0, f.m_iHeight - 1})
                    outside += Alpha(atlas.At(f, x, y)) > 96;
            for (int y = 0; y < f.m_iHeight; ++y)
                for (int x : {0, f.m_iWidth - 1})
                    outside += Alpha(atlas.At(f, x, y)) > 96;
            EXPECT_EQ(outside, 0) << sprite << " has pixels past its frame";
            // And the frame is there, whole, round the picture: its line (the
            // third pixel in, clear of the rounded corners) is one colour all
            // round, with nothing of the picture drawn over it.
            std::vector<uint32_t> line;
            for (int d : {2}) {
                for (int x = 6; x < f.m_iWidth - 6; ++x)
                    for (int y : {d, f.m_iHeight - 1 - d})
                        line.push_back(atlas.At(f, x, y));
                for (int y = 6; y < f.m_iHeight - 6; ++y)
                    for (int x : {d, f.m_iWidth - 1 - d})
                        line.push_back(atlas.At(f, x, y));
            }
            std::vector<uint32_t> sorted = line;
            std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
            const uint32_t ink = sorted[sorted.size() / 2];
            int over = 0;
            for (uint32_t c : line) {
                bool near = Alpha(c) == 255;
                for (int shift : {0, 8, 16})
                    near = near && std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                            static_cast<int>((ink >> shift) & 0xFF)) <= 40;
                over += !near;
            }
            EXPECT_EQ(over, 0) << sprite << ": pixels of its frame's line hidden by the picture";
        }
    EXPECT_EQ(panels, 4);
}

// The Stickers page lays each caption just below its sticker's frame: the
// sticker is drawn standing on that foot, not in the middle of the frame
// with the caption nearer the next sticker than its own.
TEST(DataPictures, StickersStandAtTheFootOfTheirFrames) {
    const auto atlases = BuiltAtlases();
    // The page lists the stickers that have a name.
    const std::string locale = Read(SourceData() + "/conf/locale_en.lua");
    int stickers = 0;
    for (int i = 0; locale.find("setLocale(\"sticker" + std::to_string(i) + "\"") != std::string::npos; ++i)
        for (const std::string& sprite : {"stickericon" + std::to_string(i), "nostickericon" + std::to_string(i)}) {
            const qim_test::sBuiltAtlas* atlas = Holding(atlases, sprite);
            ASSERT_NE(atlas, nullptr) << sprite;
            const qim_test::sBuiltFrame& f = atlas->m_Frames.at(sprite);
            ++stickers;
            int top = f.m_iHeight, foot = -1;
            for (int y = 0; y < f.m_iHeight; ++y)
                for (int x = 0; x < f.m_iWidth; ++x)
                    if (Alpha(atlas->At(f, x, y)) > 96) {
                        top = std::min(top, y);
                        foot = std::max(foot, y);
                    }
            ASSERT_GE(foot, 0) << sprite << " is empty";
            EXPECT_GE(foot, f.m_iHeight - 6) << sprite << " stands above its caption";
            EXPECT_GT(top, 40) << sprite << " (the room above it keeps the caption before it apart)";
        }
    EXPECT_EQ(stickers, 10);
}

// A picture's look in coarse cells: the mean colour of each of nx by ny
// cells of the rectangle (x0, y0, w, h), rows from the top.
using tCells = std::vector<std::array<double, 3>>;

template <typename Pixel>
tCells Cells(Pixel pixel, double x0, double y0, double w, double h, int nx, int ny) {
    tCells cells(static_cast<size_t>(nx) * ny, {0, 0, 0});
    std::vector<int> counts(cells.size(), 0);
    for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + h); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + w); ++x) {
            const int cx = std::min(nx - 1, static_cast<int>((x - x0) * nx / w));
            const int cy = std::min(ny - 1, static_cast<int>((y - y0) * ny / h));
            const uint32_t c = pixel(x, y);
            auto& cell = cells[static_cast<size_t>(cy) * nx + cx];
            cell[0] += (c >> 16) & 0xFF;
            cell[1] += (c >> 8) & 0xFF;
            cell[2] += c & 0xFF;
            ++counts[static_cast<size_t>(cy) * nx + cx];
        }
    for (size_t i = 0; i < cells.size(); ++i)
        for (double& v : cells[i])
            v /= std::max(1, counts[i]);
    return cells;
}

double Distance(const tCells& a, const tCells& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k)
            sum += std::fabs(a[i][k] - b[i][k]);
    return sum / (a.size() * 3);
}

TEST(DataPictures, EachLevelThumbnailIsShrunkFromItsOwnBackground) {
    picmake::sThumbRecipe recipe;
    std::string error;
    ASSERT_TRUE(picmake::ParseThumbnails(Read(SourceData() + "/thumbnails.txt"), recipe, error)) << error;
    qim_test::sBuiltAtlas atlas;
    ASSERT_TRUE(atlas.Load(recipe.sAtlas));
    constexpr int kNx = 6, kNy = 4;
    // Each level's background read back from the files its picture rule
    // wrote, looked at in cells over the middle part each thumbnail shows.
    std::map<int, std::map<std::string, tCells>> backgrounds;
    for (const picmake::sThumbLevels& levels : recipe.vLevels)
        for (int level = levels.iFirst; level <= levels.iLast; ++level) {
            atlasmake::cCanvas picture(1, 1);
            ASSERT_TRUE(picmake::ReadMadePicture(SourceData() + "/pictures", qim_test::BuiltDataFolder(),
                                                 levels.sRecipe, std::to_string(level), picture, error))
                << error;
            const double pw = picture.GetWidth(), ph = picture.GetHeight();
            for (const picmake::sThumbKind& kind : recipe.vKinds) {
                const double aspect = static_cast<double>(kind.iWindowWidth) / kind.iWindowHeight;
                const double cw = std::min(pw, ph * aspect), ch = cw / aspect;
                // The canvas counts rows from the bottom.
                auto pixel = [&](int x, int y) { return picture.Get(x, picture.GetHeight() - 1 - y); };
                // Less the part under the pixel of the window's edge that
                // the frame's inner line covers (see below).
                const double mx = cw / kind.iWindowWidth, my = ch / kind.iWindowHeight;
                backgrounds[level][kind.sPrefix] =
                    Cells(pixel, (pw - cw) / 2 + mx, (ph - ch) / 2 + my, cw - 2 * mx, ch - 2 * my, kNx, kNy);
            }
        }
    int checked = 0;
    for (const picmake::sThumbKind& kind : recipe.vKinds)
        for (const auto& [level, looks] : backgrounds) {
            const std::string name = kind.sPrefix + std::to_string(level);
            SCOPED_TRACE(name);
            ASSERT_TRUE(atlas.m_Frames.count(name));
            const qim_test::sBuiltFrame& f = atlas.m_Frames.at(name);
            ASSERT_EQ(f.m_iWidth, kind.iWidth);
            ASSERT_EQ(f.m_iHeight, kind.iHeight);
            // The window inside the frame (its top from the frame's top),
            // less the pixel the frame's inner edge lays over it.
            const int top = kind.iHeight - kind.iWindowY - kind.iWindowHeight;
            auto pixel = [&](int x, int y) { return atlas.At(f, x, y); };
            const tCells thumb = Cells(pixel, kind.iWindowX + 1, top + 1, kind.iWindowWidth - 2,
                                       kind.iWindowHeight - 2, kNx, kNy);
            const double own = Distance(thumb, looks.at(kind.sPrefix));
            EXPECT_LT(own, 6.0) << "the thumbnail is not its level's background";
            // And it is nearer its own background than any other level's.
            int nearest = -1;
            double other = 1e9;
            for (const auto& [otherLevel, otherLooks] : backgrounds) {
                const double d = Distance(thumb, otherLooks.at(kind.sPrefix));
                if (otherLevel != level && d < other) {
                    other = d;
                    nearest = otherLevel;
                }
            }
            EXPECT_LT(own, other) << "nearer level " << nearest;
            ++checked;
        }
    EXPECT_EQ(checked, static_cast<int>(picmake::ThumbnailNames(recipe).size()));
}

} // namespace
