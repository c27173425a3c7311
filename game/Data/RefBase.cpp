#include "Data/RefBase.h"

const std::string* RefBase::Cell(const std::string& key) const {
    if (!lineValue) return nullptr;
    auto it = lineValue->find(key);
    return it == lineValue->end() ? nullptr : &it->second;
}

void RefBase::LogColumnError(const std::string& key, const std::string& text) const {
    engine::Log::Error(tabletext::Format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}",
                                         {std::string(RefTypeName()), std::to_string(line), key, text}));
}

int RefBase::GetInt(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogColumnError(key, "");
        return 0;
    }
    if (cell->empty()) return 0;
    return numfmt::ParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogColumnError(key, "");
        return 0.0f;
    }
    if (cell->empty()) return 0.0f;
    return numfmt::ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogColumnError(key, "");
        return false;
    }
    if (cell->empty()) return false;
    if (enums::EqualsIgnoreCase(*cell, "true")) return true;
    if (enums::EqualsIgnoreCase(*cell, "false")) return false;
    LogColumnError(key, *cell);
    return false;
}

std::string RefBase::GetString(const std::string& key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        LogColumnError(key, "");
        return {};
    }
    return *cell;
}
