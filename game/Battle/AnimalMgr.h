#pragma once
// The animals of the level being played: built from the layout into a grid of cells, taps routed to
// them, paths handed on as cells open, portal releases and cell reclaims, and the win.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "Battle/AnimalView.h"
#include "Data/GameTypes.h"
#include "Data/LevelLayout.h"
#include "Frame/MessageTable.h"
#include "Frame/Payload.h"
#include "Frame/Singleton.h"

class AnimalMgr : public Singleton<AnimalMgr>, public AnimalBoard {
public:
    std::vector<AnimalView*> animalList;
    std::map<int, std::vector<AnimalView*>> animalDic;
    glm::vec3 animalStartPos{0.0f};
    float animalOffsetX = 1.5f;
    float animalOffsetZ = 1.7f;
    int obstacleID = 3;
    int PortalID = 4;
    engine::TransformHandle animal;  // the parent of the board's animals
    const o_Levels* curLevels = nullptr;
    engine::Handle<AnimalView> switchCar;
    engine::Handle<engine::GameObject> switchIcon;
    glm::vec3 switchPos{0.0f, 0.785f, 0.0f};
    glm::vec3 switchScale{0.3f};
    glm::vec3 switchRot{90.0f, 0.0f, 0.0f};
    bool isOnProp = false;
    PropType propType = PropType::Magnet;

    void Init();
    void InitMsg();
    // The handlers in the order they listen on the bus.
    static const std::vector<MessageHandler<AnimalMgr>>& Handlers();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    void Update();
    void FreshAnimal();
    // The board's teardown, animal part: StopMotion ends every animal's tweens and routines;
    // ClearBoard also gives every object back to the pool and frees the views.
    void StopMotion();
    void ClearBoard();
    void AnimalStartPosCal();
    void OnAnimalClick(const Payload& objs);
    void OnPropStart(const Payload& objs);
    void OnPropStop(const Payload& objs);
    void OnPropAnimalClick(AnimalView* view);
    void SetMagnetMove(const Payload& objs);
    void OnLevelChange(const Payload&) { FreshAnimal(); }
    void OnChangeScene(const Payload&) { FreshAnimal(); }
    void OnGameStart(const Payload&) {}

    // What the animals tell their board (AnimalBoard.h).
    void OnAnimalOut(int index, AnimalView* carView, const PointList& moveList) override;
    void HasFlySet(AnimalView* carView, const PointList& moveList, int key, int index);
    void OnAnimalBack(AnimalView* carView, int offsetX, int offsetZ) override;
    void OnBackPosFinish(AnimalView* carView, int offsetX, int offsetZ);
    void CreateAnimal(int indeX, int offsetZ, const PointList& moveList);
    void SetProtalAnimalHide(AnimalView* carView, int offsetX, int offsetZ) override;
    void OnAnimalFinish(AnimalView* carView) override;
    bool IsFinish() const;

    // The cell's animal, or nullptr outside the grid.
    AnimalView* At(int column, int row) const;
    int Rows() const { return curLevels ? curLevels->Rows() : 0; }
    int Columns() const { return curLevels ? curLevels->bx : 0; }
    glm::vec3 CellLocalPos(int column, int row) const;
    bool won = false;

private:
    friend Singleton<AnimalMgr>;
    AnimalMgr() = default;
    // The cells the current path offer (or withdrawal) has been through; emptied after each one.
    std::vector<const AnimalView*> offerVisited_, backVisited_;
    // The cell is open and the current offer has not been through it yet.
    bool OpenAndUnvisited(const AnimalView* cell) const;
    // The switch while aiming: the first tap selects (the marker goes on it), the second swaps the
    // two colours, or only lets go when it is the selected animal again.
    void OnSwitchAnimalClick(AnimalView& view);
    void SelectForSwitch(AnimalView& view);
    // The spring while aiming: the tapped animal flies to the first free slot; with none it refuses
    // and aiming goes on.
    void OnSpringAnimalClick(AnimalView& view);
    void DropSwitchMarker();
    void ClearFlyChecks();
    void ClearBackChecks();
    bool SideClear(int column, int row) const;
    // Offers the returning animal's way to the cells beside and behind (and in front, when asked),
    // carrying on through cells that are empty now.
    void BackToNeighbours(AnimalView* carView, int offsetX, int offsetZ, bool withFront);
    // Every view of the current board; animalList and animalDic point into it and are emptied with it,
    // only by ClearBoard.
    std::vector<std::unique_ptr<AnimalView>> views_;
    bool building_ = false;

    std::vector<Subscription> subs_;
};
