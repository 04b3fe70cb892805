// The set-up of a level from its script: the title, the start values and
// permissions the script's globals give, its tasks and talks, the textures
// the level may show, the time limit, the ambient sound and the weather.

#include <lua.h>

#include <cctype>
#include <cstring>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "app/sprite_lookup.h"
#include "engine/ctrl.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "rules/level_script_lists.h"
#include "rules/magic_widget.h"
#include "scene/level_file.h"

namespace {

const char kSender[] = "cMagicWidget";

// Every global the set-up reads. They are cleared before a script runs, so
// that one the script leaves out reads as its default and never as the
// value an earlier level's script left.
const char* const kLevelGlobals[] = {
    "ShowLevelGUI",  "start_food",     "start_wood",     "start_gas",         "start_bone",          "start_money",
    "start_weather", "ambient_music",  "max_time",       "BuildMaxUp",        "BuildDestroyEnabled", "DerrickGranted",
    "BurgerGranted", "SawmillGranted", "DogFoodGranted", "MoneyHouseGranted", "start_lightning",
};

// Seconds of the level's reference time; the limit is 1.5 times it.
const float kDefaultMaxTime = 300.0f;
const float kTimeLimitDivisor = 0.6666667f;

// The first level index of the extra levels.
const int kFirstExtraIndex = 50;

void ClearGlobals() {
    lua_State* L = qim::GetScriptState();
    if (!L)
        return;
    for (const char* name : kLevelGlobals) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

// Only a Lua number counts; anything else is the default.
double ScriptNumber(const char* name, double defaultValue) {
    lua_State* L = qim::GetScriptState();
    if (!L)
        return defaultValue;
    lua_getglobal(L, name);
    const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : defaultValue;
    lua_pop(L, 1);
    return value;
}

// Truncated toward zero and held in the int range.
int32_t ScriptWhole(const char* name, int32_t defaultValue) {
    const double value = ScriptNumber(name, defaultValue);
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return defaultValue;
    return static_cast<int32_t>(value);
}

// A level name takes part in a path only as three decimal digits.
bool IsLevelNameText(const std::string& name) {
    return name.size() == 3 && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1])) && std::isdigit(static_cast<unsigned char>(name[2]));
}

qim::cCtrl* FindLevelNameControl() {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    qim::cWindow* window = gui ? gui->FindWindow("level") : nullptr;
    qim::cCtrl* control = nullptr;
    if (window)
        control = window->GetControl(window->GetControlIndex("level_name"));
    if (!control)
        qim::Log(kSender, QIM_LOG_WARNING, "Control 'level_name' of window 'level' not found: the title is not shown");
    return control;
}

const char kFindItemPrefix[] = "TaskFindItem";

} // namespace

int32_t cMagicWidget::LoadLevel(qim::cByteStream& stream) {
    const bool outer = m_bLoading;
    m_bLoading = true;
    const int32_t version = cLevelWidget::LoadLevel(stream);
    m_bLoading = outer;
    return version;
}

void cMagicWidget::InitLevel(const std::string& name) {
    if (m_bLoading)
        RunSetUp(name);
    else
        // A rename of the loaded level: its rules, talks and sound stay.
        cBaseWidget::InitLevel(name);
}

