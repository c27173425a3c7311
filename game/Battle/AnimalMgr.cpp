/*
 * Builds the grid of animals, obstacles and portals for the current level and runs it until
 * nothing is left to clear. views_ owns the views, while animalDic (column, then row) and
 * animalList (what is still in play) hold plain pointers to them, so a finished animal leaves the
 * list while its view lives on until the board is cleared. Taps arrive as messages and go to the
 * view or to the prop being aimed. Views call back when they leave, return or finish: a departure
 * offers its path outward through open cells, and a return withdraws paths by a similar walk.
 */
#include "Battle/AnimalMgr.h"

#include <algorithm>

#include "Battle/EMath.h"
#include "Battle/LevelMgr.h"
#include "Battle/ToolMgr.h"
#include "Data/GetStringMgr.h"
#include "Data/JsonMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Screens.h"
#include "Frame/Send.h"
#include "Frame/SkyBoxMgr.h"
#include "engine/Log.h"

// The first board is built before InitMsg subscribes, so messages sent during that build do not
// reach these handlers.
void AnimalMgr::Init() {
    if (auto* json = JsonMgr::Current()) animal = json->animal;
    if (LevelMgr::Instance().sceneType == SceneType::Level) FreshAnimal();
    InitMsg();
}

const std::vector<MessageHandler<AnimalMgr>>& AnimalMgr::Handlers() {
    static const std::vector<MessageHandler<AnimalMgr>> handlers = {
        {SendType::ClickAnimal, &AnimalMgr::OnAnimalClick},
        {SendType::OnLevelChange, &AnimalMgr::OnLevelChange},
        {SendType::SetMagnetMove, &AnimalMgr::SetMagnetMove},
        {SendType::OnGameStart, &AnimalMgr::OnGameStart},
        {SendType::OnSceneChange, &AnimalMgr::OnChangeScene},
        {SendType::OnPropStart, &AnimalMgr::OnPropStart},
        {SendType::OnPropStop, &AnimalMgr::OnPropStop},
    };
    return handlers;
}

void AnimalMgr::InitMsg() { subs_ = ListenAll(this, Handlers()); }
void AnimalMgr::ClearMsg() { subs_.clear(); }

void AnimalMgr::Update() {
    // By index over the live list: a removal shifts the rest, so the next one waits a frame.
    for (size_t i = 0; i < animalList.size(); ++i) animalList[i]->Update();
}

// Answers null for any cell off the grid, so the neighbour walks can probe column - 1 or row + 1
// without checking edges. It uses find because operator[] would add an empty column to animalDic.
AnimalView* AnimalMgr::At(int column, int row) const {
    auto it = animalDic.find(column);
    if (it == animalDic.end() || row < 0 || row >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<size_t>(row)];
}

// Rows run towards smaller z: row 0 is the far one and the last row the front one.
glm::vec3 AnimalMgr::CellLocalPos(int column, int row) const {
    return {animalStartPos.x + animalOffsetX * static_cast<float>(column), animalStartPos.y,
            animalStartPos.z - animalOffsetZ * static_cast<float>(row)};
}

void AnimalMgr::AnimalStartPosCal() {
    int rows = Rows(), bx = Columns();
    float x = EMath::CentredRowStart(bx, animalOffsetX);
    // The offset cancels out for the front row: with 5 rows, z starts at 4 * animalOffsetZ - 6.3
    // and row 4 subtracts 4 * animalOffsetZ, so the front row stands at -6.3 however many rows
    // there are.
    animalStartPos = {x, 0.8f, animalOffsetZ * static_cast<float>(rows - 1) - 6.3f};
}

void AnimalMgr::StopMotion() {
    for (auto& v : views_) v->StopMotion();
}

// The raw pointers in animalList and animalDic go before views_, which destroys the views they
// point to. Views that already gave up their data are skipped, so none is cleared twice here.
void AnimalMgr::ClearBoard() {
    StopMotion();
    DropSwitchMarker();  // before the animal it sits on goes back to the pool
    for (auto& v : views_)
        if (!v->cleared()) v->ClearData();
    animalList.clear();
    animalDic.clear();
    switchCar.reset();
    views_.clear();
}

