/*
 * Runs the star shop, the gold shop and the collection window. When a window is shown it holds the
 * scene's pause counter and fills in its labels, and ResumeFromShop undoes that and brings the map
 * back. A click on a buy button goes through the shared Purchase, which takes the price from the
 * label on screen, changes the profile and saves it, after which RefreshItems brings the buttons
 * in line with the money left. Pointer messages show and hide hints through a remembered item and
 * control that outlive the single window. The collection is driven by ticks instead, which pulse
 * newly found items and fire salvos into its effect layer.
 */
#include "screens/shop_wf.h"

#include <cmath>
#include <string>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_progress.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/render.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "scene/effect_layer.h"
#include "scene/scene_widget.h"
#include "screens/escape_wf.h"
#include "screens/price_labels.h"

namespace {

// ResumeFromShop takes a bar height smaller than this, in either direction, as no bars at all, so
// a tiny float remainder does not keep the map away.
const float kBarsOut = 1.1920929e-7f;
// Purchase writes this word and Bought compares against the whole of it, so any other stored
// value, an empty one included, means not bought.
const char kYes[] = "yes";

std::string Numbered(const char* name, int i) { return name + std::to_string(i); }

// With log set the search goes by the window's name through FindControl, otherwise quietly in the
// window itself. A null window gives null, which Show accepts, so the two can be chained without a
// test between them.
qim::cCtrl* Find(qim::cWindow* window, const std::string& control, bool log) {
    if (!window)
        return nullptr;
    return log ? FindControl(window->m_sName, control, true) : FindWindowControl(window, control);
}

void Show(qim::cCtrl* ctrl, bool on) {
    if (ctrl)
        ctrl->Show(on);
}

bool Bought(const char* key, int i) { return GetProfileValue(Numbered(key, i)).AsString() == kYes; }

void SetTotal(const std::string& window, const char* control, int total) {
    if (qim::cCtrl* label = FindControl(window, control, false))
        label->SetText(FormatString("%i", total));
}

// Raises the counter only from 0 to 1. A shop shown again, or another tab opened while the scene
// is held, therefore adds no second count, and a counter already at 2 stays at 2.
void HoldScene() {
    if (qim::g_pGame && qim::g_pGame->m_iPauseCounter == 0)
        qim::g_pGame->m_iPauseCounter = 1;
}

// Compares the aspect ratio with 1.35: 1024 by 768 gives about 1.33 and is not wide, 1280 by 720
// gives about 1.78 and is. Without a renderer, or with an empty screen rectangle, the virtual size
// is used, which also keeps a zero height out of the division.
bool WideClient() {
    float width = qim::kVirtualWidth;
    float height = qim::kVirtualHeight;
    if (qim::g_pRender) {
        const qim::sIntRect& screen = qim::g_pRender->GetScreenRect();
        if (screen.width > 0 && screen.height > 0) {
            width = static_cast<float>(screen.width);
            height = static_cast<float>(screen.height);
        }
    }
    return width / height >= 1.35f;
}

bool ExtraMap() { return g_pMiddle && g_pMiddle->m_bExtraLevels; }

void SaveProfile() {
    if (g_pMiddle && g_pMiddle->GetPlayer())
        g_pMiddle->GetPlayer()->Save();
}

// The index of the first item whose named control has the id, or -1.
int ItemOf(qim::cWindow* window, const char* name, int count, intptr_t id) {
    for (int i = 0; i < count; ++i)
        if (window && window->GetControlIndex(Numbered(name, i)) == id)
            return i;
    return -1;
}

// Only leaving the control that brought the hint up hides it. If the pointer has already entered
// another control that took the hint over, the late leave message of the first one no longer
// matches and changes nothing.
void HideRememberedHint(qim::cWindow* window, sShopHint& hint, intptr_t id) {
    if (hint.m_iItem < 0 || id != hint.m_iControl)
        return;
    Show(Find(window, Numbered("hint_frame", hint.m_iItem), false), false);
    Show(Find(window, Numbered("hint_text", hint.m_iItem), false), false);
    hint = sShopHint();
}

void ShowHintOf(qim::cWindow* window, sShopHint& hint, int item, intptr_t id) {
    Show(Find(window, Numbered("hint_frame", item), false), true);
    Show(Find(window, Numbered("hint_text", item), false), true);
    // The control is stored along with the item because a gold shop item can show its hint from
    // two controls, and the leave message names just one of them.
    hint.m_iItem = item;
    hint.m_iControl = id;
}

// What a shop sells with: its buttons, price labels, the profile key of
// the money, the label of its total and the message when it is too little.
struct sShopCurrency {
    // Does double duty: with the item's number added it is the control's name and also the profile
    // key under which the purchase is recorded. Renaming the control would lose the purchases
    // already saved.
    const char* m_pButton;
    const char* m_pPrice;
    const char* m_pTotalKey;
    const char* m_pTotalLabel;
    const char* m_pTooLittle;
    int m_iItems;
};

// The item counts come from the window classes, so ItemOf searches the same range that their
// RefreshItems walks.
const sShopCurrency kStars = {
    "btBuyItem", "price_stars", "total_stars", "text_total_stars", "ErrorNotEnoughStartToBuyItem", cShopGDWF::kItems};
const sShopCurrency kGold = {"btBuyGoldshopItem",           "price_gold",       "gold", "text_total_gold",
                             "ErrorNotEnoughGoldToBuyItem", cGoldshopWF::kItems};

// The clicked item bought when the money is there: paid, marked bought,
// the totals of this window and the map shown, the data saved. The item,
// or -1 when none was bought (not an item, no price, too little money:
// then the error box).
int Purchase(qim::cWindow* window, intptr_t id, const sShopCurrency& currency) {
    const int i = ItemOf(window, currency.m_pButton, currency.m_iItems, id);
    if (i < 0 || !g_pMiddle)
        return -1;
    // The price exists only as the label's text, so a label that is missing or can't be read stops
    // the purchase before any money is touched.
    uint32_t cost = 0;
    if (!ReadPriceLabel(Find(window, Numbered(currency.m_pPrice, i), true), cost))
        return -1;
    cProfileValue total = GetProfileValue(currency.m_pTotalKey);
    const uint32_t money = total.AsUInt();
    // Has to come before the subtraction: both numbers are unsigned, and 20 minus 30 would wrap to
    // a huge sum. Having exactly the price is enough, so 30 against a cost of 30 leaves 0.
    if (money < cost) {
        g_pMiddle->ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, qim::GetLocalizedText(currency.m_pTooLittle),
                                  window->m_sName, nullptr);
        return -1;
    }
    const int left = static_cast<int>(money - cost);
    total.SetInt(left);
    GetProfileValue(Numbered(currency.m_pButton, i)).SetString(kYes);
    SetTotal(window->m_sName, currency.m_pTotalLabel, left);
    // The map has its own label for the same total, so it is updated here too; if the label isn't
    // found nothing happens.
    SetTotal("map", currency.m_pTotalLabel, left);
    // Purchase does not look at Bought itself, so a bought item stays off sale through its hidden
    // button, which RefreshItems hides again each time the window is shown.
    Show(Find(window, Numbered(currency.m_pButton, i), false), false);
    // Saved only after both the new total and the bought mark are set, so that the payment and the
    // item reach the saved data together.
    SaveProfile();
    qim::PlaySoundOnce("res_income");
    return i;
}

