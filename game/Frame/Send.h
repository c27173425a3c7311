#pragma once
// The game's bus with static shortcuts: Send::SendMsg(SendType::GoldChange, delta, gold), and
// listening held as a member: gold_ = Send::Listen(SendType::GoldChange, this, &Shop::OnGoldChange).
#include <functional>
#include <memory>
#include <string_view>

#include "Frame/BaseSend.h"
#include "Frame/SendType.h"
#include "Frame/Subscription.h"

class Send;
using Subscription = BusSubscription<Send>;

class Send : public BaseSend<SendType, Send> {
public:
    static const Payload& Empty() {
        static const Payload empty;
        return empty;
    }

    static void SendMsg(SendType type) { Instance().BaseSendMsg(type, Empty()); }
    template <typename... A>
    static void SendMsg(SendType type, A&&... values) {
        Send& bus = Instance();
        struct GiveBack {
            Send& bus;
            ~GiveBack() { bus.GiveBackPayload(); }
        } giveBack{bus};  // also when a handler throws
        Payload& objs = bus.TakePayload();
        (objs.emplace_back(std::forward<A>(values)), ...);
        bus.BaseSendMsg(type, objs);
    }
    template <typename C>
    [[nodiscard]] static Subscription Listen(SendType type, C* object, void (C::*method)(const Payload&)) {
        return Subscription(Instance().BaseListen(type, {object, method}));
    }
    // A handler that is not a method, told apart from others by its owner and key.
    [[nodiscard]] static Subscription Listen(SendType type, const void* owner, std::string_view key,
                                             std::function<void(const Payload&)> fn) {
        return Subscription(Instance().BaseListen(type, {owner, key, std::move(fn)}));
    }

    // The raw pair under Listen (see BaseSend.h); the bus's own tests use it.
    static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
        Instance().BaseUnregisterMsg(type, callback);
    }

private:
    friend Singleton<Send>;
    Send() = default;

    // The payloads of the sends under way, one per depth (a handler may send), kept with their room
    // from send to send so a send in play allocates nothing.
    Payload& TakePayload() {
        if (payloadDepth_ == payloads_.size()) payloads_.push_back(std::make_unique<Payload>());
        Payload& objs = *payloads_[payloadDepth_++];
        objs.clear();
        return objs;
    }
    void GiveBackPayload() { payloads_[--payloadDepth_]->clear(); }

    std::vector<std::unique_ptr<Payload>> payloads_;
    size_t payloadDepth_ = 0;
};
