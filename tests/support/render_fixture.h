#pragma once

// The engine's renderer on a test device: the recording device for call
// checks, the software device (headless) for pixels. The renderer's device
// record is filled as the device set-up fills it, and the log is live, so
// tests can read the lines written.

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render.h"
#include "platform/gfx/recording_device.h"
#include "tests/support/engine_presence.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

enum class eTestDevice { None, Recording, Software };

class cRenderFixture {
public:
    // autoDepth: the present parameters ask for a depth buffer.
    cRenderFixture(eTestDevice device, int width, int height, bool autoDepth = false);
    ~cRenderFixture();
    cRenderFixture(const cRenderFixture&) = delete;
    cRenderFixture& operator=(const cRenderFixture&) = delete;

    qim::cRender& Render() { return *qim::g_pRender; }
    plat::IDevice* Device() const { return m_pDevice; }
    // Recording device only.
    plat::cRecordingDevice* Recording() const;
    std::vector<std::string> TakeCalls();
    int TextureId(const qim::cDeviceTexture* texture) const;

    // Log lines written since the last call, as the console shows them.
    std::vector<std::string> TakeLog();
    // Whether any line since the last TakeLog ends with the text.
    bool Logged(const std::string& text);

    // Lets the device go (the renderer's record is cleared, as at shutdown).
    void ReleaseDevice();
    // A new device of the same kind and size, published and set up.
    void NewDevice();
    // Another device (one more reference is taken), published and set up
    // in place of the fixture's own.
    void UseDevice(plat::IDevice* device);

    // Software device: a frame (begin, draw, end, present) read back with
    // the renderer's front-buffer read: RGB bytes, rows from the top.
    bool Frame(void (*draw)(void* context), void* context, std::vector<uint8_t>& rgbTopDown);

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }

private:
    void Publish();

    cTempFolders m_Folders;
    cScopedEngineCore m_Core;
    std::unique_ptr<qim::cLog> m_pLog;
    size_t m_uLogSeen = 0;
    eTestDevice m_eDevice;
    int m_iWidth, m_iHeight;
    bool m_bAutoDepth;
    plat::PresentParams m_Params;
    std::shared_ptr<plat::cCallLog> m_pCalls;
    plat::IDevice* m_pDevice = nullptr;
};

// Where the renderer's golden pictures live (tests/fixtures/render), from
// the test environment; empty when it is not set.
std::string RenderGoldenDir();

} // namespace qim_test
