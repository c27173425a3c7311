#pragma once
// Reuse of scene objects made from templates: a recycled object is deactivated and parked under its
// name; the next request for that template takes the one parked longest ago.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Frame/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

class ObjectPool : public Singleton<ObjectPool> {
public:
    void Init();

    // An active object made from the template, under the pool root. nullptr when the template is missing.
    engine::GameObject* Get(const std::string& path, const std::string& name, bool isResetPos);
    engine::GameObject* Get(const std::string& name, engine::Transform* parent, bool isResetPos);
    engine::GameObject* Get(const std::string& name, bool isResetPos);
    engine::GameObject* Get(const std::string& path, const std::string& name, engine::Transform* parent, bool isResetPos);
    // The operation behind every Get; an empty path loads the template by its name alone.
    engine::GameObject* GetGO(const std::optional<std::string>& path, const std::string& name, engine::Transform* parent,
                              bool isResetPos);
    engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);

    engine::Transform* PoolTrans() const;
    engine::Transform* GetTrans() const { return PoolTrans(); }
    // Forgets parked objects and templates; destroys nothing.
    void Clear();

    std::unordered_map<std::string, std::vector<engine::Handle<engine::GameObject>>> poolDic;
    std::unordered_map<std::string, std::shared_ptr<const engine::Template>> GODic;
    std::unordered_map<std::string, std::vector<std::shared_ptr<const void>>> allPoolDic;

private:
    friend Singleton<ObjectPool>;
    ObjectPool() = default;
    engine::Handle<engine::GameObject> poolTrans;
};
