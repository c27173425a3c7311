// Inputs the fuzz targets found faults with, kept in tests/fuzz-regressions/<target>/ and read again
// the way the target reads them: each is now refused with a logged message and nothing is thrown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Data/JsonMgr.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#ifndef MUNCHLANE_FUZZ_REGRESSION_DIR
#define MUNCHLANE_FUZZ_REGRESSION_DIR "tests/fuzz-regressions"
#endif

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& relative) {
    std::ifstream in(fs::path(MUNCHLANE_FUZZ_REGRESSION_DIR) / relative, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << relative;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a content file under the folder, as the fuzz targets do with their input.
void Put(const fs::path& root, const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary | std::ios::trunc) << text;
}

bool Logged(const engine::ScopedLogCapture& log, const std::string& part) {
    for (auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

struct Case {
    const char* fixture;  // under tests/fuzz-regressions/
    const char* logged;   // a part of the error logged (or the run's message) for it
};

// Templates: loaded from the content folder, the template counts as missing.
TEST(FuzzRegression, TemplatesAreRefused) {
    const Case cases[] = {
        // A number too large for a double inside a component's values.
        {"TemplateFuzz/size-overflow.json", "Prefab/Fuzz/Fuzz.json:1:72: not JSON: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        Put(dir.path(), "Prefab/Fuzz/Fuzz.json", Fixture(c.fixture));
        BootOptions options;
        options.contentRoots = {dir.path(), GameBoot::ShippedContent()};
        auto engine = GameBoot::MakeEngine(std::move(options));
        engine::ScopedLogCapture log;
        EXPECT_EQ(engine->resources().LoadTemplate("Prefab/Fuzz/Fuzz"), nullptr);
        EXPECT_TRUE(Logged(log, c.logged)) << testing::PrintToString(log.Texts());
    }
}

// Level layouts: the only file of the level list; the level it would give has no layout.
TEST(FuzzRegression, LayoutsAreRefused) {
    const Case cases[] = {
        // A cell number beyond a 32-bit whole number (it reads as a double of about 1e70).
        {"LayoutFuzz/cell-beyond-int.json",
         "Json/FuzzLevels.json:1:79: o_list[0].level.o_levels[0].b_t[1] must be a whole number (32-bit), not the number "
         "1.111111111111111e+70; level 1 has no layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        Put(dir.path(), "Json/JsonSettings.json", R"({"JsonFilelist": ["Json/FuzzLevels"]})");
        Put(dir.path(), "Json/FuzzLevels.json", Fixture(c.fixture));
        BootOptions options;
        options.contentRoots = {dir.path(), GameBoot::ShippedContent()};
        auto engine = GameBoot::MakeEngine(std::move(options));
        engine::ScopedLogCapture log;
        JsonMgr::ReloadSettings();
        JsonMgr* json = JsonMgr::Instance();
        json->ParseJson();
        EXPECT_EQ(json->LayoutOf(1), nullptr);
        EXPECT_TRUE(Logged(log, c.logged)) << testing::PrintToString(log.Texts());
        // Later tests read the shipped level list again.
        fs::remove(dir / "Json/JsonSettings.json");
        JsonMgr::ReloadSettings();
    }
}

// Scenario scripts: parsed as munchlane-sim parses --script and run on a booted game. A script is
// refused with its line, or its run stops at the expectation that does not hold and says why.
TEST(FuzzRegression, ScenarioScriptsStopWithAMessage) {
    const Case cases[] = {
        // An expectation whose text is not UTF-8.
        {"PlayScriptFuzz/expect-not-utf8.script",
         "PlayScriptFuzz/expect-not-utf8.script:1: the line is not UTF-8 text (in \"expect result \xEF\xBF\xBD\xEF\xBF\xBDplaying\")"},
        // A number too large for a double in an expected value.
        {"PlayScriptFuzz/expect-number-overflow.script",
         "PlayScriptFuzz/expect-number-overflow.script:2: the value is out of range: number overflow parsing '1e999' "
         "(in \"expect openWindows [1e999]\")"},
        // A line of only a vertical tab is blank, like any other line without words.
        {"PlayScriptFuzz/blank-vertical-tab.script", "line 3 (expect level 2): expected 2, got 1"},
    };
    PlayOptions options;
    options.fresh = true;
    std::string error;
    auto session = PlaySession::Boot(options, error);
    ASSERT_TRUE(session) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::string message;
        if (auto script = PlayScript::Parse(Fixture(c.fixture), c.fixture, message)) {
            Scenario::Outcome outcome = Scenario(*session).RunAll(*script);
            EXPECT_FALSE(outcome.ok);
            message = outcome.message;
        }
        EXPECT_NE(message.find(c.logged), std::string::npos) << message;
    }
}

}  // namespace
