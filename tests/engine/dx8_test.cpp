/*
 * Drives the Direct3D 8 layer through creation, frames, lost devices, resizes and release, against
 * a recording graphics override and a fake host. The fixture gives a test a default g_DX8 and a
 * new game; the test scripts failures, calls the qim functions and compares the recorded calls,
 * console lines, sleeps and global state. Creation runs in two steps, DX8Create then
 * DX8CreateDevice, and a frame is Begin, End, SwapBuffers. Two flags in g_DX8 steer Begin:
 * m_bDeviceLost makes it sleep and query the device, and m_bResetNeeded stands for a pending
 * reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render.h"
#include "tests/support/core_fixture.h"

namespace {

using qim_test::ConsoleLines;
using qim_test::CountCalls;
using qim_test::CountLines;
using qim_test::HasLine;

// Shared setup for the tests below. Tests that walk a table call Fresh at the top of each pass, so
// the state made by SetUp is torn down and built again before the first case too.
class DX8 : public ::testing::Test {
protected:
    // g_DX8 is a global and outlives a test, so it is overwritten with a default value before the
    // game is built; flags or pointers from an earlier test would otherwise steer the next one.
    void SetUp() override {
        qim::g_DX8 = qim::cDX8State();
        m_pGame = std::make_unique<qim::cGame>();
    }
    // Also runs when a test made no device or has already released it, so both calls have to
    // accept an empty state. The game goes last because releasing the device also clears the
    // pointers held by the renderer, which ReleaseAndDestroy checks through g_pRender.
    void TearDown() override {
        qim::DX8ReleaseDevice();
        qim::DX8Destroy();
        m_pGame.reset();
    }
    // A failed ASSERT leaves just this helper, not the calling test, which then runs on without a
    // device.
    void Create() {
        ASSERT_TRUE(qim::DX8Create());
        ASSERT_TRUE(qim::DX8CreateDevice());
    }
    // What the window procedure does on a size change.
    void Resized(int width, int height) {
        // The call passes on the size alone; the two flags are set by hand because no window
        // procedure runs here. Both are needed: the first makes Begin query the device, the second
        // asks for the reset.
        qim::DX8OnWindowResized(width, height);
        qim::g_DX8.m_bDeviceLost = true;
        qim::g_DX8.m_bResetNeeded = true;
    }
    // Used to script failures on calls made after creation. Gfx() is dereferenced unchecked, so
    // call it after Create.
    plat::cCallLog& DeviceLog() { return m_Gfx.Gfx()->Log(); }
    // A clean start for the next case of a table.
    void Fresh() {
        // The teardown comes before the reset of the recorder, so the release calls of the old
        // case are not counted in the new one. The host's sleep list is not emptied; its present
        // length becomes the new base instead.
        TearDown();
        m_Gfx.Reset();
        m_iSleepBase = m_Host.Sleeps().size();
        SetUp();
    }
    // The sleeps since the last Fresh.
    std::vector<uint32_t> Sleeps() const {
        // Copies the tail of the host's list: with a base of 2 and four sleeps recorded, the last
        // two are returned.
        const std::vector<uint32_t>& all = m_Host.Sleeps();
        return std::vector<uint32_t>(all.begin() + static_cast<long>(m_iSleepBase), all.end());
    }

    qim_test::cTempFolders m_Folders;
    plat::fake::cFakeHost m_Host;
    qim_test::cRecordingGfxOverride m_Gfx;
    std::unique_ptr<qim::cGame> m_pGame;
    // Index into the host's sleep list where the present case begins.
    size_t m_iSleepBase = 0;
};

// Runs with zero to three failing CreateDevice calls. Up to two failures are survived by falling
// back to the next kind of vertex processing; the third leaves no device.
TEST_F(DX8, CreationTriesHardwareMixedAndSoftwareVertexProcessing) {
    for (int failures = 0; failures <= 3; ++failures) {
        Fresh();
        // The count makes that many calls in a row fail, and zero lets the first attempt succeed.
        // It is set before creation so that the first attempt already meets it.
        m_Gfx.FailNext("CreateDevice", plat::kErrNotAvailable, failures);
        ASSERT_TRUE(qim::DX8Create());
        EXPECT_EQ(qim::DX8CreateDevice(), failures < 3) << failures;

        const std::vector<std::string> lines = ConsoleLines();
        // One more attempt than failures, capped at the three kinds there are: 0, 1, 2 and 3
        // failures give 1, 2, 3 and 3 attempts.
        const int attempts = failures < 3 ? failures + 1 : 3;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(HasLine(lines, "  DX8: Attempt #" + std::to_string(i) + " to create Direct3D device"),
                      i < attempts)
                << failures;
        const std::vector<std::string> calls = m_Gfx.Calls();
        // Creation flags in the order they are tried: hardware, mixed, software. Each attempt made
        // must show up exactly once with its own flag.
        const char* flags[3] = {"0x40", "0x80", "0x20"};
        for (int i = 0; i < attempts; ++i)
            EXPECT_EQ(CountCalls(calls, std::string("CreateDevice(0, 1, ") + flags[i] + ")"), 1) << failures;
        EXPECT_EQ(HasLine(lines, "DX8: Was not able to create Direct3D8 device"), failures == 3);
        // The device made is named once it is there.
        EXPECT_EQ(CountLines(lines, "  DX8: Direct3D device created: the recording device"), failures < 3 ? 1 : 0)
            << failures;
        // After three failures both this pointer and the renderer's must be null, so the next
        // comparison also covers the failing case.
        EXPECT_EQ(qim::g_DX8.m_pDevice != nullptr, failures < 3);
        // The renderer draws through the device that was made.
        EXPECT_EQ(qim::g_pRender->GetDevice(), qim::g_DX8.m_pDevice);
    }
}

// When the factory yields no Direct3D object, DX8Create reports it, and DX8CreateDevice must then
// fail too instead of using a null object.
TEST_F(DX8, DeviceObjectFailures) {
    plat::SetGfxFactoryOverride([](uint32_t) -> plat::IGfx* { return nullptr; });
    EXPECT_FALSE(qim::DX8Create());
    EXPECT_TRUE(HasLine(ConsoleLines(), "DX8: Direct3DCreate8 return NULL. IDirect3D8 driver not found"));
    EXPECT_FALSE(qim::DX8CreateDevice());
    // The checks above are EXPECTs, so a failing one still lets control reach this line and the
    // null factory does not stay installed.
    plat::SetGfxFactoryOverride(nullptr);
}

// A 16-bit desktop gets a 16-bit back buffer and a depth buffer; the other desktop gets neither.
// If either format check fails on the 16-bit desktop, the colour format stays and just the depth
// buffer is dropped.
TEST_F(DX8, BackBufferAndDepthFollowTheDesktop) {
    struct Case {
        bool desktop16;
        const char* failingCheck;
        uint32_t backBuffer;
        bool depth;
        // Console line that must appear; null means that the case checks no line.
        const char* line;
    };
    const Case cases[] = {
        {false, nullptr, plat::FMT_A8R8G8B8, false, "DX8: Depth&stencil surface not used"},
        {true, nullptr, plat::FMT_R5G6B5, true, nullptr},
        // A failed check really goes without the depth buffer it warns about.
        {true, "CheckDeviceFormat", plat::FMT_R5G6B5, false,
         "DX8: Device does not support stencilbuffer, disabling stencil buffer."},
        {true, "CheckDepthStencilMatch", plat::FMT_R5G6B5, false,
         "DX8: Depth-stencil format is not compatible with display format, disabling stencil buffer."},
    };
    for (const Case& c : cases) {
        Fresh();
        if (c.desktop16)
            m_Gfx.UseDesktop16();
        // Scripted before Create, since the format checks run while the device is being created.
        if (c.failingCheck)
            m_Gfx.FailNext(c.failingCheck, plat::kErrNotAvailable);
        Create();
        const plat::PresentParams& pp = qim::g_DX8.m_PresentParams;
        EXPECT_EQ(pp.BackBufferFormat, c.backBuffer);
        // The automatic depth buffer and its format must change together: D16 when enabled,
        // unknown when not.
        EXPECT_EQ(pp.EnableAutoDepthStencil != 0, c.depth);
        EXPECT_EQ(pp.AutoDepthStencilFormat, c.depth ? uint32_t(plat::FMT_D16) : uint32_t(plat::FMT_UNKNOWN));
        EXPECT_EQ(pp.SwapEffect, uint32_t(plat::SWAPEFFECT_COPY));
        EXPECT_EQ(pp.Windowed, 1);
        // In windowed mode a zero width tells Direct3D to take the size from the window.
        EXPECT_EQ(pp.BackBufferWidth, 0u);
        EXPECT_EQ(pp.BackBufferCount, 1u);
        if (c.line) {
            EXPECT_TRUE(HasLine(ConsoleLines(), c.line)) << c.line;
        }
        // The extra D16 surface is kept and handed to the renderer.
        EXPECT_EQ(qim::g_DX8.m_pDepthSurface != nullptr, c.depth);
        EXPECT_EQ(CountCalls(m_Gfx.Calls(), "CreateDepthStencilSurface(1366, 768, 80, 0)"), c.depth ? 1 : 0);
        EXPECT_EQ(qim::g_pRender->GetDeviceRecord().m_pDepthStencil, qim::g_DX8.m_pDepthSurface);
        EXPECT_EQ(qim::g_pRender->GetDeviceRecord().m_PresentParams.BackBufferFormat, c.backBuffer);
    }
}

// Covers both desktops, since the depth surface has to be rebuilt after a reset on the 16-bit one
// and must stay null on the other.
TEST_F(DX8, AResizeCostsOneUndrawnFrameAndAReset) {
    for (bool desktop16 : {false, true}) {
        Fresh();
        if (desktop16)
            m_Gfx.UseDesktop16();
        Create();
        ASSERT_TRUE(qim::Begin());
        qim::End();
        qim::SwapBuffers();
        EXPECT_TRUE(Sleeps().empty());
        // Taken as a base because creation may log this line as well; the reset has to add exactly
        // one.
        const int defaults = CountLines(ConsoleLines(), "  cRender: Set hardware defaults - ok");

        Resized(1024, 600);
        EXPECT_FALSE(qim::Begin());
        EXPECT_EQ(Sleeps(), std::vector<uint32_t>{100});
        EXPECT_TRUE(HasLine(ConsoleLines(), "DX8: Begin. TestCooperativeLevel return 'device not reset'"));
        const std::vector<std::string> calls = m_Gfx.Calls();
        ASSERT_EQ(CountCalls(calls, "Reset("), 1);
        // The recorder adds " -> " and a result to a call that failed, so a Reset entry without it
        // went through.
        for (const std::string& call : calls)
            if (call.rfind("Reset(", 0) == 0) {
                EXPECT_EQ(call.find(" -> "), std::string::npos) << call; // the reset succeeded
            }
        EXPECT_EQ(CountLines(ConsoleLines(), "  cRender: Set hardware defaults - ok"), defaults + 1);
        EXPECT_EQ(m_Gfx.Device()->BackBufferWidth(), 1024);
        EXPECT_EQ(m_Gfx.Device()->BackBufferHeight(), 600);
        EXPECT_EQ(qim::g_DX8.m_pDepthSurface != nullptr, desktop16);
        // The reset clears m_bResetNeeded but leaves the device marked lost. That is why the next
        // Begin queries the device again before it draws.
        EXPECT_TRUE(qim::g_DX8.m_bDeviceLost);
        EXPECT_FALSE(qim::g_DX8.m_bResetNeeded);

        // The next frame sleeps once more, finds the device usable and draws.
        EXPECT_TRUE(qim::Begin());
        EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{100, 100}));
        EXPECT_FALSE(qim::g_DX8.m_bDeviceLost);
        qim::End();
        qim::SwapBuffers();
        // With the mark gone, the third Begin no longer sleeps: the count stays at the two earlier
        // waits.
        EXPECT_TRUE(qim::Begin());
        EXPECT_EQ(Sleeps().size(), 2u);
        qim::End();
    }
}

// While the device answers "lost", each Begin sleeps once, logs and gives up the frame without a
// Reset, which Direct3D would refuse in that state.
TEST_F(DX8, ALostDeviceSkipsFramesUntilItComesBack) {
    Create();
    m_Gfx.Device()->SimulateDeviceLost(true);
    // The simulation changes what the device answers; Begin asks for that answer once this flag is
    // set.
    qim::g_DX8.m_bDeviceLost = true;
    EXPECT_FALSE(qim::Begin());
    EXPECT_FALSE(qim::Begin());
    EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{100, 100}));
    EXPECT_EQ(CountLines(ConsoleLines(), "DX8: Begin. TestCooperativeLevel return 'device lost'"), 2);
    EXPECT_EQ(CountCalls(m_Gfx.Calls(), "Reset("), 0);

    m_Gfx.Device()->SimulateDeviceLost(false);
    EXPECT_FALSE(qim::Begin()); // "not reset": reset now, draw next time
    EXPECT_EQ(CountCalls(m_Gfx.Calls(), "Reset("), 1);
    EXPECT_TRUE(qim::Begin());
    qim::End();
}

// Marked lost but with no reset asked for, and the device answers that it is fine: Begin pays one
// sleep and draws in the same call.
TEST_F(DX8, ADisplayChangeAloneDoesNotReset) {
    Create();
    qim::g_DX8.m_bDeviceLost = true;
    qim::g_DX8.m_bResetNeeded = false;
    EXPECT_TRUE(qim::Begin());
    EXPECT_EQ(Sleeps(), std::vector<uint32_t>{100});
    EXPECT_EQ(CountCalls(m_Gfx.Calls(), "Reset("), 0);
    qim::End();
}

// Injects one failure at a time and checks its log line and its effect on m_bDeviceLost. The steps
// share one device, so each must leave it usable for the next.
TEST_F(DX8, FrameFailuresAreLoggedWithTheirCodes) {
    Create();
    // Present reporting a lost device marks it for the next frame.
    DeviceLog().FailNext("Present", plat::kErrDeviceLost);
    ASSERT_TRUE(qim::Begin());
    qim::End();
    qim::SwapBuffers();
    EXPECT_TRUE(qim::g_DX8.m_bDeviceLost);
    EXPECT_TRUE(HasLine(ConsoleLines(), "cRender: SwapBuffers. Device lost"));
    EXPECT_TRUE(qim::Begin()); // the device itself was fine
    qim::End();

    // An error other than a lost device is logged with its code but must not set the flag, or the
    // next frame would sleep for nothing.
    DeviceLog().FailNext("Present", plat::kErrInvalidCall);
    qim::SwapBuffers();
    EXPECT_FALSE(qim::g_DX8.m_bDeviceLost);
    EXPECT_TRUE(HasLine(ConsoleLines(), "cRender: SwapBuffers. Present failed. Return code: 0x8876086C"));

    DeviceLog().FailNext("BeginScene", plat::kErrDriverInternal);
    EXPECT_FALSE(qim::Begin());
    EXPECT_TRUE(HasLine(ConsoleLines(), "DX8: Begin. BeginScene failed. Return code: 0x88760827"));

    // The scripted BeginScene failure covered one call, so this frame starts normally and gives
    // EndScene a scene to fail on.
    ASSERT_TRUE(qim::Begin());
    DeviceLog().FailNext("EndScene", plat::kErrInvalidCall);
    qim::End();
    EXPECT_TRUE(HasLine(ConsoleLines(), "cRender: End. EndScene failed. Return code: 0x8876086C"));
    // The scripted failure is used up, so this second End can close the scene.
    qim::End();

    qim::g_DX8.m_bDeviceLost = true;
    // An answer that is neither "lost" nor "not reset" is logged by its code. The flag stays set,
    // so the next Begin asks again.
    m_Gfx.Device()->QueueCooperativeLevel(plat::kErrDriverInternal);
    EXPECT_FALSE(qim::Begin());
    EXPECT_TRUE(HasLine(ConsoleLines(), "DX8: Begin. TestCooperativeLevel return code: 0x88760827"));
    EXPECT_TRUE(qim::g_DX8.m_bDeviceLost);
}

// The Direct3D object exists but no device does. Frame calls must return quietly, and without the
// sleep that a lost device costs.
TEST_F(DX8, WithoutADeviceFramesDoNothing) {
    ASSERT_TRUE(qim::DX8Create());
    EXPECT_FALSE(qim::Begin());
    qim::End();
    qim::SwapBuffers();
    EXPECT_FALSE(qim::d3dRecreateDepthStencil());
    EXPECT_TRUE(Sleeps().empty());
}

TEST_F(DX8, ReleaseAndDestroy) {
    // The 16-bit desktop makes a depth surface, so the test has one to see released.
    m_Gfx.UseDesktop16();
    Create();
    qim::DX8ReleaseDevice();
    EXPECT_EQ(qim::g_DX8.m_pDevice, nullptr);
    EXPECT_EQ(qim::g_DX8.m_pDepthSurface, nullptr);
    // Asked of the recorder as well, because clearing the pointer in g_DX8 would not by itself
    // free the device.
    EXPECT_EQ(m_Gfx.Device(), nullptr);
    EXPECT_EQ(qim::g_pRender->GetDevice(), nullptr);
    EXPECT_EQ(qim::g_pRender->GetDeviceRecord().m_pDepthStencil, nullptr);
    qim::DX8Destroy();
    EXPECT_FALSE(HasLine(ConsoleLines(), "DX8: DX8Destroy(). Device not freed!"));
    EXPECT_EQ(qim::g_DX8.m_pD3D, nullptr);
    EXPECT_EQ(qim::g_DX8.m_pLibrary, nullptr);
}

// Skips DX8ReleaseDevice on purpose: DX8Destroy has to notice the device, warn, and release it
// before the Direct3D object and the library, leaving the renderer without a device pointer too.
TEST_F(DX8, DestroyWithALiveDeviceWarnsAndReleasesItFirst) {
    Create();
    qim::DX8Destroy();
    EXPECT_TRUE(HasLine(ConsoleLines(), "DX8: DX8Destroy(). Device not freed!"));
    EXPECT_EQ(qim::g_DX8.m_pDevice, nullptr);
    EXPECT_EQ(qim::g_pRender->GetDevice(), nullptr);
    EXPECT_EQ(qim::g_DX8.m_pD3D, nullptr);
    EXPECT_EQ(qim::g_DX8.m_pLibrary, nullptr);
}

} // namespace
