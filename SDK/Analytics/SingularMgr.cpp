/*
 * Starts the attribution service and passes events and ad revenue to it. Init hooks into the ads
 * handler's three paid events, sets the global property, hands over the keys and then starts the
 * service. Each paid impression runs through its own handler into HandleAdPaidEvent, which turns
 * it into one revenue record.
 */
#include "SDK/Analytics/SingularMgr.h"

#include "SDK/Ads/AdsHandler.h"
#include "SDK/Analytics/AnalyticsManager.h"
#include "SDK/QuibLog.h"
#include "SDK/Services/Attribution.h"
#include "engine/Engine.h"

namespace QuibGames::Bundles::Internal::Analytics {

using Services::Attribution;

void SingularMgr::Init() {
    auto& world = engine::Engine::Get().world();
    // An object of this name that already exists is kept, so a repeated Init adds no second one.
    if (!world.Find("SingularSDKObject")) world.CreateObject("SingularSDKObject");
    if (!subscribed_) {
        // Without this guard a second Init would add the handlers again, and each impression's
        // revenue would be reported twice.
        auto* ads = AdsHandler::Instance();
        ads->OnRVPaidEvent.Add([this](const Services::AdValue& v, const std::shared_ptr<Services::AdObject>& ad) { OnRewardPaidEvent(v, ad); });
        ads->OnInterPaidEvent.Add([this](const Services::AdValue& v, const std::shared_ptr<Services::AdObject>& ad) { OnInterPaidEvent(v, ad); });
        ads->OnBannerPaidEvent.Add([this](const Services::AdValue& v, const std::shared_ptr<Services::AdObject>& ad) { OnBannerPaidEvent(v, ad); });
        subscribed_ = true;
    }
    Attribution::SetGlobalProperty("app version", "0.1.0", true);
    Attribution::Configure(SDKBundle::GetSingularAPIKey(), SDKBundle::GetSingularSecretkey(), SDKBundle::GetFacebookID(),
                           SDKBundle::PRICE_MUL);
    // Comes after the global property and the keys, so both are in place when the service starts.
    Attribution::Start();
    QuibLog::Log(TAG, "Singular initializing");
}

void SingularMgr::LogEvent(const std::string& eventStr) { Attribution::Event(eventStr); }
void SingularMgr::LogEvent(const std::string& eventStr, const EventMap& args) {
    Attribution::Event(eventStr, AnalyticsManager::ToJson(args));
}

void SingularMgr::OnInterPaidEvent(const Services::AdValue& v, const std::shared_ptr<Services::AdObject>& ad) {
    // An impression without its ad object is still reported, with an empty network name.
    HandleAdPaidEvent(ad ? ad->GetResponseInfo().mediationAdapterClassName : "", v);
}
void SingularMgr::OnRewardPaidEvent(const Services::AdValue& v, const std::shared_ptr<Services::AdObject>& ad) {
    HandleAdPaidEvent(ad ? ad->GetResponseInfo().mediationAdapterClassName : "", v);
}
void SingularMgr::OnBannerPaidEvent(const Services::AdValue& v, const std::shared_ptr<Services::AdObject>& ad) {
    HandleAdPaidEvent(ad ? ad->GetResponseInfo().mediationAdapterClassName : "", v);
}

void SingularMgr::HandleAdPaidEvent(const std::string& networkName, const Services::AdValue& adValue) {
    Services::AdRevenueRecord r;
    r.adPlatform = AdsHandler::SDK_NAME;
    r.currency = adValue.currencyCode;
    // The value comes in millionths of the currency unit: 2500 becomes 0.0025. The cast before the
    // division keeps the fraction.
    r.revenue = static_cast<double>(adValue.valueMicros) / 1000000.0;
    r.networkName = networkName;
    Attribution::AdRevenue(r);
}

}  // namespace QuibGames::Bundles::Internal::Analytics
