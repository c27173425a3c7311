/*
 * Supplies shared helpers for tweened UI effects, curves, geometry tests, screen and UI
 * coordinates, and the text forms of numbers, times and colours. Tweens outlive the call that
 * starts them, so their call-backs hold handles and look the object up again before touching it.
 * UI mapping works on a canvas 750 units wide with its origin in the middle, whose height is
 * worked out from the screen once and reused. Short number texts count divisions by 1000, and
 * GetUnit turns that count into a suffix.
 */
#include "Battle/ToolMgr.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "Data/RefUnits.h"
#include "Frame/NumberFormat.h"
#include "engine/Engine.h"
#include "engine/NativePlugins.h"
#include "engine/Physics.h"

using engine::Engine;

namespace {
engine::TweenManager& Tweens() { return Engine::Get().tweens(); }

// The timers' tween: flash easing, then the action when there is one.
engine::TweenOptions TimerOptions(const ToolMgr::Action& action) {
    engine::TweenOptions o;
    o.ease = engine::Ease::Flash;
    o.onComplete = [action] {
        if (action) action();
    };
    return o;
}
}  // namespace

// Canvas height that matches the screen's shape at a width of 750: a 1080 x 2160 screen gives
// 1500. The first call fixes the value for the whole run, the fallback included, so the screen
// size must be known by then.
float ToolMgr::curWindowScaleY() {
    static const float value = [] {
        glm::vec2 s = engine::Camera::ScreenSize();
        return s.x > 0 ? 750.0f / s.x * s.y : windowScale.y;
    }();
    return value;
}

// Scales to startScale * mul, then to startScale / mul, then back to startScale, so the pulse
// lasts three times scaleTime. mul must not be zero. If the object is gone when a stage ends, the
// chain stops there and the action is not run.
void ToolMgr::LocalActiveAnim(engine::Transform* target, glm::vec3 startScale, float scaleTime, Action action, float mul) {
    if (!target) return;
    engine::Handle<engine::GameObject> ref(&target->gameObject());
    // Each stage makes the next one's completion when it ends, and hands the action on: what each
    // keeps fits in a tween's call-back, so the pulse allocates nothing.
    engine::TweenOptions first;
    // Mutable because the action is moved out into the next stage; each of these call-backs can
    // therefore pass it on only once.
    first.onComplete = [ref, startScale, scaleTime, mul, action = std::move(action)]() mutable {
        auto* o = ref.get();
        if (!o) return;
        engine::TweenOptions second;
        second.onComplete = [ref, startScale, scaleTime, action = std::move(action)]() mutable {
            auto* o2 = ref.get();
            if (!o2) return;
            engine::TweenOptions third;
            third.onComplete = [action = std::move(action)] {
                if (action) action();
            };
            Tweens().Scale(o2, startScale, scaleTime, std::move(third));
        };
        Tweens().Scale(o, startScale * (1.0f / mul), scaleTime, std::move(second));
    };
    Tweens().Scale(&target->gameObject(), startScale * mul, scaleTime, std::move(first));
}

// Grows by a fifth and returns, 0.1 s each way. The x scale is applied to all three axes, so the
// object ends uniformly scaled; the vector argument is ignored.
void ToolMgr::Spring(engine::Transform* tran, glm::vec3) {
    if (!tran) return;
    float s = tran->localScale().x;
    engine::Handle<engine::GameObject> ref(&tran->gameObject());
    engine::TweenOptions up;
    up.onComplete = [ref, s] {
        if (auto* o = ref.get()) Tweens().Scale(o, glm::vec3(s), 0.1);
    };
    Tweens().Scale(&tran->gameObject(), glm::vec3(1.2f * s), 0.1, up);
}

engine::TweenHandle ToolMgr::Timer_Text(float start, float target, float time, engine::Text* txt, Action action) {
    engine::Handle<engine::Text> ref(txt);
    engine::TweenOptions o = TimerOptions(action);
    // Passing true makes a timer that reaches zero read "00:00" rather than "--:--".
    return Tweens().Value(start, target, time, [ref](float v) {
        if (auto* t = ref.get()) t->text = GetTimeDesc(v, true);
    }, o, txt ? &txt->gameObject() : nullptr);
}