void AnimalMgr::FreshAnimal() {
    // Aiming does not outlive the board it was aimed at: closing the banner ends it.
    if (isOnProp) Screens::Close("PropTipWindow");
    ClearBoard();
    won = false;
    curLevels = JsonMgr::Current() ? JsonMgr::Current()->GetCurLevelDic() : nullptr;
    SkyBoxMgr::Instance().OnGameStart();
    LevelMgr::Instance().GameStartEvent();
    if (!curLevels && LevelMgr::Instance().AllLevelsDone()) {
        engine::Log::Info("AnimalMgr: every level is done; no board to build");
        return;
    }
    if (!curLevels || curLevels->bx < 1) {
        engine::Log::Error("AnimalMgr: level " + std::to_string(LevelMgr::Instance().Level()) +
                           (curLevels ? " has a layout without columns" : " has no layout") + "; the board stays empty");
        return;
    }
    AnimalStartPosCal();
    // The win check waits until every cell is placed, so empty cells placed first cannot win the level.
    building_ = true;
    const int rows = Rows();
    const int cells = rows * curLevels->bx;
    size_t tube = 0;
    auto& names = GetStringMgr::Instance().animalNameDic;
    for (int i = 0; i < cells; ++i) {
        // Cells are stored row by row: with bx = 5, cell 7 is column 2, row 1. This order also
        // means that each column receives its cells by ascending row, which is what lets animalDic
        // be indexed by row.
        int column = i % curLevels->bx, row = i / curLevels->bx;
        int v = curLevels->b_t[static_cast<size_t>(i)];
        engine::GameObject* obj = nullptr;
        CarType type = CarType::Car;
        int color = 0;
        if (v == obstacleID) {
            obj = ObjectPool::Instance().Get("Car", "Obstacle", animal.get(), false);
            type = CarType::Obstacle;
            color = 3;
        } else if (v == PortalID) {
            obj = ObjectPool::Instance().Get("Car", "Portal", animal.get(), false);
            type = CarType::Portal;
            color = 4;
        } else if (v >= 5 && v <= 11) {
            // Animal codes 5 to 11 become colours 0 to 6, so code 8 gives colour 3.
            color = (v - 5) % 7;
            obj = ObjectPool::Instance().Get("Animal", names[static_cast<AnimalType>(color)], animal.get(), false);
        } else {
            // Code 0 is an empty cell. It still gets an object and a view, as does an unknown
            // code, because a skipped cell would shift the rows of its column in animalDic.
            if (v != 0) engine::Log::Error("level layout: cell " + std::to_string(i) + " has the code " + std::to_string(v));
            obj = ObjectPool::Instance().Get("Car", "Car", animal.get(), false);
        }
        if (!obj) {
            // Leaves the board partly built and skips the win check below, so a missing template
            // cannot win the level.
            building_ = false;
            return;  // the loader has logged the missing template
        }
        obj->transform().SetParent(animal.get(), false);
        obj->transform().SetLocalPosition(CellLocalPos(column, row));
        obj->transform().SetLocalEulerAngles({0, 180, 0});
        obj->transform().SetLocalScale(glm::vec3(1.0f));
        auto view = std::make_unique<AnimalView>(obj, color, type, column, row, this);
        AnimalView* raw = view.get();
        views_.push_back(std::move(view));
        // b_o may be empty or shorter than the grid; cells beyond its end are not grey.
        bool grey = !curLevels->b_o.empty() && static_cast<size_t>(i) < curLevels->b_o.size() && curLevels->b_o[static_cast<size_t>(i)] == 1;
        raw->SetData(row == rows - 1, grey);
        if (type == CarType::Portal) {
            // Tubes are matched by order, not by position: the second portal met takes o_tubes[1].
            // The counter advances even when a tube is missing.
            if (tube < curLevels->o_tubes.size()) {
                raw->SetPortalColor(curLevels->o_tubes[tube].tube_colors);
            } else {
                engine::Log::Error("level layout: portal cell " + std::to_string(i) + " has no tube");
            }
            if (raw->txtPortal) raw->txtPortal->text = std::to_string(raw->portalColors.size());
            ++tube;
        }
        animalDic[column].push_back(raw);
        animalList.push_back(raw);
        // Comes after the cell is in both containers, so that a finish reported from here can take
        // it off animalList again.
        if (v == 0) raw->SetAnimalBallonState();
    }
    building_ = false;
    OnAnimalFinish(nullptr);  // a board with nothing to do is won now that it is built
}

