#pragma once
// The enumerations that the tables, the layouts and the game share.
#include <cstdint>

#include "Frame/EnumInfo.h"

// Portal, Obstacle and Slot are the guides a board asks for by what it holds (the first board with
// portals, with rocks, with every waiting slot open), not by a row of the guide table.
enum class GuideAnimType : int32_t {
    AnimalClick = 0,
    Magnet = 1,
    Recover = 2,
    Switch = 3,
    Balloon = 4,
    Mask = 5,
    Portal = 6,
    Obstacle = 7,
    Slot = 8
};
MUNCHLANE_ENUM_NAMES(GuideAnimType, "GuideAnimType", {GuideAnimType::AnimalClick, "AnimalClick"},
                     {GuideAnimType::Magnet, "Magnet"}, {GuideAnimType::Recover, "Recover"},
                     {GuideAnimType::Switch, "Switch"}, {GuideAnimType::Balloon, "Balloon"},
                     {GuideAnimType::Mask, "Mask"}, {GuideAnimType::Portal, "Portal"},
                     {GuideAnimType::Obstacle, "Obstacle"}, {GuideAnimType::Slot, "Slot"});

// Hint is no booster of the board: it shows a tap that still wins, and is bought and stocked as one.
enum class PropType : int32_t { Magnet = 0, Recover = 1, Switch = 2, Spring = 3, Hint = 4 };
MUNCHLANE_ENUM_NAMES(PropType, "PropType", {PropType::Magnet, "Magnet"}, {PropType::Recover, "Recover"},
                     {PropType::Switch, "Switch"}, {PropType::Spring, "Spring"}, {PropType::Hint, "Hint"});

enum class UnLockType : int32_t { None = 0, Gold = 1, Task = 2 };
MUNCHLANE_ENUM_NAMES(UnLockType, "UnLockType", {UnLockType::None, "None"}, {UnLockType::Gold, "Gold"},
                     {UnLockType::Task, "Task"});

enum class RewardType : int32_t { Coin = 0, Item = 1 };
MUNCHLANE_ENUM_NAMES(RewardType, "RewardType", {RewardType::Coin, "Coin"}, {RewardType::Item, "Item"});

enum class TaskType : int32_t { Nothing = 0, SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5 };
MUNCHLANE_ENUM_NAMES(TaskType, "TaskType", {TaskType::Nothing, "Nothing"}, {TaskType::SignInDay, "SignInDay"},
                     {TaskType::GradeNum, "GradeNum"}, {TaskType::BestScore, "BestScore"},
                     {TaskType::GameTimes, "GameTimes"}, {TaskType::ReliveTimes, "ReliveTimes"});

// A colour is at once the animal of that colour and the food it eats.
enum class AnimalType : int32_t { Cat = 0, Dog = 1, Hamster = 2, Monkey = 3, Panda = 4, Pig = 5, Rabbit = 6 };
MUNCHLANE_ENUM_NAMES(AnimalType, "AnimalType", {AnimalType::Cat, "Cat"}, {AnimalType::Dog, "Dog"},
                     {AnimalType::Hamster, "Hamster"}, {AnimalType::Monkey, "Monkey"}, {AnimalType::Panda, "Panda"},
                     {AnimalType::Pig, "Pig"}, {AnimalType::Rabbit, "Rabbit"});

enum class FoodType : int32_t { Fish = 0, Bone = 1, Seed = 2, Banana = 3, Bamboo = 4, Sack = 5, Cabbot = 6 };
MUNCHLANE_ENUM_NAMES(FoodType, "FoodType", {FoodType::Fish, "Fish"}, {FoodType::Bone, "Bone"},
                     {FoodType::Seed, "Seed"}, {FoodType::Banana, "Banana"}, {FoodType::Bamboo, "Bamboo"},
                     {FoodType::Sack, "Sack"}, {FoodType::Cabbot, "Cabbot"});

constexpr int kColorCount = 7;
