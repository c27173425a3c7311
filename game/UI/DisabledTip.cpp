/*
 * Reads a text key from the component's JSON and, on request, passes it with the values to the
 * toast window.
 */
#include "UI/DisabledTip.h"

#include <nlohmann/json.hpp>

#include "UI/Windows/QuibMsgTipWindow.h"
#include "engine/JsonValues.h"

void DisabledTip::Load(const nlohmann::json& v, std::string& error) {
    engine::ReadText(v, "key", key, error);
}

void DisabledTip::Explain() const {
    if (key.empty()) return;
    if (auto* tip = QuibMsgTipWindow::Instance()) tip->ShowTip(key, values);
}
