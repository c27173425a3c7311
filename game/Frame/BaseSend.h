#pragma once
// The generic message bus: per kind, an ordered list of callbacks. Sending calls a copy of the list
// taken when the send starts, in registration order, at once; handlers may send, listen and stop
// listening. A failure thrown by a handler is not caught: it ends the send.
//
// Code listens through a Subscription (Frame/Subscription.h): the handler stays on the bus while a
// subscription holds it and leaves when the last one ends, and a handler whose subscription ends
// during a send is not called by that send any more, so an owner may go at any time. The same
// handler listened to twice is one handler, called once per send. The raw register/unregister pair
// below keeps the plain copy rule (a handler unregistered during a send is still called by it); it
// is what the bus is built on and is for tests of the bus itself.
#include <memory>
#include <unordered_map>
#include <vector>

#include "Frame/BroadcastCallBack.h"
#include "Frame/Singleton.h"

template <typename K, typename V>
class BaseSend : public Singleton<V> {
public:
    // Everything else may stop listening as it goes: the bus goes after it.
    static constexpr bool kGoesLast = true;
    // A listened handler's claim on its place in a list: how many subscriptions hold it.
    struct Hold {
        K type;
        int subscriptions = 0;
        bool live = true;
    };
    struct Entry {
        BroadcastCallBack callback;
        std::shared_ptr<Hold> hold;  // none for a raw registration
    };

    void BaseRegisterMsg(K type, const BroadcastCallBack& callback) {
        auto& list = broadcastTable[type];
        for (auto& e : list)
            if (e.callback == callback) return;
        list.push_back({callback, nullptr});
    }

    void BaseUnregisterMsg(K type, const BroadcastCallBack& callback) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e)
            if (e->callback == callback) {
                list.erase(e);
                return;
            }
    }

    // One more subscription to the handler: its place in the list when it is there, else a new one
    // at the end.
    std::weak_ptr<Hold> BaseListen(K type, const BroadcastCallBack& callback) {
        auto& list = broadcastTable[type];
        for (auto& e : list)
            if (e.callback == callback) {
                if (!e.hold) e.hold = std::make_shared<Hold>(Hold{type});
                ++e.hold->subscriptions;
                return e.hold;
            }
        list.push_back({callback, std::make_shared<Hold>(Hold{type, 1})});
        return list.back().hold;
    }

    // One subscription fewer; the last one takes the handler off, also for a send under way.
    void BaseEndListen(const std::shared_ptr<Hold>& hold) {
        if (--hold->subscriptions > 0) return;
        hold->live = false;
        auto it = broadcastTable.find(hold->type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e)
            if (e->hold == hold) {
                list.erase(e);
                return;
            }
    }

    void BaseSendMsg(K type, const Payload& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        // The copy goes on a stack of copies kept from send to send (a send inside a handler puts its
        // own on top), so a send in play allocates nothing; read by index, as the top may move it.
        const size_t base = sending_.size();
        struct Pop {
            std::vector<Entry>& stack;
            size_t base;
            ~Pop() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end()); }  // also on a throw
        } pop{sending_, base};
        sending_.insert(sending_.end(), it->second.begin(), it->second.end());
        const size_t end = sending_.size();
        for (size_t i = base; i < end; ++i)
            if (const Entry& e = sending_[i]; !e.hold || e.hold->live) {
                const Entry entry = e;  // the handler may send, which may move the stack
                entry.callback(objs);
            }
    }

    size_t HandlerCount(K type) const {
        auto it = broadcastTable.find(type);
        return it == broadcastTable.end() ? 0 : it->second.size();
    }

    std::unordered_map<K, std::vector<Entry>> broadcastTable;

private:
    std::vector<Entry> sending_;
};
