#include "scene/talk_portraits.h"

#include "app/sprite_lookup.h"
#include "engine/texture.h"

namespace {

cTalkPortraits g_DefaultPortraits;
cTalkPortraits* g_pPortraits = nullptr;

void MarkWanted(const std::string& sprite) {
    if (sprite.empty())
        return;
    const SpriteInfoEx info = GetSpriteInfoEx(sprite, false);
    if (info.m_pTexture && !info.m_pTexture->IsFromMemory() && !info.m_pTexture->IsLoadWanted())
        info.m_pTexture->SetLoadWanted(true);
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