// The payload carries the tapped transform, which is matched against each view's own. While a prop
// is being aimed the tap goes to the prop and the animal does not walk.
void AnimalMgr::OnAnimalClick(const Payload& objs) {
    auto* const* tr = ArgPtr<engine::Transform*>(objs, 0, "AnimalMgr.OnAnimalClick");
    if (!tr) return;
    auto copy = animalList;  // a spring's offer may let a portal add an animal to the list
    if (isOnProp) {
        for (auto* v : copy)
            if (v->Trans == *tr) OnPropAnimalClick(v);
        return;
    }
    for (auto* v : copy)
        if (v->Trans == *tr) v->OnAnimalClick();
}

void AnimalMgr::OnPropStart(const Payload& objs) {
    if (const auto* t = ArgPtr<PropType>(objs, 0, "AnimalMgr.OnPropStart")) {
        isOnProp = true;
        propType = *t;
    }
}

// Also drops a half-made switch, so the next aim starts with no animal selected.
void AnimalMgr::OnPropStop(const Payload&) {
    isOnProp = false;
    DropSwitchMarker();
    switchCar.reset();
}

void AnimalMgr::OnPropAnimalClick(AnimalView* view) {
    if (!view) return;
    switch (propType) {
        case PropType::Switch: OnSwitchAnimalClick(*view); break;
        case PropType::Spring: OnSpringAnimalClick(*view); break;
        case PropType::Magnet:
        case PropType::Recover:
        case PropType::Hint: break;  // they act at the button, not by picking an animal
    }
}

// Works over two taps: the first selects an animal, the second on another one trades colours. The
// prop is paid for only after the trade, so a lone selection or a cancelled one costs nothing.
void AnimalMgr::OnSwitchAnimalClick(AnimalView& view) {
    // Only an animal standing in its cell, and only one whose colour shows: an obstacle or a portal has
    // no colour of its own to trade, and an animal still under its grey box keeps its secret.
    if (!view.IsRestOrCanMove() || view.carType != CarType::Car || view.greyCarGO) return;
    AnimalView* selected = switchCar.get();
    if (!selected) {
        SelectForSwitch(view);
        return;
    }
    DropSwitchMarker();
    switchCar.reset();
    if (selected == &view) return;  // a second tap on the selected animal only lets it go
    // Kept aside because the first FreshColor gives the selected animal the other's colour: with 2
    // selected and 5 tapped, they end as 5 and 2.
    const int selectedColor = selected->Color;
    selected->FreshColor(view.Color);
    view.FreshColor(selectedColor);
    engine::Log::Info("AnimalMgr: switched the colours of (" + std::to_string(selected->index) + ", " +
                      std::to_string(selected->indexZ) + ") and (" + std::to_string(view.index) + ", " +
                      std::to_string(view.indexZ) + ")");
    // This class listens to OnPropStop too, and its handler is what ends aiming here.
    Send::SendMsg(SendType::OnPropStop);
    Send::SendMsg(SendType::AddPropNum, PropType::Switch, -1);
    Screens::Close("PropTipWindow");  // already closed by the stop; closing again does nothing
}

void AnimalMgr::OnSpringAnimalClick(AnimalView& view) {
    // Only an animal standing in its cell: an obstacle or a portal stays where the level put it.
    if (!view.IsRestOrCanMove() || view.carType != CarType::Car) return;
    // The slot is looked for before the animal is touched, since the flight needs a target.
    BlockInfo* slot = LevelMgr::Instance().BlockFullCheck();
    if (!slot) {
        view.PlayRefusal();  // nowhere to land: aiming goes on and nothing is paid
        return;
    }
    engine::Log::Info("AnimalMgr: sprang the animal of (" + std::to_string(view.index) + ", " +
                      std::to_string(view.indexZ) + ") to a slot");
    view.SetAnimalSpringFly(slot);
    Send::SendMsg(SendType::OnPropStop);
    Send::SendMsg(SendType::AddPropNum, PropType::Spring, -1);
    Screens::Close("PropTipWindow");  // already closed by the stop; closing again does nothing
}

