/*
 * Builds the service settings in layers, each overriding the one before: the bundled resource, the
 * user's file, environment variables and last an ad script override. One table of names and member
 * pointers serves Apply, ApplyEnvironment and Describe, so a plain setting is declared there once.
 * Grouped settings, such as the ad network's, are read by hand in Apply. A faulty value is logged
 * and the old one kept, so one mistake does not cost the rest of the file.
 */
#include "SDK/Internal/SDKBundleSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <variant>

#include "SDK/QuibLog.h"
#include "SDK/Services/AdNetwork.h"
#include "engine/Engine.h"
#include "engine/JsonText.h"
#include "engine/Paths.h"
#include "engine/Singletons.h"

namespace QuibGames::Bundles::Internal {
namespace {

using S = SDKBundleSettings;
using Field = std::variant<std::string S::*, bool S::*, float S::*>;

// Each name is at once the JSON key, the end of the environment variable's name and the label in
// Describe, so renaming one changes all three. The member pointer's type tells std::visit which
// conversion to use. Settings outside this table, such as bannerBGColor or consent, cannot be set
// from the environment and are not listed by Describe.
const std::vector<std::pair<const char*, Field>>& Fields() {
    static const std::vector<std::pair<const char*, Field>> fields = {
        {"enableFPS", &S::enableFPS},
        {"gameAnalyticsAndroidGameKey", &S::gameAnalyticsAndroidGameKey},
        {"gameAnalyticsAndroidSecretKey", &S::gameAnalyticsAndroidSecretKey},
        {"gameAnalyticsIosGameKey", &S::gameAnalyticsIosGameKey},
        {"gameAnalyticsIosSecretKey", &S::gameAnalyticsIosSecretKey},
        {"facebookAppId", &S::facebookAppId},
        {"clientToken", &S::clientToken},
        {"enableOpenIntervalTime", &S::enableOpenIntervalTime},
        {"firstOpenInterstitialIntervalTime", &S::firstOpenInterstitialIntervalTime},
        {"OpenInterstitialIntervalTime", &S::OpenInterstitialIntervalTime},
        {"interstitialIntervalTime", &S::interstitialIntervalTime},
        {"maxSDKKey", &S::maxSDKKey},
        {"enableMaxAdReview", &S::enableMaxAdReview},
        {"enableDevMode", &S::enableDevMode},
        {"enableBanner", &S::enableBanner},
        {"enableIOSBanner", &S::enableIOSBanner},
        {"androidAdmobAppID", &S::androidAdmobAppID},
        {"androidRewardAdUnitID", &S::androidRewardAdUnitID},
        {"androidInterstitialAdUnitID", &S::androidInterstitialAdUnitID},
        {"androidBannerAdUnitID", &S::androidBannerAdUnitID},
        {"iOSAdmobAppID", &S::iOSAdmobAppID},
        {"iOSRewardAdUnitID", &S::iOSRewardAdUnitID},
        {"iOSInterstitialAdUnitID", &S::iOSInterstitialAdUnitID},
        {"iOSBannerAdUnitID", &S::iOSBannerAdUnitID},
        {"SingularAPIkey", &S::SingularAPIkey},
        {"SingularSecretkey", &S::SingularSecretkey},
        {"EditorIdfa", &S::EditorIdfa},
    };
    return fields;
}

constexpr const char* kTag = "Settings";

}  // namespace

// Describe hides the values of the fields named here. SecretValues lists the same five by member,
// so a new secret has to be added to both.
bool SDKBundleSettings::IsSecretField(const std::string& name) {
    return name == "maxSDKKey" || name == "gameAnalyticsAndroidSecretKey" || name == "gameAnalyticsIosSecretKey" ||
           name == "SingularSecretkey" || name == "clientToken";
}

std::vector<std::string> SDKBundleSettings::SecretValues() const {
    std::vector<std::string> out;
    // Unset secrets are left out, so the result holds no empty texts.
    for (auto* v : {&maxSDKKey, &gameAnalyticsAndroidSecretKey, &gameAnalyticsIosSecretKey, &SingularSecretkey, &clientToken})
        if (!v->empty()) out.push_back(*v);
    return out;
}

// Lays one source over the present values: keys it does not name stay as they are, which lets Load
// call this once per file. The source is used in the messages alone.
void SDKBundleSettings::Apply(const nlohmann::json& values, const std::string& source) {
    if (!values.is_object()) {
        QuibLog::LogE(kTag, source + ": settings must be a JSON object");
        return;
    }
    for (auto& [key, value] : values.items()) {
        bool known = false;
        // The try block covers a single key, so a value that throws ends that key and the loop
        // goes on with the next.
        try {
            for (auto& [name, field] : Fields()) {
                if (key != name) continue;
                // Set before the type check, so a wrong type is reported as such and not also as
                // an unknown setting.
                known = true;
                // Structured bindings are captured through an init-capture, which clang 14 also accepts.
                bool ok = std::visit(
                    [&, &value = value](auto member) {
                        using T = std::remove_cvref_t<decltype(this->*member)>;
                        // Each branch checks the type before it assigns, so a mismatch returns
                        // false with the old value untouched.
                        if constexpr (std::is_same_v<T, std::string>) {
                            if (!value.is_string()) return false;
                            this->*member = value.get<std::string>();
                        } else if constexpr (std::is_same_v<T, bool>) {
                            // Strict, unlike the environment: the number 1 or the text "true" is
                            // refused here.
                            if (!value.is_boolean()) return false;
                            this->*member = value.get<bool>();
                        } else {
                            // Whole numbers are accepted too: 30 is stored as 30.0.
                            if (!value.is_number()) return false;
                            this->*member = value.get<float>();
                        }
                        return true;
                    },
                    field);
                // The value itself is never printed: it may be a secret.
                if (!ok) QuibLog::LogE(kTag, source + ": \"" + key + "\" has the wrong type; kept as it was");
            }
            if (key == "bannerBGColor") {
                known = true;
                // Another shape leaves the colour unchanged. The parts are written one by one, so
                // [1, 0, "x", 1] sets the first two before the third throws.
                if (value.is_array() && value.size() == 4)
                    for (int i = 0; i < 4; ++i) bannerBGColor[i] = value[static_cast<size_t>(i)].get<float>();
            } else if (key == "adNetwork" && value.is_object()) {
                known = true;
                // The present value serves as the default, so a missing key changes nothing. A
                // wrong type throws: if loadLatency is bad, the new fillRate stays, while
                // loadLatency and all that follows it, the script included, are left alone.
                adNetwork.fillRate = value.value("fillRate", adNetwork.fillRate);
                adNetwork.loadLatency = value.value("loadLatency", adNetwork.loadLatency);
                adNetwork.showDuration = value.value("showDuration", adNetwork.showDuration);
                adNetwork.skipAfter = value.value("skipAfter", adNetwork.skipAfter);
                adNetwork.revenueMicros = value.value("revenueMicros", adNetwork.revenueMicros);
                adNetwork.currency = value.value("currency", adNetwork.currency);
                adNetwork.seed = value.value("seed", adNetwork.seed);
                if (auto script = value.find("script"); script != value.end() && script->is_array()) {
                    // A new script replaces the old one instead of adding to it, even if its
                    // entries all turn out to be invalid.
                    adNetwork.script.clear();
                    for (auto& entry : *script) {
                        // The string check comes first because get would throw on another type and
                        // drop the rest of the list; this way one bad entry is left out and the
                        // others stay.
                        if (entry.is_string() && Services::AdNetwork::IsScriptEntry(entry.get<std::string>()))
                            adNetwork.script.push_back(entry.get<std::string>());
                        else
                            QuibLog::LogE(kTag, source + ": adNetwork.script entry " + engine::DumpJson(entry) +
                                                    " is not an ad outcome; left out");
                    }
                }
            } else if (key == "consent" && value.is_object()) {
                known = true;
                // Missing keys keep their values, as in the ad network group.
                consent.status = value.value("status", consent.status);
                consent.delay = value.value("delay", consent.delay);
                consent.statusAfterForm = value.value("statusAfterForm", consent.statusAfterForm);
                consent.updateError = value.value("updateError", consent.updateError);
                consent.formError = value.value("formError", consent.formError);
            } else if (key == "social" && value.is_object()) {
                known = true;
                social.initDelay = value.value("initDelay", social.initDelay);
                social.failInit = value.value("failInit", social.failInit);
            }
        } catch (const nlohmann::json::exception& e) {
            // Values are never printed here: they may be secrets.
            known = true;
            QuibLog::LogE(kTag, source + ": \"" + key + "\" holds a value of the wrong type (" + engine::JsonMessage(e.what()) +
                                    "); its remaining values are kept as they were");
        }
        // The key "kind" is accepted without a warning and has no effect here.
        if (!known && key != "kind") QuibLog::LogW(kTag, source + ": unknown setting \"" + key + "\" ignored");
    }
}

// Goes through the table and looks for one variable per setting, named by the prefix and the
// setting's name with its case kept.
void SDKBundleSettings::ApplyEnvironment() {
    for (auto& [name, field] : Fields()) {
        std::string var = std::string(kEnvPrefix) + name;
        const char* v = std::getenv(var.c_str());
        // Unset is not the same as empty: a variable set to nothing clears a text setting and
        // turns a boolean off.
        if (!v) continue;
        std::string text = v;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    this->*member = text;
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Three spellings mean true and other text means false, so "yes" or "TRUE"
                    // switches the setting off.
                    this->*member = text == "1" || text == "true" || text == "True";
                } else {
                    char* end = nullptr;
                    float f = std::strtof(text.c_str(), &end);
                    // The whole text must be a number: "30" is taken, "30s" stops at the s and is
                    // refused, and an empty text leaves end at its start.
                    if (end && *end == '\0' && end != text.c_str())
                        this->*member = f;
                    else
                        QuibLog::LogE(kTag, var + " is not a number; kept as it was");
                }
            },
            field);
    }
}

