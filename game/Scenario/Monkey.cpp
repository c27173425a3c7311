#include "Scenario/Monkey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Battle/AutoPlayer.h"
#include "Battle/BoardRules.h"
#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Data/JsonMgr.h"
#include "Frame/EnumInfo.h"
#include "Frame/NumberFormat.h"
#include "Frame/PrefKeys.h"
#include "Frame/TimeMgr.h"
#include "Logic/CurrencyMgr.h"
#include "UI/TapRouter.h"
#include "UI/UIRootTwoD.h"
#include "UI/WindowMgr.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Preferences.h"
#include "engine/UI.h"

namespace fs = std::filesystem;

namespace {

constexpr double kStep = engine::Clock::kFixedStep;
constexpr int kStuckCheckEvery = 6;        // steps between the checks that walk the windows
constexpr double kDeadBoardSeconds = 30;   // a board with nothing to tap must end by then
constexpr double kUncollectedSeconds = 30; // a won level must show its reward by then
constexpr int kStoreCheckEvery = 120;      // steps between store checks when nothing changed
constexpr int kIgnoredTaps = 20;           // taps on a free animal in a row that may do nothing

// Windows that frame the game rather than sit on it.
bool FrameWindow(const std::string& name) { return name == "TopWindow" || name == "BattleWindow"; }

// What a tap at a window pixel reaches: the top-most UI graphic (and its button, if it has one), or
// the board when no graphic is under it. The same order as the game's tap router.
struct TapTarget {
    bool ui = false;
    engine::Button* button = nullptr;
};
TapTarget TargetAt(glm::vec2 pixel) {
    engine::Image* hit = TapRouter::UiAt({pixel.x, engine::Camera::ScreenSize().y - pixel.y});
    if (!hit) return {};
    return {true, hit->gameObject().GetComponent<engine::Button>()};
}

void CollectButtons(engine::GameObject& o, std::vector<engine::Button*>& out) {
    if (!o.activeSelf()) return;
    if (auto* b = o.GetComponent<engine::Button>()) out.push_back(b);
    for (auto* c : o.Children()) CollectButtons(*c, out);
}

// The path of an object below a window's own object ("Root/BG/btnClose").
std::string PathBelow(const engine::GameObject& top, const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parent(); p && p != &top; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

int LastShippedLevel() {
    int last = 0;
    if (auto* json = JsonMgr::Current())
        for (auto& [n, layout] : json->levelDic) last = std::max(last, n);
    return last;
}

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WriteJson(const fs::path& file, const nlohmann::json& j) { std::ofstream(file) << engine::DumpJson(j) << "\n"; }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

uint64_t Mix(uint64_t x) {  // splitmix64: seeds of sessions that do not overlap
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Runs fn in a child process and gives its exit code (128 + the signal when it was killed).
template <typename F>
int InChild(F fn) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        int code = fn();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(code);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// The heart time a player holds: whole hearts in seconds of recovery, plus the part of the running
// countdown already done. Only meaningful below the most hearts.
double HeartSeconds(int hearts, double countdown) {
    return hearts * static_cast<double>(LevelMgr::HEARTRECOVERYTIME) - countdown;
}

}  // namespace

// Values ------------------------------------------------------------------------------------------

nlohmann::json OwnedValues::ToJson() const {
    return {{"level", level}, {"hearts", hearts}, {"gold", gold}, {"diamonds", diamonds}, {"stocks", stocks}};
}

OwnedValues OwnedValues::FromJson(const nlohmann::json& j) {
    OwnedValues v;
    v.level = j.value("level", 1);
    v.hearts = j.value("hearts", 0);
    v.gold = j.value("gold", 0.0);
    v.diamonds = j.value("diamonds", 0.0);
    if (j.contains("stocks")) v.stocks = j["stocks"].get<std::map<std::string, int>>();
    return v;
}

OwnedValues OwnedValues::Shown() {
    OwnedValues v;
    auto& level = LevelMgr::Instance();
    // A won level is the player's from the win on, while its board still shows behind the reward.
    v.level = level.Level() + (level.WinRecorded() ? 1 : 0);
    v.hearts = level.HeartNum();
    v.gold = CurrencyMgr::Instance().Gold();
    v.diamonds = CurrencyMgr::Instance().Diamond();
    if (WorldInfo* world = level.GetCurWorldInfo())
        for (auto& [type, info] : world->btnDic) v.stocks[enums::ToString(type)] = info->PropNum();
    return v;
}

std::optional<OwnedValues> OwnedValues::Stored(const fs::path& saveDir, std::string& error) {
    fs::path file = saveDir / GameBoot::kPrefsFile;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = file.string() + " is not there";
        return std::nullopt;
    }
    engine::Preferences store(file);
    if (!store.MovedAside().empty()) {
        error = file.string() + " could not be read and was moved to " + store.MovedAside().string();
        return std::nullopt;
    }
    if (!store.IsPersistent()) {
        error = file.string() + " could not be opened";
        return std::nullopt;
    }
    auto number = [&](std::string_view key) {
        return numfmt::ParseDouble(store.GetString(key, "0")).value_or(std::nan(""));
    };
    OwnedValues v;
    v.level = store.GetInt(LevelMgr::LEVEL, 1);
    v.hearts = store.GetInt(LevelMgr::HEARTNUM, 5);
    v.gold = number(CurrencyMgr::GOLD);
    v.diamonds = number(CurrencyMgr::DIAMOND);
    for (PropType t : {PropType::Magnet, PropType::Recover, PropType::Switch, PropType::Spring, PropType::Hint}) {
        std::string name = enums::ToString(t);
        v.stocks[name] = store.GetInt(prefkey::Of(name, prefkey::PropNum), 0);
    }
    return v;
}

std::string OwnedValues::Differences(const OwnedValues& want, const OwnedValues& got) {
    std::string out;
    auto add = [&](const std::string& what, const std::string& w, const std::string& g) {
        if (w == g) return;
        out += (out.empty() ? "" : ", ") + what + " " + g + " where " + w + " was shown";
    };
    auto num = [](double d) { return numfmt::Format0(d); };
    add("level", std::to_string(want.level), std::to_string(got.level));
    add("hearts", std::to_string(want.hearts), std::to_string(got.hearts));
    add("gold", num(want.gold), num(got.gold));
    add("diamonds", num(want.diamonds), num(got.diamonds));
    for (auto& [name, n] : want.stocks) {
        auto it = got.stocks.find(name);
        add(name + " stock", std::to_string(n), it == got.stocks.end() ? "none" : std::to_string(it->second));
    }
    return out;
}

// One session -------------------------------------------------------------------------------------

Monkey::Monkey(PlaySession& session, std::mt19937_64& rng, const MonkeyOptions& options, std::FILE* script,
               std::FILE* trace, fs::path saveDir)
    : s_(session), rng_(rng), o_(options), script_(script), trace_(trace), saveDir_(std::move(saveDir)) {}

// Each input is written before it is sent, so a crash inside it still leaves the script that led there.
void Monkey::Record(const PlayCommand& c) {
    if (!script_) return;
    std::fprintf(script_, "%s\n", c.Text().c_str());
    std::fflush(script_);
}

bool Monkey::Fail(const std::string& what) {
    if (result_.fault.empty()) result_.fault = what + " (at step " + std::to_string(frame_) + ")";
    if (script_) {
        std::fprintf(script_, "# the monkey stopped here: %s\n", result_.fault.c_str());
        std::fflush(script_);
    }
    return false;
}

std::vector<std::pair<int, int>> Monkey::TappableCells() const {
    std::vector<std::pair<int, int>> out;
    auto& animals = AnimalMgr::Instance();
    // The board behind the home screen is a picture; only a level's board is played. The first
    // levels are played in the start-up's main state, so the scene decides, not the game state.
    if (LevelMgr::Instance().sceneType != SceneType::Level) return out;
    if (animals.Columns() <= 0 || !engine::Camera::Main()) return out;
    for (auto* v : animals.animalList) {
        if (!v || !v->TakesTap()) continue;
        if (v->index < 0 || v->indexZ < 0 || v->index >= animals.Columns() || v->indexZ >= animals.Rows()) continue;
        std::string error;
        auto p = s_.CellPoint(v->index, v->indexZ, error);
        if (p && !TargetAt(*p).ui) out.emplace_back(v->index, v->indexZ);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Monkey::ReachableButtons() const {
    std::vector<std::pair<std::string, std::string>> out;
    auto& windows = WindowMgr::Instance();
    std::vector<std::string> open = windows.openList;
    for (auto& name : open) {
        BaseWindow* w = windows.GetWindow(name);
        if (!w || !w->gameObject().activeInHierarchy()) continue;
        std::vector<engine::Button*> buttons;
        CollectButtons(w->gameObject(), buttons);
        for (auto* b : buttons) {
            if (!b->interactable || !b->isActiveAndEnabled()) continue;
            std::string path = PathBelow(w->gameObject(), b->gameObject());
            if (path.find_first_of(" \t") != std::string::npos) continue;
            if (w->gameObject().Find(path) != &b->gameObject()) continue;  // a path that names another object
            std::string error;
            auto p = s_.ButtonPoint(name, path, error);
            if (!p || TargetAt(*p).button != b) continue;  // covered: a finger cannot reach it
            out.emplace_back(name, path);
        }
    }
    return out;
}

bool Monkey::WayOn() const {
    if (!s_.Quiet()) return true;
    if (!TappableCells().empty()) return true;
    return !ReachableButtons().empty();
}

bool Monkey::AfterStep() {
    ++frame_;
    ++result_.steps;
    OwnedValues shown = OwnedValues::Shown();
    if (shown.hearts < 0) return Fail("hearts went below zero: " + std::to_string(shown.hearts));
    if (shown.gold < 0) return Fail("gold went below zero: " + numfmt::Format0(shown.gold));
    if (shown.diamonds < 0) return Fail("diamonds went below zero: " + numfmt::Format0(shown.diamonds));
    for (auto& [name, n] : shown.stocks)
        if (n < 0) return Fail("the " + name + " stock went below zero: " + std::to_string(n));
    if (auto broken = BoardFaults(); !broken.empty()) return Fail("the board breaks its rules: " + broken.front());
    if (trace_) {
        // The values committed at the end of this step (the store commits every frame's changes).
        nlohmann::json line = shown.ToJson();
        line["step"] = frame_;
        line["time"] = TimeMgr::GetTimeStamp(true);
        line["countdown"] = LevelMgr::Instance().curRecoveryTime();
        line["maxHearts"] = LevelMgr::Instance().maxHeartNum;
        std::fprintf(trace_, "%s\n", engine::DumpJson(line).c_str());
        std::fflush(trace_);
    }

    // Levels played: a win, a loss, or leaving a level before either.
    auto& level = LevelMgr::Instance();
    auto& windows = WindowMgr::Instance();
    bool inLevel = level.sceneType == SceneType::Level;
    bool won = AnimalMgr::Instance().won;
    bool failed = windows.IsOpen("FailWindow");
    if (won && !sawWon_) ++result_.won, ++result_.levels;
    if (failed && !sawFailed_) ++result_.failed, ++result_.levels;
    if (inLevel && !inLevel_) decided_ = false;
    if ((won && !sawWon_) || (failed && !sawFailed_)) decided_ = true;
    if ((!won && sawWon_) || (!failed && sawFailed_ && !won)) decided_ = false;  // a new board
    if (!inLevel && inLevel_ && !decided_) ++result_.left, ++result_.levels;
    sawWon_ = won;
    sawFailed_ = failed;
    inLevel_ = inLevel;

    // The save: the store on disk holds what is shown, checked when a value changes and now and then.
    if (!saveDir_.empty() && (!(shown == lastChecked_) || frame_ - lastStoreCheck_ >= kStoreCheckEvery)) {
        lastStoreCheck_ = frame_;
        lastChecked_ = shown;
        std::string error;
        auto stored = OwnedValues::Stored(saveDir_, error);
        if (!stored) return Fail("the store does not open: " + error);
        if (!(*stored == shown)) return Fail("the store does not hold the values shown: " + OwnedValues::Differences(shown, *stored));
    }

    if (frame_ % kStuckCheckEvery != 0) return true;
    noWayFrames_ = WayOn() ? 0 : noWayFrames_ + kStuckCheckEvery;
    auto describe = [&] {
        std::string open;
        for (auto& w : windows.openList) open += (open.empty() ? "" : ",") + w;
        return std::string(" (level ") + std::to_string(level.Level()) + ", scene " + enums::ToString(level.sceneType) +
               ", open windows [" + open + "], result " + PlaySession::Result() + ")";
    };
    if (noWayFrames_ * kStep >= o_.stuckSeconds)
        return Fail("stuck: for " + numfmt::Format0(o_.stuckSeconds) +
                    " s no button of an open window takes a tap, no animal can be tapped and nothing moves" + describe());

    // A board still being played where nothing can be tapped and nothing moves must end in a loss.
    auto& animals = AnimalMgr::Instance();
    bool alive = std::any_of(animals.animalList.begin(), animals.animalList.end(),
                             [](AnimalView* v) { return v && v->carType == CarType::Car && v->animalState() != AnimalState::Out; });
    bool onlyFrames = std::all_of(windows.openList.begin(), windows.openList.end(), FrameWindow);
    bool dead = inLevel && !won && !failed && alive && onlyFrames && s_.Quiet() && TappableCells().empty();
    deadBoardFrames_ = dead ? deadBoardFrames_ + kStuckCheckEvery : 0;
    if (deadBoardFrames_ * kStep >= kDeadBoardSeconds)
        return Fail("dead board: nothing can be tapped, nothing moves, and the level is neither won nor lost after " +
                    numfmt::Format0(kDeadBoardSeconds) + " s" + describe());
    bool uncollected = inLevel && won && !windows.IsOpen("SuccessWindow") && !windows.IsOpen("ChangeMaskWindow");
    uncollectedFrames_ = uncollected ? uncollectedFrames_ + kStuckCheckEvery : 0;
    if (uncollectedFrames_ * kStep >= kUncollectedSeconds)
        return Fail("a won level shows no reward and does not move on after " + numfmt::Format0(kUncollectedSeconds) +
                    " s" + describe());
    return true;
}

bool Monkey::Wait(int frames) {
    PlayCommand wait;
    wait.kind = PlayCommand::Kind::Wait;
    wait.seconds = frames * kStep;
    Record(wait);
    for (int i = 0; i < frames; ++i) {
        s_.Step();
        if (!AfterStep()) return false;
    }
    return true;
}

bool Monkey::Act() {
    ++result_.actions;
    auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_)); };
    auto& animals = AnimalMgr::Instance();
    auto cells = TappableCells();
    bool board = LevelMgr::Instance().sceneType == SceneType::Level && animals.Columns() > 0 && animals.Rows() > 0 &&
                 engine::Camera::Main();
    // Weights of the inputs: while animals can be tapped mostly them, as a player would, else mostly
    // the buttons of the windows on screen.
    // Half of the animal taps are the ones the bot would choose, so levels are also won.
    enum { kAnimal, kCell, kCanvas, kButton, kEscape, kWait };
    bool free = !cells.empty();
    int weights[] = {free ? 60 : 0, board ? 5 : 0, free ? 4 : 8, free ? 4 : 55, free ? 1 : 4, free ? 26 : 25};
    int sum = 0;
    for (int w : weights) sum += w;
    int roll = pick(sum), kind = 0;
    while (roll >= weights[kind]) roll -= weights[kind++];
    PlayCommand c;
    std::string error;
    switch (kind) {
        case kAnimal: {
            auto [col, row] = cells[pick(static_cast<int>(cells.size()))];
            if (AnimalView* best = pick(2) == 0 ? AutoPlayer::Choose() : nullptr;
                best && std::find(cells.begin(), cells.end(), std::make_pair(best->index, best->indexZ)) != cells.end()) {
                col = best->index;
                row = best->indexZ;
            }
            c.kind = PlayCommand::Kind::Tap;
            c.col = col;
            c.row = row;
            break;
        }
        case kCell:
            c.kind = PlayCommand::Kind::Tap;
            c.col = pick(animals.Columns());
            c.row = pick(animals.Rows());
            break;
        case kCanvas:
            c.kind = PlayCommand::Kind::TapAt;
            c.x = pick(static_cast<int>(engine::UiHit::kReferenceWidth) + 1);
            c.y = pick(static_cast<int>(engine::UiHit::kReferenceHeight) + 1);
            break;
        case kButton: {
            auto buttons = ReachableButtons();
            if (buttons.empty()) {
                kind = kWait;
                break;
            }
            auto& [window, path] = buttons[pick(static_cast<int>(buttons.size()))];
            c.kind = PlayCommand::Kind::Click;
            c.window = window;
            c.path = path;
            break;
        }
        case kEscape:
            c.kind = PlayCommand::Kind::Key;
            c.key = "Escape";
            break;
        default: break;
    }
    if (kind == kWait) {
        static constexpr int kWaits[] = {1, 2, 3, 5, 8, 12, 20, 30, 60, 120};
        return Wait(kWaits[pick(static_cast<int>(std::size(kWaits)))]);
    }
    Record(c);
    bool sent = true;
    switch (c.kind) {
        case PlayCommand::Kind::Tap: sent = s_.TapCell(c.col, c.row, error); break;
        case PlayCommand::Kind::TapAt: s_.TapAt(c.x, c.y); break;
        case PlayCommand::Kind::Click: sent = s_.Click(c.window, c.path, error); break;
        case PlayCommand::Kind::Key: s_.PressKey(c.key); break;
        default: break;
    }
    if (!sent) return Fail("the monkey's own input could not be sent: " + error);
    if (kind == kAnimal) {
        // An animal with a way out and a free slot to go to walks when tapped.
        AnimalView* v = AnimalMgr::Instance().At(c.col, c.row);
        bool room = LevelMgr::Instance().BlockFullCheck() != nullptr;
        // While a booster waits for its animal (its tip is open) the tap picks for the booster instead.
        bool picking = WindowMgr::Instance().IsOpen("PropTipWindow");
        if (v && room && !picking && v->TakesTap() && ++ignoredTaps_ >= kIgnoredTaps)
            return Fail("taps on an animal with a way out and a free slot do nothing (" + std::to_string(kIgnoredTaps) +
                        " taps in a row, the last on cell " + std::to_string(c.col) + " " + std::to_string(c.row) + ")");
        if (!v || picking || !v->TakesTap()) ignoredTaps_ = 0;
    }
    return AfterStep();
}

