#include "Boot/PlaySession.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Battle/AnimalMgr.h"
#include "Battle/AutoPlayer.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"
#include "Data/GameTypes.h"
#include "Data/JsonMgr.h"
#include "Frame/EnumInfo.h"
#include "Boot/GameBoot.h"
#include "Frame/GameStateMgr.h"
#include "Frame/LocalSave.h"
#include "Scenario/ScriptRun.h"
#include "Logic/CurrencyMgr.h"
#include "UI/TapRouter.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Random.h"
#include "engine/UI.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStartButton = "Root/BG/Start/btnStart";
constexpr const char* kNextButton = "Root/btnNext";

// Reads a file whole; nothing when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}


// The resource paths of a scenario's own layouts: a level list naming only the one layout file. They
// are served from memory, so nothing is written and nothing is left behind however the run ends.
constexpr const char* kScenarioList = "Json/JsonSettings";
constexpr const char* kScenarioLayouts = "Json/Scenario";

// A mouse reports whole pixels.
glm::vec2 WholePixel(glm::vec2 p) { return glm::floor(p + 0.5f); }

// What a tap on that graphic lands on, for a message: its window (a mask counts as its window's),
// else the object.
std::string Owner(const engine::Image* hit) {
    for (const engine::GameObject* o = &hit->gameObject(); o; o = o->parent())
        if (auto* w = o->GetComponent<BaseWindow>()) return std::string(w->WindowName());
    for (auto& [name, ref] : WindowMgr::Instance().allList)
        if (BaseWindow* w = ref.get(); w && w->mask && w->mask->ItemGO == &hit->gameObject())
            return "the mask of " + name;
    return hit->gameObject().name();
}

// Whether a tap at the window pixel goes on to the board (no UI graphic takes it first).
bool ReachesBoard(glm::vec2 pixel) {
    return !TapRouter::UiAt({pixel.x, engine::Camera::ScreenSize().y - pixel.y});
}

bool Moving(const AnimalView* v) {
    return v->animalState() == AnimalState::Move || v->animalState() == AnimalState::Fly ||
           v->animalState() == AnimalState::BackMove || v->animalState() == AnimalState::Out;
}

}  // namespace

std::unique_ptr<PlaySession> PlaySession::Boot(const PlayOptions& options, std::string& error,
                                               std::unique_ptr<engine::Renderer> renderer, bool openAudio) {
    std::unique_ptr<PlaySession> s(new PlaySession());
    BootOptions boot;
    std::optional<std::string> layoutText;
    if (options.layouts) {
        auto text = ReadFile(*options.layouts);
        if (!text) {
            error = options.layouts->string() + ":0: cannot be read";
            return nullptr;
        }
        nlohmann::json parsed;
        engine::JsonFault fault;
        if (!engine::ParseJson(*text, parsed, fault)) {  // only to report where it breaks
            error = fault.ToString(options.layouts->string());
            return nullptr;
        }
        layoutText = std::move(*text);
    }
    for (auto& c : options.content) boot.contentRoots.push_back(c);
    if (!boot.contentRoots.empty()) boot.contentRoots.push_back(GameBoot::ShippedContent());
    if (options.saveDir && !options.fresh) boot.saveDir = *options.saveDir;
    const bool headless = !renderer;
    boot.renderer = std::move(renderer);
    boot.openAudio = openAudio;
    s->engine_ = GameBoot::MakeEngine(std::move(boot));
    if (layoutText) {
        s->engine_->resources().AddText(kScenarioList, std::string("[\"") + kScenarioLayouts + "\"]\n");
        s->engine_->resources().AddText(kScenarioLayouts, std::move(*layoutText));
    }
    if (headless)
        s->wallClock_ = std::make_unique<engine::ScopedWallClockFollowing>(s->engine_->clock(), engine::WallClock::NowMicros());
    s->errors_ = std::make_shared<ErrorLines>();
    engine::Log::AddSink(s->errors_);
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.level) LocalSave::SetInt(LevelMgr::LEVEL, *options.level);
    if (options.skipGuides) {
        std::string all;
        for (int t = 0; t <= static_cast<int>(GuideAnimType::Mask); ++t)
            all += enums::ToString(static_cast<GuideAnimType>(t)) + ",";
        LocalSave::SetString(LevelMgr::FINISHGUIDE, all);
    }
    if (!GameBoot::Start(*s->engine_)) {
        error = "the first scene could not be loaded";
        return nullptr;
    }
    s->Step();
    return s;
}

PlaySession::~PlaySession() {
    if (engine_) engine_->Quit();
    wallClock_.reset();  // it reads the engine's clock
    engine_.reset();
    if (errors_) engine::Log::RemoveSink(errors_);
}

// Commands ----------------------------------------------------------------------------------------