engine::TweenHandle ToolMgr::Timer_Count(double start, double target, float time, engine::Text* txt, Action action) {
    engine::Handle<engine::Text> ref(txt);
    engine::TweenOptions o = TimerOptions(action);
    // The tween runs over 0 to 1 and the amount is worked out in double, because a float tween
    // between the amounts themselves would round large ends. From 0 to 50, the halfway text is
    // "25%".
    return Tweens().Value(0.0f, 1.0f, time, [ref, start, target](float k) {
        if (auto* t = ref.get()) t->text = ACNum(start + (target - start) * k, false, 3) + "%";
    }, o, txt ? &txt->gameObject() : nullptr);
}

engine::TweenHandle ToolMgr::Timer_Image(float start, float target, float time, engine::Image* image, Action action) {
    engine::Handle<engine::Image> ref(image);
    engine::TweenOptions o = TimerOptions(action);
    return Tweens().Value(start, target, time, [ref](float v) {
        if (auto* i = ref.get()) i->fillAmount = v;
    }, o, image ? &image->gameObject() : nullptr);
}

// Quadratic Bezier: t = 0 gives s and t = 1 gives e, while m only pulls the curve. At t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
glm::vec3 ToolMgr::GetPoint(const glm::vec3& s, const glm::vec3& m, const glm::vec3& e, float t) {
    return (1 - t) * (1 - t) * s + 2 * t * (1 - t) * m + t * t * e;
}

std::vector<glm::vec3> ToolMgr::Bezier(const glm::vec3& s, const glm::vec3& m, const glm::vec3& e, int vertexCount) {
    // A negative count becomes an empty list instead of wrapping to a huge size.
    std::vector<glm::vec3> points(static_cast<size_t>(std::max(vertexCount, 0)));
    Bezier(s, m, e, points);
    return points;
}

void ToolMgr::Bezier(const glm::vec3& s, const glm::vec3& m, const glm::vec3& e, std::span<glm::vec3> out) {
    if (out.empty()) return;
    const float count = static_cast<float>(out.size());
    // Samples sit at i / count, so t never reaches 1 here and the last slot is then overwritten
    // with the exact end. Four points use t = 0, 0.25 and 0.5, then e; a single point is just e.
    for (size_t i = 0; i < out.size(); ++i) out[i] = GetPoint(s, m, e, static_cast<float>(i) / count);
    out.back() = e;
}

// The ends are returned untouched because the step goes through a float, which cannot hold every
// large integer. In between, the step is cut toward zero: 0 to 10 at 0.37 gives 3, and 10 to 0
// gives 7.
int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return a + static_cast<int64_t>(static_cast<float>(b - a) * t);
}

int32_t ToolMgr::Lerp(int32_t a, int32_t b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return a + static_cast<int32_t>(static_cast<float>(b - a) * t);
}

// Draws from [0, 1), so a probability of 0 never succeeds and 1 always does. The generator is
// seeded from the clock on each call, so results cannot be replayed from a seed.
bool ToolMgr::RandomlyReturnTrue(double probability) {
    std::mt19937_64 fresh(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(fresh) < probability;
}

// A single entry is returned as it is; with more, the first two are the ends of the range and
// later entries are ignored.
int ToolMgr::RandomRange(const std::vector<int>& list) {
    if (list.empty()) {
        engine::Log::Error("getrandom list is null");
        return 0;
    }
    if (list.size() == 1) return list[0];
    return RangeWithMax(list[0], list[1]);
}

// Turns pos1 about c by degrees in the XZ plane (yAxis) or the XY plane. The remaining coordinate
// is taken from c, so the result lies in the centre's plane. About the origin, (1, 0, 0) turned by
// 90 becomes (0, 0, 1) with yAxis and (0, 1, 0) without.
glm::vec3 ToolMgr::GetRotPos(const glm::vec3& pos1, const glm::vec3& c, float angle, bool yAxis) {
    float a = glm::radians(angle), cs = std::cos(a), sn = std::sin(a);
    glm::vec3 d = pos1 - c;
    if (yAxis) return {d.x * cs - d.z * sn + c.x, c.y, d.x * sn + d.z * cs + c.z};
    return {d.x * cs - d.y * sn + c.x, d.x * sn + d.y * cs + c.y, c.z};
}

// Sine on x and cosine on y start the ring at +y and go toward +x: four points are (0, r), (r, 0),
// (0, -r), (-r, 0) from the centre. A count of zero or less gives an empty list.
std::vector<glm::vec2> ToolMgr::GetCirclePoint(const glm::vec2& center, float r, int count) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < count; ++i) {
        float a = glm::radians(static_cast<float>(i) * 360.0f / static_cast<float>(count));
        out.push_back({center.x + r * std::sin(a), center.y + r * std::cos(a)});
    }
    return out;
}

