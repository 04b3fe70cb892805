// A real campaign level in play, as the program runs it: started as main.cpp
// wires it on the fake host with the software device drawing into memory
// (1366 x 768) and the silent audio output, the built data set's level files
// and scripts, the level opened from the map. Level 631 is taken because its
// description holds the most objects of the campaign (29 records: flood,
// gas taps and their water, food stores, roof sitters, the boat and its
// jetty, barriers on the yard road). Every object the player can order is
// clicked once, so that the workers are out and the level's clock runs.
//
// In one run, in short blocks of frames so that the machine's changing load
// falls on both sides alike, it measures:
//   - the fixed step: one 1/30 s tick of the level screen (the engine core's
//     update by exactly one step), as a share of 1/30 s; target 2 %;
//   - the whole frame: the level rendered and presented on the software
//     device, against the same frames' device calls (every state, texture,
//     clear and quad the level sent, recorded as it drew) sent straight to
//     the same device, as bench_sprites sends its quads; target 1.25 times.
// It prints LOAD lines, the quartiles of the blocks' frame ratios (BLOCKS),
// and RESULT lines with the medians and the targets. Never a test: it only
// prints.
//
//   bench_level_frame [--blocks B] [--frames F]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/app_layer.h"
#include "app/game_ctrl_factory.h"
#include "app/garden.h"
#include "app/product_identity.h"
#include "app/screen_factory.h"
#include "app/weather_hooks.h"
#include "app/window_function_factory.h"
#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "objects/objects_layer.h"
#include "platform/audio/audio_null.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "rules/rules_layer.h"
#include "scene/scene_layer.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "screens/screens_layer.h"

#include "bench/bench_program.h"

namespace {

const char* const kLevel = "631";
// The orders of its scripted win, in its order.
const char* const kOrders[] = {"tree1", "roof1", "tap1", "stone1", "tap2", "roof2", "road1"};
const float kStep = 1.0f / 30.0f;
const double kBudgetMs = 1000.0 / 30.0;
const double kTickTarget = 2.0;   // per cent of the budget
const double kFrameTarget = 1.25; // times the device's own cost

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Wall and process CPU time at once, in milliseconds.
struct sStamp {
    double m_fWall, m_fCpu;
    static sStamp Now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return {NowMs(), static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6};
    }
};

struct sTimes {
    std::vector<double> m_vWall, m_vCpu;
    // The wall time between the two.
    double Add(const sStamp& from, const sStamp& to) {
        m_vWall.push_back(to.m_fWall - from.m_fWall);
        m_vCpu.push_back(to.m_fCpu - from.m_fCpu);
        return m_vWall.back();
    }
};

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintLoad(const char* when) {
    char text[128] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof(text), f))
            text[0] = 0;
        std::fclose(f);
    }
    text[std::strcspn(text, "\n")] = 0;
    std::printf("LOAD %s %s\n", when, text);
    std::fflush(stdout);
}

// One frame's device calls, in order, with copies of what they point to.
using tFrameCalls = std::vector<std::function<void(plat::IDevice*)>>;

// The software device as the engine sees it; while recording, every call
// that draws or changes what is drawn is also kept, to be sent again
// straight to the device.
class cRecordingProxy : public plat::IDevice {
public:
    explicit cRecordingProxy(plat::IDevice* device) : m_pDevice(device) {}

    plat::IDevice* Device() const { return m_pDevice; }
    void StartRecording(std::vector<tFrameCalls>* frames) { m_pFrames = frames; }
    void StopRecording() { m_pFrames = nullptr; }
    size_t QuadsRecorded() const { return m_uTriangles / 2; }

    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override {
        const uint32_t left = --m_uRefs;
        if (left == 0) {
            m_pDevice->Release();
            delete this;
        }
        return left;
    }