MonkeySessionResult Monkey::Play(int levels, int64_t maxSteps) {
    while (result_.levels < levels && frame_ < maxSteps)
        if (!Act() && o_.stopAtFault) break;
    return result_;
}

// The run --------------------------------------------------------------------------------------------

namespace {

nlohmann::json ResultJson(const MonkeySessionResult& r) {
    return {{"levels", r.levels}, {"won", r.won}, {"failed", r.failed}, {"left", r.left},
            {"actions", r.actions}, {"steps", r.steps}, {"fault", r.fault}};
}

int64_t SessionSteps(const MonkeyOptions& o, int levels) {
    return o.maxSteps > 0 ? o.maxSteps : static_cast<int64_t>(levels) * 240 * 60;
}

std::string ReplayCommand(const fs::path& script, int level, uint64_t seed, bool skipGuides) {
    return "munchlane-sim --play --save-dir \"$(mktemp -d)\" --level " + std::to_string(level) + " --seed " +
           std::to_string(seed) + (skipGuides ? " --skip-guides" : "") + " --script " + script.string();
}

}  // namespace

// A session of the run: its seed, the level it starts from, its folder and the replay header of its script.
struct Monkey::SessionPlan {
    int index = 0;
    uint64_t seed = 0;
    int level = 1;
    bool skipGuides = false;
    int levels = 0;  // to play in this session
    fs::path dir, scriptFile;
    std::string header;
    PlayOptions play;
};

