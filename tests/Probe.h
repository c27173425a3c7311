/*
 * Turns lifecycle callbacks into lines such as "probe.Awake" on one process-wide list, so a test
 * can compare the order of calls across several objects. The list outlives a test, so Clear must
 * come before a recording that has to start empty.
 */
#pragma once
// A behaviour that records the calls it gets into one shared journal, for ordering tests.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"

struct Journal {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    static void Add(const std::string& s) { lines().push_back(s); }
    static void Clear() { lines().clear(); }
};

class Probe : public engine::Behaviour {
public:
    std::string tag = "probe";
    int updates = 0;
    // A missing tag keeps "probe" without an error; a tag of another type keeps it too, but fills
    // error.
    void Load(const nlohmann::json& v, std::string& error) override {
        if (v.contains("tag") && v["tag"].is_string())
            tag = v["tag"].get<std::string>();
        else if (v.contains("tag"))
            error = "\"tag\" must be a string";
    }
    void Awake() override { Journal::Add(tag + ".Awake"); }
    void OnEnable() override { Journal::Add(tag + ".OnEnable"); }
    void Start() override { Journal::Add(tag + ".Start"); }
    void Update() override {
        ++updates;
        Journal::Add(tag + ".Update");
    }
    void OnDisable() override { Journal::Add(tag + ".OnDisable"); }
    void OnDestroy() override { Journal::Add(tag + ".OnDestroy"); }

    static void RegisterOnce() {
        auto& f = engine::ComponentFactory::Instance();
        // The factory is shared, so repeated calls must not register the name twice.
        if (!f.Has("Probe")) f.Register<Probe>("Probe");
    }
};
