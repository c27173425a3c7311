/*
 * Plays an advertisement network locally, with outcomes taken from a script first and from a
 * seeded random draw after that. A load is decided when asked for and answered after a delay
 * through waits_. A full-screen show goes from AdObject::Show to StartShow, which holds the
 * advertisement and stops game time, and ends in EndShow, reached from the show timer or from
 * CloseEarly. Configure supplies the settings these steps share.
 */
#include "SDK/Services/AdNetwork.h"

#include "SDK/Services/AnalyticsRecorder.h"
#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Services {

const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

AdNetwork& AdNetwork::Instance() {
    return engine::SessionLocal<AdNetwork>();
}

// Whole entries are compared first, then the two forms that carry a message. So "load:fail" and
// "load:fail:Offline" are accepted, while "load:failed" is not.
bool AdNetwork::IsScriptEntry(const std::string& entry) {
    for (const char* exact : {"load:fill", "load:fail", "show:complete", "show:close-early", "show:fail"})
        if (entry == exact) return true;
    for (const char* prefix : {"load:fail:", "show:fail:"})
        if (entry.rfind(prefix, 0) == 0) return true;
    return false;
}

// All or nothing: the first bad entry refuses the whole script and leaves its place and reason in
// error. On success error is not touched.
std::optional<std::vector<std::string>> AdNetwork::ParseScript(const std::string& text, const std::string& name,
                                                                 std::string& error) {
    nlohmann::json j;
    engine::JsonFault fault;
    if (!engine::ParseJson(text, j, fault)) {
        error = fault.ToString(name);
        return std::nullopt;
    }
    // "<name>:<line>:<column>: " of the value at the path (the whole text for an empty one).
    auto at = [&](const engine::JsonPath& path) {
        engine::TextPlace p = engine::JsonValuePlace(text, path);
        return name + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": ";
    };
    if (!j.is_array()) {
        error = at({}) + "expected a JSON list of outcomes, got " + std::string(j.type_name());
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& item = j[i];
        // Places count from zero in the path but from one in the message, so index 1 reads "entry
        // 2".
        std::string where = at({engine::JsonStep::Index(i)}) + "entry " + std::to_string(i + 1) + " ";
        if (!item.is_string()) {
            error = where + "is " + std::string(item.type_name()) + ", not a text";
            return std::nullopt;
        }
        // The type test above must come first, as get_ref throws on a value that is not a string.
        const std::string& entry = item.get_ref<const std::string&>();
        if (!IsScriptEntry(entry)) {
            error = where + engine::DumpJson(item) +
                    " is not one of \"load:fill\", \"load:fail:<text>\", \"show:complete\", \"show:close-early\", "
                    "\"show:fail:<text>\"";
            return std::nullopt;
        }
        out.push_back(entry);
    }
    return out;
}

// The settings are copied because TakeScript removes entries as they are used, which leaves the
// caller's list whole. Seeding again makes the same seed repeat the same draws.
void AdNetwork::Configure(const Internal::AdNetworkSettings& settings) {
    settings_ = settings;
    rng_.seed(settings.seed);
}

