/*
 * Offers one set of static functions, so callers need no instance and nothing passes between calls
 * except the random sequence. Templates and one-line choices have their bodies here; the rest are
 * declared only. Apart from RandomlyReturnTrue, the random choices with bodies here draw from
 * engine::Random, so each draw moves the shared sequence on, and a seeded run repeats only while
 * the number and order of draws stay the same.
 */
#pragma once
// Helpers used across the game: small animations and timed labels, curves, random choices, plane
// geometry, screen-to-UI conversion, and number, time and colour texts.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Frame/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UI.h"

class ToolMgr : public Singleton<ToolMgr> {
public:
    using Action = std::function<void()>;

    // Width, then height, of the portrait layout. A screen of the same shape scales back to this
    // height: at 1500 x 2668, 750 / 1500 x 2668 = 1334. A taller screen gives more, a wider one
    // less.
    static constexpr glm::vec2 windowScale{750.0f, 1334.0f};
    // 750 / screen width x screen height, taken once when first asked.
    static float curWindowScaleY();

    // Motion and timing.
    static void LocalActiveAnim(engine::Transform* target, glm::vec3 startScale, float scaleTime, Action action,
                                float mul = 1.2f);
    static void Spring(engine::Transform* tran, glm::vec3 Scale);
    static engine::TweenHandle Timer_Text(float start, float target, float time, engine::Text* txt, Action action);
    static engine::TweenHandle Timer_Count(double start, double target, float time, engine::Text* txt, Action action);
    static engine::TweenHandle Timer_Image(float start, float target, float time, engine::Image* image, Action action);
    static std::vector<glm::vec3> Bezier(const glm::vec3& startPoint, const glm::vec3& midPoint, const glm::vec3& endPoint,
                                         int vertexCount);
    // The same points written into out, as many as it holds: a hop in play takes no allocation.
    static void Bezier(const glm::vec3& startPoint, const glm::vec3& midPoint, const glm::vec3& endPoint,
                       std::span<glm::vec3> out);
    static glm::vec3 GetPoint(const glm::vec3& startPoint, const glm::vec3& midPoint, const glm::vec3& endPoint, float t);
    static int64_t Lerp(int64_t a, int64_t b, float t);
    static int32_t Lerp(int32_t a, int32_t b, float t);

