// Runs the input as a font script (createFont, initFont, setFontTexture,
// setFontTransform, fillFont, as the font baker writes them), then lays out
// texts with every font it made. Whatever the glyph tables hold, reading
// ends and the layout stays finite and bounded.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "engine/texture.h"
#include "fuzz/script_sandbox.h"

namespace {

void Check(bool ok) {
    if (!ok)
        abort();
}

const char* const kTexts[] = {
    "",        "Fairhaven", "two words\nand a line", "^ff0000ffred^^ plain", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
    "\xFF\xC3"};

void LayOut(const qim::cFont* font) {
    for (const char* text : kTexts) {
        const qim::sTextRect r = qim::MeasureText(font, text, true);
        Check(std::isfinite(r.width) && std::isfinite(r.height));
        std::vector<std::string> lines;
        std::vector<qim::sTextRect> rects;
        for (float width : {-1.0f, 0.0f, 40.0f}) {
            qim::WrapTextByWords(font, text, width, lines, rects);
            Check(lines.size() == rects.size() && lines.size() < 1000);
            qim::WrapTextByChars(font, text, width, lines, rects);
            Check(lines.size() == rects.size() && lines.size() < 1000);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        fuzz::cSandbox sandbox;
        if (!sandbox.L())
            return 0;
        Check(qim::RegisterFontScriptFunctions(sandbox.L()));
        sandbox.Run(data, size);
        // Every font the script made, as it left it.
        for (const auto& entry : qim::GetFontRegistry())
            LayOut(entry.second.get());
    }
    qim::ClearFontRegistry();
    qim::ClearTextureRegistry();
    return 0;
}