void cMagicWidget::RunSetUp(const std::string& name) {
    // The current locale's script and pictures again, so that a level starts
    // with its texts and fonts whatever a window or a script changed before.
    // Before the loading completes no locale is chosen yet.
    if (qim::g_pGame && !qim::g_pGame->m_sLocale.empty())
        qim::g_pGame->SetLocale(qim::g_pGame->m_sLocale);
    // The title and the script's folder come from the level index; the
    // "level" window's label only shows the title.
    const int index = GetLevelBufferIndex();
    const bool extra = index >= kFirstExtraIndex;
    m_sLevelTitle = extra ? FormatString(qim::GetLocalizedText("ExtraLevelName"), index - (kFirstExtraIndex - 1))
                          : FormatString(qim::GetLocalizedText("LevelName"), index + 1);
    if (qim::cCtrl* label = FindLevelNameControl())
        label->SetText(m_sLevelTitle);
    std::string script;
    if (IsLevelNameText(name))
        script = std::string(extra ? "{StaticPath}/extra/level/level" : "{StaticPath}/level/level") + name + ".lua";
    else
        qim::Log(kSender, QIM_LOG_WARNING, "Level name '%s' is not three digits: no level script", name);

    GetLevelScriptLists().Clear();
    sPathPreview& preview = GetMiddleServices()->GetPathPreviewRecord();
    preview.m_vPoints.clear();
    const char* const markers[3] = {"path_free", "path_blocked", "path_end"};
    for (int i = 0; i < 3; ++i) {
        preview.m_aMarkers[i] = GetSpriteInfoEx(markers[i], true);
        preview.m_aMarkerFrames[i] = 0;
    }

    cLevelWidget::InitLevel(name);

    m_Setup.m_sAmbientMusic = "music1";
    m_Resources.Clear();
    m_aLayerBlend[1] = qim::BLEND_MODE_ALPHA;
    m_aLayerBlend[8] = qim::BLEND_MODE_ALPHA;
    m_Setup.m_iBuildMaxUp = 0;
    float maxTime = kDefaultMaxTime;
    SetShowLevelGui(true);
    std::string weather;

    m_sScriptFault.clear();
    if (!script.empty() && qim::FileExists(qim::cPath(script))) {
        ClearGlobals();
        // A script that does not run would leave an empty level that wins
        // at once: the set-up goes on with the defaults, and StartLevel
        // refuses the level.
        const int status = qim::luafile(qim::cPath(script));
        if (status != 0) {
            m_sScriptFault = script;
            qim::Log(kSender, QIM_LOG_ERROR, "The level script %s does not run (status %i)",
                     qim::cPath(script).GetFullPath(), status);
        }
        SetShowLevelGui(qim::GetScriptBool("ShowLevelGUI", true));
        const char* const starts[] = {"start_food", "start_wood", "start_money", "start_gas", "start_bone"};
        const int kinds[] = {RESOURCE_FOOD, RESOURCE_WOOD, RESOURCE_MONEY, RESOURCE_GAS, RESOURCE_BONE};
        // Read in the script's documented order: food, wood, gas, bone, money.
        for (int k : {0, 1, 3, 4, 2})
            m_Resources.Set(kinds[k], ScriptWhole(starts[k], 0));
        weather = qim::GetScriptString("start_weather", "");
        m_Setup.m_sAmbientMusic = qim::GetScriptString("ambient_music", "");
        maxTime = static_cast<float>(ScriptNumber("max_time", kDefaultMaxTime));
        m_Setup.m_iBuildMaxUp = ScriptWhole("BuildMaxUp", 0);
        // Seconds from the start to the first lightning strike; the strikes
        // then follow one another. Without it a level has no lightning.
        const double lightning = ScriptNumber("start_lightning", 0.0);
        if (lightning > 0.0)
            m_Night.m_fNextStrike = static_cast<float>(lightning);

        const sLevelScriptLists& lists = GetLevelScriptLists();
        for (const TaskRecord& record : lists.m_vTasks)
            AddLevelTask(record);
        SetTalkSelector(0);
        for (const TalkMessage& message : lists.m_vTalkMessages)
            AddTalkMessage(message.m_iSide, message.m_sCharacter, message.m_sTextKey);
        SetTalkSelector(1);
        for (const TalkMessage& message : lists.m_vTalk2Messages)
            AddTalkMessage(message.m_iSide, message.m_sCharacter, message.m_sTextKey);
        SetTalkSelector(0);

        m_Setup.m_bBuildDestroyEnabled = qim::GetScriptBool("BuildDestroyEnabled", true);
        const struct {
            const char* m_pGlobal;
            uint32_t m_uBit;
        } grants[] = {{"DerrickGranted", GRANTED_DERRICK},
                      {"BurgerGranted", GRANTED_BURGER},
                      {"SawmillGranted", GRANTED_SAWMILL},
                      {"DogFoodGranted", GRANTED_DOG_FOOD},
                      {"MoneyHouseGranted", GRANTED_MONEY_HOUSE}};
        for (const auto& grant : grants) {
            if (qim::GetScriptBool(grant.m_pGlobal, true))
                m_Setup.m_uGranted |= grant.m_uBit;
            else
                m_Setup.m_uGranted &= ~grant.m_uBit;
        }
        if (lists.m_fNightParamA != 0.0f || lists.m_fNightParamB != 0.0f) {
            m_aLayerBlend[8] = qim::BLEND_MODE_ADD;
            SetNightParams(lists.m_fNightParamA, lists.m_fNightParamB);
        }
    }

    if (m_sLevelName == "649" || m_sLevelName == "622")
        m_aLayerBlend[1] = qim::BLEND_MODE_ADD;
    PreloadLevelData();
    m_Clock.m_fTimeLimit = maxTime / kTimeLimitDivisor;
    m_Night.m_sWeather = weather;
    StartAmbientSound();
    SetWeather(weather);
}

