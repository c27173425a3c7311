#include "Battle/FoodMgr.h"

#include <algorithm>

#include "Battle/AnimalView.h"
#include "Battle/EMath.h"
#include "Battle/LevelMgr.h"
#include "Data/GetStringMgr.h"
#include "Data/JsonMgr.h"
#include "Frame/ObjectPool.h"
#include "Frame/Send.h"
#include "engine/Log.h"

void FoodMgr::Init() {
    if (auto* json = JsonMgr::Current()) food = json->food;
    if (LevelMgr::Instance().sceneType == SceneType::Level) FreshFood();
    InitMsg();
}

const std::vector<MessageHandler<FoodMgr>>& FoodMgr::Handlers() {
    static const std::vector<MessageHandler<FoodMgr>> handlers = {
        {SendType::OnLevelChange, &FoodMgr::OnRebuild},
        {SendType::OnSceneChange, &FoodMgr::OnRebuild},
        {SendType::OnAnimalArrive, &FoodMgr::OnAnimalArrive},
        {SendType::SetMagnetMan, &FoodMgr::SetMagnetMan},
        {SendType::OnGameStart, &FoodMgr::OnGameStart},
        {SendType::SetRecover, &FoodMgr::SetRecover},
        {SendType::OnAnimalEat, &FoodMgr::OnAnimalEat},
    };
    return handlers;
}

void FoodMgr::InitMsg() { subs_ = ListenAll(this, Handlers()); }
void FoodMgr::ClearMsg() { subs_.clear(); }

void FoodMgr::OnRebuild(const Payload&) { FreshFood(); }

AnimalView* FoodMgr::FirstWaitAnimal() const {
    for (auto& h : waitAnimalList)
        if (AnimalView* a = h.get()) return a;
    return nullptr;
}

void FoodMgr::SetMagnetMan(const Payload& objs) {
    AnimalView* target = nullptr;
    if (objs.empty()) {
        target = FirstWaitAnimal();
    } else if (AnimalView* const* sent = ArgPtr<AnimalView*>(objs, 0, "FoodMgr.SetMagnetMan")) {
        target = *sent;
    }
    if (!target || !target->Trans.get()) {
        engine::Log::Info("FoodMgr: the magnet has no animal to feed");
        return;
    }
    PullToMagnet(*target);
    const bool sentByMagnet = !objs.empty();
    auto drop = [target](std::vector<engine::Handle<AnimalView>>& list) {
        list.erase(std::remove(list.begin(), list.end(), target), list.end());
    };
    // Fed by the magnet its food came from no lane, so the undo booster cannot give it back.
    drop(canRecoverCarList);
    if (target->FoodFullCount()) {
        drop(waitAnimalList);
    } else {
        // The queue had too little of its colour (its colours were switched, say): it waits in its
        // slot like any other animal, fed as its colour comes up and counted by the failure check.
        if (sentByMagnet) {
            if (BlockInfo* slot = target->blockInfo.get()) slot->carArrive = true;
        }
        if (std::find(waitAnimalList.begin(), waitAnimalList.end(), target) == waitAnimalList.end())
            waitAnimalList.push_back(target);
    }
    // The slots may all be taken and still nobody can eat: the failure countdown runs as after an arrival.
    auto& level = LevelMgr::Instance();
    if (!level.BlockFullCheck() && level.AllCarArrive() && !gameFailDelay.Running()) StartGameFailDelay();
}

void FoodMgr::PullToMagnet(AnimalView& target) {
    size_t rows = 0;
    for (auto& [lane, items] : foodDic) rows = std::max(rows, items.size());
    std::vector<FoodView*> taken;
    for (size_t row = 0; row < rows && !target.FoodFullCount(); ++row)
        for (auto& [lane, items] : foodDic) {
            if (target.FoodFullCount()) break;
            if (row >= items.size() || items[row]->color != target.Color) continue;
            FoodView* item = items[row];
            item->SetFlyMove(&target);
            target.SetPreFood();
            taken.push_back(item);
            ProlongGameFail();
        }
    if (taken.empty()) return;
    auto isTaken = [&](FoodView* f) { return std::find(taken.begin(), taken.end(), f) != taken.end(); };
    foodList.erase(std::remove_if(foodList.begin(), foodList.end(), isTaken), foodList.end());
    for (auto& [lane, items] : foodDic) {
        items.erase(std::remove_if(items.begin(), items.end(), isTaken), items.end());
        for (size_t i = 0; i < items.size(); ++i) items[i]->FreshIndex(static_cast<int>(i), false);
    }
}

