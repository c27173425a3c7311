#pragma once
// One problem found in a content file, with its place, and the one way readers report it: the
// problem is logged as an error ("file:line:column: message") and handed to every collector alive,
// so a tool can gather problems without reading log text back.
#include <string>
#include <string_view>
#include <vector>

struct ContentProblem {
    std::string file;  // relative to the content folder, e.g. "refdata/prop.tsv"
    int line = 0;      // from 1; 0 when the problem concerns the whole file
    int column = 0;    // byte column from 1; 0 when the problem concerns the whole file
    std::string message;

    // "file:line:column: message"; a problem of the whole file is "file: message".
    std::string ToString() const;

    // Logs the problem as an error and hands it to the collectors.
    static void Report(ContentProblem problem);

    // The content-relative name of the file a resource path reads ("refdata/prop" → "refdata/prop.tsv"),
    // or the path itself when no engine runs or the file is absent.
    static std::string FileOf(std::string_view resource, const std::vector<std::string>& endings);
};

// While alive, receives every problem reported (besides the log).
class ContentProblemCollector {
public:
    ContentProblemCollector();
    ~ContentProblemCollector();
    ContentProblemCollector(const ContentProblemCollector&) = delete;
    ContentProblemCollector& operator=(const ContentProblemCollector&) = delete;

    std::vector<ContentProblem> problems;
};
