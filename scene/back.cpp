/*
 * Loads the picture of a level as a set of tiles and draws them as the backdrop. The tiles sit in
 * one table shared by all backgrounds, which counts its owners and is emptied when the last one
 * goes. SetKind fills the table from the files named after the owner's level, and Draw lays out
 * whatever is there, column by column. PrefetchBackTiles uses the same file search to ask for
 * those files ahead of time. Position, scale and angle are fixed, so calls that try to change them
 * do nothing.
 */
#include "scene/back.h"

#include <vector>

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "engine/draw2d.h"
#include "engine/file_prefetch.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/texture.h"
#include "platform/gfx/gfx_values.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

// The tiles every background shares, and how many backgrounds share them.
struct sTileTable {
    std::shared_ptr<qim::cTexture> m_aTiles[cBack::kTileCount];
    int m_iOwners = 0;
};

// Loading through one background changes the picture of every other. A slot stays null where no
// file was found.
sTileTable g_Tiles;

std::string TileName(int slot) { return FormatString("_background%i_", slot); }

std::string BackFolder(bool extra) {
    return extra ? "{StaticPath}/extra/texture/back/" : "{StaticPath}/texture/back/";
}

// The texture is removed under its slot name as well as released here, because the next level's
// tile takes the same name.
void FreeTile(int slot) {
    if (g_Tiles.m_aTiles[slot])
        qim::RemoveTexture(TileName(slot));
    g_Tiles.m_aTiles[slot].reset();
}

} // namespace

