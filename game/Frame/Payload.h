#pragma once
// A message's values: an ordered list of tagged values. Handlers read them by position and type
// through Arg, which logs a missing or mistyped value instead of failing.
#include <any>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Log.h"

using Payload = std::vector<std::any>;

// The value at position i as a T, or nullptr (logged, naming the reader).
template <typename T>
const T* ArgPtr(const Payload& objs, size_t i, std::string_view reader) {
    if (i >= objs.size()) {
        engine::Log::Error(std::string(reader) + ": message value " + std::to_string(i) + " is missing (" +
                           std::to_string(objs.size()) + " given)");
        return nullptr;
    }
    const T* v = std::any_cast<T>(&objs[i]);
    if (!v)
        engine::Log::Error(std::string(reader) + ": message value " + std::to_string(i) + " has type " +
                           objs[i].type().name() + ", expected " + typeid(T).name());
    return v;
}

template <typename T>
T Arg(const Payload& objs, size_t i, std::string_view reader, T fallback = T{}) {
    const T* v = ArgPtr<T>(objs, i, reader);
    return v ? *v : fallback;
}

// Whether position i exists and holds a T (no message).
template <typename T>
bool HasArg(const Payload& objs, size_t i) {
    return i < objs.size() && std::any_cast<T>(&objs[i]) != nullptr;
}
