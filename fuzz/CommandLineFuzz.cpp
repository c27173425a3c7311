// munchlane-sim's command line: the input is split at NUL bytes into the words after the program
// name and parsed in-process as the runner parses it.
#include "FuzzSupport.h"
#include "SimCommandLine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::LeaveSignalsToFuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = {"munchlane-sim"};
    std::string_view text = fuzz::Text(data, size);
    size_t start = 0;
    while (start <= text.size() && words.size() < 64) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (auto& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    SimArgs args;
    ParseSimCommandLine(static_cast<int>(words.size()), argv.data(), args);
    return 0;
}
