#pragma once

// A level's background: up to four image files named after the level
// ("<folder><level>_0" to "_3", png, jpg or pvr), loaded when the object
// takes its kind and drawn at the scene's origin in their pixel sizes, two
// tiles a column: tiles 0 and 1 (above it) on the left, 2 and 3 beside them.
// The folder is texture/back/, for the extra levels extra/texture/back/. It
// cannot be moved, turned or scaled.
//
// Every background of the program shares one table of the four tiles,
// registered as "_background0_" to "_background3_"; the tiles leave the
// registry when the last background goes.

#include <memory>
#include <string>
#include <vector>

#include "engine/path.h"
#include "scene/object.h"

namespace qim {
class cTexture;
}

class cBack : public cObject {
public:
    static constexpr int kTileCount = 4;

    explicit cBack(cBaseWidget* owner);
    ~cBack() override;

    void Draw() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // The argument is ignored: the kind becomes the scene's level name, and
    // when that changed the tiles are loaded again.
    void SetKind(const std::string& kind) override;
    qim::vec2 GetPosition() const override;
    qim::sRectF GetRect(int frame) const override;
    float GetAngle() const override;
    using cObject::SetScale;
    void SetScale(const qim::vec2& scale) override;
    qim::vec2 GetScale() const override;
    void GetQuad(qim::vec2 out[4], int frame) const override;
    using cObject::SetPosition;
    void SetPosition(const qim::vec2& position) override;
    using cObject::MoveBy;
    void MoveBy(const qim::vec2& delta) override;
    void SetAngle(float angle) override;
    using cObject::SetDrawOffset;
    void SetDrawOffset(const qim::vec2& offset) override;
    using cObject::SetSourceOffset;
    void SetSourceOffset(const qim::vec2& offset) override;

    // The shared tile of the slot, or null.
    static std::shared_ptr<qim::cTexture> GetTile(int slot);
};

// A level name that can stand in a file name: not empty, no path
// separators, drive colons or control characters, not made of dots alone.
bool IsPlainLevelName(const std::string& name);

// The picture file of each of a level's background tiles, by slot; an
// empty path where the tile has no file (all empty for a name that is not
// plain).
std::vector<qim::cPath> BackTileFiles(const std::string& level, bool extra);
// Decodes a level's background tiles ahead of the level's load
// (engine/file_prefetch.h).
void PrefetchBackTiles(const std::string& level, bool extra);
