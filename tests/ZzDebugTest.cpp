/*
 * Boots level 3 afresh without guides and prints, for two opposite corner animals and the first
 * and last food of each lane, the world position beside the main camera's screen point. It asserts
 * nothing, and lists the world's root objects if none is named WaitBottom.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "Battle/AnimalMgr.h"
#include "Battle/FoodMgr.h"
#include "Boot/PlaySession.h"
#include "engine/Camera.h"
TEST(ZzDebug, Where) {
    PlayOptions o; o.fresh = true; o.level = 3; o.skipGuides = true;
    std::string e; auto s = PlaySession::Boot(o, e);
    auto* cam = engine::Camera::Main();
    auto show = [&](const char* n, glm::vec3 p) { auto q = cam->WorldToScreenPoint(p); std::cout << n << " world " << p.x << "," << p.y << "," << p.z << " screen " << q.x << "," << q.y << "\n"; };
    auto& a = AnimalMgr::Instance();
    show("animal back-left", a.At(0,0)->Trans->position());
    show("animal front-right", a.At(a.Columns()-1,a.Rows()-1)->Trans->position());
    auto& f = FoodMgr::Instance();
    for (auto& [lane, items] : f.foodDic) { show("food front", items.front()->Trans->position()); show("food back", items.back()->Trans->position()); }
    auto* w = s->engine().world().Find("WaitBottom");
    if (!w) { for (auto* o2 : s->engine().world().Roots()) std::cout << "root " << o2->name() << "\n"; }
}
