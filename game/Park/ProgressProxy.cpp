/*
 * Shows a building's progress as a fill and a collect bubble, on children that Bind looks up
 * first. Progress sets both; a click runs the owner's clickAction, then sends the flying-coin
 * message.
 */
#include "Park/ProgressProxy.h"

#include "Battle/ToolMgr.h"
#include "Logic/CurrencyMgr.h"
#include "Frame/Send.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

void ProgressProxy::Bind() {
    // A second pass would add another click listener, and one click would collect twice.
    if (bound_) return;
    auto& o = gameObject();
    auto* fill = o.Find("Canvas/bg/fillbg/fill");
    auto* text = o.Find("Canvas/chatbg/Text");
    auto* chat = o.Find("Canvas/chatbg");
    if (!fill || !text || !chat) return;  // the children come with the template; asked again when they do
    imgFill = fill->GetComponent<engine::Image>();
    txtIncome = text->GetComponent<engine::Text>();
    chatGo = chat;
    btnClick = chat->GetComponent<engine::Button>();
    if (auto* b = btnClick.get()) b->AddListener([this] { OnCollectClick(); });
    bound_ = true;
}

void ProgressProxy::Progress(bool isInit, float target) {
    // An older animation must not go on: it would fight over the fill and, on ending, show or hide
    // the bubble for its outdated target.
    engine::Engine::Get().tweens().Kill(tween);
    tween = {};
    ShowChat(target);
    auto* img = imgFill.get();
    if (!img) return;
    if (isInit) {
        img->fillAmount = target;
        return;
    }
    tween = ToolMgr::Timer_Image(img->fillAmount, target, kFillTime, img, [this, target] { ShowChat(target); });
}

void ProgressProxy::SetIncome(double income) {
    if (auto* t = txtIncome.get()) t->text = ToolMgr::ACNum(income, false, 3);
}

void ProgressProxy::ShowChat(float target) {
    // A full counter divides to exactly 1, so no tolerance is needed.
    if (auto* c = chatGo.get()) c->SetActive(target >= 1.0f);
}

bool ProgressProxy::ChatShown() const {
    auto* c = chatGo.get();
    return c && c->activeSelf();
}

void ProgressProxy::OnCollectClick() {
    if (clickAction) clickAction();
    Send::SendMsg(SendType::ShowFlyCoinWorld, transform().position(), 5, CurrencyType::Diamond);
}
