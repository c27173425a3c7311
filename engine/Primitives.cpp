/*
 * Builds each unit shape as a plain triangle list without indices, so corners shared by triangles
 * are repeated. MakeMesh picks a builder. The builders put out triangles through Quad and FlatTri,
 * which work out one normal per face, or straight through Tri where smooth shading needs a normal
 * per corner.
 */
#include "engine/Primitives.h"

#include <cmath>
#include <glm/glm.hpp>

namespace engine {
namespace {

constexpr int kSegments = 12;
constexpr float kPi = 3.14159265358979f;

void Tri(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 na, glm::vec3 nb, glm::vec3 nc) {
    for (auto [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}})
        m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// The shapes are convex and centred on the origin, so a face's normal points away from it.
void FlatTri(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // a + b + c is three times the centroid, so its sign against n tells inward from outward. Only
    // the normal is turned; the corner order stays as given.
    if (glm::dot(n, a + b + c) < 0) n = -n;
    Tri(m, a, b, c, n, n, n);
}

// The corners must run round the edge, as the split is along the diagonal from a to c.
void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    FlatTri(m, a, b, c);
    FlatTri(m, a, c, d);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
    Quad(m, p[0], p[3], p[2], p[1]);  // -z
    Quad(m, p[4], p[5], p[6], p[7]);  // +z
    Quad(m, p[0], p[4], p[7], p[3]);  // -x
    Quad(m, p[1], p[2], p[6], p[5]);  // +x
    Quad(m, p[3], p[7], p[6], p[2]);  // +y
    Quad(m, p[0], p[1], p[5], p[4]);  // -y
    return m;
}

MeshData Sphere() {
    MeshData m;
    const int rings = 8;
    auto at = [](int ring, int seg) {
        float v = kPi * static_cast<float>(ring) / rings, u = 2 * kPi * static_cast<float>(seg) / kSegments;
        return glm::vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)) * 0.5f;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            glm::vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // At the poles two corners fall together (a and d at r = 0, b and c in the last ring),
            // so the triangle without area is skipped: 2 * 12 * 8 - 24 = 168 remain. Points lie at
            // radius 0.5, so doubling one gives its unit normal.
            if (r > 0) Tri(m, a, d, c, a * 2.0f, d * 2.0f, c * 2.0f);
            if (r < rings - 1) Tri(m, a, c, b, a * 2.0f, c * 2.0f, b * 2.0f);
        }
    return m;
}

// A ring of kSegments sides between two radii; a cone has a top radius of 0.
MeshData Tube(float topRadius) {
    MeshData m;
    const float h = 0.5f, r = 0.5f;
    for (int s = 0; s < kSegments; ++s) {
        float u0 = 2 * kPi * static_cast<float>(s) / kSegments, u1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        glm::vec3 d0(std::cos(u0), 0, std::sin(u0)), d1(std::cos(u1), 0, std::sin(u1));
        glm::vec3 b0 = d0 * r + glm::vec3(0, -h, 0), b1 = d1 * r + glm::vec3(0, -h, 0);
        glm::vec3 t0 = d0 * topRadius + glm::vec3(0, h, 0), t1 = d1 * topRadius + glm::vec3(0, h, 0);
        float slope = (r - topRadius);
        // A cone's side moves inward 0.5 while rising 1, and (1, 0.5) is perpendicular to (-0.5,
        // 1); for the cylinder slope is 0 and the normal stays level.
        glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0, slope, 0)), n1 = glm::normalize(d1 + glm::vec3(0, slope, 0));
        Tri(m, b0, t0, t1, n0, n0, n1);
        Tri(m, b0, t1, b1, n0, n1, n1);
        FlatTri(m, glm::vec3(0, -h, 0), b0, b1);                       // bottom cap
        // A cone's t0 and t1 are one point, which would leave FlatTri a zero vector to normalize.
        if (topRadius > 0) FlatTri(m, glm::vec3(0, h, 0), t1, t0);  // top cap
    }
    return m;
}

MeshData Billboard() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0});
    return m;
}

}  // namespace

MeshData MakeMesh(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return Box();
        case MeshShape::Sphere: return Sphere();
        case MeshShape::Cylinder: return Tube(0.5f);
        case MeshShape::Cone: return Tube(0.0f);
        case MeshShape::Billboard: return Billboard();
    }
    return Box();
}

}  // namespace engine