void cMagicWidget::StartAmbientSound() {
    // One ambient loop at a time: the old one stops before the new one.
    m_Setup.m_pAmbientSound.reset();
    m_Setup.m_sAmbientSoundName.clear();
    if (m_Night.m_sWeather == "rain")
        m_Setup.m_sAmbientSoundName = "ambient_rain";
    else if (m_Setup.m_sAmbientMusic.size() >= 2)
        m_Setup.m_sAmbientSoundName =
            std::string("ambient") + m_Setup.m_sAmbientMusic[m_Setup.m_sAmbientMusic.size() - 2];
    if (m_Setup.m_sAmbientSoundName.empty())
        return;
    m_Setup.m_pAmbientSound.reset(new qim::cSound(m_Setup.m_sAmbientSoundName));
    m_Setup.m_pAmbientSound->SetLoop();
    m_Setup.m_pAmbientSound->Play(true);
}

const std::vector<sTaskName>& TaskNames() {
    static const std::vector<sTaskName> s_Names = {
        {"TaskPeople", OBJECT_TYPE_MAN, ""},
        {"TaskAnimal", OBJECT_TYPE_ANIMAL, ""},
        {"TaskEvacuatePeopleOnPlane", OBJECT_TYPE_PERSON, "evacuate"},
        {"TaskMarauder", OBJECT_TYPE_MARAUDER, ""},
        {"TaskSnake", OBJECT_TYPE_SNAKE, ""},
        {"TaskTrainFreeWay", 1001, ""},
        {"TaskFood", OBJECT_TYPE_ITEM, "food"},
        {"TaskFish", OBJECT_TYPE_ITEM, "boat_food"},
        {"TaskBoatWood", OBJECT_TYPE_ITEM, "boat_wood"},
        {"TaskStopOil", OBJECT_TYPE_TAP, "oil"},
        {"TaskStopGas", OBJECT_TYPE_TAP, ""},
        {"TaskClearWaste", OBJECT_TYPE_DIRTY_WATER, ""},
        {"TaskMoney", OBJECT_TYPE_ITEM, "money"},
        {"TaskWood", OBJECT_TYPE_ITEM, "wood"},
        {"TaskGas", OBJECT_TYPE_ITEM, "gas"},
        {"TaskBone", OBJECT_TYPE_ITEM, "bone"},
        {"TaskStewAllFires", 1000, ""},
        {"TaskEvacuatePeopleOnTrain", OBJECT_TYPE_PERSON, ""},
        {"TaskFindItem", OBJECT_TYPE_ITEM, "find"},
        {"TaskSearchRuins", OBJECT_TYPE_GOAF, ""},
        {"TaskSearchAirplaneRuins", OBJECT_TYPE_GOAF, "goaf_8"},
        {"TaskSawmill", OBJECT_TYPE_BUILD, "sawmill"},
        {"TaskBurger", OBJECT_TYPE_BUILD, "burger"},
        {"TaskGasStation", OBJECT_TYPE_BUILD, "derrick"},
        {"TaskPetShop", OBJECT_TYPE_BUILD, "dogfood"},
        {"TaskHouse", OBJECT_TYPE_BUILD, "house"},
        {"TaskBat", OBJECT_TYPE_BATSFLOCK, ""},
        {"TaskFreeWay", 1003, ""},
        {"TaskSticker", OBJECT_TYPE_BONUS, "sticker"},
        {"TaskCollectible", OBJECT_TYPE_COLLECTIBLE, ""},
        {"TaskEvacuatePeopleOnLift", 1004, ""},
        {"TaskLiftbase", OBJECT_TYPE_LIFTBASE, ""},
        {"TaskGarage", OBJECT_TYPE_GARAGE, ""},
        {"TaskEvacuatePeopleOnBoat", 1005, ""},
        {"TaskOffroad", 1006, ""},
        {"TaskTransformator", OBJECT_TYPE_TRANSFORMATOR, ""},
        {"TaskMedic", OBJECT_TYPE_MEDIC, ""},
        {"TaskSwarm", 1007, ""},
        {"TaskCrane", OBJECT_TYPE_CRANE, ""},
        {"TaskRadar", OBJECT_TYPE_AIRPORT, "radar"},
    };
    return s_Names;
}

