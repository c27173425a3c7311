/*
 * Type-erases a callable behind a static table of functions, one table per stored type, so calls,
 * copies, moves and destruction all go through ops_. A null ops_ means empty. Construction and
 * assignment from a callable end in Assign, which builds the object in buffer_ or on the heap;
 * Target later picks the place by the table's inPlace flag. Assignments run Reset first, because
 * Assign and the copy and move helpers write over whatever is held without destroying it.
 */
#pragma once
// A call-back that keeps what it captures in place: up to kCallbackBytes of captures live inside the
// object, so making, copying and moving one does not touch the heap (a std::function keeps only 16
// bytes in place). Larger captures are kept on the heap, as a std::function keeps them.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

inline constexpr std::size_t kCallbackBytes = 96;

template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    // The constraint keeps this template off Callback itself: copying a non-const Callback then
    // picks the copy constructor instead of wrapping one call-back in another.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& f) {  // NOLINT(google-explicit-constructor): stands where a lambda is passed
        Assign<D>(std::forward<F>(f));
    }
    Callback(const Callback& other) { CopyFrom(other); }
    Callback(Callback&& other) noexcept { MoveFrom(other); }
    Callback& operator=(const Callback& other) {
        // Without this test Reset would destroy the very captures about to be copied.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback& operator=(F&& f) {
        Reset();
        Assign<D>(std::forward<F>(f));
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // An empty call-back has no table to call through, so test it with operator bool first. Target
    // drops const, which lets a const Callback run a mutable lambda.
    R operator()(Args... args) const { return ops_->call(Target(), std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void* target, Args&&... args);
        void (*copy)(const void* from, Callback& to);
        void (*move)(void* from, Callback& to);  // leaves `from` to be destroyed
        void (*destroy)(void* target, bool inPlace);
        bool inPlace;
    };

    // A 96-byte capture stays in place, a 97-byte one goes to the heap. So does a type whose move
    // may throw, since the noexcept moves then only hand over a pointer.
    template <typename D>
    static constexpr bool kFits = sizeof(D) <= kCallbackBytes && alignof(D) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<D>;

    // The copy entry is compiled for each D, so a move-only capture, such as a unique_ptr, does
    // not build.
    template <typename D>
    static const Ops* OpsFor() {
        static const Ops ops{
            [](void* target, Args&&... args) -> R { return (*static_cast<D*>(target))(std::forward<Args>(args)...); },
            [](const void* from, Callback& to) { to.template Assign<D>(*static_cast<const D*>(from)); },
            [](void* from, Callback& to) { to.template Assign<D>(std::move(*static_cast<D*>(from))); },
            [](void* target, bool inPlace) {
                if (inPlace)
                    static_cast<D*>(target)->~D();
                else
                    delete static_cast<D*>(target);
            },
            kFits<D>,
        };
        return &ops;
    }

    template <typename D, typename F>
    void Assign(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) return;  // an empty function or pointer makes an empty call-back
        }
        if constexpr (kFits<D>)
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
        else
            heap_ = new D(std::forward<F>(f));
        // Set last: if D's constructor throws, ops_ is still null and nothing half-built gets
        // destroyed.
        ops_ = OpsFor<D>();
    }
    void* Target() const { return ops_->inPlace ? static_cast<void*>(const_cast<std::byte*>(buffer_)) : heap_; }
    void CopyFrom(const Callback& other) {
        if (other.ops_) other.ops_->copy(other.Target(), *this);
    }
    void MoveFrom(Callback& other) {
        if (!other.ops_) return;
        if (other.ops_->inPlace) {
            other.ops_->move(other.Target(), *this);
            // The move leaves a moved-from D in other's buffer; this destroys it and leaves other
            // empty, as the heap branch does.
            other.Reset();
        } else {
            heap_ = other.heap_;
            ops_ = other.ops_;
            other.heap_ = nullptr;
            other.ops_ = nullptr;
        }
    }
    void Reset() {
        if (!ops_) return;
        const Ops* ops = ops_;
        // Cleared before the captures are destroyed, so a destructor that reaches back to this
        // object finds it empty and cannot destroy them twice.
        ops_ = nullptr;
        ops->destroy(ops->inPlace ? static_cast<void*>(buffer_) : heap_, ops->inPlace);
        heap_ = nullptr;
    }

    alignas(std::max_align_t) std::byte buffer_[kCallbackBytes];
    void* heap_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace engine
