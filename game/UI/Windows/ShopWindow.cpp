/*
 * Fills a pool of row views from ShopMgr's item list, matching view and item by index, and keeps
 * the views between refreshes. Opening the window and each use or unlock message run the same
 * RefreshList, which copies a new row only when the list has outgrown the pool. Closing marks the
 * listed items seen and then has the home screen redraw its tip.
 */
#include "UI/Windows/ShopWindow.h"

#include <algorithm>

#include "Logic/ShopMgr.h"
#include "UI/RowTemplate.h"
#include "UI/Windows/MainWindow.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr const char* kRowPath = "Root/BG/Panel/items/item";
// The rows stand one under the other from the template's place, this far apart, closer when the
// collection has more rows than the panel holds at that distance.
constexpr float kRowStep = 124.0f;

constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&ShopWindow::btnClose, "Root/BG/btnClose", &ShopWindow::OnCloseClick, windowctl::Back),
    windowctl::Part(&ShopWindow::transListParent, "Root/BG/Panel/items"),
    windowctl::Part(&ShopWindow::itemPrefab, kRowPath),
    windowctl::Part(&ShopWindow::infoGo, "Root/Info"));
}  // namespace

void ShopWindow::InitCtrl() {
    windowctl::Find(*this, kControls);
    // The template stays hidden, but its local position is still read as the first row's place.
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
    // Dropping the old subscriptions first keeps a repeated InitMsg from refreshing the list twice
    // per message.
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
    const float step = RowStep(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= itemProxyList.size()) {
            engine::GameObject* row = rowtemplate::Copy(TypeName, kRowPath, transListParent);
            // Rows filled so far stay. Nothing was added to the pool, so the next refresh tries
            // again at this same index.
            if (!row) return;
            row->SetName("item" + std::to_string(i + 1));
            itemProxyList.push_back(std::make_unique<ShopItemView>(row, [this](ShopItemInfo* info) {
                if (itemInfoView) itemInfoView->OpenInfo(info);
            }));
        }
        // Placed on every refresh, not only when made, because the step depends on the number of
        // items.
        if (engine::GameObject* row = itemProxyList[i]->itemGo)
            row->transform().SetLocalPosition(first - glm::vec3(0.0f, step * static_cast<float>(i), 0.0f));
        itemProxyList[i]->SetData(items[i].get());
    }
    for (size_t i = items.size(); i < itemProxyList.size(); ++i) itemProxyList[i]->ClearData();
}

float ShopWindow::RowStep(size_t rows) const {
    // Fewer than two rows have no gap to fit, and returning here keeps rows - 1 below from being
    // zero or wrapping round.
    if (rows < 2 || !itemPrefab || !transListParent) return kRowStep;
    auto* rowRect = itemPrefab->GetComponent<engine::RectTransform>();
    auto* listRect = transListParent->GetComponent<engine::RectTransform>();
    if (!rowRect || !listRect) return kRowStep;
    // The last row's bottom edge on the list's bottom edge at the most.
    const float room = itemPrefab->transform().localPosition().y - rowRect->size.y / 2 + listRect->size.y / 2;
    // With the template at y 300, rows 100 high and a list 800 high, room is 300 - 50 + 400 = 650.
    // Six rows would get 130 and keep 124; eight rows get about 92.9.
    return std::min(kRowStep, room / static_cast<float>(rows - 1));
}