namespace {

// The number of shipped levels, from a boot of its own; 0 when the game does not boot on the content.
int ShippedLevelCount(const MonkeyOptions& o) {
    fs::path probe = o.workDir / "levels.json";
    InChild([&] {
        PlayOptions po;
        po.content = o.content;
        po.fresh = true;
        std::string error;
        auto s = PlaySession::Boot(po, error);
        if (!s) return 2;
        WriteJson(probe, {{"last", LastShippedLevel()}});
        return 0;
    });
    auto j = ReadJson(probe);
    return j ? j->value("last", 0) : 0;
}

// Sessions follow one another on one clock: each starts where the process before it stopped.
void FollowClock(std::optional<int64_t>& clockAt, const std::optional<nlohmann::json>& written) {
    if (clockAt && written && (*written)["clockEnd"].is_number_integer())
        clockAt = std::max(*clockAt, (*written)["clockEnd"].get<int64_t>());
}

// What went wrong in a session's process, from its exit code and result; empty when nothing did.
std::string SessionFault(int code, const std::optional<nlohmann::json>& result) {
    std::string fault;
    if (code != 0 && result) fault = result->value("fault", "");
    if (code != 0 && fault.empty())
        fault = code > 128 ? "the game died of signal " + std::to_string(code - 128)
                           : "the game exited with code " + std::to_string(code) + " (a sanitizer report is above)";
    return fault;
}

void AddUp(MonkeySessionResult& total, const nlohmann::json& result) {
    total.levels += result.value("levels", 0);
    total.won += result.value("won", 0);
    total.failed += result.value("failed", 0);
    total.left += result.value("left", 0);
    total.actions += result.value("actions", 0);
    total.steps += result.value("steps", int64_t{0});
}

void PrintSession(int index, uint64_t seed, int level, const std::optional<nlohmann::json>& result) {
    auto count = [&](const char* key) { return result ? result->value(key, 0) : 0; };
    std::printf("monkey: session %d (seed %llu, from level %d): %d levels (%d won, %d lost, %d left), %d inputs\n", index,
                static_cast<unsigned long long>(seed), level, count("levels"), count("won"), count("failed"),
                count("left"), count("actions"));
}

}  // namespace

