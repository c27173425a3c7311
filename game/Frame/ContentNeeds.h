#pragma once
// The content the game opens by name, registered by whoever opens it (each window class its
// template, for one), so the content checker can look for every one of them before a player does.
#include <string>
#include <vector>

class ContentNeeds {
public:
    enum class Kind { Template, Sound };
    struct Need {
        Kind kind;
        std::string resource;  // "ui/Win_MainWindow"
        std::string user;      // who opens it, for the message: "the window MainWindow"
    };
    // Adds a need once (the same resource again is ignored).
    static void Add(Kind kind, const std::string& resource, const std::string& user);
    static const std::vector<Need>& All();

private:
    static std::vector<Need>& List();
};