    plat::HRes TestCooperativeLevel() override { return m_pDevice->TestCooperativeLevel(); }
    plat::HRes Reset(plat::PresentParams* params) override { return m_pDevice->Reset(params); }
    plat::HRes BeginScene() override {
        if (m_pFrames) {
            m_pFrames->emplace_back();
            Keep([](plat::IDevice* d) { d->BeginScene(); });
        }
        return m_pDevice->BeginScene();
    }
    plat::HRes EndScene() override {
        Keep([](plat::IDevice* d) { d->EndScene(); });
        return m_pDevice->EndScene();
    }
    plat::HRes Present(const plat::Rect* src, const plat::Rect* dest, SDL_Window* window, const void* dirty) override {
        Keep([](plat::IDevice* d) { d->Present(nullptr, nullptr, nullptr, nullptr); });
        return m_pDevice->Present(src, dest, window, dirty);
    }
    plat::HRes GetDeviceCaps(plat::DeviceCaps* caps) override { return m_pDevice->GetDeviceCaps(caps); }
    plat::HRes GetDisplayMode(plat::DisplayMode* mode) override { return m_pDevice->GetDisplayMode(mode); }
    plat::HRes GetDepthStencilSurface(plat::ISurface** surface) override {
        return m_pDevice->GetDepthStencilSurface(surface);
    }
    plat::HRes CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t multiSample,
                                         plat::ISurface** surface) override {
        return m_pDevice->CreateDepthStencilSurface(width, height, format, multiSample, surface);
    }
    plat::HRes CreateImageSurface(uint32_t width, uint32_t height, uint32_t format, plat::ISurface** surface) override {
        return m_pDevice->CreateImageSurface(width, height, format, surface);
    }
    plat::HRes GetFrontBuffer(plat::ISurface* dest) override { return m_pDevice->GetFrontBuffer(dest); }
    plat::HRes SetRenderState(uint32_t state, uint32_t value) override {
        Keep([=](plat::IDevice* d) { d->SetRenderState(state, value); });
        return m_pDevice->SetRenderState(state, value);
    }
    plat::HRes GetRenderState(uint32_t state, uint32_t* value) override {
        return m_pDevice->GetRenderState(state, value);
    }
    plat::HRes SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override {
        Keep([=](plat::IDevice* d) { d->SetTextureStageState(stage, type, value); });
        return m_pDevice->SetTextureStageState(stage, type, value);
    }
    plat::HRes GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) override {
        return m_pDevice->GetTextureStageState(stage, type, value);
    }
    plat::HRes SetTransform(uint32_t state, const plat::Matrix* matrix) override {
        if (matrix) {
            const plat::Matrix copy = *matrix;
            Keep([=](plat::IDevice* d) { d->SetTransform(state, &copy); });
        }
        return m_pDevice->SetTransform(state, matrix);
    }
    plat::HRes GetTransform(uint32_t state, plat::Matrix* matrix) override {
        return m_pDevice->GetTransform(state, matrix);
    }
    plat::HRes SetViewport(const plat::Viewport* viewport) override {
        if (viewport) {
            const plat::Viewport copy = *viewport;
            Keep([=](plat::IDevice* d) { d->SetViewport(&copy); });
        }
        return m_pDevice->SetViewport(viewport);
    }
    plat::HRes GetViewport(plat::Viewport* viewport) override { return m_pDevice->GetViewport(viewport); }
    plat::HRes SetMaterial(const plat::Material* material) override {
        if (material) {
            const plat::Material copy = *material;
            Keep([=](plat::IDevice* d) { d->SetMaterial(&copy); });
        }
        return m_pDevice->SetMaterial(material);
    }
    plat::HRes GetMaterial(plat::Material* material) override { return m_pDevice->GetMaterial(material); }
    // The engine keeps its textures while the level is loaded, so the
    // recorded frames may name them.
    plat::HRes SetTexture(uint32_t stage, plat::ITexture* texture) override {
        Keep([=](plat::IDevice* d) { d->SetTexture(stage, texture); });
        return m_pDevice->SetTexture(stage, texture);
    }
    plat::HRes SetVertexShader(uint32_t fvf) override {
        Keep([=](plat::IDevice* d) { d->SetVertexShader(fvf); });
        return m_pDevice->SetVertexShader(fvf);
    }
    plat::HRes GetVertexShader(uint32_t* fvf) override { return m_pDevice->GetVertexShader(fvf); }
    plat::HRes CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                             uint32_t pool, plat::ITexture** texture) override {
        return m_pDevice->CreateTexture(width, height, levels, usage, format, pool, texture);
    }
    plat::HRes DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override {
        if (m_pFrames && vertices) {
            const size_t n = primitiveCount;
            const size_t count = type == plat::PT_POINTLIST      ? n
                                 : type == plat::PT_LINELIST     ? n * 2
                                 : type == plat::PT_LINESTRIP    ? n + 1
                                 : type == plat::PT_TRIANGLELIST ? n * 3
                                                                 : n + 2;
            auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<const uint8_t*>(vertices),
                                                                static_cast<const uint8_t*>(vertices) + count * stride);
            Keep([=](plat::IDevice* d) { d->DrawPrimitiveUP(type, primitiveCount, bytes->data(), stride); });
            if (type >= plat::PT_TRIANGLELIST)
                m_uTriangles += primitiveCount;
        }
        return m_pDevice->DrawPrimitiveUP(type, primitiveCount, vertices, stride);
    }
    plat::HRes Clear(uint32_t count, const plat::Rect* rects, uint32_t flags, uint32_t color, float z,
                     uint32_t stencil) override {
        if (m_pFrames) {
            std::vector<plat::Rect> copy(rects ? rects : nullptr, rects ? rects + count : nullptr);
            Keep([=](plat::IDevice* d) {
                d->Clear(static_cast<uint32_t>(copy.size()), copy.empty() ? nullptr : copy.data(), flags, color, z,
                         stencil);
            });
        }
        return m_pDevice->Clear(count, rects, flags, color, z, stencil);
    }
    void OnWindowResized(int width, int height) override { m_pDevice->OnWindowResized(width, height); }
    void SimulateDeviceLost(bool lost) override { m_pDevice->SimulateDeviceLost(lost); }

