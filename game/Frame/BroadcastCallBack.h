#pragma once
// A handler of bus messages: an (object, method) pair. Two callbacks made separately from the same
// object and method are equal, so the bus knows a handler listened to twice as one.
// Copying one is cheap (a send copies the handler list).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

#include "Frame/Payload.h"

class BroadcastCallBack {
public:
    template <typename C>
    BroadcastCallBack(C* object, void (C::*method)(const Payload&))
        : object_(object), type_(typeid(C)), invoke_(&InvokeMethod<C>) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_.data(), &method, sizeof(method));
    }
    // A handler that is not a method: equal to another when owner and key are equal.
    BroadcastCallBack(const void* owner, std::string_view key, std::function<void(const Payload&)> fn)
        : object_(owner),
          type_(typeid(void)),
          invoke_(&InvokeFunction),
          key_(key),
          fn_(std::make_shared<const std::function<void(const Payload&)>>(std::move(fn))) {}

    void operator()(const Payload& objs) const { invoke_(*this, objs); }
    bool operator==(const BroadcastCallBack& other) const {
        return object_ == other.object_ && type_ == other.type_ && methodBytes_ == other.methodBytes_ &&
               key_ == other.key_;
    }

private:
    template <typename C>
    static void InvokeMethod(const BroadcastCallBack& self, const Payload& objs) {
        void (C::*method)(const Payload&);
        std::memcpy(&method, self.methodBytes_.data(), sizeof(method));
        (static_cast<C*>(const_cast<void*>(self.object_))->*method)(objs);
    }
    static void InvokeFunction(const BroadcastCallBack& self, const Payload& objs) {
        if (self.fn_ && *self.fn_) (*self.fn_)(objs);
    }

    const void* object_;
    std::type_index type_;
    void (*invoke_)(const BroadcastCallBack&, const Payload&);
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    std::string_view key_;
    std::shared_ptr<const std::function<void(const Payload&)>> fn_;
};
