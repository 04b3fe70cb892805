// The loading window's function on the engine's GUI: the pictures it
// registers when made, the ring it makes of "progress", a picture a
// showing, in turn, loaded while shown and released once hidden.

#include <gtest/gtest.h>

#include <string>

#include "engine/ctrl_image.h"
#include "engine/ctrl_progress.h"
#include "engine/file_prefetch.h"
#include "engine/gui.h"
#include "engine/texture.h"
#include "screens/loading_wf.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/png_io.h"
#include "tests/support/temp_folders.h"

namespace {

class LoadingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qim_test::cImage image;
        image.m_iWidth = image.m_iHeight = 2;
        image.m_vPixels.assign(4, 0xFF1D3B4Au);
        // Three numbered pictures, then a gap: image4 is never reached.
        for (const char* name : {"loading_base", "loading_progress", "loading_image0", "loading_image1",
                                 "loading_image2", "loading_image4"})
            ASSERT_TRUE(qim_test::WritePng(
                m_Folders.WriteFile("static/texture/system/" + std::string(name) + ".png", ""), image));
    }
    void TearDown() override { qim::ClearTextureRegistry(); }

    // The software device, so that loaded textures reach a device.
    qim_test::cGuiCore m_Core{true};
    qim_test::cTempFolders m_Folders;
};

TEST_F(LoadingWindow, EachShowingTakesTheNextPictureAndHidingReleasesThem) {
    qim::cGUI& gui = m_Core.Gui();
    qim::cWindow* window = gui.CreateWindow("loading", new cLoadingWF());
    for (const char* name : {"loading_base", "loading_progress", "loading_image0", "loading_image2"})
        EXPECT_NE(qim::FindTexture(name), nullptr) << name;
    EXPECT_EQ(qim::FindTexture("loading_image4"), nullptr);

    auto* progress = new qim::cProgressBarSysCtrl(window, "progress");
    auto* picture = new qim::cImageCtrl(window, "image");
    window->SendMessage(qim::WMSG_LOADED, 0, 0);
    EXPECT_TRUE(progress->IsCircular());

    const char* expected[] = {"loading_image0", "loading_image1", "loading_image2", "loading_image0"};
    for (const char* name : expected) {
        gui.ShowWindow("loading");
        ASSERT_NE(picture->GetTexture(), nullptr);
        EXPECT_EQ(picture->GetTexture()->GetName(), name);
        EXPECT_TRUE(qim::FindTexture(name)->IsLoadWanted()) << name;
        EXPECT_NE(qim::FindTexture(name)->GetDeviceTexture(), nullptr) << name;
        EXPECT_NE(qim::FindTexture("loading_base")->GetDeviceTexture(), nullptr);
        gui.HideWindow("loading");
        EXPECT_FALSE(qim::FindTexture(name)->IsLoadWanted()) << name;
        EXPECT_EQ(qim::FindTexture(name)->GetDeviceTexture(), nullptr) << name;
        EXPECT_EQ(qim::FindTexture("loading_base")->GetDeviceTexture(), nullptr);
    }
}

TEST_F(LoadingWindow, EachShowingTakesThePicturesDecodedAheadForIt) {
    qim::DropPrefetchedFiles();
    // Before the window is made: what its first showing loads.
    cLoadingWF::PrefetchNextShowing();
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 3u);

    qim::cGUI& gui = m_Core.Gui();
    qim::cWindow* window = gui.CreateWindow("loading", new cLoadingWF());
    auto* picture = new qim::cImageCtrl(window, "image");
    window->SendMessage(qim::WMSG_LOADED, 0, 0);
    gui.ShowWindow("loading");
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);
    ASSERT_NE(picture->GetTexture(), nullptr);
    EXPECT_EQ(picture->GetTexture()->GetName(), "loading_image0");

    // Hidden, its next showing's three; they are all taken by that showing.
    gui.HideWindow("loading");
    cLoadingWF::PrefetchNextShowing();
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 3u);
    gui.ShowWindow("loading");
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);
    EXPECT_EQ(picture->GetTexture()->GetName(), "loading_image1");
    EXPECT_NE(qim::FindTexture("loading_base")->GetDeviceTexture(), nullptr);

    // Shown: what is loaded now is not decoded again, only the next picture.
    cLoadingWF::PrefetchNextShowing();
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 1u);
    qim::DropPrefetchedFiles();
}

} // namespace
