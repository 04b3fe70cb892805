#pragma once

// The drawn art: a sprite's SVG file rasterised into its frames.
//
// A sprite NAME of a w by h frame is drawn by ART/NAME.svg, whose view box
// is the frame (0 0 w h, y down as SVG counts it). A sprite of one frame is
// the whole drawing; one of N frames has the groups id="f0" to "f<N-1>",
// each a whole frame (shared parts go in <defs> and are used by the frames).

#include <string>

#include "tools/atlasmake/atlas_draw.h"

namespace atlasmake {

class cSvgArt {
public:
    cSvgArt();
    ~cSvgArt();
    cSvgArt(const cSvgArt&) = delete;
    cSvgArt& operator=(const cSvgArt&) = delete;

    // False with a message in error when the file does not read as SVG.
    bool Load(const std::string& path, std::string& error);
    // Frame k of a sprite of frames frames into canvas, its lower-left corner
    // at (x, y), w by h pixels. False when the drawing has no such frame.
    bool Draw(cCanvas& canvas, int frame, int frames, int x, int y, int w, int h, std::string& error) const;

private:
    void* m_pHandle = nullptr; // RsvgHandle
    std::string m_sPath;
};

// ART/NAME.svg, or empty when art is empty.
std::string SvgPath(const std::string& art, const std::string& name);
bool FileExists(const std::string& path);

} // namespace atlasmake
