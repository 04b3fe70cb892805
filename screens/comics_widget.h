#pragma once

// The comics screen: one story of the comics file ("start", the storm that
// begins the game; "end", after the last level of the main game) told
// picture by picture. Its frames take their pictures and its texts their
// keys from their kinds; objects named after another story are left out.
// A click, Enter or Space shows the next step of every frame and text; once
// none has a step left, or on Escape, the screen hands over to the one it
// was told to lead to.

#include <string>

#include "scene/scene_widget.h"

class cComicsWidget : public cBaseWidget {
public:
    cComicsWidget();
    ~cComicsWidget() override;

    // The story the next showing tells and the screen that follows it.
    void Prepare(const std::string& story, const std::string& next);
    const std::string& GetStory() const { return m_sStory; }
    const std::string& GetNextScreen() const { return m_sNext; }
    // The objects of the story in the comics file; 0 when it has none.
    int CountStoryObjects() const;

    void OnFocus() override;
    int OnPlayEvent(int code, intptr_t param) override;
    int OnEnterPlay() override;
    // A night-blue backdrop under the pictures: the story has no
    // background of its own, and the last screen's picture must not show.
    void RenderLayerHook(qim::cRenderBatch* batch, int layer) override;

    // Every frame and text of the story one step on; false once none had a
    // step left.
    bool Advance();
    // The screen that follows takes the focus.
    void Finish();

private:
    std::string m_sStory;
    std::string m_sNext;
};

// The story told on the comics screen, which then leads to the screen
// "next"; the screen named "current" is left. A data set whose comics file
// has no such story goes straight on to "next".
void ShowComics(const std::string& story, const std::string& next, const std::string& current);
