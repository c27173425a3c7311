#pragma once
// A window's controls, named once: each window file starts with a table of rows, one row a control
// (the member that keeps it, its path under the window's root, and for a button what a tap runs).
// The window finds the whole table when it is made, binds its buttons while it is open and drops
// them when it closes; the row marked Back is the control the back key (Escape) presses.
//
//   constexpr auto kControls = windowctl::Table(
//       windowctl::Tap(&FooWindow::btnClose, "Root/BG/btnClose", &FooWindow::OnCloseClick, windowctl::Back),
//       windowctl::Part(&FooWindow::txtTitle, "Root/BG/txtTitle"));
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace windowctl {

// The component at the path under the window's root; a missing one is logged with the window's name.
template <typename T>
T* Control(engine::GameObject& root, const char* path, std::string_view window) {
    engine::GameObject* o = root.Find(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Error(std::string(window) + ": no control at " + path);
    return c;
}

// The object at the path under the window's root; a missing one is logged with the window's name.
inline engine::GameObject* Object(engine::GameObject& root, const char* path, std::string_view window) {
    engine::GameObject* o = root.Find(path);
    if (!o) engine::Log::Error(std::string(window) + ": no object at " + path);
    return o;
}

inline void Bind(engine::Button* b, std::function<void()> fn) {
    if (!b) return;
    b->RemoveAllListeners();
    b->AddListener(std::move(fn));
}

inline void Unbind(engine::Button* b) {
    if (b) b->RemoveAllListeners();
}

// Where a button stands on the screen (rewards fly from it); the origin when there is none.
inline glm::vec3 PosOf(engine::Button* b) { return b ? b->transform().position() : glm::vec3(0.0f); }

// Marks the row of the control the back key presses.
inline constexpr bool Back = true;

// A button: where the window keeps it, its path, what a tap runs, whether the back key presses it.
template <typename W>
struct TapRow {
    engine::Button* W::*field;
    const char* path;
    void (W::*handler)();
    bool back;
};

// Any other control (a text, an image, an animator) or a plain object, found and logged when missing.
template <typename W, typename T>
struct PartRow {
    T* W::*field;
    const char* path;
};

// An object the window's template may leave out: found without a word when it is missing.
template <typename W>
struct MaybeRow {
    engine::GameObject* W::*field;
    const char* path;
};

template <typename W>
constexpr TapRow<W> Tap(engine::Button* W::*field, const char* path, std::type_identity_t<void (W::*)()> handler,
                        bool back = false) {
    return {field, path, handler, back};
}

template <typename W, typename T>
constexpr PartRow<W, T> Part(T* W::*field, const char* path) {
    return {field, path};
}

template <typename W>
constexpr MaybeRow<W> Maybe(engine::GameObject* W::*field, const char* path) {
    return {field, path};
}

template <typename... Rows>
constexpr std::tuple<Rows...> Table(Rows... rows) {
    return {rows...};
}

namespace detail {
template <typename W>
void FindRow(W& w, const TapRow<W>& row) {
    w.*row.field = Control<engine::Button>(w.gameObject(), row.path, W::TypeName);
    if (row.back) w.backButton = w.*row.field;
}

template <typename W, typename T>
void FindRow(W& w, const PartRow<W, T>& row) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        w.*row.field = Object(w.gameObject(), row.path, W::TypeName);
    else
        w.*row.field = Control<T>(w.gameObject(), row.path, W::TypeName);
}

template <typename W>
void FindRow(W& w, const MaybeRow<W>& row) {
    w.*row.field = w.gameObject().Find(row.path);
}

template <typename W>
void BindRow(W& w, const TapRow<W>& row) {
    Bind(w.*row.field, [window = &w, handler = row.handler] { (window->*handler)(); });
}
template <typename W, typename Row>
void BindRow(W&, const Row&) {}

template <typename W>
void UnbindRow(W& w, const TapRow<W>& row) {
    Unbind(w.*row.field);
}
template <typename W, typename Row>
void UnbindRow(W&, const Row&) {}
}  // namespace detail

// Finds every control of the table, in its order, and takes the back key's button from it.
template <typename W, typename... Rows>
void Find(W& w, const std::tuple<Rows...>& table) {
    std::apply([&w](const auto&... row) { (detail::FindRow(w, row), ...); }, table);
}

// Gives each button of the table its handler (an open window's buttons answer taps).
template <typename W, typename... Rows>
void BindTaps(W& w, const std::tuple<Rows...>& table) {
    std::apply([&w](const auto&... row) { (detail::BindRow(w, row), ...); }, table);
}

// Takes the handlers off again (a closed window's buttons do nothing).
template <typename W, typename... Rows>
void UnbindTaps(W& w, const std::tuple<Rows...>& table) {
    std::apply([&w](const auto&... row) { (detail::UnbindRow(w, row), ...); }, table);
}

}  // namespace windowctl
