#pragma once
// A manager's message handlers listed once and listened to together, in list order: the returned
// subscriptions, held as a member, end them together.
#include <vector>

#include "Frame/Send.h"

template <typename T>
struct MessageHandler {
    SendType type;
    void (T::*method)(const Payload&);
};

template <typename T>
[[nodiscard]] std::vector<Subscription> ListenAll(T* self, const std::vector<MessageHandler<T>>& handlers) {
    std::vector<Subscription> subs;
    subs.reserve(handlers.size());
    for (auto& h : handlers) subs.push_back(Send::Listen(h.type, self, h.method));
    return subs;
}
