#pragma once
// Makes components by type name, for templates. The engine registers its own; the game registers its.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {

class ComponentFactory {
public:
    using Maker = std::function<std::unique_ptr<Component>()>;

    static ComponentFactory& Instance();

    template <typename T>
    void Register(const std::string& typeName) {
        makers_[typeName] = [] { return std::make_unique<T>(); };
    }
    void Register(const std::string& typeName, Maker maker) { makers_[typeName] = std::move(maker); }
    bool Has(const std::string& typeName) const { return makers_.count(typeName) != 0; }
    // nullptr for an unknown type name.
    std::unique_ptr<Component> Make(const std::string& typeName) const;

private:
    std::unordered_map<std::string, Maker> makers_;
};

}  // namespace engine