// Gives a value from 0 up to but not including 1: the mask keeps at most 32767, and 32767 / 32768
// is still below 1. A draw of 16384 gives 0.5.
double Random01() { return static_cast<double>(GetMiddleServices()->Random(0, 32767) & 0x7fff) / 32768.0; }

} // namespace

void ResumeFromShop(qim::cWindow* window) {
    LowerPauseCounter();
    if (window && window->m_pOwner)
        window->m_pOwner->CloseWindow(window->m_sName);
    // A focused widget of another class, or none, gives null here and counts as having no bars, so
    // the map is shown.
    const cBaseWidget* scene = g_pMiddle ? dynamic_cast<cBaseWidget*>(g_pMiddle->GetFocusedWidget()) : nullptr;
    if (g_pMiddle && (!scene || std::fabs(scene->GetBarHeight()) < kBarsOut))
        g_pMiddle->ShowWindow("map", WINDOW_MODE_LEVEL);
}

// The pause keys are looked at first and the base class still gets the message afterwards; its
// result is the one returned.
int cShopWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady())
        FollowPauseKeys(window, kind, a, b);
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

sShopHint& cShopGDWF::Hint() {
    static sShopHint s_Hint;
    return s_Hint;
}

void cShopGDWF::RefreshItems(qim::cWindow* window) {
    const uint32_t stars = GetProfileValue("total_stars").AsUInt();
    for (int i = 0; i < kItems; ++i) {
        // Each tab holds three of the twelve: the others are not there.
        if (!FindWindowControl(window, Numbered("btBuyItem", i)))
            continue;
        // The quiet look-up above has already passed over the other tabs' items, so these logged
        // ones concern only an item this tab does hold.
        qim::cCtrl* button = Find(window, Numbered("btBuyItem", i), true);
        qim::cCtrl* price = Find(window, Numbered("price_stars", i), true);
        qim::cCtrl* mark = Find(window, Numbered("purchased_ico", i), true);
        uint32_t cost = 0;
        // An item without a readable price is passed over and its controls stay as they were.
        if (!button || !price || !mark || !ReadPriceLabel(price, cost))
            continue;
        const bool bought = Bought("btBuyItem", i);
        button->Show(!bought);
        mark->Show(bought);
        // A bought item's button is hidden, so its enabled state no longer matters. For the others
        // the flag also steers the hints: PointAt explains only disabled buttons, which are the
        // ones the player can't afford. With 50 stars a cost of 50 is enabled and a cost of 51
        // disabled.
        if (!bought)
            button->Enable(stars >= cost);
    }
}

