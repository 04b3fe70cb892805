/*
 * Drives the window over the level map: it turns keys and clicks into changes of screen, animates
 * the scroll arrows and shows the hint bubbles and income pulses. Ticks read the scrolling state
 * from g_pMapWidget, which may be null. Refresh runs at each uncovering; it finds the counters and
 * hint controls afresh, hides the bubbles and then shows those that are due, using flags and
 * amounts in the player's profile. Enter, Space and Escape normally become clicks on the window's
 * buttons, so keys and mouse meet in OnClick.
 */
#include "screens/map_wf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"
#include "screens/map_widget.h"
#include "screens/price_labels.h"

namespace {

const float kTwoPi = 6.2831855f;
// Units per second: an arrow needs 0.7 seconds for the 70 units out of view. The bob's speed is in
// radians per second, a full swing in about 1.26 seconds.
const float kSlideSpeed = 100.0f;
const float kSlideOut = 70.0f;
const float kBobHeight = 10.0f;
const float kBobSpeed = 5.0f;
const int kStarShopItems = 12;
const int kGoldShopItems = 9;
const int kCollectibles = 6;

bool ProfileFlag(const char* key) { return GetProfileValue(key).AsInt() != 0; }

qim::vec2 Centre(const qim::cCtrl* ctrl) {
    const qim::sRectF r = ctrl->GetRect();
    return qim::vec2{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

} // namespace

void cMapWF::sHint::Show(bool frameAndText, bool icon) {
    if (m_pFrame)
        m_pFrame->Show(frameAndText);
    if (m_pText)
        m_pText->Show(frameAndText);
    if (m_pIcon)
        m_pIcon->Show(icon);
}

int cMapWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    // Done before the ready test, so a press or key clears the bubbles even when nothing else is
    // handled here yet.
    if (kind == qim::WMSG_LEFT_DOWN || kind == qim::WMSG_KEY_DOWN)
        HideHints();
    if (!IsReady())
        return cBaseWF::OnWindowMessage(window, kind, a, b);
    switch (kind) {
    case qim::WMSG_TICK:
        AnimateArrows(static_cast<float>(a) / 1000.0f);
        break;
    case qim::WMSG_KEY_DOWN:
        if (a == plat::VK_RETURN || a == plat::VK_SPACE)
            PostClick(window, "play");
        else if (a == plat::VK_ESCAPE && FindWindowControl(window, "back"))
            PostClick(window, "back");
        else if (a == plat::VK_ESCAPE && g_pMiddle)
            // A map window without its buttons still leads back.
            g_pMiddle->SwitchWidget("menu", "map");
        break;
    case qim::WMSG_LOADED:
        m_pLeft = FindWindowControl(window, "left");
        m_pRight = FindWindowControl(window, "right");
        break;
    case qim::WMSG_UNCOVERED:
        Refresh(window);
        break;
    case qim::WMSG_CLICKED:
        OnClick(window, b);
        return 1;
    default:
        break;
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

void cMapWF::HideHints() {
    for (sHint* hint : {&m_ShopHint, &m_GoldHint, &m_AirbaseHint})
        if (hint->Usable())
            hint->Show(false, false);
}

void cMapWF::AnimateArrows(float dt) {
    // Without a map widget neither side can scroll, so both arrows slide out; canLeft or canRight
    // being true also guarantees that map is not null further down.
    const cMapWidget* map = g_pMapWidget;
    const bool canLeft = map && map->CanScrollLeft();
    const bool canRight = map && map->CanScrollRight();

    if (!canLeft) {
        m_Left.m_fSlide -= kSlideSpeed * dt;
        // The bob stands still on the way out. Past 70 units it and its phase are set to 0, so the
        // arrow comes back from the start of a swing.
        if (m_Left.m_fBob + m_Left.m_fSlide < -kSlideOut) {
            m_Left.m_fSlide = -kSlideOut - m_Left.m_fBob;
            m_Left.m_fPhase = 0.0f;
            m_Left.m_fBob = 0.0f;
        }
    } else {
        m_Left.m_fSlide = std::min(0.0f, m_Left.m_fSlide + kSlideSpeed * dt);
        m_Left.m_fPhase += kBobSpeed * dt;
        if (m_Left.m_fPhase > kTwoPi)
            m_Left.m_fPhase = 0.0f;
        m_Left.m_fBob = kBobHeight * std::sin(m_Left.m_fPhase);
    }

    if (!canRight) {
        m_Right.m_fSlide += kSlideSpeed * dt;
        if (m_Right.m_fBob + m_Right.m_fSlide > kSlideOut) {
            m_Right.m_fSlide = kSlideOut - m_Right.m_fBob;
            m_Right.m_fPhase = 0.0f;
            m_Right.m_fBob = 0.0f;
        }
    } else {
        m_Right.m_fSlide = std::max(0.0f, m_Right.m_fSlide - kSlideSpeed * dt);
        // The phase runs the other way than the left arrow's, so the two arrows start their bobs
        // in opposite directions.
        m_Right.m_fPhase -= kBobSpeed * dt;
        if (m_Right.m_fPhase < -kTwoPi)
            m_Right.m_fPhase = 0.0f;
        m_Right.m_fBob = kBobHeight * std::sin(m_Right.m_fPhase);
    }

    const bool brightLeft = canLeft && map->IsScrollingLeft();
    const bool brightRight = canRight && map->IsScrollingRight();
    // Brightening is twice as fast as fading: from 0.8 to 1 in 0.1 seconds, back in 0.2.
    m_Left.m_fBrightness = std::clamp(m_Left.m_fBrightness + (brightLeft ? 2.0f * dt : -dt), 0.8f, 1.0f);
    m_Right.m_fBrightness = std::clamp(m_Right.m_fBrightness + (brightRight ? 2.0f * dt : -dt), 0.8f, 1.0f);

    const std::pair<qim::cCtrl*, const sArrow*> arrows[2] = {{m_pLeft, &m_Left}, {m_pRight, &m_Right}};
    for (const auto& arrow : arrows)
        if (arrow.first) {
            const float v = arrow.second->m_fBrightness;
            arrow.first->SetOffset(arrow.second->m_fBob + arrow.second->m_fSlide, 0.0f);
            arrow.first->SetColor(v, v, v);
        }
}

void cMapWF::Refresh(qim::cWindow* window) {
    m_pStarCounter = FindWindowControl(window, "map_coin");
    m_pCoinCounter = FindWindowControl(window, "goldshop_coin");
    m_ShopHint = sHint{FindWindowControl(window, "hint_frame"), FindWindowControl(window, "hint_text"),
                       FindWindowControl(window, "hint_icon")};
    m_GoldHint = sHint{FindWindowControl(window, "hint_frame2"), FindWindowControl(window, "hint_text2"),
                       FindWindowControl(window, "hint_icon2")};
    m_AirbaseHint =
        sHint{FindWindowControl(window, "airbase_hint_frame"), FindWindowControl(window, "airbase_hint_text"), nullptr};
    for (sHint* hint : {&m_ShopHint, &m_GoldHint, &m_AirbaseHint})
        hint->Show(false, false);

    ShowStarShopHints();
    StartIncomePulses();
    if (g_pMiddle && g_pMiddle->m_bExtraLevels)
        ShowExtraMapHints();
}

// The caller has to check Usable first, as the text control is used untested. With a null flag
// nothing is stored, so the hint may come again.
void cMapWF::ShowHint(sHint& hint, const char* key, bool icon, const char* flag, const char* sound) {
    hint.m_pText->SetText(qim::GetLocalizedText(key));
    hint.Show(true, icon);
    if (flag)
        GetProfileValue(flag).SetBool(true);
    qim::PlaySoundOnce(sound);
}

void cMapWF::ShowStarShopHints() {
    // One bubble at a time: the greeting takes this visit, and the hint about buying waits for a
    // later refresh.
    if (!ProfileFlag("shopFirstTime") && m_ShopHint.Usable()) {
        ShowHint(m_ShopHint, "shopFirstTime", false, "shopFirstTime", "respawn");
        return;
    }
    if (ProfileFlag("wasShopFirstTimeBuying"))
        return;
    std::vector<sPriceLabel> prices;
    // Three items to a window: item 7 is read from "price_stars7" in "shop2".
    for (int i = 0; i < kStarShopItems; ++i)
        prices.push_back(sPriceLabel{FormatString("shop%i", i / 3), FormatString("price_stars%i", i)});
    const uint32_t cheapest = CheapestLabelPrice(prices);
    // Shown once the stars reach the lowest price; equal is enough.
    if (m_ShopHint.Usable() && cheapest <= static_cast<uint32_t>(GetProfileValue("total_stars").AsInt()))
        ShowHint(m_ShopHint, "wasShopFirstTimeBuying", true, "wasShopFirstTimeBuying", "man_joy0");
}

void cMapWF::StartIncomePulses() {
    if (!g_pMiddle)
        return;
    // The gain is used up here: the pulses start once per gain, and it is cleared even when there
    // is no map widget to show them.
    if (g_pMiddle->m_iStarGain > 0) {
        if (g_pMapWidget) {
            if (m_pStarCounter)
                g_pMapWidget->GetStarFlight().Setup("map_star", Centre(m_pStarCounter), Centre(m_pStarCounter), 1.0f,
                                                    1.6f, kTwoPi);
            if (m_pCoinCounter)
                g_pMapWidget->GetCoinFlight().Setup("goldshop_coin", Centre(m_pCoinCounter), Centre(m_pCoinCounter),
                                                    1.0f, 1.6f, kTwoPi);
        }
        qim::PlaySoundOnce("res_income");
    }
    g_pMiddle->m_iStarGain = 0;
}

void cMapWF::ShowExtraMapHints() {
    // One collectible with the value 1 is enough for the hint. It has no flag, so it returns at
    // each refresh while such a value remains.
    for (int i = 0; i < kCollectibles; ++i)
        if (GetProfileValue(FormatString("collectible_%i", i)).AsInt() == 1) {
            if (m_AirbaseHint.Usable())
                ShowHint(m_AirbaseHint, "collectible_found", false, nullptr, "respawn");
            break;
        }
    // Unlike the star shop's hints, this goes on after the first bubble, as the airbase and gold
    // hints have separate controls and can show together.
    if (ProfileFlag("wasGoldshopFirstTimeBuying"))
        return;
    std::vector<sPriceLabel> prices;
    for (int i = 0; i < kGoldShopItems; ++i)
        prices.push_back(sPriceLabel{"goldshop", FormatString("price_gold%i", i)});
    const uint32_t cheapest = CheapestLabelPrice(prices);
    if (m_GoldHint.Usable() && cheapest <= static_cast<uint32_t>(GetProfileValue("gold").AsInt()))
        ShowHint(m_GoldHint, "wasGoldshopFirstTimeBuying", true, "wasGoldshopFirstTimeBuying", "man_joy0");
}

void cMapWF::OnClick(qim::cWindow* window, intptr_t id) {
    if (!g_pMiddle)
        return;
    const std::string control = ControlNameAt(window, id);
    if (control == "play")
        g_pMiddle->SwitchWidget("level", "map");
    else if (control == "back")
        g_pMiddle->SwitchWidget("menu", "map");
    else if (control == "shop0")
        g_pMiddle->ShowWindow("shop0", WINDOW_MODE_MENU);
    else if (control == "goldshop0")
        g_pMiddle->ShowWindow("goldshop", WINDOW_MODE_MENU);
    else if (control == "airport")
        g_pMiddle->ShowWindow("airport", WINDOW_MODE_MENU);
}