Monkey::SessionPlan Monkey::PlanSession(const MonkeyOptions& o, int index, int lastLevel, int levelsLeft,
                                        std::optional<int64_t> clockAt) {
    SessionPlan p;
    p.index = index;
    p.seed = Mix(o.seed * 1000003ull + static_cast<uint64_t>(index));
    std::mt19937_64 pickRng(p.seed);
    p.level = std::uniform_int_distribution<int>(1, lastLevel)(pickRng);
    p.skipGuides = pickRng() % 4 == 0;
    p.levels = std::min(o.levelsPerSession, levelsLeft);
    p.dir = o.workDir / ("session-" + std::to_string(p.seed));
    std::error_code ec;
    fs::remove_all(p.dir, ec);
    fs::create_directories(p.dir / "save", ec);
    p.scriptFile = p.dir / "script.txt";
    p.header = "# munchlane monkey, run seed " + std::to_string(o.seed) + ", session " + std::to_string(index) +
               " (seed " + std::to_string(p.seed) + ")\n# replay: " +
               ReplayCommand(p.scriptFile, p.level, p.seed, p.skipGuides) + "\n";
    p.play.content = o.content;
    p.play.saveDir = p.dir / "save";
    p.play.level = p.level;
    p.play.seed = p.seed;
    p.play.skipGuides = p.skipGuides;
    p.play.clockStart = clockAt;
    return p;
}

