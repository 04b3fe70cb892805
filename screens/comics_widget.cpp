/*
 * Plays a picture story from the shared comics data and then switches to the next screen.
 * ShowComics picks the story and skips straight to the next screen if there is nothing to show. On
 * focus the whole data set is loaded, and the objects of other stories are blanked instead of
 * removed. Clicks and keys then step the objects until none has a step left, which ends the
 * screen.
 */
#include "screens/comics_widget.h"

#include "app/middle.h"
#include "app/middle_services.h"
#include "engine/byte_stream.h"
#include "engine/draw2d.h"
#include "engine/render_batch.h"
#include "engine/game.h"
#include "platform/host/messages.h"
#include "scene/comics.h"
#include "scene/object.h"

namespace {

const char kScreenName[] = "comics";
// The font of the story's lines.
const char kTextFont[] = "gui24";
// The lines that every story shows under its pictures (the hint to click).
const char kSharedName[] = "all";
const uint32_t kBackdropColor = 0xFF142232u;

// The shared lines belong to whichever story is being shown.
bool BelongsTo(const cObject* object, const std::string& story) {
    return object->GetName() == story || object->GetName() == kSharedName;
}

bool IsComicsObject(const cObject* object) {
    return object->IsKindOf(OBJECT_TYPE_COMICS_FRAME) || object->IsKindOf(OBJECT_TYPE_COMICS_TEXT);
}

} // namespace

cComicsWidget::cComicsWidget() : cBaseWidget(kScreenName), m_sStory("start"), m_sNext("menu") {}

cComicsWidget::~cComicsWidget() = default;

void cComicsWidget::Prepare(const std::string& story, const std::string& next) {
    m_sStory = story;
    m_sNext = next;
}

// Tells ShowComics whether the story has anything to show. Objects named "all" are not counted, so
// a story with nothing but the shared hint comes out as 0.
int cComicsWidget::CountStoryObjects() const {
    qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetComicsBuffer() : nullptr;
    if (!buffer || buffer->GetSize() == 0)
        return 0;
    // Read into a scratch scene so that the shown one is left alone.
    cBaseWidget* self = const_cast<cComicsWidget*>(this);
    // Once the widget has a mode, its scene must not be replaced, so the objects present are
    // counted by name alone.
    if (GetMode() != WIDGET_MODE_NONE)
        return static_cast<int>(FindObjectsByName(m_sStory, -1).size());
    self->LoadLevel(*buffer);
    int count = 0;
    for (cObject* object : FindObjectsByName(m_sStory, -1))
        count += IsComicsObject(object) ? 1 : 0;
    self->ClearLevel();
    return count;
}

// The level must be loaded before the loops below, which look up its objects. An object's kind
// serves as the picture or text it shows, and an empty string blanks it.
void cComicsWidget::OnFocus() {
    if (qim::cByteStream* buffer = g_pMiddle ? g_pMiddle->GetComicsBuffer() : nullptr)
        if (buffer->GetSize() > 0)
            LoadLevel(*buffer);
    PrepareLevel();
    // The other story's objects show nothing and have no step to take.
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_COMICS_FRAME, -1))
        static_cast<cComicsFrame*>(object)->SetPictures(BelongsTo(object, m_sStory) ? object->GetKind() : "");
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_COMICS_TEXT, -1))
        static_cast<cComicsText*>(object)->SetText(kTextFont, BelongsTo(object, m_sStory) ? object->GetKind() : "");
    SetMode(WIDGET_MODE_LOADING);
}

int cComicsWidget::OnEnterPlay() {
    // The windows of the screen before stay behind.
    GetMiddleServices()->CloseAllWindows();
    return cBaseWidget::OnEnterPlay();
}

void cComicsWidget::RenderLayerHook(qim::cRenderBatch* batch, int layer) {
    cBaseWidget::RenderLayerHook(batch, layer);
    if (layer != 0 || !batch)
        return;
    // Done for layer 0 alone; on another layer the full-screen quad would cover the story's
    // pictures.
    batch->Clear();
    batch->AddQuad(nullptr, qim::sRectF{0.0f, 0.0f, 1.0f, 1.0f},
                   qim::sRectF{0.0f, 0.0f, qim::kVirtualWidth, qim::kVirtualHeight}, kBackdropColor);
    batch->Flush();
}

// The loops do not stop at the first success: one click steps all frames and texts together. An
// answer of 0 means the object took a step, so false means the story is over.
bool cComicsWidget::Advance() {
    bool stepped = false;
    for (int type : {OBJECT_TYPE_COMICS_FRAME, OBJECT_TYPE_COMICS_TEXT})
        for (cObject* object : FindObjectsByType(type, -1))
            if (object->OnMessage(OBJECT_MSG_COMICS_NEXT, 0) == 0)
                stepped = true;
    return stepped;
}

void cComicsWidget::Finish() {
    if (g_pMiddle)
        g_pMiddle->SwitchWidget(m_sNext, kScreenName);
}

int cComicsWidget::OnPlayEvent(int code, intptr_t param) {
    switch (code) {
    case qim::WIDGET_EVENT_KEY_DOWN:
        // Escape leaves at once, whatever steps remain; the other inputs finish the story only
        // when Advance finds nothing more to do.
        if (param == plat::VK_ESCAPE) {
            Finish();
            return 1;
        }
        if (param == plat::VK_RETURN || param == plat::VK_SPACE) {
            if (!Advance())
                Finish();
            return 1;
        }
        break;
    case qim::WIDGET_EVENT_MOUSE_UP:
        if (param == 0) {
            if (!Advance())
                Finish();
            return 1;
        }
        break;
    default:
        break;
    }
    return cBaseWidget::OnPlayEvent(code, param);
}

// Without comics data, or with a story that has no objects, the caller still arrives at the next
// screen.
void ShowComics(const std::string& story, const std::string& next, const std::string& current) {
    if (!g_pMiddle || !qim::g_pGame)
        return;
    const qim::cByteStream* buffer = g_pMiddle->GetComicsBuffer();
    if (!buffer || buffer->GetSize() == 0) {
        g_pMiddle->SwitchWidget(next, current);
        return;
    }
    cComicsWidget* comics = nullptr;
    // An existing comics screen is used again, so a second one is not created under the same name.
    for (qim::cWidget* widget : qim::g_pGame->GetWidgets())
        if (widget->GetName() == kScreenName)
            comics = dynamic_cast<cComicsWidget*>(widget);
    // The engine core owns the screen from here on.
    if (!comics)
        comics = new cComicsWidget();
    // Must come before the count, which looks for the story name set here.
    comics->Prepare(story, next);
    if (comics->CountStoryObjects() == 0) {
        g_pMiddle->SwitchWidget(next, current);
        return;
    }
    g_pMiddle->SwitchWidget(kScreenName, current);
}