// Purchase has hidden the button by now; the mark takes its place at once.
void cShopGDWF::Buy(qim::cWindow* window, intptr_t id) {
    const int i = Purchase(window, id, kStars);
    if (i >= 0)
        Show(Find(window, Numbered("purchased_ico", i), false), true);
}

// The item argument only tells entering (0) from leaving (-1). Which item is meant is found by
// comparing the id with each button's.
void cShopGDWF::PointAt(qim::cWindow* window, int item, intptr_t id) {
    sShopHint& hint = Hint();
    if (item == -1)
        HideRememberedHint(window, hint, id);
    for (int i = 0; item != -1 && i < kItems; ++i) {
        const qim::cCtrl* button = Find(window, Numbered("btBuyItem", i), false);
        if (button && button->GetId() == id && button->TestFlags(qim::CTRL_DISABLED))
            ShowHintOf(window, hint, i, id);
    }
}

int cShopGDWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && window) {
        switch (kind) {
        // Every hint is hidden before the remembered one is reset, because the memory is shared by
        // the tabs and may still name an item of the tab shown before.
        case qim::WMSG_SHOWN:
            HoldScene();
            SetTotal(window->m_sName, "text_total_stars", GetProfileValue("total_stars").AsInt());
            for (int i = 0; i < kItems; ++i) {
                Show(FindWindowControl(window, Numbered("hint_frame", i)), false);
                Show(FindWindowControl(window, Numbered("hint_text", i)), false);
            }
            Hint() = sShopHint();
            RefreshItems(window);
            break;
        case qim::WMSG_POINTER_ENTERED:
            PointAt(window, 0, b);
            break;
        case qim::WMSG_POINTER_LEFT:
            PointAt(window, -1, b);
            break;
        case qim::WMSG_CLICKED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "btResume") {
                ResumeFromShop(window);
            } else if (control.compare(0, 5, "btTab") == 0 && control.size() == 6) {
                // Exactly one character may follow the prefix, and it picks the window: "btTab2"
                // opens "shop2".
                if (g_pMiddle)
                    g_pMiddle->ShowWindow("shop" + control.substr(5), WINDOW_MODE_MENU);
            } else {
                // Any other control comes here as well; Purchase finds no item for an id that
                // isn't a buy button's and leaves everything alone.
                Buy(window, b);
            }
            // A purchase lowers the total, so buttons that were affordable before the click may
            // have to be disabled now.
            RefreshItems(window);
            break;
        }
        default:
            break;
        }
    }
    return cShopWF::OnWindowMessage(window, kind, a, b);
}