int Monkey::PlayPlannedSession(const MonkeyOptions& o, const SessionPlan& p) {
    return InChild([&] {
        std::FILE* script = std::fopen(p.scriptFile.c_str(), "w");
        if (!script) return 2;
        std::fputs(p.header.c_str(), script);
        std::fflush(script);
        std::string error;
        auto session = PlaySession::Boot(p.play, error);
        if (!session) {
            std::fprintf(stderr, "monkey: %s\n", error.c_str());
            return 2;
        }
        std::mt19937_64 rng(p.seed);
        Monkey m(*session, rng, o, script, nullptr, *p.play.saveDir);
        MonkeySessionResult r = m.Play(p.levels, SessionSteps(o, p.levels));
        nlohmann::json out = ResultJson(r);
        out["shown"] = OwnedValues::Shown().ToJson();
        out["countdown"] = LevelMgr::Instance().curRecoveryTime();
        out["time"] = TimeMgr::GetTimeStamp(true);
        out["clockStart"] = p.play.clockStart ? nlohmann::json(*p.play.clockStart) : nlohmann::json();
        out["clockEnd"] = engine::WallClock::NowMicros();
        session.reset();  // quits as a player closing the game does
        WriteJson(p.dir / "result.json", out);
        std::fclose(script);
        return r.fault.empty() ? 0 : 1;
    });
}

