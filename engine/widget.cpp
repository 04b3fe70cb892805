#include "engine/widget.h"

#include "engine/game.h"
#include "engine/gui.h"

namespace qim {

cWidget::cWidget(const std::string& name) : m_sName(name) {
    if (g_pGame)
        g_pGame->AddWidget(this);
}

cWidget::~cWidget() {
    // The engine core takes a screen out of its list before deleting it; this
    // only matters for a screen deleted some other way, which must not stay
    // behind as a dangling entry or focus.
    if (g_pGame)
        g_pGame->RemoveWidget(this);
}

void cWidget::Render() {
    if (g_pGame && g_pGame->m_pGUI)
        g_pGame->m_pGUI->Render();
}

void cWidget::Tick() {}

void cWidget::Update(float) {}

const std::string& cWidget::GetName() const { return m_sName; }

void cWidget::OnFocus() {}

void cWidget::OnLostFocus() {}

int cWidget::OnInput(int, intptr_t) { return 0; }

} // namespace qim
