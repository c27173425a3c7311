// Inherited templates: a template names a base and overrides values of its tree by path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Data/ContentChecker.h"
#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Resources.h"
#include "engine/Template.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Write(const fs::path& root, const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream out(root / relative, std::ios::binary);
    out << text;
}

// The templates as they were written out whole before their families shared a base.
fs::path FlatTemplates() { return TestContent().parent_path() / "template-flat"; }

// The resource path of a file under a content folder ("Prefab/Animal/Animal_Cat").
std::string ResourceOf(const fs::path& file, const fs::path& root) {
    fs::path rel = fs::relative(file, root);
    return (rel.parent_path() / rel.stem()).generic_string();
}

// A small base for the tables below: two objects, one with two MeshRenderers.
const char* const kBase = R"({"kind": "template", "name": "B", "size": 2,
 "children": [
  {"name": "Root", "position": [0, 1, 0], "components": [{"type": "ClickProxy"}],
   "children": [{"name": "Body", "components": [
     {"type": "MeshRenderer", "shape": "box", "color": [1, 1, 1, 1]},
     {"type": "MeshRenderer", "shape": "billboard", "sprite": "", "size": [1, 1, 1]}]}]},
  {"name": "Tag", "active": false, "components": [{"type": "Text", "text": "0", "fontSize": 20}]}]})";

}  // namespace

// Every shipped template that has a base resolves to exactly the tree its family's members held
// when each was written out whole; and every one of them is proven so here.
TEST(TemplateInherit, ShippedFamiliesResolveToTheirFlatTrees) {
    engine::Resources resources({GameBoot::ShippedContent()});
    engine::ScopedLogCapture log;
    std::set<std::string> proven;
    for (auto& e : fs::recursive_directory_iterator(FlatTemplates())) {
        if (e.path().extension() != ".json") continue;
        const std::string resource = ResourceOf(e.path(), FlatTemplates());
        nlohmann::json flat = nlohmann::json::parse(ReadAll(e.path()));
        auto t = resources.LoadTemplate(resource);
        ASSERT_NE(t, nullptr) << resource;
        EXPECT_NE(t->base(), nullptr) << resource << " is not inherited";
        EXPECT_EQ(engine::DumpJson(t->root(), 1), engine::DumpJson(flat, 1)) << resource;
        EXPECT_EQ(t->name(), flat["name"].get<std::string>());
        proven.insert(resource);
    }
    for (auto& e : fs::recursive_directory_iterator(GameBoot::ShippedContent())) {
        if (e.path().extension() != ".json") continue;
        nlohmann::json j = nlohmann::json::parse(ReadAll(e.path()), nullptr, false);
        if (j.is_object() && j.contains("base")) {
            EXPECT_TRUE(proven.count(ResourceOf(e.path(), GameBoot::ShippedContent())))
                << e.path() << " has a base but no flat tree in " << FlatTemplates();
        }
    }
    EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
}

