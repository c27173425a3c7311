#pragma once
// The hint: a tap from which the level on screen can still be won without boosters, found by the
// solver within a bounded number of positions and marked on the animal. The marker stays until the
// board changes (an animal goes, a booster starts, the level ends); the level screen's hint button
// asks for it.
#include <cstddef>

#include "Battle/PuzzleModel.h"
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "engine/Object.h"

class AnimalView;
namespace engine {
class GameObject;
}

class LevelHint : public Singleton<LevelHint> {
public:
    // Beyond this many remembered positions the solver gives up and the hint says it found nothing
    // (the game never freezes on a hint; the benchmark in bench/ holds the time of a search).
    static constexpr size_t kMaxPositions = 5'000;  // some 70 ms where a search runs to it (bench)

    enum class Kind {
        Move,     // a winning tap: cell
        NoWin,    // no tap wins any more: only a booster (undo) helps
        TooDeep,  // the search hit its limit before it found a winning tap
        Busy,     // the board still moves: ask again when it rests
        Shown,    // a hint is already on the board
    };
    struct Result {
        Kind kind = Kind::Busy;
        int cell = -1;  // row * columns + column, for Move
    };

    // A winning tap of the position: the first, in the solver's order, after which it still wins.
    static Result Find(const PuzzleModel& position, size_t maxPositions = kMaxPositions);

    // Finds the hint for the board on screen and, for a winning tap, marks its animal.
    Result Show();
    // Marks the animal with the pointing hand (what Show does with the tap it found), for free.
    void Mark(AnimalView& view);
    // Takes the marker off.
    void Clear();
    // The marked animal's cell (column, row), or -1 when no hint is shown.
    int MarkedColumn() const;
    int MarkedRow() const;
    // The marker on the animal, or nullptr.
    engine::GameObject* Marker() const { return marker_.get(); }

private:
    void OnClickAnimal(const Payload& objs);
    void OnBoardChange(const Payload&) { Clear(); }

    engine::Handle<AnimalView> marked_;
    engine::Handle<engine::GameObject> marker_;
    Subscription clickSub_, propSub_, magnetSub_, magnetMoveSub_, recoverSub_;
};
