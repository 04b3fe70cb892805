#include "screens/screens_layer.h"

#include "app/game_ctrl_factory.h"
#include "scene/talk_portraits.h"
#include "screens/face_ctrl.h"
#include "screens/game_screens.h"
#include "screens/game_windows.h"
#include "screens/screens_ctrl_factory.h"

namespace {

// One of each for the program's life.
cScreensCtrlFactory g_CtrlFactory;
cFacePortraits g_Portraits;

} // namespace

void RegisterScreensLayer() {
    SetGameCtrlFactory(&g_CtrlFactory);
    SetTalkPortraits(&g_Portraits);
    // The application object gets its screens and its windows' functions
    // from here.
    SetScreenFactory(&GetGameScreenFactory());
    SetWindowFunctionFactory(&GetGameWindowFunctionFactory());
}
