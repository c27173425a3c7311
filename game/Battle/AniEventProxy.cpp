/*
 * Turns the event names placed in animation clips, or sent as messages, into calls on whatever
 * callbacks are installed, and an event whose callback is unset does nothing. Invoke treats an
 * unknown name as an error, while OnMessage quietly declines it.
 */
#include "Battle/AniEventProxy.h"

#include "Frame/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void AniEventProxy::DarkDown() {
    if (DarkDownAction) DarkDownAction();
}
void AniEventProxy::EatOver() {
    if (EatOverAction) EatOverAction();
}
void AniEventProxy::GuideSpringAni() {
    if (SpringAction) SpringAction();
}
void AniEventProxy::SpringRecover() {
    if (SpringRecoverAction) SpringRecoverAction();
}
void AniEventProxy::DarkOver() {
    if (CloseChangeMask) CloseChangeMask();
}
void AniEventProxy::Recycle() { ObjectPool::Instance().Recycle(&gameObject(), true); }

bool AniEventProxy::Invoke(const std::string& e) {
    if (e == "DarkDown") DarkDown();
    else if (e == "EatOver") EatOver();
    else if (e == "GuideSpringAni") GuideSpringAni();
    else if (e == "SpringRecover") SpringRecover();
    else if (e == "DarkOver") DarkOver();
    else if (e == "Recycle") Recycle();
    else {
        engine::Log::Error("AniEventProxy: no event named " + e + " on " + gameObject().Path());
        return false;
    }
    return true;
}

bool AniEventProxy::OnMessage(const std::string& method) {
    // A name must stand both here and in Invoke's chain: missing here, the message is declined
    // before Invoke sees it.
    static const char* const known[] = {"DarkDown", "EatOver", "GuideSpringAni", "SpringRecover", "DarkOver", "Recycle"};
    for (const char* k : known)
        if (method == k) return Invoke(method);
    return false;
}
