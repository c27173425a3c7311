#pragma once
// A value of a message or event list as text, the way .NET's ToString() writes it ("1.5", "12", "True").
#include <any>
#include <string>

namespace engine {
std::string ValueText(const std::any& value);
}