// Each override replaces the value its path names, and nothing else changes; a chain of bases
// applies from the base up.
TEST(TemplateInherit, OverridesReplaceTheValuesTheirPathsName) {
    struct Case {
        const char* derived;
        std::vector<std::pair<engine::JsonPath, nlohmann::json>> changes;  // from the base's tree
    };
    using engine::JsonStep;
    const auto body = [](size_t component, const char* key) {
        return engine::JsonPath{JsonStep::Key("children"), JsonStep::Index(0), JsonStep::Key("children"),
                                JsonStep::Index(0), JsonStep::Key("components"), JsonStep::Index(component),
                                JsonStep::Key(key)};
    };
    const Case cases[] = {
        {R"({"kind": "template", "base": "Prefab/B", "name": "D"})", {{{JsonStep::Key("name")}, "D"}}},
        {R"({"kind": "template", "base": "Prefab/B", "name": "D", "overrides": {
           "Root/Body:MeshRenderer[0].color": [0.5, 0.25, 0, 1], "Root/Body:MeshRenderer[1].sprite": "Cat"}})",
         {{{JsonStep::Key("name")}, "D"}, {body(0, "color"), {0.5, 0.25, 0, 1}}, {body(1, "sprite"), "Cat"}}},
        {R"({"kind": "template", "base": "Prefab/B", "name": "D", "overrides": {
           "Root/Body:MeshRenderer[1].size[2]": 3, ".size": 5, "Tag.active": true, "Tag:Text.text": "7",
           "Root.position": [1, 2, 3], "Root:ClickProxy": {"type": "Text"}}})",
         {{{JsonStep::Key("name")}, "D"},
          {body(1, "size"), {1, 1, 3}},
          {{JsonStep::Key("size")}, 5},
          {{JsonStep::Key("children"), JsonStep::Index(1), JsonStep::Key("active")}, true},
          {{JsonStep::Key("children"), JsonStep::Index(1), JsonStep::Key("components"), JsonStep::Index(0),
            JsonStep::Key("text")},
           "7"},
          {{JsonStep::Key("children"), JsonStep::Index(0), JsonStep::Key("position")}, {1, 2, 3}},
          {{JsonStep::Key("children"), JsonStep::Index(0), JsonStep::Key("components"), JsonStep::Index(0)},
           {{"type", "Text"}}}}},
        // Without a name of its own the template is named after its file.
        {R"({"kind": "template", "base": "Prefab/B"})", {{{JsonStep::Key("name")}, nullptr}}},
        // Over a base that has a base: the middle one's overrides stay unless overridden again.
        {R"({"kind": "template", "base": "Prefab/M", "name": "D", "overrides": {"Tag.active": true}})",
         {{{JsonStep::Key("name")}, "D"},
          {{JsonStep::Key("children"), JsonStep::Index(1), JsonStep::Key("active")}, true},
          {body(1, "sprite"), "Dog"}}},
    };
    TempDir dir;
    Write(dir.path(), "Prefab/B.json", kBase);
    Write(dir.path(), "Prefab/M.json",
          R"({"kind": "template", "base": "Prefab/B", "name": "M", "overrides": {
               "Tag.active": true, "Root/Body:MeshRenderer[1].sprite": "Dog"}})");
    for (auto& c : cases) {
        Write(dir.path(), "Prefab/D.json", c.derived);
        engine::Resources resources({dir.path()});
        engine::ScopedLogCapture log;
        auto t = resources.LoadTemplate("Prefab/D");
        ASSERT_NE(t, nullptr) << c.derived;
        EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
        nlohmann::json expected = nlohmann::json::parse(kBase);
        for (auto& [path, value] : c.changes) {
            nlohmann::json* at = &expected;
            for (size_t i = 0; i + 1 < path.size(); ++i) at = path[i].isIndex ? &(*at)[path[i].index] : &(*at)[path[i].key];
            if (value.is_null())
                at->erase(path.back().key);
            else
                (path.back().isIndex ? (*at)[path.back().index] : (*at)[path.back().key]) = value;
        }
        EXPECT_EQ(t->root(), expected) << c.derived;
        EXPECT_EQ(t->name(), c.changes.front().second.is_null() ? "D" : c.changes.front().second.get<std::string>());
    }
}

