/*
 * Runs a whole game under the control of a script or test. Boot checks the given files, makes the
 * engine, prepares the save and loads the first scene; after that, taps and keys are queued as
 * input events and Step lets the game read them. Taps go through the same input path as a
 * player's, so places on the board, canvas or buttons are first turned into window pixels counted
 * from the top left. Operations that can fail return an empty or false result and put the reason
 * in the error text. Quiet and Settle tell when the board has come to rest.
 */
#include "Boot/PlaySession.h"

#include <fstream>
#include <sstream>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Boot/GameBoot.h"
#include "Data/GameTypes.h"
#include "Frame/EnumInfo.h"
#include "Frame/LocalDate.h"
#include "Logic/CurrencyMgr.h"
#include "Park/CameraMgr.h"
#include "Park/ParkRandom.h"
#include "Frame/LocalSave.h"
#include "SDK/Internal/SDKBundleSettings.h"
#include "SDK/Services/AdNetwork.h"
#include "UI/TapRouter.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/SignWindow.h"
#include "UI/Windows/SuccessWindow.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Random.h"
#include "engine/UI.h"

namespace fs = std::filesystem;

namespace {

// Reads a file whole; nothing when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& file) {
    // Binary, so line ends reach the parser as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The resource paths of the layouts given with the options: a level list naming only the one layout
// file. They are served from memory, so nothing is written and nothing is left behind however the run
// ends.
constexpr const char* kGivenList = "Json/JsonSettings";
// Serves both as the resource path of the layout text and as the single entry of the list text, so
// the two always agree.
constexpr const char* kGivenLayouts = "Json/Scenario";

// A mouse reports whole pixels.
glm::vec2 WholePixel(glm::vec2 p) { return glm::floor(p + 0.5f); }

// What a tap on that graphic lands on, for a message: its window (a mask counts as its window's),
// else the object.
std::string Owner(const engine::Image* hit) {
    // Climbs from the image towards the root, so the nearest enclosing window gives the name.
    for (const engine::GameObject* o = &hit->gameObject(); o; o = o->parent())
        if (auto* w = o->GetComponent<BaseWindow>()) return std::string(w->WindowName());
    // Only reached when no parent is a window; a mask is then recognised by comparing its object
    // with each window's own.
    for (auto& [name, ref] : WindowMgr::Instance().allList)
        if (BaseWindow* w = ref.get(); w && w->mask && w->mask->ItemGO == &hit->gameObject())
            return "the mask of " + name;
    return hit->gameObject().name();
}

// The states in which an animal is still travelling. Quiet depends on this list, so a new
// travelling state has to be added here or Settle will stop too early.
bool Moving(const AnimalView* v) {
    return v->animalState() == AnimalState::Move || v->animalState() == AnimalState::MagnetMove ||
           v->animalState() == AnimalState::Fly ||
           v->animalState() == AnimalState::BackMove || v->animalState() == AnimalState::Out;
}

}  // namespace

