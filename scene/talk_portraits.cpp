/*
 * Keeps one pointer to the installed portrait handler and falls back on a static default that
 * marks textures but shows nothing.
 */
#include "scene/talk_portraits.h"

#include "app/sprite_lookup.h"

namespace {

cTalkPortraits g_DefaultPortraits;
cTalkPortraits* g_pPortraits = nullptr;

void MarkWanted(const std::string& sprite) {
    // A line's eye and mouth may be empty, which leaves no sprite to look up.
    if (sprite.empty())
        return;
    RequireSpriteTexture(GetSpriteInfoEx(sprite, false));
}

} // namespace

cTalkPortraits::~cTalkPortraits() = default;

void cTalkPortraits::SetFace(qim::cCtrl*, const std::string&, const std::string&, const std::string&, int) {}

void cTalkPortraits::PrepareFaceSprites(const std::string& face, const std::string& eye, const std::string& mouth) {
    MarkWanted(face);
    MarkWanted(eye);
    MarkWanted(mouth);
}

cTalkPortraits* GetTalkPortraits() { return g_pPortraits ? g_pPortraits : &g_DefaultPortraits; }

void SetTalkPortraits(cTalkPortraits* portraits) { g_pPortraits = portraits; }
