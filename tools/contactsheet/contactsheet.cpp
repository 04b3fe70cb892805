// contactsheet: every sprite of every atlas on labelled pages, to look at
// the whole art at once; or the frames of every level on one sheet.
//
//   contactsheet --recipes DIR --atlases DIR --out DIR
//   contactsheet --frames DIR --out DIR
//
// For every recipe DIR/NAME.txt it reads the atlas the build made from it
// (atlases/NAME.png) and writes out/NAME_1.png, out/NAME_2.png, ...: each
// sprite's frames side by side, small ones enlarged, over a checkerboard
// that shows light and dark art alike, with the sprite's name and frame
// count under it. Not part of the program: the build makes the pages only
// when asked (the "contact_sheets" target).
//
// With --frames it reads the PNG frames DIR/LEVEL_SHOT.png ("600_opening",
// "600_minute") and writes out/levels_SHOT.png: every level's frame of that
// shot at half size in level order, ten a row, with the level's name over
// it; other frames ("map") go on out/levels_other.png. The
// "level_contact_sheets" target makes the frames and the sheets.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/path.h"
#include "tools/atlasmake/atlas_draw.h"
#include "tools/atlasmake/atlas_layout.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/common/tool_common.h"

namespace {

constexpr int kPageWidth = 1600;
constexpr int kPageHeight = 1200;
constexpr int kMargin = 12;
constexpr int kGap = 14;
constexpr int kLabelScale = 2;
constexpr int kLabelHeight = 5 * kLabelScale + 6;
constexpr int kTitleHeight = 30;

// The atlas image with rows from the bottom, as the canvas holds them.
bool ReadAtlas(const std::string& path, atlasmake::cCanvas& canvas) {
    qim::cImageData image;
    if (qim::ReadPng(&image, qim::cPath(path)) != qim::IMAGE_FILE_OK || image.GetFormat() != qim::IMAGE_FORMAT_R8G8B8A8)
        return false;
    const int w = image.GetWidth(), h = image.GetHeight();
    canvas = atlasmake::cCanvas(w, h);
    const uint8_t* pixels = image.GetLevelData(0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = pixels + (static_cast<size_t>(row) * w + x) * 4;
            const uint32_t argb = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            if (argb >> 24)
                canvas.Blend(x, h - 1 - row, argb);
        }
    return true;
}

int Zoom(const atlasmake::sSpriteRecipe& sprite) {
    const int side = std::max(sprite.iWidth, sprite.iHeight);
    return side <= 48 ? 3 : side <= 128 ? 2 : 1;
}

class cPages {
public:
    cPages(const std::string& out, const std::string& atlas) : m_sOut(out), m_sAtlas(atlas) { NewPage(); }

    // A cell w by h (labels included) at the next free place; (x, y) is its
    // upper-left corner counted from the page's top.
    void Place(int w, int h, int& x, int& y) {
        if (m_iX + w > kPageWidth - kMargin && m_iX > kMargin) {
            m_iX = kMargin;
            m_iY += m_iRow + kGap;
            m_iRow = 0;
        }
        if (m_iY + h > kPageHeight - kMargin && m_iY > kMargin + kTitleHeight) {
            Flush();
            NewPage();
        }
        x = m_iX;
        y = m_iY;
        m_iX += w + kGap;
        m_iRow = std::max(m_iRow, h);
    }

    // Blends one pixel at (x, y) counted from the top.
    void Put(int x, int y, uint32_t argb) { m_Page.Blend(x, kPageHeight - 1 - y, argb); }
    void Text(const std::string& text, int x, int y, uint32_t rgb) {
        atlasmake::DrawText(m_Page, text, x, kPageHeight - y - 5 * kLabelScale, kLabelScale, rgb);
    }

    bool Flush() {
        const std::string path = m_sOut + "/" + m_sAtlas + "_" + std::to_string(m_iNumber) + ".png";
        std::string error;
        if (!atlasmake::WriteCanvasPng(m_Page, path, error)) {
            std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
            m_bFailed = true;
        }
        return !m_bFailed;
    }
    bool Failed() const { return m_bFailed; }

private:
    void NewPage() {
        ++m_iNumber;
        m_Page = atlasmake::cCanvas(kPageWidth, kPageHeight);
        for (int y = 0; y < kPageHeight; ++y)
            for (int x = 0; x < kPageWidth; ++x)
                m_Page.Set(x, y, 0x30343a);
        m_iX = kMargin;
        m_iY = kMargin + kTitleHeight;
        m_iRow = 0;
        Text(m_sAtlas + " " + std::to_string(m_iNumber), kMargin, kMargin, 0xF0E8D0);
    }