// The result lies above 0 and up to 360 degrees, so vectors pointing the same way give 360, not 0.
// From +x to +y is 90 seen along n = +z, and 270 with n = -z, where -90 is lifted by a full turn.
float ToolMgr::SignedAngleBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    float angle = 0.0f;
    // Rounding can push the cosine slightly past 1, for which acos gives NaN, hence the clamp. A
    // vector of nearly zero length skips the division and leaves the angle at 0.
    if (denom >= 1e-15f) angle = std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * 57.29578f;
    if (glm::dot(n, glm::cross(a, b)) < 0) angle = -angle;
    if (angle <= 0) angle += 360.0f;
    return angle;
}

bool ToolMgr::IsPointInsideTriangle(const glm::vec3& point, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
    glm::vec3 c1 = glm::cross(point - p1, p2 - p1);
    glm::vec3 c2 = glm::cross(point - p2, p3 - p2);
    glm::vec3 c3 = glm::cross(point - p3, p1 - p3);
    return glm::dot(c1, c2) >= 0 && glm::dot(c2, c3) >= 0;
}

bool ToolMgr::IsPointInsideQuad(const glm::vec3& point, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                const glm::vec3& p4) {
    // Splits the quad along the p1 to p3 diagonal, so the corners must be given in order around
    // the outline.
    return IsPointInsideTriangle(point, p1, p2, p3) || IsPointInsideTriangle(point, p1, p3, p4);
}

// The two cross products have the same sign when point and p4 lie on one side of the line through
// p2 and p3. A point on the line gives zero and counts as the same side.
bool ToolMgr::IsSameSide(const glm::vec2& point, const glm::vec2& p2, const glm::vec2& p3, const glm::vec2& p4) {
    return CrossProduct(p3 - p2, point - p2) * CrossProduct(p3 - p2, p4 - p2) >= 0;
}

// Tests each edge with another corner as the reference for the inner side. This needs a convex
// quad with its corners in order, but either winding works.
bool ToolMgr::IsPointInsideQuad(const glm::vec2& point, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                                const glm::vec2& p4) {
    return IsSameSide(point, p2, p3, p4) && IsSameSide(point, p3, p4, p1) && IsSameSide(point, p4, p1, p2) &&
           IsSameSide(point, p1, p2, p3);
}

glm::vec3 ToolMgr::GetClosestPointOnLineSegment(const glm::vec3& point, const glm::vec3& lineStart, const glm::vec3& lineEnd) {
    glm::vec3 seg = lineEnd - lineStart;
    float len = glm::length(seg);
    // A segment of almost no length gets a zero direction, which avoids dividing by zero and makes
    // the result lineStart.
    glm::vec3 d = len > 1e-5f ? seg / len : glm::vec3(0.0f);
    // The clamp keeps the projection on the segment: from (0, 0, 0) to (10, 0, 0), the point (12,
    // 5, 0) projects to 12 and is held at 10, the far end.
    float t = std::clamp(glm::dot(point - lineStart, d), 0.0f, len);
    return lineStart + d * t;
}

