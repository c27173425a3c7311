#pragma once
// The generic message bus: per kind, an ordered list of callbacks. Sending calls a copy of the list
// taken when the send starts, in registration order, at once; handlers may send, register and
// unregister. A failure thrown by a handler is not caught: it ends the send.
#include <unordered_map>
#include <vector>

#include "Frame/BroadcastCallBack.h"
#include "Frame/Singleton.h"

template <typename K, typename V>
class BaseSend : public Singleton<V> {
public:
    void BaseRegisterMsg(K type, const BroadcastCallBack& callback) {
        auto& list = broadcastTable[type];
        for (auto& c : list)
            if (c == callback) return;
        list.push_back(callback);
    }

    void BaseUnregisterMsg(K type, const BroadcastCallBack& callback) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        for (auto c = list.begin(); c != list.end(); ++c)
            if (*c == callback) {
                list.erase(c);
                return;
            }
    }

    void BaseSendMsg(K type, const Payload& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        const std::vector<BroadcastCallBack> copy = it->second;
        for (auto& c : copy) c(objs);
    }

    size_t HandlerCount(K type) const {
        auto it = broadcastTable.find(type);
        return it == broadcastTable.end() ? 0 : it->second.size();
    }

    std::unordered_map<K, std::vector<BroadcastCallBack>> broadcastTable;
};
