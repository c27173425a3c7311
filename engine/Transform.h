#pragma once
// Position, rotation (Euler angles in degrees, applied z, then x, then y) and scale of a scene object,
// relative to its parent. y is up; the board lies in the x-z plane.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by slash path ("Root/BG/btnClose"); nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    glm::vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const glm::vec3& e) { localEuler_ = e; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::quat localRotation() const;
    void SetLocalRotation(const glm::quat& q);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& world);
    glm::vec3 lossyScale() const;

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    // Angles in [0, 360).
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