// Searches the outline only, so a point inside the quad is also moved to an edge. On a tie the
// earlier edge wins.
glm::vec3 ToolMgr::FindClosestPoint(const glm::vec3& point, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                                    const glm::vec3& p4) {
    const glm::vec3 edges[4][2] = {{p1, p2}, {p2, p3}, {p3, p4}, {p4, p1}};
    glm::vec3 best = GetClosestPointOnLineSegment(point, p1, p2);
    float bestDist = glm::length(best - point);
    for (int i = 1; i < 4; ++i) {
        glm::vec3 c = GetClosestPointOnLineSegment(point, edges[i][0], edges[i][1]);
        float d = glm::length(c - point);
        if (d < bestDist) {
            best = c;
            bestDist = d;
        }
    }
    return best;
}

// Takes each position as the rectangle's centre and size as it stands, without scale or rotation.
// The comparison is strict, so rectangles that only touch do not overlap.
bool ToolMgr::IsRectTransformOverlap(const engine::RectTransform* r1, const engine::RectTransform* r2) {
    if (!r1 || !r2) return false;
    glm::vec3 a = r1->transform().position(), b = r2->transform().position();
    float halfW = (r1->size.x + r2->size.x) / 2, halfH = (r1->size.y + r2->size.y) / 2;
    return std::abs(a.x - b.x) < halfW && std::abs(a.y - b.y) < halfH;
}

// Maps the screen's middle to (0, 0) and its corner at pixel (0, 0) to (-375, -h / 2). With 1080 x
// 2160 that corner is (-375, -750).
glm::vec2 ToolMgr::ScreenToUI(const glm::vec2& p) {
    glm::vec2 s = engine::Camera::ScreenSize();
    float h = curWindowScaleY();
    return {750.0f / s.x * p.x - 375.0f, h / s.y * p.y - h / 2};
}

glm::vec3 ToolMgr::WorldPosToUI(const glm::vec3& pos, const engine::Camera* camera) {
    if (!camera) return glm::vec3(0.0f);
    glm::vec3 screen = camera->WorldToScreenPoint(pos);
    glm::vec2 ui = ScreenToUI({screen.x, screen.y});
    return {ui.x, ui.y, 0.0f};
}

// An empty result means either no camera or no hit within RAY_DIS on the layer; callers cannot
// tell the two apart.
std::optional<glm::vec3> ToolMgr::RayToPoint(const glm::vec2& pos, float RAY_DIS, const std::string& layerName,
                                             const engine::Camera* camera) {
    if (!camera) return std::nullopt;
    auto hit = engine::Physics::Raycast(Engine::Get().world(), camera->ScreenPointToRay(pos), RAY_DIS, layerName);
    if (!hit) return std::nullopt;
    return hit->point;
}

bool ToolMgr::ScenePosOnUI(const glm::vec2& ScenePos) { return engine::UiHit::AnyAt(Engine::Get().world(), ScenePos); }

// Orthographic rays are all parallel, so the screen position matters only in perspective. There
// the result runs from the camera to the near plane and is not of unit length.
glm::vec3 ToolMgr::GetCameraDir(const engine::Camera* camera, const glm::vec2& ScenePos) {
    if (!camera) return glm::vec3(0.0f, 0.0f, 1.0f);
    if (camera->orthographic) return camera->transform().forward();
    return camera->ScreenToWorldPoint({ScenePos.x, ScenePos.y, camera->nearClipPlane}) - camera->transform().position();
}

// Finds where the line through OriPos meets the height GoalY; direction needs no normalizing. From
// height 10 along (1, -2, 0) to height 0, t is 5 and x grows by 5. A negative t is kept, so the
// point may lie behind the start. A level direction returns OriPos.
glm::vec3 ToolMgr::TruncatedLines(const glm::vec3& OriPos, const glm::vec3& direction, float GoalY) {
    if (direction.y == 0.0f) return OriPos;
    float t = -(OriPos.y - GoalY) / direction.y;
    return OriPos + t * direction;
}

// Checks the view volume only, not whether something stands in front. Points exactly on the
// screen's border are out, while those on the clip planes are in.
bool ToolMgr::IsCameraVisible(const engine::Camera* cam, const glm::vec3& pos) {
    if (!cam) return false;
    glm::vec3 v = cam->WorldToViewportPoint(pos);
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z >= cam->nearClipPlane && v.z <= cam->farClipPlane;
}

