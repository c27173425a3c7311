/*
 * Converts a scene object's stored local position, Euler angles and scale to and from world space.
 * The tree itself lives in the owning GameObject, which the hierarchy calls go through. No world
 * value is cached: world reads climb the parent chain afresh, so a moved ancestor shows at once.
 * World setters take off the parent's part and store local values.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/GameObject.h"

namespace engine {
namespace {
// fmod keeps the sign, so -90 comes out as 270 after the added turn. Rounding noise such as
// 359.9999 or -0.0001 snaps to 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f || std::fabs(r) < 0.0005f) r = 0.0f;
    return r;
}
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

// Normalised first, since a quaternion of another length does not give a pure rotation matrix.
// Several sets of angles can describe one turn, so a round trip need not return the numbers given.
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_.ChildCount()); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_.Child(static_cast<size_t>(index));
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = owner_.Find(path);
    return o ? &o->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return owner_.SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(1 << 30); }

glm::quat Transform::localRotation() const { return EulerToQuat(localEuler_); }
void Transform::SetLocalRotation(const glm::quat& q) { localEuler_ = QuatToEuler(q); }

// Scale acts first, then rotation, then translation: with scale 2, no rotation and position (5, 0,
// 0), the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation());
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? glm::vec3(p->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? glm::vec3(p->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation();
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
}

// The parent's turn comes off on the left, mirroring rotation(): under a parent yawed 90, a world
// yaw of 120 is stored as a local 30.
void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& world) { SetRotation(EulerToQuat(world)); }

// Multiplied per axis without regard to rotation, so a turned object under an unevenly scaled
// parent gets only an approximation.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale();
    return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

}  // namespace engine
