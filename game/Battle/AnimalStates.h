#pragma once
// The life of one animal on the board as a state machine. Each AnimalState value has one class (in
// AnimalStates.cpp) with its entry, per-frame and exit actions and the data it needs while it lasts,
// and one row of the table below that names the states it may go to. AnimalView::ChangeAnimalState
// is the only way from one state to another: it refuses (and logs) a change the table does not allow,
// runs the old state's Exit and the new state's Enter, and AnimalView::Update runs the current state's
// Update. The walking states (Move, Out, BackMove) share one base, AnimalWalk, that follows a path
// point by point; each says only what happens at a point and at the end of its path.
//
// Adding a state (a booster's flight, say):
//   1. add the value at the end of AnimalState below, with its name in MUNCHLANE_ENUM_NAMES (dumps and
//      logs print it);
//   2. write its class in AnimalStates.cpp: derive from StateOf<the value> (a state of its own) or
//      StateOf<the value, AnimalWalk> (it walks a path); entry actions go in Enter, the frame in Update,
//      what it leaves behind in Exit, its own data in members, and what it carries over from the state
//      before in Follow. A view makes one object per state when it is built and enters it again on
//      every visit, so Follow and Enter set every member afresh;
//   3. add its row to the table in AnimalStates.cpp (the value, its class, the states it may go to)
//      and name it in the rows of the states that may lead to it.
// Nothing in AnimalView changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "Frame/EnumInfo.h"

class AnimalView;

enum class AnimalState : int32_t { Park = 0, CanMove = 1, Move = 2, Arrive = 3, Wait = 4, Out = 5, Fly = 6, BackMove = 7,
                                    MagnetMove = 8 };
MUNCHLANE_ENUM_NAMES(AnimalState, "AnimalState", {AnimalState::Park, "Park"}, {AnimalState::CanMove, "CanMove"},
                     {AnimalState::Move, "Move"}, {AnimalState::Arrive, "Arrive"}, {AnimalState::Wait, "Wait"},
                     {AnimalState::Out, "Out"}, {AnimalState::Fly, "Fly"}, {AnimalState::BackMove, "BackMove"},
                     {AnimalState::MagnetMove, "MagnetMove"});

class AnimalStateBase {
public:
    virtual ~AnimalStateBase() = default;
    virtual AnimalState Id() const = 0;
    // Takes what it keeps of the state being left. Runs on every change, with or without the object.
    virtual void Follow(const AnimalStateBase& /*from*/) {}
    // The entry actions, once the view has its object (`from` is the state being left).
    virtual void Enter(AnimalView&, const AnimalStateBase& /*from*/) {}
    // Every frame while the view has its object.
    virtual void Update(AnimalView&) {}
    virtual void Exit(AnimalView&) {}

    // What the rest of the board asks of the state.
    // Its cell is open: the animal has left it (or the cell was empty from the start).
    virtual bool LeftCell() const { return false; }
    // It left its cell by the spring booster: path offers through its cell start at the cell.
    virtual bool LeftBySpring() const { return false; }
    // It was sent to its slot by the magnet booster: its arrival is a magnet request, not a meal.
    virtual bool SentByMagnet() const { return false; }
};

// One row of the table: a state, how to make its object, and where it may go from there.
struct AnimalStateRow {
    AnimalState state;
    std::unique_ptr<AnimalStateBase> (*make)();
    std::vector<AnimalState> next;
};

// Every state, in the order of AnimalState.
const std::vector<AnimalStateRow>& AnimalStateTable();
// The row of a state, or nullptr for a value without one.
const AnimalStateRow* FindAnimalStateRow(AnimalState state);
// The table allows the change from `from` to `to` (a state never changes to itself).
bool AnimalStateMayChange(AnimalState from, AnimalState to);
