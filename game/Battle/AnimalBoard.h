#pragma once
// What an animal tells the board it stands on: it has left its cell, it is walking back, it takes
// its cell back on the way, it is gone. AnimalMgr is the board of the level being played and hands
// itself to every view it makes, so the views know the board only through this.
#include <glm/glm.hpp>
#include <vector>

class AnimalView;

using PointList = std::vector<glm::vec3>;

class AnimalBoard {
public:
    // It has left cell (index, its row) along moveList: the board offers the way to its neighbours.
    virtual void OnAnimalOut(int index, AnimalView* carView, const PointList& moveList) = 0;
    // It is walking back to cell (offsetX, offsetZ): the paths through that cell are withdrawn.
    virtual void OnAnimalBack(AnimalView* carView, int offsetX, int offsetZ) = 0;
    // Walking back, it takes its cell back from an animal a portal put there.
    virtual void SetProtalAnimalHide(AnimalView* carView, int offsetX, int offsetZ) = 0;
    // It is gone from the board (its object is back in the pool or about to be).
    virtual void OnAnimalFinish(AnimalView* carView) = 0;

protected:
    ~AnimalBoard() = default;
};
