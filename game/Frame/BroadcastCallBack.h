#pragma once
// A handler of bus messages: an (object, method) pair. Two callbacks made separately from the same
// object and method are equal, so unregistering with a fresh one removes the registered one.
#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <typeindex>

#include "Frame/Payload.h"

class BroadcastCallBack {
public:
    template <typename C>
    BroadcastCallBack(C* object, void (C::*method)(const Payload&))
        : object_(object), type_(typeid(C)), fn_([object, method](const Payload& p) { (object->*method)(p); }) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_.data(), &method, sizeof(method));
    }
    // A handler that is not a method: equal to another when owner and key are equal.
    BroadcastCallBack(const void* owner, std::string_view key, std::function<void(const Payload&)> fn)
        : object_(owner), type_(typeid(void)), key_(key), fn_(std::move(fn)) {}

    void operator()(const Payload& objs) const { fn_(objs); }
    bool operator==(const BroadcastCallBack& other) const {
        return object_ == other.object_ && type_ == other.type_ && methodBytes_ == other.methodBytes_ &&
               key_ == other.key_;
    }

private:
    const void* object_;
    std::type_index type_;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    std::string_view key_;
    std::function<void(const Payload&)> fn_;
};