// The order matters: files are checked before an engine exists, and seeds and save values are set
// before the scene loads, because the managers read them as they start. On failure it returns
// nullptr with error filled in.
std::unique_ptr<PlaySession> PlaySession::Boot(const PlayOptions& options, std::string& error,
                                               std::unique_ptr<engine::Renderer> renderer, bool openAudio) {
    // Made before anything else, as its constructor enters the scope in which this session's
    // managers live.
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
        // The text is kept, not the parsed value, because the resources serve it as text.
        layoutText = std::move(*text);
    }
    std::optional<std::vector<std::string>> adOutcomes;
    if (options.adsScript) {
        auto text = ReadFile(*options.adsScript);
        if (!text) {
            error = options.adsScript->string() + ":0: cannot be read";
            return nullptr;
        }
        adOutcomes = QuibGames::Bundles::Services::AdNetwork::ParseScript(*text, options.adsScript->string(), error);
        if (!adOutcomes) return nullptr;
    }
    // Handed over only after both files have passed, so an unreadable layout or script leaves no
    // override behind.
    if (adOutcomes) QuibGames::Bundles::Internal::SDKBundleSettings::SetAdScriptOverride(std::move(adOutcomes));
    for (auto& c : options.content) boot.contentRoots.push_back(c);
    // The given folders come first and win over the shipped one. With none given the list stays
    // empty, and MakeEngine puts in the shipped content itself.
    if (!boot.contentRoots.empty()) boot.contentRoots.push_back(GameBoot::ShippedContent());
    // fresh wins over saveDir: the store then stays in memory and the folder is not touched.
    if (options.saveDir && !options.fresh) boot.saveDir = *options.saveDir;
    boot.saveReadOnly = options.saveReadOnly;
    // Must be read before the next line moves the renderer away, after which the pointer is null
    // in any case.
    const bool headless = !renderer;
    boot.renderer = std::move(renderer);
    boot.openAudio = openAudio;
    s->engine_ = GameBoot::MakeEngine(std::move(boot));
    // Needs the engine, which owns the resources, and must come before Start, when the launcher
    // loads the layouts.
    if (layoutText) {
        s->engine_->resources().AddText(kGivenList, std::string("[\"") + kGivenLayouts + "\"]\n");
        s->engine_->resources().AddText(kGivenLayouts, std::move(*layoutText));
    }
    // The date then follows the engine's clock, so it advances with the steps taken and not with
    // real time. A run with a window and no clockStart keeps the real clock.
    if (headless || options.clockStart)
        s->wallClock_ = std::make_unique<engine::ScopedWallClockFollowing>(
            s->engine_->clock(), options.clockStart.value_or(engine::WallClock::NowMicros()));
    s->errors_ = std::make_shared<ErrorSink>();
    // Added before the scene loads, so messages from start-up reach it too.
    engine::Log::AddSink(s->errors_);
    // The park draws from a generator of its own, so both are seeded for a run to repeat.
    if (options.seed) {
        engine::Random::Seed(*options.seed);
        ParkRandom::Seed(*options.seed);
    }
    // These overwrite what the save holds. They come before Start so that the managers find them
    // when they initialise.
    if (options.level) LocalSave::SetInt(LevelMgr::LEVEL, *options.level);
    if (options.diamonds) LocalSave::SetString(CurrencyMgr::DIAMOND, std::to_string(*options.diamonds));
    if (options.skipGuides) {
        std::string all;
        // Builds the names joined as "A,B,", with a comma after the last too. It counts from 0 up
        // to Slot, so a guide type placed after Slot would not be skipped.
        for (int t = 0; t <= static_cast<int>(GuideAnimType::Slot); ++t)
            all += enums::ToString(static_cast<GuideAnimType>(t)) + ",";
        LocalSave::SetString(LevelMgr::FINISHGUIDE, all);
        // The calendar's first-visit opening is a prompt of the same kind: today's counts as shown.
        LocalSave::SetString(SignWindow::AUTO_OPEN_DAY, LocalDate::Today().MidnightText());
    }
    if (!GameBoot::Start(*s->engine_)) {
        error = "the first scene could not be loaded";
        return nullptr;
    }
    // The launcher starts the game in the first frame, so the caller receives a session whose
    // managers are already running.
    s->Step();
    return s;
}

PlaySession::PlaySession() : state_(std::make_unique<engine::EnteredScope>()) {}

PlaySession::~PlaySession() {
    // Null when Boot gave up before making the engine. Quit comes first, while the scene and
    // managers are still there to handle it.
    if (engine_) engine_->Quit();
    wallClock_.reset();  // it reads the engine's clock
    engine::WallClock::ResetShift();  // a scripted move of the date ends with the session
    // The scene goes first (its behaviours may still tell the managers they leave), then the
    // managers, newest first, the bus last.
    engine_.reset();
    state_.reset();
    // Removed last, so messages logged during the teardown still reach it.
    if (errors_) engine::Log::RemoveSink(errors_);
}

// Where a finger goes ----------------------------------------------------------------------------

std::optional<glm::vec2> PlaySession::CellPoint(int col, int row, std::string& error) const {
    // Turns a cell into a pixel through the board's camera. Columns and rows count from 0 and must
    // not be negative; the upper ends are checked here.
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
    // The camera counts y from the bottom, the pointer from the top: on a screen 1334 high, y =
    // 1000 becomes 334.
    return WholePixel({screen.x, engine::Camera::ScreenSize().y - screen.y});
}

glm::vec2 PlaySession::CanvasPoint(double x, double y) {
    // From the bottom left of the reference canvas, which sits centred in the window.
    const glm::vec2 reference = engine::UiHit::ReferenceSize(engine::Camera::ScreenSize());
    // Moves the origin from the bottom left to the centre. With a reference of 750 x 1334, the
    // point (375, 667) becomes (0, 0).
    glm::vec2 canvas(static_cast<float>(x) - reference.x / 2, static_cast<float>(y) - reference.y / 2);
    glm::vec2 screen = engine::UiHit::CanvasToScreen(canvas);
    return WholePixel({screen.x, engine::Camera::ScreenSize().y - screen.y});
}

