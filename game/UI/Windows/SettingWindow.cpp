/*
 * Flips the player's settings and, inside a level, offers the way out of it. Each switch handler
 * writes the new value to its manager or to the engine's screen and then calls Fresh, which reads
 * everything back, so the labels show the stored state and not a copy kept here. The exit tap
 * passes LeaveLevel to ChangeMaskWindow, and LeaveLevel closes the level's windows before LevelMgr
 * changes the scene.
 */
#include "UI/Windows/SettingWindow.h"

#include <vector>

#include "Battle/LevelMgr.h"
#include "Data/LanguageMgr.h"
#include "Frame/LocalSave.h"
#include "Frame/SettingsMgr.h"
#include "UI/Util.h"
#include "UI/Windows/ChangeMaskWindow.h"
#include "UI/Windows/WindowControls.h"
#include "engine/Engine.h"

namespace {
constexpr auto kControls = windowctl::Table(
    windowctl::Tap(&SettingWindow::btnClose, "Root/BG2/btnClose", &SettingWindow::OnCloseClick, windowctl::Back),
    windowctl::Tap(&SettingWindow::btnExit, "Root/BG2/btnExit", &SettingWindow::OnExitClick),
    windowctl::Tap(&SettingWindow::btnMusic, "Root/BG2/Music", &SettingWindow::OnMusicClick),
    windowctl::Tap(&SettingWindow::btnSound, "Root/BG2/Sound", &SettingWindow::OnSoundClick),
    windowctl::Tap(&SettingWindow::btnVibrate, "Root/BG2/Vibrate", &SettingWindow::OnVibrateClick),
    windowctl::Tap(&SettingWindow::btnLanguage, "Root/BG2/Language", &SettingWindow::OnLanguageClick),
    windowctl::Tap(&SettingWindow::btnFullscreen, "Root/BG2/Fullscreen", &SettingWindow::OnFullscreenClick),
    windowctl::Part(&SettingWindow::txtClose, "Root/BG2/btnClose/Label"),
    windowctl::Part(&SettingWindow::giveUpCost, "Root/BG2/btnExit/HeartCost"),
    windowctl::Part(&SettingWindow::txtMusic, "Root/BG2/Music/State"),
    windowctl::Part(&SettingWindow::txtSound, "Root/BG2/Sound/State"),
    windowctl::Part(&SettingWindow::txtVibrate, "Root/BG2/Vibrate/State"),
    windowctl::Part(&SettingWindow::txtLanguage, "Root/BG2/Language/State"),
    windowctl::Part(&SettingWindow::txtFullscreen, "Root/BG2/Fullscreen/State"));

// The screens leaving a level closes, in this order. The level screen and the fail screen open this
// menu or come back through LeaveLevel, so they are named here rather than included.
constexpr std::string_view kClosedOnLeaving[] = {"BattleWindow", SettingWindow::TypeName, "FailWindow"};

// Colours the word as well as setting it: greenish for On, reddish for Off. The null check comes
// first because the colour is written straight through the pointer.
void ShowSwitch(engine::Text* text, bool on) {
    if (!text) return;
    Util::SetText(text, on ? "On" : "Off");
    text->color = on ? glm::vec4(0.2f, 0.55f, 0.25f, 1.0f) : glm::vec4(0.6f, 0.25f, 0.25f, 1.0f);
}
}  // namespace

void SettingWindow::InitCtrl() { windowctl::Find(*this, kControls); }
void SettingWindow::InitMsg() { windowctl::BindTaps(*this, kControls); }
void SettingWindow::ClearMsg() { windowctl::UnbindTaps(*this, kControls); }

// Safe to call repeatedly, since it only reads the managers and rewrites the labels. Without an
// engine, fullscreen shows as Off; a current language missing from the table shows as "English".
void SettingWindow::Fresh() {
    auto& settings = SettingsMgr::Instance();
    ShowSwitch(txtMusic, settings.OpenMusic());
    ShowSwitch(txtSound, settings.OpenSound());
    ShowSwitch(txtVibrate, settings.OpenVirate());
    auto* eng = engine::Engine::TryGet();
    ShowSwitch(txtFullscreen, eng && eng->screen().fullscreen);
    auto& lang = LanguageMgr::Instance();
    if (txtLanguage) {
        const std::string* name = lang.languageDic.Find(lang.CurLang());
        txtLanguage->text = name ? *name : "English";
    }
    // Home has no level to go back to or leave.
    bool inLevel = LevelMgr::Instance().sceneType == SceneType::Level;
    // The scene decides both the exit button and the close label, so the same window serves home
    // and level.
    if (btnExit) btnExit->gameObject().SetActive(inLevel);
    Util::ShowHeartCost(giveUpCost, LevelMgr::Instance().HeartCost());  // the start's heart is not given back
    Util::SetText(txtClose, inLevel ? "Resume" : "Close");
}

void SettingWindow::OnMusicClick() {
    auto& s = SettingsMgr::Instance();
    s.SetOpenMusic(!s.OpenMusic());
    Fresh();
}

void SettingWindow::OnSoundClick() {
    auto& s = SettingsMgr::Instance();
    s.SetOpenSound(!s.OpenSound());  // the effects fall silent, or come back, at once
    Fresh();
}

void SettingWindow::OnVibrateClick() {
    auto& s = SettingsMgr::Instance();
    s.SetOpenVirate(!s.OpenVirate());
    Fresh();
}

// Copies the codes in table order to step by index. With codes 1, 2, 3 and 3 current, i is 2 and
// (2 + 1) % 3 gives 0, so it wraps to 1. A current code that is not in the table leaves next at 0,
// which picks the first language.
void SettingWindow::OnLanguageClick() {
    auto& lang = LanguageMgr::Instance();
    std::vector<int> codes;
    for (const auto& [code, name] : lang.languageDic) codes.push_back(code);
    // An empty table would make codes[next] read past the end.
    if (codes.empty()) return;
    size_t next = 0;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == lang.CurLang()) next = (i + 1) % codes.size();
    lang.SetCurLang(codes[next]);
    Fresh();
}

void SettingWindow::OnFullscreenClick() {
    // The flag is toggled on the engine's screen, and Fresh reads it from there again; without an
    // engine the tap changes nothing.
    if (auto* eng = engine::Engine::TryGet()) eng->screen().fullscreen = !eng->screen().fullscreen;
    Fresh();
}

// Static, so it needs no open settings window and other screens can call it. The windows are
// closed first because LevelMgr's LeaveLevel may open the next screen, which should not find the
// old ones still up.
void SettingWindow::LeaveLevel() {
    auto& w = WindowMgr::Instance();
    for (std::string_view name : kClosedOnLeaving) w.CloseWindow(std::string(name));
    // Home, which opens the home screen; on the first levels the level starts again instead.
    LevelMgr::Instance().LeaveLevel();
}

// The lambda captures nothing, so it does not depend on this window, which LeaveLevel itself
// closes.
void SettingWindow::OnExitClick() { ChangeMaskWindow::Run([] { LeaveLevel(); }); }
