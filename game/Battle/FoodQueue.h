#pragma once
// What a food item asks of the queue it stands in: where a place in a lane is, and telling it that
// the item is gone or has stepped into place. FoodMgr is the queue of the level being played and
// hands itself to every item it makes, so the items know the queue only through this.
#include <glm/glm.hpp>

class FoodView;

class FoodQueue {
public:
    // World position of row `row` (0 = the front) of lane `lane`.
    virtual glm::vec3 FoodPlace(int lane, int row) const = 0;
    // The item has stepped into its place with no eater: the waiting animals are served again.
    virtual void WaitAnimalCheck() = 0;
    // The item is gone: eaten, or given back to the pool.
    virtual void OnFoodFinish(FoodView* manView) = 0;

protected:
    ~FoodQueue() = default;
};
