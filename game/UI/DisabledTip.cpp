#include "UI/DisabledTip.h"

#include <nlohmann/json.hpp>

#include "UI/Windows/QuibMsgTipWindow.h"

void DisabledTip::Load(const nlohmann::json& v, std::string& error) {
    if (auto it = v.find("key"); it != v.end()) {
        if (it->is_string())
            key = it->get<std::string>();
        else
            error = "\"key\" must be a string";
    }
}

void DisabledTip::Explain() const {
    if (key.empty()) return;
    if (auto* tip = QuibMsgTipWindow::Instance()) tip->ShowTip(key);
}
