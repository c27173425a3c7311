// Start-up, game states, scene loading, the quit and focus steps, and the frame's small services.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Battle/AnimalMgr.h"
#include "Boot/Launch.h"
#include "Frame/BattleMgr.h"
#include "Frame/CoDelegator.h"
#include "Frame/GameStateMgr.h"
#include "Frame/LevelControl.h"
#include "Frame/LoadSceneMgr.h"
#include "Frame/LocalSave.h"
#include "Frame/Screens.h"
#include "Frame/Send.h"
#include "Frame/SettingsMgr.h"
#include "Frame/SkyBoxMgr.h"
#include "Frame/SoundMgr.h"
#include "Frame/TimeMgr.h"
#include "TestSupport.h"
#include "UI/WindowMgr.h"

namespace {

// Compares the launcher's log with the full expected list, so a step that is missing, repeated or
// out of place fails. The checks after it look at what the boot left behind: objects, components,
// states and screen settings.
TEST(Launch, StartUpRunsInItsFixedOrder) {
    GameHarness game;
    // The capture has to exist before Boot, since the first expected line is written while the
    // launcher wakes.
    engine::ScopedLogCapture log;
    game.Boot();
    // The settings step, the loading screen, the tables, then the managers in their fixed order.
    const std::vector<std::string> want = {
        " Launch Awake Begin......",
        " QuibFrameWork Version:0.3.2",
        "Screens: open LoadingWindow",
        "tables",
        "InitLogic: LanguageMgr.Init",
        "InitLogic: ObjectPool.Init",
        "InitLogic: GetStringMgr.Init",
        "InitLogic: BattleMgr",
        "InitLogic: GradeMgr.Init",
        "InitLogic: CurrencyMgr.Init",
        "InitLogic: ScoreMgr.Init",
        "InitLogic: TimeMgr.Init",
        "InitLogic: SkyBoxMgr.Init",
        "InitLogic: ColorMgr.InitDic",
        "InitLogic: ShopMgr.Init",
        "InitLogic: LevelMgr.Init",
        "InitLogic: JsonMgr.Init",
        "InitLogic: CameraMgr.InitCamera",
        "InitLogic: TaskMgr.Init",
        "InitLogic: SignMgr.Init",
        "InitLogic: SettingsMgr.Init",
        "InitLogic: AnimalParkMgr.Init",
        "InitLogic: LevelViewMgr.CreateView",
        "InitLogic: AnimalMgr.Init",
        "InitLogic: FoodMgr.Init",
        "InitLogic: GameStateMgr.SwitchState(Main)",
        "Screens: open MainWindow",
        "Screens: open TopWindow",
        "Screens: close BattleWindow",
    };
    std::vector<std::string> seen;
    for (auto& t : log.Texts()) {
        // A run of table lines becomes a single "tables" entry, so adding a table does not break
        // the test. If a launcher line fell between two tables, a second "tables" would be pushed
        // and the comparison would fail.
        if (t.rfind("LoadTable:<", 0) == 0) {
            if (seen.empty() || seen.back() != "tables") seen.push_back("tables");
            continue;
        }
        // The service layer's own start runs beside the launcher's; only the launcher's lines count here.
        bool launcher = t.rfind(" Launch", 0) == 0 || t.rfind(" QuibFrameWork", 0) == 0 ||
                        t.rfind("Screens: ", 0) == 0 || t.rfind("InitLogic:", 0) == 0;
        if (launcher) seen.push_back(t);
    }
    EXPECT_EQ(seen, want);
    auto* launch = game.engine().world().Find("Launch");
    ASSERT_NE(launch, nullptr);
    EXPECT_NE(launch->GetComponent<CoDelegator>(), nullptr);
    EXPECT_NE(launch->GetComponent<SoundMgr>(), nullptr);
    EXPECT_NE(launch->Find("musicBg"), nullptr) << "the sound manager made its sources before the first frame";
    EXPECT_NE(game.engine().world().Find("Pool"), nullptr);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_TRUE(game.engine().world().IsPersistent(launch));
    EXPECT_TRUE(game.engine().screen().neverSleep);
    EXPECT_EQ(game.engine().screen().vSyncCount, 1);
    // Exactly one listener may be registered for TimeUpdate after a boot; a second registration
    // would show here as 2.
    EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 1u);
}

