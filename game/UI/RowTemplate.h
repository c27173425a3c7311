#pragma once
// Lists in windows: a window's template holds one row (hidden when the window is made), and the list
// is built from copies of that row, each a fresh build of the row's part of the template (so a copy
// never carries what the shown rows had set on them).
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace rowtemplate {
// A copy of the object at the slash path (from the window's root) of the template "ui/Win_" + window,
// built under parent and awake; nullptr, logged, when the template or the path is missing.
engine::GameObject* Copy(std::string_view window, const std::string& path, engine::GameObject* parent);
}  // namespace rowtemplate
