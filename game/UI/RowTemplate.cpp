/*
 * Finds a row by walking the window template's JSON and builds live objects from the node it
 * reaches. The walk reads the template's data and not the window's objects, so the rows on screen
 * play no part in it.
 */
#include "UI/RowTemplate.h"

#include "Frame/LocalAssetMgr.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace rowtemplate {

engine::GameObject* Copy(std::string_view window, const std::string& path, engine::GameObject* parent) {
    auto tmpl = LocalAssetMgr::Instance().Load_UI(std::string(window));
    if (!tmpl) return nullptr;
    const nlohmann::json* node = &tmpl->root();
    size_t start = 0;
    // Each pass takes one segment and steps into the first child of that name: "List/Row" looks
    // for "List" from 0, then "Row" from 5, and ends as no slash is left. A segment without a
    // match makes node null, which ends the loop too.
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const nlohmann::json* next = nullptr;
        if (auto it = node->find("children"); it != node->end() && it->is_array())
            for (auto& child : *it)
                if (child.is_object() && child.value("name", std::string()) == name) {
                    next = &child;
                    break;
                }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!node) {
        engine::Log::Error(std::string(window) + ": no row template at " + path);
        return nullptr;
    }
    auto& world = engine::Engine::Get().world();
    // The build sits between DeferAwake and ResumeAwake; a return put between them would leave the
    // deferral open.
    world.DeferAwake();
    engine::GameObject* row = engine::Template::Build(world, *node, parent, tmpl->path(), tmpl.get());
    world.ResumeAwake(row);
    row->SetActive(true);
    return row;
}

}  // namespace rowtemplate
