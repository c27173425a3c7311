// Script commands run through the session the way a player's input arrives: settle waits out every
// moving animal (the one leaving too), and key presses a key through the engine's key input.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "Battle/AnimalMgr.h"
#include "Battle/AnimalView.h"
#include "Boot/PlaySession.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"
#include "engine/Clock.h"

namespace {

// One line of a command's table: the line, and either the command it reads back as or the start of
// its error.
struct ReadCase {
    const char* line;
    const char* text;   // the command read back, when it parses
    const char* error;  // else the start of the error
};

void ExpectReadAs(const std::vector<ReadCase>& cases, PlayCommand::Kind kind) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto commands = PlayScript::Parse(c.line, "test.script", error);
        if (c.text) {
            ASSERT_TRUE(commands) << error;
            ASSERT_EQ(commands->size(), 1u);
            EXPECT_EQ(commands->front().kind, kind);
            EXPECT_EQ(commands->front().Text(), c.text);
        } else {
            EXPECT_FALSE(commands);
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
}


std::vector<PlayCommand> Parse(const std::string& text) {
    std::string error;
    auto commands = PlayScript::Parse(text, "test.script", error);
    EXPECT_TRUE(commands) << error;
    return commands ? *commands : std::vector<PlayCommand>{};
}

// One cat on a 3 x 2 board and its three fish: once tapped, nothing waits on the player until the
// level is won, so the board is never quiet before that.
PlayOptions OneLeaver() {
    PlayOptions o;
    o.skipGuides = true;
    o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "one_leaver.layout.json";
    return o;
}

TEST(Settle, TheBoardIsNotQuietWhileTheLastAnimalLeaves) {
    auto s = BootFresh(OneLeaver());
    std::string error;
    ASSERT_TRUE(s->TapCell(1, 1, error)) << error;
    auto& animals = AnimalMgr::Instance();
    bool sawLeaving = false;
    for (int frame = 0; frame < 30 * 60 && !animals.won; ++frame) {
        for (auto* v : animals.animalList) sawLeaving = sawLeaving || v->animalState() == AnimalState::Out;
        ASSERT_FALSE(s->Quiet()) << "quiet at frame " << frame << " before the level is won";
        s->engine().RunFrames(1);
    }
    EXPECT_TRUE(sawLeaving) << "the cat walked out";
    EXPECT_TRUE(animals.won);
}

TEST(Settle, ACheckRightAfterSettleSeesTheLastLeaverGone) {
    auto s = BootFresh(OneLeaver());
    auto outcome = Scenario(*s).RunAll(Parse("tap 1 1\nsettle\nexpect result won\n"));
    EXPECT_TRUE(outcome.ok) << outcome.message;
}

TEST(KeyCommand, EscapeOpensTheLevelsSettingsAndClosesThem) {
    PlayOptions o;
    o.level = 4;
    o.skipGuides = true;
    auto s = BootFresh(o);
    auto outcome = Scenario(*s).RunAll(Parse("click MainWindow Root/BG/Start/btnStart\n"
                                   "settle\n"
                                   "expect openWindows [\"TopWindow\",\"BattleWindow\"]\n"
                                   "key Escape\n"
                                   "expect openWindows [\"TopWindow\",\"BattleWindow\",\"SettingWindow\"]\n"
                                   "key Escape\n"
                                   "settle\n"
                                   "expect openWindows [\"TopWindow\",\"BattleWindow\"]\n"));
    EXPECT_TRUE(outcome.ok) << outcome.message;
}

TEST(KeyCommand, ParsesKeyNamesAsTheKeyboardGivesThem) {
    const std::vector<ReadCase> cases = {
        {"key Escape", "key Escape", nullptr},
        {"key escape", "key Escape", nullptr},
        {"key f12", "key F12", nullptr},
        {"key a", "key A", nullptr},
        {"key Alt+Return", "key Alt+Return", nullptr},
        {"key alt+return", "key Alt+Return", nullptr},
        {"key Alt+", nullptr, "test.script:1: no key is called \"Alt+\""},
        {"key Alt+Nope", nullptr, "test.script:1: no key is called \"Alt+Nope\""},
        {"key", nullptr, "test.script:1: key needs the name of one key, e.g. key Escape"},
        {"key Escape Return", nullptr, "test.script:1: key needs the name of one key, e.g. key Escape"},
        {"key Nope", nullptr, "test.script:1: no key is called \"Nope\""},
    };
    ExpectReadAs(cases, PlayCommand::Kind::Key);
}

}  // namespace

// A window's new size: two whole numbers of pixels, within what a screen can hold.
TEST(ResizeCommand, ReadsAWidthAndAHeightInPixels) {
    const std::vector<ReadCase> cases = {
        {"resize 640 480", "resize 640 480", nullptr},
        {"resize 64 8192", "resize 64 8192", nullptr},
        {"resize 640", nullptr, "test.script:1: resize needs a width and a height in pixels"},
        {"resize 640 480 2", nullptr, "test.script:1: resize needs a width and a height in pixels"},
        {"resize 63 480", nullptr, "test.script:1: \"63\" is not a whole number of pixels from 64 to 8192"},
        {"resize 640 8193", nullptr, "test.script:1: \"8193\" is not a whole number of pixels from 64 to 8192"},
        {"resize 640.5 480", nullptr, "test.script:1: \"640.5\" is not a whole number"},
        {"resize nan 480", nullptr, "test.script:1: \"nan\" is not a whole number"},
    };
    ExpectReadAs(cases, PlayCommand::Kind::Resize);
}

// The README's table of script lines is the reader's reference: it names each command the parser
// reads, with the arguments the parser takes, and no command the parser does not know.
TEST(ScriptCommands, TheReadmeTableListsEveryCommandTheParserReads) {
    std::ifstream readme(MUNCHLANE_README_PATH);
    ASSERT_TRUE(readme) << MUNCHLANE_README_PATH;
    std::set<std::string> documented;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "Script lines (`#` starts a comment):") inTable = true;
        else if (inTable && line.rfind("| `", 0) == 0)
            documented.insert(line.substr(3, line.find('`', 3) - 3));
        else if (inTable && !documented.empty() && line.rfind("|", 0) != 0)
            break;
    }
    ASSERT_FALSE(documented.empty()) << "no table of script lines in the README";
    std::set<std::string> firstWords;
    for (const auto& row : documented) firstWords.insert(row.substr(0, row.find(' ')));
    for (const auto& command : PlayScript::Commands()) {
        std::string usage = command.name + (command.arguments.empty() ? "" : " " + command.arguments);
        EXPECT_TRUE(documented.count(usage)) << "the README's table has no row \"" << usage << "\"";
        firstWords.erase(command.name);
    }
    for (const auto& word : firstWords) ADD_FAILURE() << "the README lists \"" << word << "\", which the parser does not read";
}
