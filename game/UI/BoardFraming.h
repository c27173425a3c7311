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
    // In a landscape window (wider than tall) the camera turns by this much about the vertical, so
    // the board, the slots and the lanes stand side by side across the window. The play area there
    // runs from the booster column at the left edge to the right edge and over the whole height
    // (less a margin), but for the two corners at the right where the currency bar with the level's
    // title (top) and the hint booster (bottom) stand: the lanes run out between them.
    static constexpr float kLandscapeTurn = 90.0f;
    static constexpr float kLandscapeLeft = -450.0f;
    static constexpr float kLandscapeMargin = 12.0f;
    static constexpr float kLandscapeRightMargin = 40.0f;
    static constexpr float kLandscapeCornerLeft = 378.0f;
    static constexpr float kLandscapeTopCorner = 120.0f;      // the top corner's lower edge
    static constexpr float kLandscapeBottomCorner = -200.0f;  // the bottom corner's upper edge
    // How near the camera may come there, as a share of the scene camera's distance (0.8 upright).
    static constexpr float kLandscapeNearest = 0.45f;
    // The play area's sides now (canvas units from the centre).
    float Left() const { return left_; }
    float Right() const { return right_; }
    float Bottom() const { return bottom_; }
    float Top() const { return top_; }
    void Start() override;
    void Update() override;
    // The camera position that frames these world points (the camera's angle kept).
    glm::vec3 Frame(const std::vector<glm::vec3>& points);

private:
    bool Fits(const std::vector<glm::vec3>& points, glm::vec4& box);
    glm::vec3 rest_{0.0f};
    glm::vec3 restAngles_{0.0f};
    float left_ = kLeft, right_ = kRight, bottom_ = kBottom;
    bool landscape_ = false;
    bool framed_ = false;
    float top_ = kTop;
    long key_ = -1;
    std::vector<glm::vec3> points_;
};
