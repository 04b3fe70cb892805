// The software device's frame with one small sprite moving over a
// full-screen backdrop (1366 x 768, drawn one to one), with every tile drawn
// each frame and with unchanged tiles left as they are. Headless: the
// present copies into the device's own front image. Prints
//   RESULT reuse=<off|on> ms_per_frame=<ms> tiles_drawn=<per frame>
// then the ratio.

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/gfx/soft/soft_device.h"

namespace {

using namespace plat;

const int kW = 1366, kH = 768;

// The member order matches the vertex format Frame sets, FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1, and
// Quad passes the struct's size as the stride. A change to one needs the same change in the
// others.
struct cTexVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

void Quad(IDevice* d, float x, float y, float w, float h) {
    // Each edge moves back half a pixel so that texel centres fall on pixel centres: the backdrop
    // spans -0.5 to 1365.5 across and is drawn one to one.
    float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
    const uint32_t c = 0xFFFFFFFFu;
    cTexVertex v[6] = {{l, t, 0, 1, c, 0, 0}, {r, t, 0, 1, c, 1, 0}, {l, b, 0, 1, c, 0, 1},
                       {r, t, 0, 1, c, 1, 0}, {r, b, 0, 1, c, 1, 1}, {l, b, 0, 1, c, 0, 1}};
    d->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v, sizeof(cTexVertex));
}

ITexture* MakeTexture(IDevice* d, int w, int h, bool round) {
    ITexture* t = nullptr;
    if (Failed(d->CreateTexture((uint32_t)w, (uint32_t)h, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &t)))
        return nullptr;
    LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    for (int y = 0; y < h; ++y) {
        // Pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch);
        for (int x = 0; x < w; ++x) {
            int dx = x - w / 2, dy = y - h / 2;
            // For the 32-pixel sprite the limit is 256: a texel 16 left of the centre gives
            // exactly 256 and stays transparent. The backdrop is an opaque gradient whose red runs
            // from 0 to 254.
            row[x] = round ? (dx * dx + dy * dy < w * w / 4 ? 0xFFF0C040u : 0u)
                           : 0xFF000000u | (uint32_t)((x * 255 / w) << 16) | (uint32_t)((y * 255 / h) << 8) | 0x40u;
        }
    }
    t->UnlockRect(0);
    return t;
}

// Only the sprite's position depends on i; all else is sent identically each frame, so the tiles
// away from the sprite keep their content.
void Frame(IDevice* d, ITexture* backdrop, ITexture* sprite, int i) {
    d->BeginScene();
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetRenderState(RS_LIGHTING, 0);
    d->SetVertexShader(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1);
    d->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    d->SetRenderState(RS_ALPHABLENDENABLE, 1);
    d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    d->SetTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
    d->SetTexture(0, backdrop);
    Quad(d, 0, 0, kW, kH);
    d->SetTexture(0, sprite);
    // Whole-pixel steps keep the sprite one to one as well. Frame 299 puts it at x = 997, y = 319;
    // y falls back from 339 to 300 every 40 frames.
    Quad(d, (float)(100 + (i * 3) % 1100), (float)(300 + (i % 40)), 32, 32);
    d->SetTexture(0, nullptr);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

} // namespace

int main() {
    PresentParams pp{};
    pp.BackBufferFormat = FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = SWAPEFFECT_COPY;
    pp.Windowed = 1;
    GfxConfig config;
    config.iHeadlessWidth = kW;
    config.iHeadlessHeight = kH;
    double ms[2] = {0, 0};
    // Each setting gets a device of its own, so the second run inherits no tiles from the first.
    for (int reuse = 0; reuse < 2; ++reuse) {
        IDevice* device = nullptr;
        if (Failed(soft::cSoftDevice::Create(nullptr, pp, config, &device))) {
            std::fprintf(stderr, "bench_tile_reuse: no software device\n");
            return 1;
        }
        auto* soft = static_cast<soft::cSoftDevice*>(device);
        soft->SetTileReuse(reuse != 0);
        ITexture* backdrop = MakeTexture(device, kW, kH, false);
        ITexture* sprite = MakeTexture(device, 32, 32, true);
        // Ten untimed frames come first, so the cost of starting on a new device stays out of the
        // average.
        for (int i = 0; i < 10; ++i)
            Frame(device, backdrop, sprite, i);
        const int kFrames = 300;
        long tiles = 0;
        const double start = Now();
        for (int i = 0; i < kFrames; ++i) {
            Frame(device, backdrop, sprite, i);
            // The count is per frame, so it is read after every Frame and summed.
            tiles += soft->Raster().TilesDrawn();
        }
        ms[reuse] = (Now() - start) * 1000.0 / kFrames;
        std::printf("RESULT reuse=%s ms_per_frame=%.3f tiles_drawn=%.1f of %d\n", reuse ? "on" : "off", ms[reuse],
                    (double)tiles / kFrames, soft->Raster().TilesX() * soft->Raster().TilesY());
        backdrop->Release();
        sprite->Release();
        device->Release();
    }
    // Above 1 means reuse is faster: 6 ms off and 2 ms on print 3.0.
    if (ms[1] > 0)
        std::printf("RATIO off/on=%.1f\n", ms[0] / ms[1]);
    return 0;
}