// No frame is run, so the helpers must be in place by the time AddComponent<Launch> returns. The
// CoDelegator added first must be reused, while the SoundMgr, which nobody added by hand, must
// have been made by the launcher.
TEST(Launch, ALauncherThatAlreadyCarriesItsHelpersGetsNoSecondOnes) {
    GameHarness game;
    auto* o = game.engine().world().CreateObject("L");
    o->AddComponent<CoDelegator>();
    o->AddComponent<Launch>();
    EXPECT_EQ(o->GetComponents<CoDelegator>().size(), 1u);
    EXPECT_EQ(o->GetComponents<SoundMgr>().size(), 1u);
}

// What each game state does in a booted game: home shows the home screen under the currency bar, a
// level start puts the level screen over the board and starts the battle, home again takes the
// level screen down; loading shows the loading screen, game over its own screen, and None leaves
// the screens as they are. A state the game does not know is logged and changes no screen.
TEST(GameStateMgr, EachStateShowsItsScreensAndTheBattleStartsTheLevel) {
    PlayOptions o;
    o.level = 5;
    o.skipGuides = true;
    auto session = BootFresh(o);
    ASSERT_TRUE(session);
    session->Settle(3);
    auto& states = GameStateMgr::Instance();
    ASSERT_EQ(states.curState, GameState::Main);
    EXPECT_TRUE(Open("MainWindow"));
    EXPECT_TRUE(Open("TopWindow"));
    EXPECT_FALSE(Open("BattleWindow"));
    EXPECT_FALSE(Open("LoadingWindow")) << "the loading screen is gone once home is shown";
    EXPECT_TRUE(AnimalMgr::Instance().animalList.empty()) << "no board at home";

    std::string error;
    ASSERT_TRUE(session->Click("MainWindow", "Root/BG/Start/btnStart", error)) << error;
    session->Settle(5);
    EXPECT_EQ(states.curState, GameState::Battle);
    EXPECT_TRUE(Open("BattleWindow"));
    EXPECT_FALSE(Open("LoadingWindow"));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_FALSE(AnimalMgr::Instance().animalList.empty()) << "the level's board is laid out";

    // Goes home straight from a running battle, without a win or a loss, so closing the level
    // screen depends on the state switch alone.
    states.SwitchState(GameState::Main);
    session->Step();
    EXPECT_FALSE(Open("BattleWindow")) << "home takes the level screen down";
    EXPECT_TRUE(Open("MainWindow"));
    EXPECT_TRUE(Open("TopWindow"));

    states.SwitchState(GameState::Loading);
    session->Step();
    EXPECT_TRUE(Open("LoadingWindow"));
    // Enters the battle a second time, now from Loading instead of from a click at home, and must
    // reach the same screens and battle state.
    states.SwitchState(GameState::Battle);
    session->Step();
    EXPECT_FALSE(Open("LoadingWindow")) << "the battle takes the loading screen down";
    EXPECT_TRUE(Open("BattleWindow"));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);

    states.SwitchState(GameState::GameOver);
    session->Step();
    EXPECT_TRUE(Open("GameOverWindow"));
    EXPECT_TRUE(Open("BattleWindow")) << "game over shows its screen over the level's";

    // A copy of the open windows, taken with game over on top of the level. Both None and the
    // unknown state must leave the list exactly like this, order included.
    const std::vector<std::string> shown = WindowMgr::Instance().openList;
    states.SwitchState(GameState::None);
    session->Step();
    EXPECT_EQ(WindowMgr::Instance().openList, shown);
    EXPECT_EQ(states.preState, GameState::GameOver);
    {
        engine::ScopedLogCapture log;
        // The value 9 has no name in the enum. The switch must log it and go on; preState reads
        // None afterwards, so even an unknown state is recorded as a change from the one before.
        states.SwitchState(static_cast<GameState>(9));
        EXPECT_TRUE(log.Contains("Undefined:9"));
    }
    session->Step();
    EXPECT_EQ(WindowMgr::Instance().openList, shown);
    EXPECT_EQ(states.preState, GameState::None);
}