void AnimalMgr::SelectForSwitch(AnimalView& view) {
    engine::Transform* tr = view.Trans.get();
    if (!tr) return;
    switchCar = &view;
    engine::GameObject* icon = ObjectPool::Instance().Get("Car", "SwitchIcon", tr, false);
    if (!icon) return;  // the loader has logged the missing template; the pick still counts
    switchIcon = icon;
    icon->transform().SetParent(tr, false);
    icon->transform().SetLocalPosition(switchPos);
    icon->transform().SetLocalScale(switchScale);
    icon->transform().SetLocalEulerAngles(switchRot);
    icon->SetActive(true);
}

void AnimalMgr::DropSwitchMarker() {
    if (auto* icon = switchIcon.get()) ObjectPool::Instance().Recycle(icon, true);
    switchIcon.reset();
}

// Moves one animal per message: the first that can move, searching from the front row back and
// from column 0 up within a row.
void AnimalMgr::SetMagnetMove(const Payload&) {
    int rows = 0;
    for (auto& [column, cells] : animalDic) rows = std::max(rows, static_cast<int>(cells.size()));
    // The column count comes from the largest key, so keys 0 to 4 give 5. At copes with columns of
    // unequal length.
    const int columns = animalDic.empty() ? 0 : animalDic.rbegin()->first + 1;
    for (int row = rows - 1; row >= 0; --row)
        for (int column = 0; column < columns; ++column) {
            AnimalView* v = At(column, row);
            if (v && v->carType == CarType::Car && v->animalState() == AnimalState::CanMove) {
                v->SetCarMove();
                return;
            }
        }
    engine::Log::Info("AnimalMgr: the magnet finds no animal that can move");
}

// False when an unfinished portal stands behind the cell. Such a portal can refill the cell as
// soon as it is left, so the animals beside it must not be offered a way through it.
bool AnimalMgr::SideClear(int column, int row) const {
    AnimalView* behind = At(column, row - 1);
    return !behind || behind->carType != CarType::Portal || behind->PortalFinishCheck();
}

// Tells whether the walk should pass through this cell. A cell already visited counts as closed,
// which keeps the recursion from circling between open cells.
bool AnimalMgr::OpenAndUnvisited(const AnimalView* cell) const {
    return cell->hasFly() && std::find(offerVisited_.begin(), offerVisited_.end(), cell) == offerVisited_.end();
}

void AnimalMgr::ClearFlyChecks() { offerVisited_.clear(); }
void AnimalMgr::ClearBackChecks() { backVisited_.clear(); }

// Offers the leaver's path to the four cells around it: a standing animal gets it directly, an
// open cell passes it on through HasFlySet. The row is found by searching the column for the view
// itself, so a view whose cell has been given to another offers nothing.
void AnimalMgr::OnAnimalOut(int index, AnimalView* carView, const PointList& moveList) {
    auto colIt = animalDic.find(index);
    if (colIt == animalDic.end()) return;
    auto& col = colIt->second;
    auto pos = std::find(col.begin(), col.end(), carView);
    if (pos == col.end()) return;
    int r = static_cast<int>(pos - col.begin());
    bool clear = SideClear(index, r);
    // The tag names the side on which the neighbour lies: Left for column - 1, Right for column +
    // 1, Mid for the row behind and Down for the row in front.
    for (auto [dc, prio] : {std::pair{-1, PathPriority::Left}, std::pair{1, PathPriority::Right}}) {
        if (AnimalView* n = At(index + dc, r)) {
            if (OpenAndUnvisited(n))
                HasFlySet(carView, moveList, index + dc, r);
            else if (clear && n->IsRestOrCanMove())
                n->OnPreAnimalOut(moveList, prio);
        }
    }
    if (AnimalView* b = At(index, r - 1)) {
        if (!OpenAndUnvisited(b)) {
            b->OnPreAnimalOut(moveList, PathPriority::Mid);
            // An unfinished portal behind fills the cell just left. CreateAnimal replaces the
            // entry in place, so r and the front neighbour looked up next remain valid.
            if (b->carType == CarType::Portal && !b->PortalFinishCheck() && b->PortalColorCheck())
                CreateAnimal(index, r, moveList);
        } else {
            HasFlySet(carView, moveList, index, r - 1);
        }
    }
    if (AnimalView* f = At(index, r + 1)) {
        if (OpenAndUnvisited(f))
            HasFlySet(carView, moveList, index, r + 1);
        else if (f->carType != CarType::Portal)
            f->OnPreAnimalOut(moveList, PathPriority::Down);
    }
    ClearFlyChecks();
}

