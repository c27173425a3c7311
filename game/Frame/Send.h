#pragma once
// The game's bus with static shortcuts: Send::SendMsg(SendType::GoldChange, delta, gold).
#include "Frame/BaseSend.h"
#include "Frame/SendType.h"

class Send : public BaseSend<SendType, Send> {
public:
    static const Payload& Empty() {
        static const Payload empty;
        return empty;
    }

    static void SendMsg(SendType type) { Instance().BaseSendMsg(type, Empty()); }
    template <typename... A>
    static void SendMsg(SendType type, A&&... values) {
        Payload objs;
        objs.reserve(sizeof...(A));
        (objs.emplace_back(std::forward<A>(values)), ...);
        Instance().BaseSendMsg(type, objs);
    }
    static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
        Instance().BaseUnregisterMsg(type, callback);
    }

private:
    friend Singleton<Send>;
    Send() = default;
};
