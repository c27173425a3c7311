#include "UI/Windows/ShopWindow.h"

#include "Logic/ShopMgr.h"
#include "UI/RowTemplate.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr const char* kRowPath = "Root/BG/Panel/items/item";
constexpr float kRowStep = 124.0f;  // the rows stand one under the other from the template's place

constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&ShopWindow::btnClose, "Root/BG/btnClose", &ShopWindow::OnCloseClick, windowctl::Back),
    windowctl::Part(&ShopWindow::transListParent, "Root/BG/Panel/items"),
    windowctl::Part(&ShopWindow::itemPrefab, kRowPath),
    windowctl::Part(&ShopWindow::infoGo, "Root/Info"));
}  // namespace

void ShopWindow::InitCtrl() {
    windowctl::Find(*this, kControls);
    if (itemPrefab) itemPrefab->SetActive(false);
    itemInfoView = std::make_unique<ItemInfoView>(infoGo);
}

void ShopWindow::OnPreOpen() {
    if (itemInfoView) itemInfoView->OnCloseClick();
    RefreshList();
}

void ShopWindow::OnPreClose() {
    for (auto& view : itemProxyList)
        if (view->shopItemInfo) view->shopItemInfo->MarkSeen();
    if (auto* home = MainWindow::Instance()) home->RefreshShopTip();
}

void ShopWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    subs_.clear();
    subs_.push_back(Send::Listen(SendType::UseItemChange, this, &ShopWindow::OnListChange));
    subs_.push_back(Send::Listen(SendType::UnLockItemSuccess, this, &ShopWindow::OnListChange));
    subs_.push_back(Send::Listen(SendType::OnSceneChange, this, &ShopWindow::OnSceneChange));
}

void ShopWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    subs_.clear();
}

// The back key and the close button: the details panel first, then the window.
void ShopWindow::OnCloseClick() {
    if (itemInfoView && itemInfoView->IsShown()) {
        itemInfoView->OnCloseClick();
        return;
    }
    CloseWindow();
}

void ShopWindow::RefreshList() {
    auto& items = ShopMgr::Instance().itemInfoList;
    const glm::vec3 first = itemPrefab ? itemPrefab->transform().localPosition() : glm::vec3(0.0f);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= itemProxyList.size()) {
            engine::GameObject* row = rowtemplate::Copy(TypeName, kRowPath, transListParent);
            if (!row) return;
            row->SetName("item" + std::to_string(i + 1));
            row->transform().SetLocalPosition(first - glm::vec3(0.0f, kRowStep * static_cast<float>(i), 0.0f));
            itemProxyList.push_back(std::make_unique<ShopItemView>(row, [this](ShopItemInfo* info) {
                if (itemInfoView) itemInfoView->OpenInfo(info);
            }));
        }
        itemProxyList[i]->SetData(items[i].get());
    }
    for (size_t i = items.size(); i < itemProxyList.size(); ++i) itemProxyList[i]->ClearData();
}