// Lists all descendants depth first, each parent before its own children; the object itself is
// left out.
std::vector<engine::Transform*> ToolMgr::FindAllChild(engine::GameObject* gameObject) {
    std::vector<engine::Transform*> out;
    if (!gameObject) return out;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
        for (auto* c : o->Children()) {
            out.push_back(&c->transform());
            walk(c);
        }
    };
    walk(gameObject);
    return out;
}

std::vector<engine::Transform*> ToolMgr::FindAllFirstChild(engine::GameObject* gameObject) {
    std::vector<engine::Transform*> out;
    if (!gameObject) return out;
    for (auto* c : gameObject->Children()) out.push_back(&c->transform());
    return out;
}

// Units is the number of divisions by 1000: 1 reads the row with key 0, and 0 means no suffix.
std::string ToolMgr::GetUnit(int Units) {
    int rows = static_cast<int>(RefUnits::cacheMap().size());
    if (Units <= 0 || Units >= rows) return "";
    auto* row = RefUnits::cacheMap().Find(Units - 1);
    return row ? (*row)->Part : "";
}

namespace {
// The decimal digits of a finite value's whole part, exactly (no leading zeros; "0" below one).
std::string WholeDigits(double magnitude) {
    // printf writes a double's exact decimal expansion (glibc's and the browser's libc alike).
    char buf[400];
    // The largest finite double has 309 whole digits, so the buffer has room to spare.
    int n = std::snprintf(buf, sizeof buf, "%.0f", std::floor(magnitude));
    return n > 0 && n < static_cast<int>(sizeof buf) ? std::string(buf, static_cast<size_t>(n)) : std::string("0");
}
}  // namespace

// The short form is worked out on the value's exact decimal digits: dividing a binary double by 1000
// and flooring it times 100 loses a hundredth whenever the quotient falls just under its decimal
// (1130 / 1000 * 100 is 112.99999...). Every double gives a text: NaN and the infinities are written
// as numbers are elsewhere, a negative amount as its size with a minus.
std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) {
    if (!std::isfinite(num)) return numfmt::FormatFixed(num, 0);
    // No finite double has 400 whole digits, so the cap changes no result and keeps the digit
    // arithmetic below small.
    const int digitsBelowLimit = std::clamp(unitCount, 0, 400);  // limit = 10^unitCount
    const double magnitude = std::fabs(num);
    const std::string whole = WholeDigits(magnitude);
    const int n = static_cast<int>(whole.size());
    if (whole == "0" || n <= digitsBelowLimit) return numfmt::FormatFixed(num, getFloat ? 1 : 0);
    // The fewest divisions by 1000 that bring the whole part under the limit.
    const int u = (n - digitsBelowLimit + 2) / 3;
    // v = whole / 1000^u; its hundredths are whole / 10^(3u - 2), rounded down.
    std::string padded = whole;
    // Zeros in front ensure at least one digit before the point. With unitCount 2, 999 becomes
    // "0999" and is written as 0.99 plus its unit.
    if (static_cast<int>(padded.size()) < 3 * u + 1) padded.insert(0, static_cast<size_t>(3 * u + 1 - n), '0');
    const size_t point = padded.size() - static_cast<size_t>(3 * u);
    std::string intPart = padded.substr(0, point);
    const std::string hundredths = padded.substr(point, 2);
    // Drops the padding but keeps one digit when the whole part is all zeros.
    intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size() - 1));
    std::string text = std::signbit(num) ? "-" : "";
    text += intPart;
    // Only "00" is dropped, so 1100 with unitCount 3 reads 1.10 plus its unit, and 1130 reads
    // 1.13.
    if (hundredths != "00") text += "." + hundredths;
    return text + GetUnit(u);
}

