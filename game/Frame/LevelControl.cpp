/*
 * Takes a level number from scene values and writes it to the stored level when asked.
 */
#include "Frame/LevelControl.h"

#include <nlohmann/json.hpp>

#include "Frame/LocalSave.h"

void LevelControl::DoSomething() { LocalSave::SetInt(LEVEL, myInt); }

void LevelControl::Load(const nlohmann::json& values, std::string& error) {
    if (auto it = values.find("myInt"); it != values.end()) {
        // A value such as 2.5 sets the error and leaves myInt unchanged.
        if (it->is_number_integer())
            myInt = it->get<int>();
        else
            error = "\"myInt\" must be a whole number";
    }
}