private:
    ~cRecordingProxy() override = default;
    void Keep(std::function<void(plat::IDevice*)> call) {
        if (m_pFrames && !m_pFrames->empty())
            m_pFrames->back().push_back(std::move(call));
    }

    plat::IDevice* m_pDevice;
    uint32_t m_uRefs = 1;
    std::vector<tFrameCalls>* m_pFrames = nullptr;
    size_t m_uTriangles = 0;
};

cRecordingProxy* g_pProxy = nullptr;

// The program's own graphics object, its devices handed out behind the proxy.
class cProxyGfx : public plat::IGfx {
public:
    explicit cProxyGfx(plat::IGfx* gfx) : m_pGfx(gfx) {}
    uint32_t AddRef() override { return ++m_uRefs; }
    uint32_t Release() override {
        const uint32_t left = --m_uRefs;
        if (left == 0) {
            m_pGfx->Release();
            delete this;
        }
        return left;
    }
    uint32_t GetAdapterCount() override { return m_pGfx->GetAdapterCount(); }
    plat::HRes GetAdapterDisplayMode(uint32_t adapter, plat::DisplayMode* mode) override {
        return m_pGfx->GetAdapterDisplayMode(adapter, mode);
    }
    plat::HRes CheckDeviceFormat(uint32_t adapter, uint32_t devType, uint32_t adapterFormat, uint32_t usage,
                                 uint32_t resourceType, uint32_t checkFormat) override {
        return m_pGfx->CheckDeviceFormat(adapter, devType, adapterFormat, usage, resourceType, checkFormat);
    }
    plat::HRes CheckDepthStencilMatch(uint32_t adapter, uint32_t devType, uint32_t adapterFormat,
                                      uint32_t renderTargetFormat, uint32_t depthStencilFormat) override {
        return m_pGfx->CheckDepthStencilMatch(adapter, devType, adapterFormat, renderTargetFormat, depthStencilFormat);
    }
    plat::HRes GetDeviceCaps(uint32_t adapter, uint32_t devType, plat::DeviceCaps* caps) override {
        return m_pGfx->GetDeviceCaps(adapter, devType, caps);
    }
    plat::HRes CreateDevice(uint32_t adapter, uint32_t devType, SDL_Window* focusWindow, uint32_t flags,
                            plat::PresentParams* params, plat::IDevice** device) override {
        const plat::HRes result = m_pGfx->CreateDevice(adapter, devType, focusWindow, flags, params, device);
        if (!plat::Failed(result) && device && *device) {
            g_pProxy = new cRecordingProxy(*device);
            *device = g_pProxy;
        }
        return result;
    }

private:
    ~cProxyGfx() override = default;
    plat::IGfx* m_pGfx;
    uint32_t m_uRefs = 1;
};

