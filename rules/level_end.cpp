// The level screen's play events: the tasks done, the gifts found, the ways
// that opened or closed, closed taps, and the end of the level, which
// records a won level in the player's data and starts the parade that ends
// in the finish window, or shows the game-over window with the reason.

#include <string>

#include "app/garden.h"
#include "app/level_results.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "objects/buildings/barrier.h"
#include "objects/effects/dirty_water.h"
#include "objects/units/crowd.h"
#include "objects/units/man.h"
#include "objects/units/worker.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "scene/weather_particles.h"

namespace {

const char* const kSender = "Level";
const float kParadeStep = 0.5f;
// Seconds after a tap closed until its food is back.
const float kTapFoodDelay = 3.0f;

qim::cCtrl* FindWindowControl(const char* windowName, const std::string& controlName) {
    qim::cGUI* gui = qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr;
    qim::cWindow* window = gui ? gui->FindWindow(windowName) : nullptr;
    qim::cCtrl* control = window ? window->FindControl(controlName) : nullptr;
    if (!control)
        qim::Log(kSender, QIM_LOG_WARNING, "Control '%s' of window '%s' not found", controlName.c_str(), windowName);
    return control;
}

void SparkAt(qim::cCtrl* control) {
    cWeatherParticles* weather = GetWeatherParticles();
    if (!control || !weather)
        return;
    const qim::sRectF r = control->GetRect();
    weather->AddStarSpark(60, qim::vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 0xFFFFFFFFu, 20.0f);
}

// A sticker or a box found: the level window's gift icon shows it.
void ShowGift(const std::string& texture) {
    qim::PlaySoundOnce("man_joy0");
    qim::cCtrl* icon = FindWindowControl("level", "gift_icon");
    if (!icon)
        return;
    SparkAt(icon);
    icon->SetTexture(texture);
    icon->Show(true);
}

float RandomUnit() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

// How often a salvo's sound plays: every k bursts, -1 never.
int32_t SalvoSoundEvery(int32_t n) {
    if (n > 10)
        return -1;
    const int32_t m = n < 5 ? n : n % 5;
    return m == 0 ? 1 : m == 2 ? 2 : m == 4 ? 3 : -1;
}

} // namespace

void cMagicWidget::SetFailText(const std::string& key) {
    // A text missing from the locale shows its key: the level is lost all
    // the same.
    const qim::TextDictionary* texts = qim::g_pTextDictionary;
    const auto found = texts ? texts->find(key) : qim::TextDictionary::const_iterator();
    m_End.m_sFailText = texts && found != texts->end() && !found->second.empty() ? found->second : key;
    m_End.m_bFailed = true;
    PostEvent(SCENE_EVENT_LEVEL_END, 0);
}

int cMagicWidget::OnPlayEvent(int code, intptr_t param) {
    OnCrowdEvent(code, param);
    // A won level's tasks stay as they were won: a robber raiding again
    // during the parade does not undo them.
    if (code == SCENE_EVENT_RECOUNT_TASKS && m_End.m_bWon)
        return 0;
    switch (code) {
    case qim::WIDGET_EVENT_KEY_DOWN:
        m_Training.ContinueStep();
        if (param == plat::VK_ESCAPE) {
            GetMiddleServices()->ShowWindow("escape", WINDOW_MODE_LEVEL);
            return 0;
        }
        if (GetMiddleServices()->GetDeveloperFlag() != 0 && OnDeveloperKey(static_cast<int>(param)))
            return 0;
        break;
    case qim::WIDGET_EVENT_MOUSE_DOWN:
        if (param == 0)
            m_Training.OnClick();
        if (param == 0 && m_End.m_fFinishDelay > 0.0f)
            m_End.m_fFinishDelay = 0.1f;
        else if (param == 2)
            CancelJobs();
        break;
    case SCENE_EVENT_TASK_DONE:
        qim::PlaySoundOnce("task_done");
        SparkAt(FindWindowControl("level", "image_task" + std::to_string(param)));
        break;
    case SCENE_EVENT_LEVEL_END:
        EndLevel();
        break;
    case SCENE_EVENT_BONUS:
        ShowGift("gift_icon" + std::to_string(param));
        break;
    case SCENE_EVENT_RESCUE_DOG:
        ShowGift("box_icon0");
        break;
    case SCENE_EVENT_LEFT_ROAD: {
        InvalidateReachability();
        SendHomelessHome();
        PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
        PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_BARRIER);
        PostEvent(SCENE_EVENT_RECOUNT_TASKS, TASK_EXIT_REACHED);
        cObject* object = reinterpret_cast<cObject*>(param);
        if (object && object->GetName() == "train")
            PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_TRAIN);
        break;
    }
    case SCENE_EVENT_BARRIER:
        InvalidateReachability();
        PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
        break;
    case SCENE_EVENT_BUILD_DONE:
        InvalidateReachability();
        SendHomelessHome();
        PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
        break;
    case SCENE_EVENT_TAP_DONE:
        OnTapClosed(static_cast<int32_t>(param));
        break;
    case SCENE_EVENT_MAN_STATE:
        InvalidateReachability();
        break;
    default:
        break;
    }
    return cLevelWidget::OnPlayEvent(code, param);
}

