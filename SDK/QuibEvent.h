#pragma once
// An event of the service layer: handlers added and removed by the token Add returns, raised in the
// order they were added. Raising works on a copy, so handlers may add or remove during a raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class QuibEvent {
public:
    using Handler = std::function<void(Args...)>;
    uint64_t Add(Handler h) {
        handlers_.emplace_back(++next_, std::move(h));
        return next_;
    }
    void Remove(uint64_t token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == token) {
                handlers_.erase(it);
                return;
            }
    }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [token, h] : copy)
            if (h) h(args...);
    }
    size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<uint64_t, Handler>> handlers_;
    uint64_t next_ = 0;
};