void InstallProxy() {
    plat::SetGfxFactoryOverride([](uint32_t version) -> plat::IGfx* {
        // The program's own object, made with the override out of the way.
        plat::SetGfxFactoryOverride(nullptr);
        plat::GfxModule* module = plat::LoadGfxModule("d3d8.dll");
        plat::GfxCreateProc create = plat::GetGfxProc(module, "Direct3DCreate8");
        plat::IGfx* gfx = create ? create(version) : nullptr;
        plat::FreeGfxModule(module);
        InstallProxy();
        return gfx ? new cProxyGfx(gfx) : nullptr;
    });
}

// The program, up to one level in play.
class cFrameProgram : public qim_bench::cBenchProgram {
public:
    cFrameProgram() : cBenchProgram("level_frame", 34) {}

    // The program up to the level in play; false, said, where it stopped.
    bool StartLevel(const std::string& level) {
        if (!StartToMap([] { InstallProxy(); }))
            return false;
        cGarden& garden = *static_cast<cGarden*>(g_pMiddle);
        int index = -1;
        for (int i = 0; i < garden.GetLevelCount(); ++i)
            if (garden.GetLevelName(i) == level)
                index = i;
        if (index < 0)
            return Say("the data set has no such level");
        garden.SetCurLevel(index);
        garden.SetSeed(20261216);
        garden.SwitchWidget("level", "map");
        if (!RunUntilFocused("level", 100))
            return Say("the level did not open");
        cMagicWidget* screen = GetMagicWidget();
        for (int i = 0; i < 600 && screen && screen->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame();
        if (!screen || screen->GetMode() != WIDGET_MODE_PLAY)
            return Say("the level is not in play");
        // The opening talk clicked through, then the orders of the level's
        // scripted win, half a second apart: workers out, the clock running.
        for (int i = 0; i < 900 && (screen->IsTalkRunning() || qim::g_pGame->IsPaused()); ++i) {
            if (i % 10 == 9)
                ClickControl("talk", "left_face");
            Frame();
        }
        for (const char* name : kOrders) {
            if (cObject* object = screen->FindObjectByName(name, -1))
                screen->OnObjectClick(object);
            for (int i = 0; i < 15; ++i)
                Frame();
        }
        if (qim::g_pGame->IsPaused() || screen->IsTalkRunning())
            return Say("the level stays paused");
        return true;
    }

    void ClickControl(const char* window, const char* control) {
        qim::cGUI* gui = qim::g_pGame->m_pGUI;
        qim::cWindow* found = gui && gui->IsWindowShown(window) ? gui->FindWindow(window) : nullptr;
        qim::cCtrl* ctrl = found ? found->FindControl(control) : nullptr;
        if (!ctrl)
            return;
        const qim::sRectF rect = ctrl->GetRect();
        const float x = rect.x + rect.width / 2.0f, y = rect.y + rect.height / 2.0f;
        const int px = static_cast<int>(x * static_cast<float>(m_Host.ClientWidth()) / qim::kVirtualWidth);
        const int py = static_cast<int>((1.0f - y / qim::kVirtualHeight) * static_cast<float>(m_Host.ClientHeight()));
        m_Host.PushMouseMove(px, py);
        m_Host.PushButton(true, 0, px, py);
        m_Host.PushButton(false, 0, px, py);
    }

    bool Say(const char* what) { return cBenchProgram::Say(std::string(kLevel) + ": " + what); }
};

} // namespace