std::optional<glm::vec2> PlaySession::CellPoint(int col, int row, std::string& error) const {
    auto& animals = AnimalMgr::Instance();
    if (col >= animals.Columns() || row >= animals.Rows()) {
        error = "cell " + std::to_string(col) + " " + std::to_string(row) + " is outside the " +
                std::to_string(animals.Columns()) + "x" + std::to_string(animals.Rows()) + " board";
        return std::nullopt;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !animals.animal) {
        error = "there is no board camera to tap through";
        return std::nullopt;
    }
    // The middle of the animal standing on the cell.
    glm::vec3 world = animals.animal->position() + animals.CellLocalPos(col, row) + glm::vec3(0, 0.5f, 0);
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    return WholePixel({screen.x, engine::Camera::ScreenSize().y - screen.y});
}

glm::vec2 PlaySession::CanvasPoint(double x, double y) {
    // From the bottom left of the reference canvas, which sits centred in the window.
    glm::vec2 canvas(static_cast<float>(x) - engine::UiHit::kReferenceWidth / 2,
                     static_cast<float>(y) - engine::UiHit::kReferenceHeight / 2);
    glm::vec2 screen = engine::UiHit::CanvasToScreen(canvas);
    return WholePixel({screen.x, engine::Camera::ScreenSize().y - screen.y});
}

engine::Button* PlaySession::OpenButton(const std::string& window, const std::string& path, std::string& error) {
    auto& windows = WindowMgr::Instance();
    if (!windows.IsOpen(window)) {
        error = window + " is not open";
        return nullptr;
    }
    BaseWindow* w = windows.GetWindow(window);
    engine::GameObject* o = w ? w->gameObject().Find(path) : nullptr;
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        error = window + " has no button at " + path;
        return nullptr;
    }
    if (!button->interactable || !button->isActiveAndEnabled()) {
        error = window + " " + path + " does not take taps now";
        return nullptr;
    }
    return button;
}

std::optional<glm::vec2> PlaySession::ButtonPoint(const std::string& window, const std::string& path,
                                                  std::string& error) const {
    engine::Button* button = OpenButton(window, path, error);
    if (!button) return std::nullopt;
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        error = window + " " + path + " has no rectangle to tap";
        return std::nullopt;
    }
    glm::vec4 r = rect->CanvasRect();
    glm::vec2 p = CanvasPoint(r.x + r.z / 2 + engine::UiHit::kReferenceWidth / 2,
                              r.y + r.w / 2 + engine::UiHit::kReferenceHeight / 2);
    // The tap must reach this button, as TapRouter will decide it in the step that reads it.
    engine::Image* hit = TapRouter::UiAt({p.x, engine::Camera::ScreenSize().y - p.y});
    if (!hit || hit->gameObject().GetComponent<engine::Button>() != button) {
        error = window + " " + path + (hit ? " is covered by " + Owner(hit) : " takes no taps at its middle");
        return std::nullopt;
    }
    return p;
}

void PlaySession::EngineFeed::Press(const glm::vec2& pixel) {
    s_.engine_->input().Push(engine::PointerEvent{0, engine::PointerPhase::Down, pixel});
    s_.engine_->input().Push(engine::PointerEvent{0, engine::PointerPhase::Up, pixel});
}

void PlaySession::EngineFeed::Key(const std::string& name) {
    s_.engine_->input().Push(engine::KeyEvent{name, true});
    s_.engine_->input().Push(engine::KeyEvent{name, false});
}

bool PlaySession::TapCell(int col, int row, std::string& error) {
    auto p = CellPoint(col, row, error);
    if (!p) return false;
    feed_.Press(*p);
    Step();
    return true;
}

void PlaySession::TapAt(double x, double y) {
    feed_.Press(CanvasPoint(x, y));
    Step();
}

bool PlaySession::Click(const std::string& window, const std::string& path, std::string& error) {
    auto p = ButtonPoint(window, path, error);
    if (!p) return false;
    feed_.Press(*p);
    Step();
    return true;
}

void PlaySession::PressKey(const std::string& key) {
    feed_.Key(key);
    Step();
}

bool PlaySession::Quiet() const {
    for (auto* v : AnimalMgr::Instance().animalList)
        if (Moving(v)) return false;
    auto& food = FoodMgr::Instance();
    if (!food.foodOutList.empty() || food.coGameFailDelay) return false;
    for (auto* f : food.foodList)
        if (f && f->isOnMove) return false;
    if (engine_->tweens().ActiveCount() > 0) return false;
    return !WindowMgr::Instance().IsOpen("ChangeMaskWindow");
}

double PlaySession::Settle(double maxSeconds) {
    int most = static_cast<int>(maxSeconds / engine::Clock::kFixedStep + 0.5);
    int frames = 0;
    while (frames < most && !Quiet()) {
        Step();
        ++frames;
    }
    return frames * engine::Clock::kFixedStep;
}

PlaySession::Outcome PlaySession::Run(const PlayCommand& c) { return RunAll({c}); }

