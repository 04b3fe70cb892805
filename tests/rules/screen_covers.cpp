#include "tests/rules/screen_covers.h"

#include <algorithm>
#include <cmath>

#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "scene/scene_widget.h"

namespace qim_test {

namespace {

// The controls of a window that draw something: shown ones, or with
// always every one named in only (the talk's portraits come and go). The
// window itself need not be shown: the display hides during a talk and
// is back over the same place after it.
void AddCovers(const std::string& windowName, bool always, const std::vector<std::string>& only,
               std::vector<sScreenCover>& covers) {
    qim::cWindow* window =
        qim::g_pGame && qim::g_pGame->m_pGUI ? qim::g_pGame->m_pGUI->FindWindow(windowName) : nullptr;
    if (!window)
        return;
    for (int i = 0; i < window->GetControlCount(); ++i) {
        qim::cCtrl* ctrl = window->GetControl(i);
        if (!ctrl)
            continue;
        if (!only.empty()) {
            bool named = false;
            for (const std::string& name : only)
                named = named || ctrl->GetName() == name;
            if (!named)
                continue;
        }
        if (!always && !(ctrl->GetFlags() & qim::CTRL_VISIBLE))
            continue;
        // A label without text draws nothing (the rows of tasks a level
        // does not have).
        const auto* label = dynamic_cast<const qim::cLabelCtrl*>(ctrl);
        if (label && label->GetShownText().empty())
            continue;
        const qim::sRectF r = ctrl->GetRect();
        if (r.width > 0.0f && r.height > 0.0f)
            covers.push_back(sScreenCover{windowName + "." + ctrl->GetName(), r});
    }
}

} // namespace

std::vector<sScreenCover> LevelCovers() {
    std::vector<sScreenCover> covers;
    AddCovers("level", false, {}, covers);
    AddCovers("talk", true, {"left_face", "right_face"}, covers);
    return covers;
}

std::vector<sScreenCover> MapCovers() {
    std::vector<sScreenCover> covers;
    AddCovers("map", false, {}, covers);
    return covers;
}

std::vector<qim::vec2> ReachableCameraPositions(cBaseWidget& scene, float step) {
    const qim::vec2 camera = scene.GetCameraPosition();
    const float width = scene.GetLevelWidth(), height = scene.GetLevelHeight();
    const int columns = std::max(1, static_cast<int>(std::ceil(width / step)));
    const int rows = std::max(1, static_cast<int>(std::ceil(height / step)));
    std::vector<qim::vec2> positions;
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j) {
            scene.SetCameraPosition(width * static_cast<float>(i) / static_cast<float>(columns),
                                    height * static_cast<float>(j) / static_cast<float>(rows));
            const qim::vec2 at = scene.GetCameraPosition();
            bool seen = false;
            for (const qim::vec2& known : positions)
                seen = seen || (known.x == at.x && known.y == at.y);
            if (!seen)
                positions.push_back(at);
        }
    scene.SetCameraPosition(camera.x, camera.y);
    return positions;
}

std::vector<sScreenCover> WindowCovers(const std::string& window, const std::vector<std::string>& only) {
    std::vector<sScreenCover> covers;
    if (qim::g_pGame && qim::g_pGame->m_pGUI && qim::g_pGame->m_pGUI->IsWindowShown(window))
        AddCovers(window, false, only, covers);
    return covers;
}

} // namespace qim_test