// Finds a button by window and path and returns it only if it takes taps now. Being covered by
// something else is not checked here; ButtonPoint does that.
engine::Button* PlaySession::OpenButton(const std::string& window, const std::string& path, std::string& error) {
    if (window == kParkUi) {
        // The park's own UI: the bubbles (named after their buildings) and the price panel ("UnlockUI").
        engine::GameObject* layer = CameraMgr::Instance().WorldUiLayer();
        engine::GameObject* o = layer ? layer->Find(path) : nullptr;
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            error = "the park's UI has no button at " + path;
            return nullptr;
        }
        if (!button->interactable || !button->isActiveAndEnabled()) {
            error = "the park's " + path + " does not take taps now";
            return nullptr;
        }
        return button;
    }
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
    // A window's button is asked through TakesTaps, a park button through its own flags above.
    if (!button->TakesTaps()) {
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
    // x and y are the lower left corner from the canvas centre, z and w the width and height.
    glm::vec4 r = rect->CanvasRect();
    const glm::vec2 reference = engine::UiHit::ReferenceSize(engine::Camera::ScreenSize());
    // Adding half the reference undoes the subtraction in CanvasPoint. With a reference of 750 x
    // 1334, a rectangle (-50, 100, 100, 40) has its middle at (0, 120), is passed as (375, 787),
    // and becomes (0, 120) again.
    glm::vec2 p = CanvasPoint(r.x + r.z / 2 + reference.x / 2, r.y + r.w / 2 + reference.y / 2);
    // The tap must reach this button, as TapRouter will decide it in the step that reads it.
    engine::Image* hit = TapRouter::UiAt({p.x, engine::Camera::ScreenSize().y - p.y});
    // The button is looked for on the hit image's own object, not on its parents.
    if (!hit || hit->gameObject().GetComponent<engine::Button>() != button) {
        error = window + " " + path + (hit ? " is covered by " + Owner(hit) : " takes no taps at its middle");
        return std::nullopt;
    }
    return p;
}

// Input and time ----------------------------------------------------------------------------------

void PlaySession::Press(const glm::vec2& pixel) {
    // Down and Up are queued together, so the next step reads a whole tap.
    engine_->input().Push(engine::PointerEvent{0, engine::PointerPhase::Down, pixel});
    engine_->input().Push(engine::PointerEvent{0, engine::PointerPhase::Up, pixel});
}

// Queues one phase and takes no step, so a caller can spread a drag over several frames.
void PlaySession::Pointer(engine::PointerPhase phase, const glm::vec2& pixel) {
    engine_->input().Push(engine::PointerEvent{0, phase, pixel});
}

void PlaySession::Wheel(const glm::vec2& pixel, float steps) { engine_->input().Push(engine::WheelEvent{pixel, steps}); }

void PlaySession::Key(const std::string& name) {
    engine_->input().Push(engine::KeyEvent{name, true});
    engine_->input().Push(engine::KeyEvent{name, false});
}

// When the cell has no point, nothing is queued and no frame passes.
bool PlaySession::TapCell(int col, int row, std::string& error) {
    auto p = CellPoint(col, row, error);
    if (!p) return false;
    Press(*p);
    Step();
    return true;
}

// Takes canvas coordinates from the bottom left and taps whatever is there, without checking for a
// button.
void PlaySession::TapAt(double x, double y) {
    Press(CanvasPoint(x, y));
    Step();
}

bool PlaySession::Click(const std::string& window, const std::string& path, std::string& error) {
    auto p = ButtonPoint(window, path, error);
    if (!p) return false;
    Press(*p);
    Step();
    return true;
}

void PlaySession::PressKey(const std::string& key) {
    Key(key);
    Step();
}

// True when nothing that moves the board on is still running. Each check covers a wait the others
// miss: animals, the win and fail delays, food on its way, tweens, and the window that covers a
// change.
bool PlaySession::Quiet() const {
    // A spring still out after its flight, and a won level's coins flying before it ends, keep the
    // board busy as a tween does.
    for (auto* v : AnimalMgr::Instance().animalList)
        if (Moving(v) || v->springDelay.Running()) return false;
    auto& windows = WindowMgr::Instance().allList;  // looked up, never made here
    if (auto it = windows.find(std::string(SuccessWindow::TypeName)); it != windows.end())
        if (auto* won = dynamic_cast<SuccessWindow*>(it->second.get()); won && won->leaveDelay.Running()) return false;
    auto& food = FoodMgr::Instance();
    if (!food.foodOutList.empty() || food.gameFailDelay.Running()) return false;
    // Empty places in the list are skipped.
    for (auto* f : food.foodList)
        if (f && f->isOnMove) return false;
    if (engine_->tweens().ActiveCount() > 0) return false;
    return !WindowMgr::Instance().IsOpen("ChangeMaskWindow");
}

double PlaySession::Settle(double maxSeconds) {
    // Rounds to the nearest whole frame. With a step of 0.02, one second is 50 frames; without the
    // 0.5, a quotient of 49.999 would be cut to 49.
    int most = static_cast<int>(maxSeconds / engine::Clock::kFixedStep + 0.5);
    int frames = 0;
    // Quiet is asked before each step, so a board at rest returns 0 and takes no frame. A result
    // equal to the limit does not tell whether the board settled; ask Quiet for that.
    while (frames < most && !Quiet()) {
        Step();
        ++frames;
    }
    return frames * engine::Clock::kFixedStep;
}

std::string PlaySession::Result() {
    auto& windows = WindowMgr::Instance();
    // Asked first, so winning the last level reads "won" and not "done" while the win is still
    // showing.
    if (AnimalMgr::Instance().won || windows.IsOpen("SuccessWindow")) return "won";
    if (windows.IsOpen("FailWindow")) return "failed";
    if (LevelMgr::Instance().AllLevelsDone()) return "done";
    return "playing";
}
