#pragma once
// Frames each board: the board camera keeps its angle and moves so the board, its waiting slots and
// the lane fronts fill the play area between the level title and the booster bar, at any window
// size. Worked out again when the board or the window changes; off the board (home, park) the
// camera is back where the scene put it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

class BoardFraming : public engine::Behaviour {
public:
    // The play area in canvas units (x from the centre, y from the middle): under the level title
    // and over the booster bar, inside the 750-unit column.
    static constexpr float kLeft = -345.0f, kRight = 345.0f, kBottom = -470.0f, kTop = 420.0f;
    // The top while a guide panel is up: the panel stands above the board and covers none of it.
    static constexpr float kTopUnderGuide = 135.0f;
    void Start() override;
    void Update() override;
    // The camera position that frames these world points (the camera's angle kept).
    glm::vec3 Frame(const std::vector<glm::vec3>& points);

private:
    bool Fits(const std::vector<glm::vec3>& points, glm::vec4& box);
    glm::vec3 rest_{0.0f};
    bool framed_ = false;
    float top_ = kTop;
    long key_ = -1;
    std::vector<glm::vec3> points_;
};