PlaySession::Outcome PlaySession::RunAll(const std::vector<PlayCommand>& commands) {
    ScriptRun run(*this, commands, feed_);
    while (run.BeforeStep()) Step();
    return run.outcome();
}

bool PlaySession::Holds(const PlayCommand& c, std::string& message) const {
    nlohmann::json dump = Dump();
    if (!dump.contains(c.key)) {
        message = "the state has no \"" + c.key + "\"";
        return false;
    }
    nlohmann::json want = PlayScript::ExpectedValue(c.value);
    if (dump[c.key] == want) return true;
    message = "expected " + engine::DumpJson(want) + ", got " + engine::DumpJson(dump[c.key]);
    return false;
}

// State -------------------------------------------------------------------------------------------

std::string PlaySession::Result() {
    auto& windows = WindowMgr::Instance();
    if (AnimalMgr::Instance().won || windows.IsOpen("SuccessWindow")) return "won";
    if (windows.IsOpen("FailWindow")) return "failed";
    if (LevelMgr::Instance().AllLevelsDone()) return "done";
    return "playing";
}

nlohmann::json PlaySession::Dump() const {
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
    d["result"] = Result();

    json board = json::array();
    for (int col = 0; col < animals.Columns(); ++col) {
        for (int row = 0; row < animals.Rows(); ++row) {
            json cell = {{"col", col}, {"row", row}};
            AnimalView* v = animals.At(col, row);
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
        for (auto& [type, info] : world->btnDic) boosters[enums::ToString(type)] = info->PropNum();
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

    json errors = json::array();
    for (auto& line : errors_->lines) errors.push_back(line);
    d["errors"] = std::move(errors);
    return d;
}

// The bot -----------------------------------------------------------------------------------------

void PlaySession::Record(std::vector<PlayCommand>* script, PlayCommand c) {
    if (!script) return;
    if (framesSinceRecord_ > 0) {
        PlayCommand wait;
        wait.kind = PlayCommand::Kind::Wait;
        wait.seconds = framesSinceRecord_ * engine::Clock::kFixedStep;
        script->push_back(wait);
    }
    script->push_back(std::move(c));
    framesSinceRecord_ = 0;
}

bool PlaySession::ClickWhenReady(const std::string& window, const std::string& path, std::vector<PlayCommand>* script,
                                 int* frames) {
    constexpr int kMostFrames = 5 * 60;
    std::string error;
    // A window opening grows or fades in, and one closing over it lets taps through; a player taps
    // the button once a tap there reaches it.
    for (int waited = 0; !ButtonPoint(window, path, error); ++waited) {
        if (waited >= kMostFrames) {
            engine::Log::Error("autoplay: " + error);
            return false;
        }
        Step();
        ++framesSinceRecord_;
        if (frames) ++*frames;
    }
    if (!Click(window, path, error)) {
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

PlaySession::BotRun PlaySession::AutoplayLevel(double maxSeconds) {
    BotRun run;
    run.level = LevelMgr::Instance().Level();
    auto& windows = WindowMgr::Instance();
    const int most = static_cast<int>(maxSeconds / engine::Clock::kFixedStep);
    int frames = 0;
    auto click = [&](const char* window, const char* path) { return ClickWhenReady(window, path, &run.script, &frames); };
    auto step = [&] {
        Step();
        ++framesSinceRecord_;
        ++frames;
    };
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
        if (!click("MainWindow", kStartButton)) return run;
    }
    int cooldown = 0;
    bool boardSeen = false;
    while (frames < most) {
        // Once the start has settled, a level without a board cannot be played.
        boardSeen = boardSeen || !AnimalMgr::Instance().animalList.empty() || AnimalMgr::Instance().won;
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
        std::optional<glm::vec2> point = pick ? CellPoint(pick->index, pick->indexZ, error) : std::nullopt;
        if (pick && !point) {
            engine::Log::Error("autoplay: " + error);
            return run;
        }
        if (pick && ReachesBoard(*point)) {  // else a window or the scene change covers it: wait
            PlayCommand c;
            c.kind = PlayCommand::Kind::Tap;
            c.col = pick->index;
            c.row = pick->indexZ;
            if (!TapCell(c.col, c.row, error)) {
                engine::Log::Error("autoplay: " + error);
                return run;
            }
            Record(&run.script, c);
            ++frames;
            ++run.taps;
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
    expect.value = run.result == "stuck" ? "playing" : run.result;
    Record(&run.script, expect);  // after the steps that led to the result
    return run;
}

void PlaySession::CollectWin(std::vector<PlayCommand>* script) {
    if (!WindowMgr::Instance().IsOpen("SuccessWindow")) return;
    if (!ClickWhenReady("SuccessWindow", kNextButton, script, nullptr)) return;
    PlayCommand settle;
    settle.kind = PlayCommand::Kind::Settle;
    settle.seconds = kDefaultSettle;
    Settle(settle.seconds);
    Record(script, settle);
}
