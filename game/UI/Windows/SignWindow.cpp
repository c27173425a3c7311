/*
 * Decides whether the calendar opens unasked, and fills its rows from SignMgr's day list. Rows are
 * made on demand and reused by index, so a SignDayChange message gives them data again instead of
 * building them anew. The auto-open choice and the last day it opened are kept in LocalSave, where
 * the toggle button, its label and the opening check all read them.
 */
#include "UI/Windows/SignWindow.h"

#include "Frame/LocalDate.h"
#include "Frame/LocalSave.h"
#include "Logic/SignMgr.h"
#include "UI/RowTemplate.h"
#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"

namespace {
constexpr const char* kRowPath = "Root/BG/panelDay/dayPrefab";
constexpr float kRowStep = 104.0f;  // the rows stand one under the other from the template's place

constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&SignWindow::btnClose, "Root/BG/btnClose", &SignWindow::OnCloseClick, windowctl::Back),
    windowctl::Tap(&SignWindow::btnAuto, "Root/BG/btnAuto", &SignWindow::OnAutoClick),
    windowctl::Part(&SignWindow::txtAuto, "Root/BG/btnAuto/txtAuto"),
    windowctl::Part(&SignWindow::transListParent, "Root/BG/panelDay"),
    windowctl::Part(&SignWindow::dayPrefab, kRowPath));
}  // namespace

void SignWindow::OpenOnFirstVisitToday() {
    if (!LocalSave::GetBool(AUTO_OPEN, true)) return;
    const std::string today = LocalDate::Today().MidnightText();
    if (LocalSave::GetString(AUTO_OPEN_DAY, "") == today) return;
    // Tested before the day is stored: a visit with nothing to claim does not use up the day, and
    // a later one can still open the window.
    if (!SignMgr::Instance().HasCanSign()) return;
    LocalSave::SetString(AUTO_OPEN_DAY, today);
    WindowMgr::Instance().OpenWindow<SignWindow>();
}

void SignWindow::InitCtrl() {
    windowctl::Find(*this, kControls);
    if (dayPrefab) dayPrefab->SetActive(false);
}

void SignWindow::OnPreOpen() {
    RefreshList();
    RefreshAutoLabel();
}

void SignWindow::InitMsg() {
    windowctl::BindTaps(*this, kControls);
    signSub_ = Send::Listen(SendType::SignDayChange, this, &SignWindow::OnSignDayChange);
    sceneSub_ = Send::Listen(SendType::OnSceneChange, this, &SignWindow::OnSceneChange);
}

void SignWindow::ClearMsg() {
    windowctl::UnbindTaps(*this, kControls);
    signSub_.Reset();
    sceneSub_.Reset();
}

void SignWindow::RefreshList() {
    auto& days = SignMgr::Instance().signInfoList;
    const glm::vec3 first = dayPrefab ? dayPrefab->transform().localPosition() : glm::vec3(0.0f);
    for (size_t i = 0; i < days.size(); ++i) {
        if (i >= signProxyList.size()) {
            engine::GameObject* row = rowtemplate::Copy(TypeName, kRowPath, transListParent);
            // The rows before this one stay filled, and the next refresh retries from this index.
            if (!row) return;
            row->SetName("day" + std::to_string(i + 1));
            // The step is fixed, so a row is placed once, when made: from a template at y 200 the
            // rows stand at 200, 96 and -8.
            row->transform().SetLocalPosition(first - glm::vec3(0.0f, kRowStep * static_cast<float>(i), 0.0f));
            signProxyList.push_back(std::make_unique<SignItemView>(row));
        }
        signProxyList[i]->SetData(days[i].get());
    }
    for (size_t i = days.size(); i < signProxyList.size(); ++i) signProxyList[i]->ClearData();
}

void SignWindow::RefreshAutoLabel() {
    Util::SetText(txtAuto, LocalSave::GetBool(AUTO_OPEN, true) ? "Show each day: ON" : "Show each day: OFF");
}

void SignWindow::OnAutoClick() {
    // The default must match the other reads of this key: with nothing stored, the first tap reads
    // true and stores false.
    LocalSave::SetBool(AUTO_OPEN, !LocalSave::GetBool(AUTO_OPEN, true));
    RefreshAutoLabel();
}
