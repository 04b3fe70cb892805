/*
 * Keeps the loading window's textures in step with its visibility. Creation registers the fixed
 * textures and counts the numbered pictures, showing loads the fixed ones and the current picture,
 * and hiding releases them all. The picture index moves on as soon as a picture is shown, so
 * between showings it already names the next one. The prefetch relies on this to decode the right
 * file ahead.
 */
#include "screens/loading_wf.h"

#include <iterator>
#include <string>
#include <vector>

#include "app/gui_lookup.h"
#include "app/sprite_lookup.h"
#include "engine/ctrl.h"
#include "engine/ctrl_progress.h"
#include "engine/file_prefetch.h"
#include "engine/format.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/texture.h"

namespace {

const char kFolder[] = "{StaticPath}/texture/system/";
const char* const kFixedTextures[] = {"loading_base", "loading_progress"};

// The registered texture wanted or not, loaded or released now. False when
// the registry holds no texture of the name.
bool Want(const std::string& name, bool wanted) {
    qim::cTexturePtr texture = qim::FindTexture(name);
    if (!texture)
        return false;
    // The wish is set first, as Apply is what carries it out.
    texture->SetLoadWanted(wanted);
    texture->Apply();
    return true;
}

void Prefetch(const std::string& name) {
    if (qim::cTexturePtr texture = qim::FindTexture(name))
        texture->PrefetchForApply();
}

std::string PictureName(int n) { return qim::Format("loading_image%i", n); }

// Before the window is made: the files its first showing loads.
std::vector<qim::cPath> FirstShowingFiles() {
    std::vector<std::string> names(std::begin(kFixedTextures), std::end(kFixedTextures));
    // Picture 0, because the index starts there. Files are looked up by path since the textures
    // are not registered until the window is created; a file that isn't found is left out.
    names.push_back(PictureName(0));
    std::vector<qim::cPath> files;
    for (const std::string& name : names) {
        const qim::cPath file = FindImageFile(qim::cPath(kFolder + name));
        if (!file.IsEmpty())
            files.push_back(file);
    }
    return files;
}

} // namespace

void cLoadingWF::PrefetchNextShowing() {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    qim::cWindow* window = gui ? gui->FindWindow("loading") : nullptr;
    // The fallback to plain files also serves when there is no game or GUI yet, or when the window
    // has another function class.
    if (auto* self = window ? dynamic_cast<cLoadingWF*>(window->m_pFunction) : nullptr)
        self->PrefetchShowing();
    else
        qim::PrefetchImageFiles(FirstShowingFiles());
}

void cLoadingWF::PrefetchShowing() const {
    for (const char* name : kFixedTextures)
        Prefetch(name);
    if (m_iPictureCount > 0)
        Prefetch(PictureName(m_iCurrentPicture));
}

void cLoadingWF::ApplyTextures(bool wanted) {
    for (const char* name : kFixedTextures)
        Want(name, wanted);
    // Goes over every picture, as the index has already moved past the one on show and can't tell
    // which to release.
    for (int n = 0; n < m_iPictureCount; ++n)
        Want(PictureName(n), wanted);
}

int cLoadingWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_CREATED:
        for (const char* name : kFixedTextures)
            LoadTexture(qim::cPath(std::string(kFolder) + name), true);
        // The numbered pictures up to the first that is missing.
        while (LoadTexture(qim::cPath(kFolder + PictureName(m_iPictureCount)), true) == 0)
            ++m_iPictureCount;
        break;
    case qim::WMSG_LOADED:
        if (auto* progress = dynamic_cast<qim::cProgressBarSysCtrl*>(FindWindowControl(window, "progress")))
            progress->SetCircular(true);
        m_pPicture = FindWindowControl(window, "image");
        break;
    case qim::WMSG_SHOWN:
        // The pictures decode side by side before each is applied.
        PrefetchShowing();
        for (const char* name : kFixedTextures)
            Want(name, true);
        if (m_iPictureCount > 0) {
            const std::string name = PictureName(m_iCurrentPicture);
            if (Want(name, true) && m_pPicture)
                m_pPicture->SetTexture(name);
            // Three pictures come round as 0, 1, 2, 0. The index advances even if the texture
            // wasn't found, and the check on the count keeps the division from being by zero.
            m_iCurrentPicture = (m_iCurrentPicture + 1) % m_iPictureCount;
        }
        break;
    case qim::WMSG_HIDDEN:
        ApplyTextures(false);
        break;
    default:
        break;
    }
    return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}