std::string ToolMgr::ACNum_Old(double num, bool, int unitCount) {
    // Dividing an infinity never brings it under the limit.
    if (!std::isfinite(num)) return numfmt::FormatFixed(num, 0);
    double limit = std::pow(10.0, unitCount);
    int u = 0;
    double v = num;
    // A negative amount is below the limit from the start and is never shortened. The cap ends the
    // loop if a very negative unitCount makes the limit zero.
    while (v >= limit && u < 400) {
        v /= 1000.0;
        ++u;
    }
    std::string text;
    if (v >= 100) {
        std::string one = numfmt::FormatFixed(v, 1);
        // From 100 up, one decimal is kept unless it is zero: 120000 with unitCount 3 becomes
        // "120.0" and then "120".
        text = one.back() != '0' ? one : numfmt::FormatFixed(v, 0);
    } else {
        text = numfmt::FormatFixed(v, 2);
    }
    // Trailing zeros go only when there is a point; otherwise "120" would turn into "12".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text + GetUnit(u);
}

std::string ToolMgr::CountChange(int count) { return count <= 9 ? "0" + std::to_string(count) : std::to_string(count); }

// Fractions of a second are cut off and minutes run on past an hour: 125 gives "02:05" and 3725
// gives "62:05". Only an exact zero can give the dashes.
std::string ToolMgr::GetTimeDesc(double _second, bool containZero) {
    if (_second == 0 && !containZero) return "--:--";
    int s = static_cast<int>(_second);
    std::string minutes = (s < 600 ? "0" : "") + std::to_string(s / 60);
    int sec = s % 60;
    std::string seconds = (sec <= 9 ? "0" : "") + std::to_string(sec);
    return minutes + ":" + seconds;
}

// BaseValue plus a sum over lv steps, where each full group of GroupNum steps raises the step by
// perGroupAdd. With 10, 5, 3 and lv 7, g is 2: the full groups add 3 * 10 + 3 * 15 = 75, the one
// left over adds 20, and the total is 105.
int ToolMgr::GetValue(int BaseValue, int perGroupAdd, int GroupNum, int lv) {
    if (GroupNum == 0) return BaseValue;
    int g = lv / GroupNum;
    return BaseValue + (BaseValue + perGroupAdd * g) * (lv - GroupNum * g) +
           GroupNum * (BaseValue * g + perGroupAdd * g * (g - 1) / 2);
}

// Accepts a colour name in any letter case, or # with 3, 4, 6 or 8 hex digits. Anything else logs
// an error and returns all zeros, which is fully transparent.
glm::vec4 ToolMgr::HexToColor(const std::string& hex) {
    static const std::pair<const char*, glm::vec4> named[] = {
        {"red", {1, 0, 0, 1}},       {"cyan", {0, 1, 1, 1}},       {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}}, {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},    {"lime", {0, 1, 0, 1}},       {"fuchsia", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},     {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},     {"orange", {1, 0.647f, 0, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}}, {"green", {0, 0.502f, 0, 1}}, {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}}, {"teal", {0, 0.502f, 0.502f, 1}}, {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    auto fail = [&] {
        engine::Log::Error("Hex " + hex + " To Color Failed!");
        return glm::vec4(0.0f);
    };
    if (hex.empty()) return fail();
    if (hex[0] != '#') {
        std::string lower;
        for (char c : hex) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (auto& [n, c] : named)
            if (lower == n) return c;
        return fail();
    }
    std::string digits = hex.substr(1);
    // Every digit is checked first because nibble gives meaningless values for other characters.
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return fail();
    auto nibble = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10; };
    std::vector<int> bytes;
    if (digits.size() == 3 || digits.size() == 4) {
        // Multiplying by 17 doubles the digit: f becomes 255 and a becomes 170, the same as ff and
        // aa.
        for (char c : digits) bytes.push_back(nibble(c) * 17);
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size(); i += 2) bytes.push_back(nibble(digits[i]) * 16 + nibble(digits[i + 1]));
    } else {
        return fail();
    }
    // Forms without alpha are opaque.
    if (bytes.size() == 3) bytes.push_back(255);
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

// Writes six digits without a leading #, so HexToColor needs one added. Alpha is dropped, and
// components outside 0 to 1 are clamped so each fits two digits.
std::string ToolMgr::ColorToHex(const glm::vec4& color) {
    auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return buf;
}

void ToolMgr::ShowRate() {
    engine::NativePlugins::ShowRate();
    engine::Log::Info("Show Rate");
}
