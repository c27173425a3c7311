/*
 * Runs clickAction on a tap; an unset check blocks nothing.
 */
#include "Battle/ClickProxy.h"

void ClickProxy::OnTap() {
    if (IsBlockedByWindow && IsBlockedByWindow()) return;
    if (clickAction) clickAction();
}