std::string Monkey::CheckReload(const MonkeyOptions& o, const SessionPlan& p, const nlohmann::json& result,
                                std::optional<int64_t>& clockAt) {
    // A boot from the save the session left must show the values it showed last.
    OwnedValues want = OwnedValues::FromJson(result["shown"]);
    double countdown = result.value("countdown", 0.0);
    int64_t quitAt = result.value("time", int64_t{0});
    fs::path check = p.dir / "reload.json";
    int reload = InChild([&] {
        PlayOptions again;
        again.content = o.content;
        again.saveDir = *p.play.saveDir;
        again.seed = p.seed;
        again.clockStart = clockAt;
        std::string error;
        auto s = PlaySession::Boot(again, error);
        if (!s) return 2;
        OwnedValues got = OwnedValues::Shown();
        // Hearts recovered while the game was closed are the game's due, not a loss.
        int64_t closed = TimeMgr::GetTimeStamp(true) - quitAt;
        if (got.hearts == want.hearts + 1 && countdown > 0 && countdown <= closed + 1) got.hearts = want.hearts;
        std::string diff = OwnedValues::Differences(want, got);
        WriteJson(check, {{"diff", diff}, {"clockEnd", engine::WallClock::NowMicros()}});
        return diff.empty() ? 0 : 1;
    });
    auto j = ReadJson(check);
    FollowClock(clockAt, j);
    if (reload == 0) return "";
    return "the save does not reload to the values last shown: " +
           (j ? j->value("diff", "") : "the boot from it failed with code " + std::to_string(reload));
}

