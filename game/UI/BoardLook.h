#pragma once
// Dresses the board in the look of the collection item in use: the sky's colours and the floor's
// ground and lanes, from the look table. With no look for the item in use the level's own sky and
// the floor's own colours show. Applied whenever a board is built and whenever the item changes.
#include "Frame/Payload.h"
#include "Frame/Send.h"
#include "Frame/Singleton.h"
#include "engine/Component.h"

#include <glm/glm.hpp>
#include <vector>

// The colours a pooled floor came with, kept on it the first time a look changes them.
class FloorColours : public engine::Component {
public:
    std::vector<glm::vec4> colours;
};

class BoardLook : public Singleton<BoardLook> {
public:
    // Listens after the board's builders, so it dresses what they built; applies the look at once.
    void Init();
    void Clear();
    void Apply();
    void OnChange(const Payload&) { Apply(); }

private:
    friend Singleton<BoardLook>;
    BoardLook() = default;
    std::vector<Subscription> subs_;
};