// Kept apart from the star shop's, since the item numbers of the two shops overlap.
sShopHint& cGoldshopWF::Hint() {
    static sShopHint s_Hint;
    return s_Hint;
}

void cGoldshopWF::RefreshItems(qim::cWindow* window) {
    const uint32_t gold = GetProfileValue("gold").AsUInt();
    for (int i = 0; i < kItems; ++i) {
        qim::cCtrl* button = Find(window, Numbered("btBuyGoldshopItem", i), true);
        qim::cCtrl* price = Find(window, Numbered("price_gold", i), true);
        qim::cCtrl* picture = Find(window, Numbered("goldShopItem", i), true);
        qim::cCtrl* area = Find(window, Numbered("goldShopHintArea", i), true);
        uint32_t cost = 0;
        // The hint area is only required to exist; nothing here changes it.
        if (!button || !price || !picture || !area || !ReadPriceLabel(price, cost))
            continue;
        const bool bought = Bought("btBuyGoldshopItem", i);
        button->Show(!bought);
        // A bought item keeps its picture: the mark beside it says it is
        // the player's, and a blank card would not say what was bought.
        picture->Show(true);
        // Where the window has one, a mark says the item is the player's.
        Show(Find(window, Numbered("goldshop_bought", i), false), bought);
        if (!bought)
            button->Enable(gold >= cost);
    }
}

// Counts the bought items afresh from the profile. With 3 of 9 the bar gets 0.333 and the text
// reads "3/9"; the casts matter, as 3 / 9 in integers would be 0.
void cGoldshopWF::ShowProgress(qim::cWindow* window) {
    int n = 0;
    for (int i = 0; i < kItems; ++i)
        n += Bought("btBuyGoldshopItem", i) ? 1 : 0;
    if (auto* bar = dynamic_cast<qim::cProgressBarSysCtrl*>(Find(window, "gprogress", true)))
        bar->SetProgress(static_cast<float>(n) / static_cast<float>(kItems));
    if (qim::cCtrl* text = Find(window, "gprogress_text", true))
        text->SetText(FormatString("%i/%i", n, kItems));
}

void cGoldshopWF::Buy(qim::cWindow* window, intptr_t id) {
    const int i = Purchase(window, id, kGold);
    if (i < 0)
        return;
    // The text set when the window was shown may end with the money needed. That no longer
    // applies, so the item's name alone replaces it, from a key such as "[GoldShopItemName4]".
    if (qim::cCtrl* text = Find(window, Numbered("hint_text", i), false))
        text->SetText(qim::GetLocalizedText(Numbered("[GoldShopItemName", i) + "]"));
    Show(Find(window, Numbered("hint_frame", i), false), false);
    Show(Find(window, Numbered("hint_text", i), false), false);
    ShowProgress(window);
}

void cGoldshopWF::PointAt(qim::cWindow* window, int item, intptr_t id) {
    sShopHint& hint = Hint();
    if (item == -1) {
        HideRememberedHint(window, hint, id);
        return;
    }
    for (int i = 0; i < kItems; ++i) {
        const qim::cCtrl* area = Find(window, Numbered("goldShopHintArea", i), false);
        const qim::cCtrl* button = Find(window, Numbered("btBuyGoldshopItem", i), false);
        if (!area || !button)
            continue;
        // An item answers through its hint area while that is disabled, and through its button
        // while that is visible, which RefreshItems allows only until the item is bought. Moving
        // from the area onto the button of one item makes the button the remembered control, so
        // the area's leave message, if it comes second, does not hide the hint.
        if ((area->GetId() == id && area->TestFlags(qim::CTRL_DISABLED)) ||
            (button->GetId() == id && button->TestFlags(qim::CTRL_VISIBLE)))
            ShowHintOf(window, hint, i, id);
    }
}

int cGoldshopWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && window) {
        switch (kind) {
        case qim::WMSG_SHOWN:
            HoldScene();
            Show(Find(window, "map_logo", true), WideClient());
            SetTotal(window->m_sName, "text_total_gold", GetProfileValue("gold").AsInt());
            // Hints are hidden and their texts built anew on each showing, because a purchase
            // since the last time changes what they should say.
            for (int i = 0; i < kItems; ++i) {
                Show(FindWindowControl(window, Numbered("hint_frame", i)), false);
                Show(FindWindowControl(window, Numbered("hint_text", i)), false);
                qim::cCtrl* price = FindWindowControl(window, Numbered("price_gold", i));
                qim::cCtrl* text = FindWindowControl(window, Numbered("hint_text", i));
                if (!price || !text)
                    continue;
                std::string hint = qim::GetLocalizedText(Numbered("[GoldShopItemName", i) + "]");
                uint32_t cost = 0;
                // The price is read only for an item not yet bought. When it can't be read the
                // hint stays with the name alone instead of naming a cost of 0.
                if (!Bought("btBuyGoldshopItem", i) && ReadPriceLabel(price, cost))
                    hint += FormatString(qim::GetLocalizedText("[GoldShopNeedMoney]"), static_cast<int>(cost));
                text->SetText(hint);
            }
            Hint() = sShopHint();
            RefreshItems(window);
            ShowProgress(window);
            break;
        case qim::WMSG_POINTER_ENTERED:
            PointAt(window, 0, b);
            break;
        case qim::WMSG_POINTER_LEFT:
            PointAt(window, -1, b);
            break;
        case qim::WMSG_CLICKED:
            if (ControlNameAt(window, b) == "btResume")
                ResumeFromShop(window);
            else
                Buy(window, b);
            RefreshItems(window);
            break;
        default:
            break;
        }
        // The note stands where the hints come: it gives way while one shows.
        if (qim::cCtrl* note = Find(window, "gold_note", false)) {
            bool hinted = false;
            for (int i = 0; i < kItems; ++i)
                if (const qim::cCtrl* text = Find(window, Numbered("hint_text", i), false))
                    hinted = hinted || text->TestFlags(qim::CTRL_VISIBLE);
            // Show is called only when the note is on the wrong side: visible while a hint is up,
            // or hidden while none is. As this runs after the switch, it already sees the hints
            // that the same message has shown or hidden.
            if (note->TestFlags(qim::CTRL_VISIBLE) == hinted)
                note->Show(!hinted);
        }
    }
    return cShopWF::OnWindowMessage(window, kind, a, b);
}

// Sound is limited to salvos 0 to 10, and within them the pattern repeats every five. Salvo 7
// becomes 2 and gives 2, salvo 9 becomes 4 and gives 3, salvo 10 becomes 0 and gives 1; odd
// remainders are silent, and so is everything from 11 on.
int32_t CollectionSalvoSoundEvery(int32_t salvo) {
    if (salvo < 0 || salvo > 10)
        return -1;
    switch (salvo < 5 ? salvo : salvo % 5) {
    case 0:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    default:
        return -1;
    }
}

// The constructor and destructor are defined here because the header only declares cEffectLayer,
// and the unique_ptr needs the full type to delete it.
cAirportGDWF::cAirportGDWF() = default;
cAirportGDWF::~cAirportGDWF() = default;

// The member hides the helper of the same name, hence the leading colons on the calls that show a
// single control.
void cAirportGDWF::Show(qim::cWindow* window) {
    ::Show(Find(window, "map_logo", true), WideClient());
    m_fPulse = 0.1f;
    m_fFireworksTimer = 0.0f;
    // One item still at 1, found but not yet presented, is enough to start the fireworks. With
    // none the timer stays at 0 and Update fires nothing.
    for (int i = 0; i < kItems; ++i)
        if (GetProfileValue(Numbered("collectible_", i)).AsInt() == 1)
            m_fFireworksTimer = kSalvoSeconds;
    HoldScene();
    // Without the extra levels the pictures and the progress are left alone, and ticks are not
    // passed to Update either.
    if (!ExtraMap())
        return;
    int n = 0;
    for (int i = 0; i < kItems; ++i) {
        const int found = GetProfileValue(Numbered("collectible_", i)).AsInt();
        // Both 1 (newly found) and 2 (already presented) show the picture and count towards the
        // progress; any other value hides it.
        const bool shown = found == 1 || found == 2;
        ::Show(Find(window, Numbered("airbaseItem", i), true), shown);
        n += shown ? 1 : 0;
    }
    SaveProfile();
    if (auto* bar = dynamic_cast<qim::cProgressBarSysCtrl*>(Find(window, "aprogress", true)))
        bar->SetProgress(static_cast<float>(n) / static_cast<float>(kItems));
    if (qim::cCtrl* text = Find(window, "aprogress_text", true))
        text->SetText(FormatString("%i/%i", n, kItems));
}

