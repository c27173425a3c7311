/*
 * Looks up a maker by type name in one process-wide table and runs it for a new component.
 */
#include "engine/ComponentFactory.h"

namespace engine {

ComponentFactory& ComponentFactory::Instance() {
    static ComponentFactory factory;
    return factory;
}

std::unique_ptr<Component> ComponentFactory::Make(const std::string& typeName) const {
    auto it = makers_.find(typeName);
    return it == makers_.end() ? nullptr : it->second();
}

}  // namespace engine
