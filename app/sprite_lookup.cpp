/*
 * Loads image files into the texture registry and runs the Lua script beside each, gives flat
 * views of sprite records by name, and draws centred text and the side bars of wide windows. A
 * load resolves the path, registers the texture and then runs the script, so the texture is
 * already registered while the script runs. A failed read registers nothing and runs no script.
 */
#include "app/sprite_lookup.h"

#include <cmath>
#include <memory>
#include <utility>

#include "app/texture_info.h"
#include "engine/draw2d.h"
#include "engine/file_system.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/texture.h"
#include "platform/host/host.h"

using qim::cPath;

namespace {

// The order is the preference: where a png and a jpg share a name, the png is taken.
const char* const kImageExtensions[] = {"png", "jpg", "pvr"};

// Steps 1 and 2 of both loaders: the file to read, empty when there is none.
cPath ResolveImagePath(const cPath& path) {
    if (path.GetExtension().empty())
        return FindImageFile(path);
    // A path with an extension is passed on without a check that the file exists.
    return path;
}

void RunSpriteScript(const cPath& image) {
    const cPath script = SpriteScriptOf(image);
    if (!script.IsEmpty())
        qim::luafile(script);
}

} // namespace

cPath SpriteScriptOf(const cPath& image) {
    cPath script(image.GetArchive(), image.GetFolder(), image.GetName(), "lua");
    return qim::FileExists(script) ? script : cPath();
}

cPath FindImageFile(const cPath& path) {
    for (const char* extension : kImageExtensions) {
        cPath candidate(path.GetArchive(), path.GetFolder(), path.GetName(), extension);
        if (qim::FileExists(candidate))
            return candidate;
    }
    return cPath();
}

int LoadTexture(const cPath& requested, bool deferred) {
    const cPath path = ResolveImagePath(requested);
    if (path.IsEmpty())
        return LOAD_TEXTURE_NO_FILE;
    if (deferred) {
        // No image is read on this branch that could report a missing file, so a path given with
        // its extension is tested here, before anything is registered.
        if (!qim::FileExists(path))
            return LOAD_TEXTURE_NO_FILE;
        // The name part alone is the key: folder and extension do not tell two textures apart.
        qim::CreateTextureFromFile(path.GetName(), path.GetFullPath());
        RunSpriteScript(path);
        return LOAD_TEXTURE_OK;
    }
    std::unique_ptr<qim::cImageData> image(new qim::cImageData());
    const int result = qim::LoadImageFile(image.get(), path);
    return LoadDecodedTexture(path, result, std::move(image));
}

int LoadDecodedTexture(const cPath& path, int result, std::unique_ptr<qim::cImageData> image) {
    if (result == 0 && image) {
        qim::CreateTextureFromImage(path.GetName(), std::move(image));
        RunSpriteScript(path);
    }
    return result;
}

int ReloadTexture(const std::string& name, const cPath& requested) {
    const cPath path = ResolveImagePath(requested);
    if (path.IsEmpty())
        return LOAD_TEXTURE_NO_FILE;
    qim::cImageData image;
    const int result = qim::LoadImageFile(&image, path);
    if (result == 0) {
        // Changing the existing object lets holders of this texture show the new picture without
        // another lookup. The texture goes by the given name, while the script is chosen by the
        // path, and the two names may differ.
        if (qim::cTexturePtr texture = qim::FindTexture(name))
            texture->SetImage(&image);
        else
            qim::CreateTextureFromImage(name, std::unique_ptr<qim::cImageData>(new qim::cImageData(std::move(image))));
        RunSpriteScript(path);
    }
    return result;
}

SpriteInfoEx GetSpriteInfoEx(const std::string& name, bool warn) {
    SpriteInfoEx info;
    if (name.empty())
        return info;
    if (cTextureInfoExPtr record = FindTextureInfoEx(name)) {
        info.m_pTexture = record->GetTexture();
        info.m_fFps = record->GetFps();

        const std::shared_ptr<const cTextureInfoEx::sFrameSet>& frames = record->GetFrameSet();
        // SetFrames gives the three vectors of a set the same length, so one count serves
        // rectangles, pivots and sizes. The pointers are set only for a count above 0, because
        // data() of an empty vector need not be null.
        info.m_iFrameCount = static_cast<int32_t>(frames->m_vRects.size());
        if (info.m_iFrameCount > 0) {
            info.m_pFrames = frames->m_vRects.data();
            info.m_pPivots = frames->m_vPivots.data();
            info.m_pSizes = frames->m_vSizes.data();
            // This share keeps the three raw pointers above valid; a caller that copies only those
            // pointers must keep a view alive as long as it reads them.
            info.m_pKeepFrames = frames;
        }
        const std::shared_ptr<const std::vector<qim::vec2>>& bounds = record->GetBoundSet();
        // The count includes the closing point: a triangle set from three different corners counts
        // 4.
        info.m_iBoundCount = static_cast<int32_t>(bounds->size());
        if (info.m_iBoundCount > 0) {
            info.m_pBounds = bounds->data();
            info.m_pKeepBounds = bounds;
        }
        const std::shared_ptr<const cTextureInfoEx::sPointSet>& points = record->GetPointSet();
        info.m_iPointCount = static_cast<int32_t>(points->m_vIds.size());
        if (info.m_iPointCount > 0) {
            info.m_pPointIds = points->m_vIds.data();
            info.m_pPoints = points->m_vPoints.data();
            info.m_pKeepPoints = points;
        }
    }
    // The test is on the texture, so a record that has none is logged just like an unknown name.
    // An empty name has returned earlier and is not logged.
    if (!info.m_pTexture && warn)
        qim::Log("cGarden::GetSpriteInfoEx", QIM_LOG_WARNING, "SpriteEx with area %s not found", name);
    return info;
}

