/*
 * Hands out scene objects by template name and takes them back for reuse. The Get overloads all
 * lead to GetGO, which prefers a parked object and otherwise instantiates a cached or newly loaded
 * template. Recycle files an object under its current name, so that name links the two halves.
 * Init creates the root that the overloads without a parent use.
 */
#include "Frame/ObjectPool.h"

#include "Frame/LocalAssetMgr.h"
#include "engine/Engine.h"

void ObjectPool::Init() { poolTrans = engine::Engine::Get().world().CreateObject("Pool"); }

engine::Transform* ObjectPool::PoolTrans() const {
    auto* o = poolTrans.get();
    return o ? &o->transform() : nullptr;
}

engine::GameObject* ObjectPool::Get(const std::string& path, const std::string& name, bool isResetPos) {
    return GetGO(path, name, PoolTrans(), isResetPos);
}

engine::GameObject* ObjectPool::Get(const std::string& name, engine::Transform* parent, bool isResetPos) {
    return GetGO(std::nullopt, name, parent, isResetPos);
}

engine::GameObject* ObjectPool::Get(const std::string& name, bool isResetPos) {
    return GetGO(std::nullopt, name, PoolTrans(), isResetPos);
}

engine::GameObject* ObjectPool::Get(const std::string& path, const std::string& name, engine::Transform* parent,
                                    bool isResetPos) {
    return GetGO(path, name, parent, isResetPos);
}

engine::GameObject* ObjectPool::GetGO(const std::optional<std::string>& path, const std::string& name,
                                      engine::Transform* parent, bool isResetPos) {
    // "Tile" is parked as "Tile(Clone)". An object renamed while in use would be parked under the
    // new name and not found here.
    const std::string key = name + "(Clone)";
    engine::GameObject* obj = nullptr;
    if (auto it = poolDic.find(key); it != poolDic.end()) {
        auto& list = it->second;
        // Objects destroyed while parked are dropped on the way.
        while (!list.empty() && !obj) {
            obj = list.front().get();
            list.erase(list.begin());
        }
        if (obj) obj->transform().SetParent(parent, true);
    }
    if (!obj) {
        std::shared_ptr<const engine::Template> tmpl;
        // Templates are cached by name without the path, so names must be unique across paths. A
        // failed load is not cached and is tried again on the next request.
        if (auto it = GODic.find(name); it != GODic.end()) {
            tmpl = it->second;
        } else {
            tmpl = LocalAssetMgr::Instance().Load_Prefab(path ? *path + "/" + name : name);
            if (!tmpl) return nullptr;
            GODic[name] = tmpl;
        }
        obj = tmpl->Instantiate(engine::Engine::Get().world(), parent ? &parent->gameObject() : nullptr, "");
    }
    obj->SetName(key);
    if (isResetPos) {
        obj->transform().SetLocalPosition({0, 0, 0});
        obj->transform().SetLocalEulerAngles({0, 0, 0});
    }
    // Activated last, once name, parent and position are set.
    obj->SetActive(true);
    return obj;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    if (!o || !o->IsAlive()) return nullptr;
    // Whoever held it until now lets go: their handles (and tweens on it) read as gone.
    o->EndTenure();
    // The pool's handle is made after EndTenure; made before, it would lapse with the previous
    // holder's handles.
    poolDic[o->name()].emplace_back(o);
    if (isResetParent) o->transform().SetParent(PoolTrans(), true);
    o->SetActive(false);
    return o;
}

void ObjectPool::Clear() {
    poolDic.clear();
    GODic.clear();
    allPoolDic.clear();
}
