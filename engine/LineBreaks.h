#pragma once
// Where a line of text may break, by the language's rules: ICU's line break iterator (Thai between
// words it finds in its dictionary, Chinese and Japanese between most characters but not before a
// closing mark, Korean and the rest after spaces); the browser's build, which has no ICU, by the
// rule below without a dictionary.
#include <string>
#include <vector>

namespace engine {

class LineBreaks {
public:
    // The byte offsets inside the UTF-8 text at which a new line may start (after 0, before its end),
    // in order.
    static std::vector<size_t> Opportunities(const std::string& utf8, const std::string& locale);
    // The same without ICU: after spaces, and between two characters of Chinese or Japanese (kana,
    // ideographs, full-width forms) unless the second closes (a closing bracket, a stop or comma, a
    // small kana, the long-vowel mark) or the first opens a bracket. Thai, which needs a dictionary
    // of its words, breaks at its spaces only.
    static std::vector<size_t> WithoutDictionary(const std::string& utf8);
};

}  // namespace engine
