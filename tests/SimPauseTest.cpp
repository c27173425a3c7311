// The service layer run alone with the application sent to the background and back: every resume
// records an app activation with the social service; a pause records nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"

namespace {

size_t Lines(const std::string& out, const std::string& part) {
    std::istringstream in(out);
    size_t n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

TEST(SdkOnlyPause, EachScriptedResumeActivatesTheAppAgain) {
    struct Case { const char* pauses; size_t activations; size_t paused, resumed; };
    for (auto c : {Case{"", 1, 0, 0}, Case{" --pause-at 2 --resume-at 3", 2, 1, 1},
                   Case{" --pause-at 2 --resume-at 2.5 --pause-at 3 --resume-at 4", 3, 2, 2},
                   Case{" --pause-at 2", 1, 1, 0}}) {
        int code = -1;
        std::string out = Shell(std::string(MUNCHLANE_SIM_PATH) + " --sdk-only --fresh --seconds 5" + c.pauses, code);
        EXPECT_EQ(code, 0) << c.pauses;
        EXPECT_EQ(Lines(out, "\"event\":\"activate_app\""), c.activations) << c.pauses << "\n" << out;
        EXPECT_EQ(Lines(out, "munchlane-sim: paused"), c.paused) << c.pauses;
        EXPECT_EQ(Lines(out, "munchlane-sim: resumed"), c.resumed) << c.pauses;
    }
}

}  // namespace
