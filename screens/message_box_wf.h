#pragma once

// The window function of the shared question box "messagebox": the
// application object fills it (icon, text, buttons, the question's id and
// an action) and shows it; a click on "ok" or "cancel" (Enter and Escape
// post them) closes it, and once it is hidden the application object reads
// the answer. While up it pauses the focused screen. A box with one answer
// centres its "ok" where the two buttons stand together.

#include <string>

#include "app/message_box.h"
#include "engine/render_batch.h"
#include "screens/base_wf.h"

class cMessageBoxWF : public cBaseWF, public cMessageBoxFunction {
public:
    cMessageBoxWF();
    // Deletes the action.
    ~cMessageBoxWF() override;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    int SetIcon(const std::string& image, const std::string& icon) override;
    int SetText(const std::string& text, const std::string& title) override;
    int SetButtons(const std::string& ok, const std::string& cancel) override;
    void SetId(const std::string& id) override { m_sId = id; }
    void SetAction(MessageBoxAction* action) override;
    std::string GetId() const override { return m_sId; }
    MessageBoxAction* GetAction() const override { return m_pAction; }
    int GetResult() const override { return m_iResult; }

private:
    void PlaceLoneButton(qim::cWindow* window);

    int m_iResult;
    std::string m_sId;
    qim::cWindow* m_pWindow;
    MessageBoxAction* m_pAction;
    // "ok" beside "cancel" as the script placed it, and "ok" alone: centred
    // on the span of the two.
    qim::sRectF m_OkBeside;
    qim::sRectF m_OkAlone;
};

// Playing the level again from its start, as the pause menu asks: the same
// start as gaining the focus, with its loading pass and the recount of every
// task.
class RestartLevelAction : public MessageBoxAction {
public:
    explicit RestartLevelAction(qim::cWindow* creator = nullptr) : m_pCreator(creator) {}
    void Run() override;
    qim::cWindow* GetCreator() const { return m_pCreator; }

private:
    qim::cWindow* m_pCreator;
};

// Leaving the level for the level map, as the pause menu asks.
class EscapeLevelAction : public MessageBoxAction {
public:
    void Run() override;
};
