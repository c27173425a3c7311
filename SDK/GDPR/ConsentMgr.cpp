/*
 * Finds out the consent state and raises ConsentCallBackEvent when the start may go on. A request
 * updates the state, a form follows if ads may not yet be requested, and both ways end in
 * OnConsentComplete. An error raises the event too, so listeners must not take it as consent
 * given.
 */
#include "SDK/GDPR/ConsentMgr.h"

#include "engine/Log.h"

namespace QuibGames::Bundles::Internal::GDPR {

using Services::ConsentComponent;
using Services::ConsentStatus;

// Either consent was obtained or none is needed; other states count as no.
bool ConsentMgr::CanRequestAds() const {
    auto s = ConsentComponent::Instance().status();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void ConsentMgr::Init() {
    // The local ad network raises its events on the main thread already (the frame loop delivers them).
    if (CanRequestAds()) ConsentCallBack();
    engine::Log::Info("Google Mobile Ads gathering consent.");
    // Runs even after the early callback above, to refresh the state, so listeners can be called
    // twice in one start.
    GatherConsent();
}

void ConsentMgr::InitializeGoogleMobileAdsConsent() {
    engine::Log::Info("Google Mobile Ads gathering consent.");
    GatherConsent();
}

void ConsentMgr::GatherConsent() {
    engine::Log::Info("Google Mobile Ads gathering consent.");
    Services::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    ConsentComponent::Instance().Update(request, [this](std::optional<Services::FormError> e) { OnConsentInfoUpdated(e); });
}

void ConsentMgr::OnConsentInfoUpdated(const std::optional<Services::FormError>& updateError) {
    if (updateError) {
        // A failed update skips the form and completes with the error text.
        OnConsentComplete(updateError->Message);
        return;
    }
    if (CanRequestAds()) {
        OnConsentComplete("");
        return;
    }
    ConsentComponent::Instance().LoadAndShowFormIfRequired([this](std::optional<Services::FormError> formError) {
        OnConsentComplete(formError ? formError->Message : "");
    });
}

void ConsentMgr::OnConsentComplete(const std::string& error) {
    if (!error.empty())
        engine::Log::Error("Failed to gather consent with error: " + error);
    else
        engine::Log::Info(std::string("Google Mobile Ads consent updated: ") +
                          Services::ConsentStatusName(ConsentComponent::Instance().status()));
    // Raised after success and failure alike, so a failed request does not leave the start waiting
    // for its timeout.
    ConsentCallBack();
}

}  // namespace QuibGames::Bundles::Internal::GDPR