void Monkey::PrintFault(const MonkeyOptions& o, const SessionPlan& p, const std::string& fault) {
    std::printf("monkey: FAULT in session %d of run seed %llu (session seed %llu, level %d): %s\n", p.index,
                static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(p.seed), p.level, fault.c_str());
    std::printf("monkey: reproduce with: %s\n", ReplayCommand(p.scriptFile, p.level, p.seed, p.skipGuides).c_str());
    std::printf("monkey: the script:\n%s", ReadText(p.scriptFile).c_str());
    std::fflush(stdout);
}

int Monkey::Run(const MonkeyOptions& o) {
    std::error_code ec;
    fs::create_directories(o.workDir, ec);
    int last = o.lastLevel > 0 ? o.lastLevel : ShippedLevelCount(o);
    if (last <= 0) {
        std::fprintf(stderr, "monkey: the game does not boot on this content\n");
        return 2;
    }
    std::optional<int64_t> clockAt = o.clockStart;
    MonkeySessionResult total;
    int sessions = 0;
    int faults = 0;
    for (int index = 0; total.levels < o.levels; ++index) {
        SessionPlan plan = PlanSession(o, index, last, o.levels - total.levels, clockAt);
        int code = PlayPlannedSession(o, plan);
        auto result = ReadJson(plan.dir / "result.json");
        FollowClock(clockAt, result);
        std::string fault = SessionFault(code, result);
        if (fault.empty() && result) fault = CheckReload(o, plan, *result, clockAt);
        ++sessions;
        if (result) AddUp(total, *result);
        if (!fault.empty()) {
            PrintFault(o, plan, fault);
            if (++faults >= o.maxFaults) break;
            continue;  // the session's folder stays for a look
        }
        if (!o.quiet) PrintSession(index, plan.seed, plan.level, result);
        if (result && result->value("levels", 0) == 0 && result->value("steps", int64_t{0}) == 0) {
            std::printf("monkey: session %d played nothing\n", index);
            return 1;
        }
        if (!o.keep) fs::remove_all(plan.dir, ec);
        // A session whose budget ran out before its levels were played still counts its levels; a run
        // that never gets anywhere ends.
        if (sessions > 4 * o.levels + 10) break;
    }
    std::printf("monkey: run seed %llu: %d levels played (%d won, %d lost, %d left) in %d sessions, %d inputs, %lld steps; %d fault%s\n",
                static_cast<unsigned long long>(o.seed), total.levels, total.won, total.failed, total.left, sessions,
                total.actions, static_cast<long long>(total.steps), faults, faults == 1 ? "" : "s");
    return faults == 0 ? 0 : 1;
}

int Monkey::RunInPlace(const MonkeyOptions& options, const fs::path& saveDir, std::FILE* trace, std::optional<int> level) {
    // A session that is to be killed plays on past a failed check: its store is what is looked at.
    MonkeyOptions o = options;
    o.stopAtFault = false;
    PlayOptions po;
    po.content = o.content;
    po.saveDir = saveDir;
    po.level = level;
    po.seed = o.seed;
    po.clockStart = o.clockStart;
    std::string error;
    auto session = PlaySession::Boot(po, error);
    if (!session) {
        std::fprintf(stderr, "monkey: %s\n", error.c_str());
        return 2;
    }
    std::mt19937_64 rng(o.seed);
    Monkey m(*session, rng, o, nullptr, trace, saveDir);
    MonkeySessionResult r = m.Play(o.levels, SessionSteps(o, o.levels));
    if (!r.fault.empty()) std::printf("monkey: FAULT (seed %llu): %s\n", static_cast<unsigned long long>(o.seed), r.fault.c_str());
    else
        std::printf("monkey: %d levels played (%d won, %d lost, %d left), %d inputs, %lld steps; no fault\n", r.levels,
                    r.won, r.failed, r.left, r.actions, static_cast<long long>(r.steps));
    return r.fault.empty() ? 0 : 1;
}