void cMagicWidget::SendHomelessHome() {
    for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_MAN, OBJECT_LAYER_UNITS))
        if (object->GetState() == UNIT_HOMELESS)
            if (cMan* unit = AsMan(object))
                unit->GoHome();
}

void cMagicWidget::OnTapClosed(int32_t id) {
    cObject* tap = FindObjectById(id, -1);
    if (!tap || !tap->IsKindOf(OBJECT_TYPE_TAP))
        return;
    const std::string name = tap->GetName();
    const std::string level = GetLevelName();
    // The stream the tap fed stops: its barriers open, its particles end.
    if (!name.empty())
        SetNamedBarriersOpen(name, false);
    // The dirty water the tap fed clears.
    if (!name.empty() && (level == "002" || level == "014")) {
        for (cObject* object : FindObjectsByName(name, -1))
            if (cDirtyWater* water = dynamic_cast<cDirtyWater*>(object))
                water->SetFadeDirection(false);
        PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_DIRTY_WATER);
    }
    // "661" has no food held back, but its brook clears as on the food
    // levels; the return its tap arms is run only where the food waits.
    if (!name.empty() && (IsTapFoodLevel(level) || level == "661")) {
        bool found = false;
        for (cObject* object : FindObjectsByName(name + "water", -1)) {
            if (cDirtyWater* water = dynamic_cast<cDirtyWater*>(object)) {
                water->SetFadeDirection(false);
                found = true;
            }
            // The barriers under the water react as if opened; their state stays.
            if (cBarrier* barrier = AsBarrier(object))
                barrier->OnStateChanged(-1, 1);
        }
        if (found)
            PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_DIRTY_WATER);
        // The food the tap held back comes back a little later, and the
        // tap's own decor fades out.
        for (int i = 0; i < 2; ++i)
            if (name == kTapNames[i]) {
                RespawnItemsLater(kTapFoodNames[i], kTapFoodDelay);
                FadeTap(i, -1.0f);
            }
    }
    PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_TAP);
}

void cMagicWidget::EndLevel() {
    if (m_iPlayFlags & 1)
        return;
    m_iPlayFlags |= 3;
    // Nothing is left to teach: the box goes, and no step comes up again over
    // the closing talk or the result window.
    m_Training.End();
    if (!IsTalkFinished()) {
        StartTalk();
        return;
    }
    qim::StopAllMusic();
    m_Setup.m_pAmbientSound.reset();
    qim::Log(kSender, QIM_LOG_INFO, "Finish-Level %i", g_pMiddle ? g_pMiddle->GetCurLevelIndex() + 1 : 0);

    const std::string name = GetLevelName();
    cProfileValue finish = GetProfileValue("finish");
    finish.SetNull();
    GetProfileValue("finish", "level").SetString(name);
    cProfileValue passes = GetProfileValue("levels", name, "passes");
    passes.SetUInt(passes.AsUInt() + 1);
    if (m_End.m_bFailed)
        ShowGameOver();
    else
        RecordWin(name);
    // Saved at once: the result must not wait for the next save.
    m_bSaveFailed = false;
    if (g_pMiddle && g_pMiddle->GetPlayer() && !g_pMiddle->GetPlayer()->Save()) {
        qim::Log(kSender, QIM_LOG_ERROR, "The player's data could not be saved after level '%s'", name.c_str());
        // A lost level shows its window now; a win shows it after the parade.
        if (m_End.m_bFailed)
            g_pMiddle->ReportSaveFailure();
        else
            m_bSaveFailed = true;
    }
}

void cMagicWidget::RecordWin(const std::string& name) {
    CelebrateLevelDone();
    GetProfileValue("finish", "game_over").SetBool(false);
    GetProfileValue("finish", "first_time").SetBool(GetProfileValue("levels", name, "last_time").IsEmpty());
    SetLevelTime(name, GetElapsedTime());
    SetLevelScore(name, static_cast<uint32_t>(GetScore()));
    SetLevelStars(name, static_cast<uint32_t>(GetStars()));
    AddGold(static_cast<uint32_t>(GetGold()));
    const int stars = GetStars();
    if (name == "620" && stars == 3)
        UnlockLevelAchievement("achieve_620");
    if (name == "628" && stars == 3)
        if (const cCrowd* crowd = dynamic_cast<const cCrowd*>(FindCrowd()))
            if (crowd->GetLargestMemberCount() >= 10)
                UnlockLevelAchievement("achieve_628");
    if (name == "625" && stars == 3 && m_Counters.m_iBarriersLeft == 0)
        UnlockLevelAchievement("achieve_625");
    if (name == "645" && m_Counters.m_bBonfireKeptBurning)
        UnlockLevelAchievement("achieve_645");
    if (name == "621" && m_Counters.m_iPlanesLanded == m_Night.m_iNightsBegun)
        UnlockLevelAchievement("achieve_621");
    if (name == "616" || name == "634" || name == "667") {
        const ObjectList exits = FindObjectsByName("exit", -1);
        if (!exits.empty() && exits.front()->IsKindOf(OBJECT_TYPE_NODE))
            for (cObject* object : FindObjectsByType(OBJECT_TYPE_WORKER, -1)) {
                cMan* worker = AsMan(object);
                const PointList path = FindPathToPoint(worker, exits.front()->GetPosition(), false, false);
                if (worker && !path.empty()) {
                    worker->SetPath(path);
                    worker->SetState(UNIT_RUNNING);
                }
            }
    }
}