// A fault of an inherited template is logged at the place of the value that holds it, in the file
// that holds it: the base, or the override. The template then counts as missing.
TEST(TemplateInherit, EachFaultIsLoggedInTheFileThatHoldsIt) {
    struct Case {
        std::map<std::string, std::string> files;  // beside Prefab/B.json (kBase)
        std::vector<std::string> log;
    };
    const std::string d = R"({"kind": "template", "base": "Prefab/B", "overrides": {)";
    const Case cases[] = {
        {{{"D", R"({"kind": "template", "base": "Prefab/Nope"})"}},
         {"Prefab/D.json:1:30: there is no template \"Prefab/Nope\" to inherit from"}},
        {{{"D", R"({"kind": "template", "base": 5})"}}, {"Prefab/D.json:1:30: \"base\" must be the path of a template"}},
        {{{"D", R"({"kind": "template", "base": "Prefab/D"})"}},
         {"Prefab/D.json:1:30: the bases run in a circle: Prefab/D -> Prefab/D"}},
        {{{"D", R"({"kind": "template", "base": "Prefab/E"})"}, {"E", R"({"kind": "template", "base": "Prefab/D"})"}},
         {"Prefab/E.json:1:30: the bases run in a circle: Prefab/D -> Prefab/E -> Prefab/D",
          "Prefab/D.json:1:30: the base \"Prefab/E\" has a fault"}},
        {{{"D", R"({"kind": "template", "base": "Prefab/Mat"})"}, {"Mat", R"({"kind": "material"})"}},
         {"Prefab/D.json:1:30: the base \"Prefab/Mat\" is not a template"}},
        // Bad JSON in the base: its own place, then the template that names it.
        {{{"D", R"({"kind": "template", "base": "Prefab/E"})"}, {"E", "{\"kind\": \"template\",\n \"name\": }"}},
         {"Prefab/E.json:2:10: not JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal",
          "Prefab/D.json:1:30: the base \"Prefab/E\" has a fault"}},
        // Bad JSON in the overrides.
        {{{"D", d + "\n  \"Tag.active\": tru}}"}},
         {"Prefab/D.json:2:20: not JSON: syntax error while parsing value - invalid literal; last read: "
          "'\"Tag.active\": tru}'"}},
        {{{"D", d + "\n  \"Tag/Nope.active\": true}}"}}, {"Prefab/D.json:2:22: override \"Tag/Nope.active\": the base has no object \"Tag/Nope\""}},
        {{{"D", d + "\n  \"Tag.visible\": true}}"}}, {"Prefab/D.json:2:18: override \"Tag.visible\": the base has no value \"Tag.visible\""}},
        {{{"D", d + "\n  \"Tag:Text.size\": 3}}"}}, {"Prefab/D.json:2:20: override \"Tag:Text.size\": the base has no value \"Tag:Text.size\""}},
        {{{"D", d + "\n  \"Tag:Image.color\": [1]}}"}},
         {"Prefab/D.json:2:22: override \"Tag:Image.color\": the base has no Image on \"Tag\""}},
        {{{"D", d + "\n  \"Root/Body:MeshRenderer.color\": [1]}}"}},
         {"Prefab/D.json:2:35: override \"Root/Body:MeshRenderer.color\": \"Root/Body\" has 2 MeshRenderer components in "
          "the base: name one as MeshRenderer[0] to MeshRenderer[1]"}},
        {{{"D", d + "\n  \"Root/Body:MeshRenderer[2].color\": [1]}}"}},
         {"Prefab/D.json:2:38: override \"Root/Body:MeshRenderer[2].color\": the base has 2 MeshRenderer on \"Root/Body\", "
          "so no MeshRenderer[2]"}},
        {{{"D", d + "\n  \"Root.position[3]\": 1}}"}},
         {"Prefab/D.json:2:23: override \"Root.position[3]\": the base has no value \"Root.position[3]\""}},
        {{{"D", d + "\n  \"Root\": {}}}"}},
         {"Prefab/D.json:2:11: override \"Root\": it names an object, not a value: add a member (\".active\") or a "
          "component (\":Text.text\")"}},
        {{{"D", d + "\n  \"Root.position[x]\": 1}}"}},
         {"Prefab/D.json:2:23: override \"Root.position[x]\": an index must be a whole number in [ ]"}},
        {{{"D", d + "\n  \"Root.position\": [1, 1, 1],\n  \"Root.position[0]\": 1}}"}},
         {"Prefab/D.json:3:23: override \"Root.position[0]\" lies inside or around override \"Root.position\""}},
        {{{"D", R"({"kind": "template", "base": "Prefab/B",
 "children": []})"}},
         {"Prefab/D.json:2:14: \"children\" cannot stand beside \"base\": a value of the base changes through \"overrides\""}},
        {{{"D", d + "\n  \"Tag:Text.text\": " + std::string(300, '[') + std::string(300, ']') + "}}"}},
         {"Prefab/D.json:2:20: override \"Tag:Text.text\": its value nests deeper than 256 levels"}},
        // A tree that the overrides spoil: placed at the value in the override that wrote it.
        {{{"D", d + "\n  \"Tag.active\": 3}}"}}, {"Prefab/D.json:2:17: D/Tag: \"active\" must be true or false"}},
        {{{"D", d + "\n  \"Root.position\": [1, \"2\", 3]}}"}}, {"Prefab/D.json:2:20: D/Root: \"position\" must be an array of 3 numbers"}},
        {{{"D", d + "\n  \"Root/Body:MeshRenderer[1]\": {\"shape\": \"box\"}}}"}},
         {"Prefab/D.json:2:32: D/Root/Body: every component needs a \"type\" string"}},
    };
    for (auto& c : cases) {
        TempDir dir;
        Write(dir.path(), "Prefab/B.json", kBase);
        for (auto& [name, text] : c.files) Write(dir.path(), "Prefab/" + name + ".json", text);
        engine::Resources resources({dir.path()});
        engine::ScopedLogCapture log;
        EXPECT_EQ(resources.LoadTemplate("Prefab/D"), nullptr) << c.files.at("D");
        EXPECT_EQ(log.Texts(), c.log) << c.files.at("D");
        EXPECT_EQ(resources.LastFault().ToString(), c.log.back());
    }
}

// Bases chain at most eight templates deep.
TEST(TemplateInherit, AChainOfBasesHasADepthLimit) {
    TempDir dir;
    Write(dir.path(), "Prefab/T0.json", kBase);
    for (int i = 1; i <= 8; ++i)
        Write(dir.path(), "Prefab/T" + std::to_string(i) + ".json",
              R"({"kind": "template", "base": "Prefab/T)" + std::to_string(i - 1) + R"(", "overrides": {".size": )" +
                  std::to_string(i) + "}}");
    engine::Resources resources({dir.path()});
    engine::ScopedLogCapture log;
    auto seventh = resources.LoadTemplate("Prefab/T7");  // eight templates
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->root()["size"], 7);
    EXPECT_TRUE(log.Texts().empty());
    resources.ClearCache();
    EXPECT_EQ(resources.LoadTemplate("Prefab/T8"), nullptr);  // nine
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().front(),
              "Prefab/T1.json:1:30: the bases chain deeper than 8 templates: Prefab/T8 -> Prefab/T7 -> Prefab/T6 -> "
              "Prefab/T5 -> Prefab/T4 -> Prefab/T3 -> Prefab/T2 -> Prefab/T1 -> Prefab/T0");
    EXPECT_EQ(resources.LastFault().ToString(), "Prefab/T8.json:1:30: the base \"Prefab/T7\" has a fault");
}