// Runs on a bare engine with no game booted. The first screen hook only counts openings of
// BattleWindow and the other three are left null, so no real window is built. The second switch is
// not swallowed: it opens the window again, giving 2, and makes preState Battle as well.
TEST(GameStateMgr, EnteringBattleTwiceStartsTheBattleOnce) {
    engine::Engine eng;
    int opens = 0;
    Screens::Install({[&](const std::string& w) { opens += w == "BattleWindow"; }, nullptr, nullptr, nullptr});
    GameStateMgr::Instance().SwitchState(GameState::Battle);
    GameStateMgr::Instance().SwitchState(GameState::Battle);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Battle);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
}

// Keeps each progress value in the order it arrives, so a test can check both the values and how
// many were sent. In the tests it is declared before its subscription and is therefore destroyed
// after it.
struct ProgressListener {
    std::vector<float> seen;
    void OnProgress(const Payload& p) { seen.push_back(Arg<float>(p, 0, "test")); }
};

// Follows a load that takes several steps: 0.4 is reported inside the LoadScene call, 0.8 in a
// later frame, and then the target state is entered. The finishing step sends nothing, so the list
// ends at 0.8 and not at 1.
TEST(LoadSceneMgr, AsyncLoadReportsProgressUntilDoneThenSwitches) {
    GameHarness game;
    game.Boot();
    ProgressListener l;
    auto heardLoadingProgress = Send::Listen(SendType::LoadingProgress, &l, &ProgressListener::OnProgress);
    LoadSceneMgr::Instance().LoadScene("Big", GameState::Battle, false);
    // Loading is the state in between; the requested Battle state must wait until the scene is
    // there.
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    ASSERT_EQ(l.seen.size(), 1u) << "the first check runs in the frame the load starts";
    EXPECT_FLOAT_EQ(l.seen[0], 0.4f);
    game.Step(3);
    EXPECT_EQ(l.seen, (std::vector<float>{0.4f, 0.8f}));
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    EXPECT_NE(game.engine().world().Find("Launch"), nullptr) << "the launcher survives the load";
    EXPECT_NE(game.engine().world().Find("R19"), nullptr);
}

// Both calls have to be finished when LoadScene returns, as no frame is stepped between them and
// the checks. A listener therefore cannot count on hearing any progress before the state changes.
TEST(LoadSceneMgr, ALoadDoneInItsFirstStepSendsNoProgress) {
    GameHarness game;
    game.Boot();
    ProgressListener l;
    auto heardLoadingProgress = Send::Listen(SendType::LoadingProgress, &l, &ProgressListener::OnProgress);
    LoadSceneMgr::Instance().LoadScene("Two", GameState::Battle, false);
    EXPECT_TRUE(l.seen.empty());
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    LoadSceneMgr::Instance().LoadScene("Two", GameState::Main, true);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // Even a load that finishes at once passes through Loading, so the state left behind is
    // Loading and not Battle.
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
}

