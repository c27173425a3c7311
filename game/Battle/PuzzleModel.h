#pragma once
// The rules of a level without the scene: the board's cells, who holds a way out, the lanes of food
// and the animals waiting in the slots, with one move (a tap on an animal that can go) played to the
// point where nothing moves any more. It follows the game's own offers of paths (AnimalMgr), its
// portal releases and its feeding order (FoodMgr) step for step, so a sequence of taps that wins
// here wins in the game; the tests hold the two together move by move on every shipped level.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/LevelLayout.h"

class PuzzleModel {
public:
    static constexpr int kFull = 3;  // items that make an animal full
    enum class Cell : uint8_t { Open, Animal, Obstacle, Portal };
    struct Waiter {
        int8_t color = 0;
        int8_t allotted = 0;
    };

    // A position as the game holds it at rest, cell by cell (row by row), lane by lane and slot by slot.
    struct Board {
        struct Square {
            Cell kind = Cell::Open;
            int color = 0;
            bool path = false, grey = false;
            std::vector<int> tube;  // a portal's colours in release order
            int released = 0;       // of them, released already
        };
        int columns = 0, rows = 0, slots = 0;
        std::vector<Square> cells;
        std::vector<std::vector<int>> lanes;  // front first
        std::vector<Waiter> waiting;          // in the order they arrived
    };
    static std::optional<PuzzleModel> FromBoard(const Board& board, std::string* error = nullptr);
    // The position as a board: FromBoard(ToBoard()) plays as this position does.
    Board ToBoard() const;

    // The level as it starts, with this many open waiting slots; nothing with the reason when the
    // layout cannot be played (no columns, no lanes, a cell code the game does not know).
    static std::optional<PuzzleModel> FromLayout(const o_Levels& layout, int slots, std::string* error = nullptr);

    int Columns() const { return cols_; }
    int Rows() const { return rows_; }
    int Slots() const { return slots_; }
    int Lanes() const { return static_cast<int>(fronts_.size()); }
    void SetSlots(int slots) { slots_ = slots; }

    Cell KindAt(int cell) const { return kind_[static_cast<size_t>(cell)]; }
    int ColorAt(int cell) const { return color_[static_cast<size_t>(cell)]; }
    // The animal there holds a way out (the game's CanMove).
    bool HasPath(int cell) const { return path_[static_cast<size_t>(cell)] != 0; }
    // The animal's colour shows: it is not under a grey box, or it can move (which lifts the box).
    bool ColorShows(int cell) const;
    // Animals a portal cell still holds.
    int PortalLeft(int cell) const;
    // The food still queued in a lane, front first.
    std::vector<int> Lane(int lane) const;
    // The item this far behind the lane's front (0 is the front), or -1 past its end.
    int LaneItem(int lane, int depth) const;
    const std::vector<Waiter>& Waiting() const { return waiting_; }

    // The cells whose animal a tap sends to a slot now (none while every slot is taken).
    std::vector<int> Movable() const;
    bool FreeSlot() const { return static_cast<int>(waiting_.size()) < slots_; }
    // Plays a tap on the cell to rest: the animal leaves (its neighbours are offered its way, a portal
    // behind refills its cell), takes a slot and is fed as the game feeds; full animals leave. False,
    // and nothing changes, when the cell holds no animal that can go or no slot is free.
    bool Tap(int cell);

    // Every lane's items, front first, and per lane the items gone from it.
    const std::vector<std::vector<int8_t>>& AllLanes() const { return fixed_->lanes; }
    const std::vector<uint8_t>& Fronts() const { return fronts_; }
    // Animals of each colour still to be sent: on the board and in the portals.
    std::vector<int> AnimalsLeft() const;
    // An animal of the colour takes a slot and is fed as the game feeds: the lane fronts of its
    // colour come to it first, then the waiting animals are served in the order they came, again
    // while any took something; full animals leave.
    static void Arrive(int color, const std::vector<std::vector<int8_t>>& lanes, std::vector<uint8_t>& fronts,
                       std::vector<Waiter>& waiting);

    // Every animal is gone: the level is won.
    bool Won() const;
    // Every slot holds an animal that nothing feeds: the game declares the loss.
    bool Lost() const { return !FreeSlot() && !Won(); }
    // Nothing more can happen: won, lost, or no animal can go while a slot is free.
    bool Over() const { return Won() || Movable().empty(); }

    // The position as one text, the same for positions that play the same: the board, the portals,
    // the lanes and the waiting animals in the order they came (the order decides who is served first
    // when a meal uncovers food for two of them).
    std::string Key() const;

private:
    struct Fixed {
        std::vector<std::vector<int8_t>> lanes;  // every lane's items, front first
        std::vector<std::vector<int8_t>> tubes;  // every portal's colours, in release order
    };
    PuzzleModel() = default;
    // The size and an empty board of it: every cell open ground until the reader fills it.
    void Shape(int columns, int rows, int slots);
    int At(int col, int row) const { return row * cols_ + col; }
    bool Inside(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rows_; }
    bool Open(int cell) const { return open_[static_cast<size_t>(cell)] != 0; }
    bool Offerable(int cell) const;  // a cell whose object stands in it and takes offers
    bool UnfinishedPortal(int cell) const { return kind_[static_cast<size_t>(cell)] == Cell::Portal && PortalLeft(cell) > 0; }
    void Offer(int cell);
    // The game's path offers when the cell's animal leaves, and their flood through open cells.
    void OfferAround(int cell);
    void Flood(int skip, int cell, std::vector<uint8_t>& visited);

    int cols_ = 0, rows_ = 0, slots_ = 0;
    std::shared_ptr<const Fixed> fixed_;
    std::vector<Cell> kind_;
    std::vector<int8_t> color_;
    std::vector<uint8_t> path_, open_, grey_;
    std::vector<uint8_t> released_;  // per cell: animals its portal has released
    std::vector<int16_t> tube_;      // per cell: its portal's tube, or -1
    std::vector<uint8_t> fronts_;    // per lane: items gone from it
    std::vector<Waiter> waiting_;    // in the order they arrived
};
