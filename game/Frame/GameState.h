/*
 * Defines the states of the game and of a battle, each with a table that turns values into names
 * and back.
 */
#pragma once
#include <cstdint>

#include "Frame/EnumInfo.h"

enum class GameState : int32_t { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
/* A value without a row here prints as its number: 5 would give "5". */
MUNCHLANE_ENUM_NAMES(GameState, "GameState", {GameState::None, "None"}, {GameState::Loading, "Loading"},
                     {GameState::Main, "Main"}, {GameState::Battle, "Battle"}, {GameState::GameOver, "GameOver"});

enum class BattleState : int32_t { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };
MUNCHLANE_ENUM_NAMES(BattleState, "BattleState", {BattleState::Wait, "Wait"}, {BattleState::Game, "Game"},
                     {BattleState::Pause, "Pause"}, {BattleState::WaitRevive, "WaitRevive"},
                     {BattleState::GameOver, "GameOver"});