const sTaskName* FindTaskName(const std::string& scriptName) {
    for (const sTaskName& entry : TaskNames()) {
        const bool match = std::strcmp(entry.m_pName, kFindItemPrefix) == 0
                               ? scriptName.compare(0, sizeof(kFindItemPrefix) - 1, kFindItemPrefix) == 0
                               : scriptName == entry.m_pName;
        if (match)
            return &entry;
    }
    return nullptr;
}

void cMagicWidget::AddLevelTask(const TaskRecord& record) {
    const sTaskName* entry = FindTaskName(record.m_sName);
    if (!entry)
        return;
    std::string subType = entry->m_pSubType;
    if (std::strcmp(entry->m_pName, kFindItemPrefix) == 0)
        subType += record.m_sName.substr(sizeof(kFindItemPrefix) - 1);
    const int32_t target = entry->m_iKind == 1000 ? 1 : record.m_iCount;
    AddTask(entry->m_iKind, subType, target, record.m_sName, 0);
}

void cMagicWidget::PreloadLevelData() {
    const int levels = kLevelCount;
    for (int n = 0; n < levels; ++n) {
        const std::string name = MakeLevelName(n);
        RequireTexture("lvlicon" + name);
        RequireTexture("lvlimage" + name);
    }
    for (const char* name : {"lvliconback", "no_people_ico", "dogfood0", "dogfood0_br", "dogfood1", "dogfood1_br",
                             "dogfood2", "dogfood2_br", "boneres"})
        RequireTexture(name);
    for (int i = 0; i < 8; ++i)
        RequireTexture(FormatString("%s%i", "rescuedog_run", i));
    for (const char* prefix : {"man", "man1", "wman", "wman1"}) {
        const std::string p = prefix;
        for (int i = 0; i < 8; ++i)
            RequireTexture(FormatString("%s%i", p + "_run", i));
        RequireTexture(p + "_ill");
        RequireTexture(p + "_ill_alert");
        for (int i = 0; i < 3; ++i)
            RequireTexture(FormatString("%s%i", p + "_idle", i));
    }
    for (int i = 0; i < 16; ++i)
        RequireTexture(FormatString("%s%i", "rescuedog", i));
}
