#pragma once
// A manager's message handlers listed once, registered and unregistered together, in list order.
#include <vector>

#include "Frame/Send.h"

template <typename T>
struct MessageHandler {
    SendType type;
    void (T::*method)(const Payload&);
};

template <typename T>
void RegisterAll(T* self, const std::vector<MessageHandler<T>>& handlers) {
    for (auto& h : handlers) Send::RegisterMsg(h.type, {self, h.method});
}

template <typename T>
void UnregisterAll(T* self, const std::vector<MessageHandler<T>>& handlers) {
    for (auto& h : handlers) Send::UnregisterMsg(h.type, {self, h.method});
}