void RequireSpriteTexture(const SpriteInfoEx& info) {
    if (info.m_pTexture && !info.m_pTexture->IsFromMemory() && !info.m_pTexture->IsLoadWanted())
        info.m_pTexture->SetLoadWanted(true);
}

qim::cRenderBatch* GetRenderBatch() { return qim::g_pGame ? qim::g_pGame->m_pBatch : nullptr; }

void DrawTextCentered(qim::cRenderBatch* batch, const std::string& text, float x, float y) {
    std::shared_ptr<qim::cFont> font = qim::FindFont("system9");
    if (!batch || !font)
        return;
    const qim::sTextRect r = qim::MeasureText(font.get(), text, true);
    uint32_t color = 0xFFFFFFFFu;
    // The measured box may start beside the pen position, so its x offset is taken off too: with
    // offset 2 and width 40, text centred on 100 starts at 78.
    batch->AddColoredText(font.get(), text, qim::vec2{x - r.width / 2.0f - r.x, y - r.height / 2.0f}, &color);
}

void DrawTextCentered(const std::string& text, float x, float y) { DrawTextCentered(GetRenderBatch(), text, x, y); }

// Half the difference between the width of the 1366:768 picture and that of the viewport, scaled
// to a height of 768: 1920 by 768 gives (1366 - 1920) / 2, about -277. A viewport narrower than
// the safe aspect counts as having just that aspect, so the margin stops growing there.
int SideBarMargin(float width, float height) {
    // The negated comparison also catches a NaN height, and it keeps zero out of the divisions
    // below.
    if (!(height > 0.0f))
        return 0;
    const float wide = height * qim::kVirtualAspect;
    const float span = width / height < qim::kSafeAspect ? wide - height * qim::kSafeAspect : wide - width;
    return qim::TruncToInt(span * 0.5f / (height / 768.0f));
}

void DrawSideBars(qim::cRenderBatch* batch, const std::shared_ptr<qim::cTexture>& texture, int clientWidth) {
    qim::cRender* render = qim::g_pRender;
    if (!batch || !render)
        return;
    const qim::sIntRect& screen = render->GetScreenRect();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const int margin = SideBarMargin(width, height);
    if (margin >= 0)
        return;
    // Copied by value, so that what is restored at the end dates from before the projection
    // change.
    const qim::sIntRect saved = render->GetViewport();
    const float k = height / 768.0f * static_cast<float>(margin);
    const float client = static_cast<float>(clientWidth);
    qim::SetOrthoProjection(false, client, height);

    // Everything drawn before was flushed by its own pass.
    batch->Clear();
    // k is the margin in window pixels and negative here. With height 1536 and margin -100, k is
    // -200 and each bar is 202 wide: the left one runs from -1 to 201, so it overlaps the picture
    // by one pixel and passes the window edge by one. The right bar does the same on its side.
    const float barWidth = std::floor(2.0f - k);
    const float barHeight = std::floor(height);
    batch->AddQuad(texture, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f}, qim::sRectF{-1.0f, 0.0f, barWidth, barHeight},
                   0xFFFFFFFFu);
    // The texture rectangle starts at u = 1 with width -1, so u falls from 1 to 0 and the image is
    // mirrored.
    batch->AddQuad(texture, qim::sRectF{1.0f, 0.0f, -1.0f, 1.0f},
                   qim::sRectF{std::floor(client + k - 1.0f), 0.0f, barWidth, barHeight}, 0xFFFFFFFFu);
    batch->Flush();

    render->SetVertexFormat(qim::kVertexFormat2D);
    render->SetViewport(saved.x, saved.y, saved.width, saved.height);
}

void DrawSideBars(qim::cRenderBatch* batch, const std::shared_ptr<qim::cTexture>& texture) {
    int clientWidth = 0;
    plat::RECT rect;
    // Without a usable window size the renderer's screen width stands in. Without a renderer
    // either, 0 is passed on and the other overload returns before using it.
    if (qim::g_Platform.m_hWnd && plat::GetClientRect(qim::g_Platform.m_hWnd, rect))
        clientWidth = rect.right - rect.left;
    else if (qim::g_pRender)
        clientWidth = qim::g_pRender->GetScreenRect().width;
    DrawSideBars(batch, texture, clientWidth);
}
