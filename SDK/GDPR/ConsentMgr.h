#pragma once
// Asks the consent component whether consent is needed, shows its form when it is, and tells the
// bundle when the answer is known.
#include <optional>
#include <string>

#include "SDK/Internal/Singleton.h"
#include "SDK/QuibEvent.h"
#include "SDK/Services/ConsentComponent.h"

namespace QuibGames::Bundles::Internal::GDPR {

class ConsentMgr : public Singleton<ConsentMgr> {
public:
    QuibEvent<> ConsentCallBackEvent;
    std::optional<bool> _isInitialized;

    bool CanRequestAds() const;
    void Init();
    void InitializeGoogleMobileAdsConsent();
    void GatherConsent();
    void OnConsentInfoUpdated(const std::optional<Services::FormError>& updateError);
    void OnConsentComplete(const std::string& error);
    void ConsentCallBack() { ConsentCallBackEvent.Raise(); }
    bool IsShowTime() const { return true; }

private:
    friend Singleton<ConsentMgr>;
    ConsentMgr() = default;
};

}  // namespace QuibGames::Bundles::Internal::GDPR