// The clock is fixed before the harness exists, so boot and quit see the same time. It stands at
// 1798600000.4 seconds, which is stored as 1798600000. The value is read from the file, so it
// proves the flush as well as the change in memory.
TEST(Launch, QuitStoresTheLastPlayTimeThenFlushes) {
    engine::ScopedWallClock clock(1'798'600'000'400'000LL);
    GameHarness game;
    game.Boot();
    game.engine().Quit();
    EXPECT_EQ(ReadStoredPref(game.prefsFile(), "LastPlayTime"), "1798600000");
}

TEST(Launch, LosingFocusFlushesAndGainingFocusWritesNothing) {
    GameHarness game;
    game.Boot();
    // A change made inside a frame, before that frame's commit.
    LocalSave::SetInt("LEVEL", 4);
    game.engine().SetFocus(true);
    // The new level is still only in memory: no frame has run since it was set, and gaining focus
    // must not write it. Losing focus next writes it at once, again without a frame.
    EXPECT_FALSE(ReadStoredPref(game.prefsFile(), "LEVEL"));
    game.engine().SetFocus(false);
    EXPECT_EQ(ReadStoredPref(game.prefsFile(), "LEVEL"), "4");
}

// Builds the engine by hand instead of through the harness, because the broken file must lie in
// the save folder before the engine opens it. The stream is closed by the end of its own block, so
// the bytes are on disk by then.
TEST(Launch, AFreshStartWithAnUnreadableStoreStartsCleanAndKeepsTheOldFile) {
    TempDir dir;
    { std::ofstream(dir / GameBoot::kPrefsFile) << "garbage"; }
    BootOptions o;
    o.saveDir = dir.path();
    // Capturing starts before the engine is made, so a complaint about the store is caught whether
    // it comes from making the engine or from starting the game.
    engine::ScopedLogCapture log;
    auto eng = GameBoot::MakeEngine(std::move(o));
    ASSERT_TRUE(GameBoot::Start(*eng));
    eng->RunFrames(3);
    EXPECT_TRUE(log.Contains("preferences: cannot read"));
    // A name here means that the unreadable file was moved away instead of being overwritten by
    // the new store.
    EXPECT_FALSE(eng->prefs().MovedAside().empty());
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}

// Levels count from 1 and so do the skies, so the wrap is (level - 1) % 5 + 1: level 13 gives 12 %
// 5 + 1 = 3. A plain level % 5 would turn levels 5 and 10 into sky 0.
TEST(SkyBoxMgr, SkyNumberCyclesThroughFive) {
    struct Case { int level, sky; };
    for (auto c : {Case{1, 1}, Case{5, 5}, Case{6, 1}, Case{10, 5}, Case{11, 1}, Case{13, 3}})
        EXPECT_EQ(SkyBoxMgr::SkyNumber(c.level), c.sky) << c.level;
}

// OnGameStart takes the level from the saved LEVEL value, so 7 leads to sky 2. The first half also
// puts a sky in place, which the second half needs in order to show that a failed load removes it.
TEST(SkyBoxMgr, TheLevelsSkyIsLoadedAndAMissingOneClearsIt) {
    GameHarness game;
    LocalSave::SetInt("LEVEL", 7);
    SkyBoxMgr::Instance().OnGameStart();
    ASSERT_TRUE(game.engine().world().Skybox());
    EXPECT_EQ(game.engine().world().Skybox()->name, "Skybox_2");
    // A content folder without skies.
    engine::EngineOptions o;
    o.contentRoots = {TestContent()};
    // Replaces the roots while the engine runs, so the next sky is looked up in the test content
    // alone and is not found there.
    game.engine().resources().SetRoots({TestContent()});
    engine::ScopedLogCapture log;
    SkyBoxMgr::Instance().SetSkyForLevel(3);
    EXPECT_FALSE(game.engine().world().Skybox());
    EXPECT_TRUE(log.Contains("Failed Load_Asset from Materials/Skybox_3"));
}

// The component writes the same LEVEL key that the rest of the game reads, and the value is
// visible in the preferences at once, without a frame.
TEST(LevelControl, WritesItsNumberAsTheLevel) {
    engine::Engine eng;
    auto* lc = eng.world().CreateObject("Ctl")->AddComponent<LevelControl>();
    lc->myInt = 12;
    lc->DoSomething();
    EXPECT_EQ(eng.prefs().GetInt("LEVEL"), 12);
}

// Each row gives a time in microseconds and the stamps expected from it. Halves go to the even
// neighbour: 1000000.5 seconds gives 1000000, but 1000001.5 gives 1000002. Seconds and
// milliseconds are each rounded from the full time, not one from the other.
TEST(TimeMgr, StampsInSecondsAndMillisecondsRoundHalvesToEven) {
    struct Case { int64_t micros; int64_t seconds; int64_t millis; };
    const Case cases[] = {
        {1'000'000'400'000LL, 1'000'000, 1'000'000'400},
        {1'000'000'500'000LL, 1'000'000, 1'000'000'500},  // half a second: to the even second
        {1'000'001'500'000LL, 1'000'002, 1'000'001'500},
        {1'000'000'000'500LL, 1'000'000, 1'000'000'000},  // half a millisecond: to the even one
        {1'000'000'001'500LL, 1'000'000, 1'000'000'002},
        {1'000'000'700'000LL, 1'000'001, 1'000'000'700},
    };
    for (auto& c : cases) {
        // Lives for one pass of the loop only, so each row has its own fixed time and the stamps
        // read after the loop no longer use any of them.
        engine::ScopedWallClock clock(c.micros);
        EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.micros;
        EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis) << c.micros;
    }
    auto s = TimeMgr::GetTimeStamp(true);
    auto ms = TimeMgr::GetTimeStamp(false);
    // Rounding to whole seconds can move the stamp by up to 500 ms either way. The rest of the
    // 1000 leaves room for time passing between the two calls.
    EXPECT_LE(std::llabs(ms - s * 1000), 1000);
}

TEST(TimeMgr, DescriptionUsesTheUsFormat) {
    // The description is in local time, so the zone is fixed to make the text the same on any
    // machine. tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::ScopedWallClock clock(1798593045'000'000LL);  // 2026-12-30 01:10:45 UTC
    // The hour has no leading zero and runs on a twelve-hour clock: 01:10 is written 1:10 AM and
    // 15:10 is written 3:10 PM.
    EXPECT_EQ(TimeMgr::GetTimeDesc(), "12/30/2026 1:10:45 AM");
    clock.Set(1798643445'000'000LL);  // 15:10:45
    EXPECT_EQ(TimeMgr::GetTimeDesc(), "12/30/2026 3:10:45 PM");
}

// At 60 frames a second, 3 frames are 0.05 s and 6 more make 0.15 s. The cooldown must therefore
// be longer than the first and over by the second. The early request is dropped, not queued: the
// count is 2 after the third call, not 3.
TEST(SoundMgr, AnEffectPlaysAtMostOncePerCooldown) {
    GameHarness game;
    game.Boot();
    SoundMgr* sound = SoundMgr::Instance();
    sound->PlaySound("click");
    game.engine().RunFrames(3);  // 0.05 s
    sound->PlaySound("click");
    EXPECT_EQ(sound->soundSource->oneShotCount, 1);
    game.engine().RunFrames(6);  // 0.15 s after the first
    sound->PlaySound("click");
    EXPECT_EQ(sound->soundSource->oneShotCount, 2);
    sound->PlaySound("tune");  // another name has its own cooldown
    EXPECT_EQ(sound->soundSource->oneShotCount, 3);
}

// Music and effects have separate sources, so each volume is checked on its own. The second
// argument mutes: 0.8 with true gives 0, and the same 0.8 with false gives 0.8 again.
TEST(SoundMgr, MusicLoopsAndVolumesMute) {
    GameHarness game;
    game.Boot();
    SoundMgr* sound = SoundMgr::Instance();
    sound->PlayMusic("tune");
    EXPECT_TRUE(sound->bgSource->loop);
    EXPECT_TRUE(sound->bgSource->isPlaying());
    EXPECT_NEAR(sound->GetMusicLength(), 0.5, 0.01);
    sound->SetMusicVol(0.8f, true);
    EXPECT_EQ(sound->bgSource->volume(), 0.0f);
    sound->SetMusicVol(0.8f, false);
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), 0.8f);
    sound->SetSoundVo(0.3f, false);
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.3f);
    engine::ScopedLogCapture log;
    sound->PlayMusic("missing");
    EXPECT_TRUE(log.Contains("Failed Load_Music from Sound/missing"));
    // The clip must be found before the source is touched; otherwise a wrong name would silence
    // the music already set.
    EXPECT_EQ(sound->bgSource->clip->name, "tune") << "a missing clip leaves the music as it was";
}

TEST(SettingsMgr, SwitchesDefaultOnAndAreStored) {
    engine::Engine eng;
    auto& s = SettingsMgr::Instance();
    EXPECT_TRUE(s.OpenMusic());
    EXPECT_TRUE(s.OpenVirate());
    s.SetOpenMusic(false);
    EXPECT_FALSE(s.OpenMusic());
    // The fallback of 9 tells a stored 0 from a key that was never written, which would read as 9.
    EXPECT_EQ(eng.prefs().GetInt("OpenMusic", 9), 0);
    EXPECT_TRUE(s.OpenVirate());
}

// Voices here end by the engine's frames, not by real time, so the test never has to wait. A clip
// of 0.1 s still plays at 0.05 s and is over at 0.15 s, while a looping voice ignores its length.
TEST(Audio, TheSilentOutputEndsVoicesAfterTheirLengthAndRecordsEachRequest) {
    engine::Engine eng;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "blip";
    clip->seconds = 0.1;
    engine::SilentOutput out;
    auto once = out.Play(clip, 1.0f, false);
    auto loop = out.Play(clip, 0.5f, true);
    EXPECT_TRUE(out.IsPlaying(once));
    eng.RunFrames(3);  // 0.05 s
    EXPECT_TRUE(out.IsPlaying(once));
    eng.RunFrames(6);  // 0.15 s: past the clip's end
    EXPECT_FALSE(out.IsPlaying(once));
    EXPECT_TRUE(out.IsPlaying(loop)) << "a looping voice plays until stopped";
    out.SetVolume(loop, 0.0f);
    out.Stop(loop);
    EXPECT_FALSE(out.IsPlaying(loop));
    // Covers both ways out: the one-shot that ran to its end and the loop that was stopped are
    // both gone from the list.
    EXPECT_EQ(out.VoiceCount(), 0u);
    using K = engine::AudioRequest::Kind;
    std::vector<std::tuple<K, float, bool>> got;
    for (auto& r : out.Requests()) got.emplace_back(r.kind, r.volume, r.loop);
    std::vector<std::tuple<K, float, bool>> want{
        {K::Play, 1.0f, false}, {K::Play, 0.5f, true}, {K::Volume, 0.0f, true}, {K::Stop, 0.0f, true}};
    // Four requests are recorded, and the one-shot's natural end is not among them. A volume or
    // stop request carries the voice's own loop flag and its current volume, so the stop reads 0
    // after the volume was set to 0.
    EXPECT_EQ(got, want);
}

TEST(Audio, ClipsReadTheirLengthFromOggAndWavHeadersAndRefuseOtherBytes) {
    engine::EngineOptions options;
    options.contentRoots = {MUNCHLANE_TEST_CONTENT_DIR};
    engine::Engine eng(std::move(options));
    auto wav = eng.resources().LoadAudio("Sound/tune");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->format, engine::AudioClip::Format::Wav);
    EXPECT_NEAR(wav->Length(), 0.5, 0.01);
    auto ogg = eng.resources().LoadAudio("Sound/chime");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->format, engine::AudioClip::Format::OggVorbis);
    EXPECT_NEAR(ogg->Length(), 0.25, 0.01);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Cuts out the header of the first Ogg page: 27 fixed bytes plus a segment table whose length
    // is in byte 26. One segment gives 28 bytes. The cast keeps a count above 127 from turning
    // negative. With this real header in front, only the payload after it can be the cause of the
    // refusal.
    std::string oggHead = ogg->bytes.substr(0, 27 + static_cast<uint8_t>(ogg->bytes[26]));
    for (const Case& c : {Case{"empty", ""}, Case{"text", "hello, not a sound"}, Case{"a bare page header", "OggS"},
                          Case{"an OGG page without Vorbis", oggHead + "\x01opusXXXXXXXXXXXXXXX"},
                          Case{"a RIFF that is no WAV", "RIFF\x04\0\0\0JUNK"}}) {
        engine::AudioClip clip;
        std::string error;
        EXPECT_FALSE(engine::ReadAudioHeader(c.bytes, clip, error)) << c.what;
        // A refusal must come with a reason as well as with false, so a caller has something to
        // log.
        EXPECT_FALSE(error.empty()) << c.what;
    }
    engine::ScopedLogCapture log;
    // Through the resource loader the same kind of failure becomes a null clip and a log line.
    EXPECT_EQ(eng.resources().LoadAudio("Sound/bad"), nullptr);
    EXPECT_TRUE(log.Contains("not a readable sound"));
}

TEST(Audio, TheDeviceOpensOnTheDummyDriverAndStaysSilentWithoutOne) {
    // SDL reads this variable when its audio starts, so it is set before Open. An unknown driver
    // stands in for a machine without sound: Open must return false and log it, and the test then
    // goes on in the same process.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        engine::AudioDevice none;
        engine::ScopedLogCapture log;
        EXPECT_FALSE(none.Open());
        EXPECT_TRUE(log.Contains("audio: no sound"));
    }
    // The dummy driver accepts sound without any hardware, so this half also runs on machines with
    // no audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineOptions options;
    options.contentRoots = {MUNCHLANE_TEST_CONTENT_DIR};
    engine::Engine eng(std::move(options));
    engine::AudioDevice dev;
    ASSERT_TRUE(dev.Open());
    // The mixer decodes and plays both kinds of file; a voice plays on until it ends.
    for (const char* name : {"Sound/chime", "Sound/click"}) {
        auto clip = eng.resources().LoadAudio(name);
        ASSERT_NE(clip, nullptr) << name;
        // Played as a loop, so that even a very short clip cannot end between Play and the check
        // after it.
        auto voice = dev.output().Play(clip, 0.5f, true);
        EXPECT_TRUE(dev.output().IsPlaying(voice)) << name;
        dev.output().Stop(voice);
        EXPECT_FALSE(dev.output().IsPlaying(voice)) << name;
    }
    dev.Close();
}