int main(int argc, char** argv) {
    int blocks = 60, frames = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool ok = i + 1 < argc && ((arg == "--blocks" && qim_bench::ParseCount(argv[++i], blocks)) ||
                                         (arg == "--frames" && qim_bench::ParseCount(argv[++i], frames)));
        if (!ok) {
            std::fprintf(stderr, "usage: bench_level_frame [--blocks B] [--frames F]\n");
            return 2;
        }
    }
    // Speed is measured: presents are not held to a refresh.
    setenv("FAIRHAVEN_PACING", "off", 1);
    PrintLoad("start");
    cFrameProgram program;
    if (!program.StartLevel(kLevel) || !g_pProxy)
        return 1;
    cMagicWidget* level = GetMagicWidget();
    const size_t objects = level->FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1).size();

    sTimes ticks, drawn, raw;
    std::vector<double> ratios;
    const size_t quadsBefore = g_pProxy->QuadsRecorded();
    const float elapsedBefore = level->GetElapsedTime();
    for (int block = 0; block < blocks; ++block) {
        // The level's frames, each the step then the frame drawn and
        // presented, as the main loop runs them; the device's calls kept.
        std::vector<tFrameCalls> recorded;
        std::vector<double> blockDrawn, blockRaw;
        for (int f = 0; f < frames; ++f) {
            const sStamp t0 = sStamp::Now();
            qim::g_pGame->Update(kStep);
            const sStamp t1 = sStamp::Now();
            g_pProxy->StartRecording(&recorded);
            if (qim::Begin()) {
                qim::g_pGame->Render();
                qim::End();
                qim::SwapBuffers();
            }
            const sStamp t2 = sStamp::Now();
            g_pProxy->StopRecording();
            ticks.Add(t0, t1);
            blockDrawn.push_back(drawn.Add(t1, t2));
        }
        // The same frames straight to the device, in the same order, at
        // once: a block is short, so that both meet the same load.
        plat::IDevice* device = g_pProxy->Device();
        for (const tFrameCalls& calls : recorded) {
            const sStamp t0 = sStamp::Now();
            for (const auto& call : calls)
                call(device);
            blockRaw.push_back(raw.Add(t0, sStamp::Now()));
        }
        if (Median(blockRaw) > 0.0)
            ratios.push_back(Median(blockDrawn) / Median(blockRaw));
    }
    const size_t quads = (g_pProxy->QuadsRecorded() - quadsBefore) / static_cast<size_t>(blocks * frames);
    const float played = level->GetElapsedTime() - elapsedBefore;
    PrintLoad("end");

    std::printf(
        "LEVEL name=%s objects_in_play=%zu quads_per_frame=%zu frames=%d level_seconds_played=%.1f clock=%.1f\n",
        kLevel, objects, quads, blocks * frames, played, level->GetElapsedTime());
    std::printf("RESULT level_step tick_ms=%.3f tick_cpu_ms=%.3f share_of_budget=%.2f%% (target at most %.0f%%)\n",
                Median(ticks.m_vWall), Median(ticks.m_vCpu), Median(ticks.m_vWall) / kBudgetMs * 100.0, kTickTarget);
    std::sort(ratios.begin(), ratios.end());
    const auto quartile = [&](size_t q) { return ratios.empty() ? 0.0 : ratios[(ratios.size() - 1) * q / 4]; };
    std::printf("BLOCKS level_frame blocks=%d ratio_q1=%.2f ratio_median=%.2f ratio_q3=%.2f\n", blocks, quartile(1),
                quartile(2), quartile(3));
    // The wall time is what a player waits for; the process's CPU time (the
    // device's drawing threads included) is the work, less moved by the
    // machine's load.
    const double frame = Median(drawn.m_vWall), device = Median(raw.m_vWall);
    const double frameCpu = Median(drawn.m_vCpu), deviceCpu = Median(raw.m_vCpu);
    std::printf("RESULT level_frame frame_ms=%.3f raw_device_ms=%.3f ratio=%.2f frame_cpu_ms=%.3f "
                "raw_device_cpu_ms=%.3f cpu_ratio=%.2f (target at most %.2f)\n",
                frame, device, device > 0.0 ? frame / device : 0.0, frameCpu, deviceCpu,
                deviceCpu > 0.0 ? frameCpu / deviceCpu : 0.0, kFrameTarget);
    std::fflush(stdout);
    return 0;
}