namespace {
// The optional keeps two cases apart: no override, and an override with an empty list, which
// clears the script.
std::optional<std::vector<std::string>>& AdScriptOverride() {
    return engine::SessionLocal<std::optional<std::vector<std::string>>, SDKBundleSettings>();
}
}  // namespace

// Returns null without an engine or the bundled resource, and Awake then gives up. A resource that
// exists but does not parse is logged, and loading goes on from the defaults.
std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load() {
    auto* eng = engine::Engine::TryGet();
    if (!eng) return nullptr;
    auto text = eng->resources().LoadText(SETTING_RESOURCES_PATH);
    if (!text) return nullptr;
    auto s = std::make_shared<SDKBundleSettings>();
    nlohmann::json j;
    engine::JsonFault fault;
    if (engine::ParseJson(text->text, j, fault))
        s->Apply(j, SETTING_RESOURCES_PATH);
    else
        QuibLog::LogE(kTag, fault.ToString(SETTING_RESOURCES_PATH));
    auto user = engine::paths::ConfigDir() / kUserFile;
    // The user's file is optional: if it cannot be opened, this step passes without a message.
    if (std::ifstream in{user}) {
        std::stringstream ss;
        ss << in.rdbuf();
        if (engine::ParseJson(ss.str(), j, fault))
            s->Apply(j, user.string());
        else
            QuibLog::LogE(kTag, fault.ToString(user.string()));
    }
    // Runs after both files, so a variable wins over either of them.
    s->ApplyEnvironment();
    // Tests whether an override is set, not whether it has entries. It comes last, so it replaces
    // a script from the files.
    if (auto& script = AdScriptOverride()) s->adNetwork.script = *script;
    return s;
}

// Takes effect at the next Load; settings already loaded keep their script. Passing no value
// removes the override.
void SDKBundleSettings::SetAdScriptOverride(std::optional<std::vector<std::string>> script) {
    AdScriptOverride() = std::move(script);
}

// Gives one "name = value" line per table entry, in the table's order.
std::vector<std::string> SDKBundleSettings::Describe() const {
    std::vector<std::string> out;
    for (auto& [name, field] : Fields()) {
        std::string value = std::visit(
            [&, &name = name](auto member) -> std::string {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    const std::string& v = this->*member;
                    // A secret shows its length instead of its text: one of 12 characters gives
                    // "(set, 12 characters)".
                    if (IsSecretField(name)) return v.empty() ? "(not set)" : "(set, " + std::to_string(v.size()) + " characters)";
                    return v.empty() ? "(not set)" : v;
                } else if constexpr (std::is_same_v<T, bool>) {
                    return this->*member ? "true" : "false";
                } else {
                    // Prints six decimals, so 30 appears as "30.000000".
                    return std::to_string(this->*member);
                }
            },
            field);
        out.push_back(std::string(name) + " = " + value);
    }
    return out;
}

}  // namespace QuibGames::Bundles::Internal
