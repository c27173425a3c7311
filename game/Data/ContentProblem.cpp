/*
 * Formats content problems, logs them and hands a copy to each registered collector. A collector
 * enters the shared list when it is constructed and leaves it when it is destroyed, so a report
 * reaches those alive at that moment.
 */
#include "Data/ContentProblem.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
// The list is built on first use, so a collector with static storage in another source file can
// already register during start-up.
std::vector<ContentProblemCollector*>& Collectors() {
    static std::vector<ContentProblemCollector*> collectors;
    return collectors;
}
}  // namespace

std::string ContentProblem::Place() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line) + ":" + std::to_string(std::max(column, 1));
    return s;
}

std::string ContentProblem::ToString() const { return Place() + (IsWarning() ? ": warning: " : ": ") + message; }

std::string ContentProblem::LogText() const {
    if (!placeAfter) return ToString();
    return message + " (at " + Place() + ")";
}

void ContentProblem::Report(ContentProblem problem) {
    if (problem.IsWarning())
        engine::Log::Warning(problem.LogText());
    else
        engine::Log::Error(problem.LogText());
    for (auto* c : Collectors()) c->problems.push_back(problem);
}

std::string ContentProblem::FileOf(std::string_view resource, const std::vector<std::string>& endings) {
    namespace fs = std::filesystem;
    auto* engine = engine::Engine::TryGet();
    if (!engine) return std::string(resource);
    fs::path file = engine->resources().Resolve(resource, endings);
    if (file.empty()) return std::string(resource);
    for (auto& root : engine->resources().Roots()) {
        std::error_code ec;
        auto rel = fs::relative(file, root, ec);
        // A relative path that begins with ".." leads out of this root, so the next root is tried.
        if (!ec && !rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    }
    return file.string();
}

ContentProblemCollector::ContentProblemCollector() { Collectors().push_back(this); }

ContentProblemCollector::~ContentProblemCollector() {
    auto& c = Collectors();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
