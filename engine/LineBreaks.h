#pragma once
// Where a line of text may break, by the language's rules: ICU's line break iterator (Thai between
// words it finds in its dictionary, Chinese and Japanese between most characters but not before a
// closing mark, Korean and the rest after spaces); the browser's build, which has no ICU, after spaces.
#include <string>
#include <vector>

namespace engine {

class LineBreaks {
public:
    // The byte offsets inside the UTF-8 text at which a new line may start (after 0, before its end),
    // in order.
    static std::vector<size_t> Opportunities(const std::string& utf8, const std::string& locale);
};

}  // namespace engine