    std::string m_sOut, m_sAtlas;
    atlasmake::cCanvas m_Page{1, 1};
    int m_iNumber = 0;
    int m_iX = 0, m_iY = 0, m_iRow = 0;
    bool m_bFailed = false;
};

bool Sheet(const std::string& recipePath, const std::string& atlasDir, const std::string& out) {
    const std::string name = std::filesystem::path(recipePath).stem().string();
    std::string text, error;
    atlasmake::sAtlasRecipe recipe;
    atlasmake::sAtlasLayout layout;
    if (!tools::ReadWholeFile(recipePath, text) || !atlasmake::ParseRecipe(text, recipe, error) ||
        !atlasmake::LayoutAtlas(recipe, layout, error)) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", recipePath.c_str(), error.c_str());
        return false;
    }
    atlasmake::cCanvas atlas(1, 1);
    if (!ReadAtlas(atlasDir + "/" + name + ".png", atlas)) {
        std::fprintf(stderr, "contactsheet: cannot read %s/%s.png\n", atlasDir.c_str(), name.c_str());
        return false;
    }
    cPages pages(out, name);
    for (size_t i = 0; i < recipe.vSprites.size(); ++i) {
        const atlasmake::sSpriteRecipe& sprite = recipe.vSprites[i];
        int zoom = Zoom(sprite);
        const int frames = static_cast<int>(layout.vPlaces[i].size());
        // Frames in rows that fit the page.
        const int frameW = sprite.iWidth * zoom + 4;
        while (zoom > 1 && frameW > kPageWidth - 2 * kMargin)
            --zoom;
        const int perRow = std::max(1, std::min(frames, (kPageWidth - 2 * kMargin) / (sprite.iWidth * zoom + 4)));
        const int rows = (frames + perRow - 1) / perRow;
        const std::string label = sprite.sName + (frames > 1 ? " x" + std::to_string(frames) : "");
        const int cellW = std::max(perRow * (sprite.iWidth * zoom + 4), atlasmake::TextWidth(label) * kLabelScale);
        const int cellH = rows * (sprite.iHeight * zoom + 4) + kLabelHeight;
        int x0 = 0, y0 = 0;
        pages.Place(cellW, cellH, x0, y0);
        for (int k = 0; k < frames; ++k) {
            const int fx = x0 + (k % perRow) * (sprite.iWidth * zoom + 4);
            const int fy = y0 + (k / perRow) * (sprite.iHeight * zoom + 4);
            const atlasmake::sFramePlace& place = layout.vPlaces[i][k];
            for (int y = 0; y < sprite.iHeight * zoom; ++y)
                for (int x = 0; x < sprite.iWidth * zoom; ++x) {
                    const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                    pages.Put(fx + x, fy + y, light ? 0xFF8a9a8au : 0xFF6a7a7au);
                    // The frame's top row is its highest in the atlas.
                    const uint32_t argb = atlas.Get(place.iX + x / zoom, place.iY + sprite.iHeight - 1 - y / zoom);
                    if (argb >> 24)
                        pages.Put(fx + x, fy + y, argb);
                }
        }
        pages.Text(label, x0, y0 + rows * (sprite.iHeight * zoom + 4) + 2, 0xF0E8D0);
    }
    return pages.Flush();
}

// A frame's pixels as 0xAARRGGBB, rows from the top.
struct sFrame {
    std::string sName;
    int iWidth = 0, iHeight = 0;
    std::vector<uint32_t> vPixels;
};