// Spreads an offer depth first through open cells. The cell is marked before its neighbours are
// looked at, and each level builds its own path, so one branch does not alter another's.
void AnimalMgr::HasFlySet(AnimalView* carView, const PointList& moveList, int key, int index) {
    AnimalView* c = At(key, index);
    if (!c || !c->hasFly()) return;
    offerVisited_.push_back(c);
    PointList path;
    // A balloon cell puts its own world position ahead of the rest, so the path reads from the
    // farthest cell inwards: going through A and then B, both balloons, gives B, A, then moveList.
    // Other open cells add no point.
    if (c->isBalloon() && animal)
        path.push_back(animal->gameObject().transform().position() + CellLocalPos(key, index));
    path.insert(path.end(), moveList.begin(), moveList.end());
    auto unfinishedPortal = [](AnimalView* n) { return n->carType == CarType::Portal && !n->PortalFinishCheck(); };
    for (auto [dc, prio] : {std::pair{1, PathPriority::Right}, std::pair{-1, PathPriority::Left}}) {
        AnimalView* n = At(key + dc, index);
        if (!n || n == carView) continue;
        if (OpenAndUnvisited(n))
            HasFlySet(c, path, key + dc, index);
        else if (!unfinishedPortal(n) && n->IsRestOrCanMove())
            n->OnPreAnimalOut(path, prio);
    }
    if (AnimalView* n = At(key, index - 1); n && n != carView) {
        if (!OpenAndUnvisited(n))
            n->OnPreAnimalOut(path, PathPriority::Mid);
        else
            HasFlySet(c, path, key, index - 1);
    }
    if (AnimalView* n = At(key, index + 1); n && n != carView) {
        if (OpenAndUnvisited(n))
            HasFlySet(c, path, key, index + 1);
        else if (n->carType != CarType::Portal)
            n->OnPreAnimalOut(path, PathPriority::Down);
    }
}

// An animal in that cell that could move is parked first, then the paths are withdrawn from the
// neighbours, passing through cells where nothing is standing.
void AnimalMgr::OnAnimalBack(AnimalView* carView, int offsetX, int offsetZ) {
    if (AnimalView* occupant = At(offsetX, offsetZ); occupant && occupant != carView && occupant->animalState() == AnimalState::CanMove)
        occupant->ChangeAnimalState(AnimalState::Park);
    BackToNeighbours(carView, offsetX, offsetZ, true);
    ClearBackChecks();
}

// Uses the same side tags as the offers, so a neighbour is told to withdraw under the tag it was
// offered. With withFront false the front cell is left to the caller, which follows it in a loop.
void AnimalMgr::BackToNeighbours(AnimalView* carView, int offsetX, int offsetZ, bool withFront) {
    struct Side { int dc, dr; PathPriority p; };
    const Side sides[] = {{1, 0, PathPriority::Right}, {-1, 0, PathPriority::Left}, {0, -1, PathPriority::Mid},
                          {0, 1, PathPriority::Down}};
    for (const Side& s : sides) {
        if (s.p == PathPriority::Down && !withFront) continue;
        AnimalView* n = At(offsetX + s.dc, offsetZ + s.dr);
        if (!n) continue;
        if (!n->IsRestOrCanMove())
            OnBackPosFinish(carView, offsetX + s.dc, offsetZ + s.dr);
        else
            n->OnAnimalBack(carView, s.p);
    }
}