    // Random choices on the engine's generator.
    static int Range(int min, int max) { return engine::Random::Range(min, max); }
    // The integer Range leaves its upper bound out, so max + 1 lets max itself come up: (1, 6) can
    // give 6. max must stay below the largest int, or the addition overflows.
    static int RangeWithMax(int min, int max) { return engine::Random::Range(min, max + 1); }
    // Range(0, 2) gives 0 or 1, and 1 means true.
    static bool RangeBool() { return engine::Random::Range(0, 2) > 0; }
    // Takes two draws: an even choice between the ranges, whatever their widths, then a number in
    // the chosen one, with both max values left out. With 0, 2 and 10, 20, each of 0 and 1 comes
    // up once in 4 calls on average, but each of 10 to 19 only once in 20.
    static int RangeWithTwo(int min1, int max1, int min2, int max2) {
        return RangeBool() ? engine::Random::Range(min2, max2) : engine::Random::Range(min1, max1);
    }
    // Splits a float draw at the middle; a draw of exactly 0.5 counts as true.
    static bool RangeTrueOrFalse() { return engine::Random::Range(0.0f, 1.0f) >= 0.5f; }
    // On a fresh generator seeded from the clock, apart from the game's sequence.
    static bool RandomlyReturnTrue(double probability);
    // Both start and end can come up. The number is returned as CountChange writes it, so it is a
    // text for display.
    static std::string GenerateRandomNumber(int start, int end) { return CountChange(RangeWithMax(start, end)); }
    static int RandomRange(const std::vector<int>& list);
    // Takes an element out of the caller's list, so repeated calls deal the list out without
    // repeats until it is empty.
    template <typename T>
    static T RandomAndRemove(std::vector<T>& list) {
        // An empty list gives a default T, which the caller cannot tell from a drawn one, so check
        // the list first if that matters.
        if (list.empty()) {
            engine::Log::Error("getrandom list is null");
            return T{};
        }
        // The size is an excluded bound, so i runs from 0 to size - 1.
        size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
        // Copied out before erase, which moves the later elements down over this place. The others
        // keep their order.
        T value = list[i];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return value;
    }
    // Picks an item with a chance of its weight over the sum of the weights. Weights 1, 3, 6 sum
    // to 10, so r is 0 to 9 and the running totals are 1, 4, 10: r = 0 picks the first, 1 to 3 the
    // second, 4 to 9 the third. Weights must not be negative.
    template <typename T>
    static T RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) {
        if (list.empty()) {
            engine::Log::Error("getrandom list is null");
            return T{};
        }
        // A single item is returned before the weights are looked at and without a draw, so the
        // random sequence does not move.
        if (list.size() == 1) return list[0];
        // Lists of different lengths are logged and answered with the first item, as the loop
        // below indexes both with the same i.
        if (list.size() != weightList.size()) {
            engine::Log::Error("list and weight count is unique");
            return list[0];
        }
        int sum = 0;
        for (int w : weightList) sum += w;
        int r = engine::Random::Range(0, sum);
        int running = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            running += weightList[i];
            // The comparison must be strict: with >=, r = 1 would also pick the first item of the
            // example, and a leading weight of 0 could be picked.
            if (running > r) return list[i];
        }
        // Not reached when the sum is positive, since the running total ends at sum and r is below
        // it.
        return list.back();
    }
    template <typename T>
    static bool HaveCommonElements(const std::vector<T>& list1, const std::vector<T>& list2) {
        // Compares pairs until the first match, so T needs only ==, and the cost grows with the
        // product of the two sizes. An empty list on either side gives false.
        for (auto& b : list2)
            for (auto& a : list1)
                if (a == b) return true;
        return false;
    }

    // Geometry and screen.
    static glm::vec3 GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis);
    static std::vector<glm::vec2> GetCirclePoint(const glm::vec2& center, float r, int count);
    static float SignedAngleBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n);
    static bool IsPointInsideTriangle(const glm::vec3& point, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
    static bool IsPointInsideQuad(const glm::vec3& point, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                  const glm::vec3& p4);
    static bool IsPointInsideQuad(const glm::vec2& point, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                                  const glm::vec2& p4);
    static bool IsSameSide(const glm::vec2& point, const glm::vec2& p2, const glm::vec2& p3, const glm::vec2& p4);
    // The z part of the 3D cross product. With y up it is positive when v2 lies counterclockwise
    // of v1: (1, 0) and (0, 1) give 1, swapped they give -1. Parallel vectors give 0.
    static float CrossProduct(const glm::vec2& v1, const glm::vec2& v2) { return v1.x * v2.y - v1.y * v2.x; }
    static glm::vec3 GetClosestPointOnLineSegment(const glm::vec3& point, const glm::vec3& lineStart, const glm::vec3& lineEnd);
    static glm::vec3 FindClosestPoint(const glm::vec3& point, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                      const glm::vec3& p4);
    static bool IsRectTransformOverlap(const engine::RectTransform* rect1, const engine::RectTransform* rect2);
    static glm::vec2 ScreenToUI(const glm::vec2& screenPos);
    static glm::vec3 WorldPosToUI(const glm::vec3& pos, const engine::Camera* camera);
    static std::optional<glm::vec3> RayToPoint(const glm::vec2& pos, float RAY_DIS, const std::string& layerName,
                                               const engine::Camera* camera);
    static bool ScenePosOnUI(const glm::vec2& ScenePos);
    static bool IsPointUI(const glm::vec2& ScenePos) { return ScenePosOnUI(ScenePos); }
    static glm::vec3 GetCameraDir(const engine::Camera* camera, const glm::vec2& ScenePos);
    static glm::vec3 TruncatedLines(const glm::vec3& OriPos, const glm::vec3& direction, float GoalY);
    static bool IsCameraVisible(const engine::Camera* testCamera, const glm::vec3& pos);
    static std::vector<engine::Transform*> FindAllChild(engine::GameObject* gameObject);
    static std::vector<engine::Transform*> FindAllFirstChild(engine::GameObject* gameObject);

    // Texts.
    // An amount in at most unitCount digits plus a unit of thousands ("1.13K", "4.56M"), the
    // hundredths rounded down from the exact value. Any double gives a text; a unitCount below 0
    // counts as 0.
    static std::string ACNum(double num, bool getFloat, int unitCount);
    static std::string ACNum_Old(double num, bool getFloat, int unitCount);
    static std::string GetUnit(int Units);
    static std::string CountChange(int count);
    static std::string GetTimeDesc(double _second, bool containZero);
    static int GetValue(int BaseValue, int perGroupAdd, int GroupNum, int lv);
    static glm::vec4 HexToColor(const std::string& hex);
    static std::string ColorToHex(const glm::vec4& color);
    static void ShowRate();

private:
    // The constructor is private, so the base needs friendship to make the instance.
    friend Singleton<ToolMgr>;
    ToolMgr() = default;
};