bool ReadFrame(const std::string& path, sFrame& frame) {
    qim::cImageData image;
    if (qim::ReadPng(&image, qim::cPath(path)) != qim::IMAGE_FILE_OK)
        return false;
    const int channels = image.GetFormat() == qim::IMAGE_FORMAT_R8G8B8     ? 3
                         : image.GetFormat() == qim::IMAGE_FORMAT_R8G8B8A8 ? 4
                                                                           : 0;
    if (channels == 0)
        return false;
    frame.iWidth = image.GetWidth();
    frame.iHeight = image.GetHeight();
    frame.vPixels.resize(static_cast<size_t>(frame.iWidth) * frame.iHeight);
    const uint8_t* in = image.GetLevelData(0);
    for (size_t i = 0; i < frame.vPixels.size(); ++i) {
        const uint8_t* p = in + i * channels;
        frame.vPixels[i] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return true;
}

// The frames of one shot on one sheet, each at half size under its name.
bool FrameSheet(const std::vector<sFrame>& frames, const std::string& title, const std::string& path) {
    constexpr int kColumns = 10;
    int cellW = 1, cellH = 1;
    for (const sFrame& f : frames) {
        cellW = std::max(cellW, f.iWidth / 2);
        cellH = std::max(cellH, f.iHeight / 2);
    }
    const int columns = std::min<int>(kColumns, static_cast<int>(frames.size()));
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const int stepW = cellW + kGap, stepH = cellH + kLabelHeight + kGap;
    const int width = 2 * kMargin + columns * stepW - kGap;
    const int height = 2 * kMargin + kTitleHeight + rows * stepH - kGap;
    atlasmake::cCanvas sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.Set(x, y, 0x30343a);
    // (x, y) from the sheet's top.
    auto put = [&](int x, int y, uint32_t argb) { sheet.Set(x, height - 1 - y, argb & 0xFFFFFFu); };
    auto text = [&](const std::string& t, int x, int y) {
        atlasmake::DrawText(sheet, t, x, height - y - 5 * kLabelScale, kLabelScale, 0xF0E8D0);
    };
    text(title, kMargin, kMargin);
    for (size_t i = 0; i < frames.size(); ++i) {
        const sFrame& f = frames[i];
        const int x0 = kMargin + static_cast<int>(i % columns) * stepW;
        const int y0 = kMargin + kTitleHeight + static_cast<int>(i / columns) * stepH;
        text(f.sName, x0, y0);
        // Each pixel the mean of four: thin lines stay visible.
        for (int y = 0; y < f.iHeight / 2; ++y)
            for (int x = 0; x < f.iWidth / 2; ++x) {
                uint32_t r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    const uint32_t p = f.vPixels[static_cast<size_t>(2 * y + k / 2) * f.iWidth + 2 * x + k % 2];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
                put(x0 + x, y0 + kLabelHeight + y, ((r / 4) << 16) | ((g / 4) << 8) | (b / 4));
            }
    }
    std::string error;
    if (!atlasmake::WriteCanvasPng(sheet, path, error)) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Every frame of the folder, by its shot, each shot's in name order.
bool FrameSheets(const std::string& dir, const std::string& out) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".png")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::vector<sFrame>>> shots;
    for (const std::string& file : files) {
        const std::string stem = std::filesystem::path(file).stem().string();
        const size_t cut = stem.find('_');
        const bool level = cut != std::string::npos && cut > 0 &&
                           stem.find_first_not_of("0123456789") == cut;
        const std::string shot = level ? stem.substr(cut + 1) : "other";
        sFrame frame;
        frame.sName = level ? stem.substr(0, cut) : stem;
        if (!ReadFrame(file, frame)) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", file.c_str());
            return false;
        }
        auto it = std::find_if(shots.begin(), shots.end(), [&](const auto& s) { return s.first == shot; });
        if (it == shots.end())
            it = shots.insert(shots.end(), {shot, {}});
        it->second.push_back(std::move(frame));
    }
    if (shots.empty()) {
        std::fprintf(stderr, "contactsheet: no frames in %s\n", dir.c_str());
        return false;
    }
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    for (const auto& shot : shots)
        ok = FrameSheet(shot.second, "levels " + shot.first, out + "/levels_" + shot.first + ".png") && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string recipes, atlases, frames, out;
    if (!tools::ParseOptions(argc, argv,
                             {{"--recipes", &recipes}, {"--atlases", &atlases}, {"--frames", &frames}, {"--out", &out}}) ||
        out.empty() || (frames.empty() && (recipes.empty() || atlases.empty()))) {
        std::fprintf(stderr, "usage: contactsheet --recipes DIR --atlases DIR --out DIR\n"
                             "       contactsheet --frames DIR --out DIR\n");
        return 2;
    }
    if (!frames.empty())
        return FrameSheets(frames, out) ? 0 : 1;
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(recipes, ec))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::filesystem::create_directories(out, ec);
    bool ok = !files.empty();
    for (const std::string& file : files)
        ok = Sheet(file, atlases, out) && ok;
    return ok ? 0 : 1;
}
