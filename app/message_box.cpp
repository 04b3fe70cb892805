/*
 * Supplies the default action, which does nothing, and the out-of-line virtual destructors.
 */
#include "app/message_box.h"

MessageBoxAction::~MessageBoxAction() = default;

void MessageBoxAction::Run() {}

cMessageBoxFunction::~cMessageBoxFunction() = default;
