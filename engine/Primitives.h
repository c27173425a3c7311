#pragma once
// The unit shapes the 3D view draws, as triangle lists of position and normal: a box of side 1, a
// sphere and a cylinder of diameter 1 and height 1, a cone, and a quad facing -z. Low-poly on
// purpose: a full board of them stays well under 20k triangles.
#include <vector>

#include "engine/MeshRenderer.h"

namespace engine {

struct MeshData {
    std::vector<float> vertices;  // x, y, z, nx, ny, nz per vertex; three vertices a triangle
    int VertexCount() const { return static_cast<int>(vertices.size() / 6); }
    int TriangleCount() const { return VertexCount() / 3; }
};

MeshData MakeMesh(MeshShape shape);

}  // namespace engine
