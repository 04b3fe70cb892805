/*
 * Picks the window function class for a window by comparing its name with a fixed list. Some
 * classes serve several windows, and a name that is not in the list is logged and gets null. The
 * factory holds no state of its own, so the calls can come in any order.
 */
#include "screens/game_windows.h"

#include "engine/log.h"
#include "screens/achieve_popup_wf.h"
#include "screens/achieve_wf.h"
#include "screens/base_wf.h"
#include "screens/build_wf.h"
#include "screens/credits_wf.h"
#include "screens/escape_wf.h"
#include "screens/extra_content_wf.h"
#include "screens/finish_wf.h"
#include "screens/freeze_wf.h"
#include "screens/game_over_wf.h"
#include "screens/guide_wf.h"
#include "screens/level_wf.h"
#include "screens/loading_wf.h"
#include "screens/main_wf.h"
#include "screens/map_wf.h"
#include "screens/message_box_wf.h"
#include "screens/name_wf.h"
#include "screens/object_wf.h"
#include "screens/locale_wf.h"
#include "screens/options_wf.h"
#include "screens/profile_add_wf.h"
#include "screens/profile_select_wf.h"
#include "screens/shop_wf.h"
#include "screens/talk_wf.h"

// Each match makes a new object, and the factory keeps no pointer to it. The comparison is exact,
// upper and lower case included, so the names here must be spelt just as the windows are.
qim::cWindowFunction* cGameWindowFunctionFactory::CreateWindowFunction(const std::string& name) {
    if (name == "messagebox")
        return new cMessageBoxWF();
    if (name == "loading")
        return new cLoadingWF();
    if (name == "menu")
        return new cMainGDWF();
    if (name == "game_mode")
        return new cGameModeWF();
    if (name == "map")
        return new cMapWF();
    if (name == "level")
        return new cLevelWF();
    if (name == "escape")
        return new cEscapeGDWF();
    if (name == "options")
        return new cOptionsWF();
    if (name == "locale")
        return new cLocaleWF();
    if (name == "profile_add" || name == "profile_new")
        return new cProfileAddWF();
    if (name == "profile_select")
        return new cProfileSelectWF();
    // The two windows get an object each, but both work on the one FinishSequence, so they must
    // not be up together.
    if (name == "finish" || name == "finish_game")
        return new cFinishWF();
    if (name == "game_over")
        return new cGameOverWF();
    if (name == "freeze")
        return new cFreezeWF();
    if (name == "object")
        return new cObjectWF();
    if (name == "name")
        return new cNameWF();
    if (name == "build")
        return new cBuildWF();
    if (name == "build_update")
        return new cBuildUpdateWF();
    if (name == "talk")
        return new cTalkWF();
    if (name == "level_achieve")
        return new cAchievePopupWF();
    // The constructor is not told which of the four shops it is for; the name goes no further than
    // this test.
    if (name == "shop0" || name == "shop1" || name == "shop2" || name == "shop3")
        return new cShopGDWF();
    if (name == "goldshop")
        return new cGoldshopWF();
    if (name == "airport")
        return new cAirportGDWF();
    if (name == "achieve")
        return new cAchieveWF();
    if (name == "credits")
        return new cCreditsWF();
    // The guide pages open this window by the same mixed-case name when they go back, so a change
    // of spelling has to be made in both places.
    if (name == "extraContent")
        return new cExtraContentWF();
    if (name == "levelGuide")
        return new cLevelGuideWF();
    if (name == "persGuide")
        return new cPersGuideWF();
    if (name == "imagePreview")
        return new cImagePreviewWF();
    // "editor" keeps the plain window function.
    if (name == "hint" || name == "training")
        return new cBaseWF();
    // "editor" comes through here too, so the log line alone does not mean that something is
    // wrong.
    qim::LogInfo("cWindowFunctionFactory", "The window %s has the plain window function for now", name);
    return nullptr;
}

// Names other than "loading" are accepted and do nothing, so a caller can pass whichever window
// comes next.
void cGameWindowFunctionFactory::PrefetchShowing(const std::string& name) {
    if (name == "loading")
        cLoadingWF::PrefetchNextShowing();
}

cGameWindowFunctionFactory& GetGameWindowFunctionFactory() {
    static cGameWindowFunctionFactory s_Factory;
    return s_Factory;
}
