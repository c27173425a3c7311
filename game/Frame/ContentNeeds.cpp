/*
 * Keeps one process-wide list, built on first use, so needs can be added while static objects are
 * still being constructed.
 */
#include "Frame/ContentNeeds.h"

#include <algorithm>

std::vector<ContentNeeds::Need>& ContentNeeds::List() {
    static std::vector<Need> list;
    return list;
}

void ContentNeeds::Add(Kind kind, const std::string& resource, const std::string& user) {
    auto& list = List();
    // The first user named for a resource stays.
    if (std::any_of(list.begin(), list.end(), [&](const Need& n) { return n.kind == kind && n.resource == resource; }))
        return;
    list.push_back({kind, resource, user});
}

const std::vector<ContentNeeds::Need>& ContentNeeds::All() { return List(); }