int Monkey::VerifyKilled(const fs::path& saveDir, const fs::path& trace, const fs::path& reference,
                         const std::vector<fs::path>& content) {
    // The last whole line of the trace: the values committed at the end of the last step it reports.
    std::ifstream in(trace);
    std::vector<nlohmann::json> lines;
    for (std::string raw; std::getline(in, raw);) {
        if (raw.empty() || raw.back() != '}') continue;  // cut short by the kill
        try {
            lines.push_back(nlohmann::json::parse(raw));
        } catch (const std::exception&) {
        }
    }
    std::error_code ec;
    bool storeThere = fs::exists(saveDir / GameBoot::kPrefsFile, ec);
    if (lines.empty() && !storeThere) {
        std::printf("kill: killed before the first step; nothing to keep\n");
        return 0;
    }
    std::string error;
    auto stored = OwnedValues::Stored(saveDir, error);
    if (!stored) {
        std::printf("kill: LOSS: the store does not open after the kill: %s\n", error.c_str());
        return 1;
    }
    if (lines.empty()) {
        std::printf("kill: killed before the first step; the store opens\n");
        return 0;
    }
    const nlohmann::json& last = lines.back();
    int64_t step = last.value("step", int64_t{0});
    OwnedValues want = OwnedValues::FromJson(last);
    if (!(*stored == want)) {
        // The kill may fall after a step's commit and before its line is written: then the store holds
        // the next step of the same run, which the uncut run of the same seed and save shows.
        std::optional<OwnedValues> next;
        std::ifstream ref(reference);
        for (std::string raw; std::getline(ref, raw);) {
            try {
                auto j = nlohmann::json::parse(raw);
                if (j.value("step", int64_t{0}) == step + 1) next = OwnedValues::FromJson(j);
            } catch (const std::exception&) {
            }
        }
        if (!next || !(*next == *stored)) {
            std::printf("kill: LOSS: after step %lld the store does not hold the values committed: %s\n",
                        static_cast<long long>(step), OwnedValues::Differences(want, *stored).c_str());
            return 1;
        }
        std::printf("kill: the kill fell between the commit of step %lld and its line; the store holds that step\n",
                    static_cast<long long>(step + 1));
    }
    // Hearts: a boot from the store may add what recovered since the last line, never more.
    int maxHearts = last.value("maxHearts", 5);
    int hearts = last.value("hearts", 0);
    double countdown = last.value("countdown", 0.0);
    int64_t at = last.value("time", int64_t{0});
    fs::path out = saveDir.parent_path() / "kill-boot.json";
    int code = InChild([&] {
        PlayOptions po;
        po.content = content;
        po.saveDir = saveDir;
        // The boot comes at the moment of the last line, as the killed game's clock stood: what
        // recovered since is only what that game had already counted.
        po.clockStart = at * 1000000;
        std::string err;
        auto s = PlaySession::Boot(po, err);
        if (!s) return 2;
        WriteJson(out, {{"hearts", LevelMgr::Instance().HeartNum()},
                        {"countdown", LevelMgr::Instance().curRecoveryTime()},
                        {"time", TimeMgr::GetTimeStamp(true)}});
        return 0;
    });
    auto boot = ReadJson(out);
    if (code != 0 || !boot) {
        std::printf("kill: LOSS: the game does not boot from the store after the kill (code %d)\n", code);
        return 1;
    }
    if (hearts < maxHearts) {
        int h2 = boot->value("hearts", 0);
        double c2 = boot->value("countdown", 0.0);
        // A headless session's wall clock runs with its play, so it may stand ahead of the boot's;
        // a clock behind the stamp grants nothing.
        double elapsed = std::max(0.0, static_cast<double>(boot->value("time", int64_t{0}) - at));
        double before = HeartSeconds(hearts, countdown);
        double after = h2 >= maxHearts ? HeartSeconds(maxHearts, 0) : HeartSeconds(h2, c2);
        if (after > before + elapsed + 2) {
            std::printf("kill: HEARTS COUNTED TWICE: the last line had %d hearts and %.0f s to the next; %lld s later the "
                        "boot shows %d hearts and %.0f s, %.0f s of recovery more than passed\n",
                        hearts, countdown, static_cast<long long>(elapsed), h2, c2, after - before - elapsed);
            return 1;
        }
    }
    std::printf("kill: after step %lld the store holds every value and the hearts add up\n", static_cast<long long>(step));
    return 0;
}