void cAirportGDWF::Update(qim::cWindow* window, float dt) {
    // All new items share this one pulse. It starts at 0.1 and grows by 2 a second, so it passes
    // 3.0 after about 1.45 seconds, when the pictures return to their plain colour.
    m_fPulse += 2.0f * dt;
    bool changed = false;
    for (int i = 0; i < kItems; ++i) {
        cProfileValue found = GetProfileValue(Numbered("collectible_", i));
        qim::cCtrl* picture = Find(window, Numbered("airbaseItem", i), false);
        // An item whose picture is missing keeps its 1, so it still counts as new the next time
        // the window is shown.
        if (found.AsInt() != 1 || !picture)
            continue;
        picture->SetColor(m_fPulse, m_fPulse, m_fPulse);
        if (m_fPulse > 3.0f) {
            picture->SetColor(1.0f, 1.0f, 1.0f);
            found.SetInt(2);
            changed = true;
        }
    }
    // One save after the loop covers all the items that changed in this tick.
    if (changed)
        SaveProfile();
    if (m_fFireworksTimer > 0.0f) {
        m_fFireworksTimer -= dt;
        // One salvo at most is fired per tick, however long the tick was, because the timer is set
        // afresh instead of carrying the overshoot on. It is armed again each time, so the salvos
        // go on even after the last new item has been presented.
        if (!(m_fFireworksTimer > 0.0f)) {
            const double r1 = Random01();
            const double r2 = Random01();
            const double r3 = Random01();
            // The centre falls at 171 to 1195 across and 0 to 768 the other way; two draws of 0.5
            // give 683 and 384.
            const qim::vec2 centre{static_cast<float>(171.0 + 1024.0 * r1), static_cast<float>(768.0 * r2)};
            m_pEffects->AddFireworks(64.0f, centre, static_cast<float>(0.3 + 0.3 * r3), "salute_quiet",
                                     CollectionSalvoSoundEvery(m_iSalvos));
            // Show does not reset this count, so closing and reopening the window carries the
            // sound pattern on instead of starting it over.
            ++m_iSalvos;
            m_fFireworksTimer = kSalvoSeconds;
        }
        m_pEffects->Update(dt);
    }
}

int cAirportGDWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    // Created on the first message of any kind, ahead of the ready test, so the cases below can
    // count on it.
    if (!m_pEffects)
        m_pEffects.reset(new cEffectLayer());
    if (IsReady() && window) {
        switch (kind) {
        case qim::WMSG_RENDER:
            if (m_pEffects) {
                // The base class draws the window first so that the effects lie on top. Returning
                // here keeps the message from reaching the base class a second time at the end.
                cBaseWF::OnWindowMessage(window, kind, a, b);
                if (qim::g_pGame && qim::g_pGame->m_pBatch)
                    m_pEffects->Render(qim::g_pGame->m_pBatch);
                return 0;
            }
            break;
        case qim::WMSG_TICK:
            // The tick carries milliseconds and Update wants seconds: 16 becomes 0.016.
            if (ExtraMap())
                Update(window, static_cast<float>(a) / 1000.0f);
            break;
        case qim::WMSG_SHOWN:
            Show(window);
            break;
        case qim::WMSG_CLOSE:
            LowerPauseCounter();
            m_pEffects->Clear();
            break;
        case qim::WMSG_CLICKED:
            if (ControlNameAt(window, b) == "btResume")
                ResumeFromShop(window);
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
