#pragma once
// One problem found in a content file, with its place, and the one way readers report it: the
// problem is logged ("file:line:column: message", as an error or a warning) and handed to every
// collector alive, so a tool can gather problems without reading log text back.
#include <string>
#include <string_view>
#include <vector>

struct ContentProblem {
    enum class Severity { Error, Warning };

    std::string file;  // relative to the content folder, e.g. "refdata/prop.tsv"
    int line = 0;      // from 1; 0 when the problem concerns the whole file
    int column = 0;    // byte column from 1; 0 when the problem concerns the whole file
    std::string message;
    // A warning: the content loads as written (a row filled or cut, a row replaced), but an author
    // should look at it.
    Severity severity = Severity::Error;
    // The message is one of the game's own log texts, which the log shows first, the place after.
    bool placeAfter = false;

    bool IsWarning() const { return severity == Severity::Warning; }
    // "file:line:column: message" ("file:line:column: warning: message"); a problem of the whole
    // file is "file: message".
    std::string ToString() const;
    // The line the log shows: ToString(), or "message (at file:line:column)" when placeAfter.
    std::string LogText() const;
    // "file:line:column", or "file" for the whole file.
    std::string Place() const;

    // Logs the problem (an error or a warning) and hands it to the collectors.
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