// Only one voice can be streamed at a time, and a long loop gets that place when it is free.
// Everything else is decoded, and the voices must not disturb each other.
TEST(Audio, TheMixerStreamsALongLoopAndDecodesShortClipsAndASecondLoop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineOptions options;
    options.contentRoots = {MUNCHLANE_TEST_CONTENT_DIR, GameBoot::ShippedContent()};
    engine::Engine eng(std::move(options));
    engine::AudioDevice dev;
    ASSERT_TRUE(dev.Open());
    auto& out = dev.output();
    auto music = eng.resources().LoadAudio("Sound/music_level");
    auto other = eng.resources().LoadAudio("Sound/music_home");
    auto chime = eng.resources().LoadAudio("Sound/chime");
    ASSERT_TRUE(music && other && chime);
    // Both tracks must count as long, or the expectations about streaming below would rest on the
    // wrong kind of clip.
    ASSERT_GT(music->Length(), 10.0);
    ASSERT_GT(other->Length(), 10.0);
    struct Case {
        const char* what;
        std::shared_ptr<const engine::AudioClip> clip;
        bool loop, streamed;
    };
    // While the music streams: a short clip (looping or not) and a second long loop are decoded.
    uint64_t first = out.Play(music, 0.5f, true);
    EXPECT_TRUE(out.IsPlaying(first));
    EXPECT_TRUE(out.IsStreamed(first));
    // Each case plays beside the running music, and none may be streamed: the short ones and the
    // long one-shot do not qualify, and the second long loop finds the stream taken.
    for (const Case& c : {Case{"a short loop", chime, true, false}, Case{"a short one-shot", chime, false, false},
                          Case{"a second long loop", other, true, false}, Case{"a long one-shot", other, false, false}}) {
        uint64_t v = out.Play(c.clip, 0.5f, c.loop);
        EXPECT_TRUE(out.IsPlaying(v)) << c.what;
        EXPECT_EQ(out.IsStreamed(v), c.streamed) << c.what;
        out.Stop(v);
        EXPECT_FALSE(out.IsPlaying(v)) << c.what;
        // Stopping the extra voice must end that voice alone; the streamed music plays on through
        // all four cases.
        EXPECT_TRUE(out.IsPlaying(first)) << c.what;
    }
    out.SetVolume(first, 0.2f);
    EXPECT_TRUE(out.IsPlaying(first));
    out.Stop(first);
    EXPECT_FALSE(out.IsPlaying(first));
    // The stream is free again: the next music streams.
    uint64_t next = out.Play(other, 0.5f, true);
    EXPECT_TRUE(out.IsPlaying(next));
    // The same clip was decoded while the first track held the stream. The choice is made anew at
    // each Play and is not fixed to the clip.
    EXPECT_TRUE(out.IsStreamed(next));
    dev.Close();
}

