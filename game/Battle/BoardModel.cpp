/*
 * Copies the live board into a PuzzleModel::Board and lets PuzzleModel::FromBoard build the
 * solver's position from it. Now() refuses to copy unless Calm() holds, since an animal or item in
 * motion would be read halfway between two positions. AtRest() is the stricter test: whatever
 * passes it also passes Calm().
 */
#include "Battle/BoardModel.h"

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/FoodView.h"
#include "Battle/LevelMgr.h"
#include "Battle/WorldInfo.h"

namespace boardmodel {

bool AtRest() {
    for (auto* v : AnimalMgr::Instance().animalList) {
        if (v->carType != CarType::Car) continue;
        const AnimalState st = v->animalState();
        if (st != AnimalState::Park && st != AnimalState::CanMove && st != AnimalState::Arrive) return false;
        if (st == AnimalState::Arrive && v->FoodFullCount()) return false;
    }
    auto& food = FoodMgr::Instance();
    // Items taken from a lane stay in this list until they are eaten, so a meal in progress counts
    // as motion here but not in Calm().
    if (!food.foodOutList.empty()) return false;
    for (auto* f : food.foodList)
        if (f && f->isOnMove) return false;
    return true;
}

bool Calm() {
    for (auto* v : AnimalMgr::Instance().animalList) {
        if (v->carType != CarType::Car) continue;
        const AnimalState st = v->animalState();
        if (st == AnimalState::Move || st == AnimalState::MagnetMove || st == AnimalState::Fly || st == AnimalState::BackMove)
            return false;
    }
    for (auto* f : FoodMgr::Instance().foodList)
        if (f && f->isOnMove) return false;
    return true;
}

std::optional<PuzzleModel> Now() {
    auto& animals = AnimalMgr::Instance();
    if (!animals.curLevels || animals.won || animals.Columns() < 1 || !Calm()) return std::nullopt;
    PuzzleModel::Board b;
    b.columns = animals.Columns();
    b.rows = animals.Rows();
    if (WorldInfo* world = LevelMgr::Instance().GetCurWorldInfo())
        for (auto& slot : world->blockList) b.slots += slot->hasUnlock ? 1 : 0;
    // Cells are stored row by row: with 5 columns, column 2 of row 3 is cell 17. The bot turns a
    // solver move back into column and row by the same rule.
    b.cells.resize(static_cast<size_t>(b.columns * b.rows));
    for (int row = 0; row < b.rows; ++row)
        for (int col = 0; col < b.columns; ++col) {
            AnimalView* v = animals.At(col, row);
            auto& sq = b.cells[static_cast<size_t>(row * b.columns + col)];
            // Every cell must have a view; a single gap means there is no position to give.
            if (!v) return std::nullopt;
            if (v->carType == CarType::Obstacle) {
                sq.kind = PuzzleModel::Cell::Obstacle;
            } else if (v->carType == CarType::Portal) {
                sq.kind = PuzzleModel::Cell::Portal;
                // Animal codes in a portal start at 4, so 4 becomes colour 0 and 6 becomes colour
                // 2. The tube keeps the whole list, and released tells how many have already come
                // out.
                for (int c : v->portalColors) sq.tube.push_back(c - 4);
                sq.released = v->curPortalAnimalNum;
            } else if (v->IsRestOrCanMove()) {
                sq.kind = PuzzleModel::Cell::Animal;
                sq.color = v->Color;
                sq.path = v->animalState() == AnimalState::CanMove;
                sq.grey = v->greyCarGO.get() != nullptr;
            }
        }
    auto& food = FoodMgr::Instance();
    const int lanes = animals.curLevels->Lanes();
    for (int lane = 0; lane < lanes; ++lane) {
        std::vector<int> items;
        // Looked up with find so that reading adds no entry to the live map; a missing lane still
        // gets an empty list, which keeps lane numbers and list positions equal.
        if (auto it = food.foodDic.find(lane); it != food.foodDic.end())
            for (auto* f : it->second) items.push_back(f->color);
        b.lanes.push_back(std::move(items));
    }
    // Uses preManCount, the items already assigned, because those have left the lanes even if they
    // are not yet eaten.
    for (auto& h : food.waitAnimalList)
        if (AnimalView* a = h.get())
            b.waiting.push_back({static_cast<int8_t>(a->Color), static_cast<int8_t>(a->preManCount)});
    return PuzzleModel::FromBoard(b);
}

}  // namespace boardmodel
