/*
 * Runs play commands against a PlaySession, describes the game's state as JSON, and plays a level
 * on its own while writing down what it did as a script. RunAll lets a ScriptRun decide before
 * each step whether to go on, with input passed through SessionFeed. Holds looks an expected key
 * up in Dump, then in Progress. AutoplayLevel and CollectWin act through the session and hand what
 * they did to Record, which turns the steps counted in framesSinceRecord_ into wait lines. Bot
 * code that steps the session itself has to raise that count, or the script loses time.
 */
#include "Scenario/Scenario.h"

#include "Logic/ScoreMgr.h"
#include "Logic/ShopMgr.h"
#include "Logic/SignMgr.h"
#include "Logic/TaskMgr.h"
#include <cmath>

#include "Battle/AnimalMgr.h"
#include "Battle/AutoPlayer.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelHint.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Data/GameTypes.h"
#include "Frame/EnumInfo.h"
#include "Frame/GameStateMgr.h"
#include "Logic/CurrencyMgr.h"
#include "Park/AnimalParkMgr.h"
#include "Park/CameraMgr.h"
#include "Scenario/ScriptRun.h"
#include "UI/TapRouter.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"

namespace {

constexpr const char* kStartButton = "Root/BG/Start/btnStart";
constexpr const char* kSignCloseButton = "Root/BG/btnClose";
constexpr const char* kNextButton = "Root/btnNext";

// Whether a tap at the window pixel goes on to the board (no UI graphic takes it first).
bool ReachesBoard(glm::vec2 pixel) {
    // The pixel's y is counted from the other edge than the one UiAt uses: on a screen 1000 high,
    // 200 becomes 800.
    return !TapRouter::UiAt({pixel.x, engine::Camera::ScreenSize().y - pixel.y});
}

}  // namespace

Scenario::Scenario(PlaySession& session) : s_(session), feed_(session) {}

void Scenario::SessionFeed::Press(const glm::vec2& pixel) { s_.Press(pixel); }

void Scenario::SessionFeed::Key(const std::string& name) { s_.Key(name); }

void Scenario::SessionFeed::Pointer(engine::PointerPhase phase, const glm::vec2& pixel) { s_.Pointer(phase, pixel); }

void Scenario::SessionFeed::Wheel(const glm::vec2& pixel, float steps) { s_.Wheel(pixel, steps); }

// Commands ----------------------------------------------------------------------------------------

Scenario::Outcome Scenario::Run(const PlayCommand& c) { return RunAll({c}); }

Scenario::Outcome Scenario::RunAll(const std::vector<PlayCommand>& commands) {
    // BeforeStep is asked before each step, and its false ends the run without another step. The
    // outcome is read only after that.
    ScriptRun run(*this, commands, feed_);
    while (run.BeforeStep()) s_.Step();
    return run.outcome();
}

// Compares whole top-level values: a key such as board needs the full array, as no path into it is
// understood. The message is set only when the result is false.
bool Scenario::Holds(const PlayCommand& c, std::string& message) const {
    nlohmann::json dump = Dump();
    if (!dump.contains(c.key)) dump.update(Progress());
    if (!dump.contains(c.key)) {
        message = "the state has no \"" + c.key + "\"";
        return false;
    }
    nlohmann::json want = PlayScript::ExpectedValue(c.value);
    // JSON numbers compare by value, so 3 and 3.0 are equal, while the number 3 and the string "3"
    // are not.
    if (dump[c.key] == want) return true;
    message = "expected " + engine::DumpJson(want) + ", got " + engine::DumpJson(dump[c.key]);
    return false;
}

// State -------------------------------------------------------------------------------------------

nlohmann::json Scenario::Progress() {
    nlohmann::json p = nlohmann::json::object();
    auto& sign = SignMgr::Instance();
    p["signDay"] = sign.SignDay();
    p["canSign"] = sign.HasCanSign();
    p["useItem"] = ShopMgr::Instance().UseItemId();
    p["score"] = ScoreMgr::Instance().Score();
    p["bestScore"] = ScoreMgr::Instance().BestScore();
    nlohmann::json items = nlohmann::json::object();
    for (auto& item : ShopMgr::Instance().itemInfoList) items[std::to_string(item->ItemId())] = enums::ToString(item->itemState);
    p["items"] = items;
    nlohmann::json tasks = nlohmann::json::object();
    for (auto& task : TaskMgr::Instance().taskInfoList) tasks[std::to_string(task->TaskId())] = enums::ToString(task->taskState);
    p["tasks"] = tasks;
    // The hint: its stock and the marked animal's [column, row] (null while none is shown).
    nlohmann::json hint = {{"stock", 0}, {"cell", nullptr}};
    if (WorldInfo* world = LevelMgr::Instance().GetCurWorldInfo())
        if (auto it = world->btnDic.find(PropType::Hint); it != world->btnDic.end()) hint["stock"] = it->second->PropNum();
    if (auto& h = LevelHint::Instance(); h.MarkedColumn() >= 0) hint["cell"] = {h.MarkedColumn(), h.MarkedRow()};
    p["hint"] = std::move(hint);
    return p;
}