void FoodMgr::SetRecover(const Payload&) {
    // The latest animal that can still be sent back: hungry, nothing on its way, not on a spring.
    AnimalView* target = nullptr;
    for (auto it = canRecoverCarList.rbegin(); it != canRecoverCarList.rend() && !target; ++it)
        if (AnimalView* a = it->get(); a && a->CanRecoverCheck()) target = a;
    if (!target) {
        engine::Log::Info("FoodMgr: the undo booster has no animal to send back");
        return;
    }
    auto drop = [target](std::vector<engine::Handle<AnimalView>>& list) {
        list.erase(std::remove(list.begin(), list.end(), target), list.end());
    };
    drop(canRecoverCarList);
    drop(waitAnimalList);
    // What it ate goes back to the fronts of the lanes it came from, the latest eaten first.
    for (auto it = target->manOffsetList.rbegin(); it != target->manOffsetList.rend(); ++it)
        SetRecoverFood(target, target->Color, *it);
    target->SetRecover();
    // Its slot is free again: no loss is coming.
    gameFailDelay.Stop();
}

void FoodMgr::SetRecoverFood(AnimalView* carView, int color, int offsetX) {
    engine::Transform* eater = carView ? carView->Trans.get() : nullptr;
    const int lanes = curLevels ? curLevels->Lanes() : 0;
    if (!eater || lanes < 1) return;
    if (offsetX < 0 || offsetX >= lanes) {
        engine::Log::Error("FoodMgr: an item eaten from lane " + std::to_string(offsetX) + " of " +
                           std::to_string(lanes) + " goes back to lane 0");
        offsetX = 0;
    }
    auto& names = GetStringMgr::Instance().foodNameDic;
    engine::GameObject* obj = ObjectPool::Instance().Get("Food", names[static_cast<FoodType>(color)], food.get(), false);
    if (!obj) return;
    obj->transform().SetParent(food.get(), false);
    obj->transform().SetPosition(eater->position());
    obj->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    obj->SetActive(true);
    auto view = std::make_unique<FoodView>(obj, offsetX, 0, color, this);
    FoodView* raw = view.get();
    views_.push_back(std::move(view));
    raw->SetData();
    auto& items = foodDic[offsetX];
    items.insert(items.begin(), raw);
    // The item given back walks in to the front; the rest of the lane steps back one row.
    for (size_t i = 0; i < items.size(); ++i) items[i]->FreshIndex(static_cast<int>(i), i == 0);
    foodList.push_back(raw);
}

void FoodMgr::Update() {
    for (size_t i = 0; i < foodList.size(); ++i) foodList[i]->Update();
    for (size_t i = 0; i < foodOutList.size(); ++i) foodOutList[i]->Update();
}

void FoodMgr::InitPos() {
    int lanes = curLevels ? curLevels->Lanes() : 0;
    float x = EMath::CentredRowStart(lanes, foodOffsetX);
    offest = {x, 0.6f, -12.7f};
}

void FoodMgr::StopMotion() {
    for (auto& v : views_) v->StopMotion();
    gameFailDelay.Stop();
}

void FoodMgr::ClearBoard() {
    StopMotion();
    // An item already eaten went back to the pool then; its handle is stale, so it is not given twice.
    for (auto& v : views_)
        if (auto* g = v->go.get()) ObjectPool::Instance().Recycle(g, true);
    foodList.clear();
    foodDic.clear();
    foodOutList.clear();
    waitAnimalList.clear();
    canRecoverCarList.clear();
    views_.clear();
    retired_.clear();
}

void FoodMgr::FreshFood() {
    ClearBoard();
    curLevels = JsonMgr::Current() ? JsonMgr::Current()->GetCurLevelDic() : nullptr;
    InitPos();
    if (!curLevels) return;
    int lanes = curLevels->Lanes();
    if (lanes < 1) {
        engine::Log::Error("level layout: no food lanes");
        return;
    }
    auto& names = GetStringMgr::Instance().foodNameDic;
    for (size_t i = 0; i < curLevels->t_t.size(); ++i) {
        int lane = static_cast<int>(i) % lanes, row = static_cast<int>(i) / lanes;
        int color = ((curLevels->t_t[i] - 5) % 7 + 7) % 7;
        engine::GameObject* obj = ObjectPool::Instance().Get("Food", names[static_cast<FoodType>(color)], food.get(), false);
        if (!obj) return;
        obj->transform().SetParent(food.get(), false);
        obj->transform().SetLocalPosition({offest.x + foodOffsetX * static_cast<float>(lane), offest.y,
                                           offest.z - foodOffsetZ * static_cast<float>(row)});
        obj->transform().SetLocalEulerAngles(animalSpawnRot);
        obj->SetActive(true);
        auto view = std::make_unique<FoodView>(obj, lane, row, color, this);
        FoodView* raw = view.get();
        views_.push_back(std::move(view));
        foodList.push_back(raw);
        raw->SetData();
        foodDic[lane].push_back(raw);
    }
    // Room for every item to be taken, eaten and retired, so the meals in play allocate nothing.
    foodOutList.reserve(views_.size());
    retired_.reserve(views_.size());
    outLanes_.reserve(static_cast<size_t>(lanes));
    outTaken_.reserve(static_cast<size_t>(lanes));
    waitAnimalList.reserve(views_.size() / 3 + 1);  // an animal eats three items
    canRecoverCarList.reserve(views_.size() / 3 + 1);
}

