// Sound as the player hears it: the effect cooldown, the switches and volumes, and the sounds a
// played level asks for, read from the silent output that headless runs use.
#include <gtest/gtest.h>

#include "Boot/GameBoot.h"
#include "Boot/PlaySession.h"
#include "Data/GameTypes.h"
#include "Frame/SettingsMgr.h"
#include "Frame/SoundMgr.h"
#include "Logic/CurrencyMgr.h"
#include "Scenario/PlayScript.h"
#include "Scenario/Scenario.h"
#include "TestSupport.h"
#include "UI/SoundProxy.h"
#include "engine/Audio.h"
#include "engine/Template.h"

namespace {

using Kind = engine::AudioRequest::Kind;

// The effects asked for, in order (music loops left out).
std::vector<std::string> Effects(engine::Engine& eng) {
    std::vector<std::string> names;
    for (auto& r : eng.audio().silent().Requests())
        if (r.kind == Kind::Play && !r.loop) names.push_back(r.clip);
    return names;
}

PlayOptions OneLeaver() {
    PlayOptions o;
    o.skipGuides = true;
    o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "one_leaver.layout.json";
    return o;
}

void RunScript(PlaySession& s, const std::string& text) {
    std::string error;
    auto commands = PlayScript::Parse(text, "sound.script", error);
    ASSERT_TRUE(commands) << error;
    Scenario scenario(s);
    auto outcome = scenario.RunAll(*commands);
    EXPECT_TRUE(outcome.ok) << outcome.message;
}

}  // namespace

// Each row: the seconds between two plays of one effect, the seconds to a third, and how many of
// the three sound. A refused play leaves the record as it was, so the third counts from the first.
TEST(SoundMgr, TheCooldownCountsFromTheLastPlayThatSounded) {
    struct Case {
        double second, third;
        int sounded;
    };
    GameHarness game;
    game.Boot();
    SoundMgr* sound = SoundMgr::Instance();
    for (const Case& c : {Case{0.0, 0.0, 1}, Case{0.05, 0.04, 1}, Case{0.05, 0.06, 2}, Case{0.099, 0.5, 2},
                          Case{0.101, 0.05, 2}, Case{0.15, 0.15, 3}}) {
        sound->playRecord.clear();  // as a manager that has played nothing yet
        int before = sound->soundSource->oneShotCount;
        sound->PlaySound("click");
        game.engine().Step(c.second);
        sound->PlaySound("click");
        game.engine().Step(c.third);
        sound->PlaySound("click");
        EXPECT_EQ(sound->soundSource->oneShotCount - before, c.sounded) << c.second << " then " << c.third;
    }
}

TEST(SoundMgr, AnEffectWithoutAClipStillTakesItsCooldownAndPlaysNothing) {
    GameHarness game;
    game.Boot();
    SoundMgr* sound = SoundMgr::Instance();
    engine::ScopedLogCapture log;
    sound->PlaySound("missing");
    EXPECT_TRUE(log.Contains("Failed Load_Music from Sound/missing"));
    EXPECT_EQ(sound->playRecord.count("missing"), 1u);
    EXPECT_EQ(sound->soundSource->oneShotCount, 0);
}

TEST(SoundSettings, TheSoundSwitchesMuteAtOnceAndRestoreTheStoredVolumes) {
    GameHarness game;
    game.Boot();
    SoundMgr* sound = SoundMgr::Instance();
    auto& settings = SettingsMgr::Instance();
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), SettingsMgr::kDefaultMusicVolume);
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), SettingsMgr::kDefaultSoundVolume);
    settings.SetMusicVolume(0.4f);
    settings.SetSoundVolume(0.7f);
    sound->PlaySound("click");  // still sounding when the switch goes off
    auto& silent = game.engine().audio().silent();
    silent.ClearRequests();
    settings.SetOpenSound(false);
    EXPECT_EQ(sound->soundSource->volume(), 0.0f);
    ASSERT_FALSE(silent.Requests().empty());
    EXPECT_EQ(silent.Requests().back().clip, "click") << "the effect already playing falls silent too";
    EXPECT_EQ(silent.Requests().back().volume, 0.0f);
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), 0.4f) << "the music switch is another";
    settings.SetOpenMusic(false);
    EXPECT_EQ(sound->bgSource->volume(), 0.0f);
    settings.SetOpenMusic(true);
    settings.SetOpenSound(true);
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.7f);
    EXPECT_EQ(game.engine().prefs().GetInt("OpenSound", 9), 1);
}

TEST(SoundSettings, SwitchesAndVolumesAreRememberedAcrossRuns) {
    TempDir dir;
    auto run = [&](const std::function<void(SoundMgr&)>& body) {
        BootOptions o;
        o.saveDir = dir.path();
        auto eng = GameBoot::MakeEngine(std::move(o));
        GameBoot::Start(*eng);
        eng->Step();
        body(*SoundMgr::Instance());
        eng->Quit();
    };
    run([](SoundMgr&) {
        SettingsMgr::Instance().SetMusicVolume(0.25f);
        SettingsMgr::Instance().SetSoundVolume(0.5f);
        SettingsMgr::Instance().SetOpenSound(false);
    });
    run([](SoundMgr& sound) {
        EXPECT_FLOAT_EQ(sound.bgSource->volume(), 0.25f);
        EXPECT_EQ(sound.soundSource->volume(), 0.0f);
        SettingsMgr::Instance().SetOpenSound(true);
        EXPECT_FLOAT_EQ(sound.soundSource->volume(), 0.5f);
    });
}

