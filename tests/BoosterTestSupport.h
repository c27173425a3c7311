#pragma once
// The level screen's booster bar as the booster tests reach it: a booster's button and its stock, and
// a level of a layout file started with some of one booster in stock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Battle/AnimalStates.h"
#include "Battle/AnimalView.h"
#include "Battle/BoardRules.h"
#include "Boot/PlaySession.h"
#include "Battle/WorldInfo.h"
#include "Data/GameTypes.h"
#include "Frame/EnumInfo.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "UI/Windows/BattleWindow.h"
#include "UI/Windows/BottomPanel.h"
#include "UI/Windows/BtnItem.h"

// A layout file of `count` copies of one level named `id` (a booster opens at a given level, so the
// copies reach it); `level` holds the level's fields after its id: size, cells, food and portals.
inline std::filesystem::path WriteCopies(const std::filesystem::path& dir, const std::string& id, int count,
                                         const std::string& level) {
    const std::string one = R"({"level": {"takeLevel": "", "o_levels": [{"s_level_id": ")" + id + R"(", )" + level + "}]}}";
    std::string list;
    for (int n = 1; n <= count; ++n) list += (n > 1 ? ",\n" : "") + one;
    auto file = dir / (id + ".layout.json");
    std::ofstream(file) << R"({"o_tutorial_levels": [], "o_list": [)" << list << "]}\n";
    return file;
}

// The board keeps the rules whatever the booster did (Battle/BoardRules.h).
inline void ExpectBoardSound() { EXPECT_EQ(BoardFaults(), std::vector<std::string>{}); }

// Taps a board cell as the player does, then lets one step run.
inline void Tap(PlaySession& session, int col, int row) {
    std::string error;
    ASSERT_TRUE(session.TapCell(col, row, error)) << error;
    session.Step();
}

// The states one animal passes through, as a player sees it from frame to frame: each visit once.
struct StateTrail {
    AnimalView* animal;
    std::vector<AnimalState> seen;
    void Note() {
        if (seen.empty() || seen.back() != animal->animalState()) seen.push_back(animal->animalState());
    }
    // Steps (noting each frame) while `more` holds, at most `limit` frames.
    template <class More>
    void StepWhile(PlaySession& session, More more, int limit = 600) {
        Note();
        for (int i = 0; i < limit && more(); ++i) {
            session.Step();
            Note();
        }
    }
};

inline BtnItem& BoosterButton(PropType type) {
    for (auto& b : BattleWindow::Instance()->bottomPanel->btnList)
        if (b->btnInfo->propType == type) return *b;
    throw std::runtime_error("no " + enums::ToString(type) + " button");
}

inline int BoosterStock(PropType type) { return BoosterButton(type).btnInfo->PropNum(); }

// Level `level` of the layouts started from a fresh save with every guide read, `stock` of the
// booster in hand.
inline void StartLevelWithBooster(const std::filesystem::path& layouts, int level, PropType type, int stock,
                                  std::unique_ptr<PlaySession>& session) {
    PlayOptions o;
    o.fresh = true;
    o.level = level;
    o.skipGuides = true;
    o.layouts = layouts;
    std::string error;
    session = PlaySession::Boot(o, error);
    ASSERT_TRUE(session) << error;
    ASSERT_TRUE(session->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    session->Settle(5);
    ASSERT_TRUE(Open("BattleWindow"));
    BoosterButton(type).btnInfo->SetPropNum(stock);
}
