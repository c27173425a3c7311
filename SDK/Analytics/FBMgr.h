/*
 * Holds the state behind the event queue: two lists, filled by TrackEvent while the service is not
 * initialised and emptied by TrackStoredEvent from the init callback.
 */
#pragma once
// The social network's app events: queued until its service has initialised, then sent directly.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "SDK/Internal/Singleton.h"
#include "SDK/SDKBundle.h"

namespace QuibGames::Bundles::Internal::Analytics {

class FBMgr : public Singleton<FBMgr> {
public:
    static constexpr const char* TAG = "[Facebook]";
    // Whether the init callback has run, even with a failure; the sending methods ask the service
    // itself instead.
    bool isInit = false;
    // Events without parameters; those with parameters wait in storedComplexEvent.
    std::vector<std::string> storedEvent;
    std::vector<std::pair<std::string, EventMap>> storedComplexEvent;

    void Init();
    static void Log_Event(const std::string& eventName, const std::string& param, const std::any& obj);
    static void Log_Event(const std::string& eventName, const EventMap& dic);
    void Log_Purchase(float amount, const std::string& currency, const EventMap& eventParam);
    void TrackEvent(const std::string& eventName, const EventMap& eventParam);
    void TrackStoredEvent();
    void InitCallback();
    void OnHideUnity(bool isGameShown);

private:
    friend Singleton<FBMgr>;
    FBMgr() = default;
};

}  // namespace QuibGames::Bundles::Internal::Analytics
