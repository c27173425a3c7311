#include "Battle/AutoPlayer.h"

#include <algorithm>
#include <limits>

#include "Battle/AnimalMgr.h"
#include "Battle/BoardModel.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Battle/PuzzleSolver.h"

namespace {

constexpr size_t kSolverPositions = 500000;  // beyond this the bot plays on by the lane fronts

// On a calm board: the first tap of a winning line from the position.
AnimalView* SolverChoice() {
    auto model = boardmodel::Now();
    if (!model) return nullptr;
    PuzzleSolver solver(kSolverPositions);
    auto line = solver.Line(*model);
    if (!line || line->empty()) return nullptr;
    AnimalView* v = AnimalMgr::Instance().At(line->front() % model->Columns(), line->front() / model->Columns());
    return v && v->animalState() == AnimalState::CanMove ? v : nullptr;
}

}  // namespace

AnimalView* AutoPlayer::Choose() {
    if (!LevelMgr::Instance().BlockFullCheck()) return nullptr;
    if (!boardmodel::Calm()) return nullptr;  // the next tap is chosen on the board it will meet
    if (AnimalView* v = SolverChoice()) return v;
    auto& food = FoodMgr::Instance();
    // The queue in the order it gives items up: row by row, lane by lane.
    struct Item { int place, color; };
    std::vector<Item> queue;
    int lanes = static_cast<int>(food.foodDic.size());
    for (auto& [lane, items] : food.foodDic)
        for (size_t i = 0; i < items.size(); ++i) queue.push_back({static_cast<int>(i) * lanes + lane, items[i]->color});
    std::sort(queue.begin(), queue.end(), [](const Item& x, const Item& y) { return x.place < y.place; });
    // Animals already on their way or waiting will take the first items of their colour.
    bool walking = false;
    for (auto* v : AnimalMgr::Instance().animalList) {
        if (v->carType != CarType::Car) continue;
        const bool walks = v->animalState() == AnimalState::Move || v->animalState() == AnimalState::MagnetMove;
        bool going = walks || v->animalState() == AnimalState::Arrive || v->animalState() == AnimalState::Fly;
        if (!going) continue;
        walking = walking || walks;
        int need = v->manFullCount - v->preManCount;
        for (auto it = queue.begin(); it != queue.end() && need > 0;) {
            if (it->color == v->Color) {
                it = queue.erase(it);
                --need;
            } else {
                ++it;
            }
        }
    }
    auto firstOf = [](int color) -> AnimalView* {
        AnimalView* best = nullptr;
        for (auto* v : AnimalMgr::Instance().animalList) {
            if (v->carType != CarType::Car || v->animalState() != AnimalState::CanMove || v->Color != color) continue;
            if (!best || v->indexZ < best->indexZ || (v->indexZ == best->indexZ && v->index < best->index)) best = v;
        }
        return best;
    };
    if (!queue.empty())
        if (AnimalView* v = firstOf(queue.front().color)) return v;
    if (walking) return nullptr;  // the board is still changing: wait for it
    // Nothing of the next colour can move: take the colour that comes up soonest.
    for (auto& item : queue)
        if (AnimalView* v = firstOf(item.color)) return v;
    for (auto* v : AnimalMgr::Instance().animalList)
        if (v->carType == CarType::Car && v->animalState() == AnimalState::CanMove) return v;
    return nullptr;
}