TEST(SoundSettings, StoredVolumesOutOfRangeAreBroughtBack) {
    engine::Engine eng;
    auto& s = SettingsMgr::Instance();
    struct Case {
        float stored, read;
    };
    for (const Case& c : {Case{-3.0f, 0.0f}, Case{7.5f, 1.0f}, Case{0.3f, 0.3f}}) {
        eng.prefs().SetFloat("MusicVolume", c.stored);
        EXPECT_FLOAT_EQ(s.MusicVolume(), c.read) << c.stored;
    }
    eng.prefs().SetString("SoundVolume", "loud");
    EXPECT_FLOAT_EQ(s.SoundVolume(), SettingsMgr::kDefaultSoundVolume);
}

// A level played headless, with the music switched off first: the effects come in the order the
// player hears them, and the music of each screen starts silent.
TEST(SoundCues, ALevelPlayedAsksForItsSoundsInOrderWithTheMusicMuted) {
    auto s = BootFresh(OneLeaver());
    ASSERT_NE(s, nullptr);
    auto& silent = s->engine().audio().silent();
    SettingsMgr::Instance().SetOpenMusic(false);
    ASSERT_FALSE(silent.Requests().empty());
    EXPECT_EQ(silent.Requests().back().kind, Kind::Volume);
    EXPECT_EQ(silent.Requests().back().volume, 0.0f) << "the playing music falls silent at once";
    silent.ClearRequests();
    RunScript(*s, "tap 1 1\nsettle\nexpect result won\nclick SuccessWindow Root/btnNext\nwait 2\n");
    // The tap starts the cat's walk (its puff of smoke); each fish it eats; leaving it runs off
    // again; the win; the collect button's tap and the reward icons flying.
    std::vector<std::string> want{"animal_pick", "food_arrive", "food_arrive", "food_arrive", "animal_pick",
                                  "animal_leave", "level_won",   "tap",         "coin_fly",    "diamond_fly"};
    EXPECT_EQ(Effects(s->engine()), want);
    bool music = false;
    for (auto& r : silent.Requests())
        if (r.kind == Kind::Play && r.loop) {
            music = true;
            EXPECT_EQ(r.volume, 0.0f) << r.clip;
        }
    EXPECT_TRUE(music) << "the next screen starts its music";
}

// A full 4 x 3 board: the back row has no way out, the front row walks.
TEST(SoundCues, AnAnimalWithNoWayOutSoundsBlockedAndOneThatWalksSoundsPicked) {
    PlayOptions o;
    o.skipGuides = true;
    o.layouts = std::filesystem::path(MUNCHLANE_GOLDEN_DIR) / "loss.layout.json";
    auto s = BootFresh(o);
    ASSERT_NE(s, nullptr);
    s->engine().audio().silent().ClearRequests();
    RunScript(*s, "tap 1 0\nwait 0.5\n");
    EXPECT_EQ(Effects(s->engine()), std::vector<std::string>{"animal_blocked"});
    s->engine().audio().silent().ClearRequests();
    RunScript(*s, "tap 1 2\nwait 0.5\n");
    EXPECT_EQ(Effects(s->engine()), std::vector<std::string>{"animal_pick"});
}

TEST(SoundProxy, AMessageValueNamesABoosterCurrencyOrNumber) {
    struct Case {
        Payload payload;
        const char* value;
        bool carries;
    };
    std::vector<Case> cases;
    cases.push_back({{std::any(PropType::Switch), std::any(-1)}, "Switch", true});
    cases.push_back({{std::any(PropType::Switch), std::any(-1)}, "switch", true});
    cases.push_back({{std::any(PropType::Spring), std::any(-1)}, "Switch", false});
    cases.push_back({{std::any(3.5), std::any(5), std::any(CurrencyType::Diamond)}, "Diamond", true});
    cases.push_back({{std::any(3.5), std::any(5), std::any(CurrencyType::Gold)}, "Diamond", false});
    cases.push_back({{std::any(PropType::Magnet), std::any(-1)}, "-1", true});
    cases.push_back({{}, "Magnet", false});
    for (auto& c : cases) EXPECT_EQ(SoundProxy::Carries(c.payload, c.value), c.carries) << c.value;
}

TEST(SoundProxy, ContentThatNamesNoSoundOrNoMessageIsRefused) {
    struct Case {
        const char* values;
        const char* error;
    };
    for (const Case& c : {Case{R"({"click": 3})", "\"click\" must be a sound name"},
                          Case{R"({"messages": {"NoSuchMessage": "tap"}})", "no message named \"NoSuchMessage\""},
                          Case{R"({"messages": {"OnAnimalEat": 1}})", "must name a sound"},
                          Case{R"({"events": ["ParticlePlay"]})", "\"events\" must map"}}) {
        SoundProxy proxy;
        std::string error;
        proxy.Load(nlohmann::json::parse(c.values), error);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.values << ": " << error;
    }
}

// The park's two moments reach the player through the bus: a bubble collected flies diamonds from
// the park, and a building bought re-aims the park's camera.
TEST(SoundCues, TheParksBubbleAndBuildingMessagesHaveTheirSounds) {
    auto s = BootFresh(OneLeaver());
    ASSERT_NE(s, nullptr);
    s->engine().audio().silent().ClearRequests();
    Send::SendMsg(SendType::ShowFlyCoinWorld, glm::vec3(0.0f), 5, CurrencyType::Diamond);
    s->engine().Step(0.2);
    Send::SendMsg(SendType::RefreshParkTarget);
    EXPECT_EQ(Effects(s->engine()), (std::vector<std::string>{"bubble_collect", "building_bought"}));
}
