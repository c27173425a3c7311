/*
 * Audits the live board without changing it and returns one sentence for each broken rule. The
 * first pass sorts animals into slot holders and cell standers and catches two in one place, then
 * the slots are checked the other way round for marks without a holder. The last part compares
 * food and hunger colour by colour. Cleared animals are left out of both passes.
 */
#include "Battle/BoardRules.h"

#include <map>
#include <set>

#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Battle/LevelMgr.h"
#include "Frame/EnumInfo.h"

namespace {

// From the first step towards a slot until the meal is over the slot belongs to the animal, so
// walking and flying count as much as sitting in it. BackMove is in neither this group nor
// StandsInCell, so such an animal is not checked for a place.
bool HoldsSlot(AnimalState s) {
    return s == AnimalState::Move || s == AnimalState::MagnetMove || s == AnimalState::Fly || s == AnimalState::Arrive;
}
bool StandsInCell(AnimalState s) { return s == AnimalState::Park || s == AnimalState::CanMove; }

std::string Cell(const AnimalView& a) { return std::to_string(a.index) + "," + std::to_string(a.indexZ); }

}  // namespace

std::vector<std::string> BoardFaults() {
    std::vector<std::string> faults;
    auto& level = LevelMgr::Instance();
    auto& animals = AnimalMgr::Instance();
    WorldInfo* world = level.GetCurWorldInfo();
    if (level.sceneType != SceneType::Level || !world || animals.won || !animals.curLevels) return faults;

    // Places: a cell for those standing in it, one slot of its own for those on their way or eating.
    std::map<const BlockInfo*, const AnimalView*> holders;
    std::map<std::pair<int, int>, const AnimalView*> standing;
    for (const AnimalView* a : animals.animalList) {
        if (a->cleared()) continue;
        const AnimalState s = a->animalState();
        if (HoldsSlot(s)) {
            const BlockInfo* slot = a->blockInfo.get();
            if (!slot) {
                faults.push_back("the animal of cell " + Cell(*a) + " is " + enums::ToString(s) + " without a slot");
                continue;
            }
            if (!slot->hasUnlock) faults.push_back("the animal of cell " + Cell(*a) + " holds a locked slot");
            if (!slot->isOnAim) faults.push_back("the animal of cell " + Cell(*a) + " holds a slot that is marked free");
            // carArrive may be set only once the animal is in the Arrive state; earlier, the level
            // would count the slot as arrived too soon.
            if (slot->carArrive && s != AnimalState::Arrive)
                faults.push_back("a slot counts as arrived while its animal (cell " + Cell(*a) + ") is " + enums::ToString(s));
            // emplace keeps the first holder when the slot is already in the map, so the message
            // can name both animals.
            auto [it, fresh] = holders.emplace(slot, a);
            if (!fresh) faults.push_back("the animals of cells " + Cell(*it->second) + " and " + Cell(*a) + " hold one slot");
        } else if (StandsInCell(s) && a->carType == CarType::Car) {
            auto [it, fresh] = standing.emplace(std::pair{a->index, a->indexZ}, a);
            if (!fresh) faults.push_back("two animals stand in cell " + Cell(*a));
        }
    }
    for (auto& slot : world->blockList)
        if (slot->isOnAim && !holders.count(slot.get()))
            faults.push_back("a slot is marked taken and nobody holds it");

    // Food: what is left of each colour (in the lanes, walking, flying) is what the animals of that
    // colour still have to eat, those a portal will let out included.
    std::map<int, int> food, hunger;
    // LiveItems still includes food on its way to an animal, so hunger must be measured with
    // manCount and not preManCount: an animal that needs 3 and has eaten 1 still accounts for 2
    // items.
    for (const FoodView* f : FoodMgr::Instance().LiveItems()) ++food[f->color];
    for (const AnimalView* a : animals.animalList) {
        if (a->cleared()) continue;
        if (a->carType == CarType::Car) {
            // One the portal takes back is already counted again in the portal's queue.
            if (!a->hideTW) hunger[a->Color] += a->manFullCount - a->manCount;
        } else if (a->carType == CarType::Portal) {
            // Starts at the first animal not yet let out; the clamp to 0 keeps a negative count
            // from becoming a huge index. The colour is wrapped into 0 to 6, so code 4 gives 0, 13
            // gives 2 and 3 gives 6.
            for (size_t i = static_cast<size_t>(std::max(a->curPortalAnimalNum, 0)); i < a->portalColors.size(); ++i)
                hunger[((a->portalColors[i] - 4) % 7 + 7) % 7] += a->manFullCount;
        }
    }
    // The union of both sides, so a colour with food but no eaters, or eaters but no food, is
    // compared against 0.
    std::set<int> colours;
    for (auto& [c, n] : food) colours.insert(c);
    for (auto& [c, n] : hunger) colours.insert(c);
    for (int c : colours)
        if (food[c] != hunger[c])
            faults.push_back("colour " + std::to_string(c) + ": " + std::to_string(food[c]) + " items left for " +
                             std::to_string(hunger[c]) + " still to be eaten");
    return faults;
}