// Takes a snapshot from the managers and the session without stepping the game. With no current
// world, slots is still an empty array and boosters an empty object, so an expectation compares
// values instead of failing on a missing key.
nlohmann::json Scenario::Dump() const {
    using nlohmann::json;
    auto& level = LevelMgr::Instance();
    auto& animals = AnimalMgr::Instance();
    json d = json::object();
    d["level"] = level.Level();
    d["hearts"] = level.HeartNum();
    d["gold"] = CurrencyMgr::Instance().Gold();
    d["diamonds"] = CurrencyMgr::Instance().Diamond();
    d["sceneType"] = enums::ToString(level.sceneType);
    d["gameState"] = enums::ToString(GameStateMgr::Instance().curState);
    d["openWindows"] = WindowMgr::Instance().openList;
    d["result"] = PlaySession::Result();

    json board = json::array();
    for (int col = 0; col < animals.Columns(); ++col) {
        for (int row = 0; row < animals.Rows(); ++row) {
            json cell = {{"col", col}, {"row", row}};
            AnimalView* v = animals.At(col, row);
            // A cell starts as open and a later test overrides it. A car that is no longer resting
            // or able to move leaves it open, so an animal on its way is not reported as on the
            // board.
            std::string kind = "open";
            if (v && v->carType == CarType::Obstacle) kind = "obstacle";
            if (v && v->carType == CarType::Portal) kind = "portal";
            if (v && v->carType == CarType::Car && v->IsRestOrCanMove()) kind = "animal";
            cell["kind"] = kind;
            if (kind == "animal") {
                cell["color"] = v->Color;
                cell["state"] = enums::ToString(v->animalState());
                cell["grey"] = v->isGrey;
            }
            // The size is made an int first, so the subtraction is not done in unsigned size_t: 5
            // colours with a count of 2 give 3.
            if (kind == "portal") cell["portalLeft"] = static_cast<int>(v->portalColors.size()) - v->curPortalAnimalNum;
            board.push_back(std::move(cell));
        }
    }
    d["board"] = std::move(board);

    json slots = json::array();
    if (WorldInfo* world = level.GetCurWorldInfo()) {
        for (size_t i = 0; i < world->blockList.size(); ++i) {
            BlockInfo* b = world->blockList[i].get();
            json s = {{"index", static_cast<int>(i)}, {"open", b->hasUnlock}, {"claimed", b->isOnAim},
                      {"arrived", b->carArrive}, {"color", nullptr}, {"eaten", 0}, {"allotted", 0}};
            // The slot's animal is found by searching the list for one that points back at the
            // slot. Animals still waiting on the board and those already Out are passed over; with
            // no match the slot keeps null and zeros.
            for (auto* v : animals.animalList) {
                if (v->blockInfo != b || v->carType != CarType::Car || v->IsRestOrCanMove() ||
                    v->animalState() == AnimalState::Out)
                    continue;
                s["color"] = v->Color;
                s["eaten"] = v->manCount;
                s["allotted"] = v->preManCount;
            }
            slots.push_back(std::move(s));
        }
        json boosters = json::object();
        for (auto& [type, info] : world->btnDic)
            if (type != PropType::Hint) boosters[enums::ToString(type)] = info->PropNum();  // the hint: Progress
        d["boosters"] = std::move(boosters);
    } else {
        d["boosters"] = json::object();
    }
    d["slots"] = std::move(slots);

    json lanes = json::array();
    for (auto& [lane, items] : FoodMgr::Instance().foodDic) {
        json colours = json::array();
        for (auto* f : items) colours.push_back(f->color);
        lanes.push_back(std::move(colours));
    }
    d["lanes"] = std::move(lanes);

    d["park"] = ParkDump();

    json errors = json::array();
    // Copied line by line, so "expect errors []" holds only while the session has no error lines.
    for (auto& line : s_.ErrorLines()) errors.push_back(line);
    d["errors"] = std::move(errors);
    return d;
}

