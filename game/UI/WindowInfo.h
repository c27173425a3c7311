/*
 * Holds the data that steers how BaseWindow animates, masks and closes a window and how WindowMgr
 * layers and groups it.
 */
#pragma once
// A window's settings, set on its template's root: layer, animations, empty-area close, mask, group.
#include <glm/glm.hpp>

#include "Frame/EnumInfo.h"
#include "engine/Component.h"

// The numbers are an order: WindowMgr::BackTarget compares them as integers, and the higher one
// lies on top.
enum class WindowType : int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };
MUNCHLANE_ENUM_NAMES(WindowType, "WindowType", {WindowType::Normal, "Normal"}, {WindowType::Modal, "Modal"},
                     {WindowType::Tips, "Tips"}, {WindowType::System, "System"});

enum class OpenAnimType : int32_t { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };
MUNCHLANE_ENUM_NAMES(OpenAnimType, "OpenAnimType", {OpenAnimType::None, "None"}, {OpenAnimType::Position, "Position"},
                     {OpenAnimType::Scale, "Scale"}, {OpenAnimType::Alpha, "Alpha"},
                     {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"}, {OpenAnimType::Custom, "Custom"});

class WindowInfo : public engine::Behaviour {
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    // A Position opening moves from defaultPos to openPos, and a Position closing moves back.
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    // Zero means no group; opening a window of another group number first closes the open windows
    // that share it.
    int group = 0;

    void Load(const nlohmann::json& values, std::string& error) override;
};
