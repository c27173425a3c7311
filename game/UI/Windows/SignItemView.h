#pragma once
// One day of the sign-in calendar in its row: the day, its gold, and a claim button, a lock or the
// claimed mark.
#include "Logic/SignInfo.h"
#include "UI/ItemRowView.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UI.h"

class SignItemView : public ItemRowView<SignInfo> {
public:
    explicit SignItemView(engine::GameObject* row);
    void Refresh() override;
    void OnGetClick();
    void OnLockClick() {}

    engine::GameObject*& signGo = row;
    SignInfo*& signInfo = info;
    engine::Image* imgGet = nullptr;
    engine::Button* btnCanGet = nullptr;
    engine::Button* btnLock = nullptr;
    engine::Text* txtDay = nullptr;
    engine::Text* txtReward = nullptr;
};
