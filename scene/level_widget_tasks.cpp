// The level's tasks: their recount on the scene event 5504, the events of
// tasks done and undone, the level end, and each task's line of text.

#include <algorithm>

#include "app/format_string.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/text_dictionary.h"
#include "scene/hud_messages.h"
#include "scene/level_widget.h"

namespace {

// The dictionary's text of the key, without adding the key.
bool FindText(const std::string& key, std::string& text) {
    if (!qim::g_pTextDictionary)
        return false;
    const auto it = qim::g_pTextDictionary->find(key);
    if (it == qim::g_pTextDictionary->end())
        return false;
    text = it->second;
    return true;
}

// What is left to do: the count still missing, or for a target of 0 the
// count itself.
int32_t Remaining(const LevelTask& task) {
    return task.m_iTarget == 0 ? task.m_iProgress : task.m_iTarget - task.m_iProgress;
}

} // namespace

bool IsLevelTaskDone(const LevelTask& task) {
    const uint32_t target = static_cast<uint32_t>(task.m_iTarget);
    const uint32_t progress = static_cast<uint32_t>(task.m_iProgress);
    return (target > 0 && progress >= target) || (target == 0 && progress == 0);
}

void cLevelWidget::AddTask(int32_t type, const std::string& subType, int32_t target, const std::string& name,
                           int32_t flag) {
    if (GetTaskCount() >= kMaxTasks) {
        qim::Log("cLevelWidget", QIM_LOG_WARNING, "Task '%s' left out: a level has at most %i tasks", name, kMaxTasks);
        return;
    }
    LevelTask task;
    task.m_iType = type;
    task.m_sSubType = subType;
    task.m_iTarget = target;
    task.m_iFlag = flag;
    task.m_sName = name;
    task.m_iProgress = 0;
    m_vTasks.push_back(task);
}

int32_t cLevelWidget::GetTaskCount() const { return static_cast<int32_t>(m_vTasks.size()); }

bool cLevelWidget::IsTaskDone(int index) const {
    return index >= 0 && index < GetTaskCount() && IsLevelTaskDone(m_vTasks[static_cast<size_t>(index)]);
}

void cLevelWidget::RecountTasks(int32_t type) {
    bool allDone = true;
    // By index: the handlers of 5505 and 5506 may add tasks.
    for (size_t i = 0; i < m_vTasks.size(); ++i) {
        if (type != 0 && m_vTasks[i].m_iType != type) {
            if (!IsLevelTaskDone(m_vTasks[i]))
                allDone = false;
            continue;
        }
        const bool wasDone = IsLevelTaskDone(m_vTasks[i]);
        const int32_t progress = GetTaskProgress(m_vTasks[i]);
        if (i >= m_vTasks.size())
            break;
        m_vTasks[i].m_iProgress = progress;
        const bool done = IsLevelTaskDone(m_vTasks[i]);
        if (!done) {
            allDone = false;
            if (wasDone)
                OnPlayEvent(SCENE_EVENT_TASK_UNDONE, static_cast<intptr_t>(i));
        } else if (!wasDone) {
            OnPlayEvent(SCENE_EVENT_TASK_DONE, static_cast<intptr_t>(i));
        }
    }
    m_bAllTasksDone = allDone;
    if (allDone && !m_bLevelEndSuppressed)
        PostEvent(SCENE_EVENT_LEVEL_END, 0);
    if (qim::g_pGame && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->SendMessage("level", HUD_MSG_TASK_ROWS, 0, 0);
}

std::string cLevelWidget::GetTaskText(int index) {
    if (index < 0 || index >= GetTaskCount())
        return "not found";
    // What is still to do, during play and once done alike: a done task
    // reads 0, never the target it counted towards.
    const int32_t n = std::max<int32_t>(0, Remaining(m_vTasks[static_cast<size_t>(index)]));
    const std::string& name = m_vTasks[static_cast<size_t>(index)].m_sName;
    std::string text;
    if (FindText(FormatString("%s_%i", name, n), text))
        return text;
    if (FindText(name, text))
        return FormatString(text, n);
    return "not found";
}
