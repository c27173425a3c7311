/*
 * Joins the ads handler to the attribution service: Init subscribes the three paid handlers, which
 * differ in the ad format they listen to and share HandleAdPaidEvent for the report.
 */
#pragma once
// The attribution service: started with its keys, fed the ad revenue of every paid impression.
#include <memory>
#include <string>

#include "SDK/Internal/Singleton.h"
#include "SDK/SDKBundle.h"
#include "SDK/Services/AdNetwork.h"

namespace QuibGames::Bundles::Internal::Analytics {

class SingularMgr : public Singleton<SingularMgr> {
public:
    static constexpr const char* TAG = "[Singular]";
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void LogEvent(const std::string& eventStr);
    void LogEvent(const std::string& eventStr, const EventMap& args);
    void OnInterPaidEvent(const Services::AdValue& adValue, const std::shared_ptr<Services::AdObject>& interAd);
    void OnRewardPaidEvent(const Services::AdValue& adValue, const std::shared_ptr<Services::AdObject>& rewardedAd);
    void OnBannerPaidEvent(const Services::AdValue& adValue, const std::shared_ptr<Services::AdObject>& bannerView);
    // Takes the network name apart from the ad, so the handlers settle the case of a null ad
    // before they call it.
    void HandleAdPaidEvent(const std::string& networkName, const Services::AdValue& adValue);

private:
    friend Singleton<SingularMgr>;
    SingularMgr() = default;
    // Keeps the paid handlers to one subscription however often Init is called.
    bool subscribed_ = false;
};

}  // namespace QuibGames::Bundles::Internal::Analytics