// A component's values that fail when the template is built are logged in the file of the chain
// that holds the fault: the base when its own values fail, else the override that spoiled them.
TEST(TemplateInherit, AComponentsFaultIsLoggedInTheFileThatHoldsIt) {
    struct Case {
        std::string base, middle, derived;
        std::vector<std::string> log;
    };
    const std::string plain = R"({"kind": "template", "name": "B",
 "children": [{"name": "Label", "components": [{"type": "Text", "text": "a", "fontSize": 20}]}]})";
    const std::string faulty = R"({"kind": "template", "name": "B",
 "children": [{"name": "Label", "components": [{"type": "Text", "text": 5, "fontSize": 20}]}]})";
    const Case cases[] = {
        // The base's own fault, whatever the template over it changes elsewhere in the component.
        {faulty, "", R"({"kind": "template", "base": "Prefab/B", "name": "D", "overrides": {
  "Label:Text.fontSize": 30}})",
         {"Prefab/B.json:2:48: D/Label: Text: \"text\" must be a string"}},
        // A sound base spoiled by an override: the override.
        {plain, "", R"({"kind": "template", "base": "Prefab/B", "name": "D", "overrides": {
  "Label:Text.fontSize": 30,
  "Label:Text.text": 5}})",
         {"Prefab/D.json:3:22: D/Label: Text: \"text\" must be a string"}},
        // Spoiled in the middle of the chain: the middle template's override.
        {plain, R"({"kind": "template", "base": "Prefab/B", "name": "M", "overrides": {
  "Label:Text.text": 5}})",
         R"({"kind": "template", "base": "Prefab/M", "name": "D", "overrides": {
  "Label:Text.fontSize": 30}})",
         {"Prefab/M.json:2:22: D/Label: Text: \"text\" must be a string"}},
        // An override that replaces the whole component: the place in its value.
        {plain, "", R"({"kind": "template", "base": "Prefab/B", "name": "D", "overrides": {
  "Label:Text": {"type": "Nope"}}})",
         {"Prefab/D.json:2:17: D/Label: unknown component type \"Nope\""}},
    };
    for (auto& c : cases) {
        TempDir dir;
        Write(dir.path(), "Prefab/B.json", c.base);
        if (!c.middle.empty()) Write(dir.path(), "Prefab/M.json", c.middle);
        Write(dir.path(), "Prefab/D.json", c.derived);
        engine::EngineOptions o;
        o.contentRoots = {dir.path()};
        engine::Engine eng(std::move(o));
        auto t = eng.resources().LoadTemplate("Prefab/D");
        ASSERT_NE(t, nullptr) << c.derived;
        engine::ScopedLogCapture log;
        t->Instantiate(eng.world(), nullptr);
        EXPECT_EQ(log.Texts(), c.log) << c.derived;
    }
}

// The content checker reports the faults of inherited templates with the file that holds each: the
// base that does not parse, the template over it, and the override that names what is not there.
TEST(TemplateInherit, TheContentCheckerNamesTheBaseOrTheOverride) {
    TempDir dir;
    Write(dir.path(), "Prefab/Odd/BadBase.json", "{\"kind\": \"template\",\n \"name\": }");
    Write(dir.path(), "Prefab/Odd/OnBadBase.json", R"({"kind": "template", "base": "Prefab/Odd/BadBase"})");
    Write(dir.path(), "Prefab/Odd/Wrong.json", R"({"kind": "template", "base": "Prefab/Animal/AnimalBase",
 "overrides": {"Root/Body:MeshRenderer[3].color": [1, 1, 1, 1]}})");
    BootOptions o;
    o.contentRoots = {dir.path(), GameBoot::ShippedContent()};
    auto eng = GameBoot::MakeEngine(std::move(o));
    std::vector<std::string> got;
    for (auto& p : ContentChecker::Check(*eng)) got.push_back(p.ToString());
    EXPECT_EQ(got, (std::vector<std::string>{
                       "Prefab/Odd/BadBase.json:2:10: not JSON: syntax error while parsing value - unexpected '}'; "
                       "expected '[', '{', or a literal",
                       "Prefab/Odd/OnBadBase.json:1:30: the base \"Prefab/Odd/BadBase\" has a fault",
                       "Prefab/Odd/Wrong.json:2:51: override \"Root/Body:MeshRenderer[3].color\": the base has 3 "
                       "MeshRenderer on \"Root/Body\", so no MeshRenderer[3]"}));
}