// Settings and random state stay as they are, so script entries already used do not come back
// until Configure is called again. A reward still held is dropped without being called.
void AdNetwork::Reset() {
    initialized_ = false;
    showing_.reset();
    showTimer_.Stop();
    waits_.StopAll();  // loads and answers on their way: a network started over owes none of them
    reward_ = nullptr;
    loadsRequested = showsStarted = 0;
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
    waits_.After(0, [this, onComplete] {
        // Set before the call-back, which therefore already finds the network initialized.
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

// Removes the first entry of this kind and returns what follows its colon: for "load", the entry
// "load:fail:Offline" gives "fail:Offline". Entries of the other kind are passed over and keep
// their order.
std::optional<std::string> AdNetwork::TakeScript(const std::string& kind) {
    for (auto it = settings_.script.begin(); it != settings_.script.end(); ++it) {
        if (it->rfind(kind + ":", 0) == 0) {
            std::string rest = it->substr(kind.size() + 1);
            settings_.script.erase(it);
            return rest;
        }
    }
    return std::nullopt;
}

// Returns the error, or nothing when the load fills. A scripted outcome uses no random number, so
// it does not shift the draws that follow.
std::optional<AdError> AdNetwork::DecideLoad() {
    if (auto scripted = TakeScript("load")) {
        // "fail:" is five characters, so only a longer text carries a message; "fail" and "fail:"
        // both get "No fill".
        if (scripted->rfind("fail", 0) == 0)
            return AdError{scripted->size() > 5 ? scripted->substr(5) : std::string("No fill")};
        return std::nullopt;
    }
    // The draw lies from 0 up to but not including 1, so a fill rate of 1 always fills and 0 never
    // does.
    if (std::uniform_real_distribution<double>(0, 1)(rng_) >= settings_.fillRate) return AdError{"No fill"};
    return std::nullopt;
}

void AdNetwork::Load(AdFormat format, const std::string& unitId,
                     std::function<void(std::shared_ptr<AdObject>, std::optional<AdError>)> callback) {
    ++loadsRequested;
    // Decided now rather than when the answer comes, so script entries are used in the order of
    // the requests.
    std::optional<AdError> error = DecideLoad();
    auto ad = std::make_shared<AdObject>();
    ad->format = format;
    ad->unitId = unitId;
    // The call-back must hold a function, since both outcomes call it without a test.
    waits_.After(settings_.loadLatency, [ad, error, callback] {
        if (error) {
            callback(nullptr, error);
            return;
        }
        ad->loaded_ = true;
        callback(ad, std::nullopt);
    });
}

void AdNetwork::LoadBanner(const std::shared_ptr<AdObject>& banner) {
    ++loadsRequested;
    std::optional<AdError> error = DecideLoad();
    // A weak pointer, so that a load on its way does not keep a discarded banner alive.
    std::weak_ptr<AdObject> weak = banner;
    waits_.After(settings_.loadLatency, [weak, error] {
        auto b = weak.lock();
        if (!b || b->destroyed()) return;
        if (error) {
            if (b->onBannerLoadFailed) b->onBannerLoadFailed(*error);
            return;
        }
        b->loaded_ = true;
        b->visible_ = true;
        if (b->onBannerLoaded) b->onBannerLoaded();
        // Each banner load that fills reports one paid impression, after onBannerLoaded. The cast
        // drops any fraction of a millionth.
        AdValue v{static_cast<int64_t>(AdNetwork::Instance().settings_.revenueMicros), AdNetwork::Instance().settings_.currency};
        for (auto& paid : b->onPaid) paid(v);
    });
}

// The advertisement must be owned by a shared pointer, or shared_from_this throws.
void AdObject::Show(std::function<void()> rewardCallback) {
    auto& net = AdNetwork::Instance();
    if (format == AdFormat::Banner) {
        // A banner is not a full-screen show: a loaded one simply becomes visible again.
        if (loaded_ && !destroyed_) visible_ = true;
        return;
    }
    // Refused before the script is read, so such a call uses up no "show:" entry.
    if (!CanShowAd()) return;
    // The network holds the advertisement while it is on screen.
    std::shared_ptr<AdObject> self = shared_from_this();
    if (auto scripted = net.TakeScript("show"); scripted && scripted->rfind("fail", 0) == 0) {
        AdError err{scripted->size() > 5 ? scripted->substr(5) : std::string("Failed to show")};
        // A failed show marks the advertisement as shown too, but never reaches StartShow: it is
        // not counted, and the reward call-back is dropped.
        shown_ = true;
        // The handler and error are copied, so the delayed call does not depend on the
        // advertisement still existing.
        net.waits_.After(0, [cb = onFailedToShow, err] {
            if (cb) cb(err);
        });
        return;
    } else if (scripted && *scripted == "close-early") {
        net.closeEarly_ = true;
    } else {
        // Clears what an earlier show may have left; "show:complete" and an empty script both come
        // here.
        net.closeEarly_ = false;
    }
    net.StartShow(self, std::move(rewardCallback));
}

void AdNetwork::StartShow(std::shared_ptr<AdObject> ad, std::function<void()> reward) {
    ++showsStarted;
    ad->shown_ = true;
    showing_ = std::move(ad);
    reward_ = std::move(reward);
    // A scripted early close comes at half time: with a duration of 5 seconds it ends after 2.5,
    // without reward.
    showTimer_.Start(closeEarly_ ? settings_.showDuration / 2 : settings_.showDuration,
                     [this] { EndShow(!closeEarly_); });
    if (auto* eng = engine::Engine::TryGet()) {
        // Kept so that EndShow can put back the game's own speed, which need not be 1.
        savedTimeScale_ = eng->clock().TimeScale();
        eng->clock().SetTimeScale(0);
    }
    AnalyticsRecorder::Instance().Record("adnetwork", "show", {{"format", FormatName(showing_->format)}, {"unit", showing_->unitId}});
    if (showing_->onOpened) showing_->onOpened();
    AdValue v{static_cast<int64_t>(settings_.revenueMicros), settings_.currency};
    // Copied so that a handler may change the list while it is being walked.
    auto paid = showing_->onPaid;
    for (auto& p : paid) p(v);
}

// Does nothing when no show is running; otherwise ends it unrewarded, however long it has been up.
void AdNetwork::CloseEarly() {
    if (!showing_) return;
    EndShow(false);
}

void AdNetwork::EndShow(bool rewarded) {
    // Needed when CloseEarly got here first, or the timer would end the show a second time.
    showTimer_.Stop();
    // The advertisement and reward move to locals before any call-back runs, so a handler can
    // start another show without its state being wiped here.
    auto ad = std::move(showing_);
    showing_.reset();
    auto reward = std::move(reward_);
    reward_ = nullptr;
    if (auto* eng = engine::Engine::TryGet()) eng->clock().SetTimeScale(savedTimeScale_);
    // Only a rewarded format that ran to its end pays, and it does so before onClosed, so the
    // close handler can rely on the reward having been given.
    if (rewarded && ad->format == AdFormat::Rewarded && reward) reward();
    if (ad->onClosed) ad->onClosed();
}


}  // namespace QuibGames::Bundles::Services