// Follows a column forwards by loop and its other sides by recursion. If rows 1 and 2 are vacated
// and row 3 holds a standing animal, rows 1 and 2 are marked and searched, then row 3 gets the
// Down withdrawal. It also stops at the grid's edge or at a visited cell.
void AnimalMgr::OnBackPosFinish(AnimalView* carView, int offsetX, int offsetZ) {
    for (;;) {
        AnimalView* cell = At(offsetX, offsetZ);
        if (!cell || std::find(backVisited_.begin(), backVisited_.end(), cell) != backVisited_.end()) return;
        backVisited_.push_back(cell);
        BackToNeighbours(carView, offsetX, offsetZ, false);
        AnimalView* front = At(offsetX, offsetZ + 1);
        if (!front) return;
        if (front->IsRestOrCanMove()) {
            front->OnAnimalBack(carView, PathPriority::Down);
            return;
        }
        ++offsetZ;
    }
}

// Puts the next animal of the portal at offsetZ - 1 into the cell in front of it and offers it the
// leaver's path at once, so it can follow.
void AnimalMgr::CreateAnimal(int indeX, int offsetZ, const PointList& moveList) {
    AnimalView* portal = At(indeX, offsetZ - 1);
    if (!portal) return;
    if (auto* tr = portal->Trans.get()) ToolMgr::LocalActiveAnim(tr, glm::vec3(1.0f), 0.2f, nullptr, 1.2f);
    // Portal codes count from 4, not 5 as in the layout cells: 4 gives colour 0 and 10 gives 6.
    // The added 7 is for codes below 4, since % keeps the sign: 3 gives -1, then 6.
    int color = ((portal->GetPortalColor() - 4) % 7 + 7) % 7;
    portal->OnPortalSetAnimal();
    auto& names = GetStringMgr::Instance().animalNameDic;
    engine::GameObject* obj = ObjectPool::Instance().Get("Animal", names[static_cast<AnimalType>(color)], animal.get(), false);
    if (!obj) return;
    obj->transform().SetParent(animal.get(), false);
    obj->transform().SetLocalPosition(CellLocalPos(indeX, offsetZ));
    obj->transform().SetLocalEulerAngles({0, 180, 0});
    obj->transform().SetLocalScale(glm::vec3(1.0f));
    auto view = std::make_unique<AnimalView>(obj, color, CarType::Car, indeX, offsetZ, this);
    AnimalView* raw = view.get();
    views_.push_back(std::move(view));
    raw->SetData(offsetZ == Rows() - 1, false);
    raw->OnSetPortalAnimal();
    raw->OnPreAnimalOut(moveList, PathPriority::Mid);
    raw->SomkePlay();
    animalList.push_back(raw);
    // The new animal takes over the cell while the one that left stays in views_, and in
    // animalList until it finishes.
    animalDic[indeX][static_cast<size_t>(offsetZ)] = raw;
}

// An occupant still standing there is hidden and its colour handed back to the portal behind. One
// that has already walked off only loses the cell entry.
void AnimalMgr::SetProtalAnimalHide(AnimalView* carView, int offsetX, int offsetZ) {
    AnimalView* occupant = At(offsetX, offsetZ);
    if (!occupant || occupant == carView) return;
    if (occupant->IsRestOrCanMove()) {
        if (AnimalView* portal = At(offsetX, offsetZ - 1)) portal->FreshAnimalNumOnCarBack(occupant->Color);
        occupant->SetPortalHide();
    }
    animalDic[offsetX][static_cast<size_t>(offsetZ)] = carView;
}

// A null view removes nothing and only repeats the win check. Any animal still listed blocks the
// win, even one on its way, and so does an unfinished portal; obstacles do not count.
void AnimalMgr::OnAnimalFinish(AnimalView* carView) {
    if (carView) animalList.erase(std::remove(animalList.begin(), animalList.end(), carView), animalList.end());
    if (building_ || won) return;
    for (auto* v : animalList) {
        if (v->carType == CarType::Car) return;
        if (v->carType == CarType::Portal && !v->PortalFinishCheck()) return;
    }
    won = true;
    // Later callbacks from views then find no cells and offer nothing. The views themselves stay
    // alive until ClearBoard.
    animalDic.clear();
    Screens::Open("SuccessWindow");
}

// Looser than the win check: it ignores portals and animals already under way, so it can be true
// before the level is won.
bool AnimalMgr::IsFinish() const {
    for (auto* v : animalList)
        if (v->carType == CarType::Car &&
            (v->animalState() == AnimalState::Park || v->animalState() == AnimalState::CanMove || v->animalState() == AnimalState::Wait))
            return false;
    return true;
}