nlohmann::json Scenario::ParkDump() const {
    using nlohmann::json;
    // Positions to the hundredth, so a dump reads the same whatever the last bits of a float.
    auto round2 = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    json park = json::object();
    auto& mgr = AnimalParkMgr::Instance();
    // The view may be null; buildings then stays empty and panel null, while count comes from
    // mgr.info, which is tested on its own.
    AnimalParkView* view = mgr.parkView();
    park["count"] = mgr.info ? mgr.info->Count() : 0;
    json buildings = json::array();
    if (view)
        for (auto& b : view->parkItemViews) {
            ParkItemInfo* info = b->info();
            ProgressProxy* proxy = b->progressProxy.get();
            buildings.push_back({{"index", b->Index()},
                                 {"shown", b->Active()},
                                 {"progress", info ? info->Progress() : 0},
                                 {"full", info ? info->AllVisitCount : 0},
                                 {"bubble", proxy && proxy->ChatShown()}});
        }
    park["buildings"] = std::move(buildings);
    // Takes three forms: null without a panel, shown false for a hidden one, and price and blue
    // added once it is shown.
    json panel = nullptr;
    if (view && view->unlockBuildingUI) {
        auto& ui = *view->unlockBuildingUI;
        engine::GameObject* o = ui.go();
        bool shown = o && o->activeSelf();
        panel = {{"shown", shown}};
        if (shown) {
            panel["price"] = ui.txtPrice ? ui.txtPrice->text : "";
            panel["blue"] = ui.Affordable();
        }
    }
    park["panel"] = std::move(panel);
    auto& cameras = CameraMgr::Instance();
    engine::Camera* cam = cameras.parkCamera();
    park["inPark"] = cameras.CanCtrl();
    // round2 takes 12.3456 to 1234.56, rounds that to 1235 and gives 12.35.
    if (cam) {
        glm::vec3 p = cam->transform().position();
        park["camera"] = {{"x", round2(p.x)}, {"z", round2(p.z)}, {"size", round2(cam->orthographicSize)}};
    } else {
        park["camera"] = nullptr;
    }
    park["outScreen"] = cameras.IsOutScreen();
    return park;
}

// The bot -----------------------------------------------------------------------------------------

void Scenario::Record(std::vector<PlayCommand>* script, PlayCommand c) {
    if (!script) return;
    if (framesSinceRecord_ > 0) {
        // The wait goes in before the command, because the steps passed before it. 12 steps of a
        // sixtieth of a second become a wait of 0.2.
        PlayCommand wait;
        wait.kind = PlayCommand::Kind::Wait;
        wait.seconds = framesSinceRecord_ * engine::Clock::kFixedStep;
        script->push_back(wait);
    }
    script->push_back(std::move(c));
    framesSinceRecord_ = 0;
}

// Steps the game until the button can be hit, then clicks and records it. Steps spent waiting are
// counted both for the script and, if frames is given, for the caller's time limit; the click
// itself adds one more frame there but no wait. Returns false after logging the reason.
bool Scenario::ClickWhenReady(const std::string& window, const std::string& path, std::vector<PlayCommand>* script,
                              int* frames) {
    // 300 steps, five seconds. The point is tested before the count, so a button ready after the
    // 300th step is still clicked.
    constexpr int kMostFrames = 5 * 60;
    std::string error;
    // A window opening grows or fades in, and one closing over it lets taps through; a player taps
    // the button once a tap there reaches it.
    for (int waited = 0; !s_.ButtonPoint(window, path, error); ++waited) {
        if (waited >= kMostFrames) {
            engine::Log::Error("autoplay: " + error);
            return false;
        }
        s_.Step();
        ++framesSinceRecord_;
        if (frames) ++*frames;
    }
    if (!s_.Click(window, path, error)) {
        engine::Log::Error("autoplay: " + error);
        return false;
    }
    PlayCommand c;
    c.kind = PlayCommand::Kind::Click;
    c.window = window;
    c.path = path;
    Record(script, c);
    if (frames) ++*frames;
    return true;
}

