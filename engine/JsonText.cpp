/*
 * Wraps JSON parsing and writing so that faults come back as values; ParseJson fills a JsonFault,
 * which ToString turns into one line of text.
 */
#include "engine/JsonText.h"

namespace engine {

std::string JsonFault::ToString(const std::string& file, const std::string& what) const {
    return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + what + ": " + message;
}

bool ParseJson(std::string_view text, nlohmann::json& out, JsonFault& fault) {
    std::string error;
    TextPlace at;
    if (ParseJsonText(text, out, error, at)) return true;
    // ParseJsonText leaves out untouched on a fault, so it is nulled here lest a caller read an
    // old value.
    out = nullptr;
    fault.at = at;
    fault.message = error;
    // Matches only at the start of the message, whose library tag ParseJsonText has already
    // removed.
    fault.numberOverflow = error.rfind("number overflow", 0) == 0;
    return false;
}

bool ValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        size_t n = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        // ED must be tested before the E1 to EF range that contains it: ED A0 80, a surrogate,
        // fails because A0 is above 9F.
        if (b < 0x80) n = 0;
        else if (b >= 0xC2 && b <= 0xDF) n = 1;
        else if (b == 0xE0) n = 2, lo = 0xA0;
        else if (b == 0xED) n = 2, hi = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) n = 2;
        else if (b == 0xF0) n = 3, lo = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) n = 3;
        else if (b == 0xF4) n = 3, hi = 0x8F;
        else return false;
        for (size_t k = 1; k <= n; ++k) {
            // A sequence cut off by the end of the text is refused.
            if (i + k >= text.size()) return false;
            auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
        }
        i += n + 1;
    }
    return true;
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