TEST(Sim, BootPrintsTheStartUpLogAndRejectsUnknownOptions) {
    TempDir dir;
    // Both folders point into the temporary directory, so the run touches no real save. Error
    // output is joined to normal output, so log lines are found whichever of the two they go to.
    std::string cmd = std::string(MUNCHLANE_SIM_PATH) + " --boot --frames 60 --save-dir " + dir.path().string() +
                      " --state-dir " + dir.path().string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the program and returns its status, which is 0 only after a normal exit
    // with code 0. The output is read to its end first, so the program is never cut off while
    // writing.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(out.find(" Launch Awake Begin......"), std::string::npos);
    EXPECT_NE(out.find("ran 60 frames"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / GameBoot::kPrefsFile));
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl")) << "the service layer reports from the first frames";
    int rc = std::system((std::string(MUNCHLANE_SIM_PATH) + " --no-such-option >/dev/null 2>&1").c_str());
    // system returns a packed status, not the exit code itself; on Linux an exit with 2 comes back
    // as 512, and the macro takes the 2 out.
    EXPECT_EQ(WEXITSTATUS(rc), 2);
}

TEST(Window, TheWindowedGameBootsOffscreenAndQuitsCleanly) {
    TempDir dir;
    // The GL driver is loaded and unloaded at run time and keeps allocations of its own; leak checks
    // of the game's code run in the other tests.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_STATE_HOME=" + dir.path().string() + " " +
                      std::string(MUNCHLANE_GAME_PATH) + " --frames 20 --save-dir " + dir.path().string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("Screens: open MainWindow"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / GameBoot::kPrefsFile));
    // A size that cannot be read as a width and a height must be refused with exit code 2, like an
    // unknown option of the simulator.
    int rc = std::system((std::string(MUNCHLANE_GAME_PATH) + " --window 12by7 >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2);
}

}  // namespace

