#pragma once

// The selection rule the toolbar and the smooth list share, and the notice
// (53) they send their window when an item's selection changes.

#include "engine/ctrl.h"

// WindowMessage 53 with a = the item index and b = the control's id, to the
// owner window's function at once; nothing without a window or a function.
void NotifySelectionChanged(const qim::cCtrl& ctrl, int index);

// Selects or deselects the item at the index of a control with count items.
// The caller has refused an index out of range and a disabled item.
// isSelected(i) reads an item's selection, setSelected(i, on) changes it and
// answers whether it changed. Multiselect: only a change of state counts.
// Single select: selecting deselects the first selected item first
// (unless it is this one); deselecting needs a selected item.
template <class tIsSelected, class tSetSelected>
void ApplySelection(const qim::cCtrl& ctrl, int index, int count, bool on, bool notify, bool multiselect,
                    tIsSelected isSelected, tSetSelected setSelected) {
    if (multiselect || !on) {
        if (isSelected(index) == on)
            return;
        if (setSelected(index, on) && notify)
            NotifySelectionChanged(ctrl, index);
        return;
    }
    int selected = 0;
    while (selected < count && !isSelected(selected))
        ++selected;
    if (selected == index)
        return;
    if (selected < count) {
        setSelected(selected, false);
        if (notify)
            NotifySelectionChanged(ctrl, selected);
    }
    if (setSelected(index, true) && notify)
        NotifySelectionChanged(ctrl, index);
}