// Starts the level if the home screen is open, otherwise goes on with the one in play, then taps
// until it is won, failed or out of time. What it does is gathered in run.script. Trouble the bot
// cannot get past is logged and ends the run early.
Scenario::BotRun Scenario::AutoplayLevel(double maxSeconds) {
    BotRun run;
    run.level = LevelMgr::Instance().Level();
    auto& windows = WindowMgr::Instance();
    const int most = static_cast<int>(maxSeconds / engine::Clock::kFixedStep);
    int frames = 0;
    auto click = [&](const char* window, const char* path) { return ClickWhenReady(window, path, &run.script, &frames); };
    auto step = [&] {
        s_.Step();
        ++framesSinceRecord_;
        ++frames;
    };
    // Stays the answer unless the level is won or lost or all levels are done, so running out of
    // frames and each logged error report stuck.
    run.result = "stuck";
    if (LevelMgr::Instance().AllLevelsDone()) {
        run.result = "done";  // every shipped level is won: nothing to start
        return run;
    }
    if (LevelMgr::Instance().sceneType == SceneType::Scene && windows.IsOpen("MainWindow")) {
        if (LevelMgr::Instance().HeartNum() <= 0) {
            engine::Log::Error("autoplay: no hearts to start level " + std::to_string(run.level));
            return run;
        }
        // The daily calendar opens over the home screen on the first visit of a day; a player closes it.
        if (windows.IsOpen("SignWindow") && !click("SignWindow", kSignCloseButton)) return run;
        if (!click("MainWindow", kStartButton)) return run;
    }
    int cooldown = 0;
    bool boardSeen = false;
    while (frames < most) {
        // Once the start has settled, a level without a board cannot be played.
        boardSeen = boardSeen || !AnimalMgr::Instance().animalList.empty() || AnimalMgr::Instance().won;
        // boardSeen stays true once set, so a board emptied later is not taken for a missing one.
        // 120 frames are two seconds, and an open ChangeMaskWindow holds the verdict back.
        if (!boardSeen && frames > 120 && !windows.IsOpen("ChangeMaskWindow")) {
            engine::Log::Error("autoplay: level " + std::to_string(run.level) + " has no board to play");
            break;
        }
        if (AnimalMgr::Instance().won) {
            run.result = "won";
            break;
        }
        if (windows.IsOpen("FailWindow")) {
            run.result = "failed";
            break;
        }
        if (windows.IsOpen("GuideWindow") && !windows.IsOpen("ChangeMaskWindow")) {
            // The guide is read and done: its own button, or the free booster it offers.
            auto* guide = windows.GetWindow("GuideWindow");
            engine::GameObject* own = guide ? guide->gameObject().Find("Root/BG2/btnGuide") : nullptr;
            if (!click("GuideWindow", own && own->activeSelf() ? "Root/BG2/btnGuide" : "Root/BG2/btnClaim")) return run;
            continue;
        }
        AnimalView* pick = cooldown <= 0 ? AutoPlayer::Choose() : nullptr;
        std::string error;
        std::optional<glm::vec2> point = pick ? s_.CellPoint(pick->index, pick->indexZ, error) : std::nullopt;
        if (pick && !point) {
            engine::Log::Error("autoplay: " + error);
            return run;
        }
        // If the point is covered, a fresh choice is tried after the next step, since the cooldown
        // is already spent.
        if (pick && ReachesBoard(*point)) {  // else a window or the scene change covers it: wait
            PlayCommand c;
            c.kind = PlayCommand::Kind::Tap;
            c.col = pick->index;
            c.row = pick->indexZ;
            if (!s_.TapCell(c.col, c.row, error)) {
                engine::Log::Error("autoplay: " + error);
                return run;
            }
            Record(&run.script, c);
            ++frames;
            ++run.taps;
            // An animal still in CanMove right after its tap was not hit. Stopping here keeps the
            // bot from tapping the same cell until the time runs out.
            if (pick->animalState() == AnimalState::CanMove) {
                engine::Log::Error("autoplay: the tap on cell " + std::to_string(c.col) + " " + std::to_string(c.row) +
                                   " did not reach its animal");
                return run;
            }
            cooldown = 12;  // a fifth of a second between taps, as a quick player
            continue;
        }
        --cooldown;
        step();
    }
    run.seconds = frames * engine::Clock::kFixedStep;
    PlayCommand expect;
    expect.kind = PlayCommand::Kind::Expect;
    expect.key = "result";
    // A level left undecided is expected to read as playing, since stuck is the bot's own word.
    expect.value = run.result == "stuck" ? "playing" : run.result;
    Record(&run.script, expect);  // after the steps that led to the result
    return run;
}

void Scenario::CollectWin(std::vector<PlayCommand>* script) {
    if (!WindowMgr::Instance().IsOpen("SuccessWindow")) return;
    if (!ClickWhenReady("SuccessWindow", kNextButton, script, nullptr)) return;
    PlayCommand settle;
    settle.kind = PlayCommand::Kind::Settle;
    settle.seconds = kDefaultSettle;
    // The settle is recorded as a command of its own, so its steps are not added to
    // framesSinceRecord_; otherwise a replay would wait twice.
    s_.Settle(settle.seconds);
    Record(script, settle);
}