// The name becomes part of a file path, so it must not lead to another folder: separators, colons,
// control characters and names made only of dots are refused, while "6.1" passes. The loop reads
// unsigned bytes, so those from 0x80 up are not mistaken for control characters.
bool IsPlainLevelName(const std::string& name) {
    if (name.empty() || name.find_first_not_of('.') == std::string::npos)
        return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

cBack::cBack(cBaseWidget* owner) : cObject(owner) {
    m_iLayer = 2;
    ++g_Tiles.m_iOwners;
}

cBack::~cBack() {
    // A second background (pasted in the editor) must not take the first
    // one's picture with it.
    if (--g_Tiles.m_iOwners == 0)
        for (int i = 0; i < kTileCount; ++i)
            FreeTile(i);
}

int cBack::GetType() const { return OBJECT_TYPE_BACK; }

bool cBack::IsKindOf(int type) const { return type == OBJECT_TYPE_BACK || cObject::IsKindOf(type); }

// The result has one entry for each slot, with an empty path where no file was found, so an index
// here is also the slot. Level "602" looks for names ending in "602_0", "602_1" and so on.
std::vector<qim::cPath> BackTileFiles(const std::string& level, bool extra) {
    std::vector<qim::cPath> files(cBack::kTileCount);
    if (!IsPlainLevelName(level))
        return files;
    const std::string base = BackFolder(extra) + level;
    for (int i = 0; i < cBack::kTileCount; ++i)
        files[i] = FindImageFile(qim::cPath(base + FormatString("_%i", i)));
    return files;
}

void PrefetchBackTiles(const std::string& level, bool extra) {
    std::vector<qim::cPath> files;
    for (const qim::cPath& file : BackTileFiles(level, extra))
        if (!file.IsEmpty())
            files.push_back(file);
    qim::PrefetchImageFiles(files);
}

std::shared_ptr<qim::cTexture> cBack::GetTile(int slot) {
    return slot >= 0 && slot < kTileCount ? g_Tiles.m_aTiles[slot] : nullptr;
}

// The argument is ignored: the kind is always the owner's level name, and nothing is reloaded
// while that stays the same.
void cBack::SetKind(const std::string&) {
    const std::string level = m_pOwner ? m_pOwner->GetLevelName() : std::string();
    if (m_sKind == level)
        return;
    // Stored before the name is checked, so a refused name is reported once and not again on each
    // later call.
    m_sKind = level;
    // The old tiles go first, since the new ones are created under the same slot names.
    for (int i = 0; i < kTileCount; ++i)
        FreeTile(i);
    if (!IsPlainLevelName(level)) {
        qim::Log("cBack", QIM_LOG_WARNING, "no background for the level name '%s'", level);
        return;
    }
    const bool extra = m_pOwner && m_pOwner->IsExtraLevel();
    const std::vector<qim::cPath> files = BackTileFiles(level, extra);
    int found = 0;
    qim::cTexturePtr tiles[kTileCount];
    for (int i = 0; i < kTileCount; ++i) {
        const qim::cPath& file = files[i];
        if (file.IsEmpty())
            continue;
        ++found;
        tiles[i] = qim::CreateTextureFromFile(TileName(i), file.GetFullPath());
        tiles[i]->SetLoadWanted(true);
        // Every tile is asked for before the first is applied in the next loop; with both steps in
        // one loop each tile would wait for the one before.
        tiles[i]->PrefetchForApply();
    }
    // The tiles decode side by side; each is applied in turn.
    for (int i = 0; i < kTileCount; ++i) {
        if (!tiles[i])
            continue;
        tiles[i]->Apply();
        // Clamping keeps filtering at a tile's border from blending in its opposite edge, which
        // could show as a seam.
        tiles[i]->SetAddressMode(plat::TADDRESS_CLAMP);
        g_Tiles.m_aTiles[i] = tiles[i];
    }
    // Without its picture the level shows only what the scene clears to.
    if (found == 0)
        qim::Log("cBack", QIM_LOG_WARNING, "background %s_0 to _3 not found", BackFolder(extra) + level);
}

// With all tiles present, tile 0 is at the origin, tile 1 above it by the height of tile 0, and
// tile 2 starts the next column at the width of tile 1. A missing tile draws nothing, but the
// layout moves on by the size of the last one drawn.
void cBack::Draw() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    const uint32_t color = GetColor();
    const qim::sRectF whole{0.0f, 0.0f, 1.0f, 1.0f};
    float x = 0.0f, y = 0.0f, lastWidth = 0.0f, lastHeight = 0.0f;
    for (int i = 0; i < kTileCount; ++i) {
        if (const qim::cTexturePtr& tile = g_Tiles.m_aTiles[i]) {
            lastWidth = static_cast<float>(tile->GetWidth());
            lastHeight = static_cast<float>(tile->GetHeight());
            batch->AddQuad(tile, whole, qim::sRectF{x, y, lastWidth, lastHeight}, color);
        }
        // The odd tile sits above the even one; the next pair starts a column.
        if (i % 2 == 0) {
            y = lastHeight;
        } else {
            y = 0.0f;
            x += lastWidth;
        }
    }
}

vec2 cBack::GetPosition() const { return vec2{0.0f, 0.0f}; }

// The whole virtual screen, whatever the size of the loaded tiles.
qim::sRectF cBack::GetRect(int) const { return qim::sRectF{0.0f, 0.0f, qim::kVirtualWidth, qim::kVirtualHeight}; }

float cBack::GetAngle() const { return 0.0f; }

void cBack::SetScale(const vec2&) {}

vec2 cBack::GetScale() const { return vec2{1.0f, 1.0f}; }

// The corners go round from the origin: along the bottom to the right, up, and back to the left at
// the top.
void cBack::GetQuad(vec2 out[4], int) const {
    out[0] = vec2{0.0f, 0.0f};
    out[1] = vec2{qim::kVirtualWidth, 0.0f};
    out[2] = vec2{qim::kVirtualWidth, qim::kVirtualHeight};
    out[3] = vec2{0.0f, qim::kVirtualHeight};
}

// The backdrop cannot be moved, so this and the setters after it are deliberately empty and
// GetPosition keeps giving the origin.
void cBack::SetPosition(const vec2&) {}

void cBack::MoveBy(const vec2&) {}

void cBack::SetAngle(float) {}

void cBack::SetDrawOffset(const vec2&) {}

void cBack::SetSourceOffset(const vec2&) {}