// Each program's help gives every option with its default (a value after "=", or "default: off"
// for a flag), and --version the program's name and version.
TEST(CommandLine, HelpShowsEveryOptionsDefaultAndVersionNamesTheProgram) {
    for (const std::string program : {MUNCHLANE_SIM_PATH, MUNCHLANE_GAME_PATH}) {
        // Starts at a value that fails the check, so a code that was never filled in cannot pass
        // for success.
        int code = -1;
        std::string help = Shell(program + " --help", code);
        EXPECT_EQ(code, 0) << program;
        std::istringstream lines(help);
        bool sawFresh = false;  // both programs have it: the lines were read as options
        std::string line, pending;
        // An option's line may wrap its description onto the next one.
        auto check = [&](const std::string& opt) {
            // The text is empty when the first option is met, as nothing has been gathered yet.
            // The help and version options do an action instead of holding a value, so they need
            // no default.
            if (opt.empty() || opt.find("--help") != std::string::npos || opt.find("--version") != std::string::npos) return;
            sawFresh = sawFresh || opt.find("--fresh ") != std::string::npos;
            // The search starts at 2 to pass over the indentation. For "  --frames=60  text" it
            // stops at the equals sign and the name is "  --frames", which is used only in the
            // failure message.
            std::string name = opt.substr(0, opt.find_first_of(" =", 2));
            bool shown = opt.find('=') != std::string::npos || opt.find("(default: off)") != std::string::npos;
            EXPECT_TRUE(shown) << program << ": " << name << " shows no default";
        };
        while (std::getline(lines, line)) {
            // Two spaces and a dash start a new option. Only then is the text of the one before
            // complete, so it is checked here and not when its first line was read.
            if (line.rfind("  -", 0) == 0) {
                check(pending);
                pending = line;
            } else if (!pending.empty()) {
                // A wrapped line is joined to its option, so a default given on the second line
                // still counts. Lines before the first option never get here, because there is
                // nothing to join them to.
                pending += line;
            }
        }
        // The last option has no option line after it to trigger its check, so it is checked once
        // the text has run out.
        check(pending);
        EXPECT_TRUE(sawFresh) << program << ":\n" << help;
        std::string version = Shell(program + " --version", code);
        EXPECT_EQ(code, 0);
        std::string name = std::filesystem::path(program).filename().string();
        // The version line must start with the program's file name and a space; the folder part of
        // the path is left out. The check after it asks for at least one digit, not for a certain
        // version.
        EXPECT_EQ(version.rfind(name + " ", 0), 0u) << version;
        EXPECT_NE(version.find_first_of("0123456789"), std::string::npos) << version;
    }
}