void FoodMgr::SetFoodOut(AnimalView* carView, bool isProp) {
    // Kept from call to call so a meal in play allocates nothing; the call below for the next
    // items comes after both lists are read.
    std::vector<int>& lanes = outLanes_;
    std::vector<FoodView*>& taken = outTaken_;
    lanes.clear();
    taken.clear();
    for (auto& [lane, items] : foodDic) {
        if (carView->preManCount == carView->manFullCount) break;
        if (items.empty() || items.front()->color != carView->Color) continue;
        FoodView* item = items.front();
        item->SetFoodMove(carView);
        item->FreshIndex(-1, false);
        lanes.push_back(lane);
        taken.push_back(item);
        carView->SetPreFood();
        ProlongGameFail();
    }
    for (int lane : lanes) {
        auto& items = foodDic[lane];
        if (!items.empty()) items.erase(items.begin());
    }
    for (auto* item : taken) {
        foodList.erase(std::remove(foodList.begin(), foodList.end(), item), foodList.end());
        foodOutList.push_back(item);
    }
    if (!taken.empty() && carView->preManCount != carView->manFullCount) {
        SetFoodOut(carView, false);
    } else {
        for (auto& [lane, items] : foodDic)
            for (size_t i = 0; i < items.size(); ++i) items[i]->FreshIndex(static_cast<int>(i), false);
    }
    if (carView->FoodFullCount()) {
        gameFailDelay.Stop();
        return;
    }
    if (std::find(waitAnimalList.begin(), waitAnimalList.end(), carView) == waitAnimalList.end())
        waitAnimalList.push_back(carView);
    if (!isProp && std::find(canRecoverCarList.begin(), canRecoverCarList.end(), carView) == canRecoverCarList.end())
        canRecoverCarList.push_back(carView);
}

void FoodMgr::OnAnimalArrive(const Payload& objs) {
    AnimalView* const* view = ArgPtr<AnimalView*>(objs, 0, "FoodMgr.OnAnimalArrive");
    if (!view || !*view) return;
    auto& level = LevelMgr::Instance();
    if (!level.BlockFullCheck() && level.AllCarArrive()) StartGameFailDelay();
    // Only an animal that walked here may be sent back: one the spring carried may not.
    SetFoodOut(*view, HasArg<bool>(objs, 1) && *ArgPtr<bool>(objs, 1, "FoodMgr.OnAnimalArrive"));
    WaitAnimalCheck();
}

glm::vec3 FoodMgr::FoodPlace(int lane, int row) const {
    engine::Transform* lanes = food.get();
    glm::vec3 parent = lanes ? lanes->position() : glm::vec3(0.0f);
    return {parent.x + foodOffsetX * static_cast<float>(lane) + offest.x, parent.y + offest.y,
            parent.z - foodOffsetZ * static_cast<float>(row) + offest.z};
}

void FoodMgr::WaitAnimalCheck() {
    for (size_t i = 0; i < waitAnimalList.size();) {
        AnimalView* a = waitAnimalList[i].get();
        if (!a) {  // gone from the board: nothing to feed
            waitAnimalList.erase(waitAnimalList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        SetFoodOut(a, false);
        if (a->FoodFullCount()) {
            canRecoverCarList.erase(std::remove(canRecoverCarList.begin(), canRecoverCarList.end(), a), canRecoverCarList.end());
            waitAnimalList.erase(waitAnimalList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void FoodMgr::OnFoodFinish(FoodView* manView) {
    foodOutList.erase(std::remove(foodOutList.begin(), foodOutList.end(), manView), foodOutList.end());
    for (auto it = views_.begin(); it != views_.end(); ++it)
        if (it->get() == manView) {
            retired_.push_back(std::move(*it));  // the caller is still running inside this view
            views_.erase(it);
            break;
        }
}

bool FoodMgr::WaitFullCheck() const {
    for (auto& h : waitAnimalList)
        if (const AnimalView* a = h.get(); a && a->FoodFullCount()) return true;
    return false;
}


bool FoodMgr::LossComing() const {
    auto& level = LevelMgr::Instance();
    return !level.BlockFullCheck() && level.AllCarArrive() && !WaitFullCheck();
}

void FoodMgr::StartGameFailDelay() {
    // Over either way when it ends: a board that came loose during the wait is no loss, and no
    // countdown is left behind for the next meal to start again.
    gameFailDelay.Start(kFailDelay, [this] {
        if (LossComing()) Send::SendMsg(SendType::OnGameFail);
    });
}

bool FoodMgr::CanRecoverCheck() const {
    return std::any_of(canRecoverCarList.begin(), canRecoverCarList.end(),
                       [](const engine::Handle<AnimalView>& h) {
                           const AnimalView* a = h.get();
                           return a && a->CanRecoverCheck();
                       });
}

std::vector<const FoodView*> FoodMgr::LiveItems() const {
    std::vector<const FoodView*> live;
    for (auto& v : views_)
        if (!v->cleared) live.push_back(v.get());
    return live;
}