void cMagicWidget::ShowGameOver() {
    GetProfileValue("finish", "game_over").SetBool(true);
    GetProfileValue("finish", "first_time").SetBool(false);
    if (qim::cCtrl* text = FindWindowControl("game_over", "text"))
        text->SetText(m_End.m_sFailText);
    GetMiddleServices()->ShowWindow("game_over", WINDOW_MODE_LEVEL);
    UnlockLevelAchievement("achieve_023");
    qim::PlaySoundOnce("level_failed");
}

void cMagicWidget::CelebrateLevelDone() {
    m_End.m_bWon = true;
    m_End.m_fPersonTimer = 1.0f;
    m_End.m_fWorkerTimer = 3.0f;
    m_End.m_fFireworkTimer = 0.5f;
    m_End.m_fFinishDelay = 5.0f;
    qim::PlaySoundOnce("level_done");
    qim::PlaySoundOnce("level_finish_joy" + std::to_string(GetMiddleServices()->Random(0, 3)));
}

void cMagicWidget::UpdateLevelFinish(float dt) {
    if (m_End.m_fPersonTimer > 0.0f && (m_End.m_fPersonTimer -= dt) <= 0.0f) {
        m_End.m_fPersonTimer = kParadeStep;
        ObjectList persons = FindObjectsByType(OBJECT_TYPE_PERSON, -1);
        ObjectListFilter::KeepIdle(persons);
        if (persons.empty()) {
            m_End.m_fPersonTimer = 0.0f;
        } else {
            const ObjectList buildings = FindObjectsByType(OBJECT_TYPE_BUILD, -1);
            for (size_t i = 0; i < persons.size() && i < buildings.size(); ++i)
                if (cMan* person = AsMan(persons[i]))
                    person->RunTo(static_cast<cGameObject*>(buildings[i]), m_End.m_iPersonRound);
            ++m_End.m_iPersonRound;
        }
    }
    if (m_End.m_fWorkerTimer > 0.0f && (m_End.m_fWorkerTimer -= dt) <= 0.0f) {
        cMan* next = nullptr;
        for (cObject* object : FindObjectsByType(OBJECT_TYPE_WORKER, -1)) {
            cWorker* worker = dynamic_cast<cWorker*>(object);
            if (worker && worker->GetState() == UNIT_AT_HOME &&
                !(worker->GetLastHome() && worker->GetLastHome()->IsKindOf(OBJECT_TYPE_FINISH_BASE))) {
                next = worker;
                break;
            }
        }
        m_End.m_fWorkerTimer = 0.0f;
        if (next && SendToFinishBase(next))
            m_End.m_fWorkerTimer = kParadeStep;
    }
    if (m_End.m_fFireworkTimer > 0.0f && (m_End.m_fFireworkTimer -= dt) <= 0.0f) {
        const float r1 = RandomUnit(), r2 = RandomUnit(), r3 = RandomUnit();
        GetEffectLayer().AddFireworks(64.0f, qim::vec2{171.0f + 1024.0f * r1, 768.0f * r2}, 0.3f + 0.3f * r3,
                                      "salute_quiet", SalvoSoundEvery(m_End.m_iFireworkCount));
        ++m_End.m_iFireworkCount;
        m_End.m_fFireworkTimer = kParadeStep;
    }
    if (m_End.m_fFinishDelay > 0.0f && (m_End.m_fFinishDelay -= dt) <= 0.0f) {
        const std::string& name = GetLevelName();
        // The credits roll after the last extra level only.
        if (cGarden* garden = dynamic_cast<cGarden*>(g_pMiddle))
            garden->m_bEndOfExtraGame = name == "669";
        if (name == "649") {
            if (GetProfileValue("extra_unlocked").AsInt() == 0)
                GetProfileValue("hide_lock").SetInt(1);
            GetProfileValue("extra_unlocked").SetInt(1);
            if (g_pMiddle && g_pMiddle->GetPlayer())
                g_pMiddle->GetPlayer()->Save();
        }
        GetMiddleServices()->ShowWindow("finish", WINDOW_MODE_LEVEL);
        m_End.m_fFinishDelay = 0.0f;
        // The win that could not be saved: once more, else the player is told
        // over the finish window, which keeps the result on screen.
        if (m_bSaveFailed && g_pMiddle && g_pMiddle->GetPlayer()) {
            m_bSaveFailed = false;
            if (!g_pMiddle->GetPlayer()->Save())
                g_pMiddle->ReportSaveFailure();
        }
    }
}
