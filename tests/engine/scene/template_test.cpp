/*
 * Builds object trees from JSON templates and from live objects, and checks what the copies hold.
 * A test writes a template file, loads it by path and instantiates it; fields are filled in and
 * references resolved before Awake runs. The Gadget component has fields of many kinds and records
 * what its Awake saw, so both the values and their timing can be checked. Faulty content is
 * checked through captured log lines: a bad item is skipped on its own, while a file that cannot
 * be read as a template gives null.
 */
#include "engine/scene/template.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/scene/layers.h"
#include "engine/scene/temp_assets.h"

namespace {

using namespace engine;

// Angry is 7, not 1, so storing a constant's position in the list instead of its value would show.
enum class Mood { Calm = 0, Angry = 7 };

// A component with one field of every kind files set, and what its Awake saw.
struct Gadget : Component {
  ENGINE_REFLECTED(Gadget)
  int32_t count = 0;
  float speed = 0;
  bool armed = false;
  std::string label;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int32_t> steps;
  Ref<GameObject> target;
  // A plain component pointer beside the object Ref above: both are written as a "$ref" to an
  // object, but this one receives the Gadget found on that object.
  Gadget* partner = nullptr;
  std::shared_ptr<TextAsset> note;

  // Starts at -1, which no template here uses as a count, so it means that Awake has not run. This
  // field and the next are not registered, so neither files nor copying set them.
  int32_t countAtAwake = -1;
  bool targetAtAwake = false;
  void Awake() override {
    countAtAwake = count;
    targetAtAwake = bool(target);
  }
};

struct Marker : Component {
  ENGINE_REFLECTED(Marker)
};

// The static's initializer runs once, however many tests call this. A field left out of the list
// would be unknown to templates and would not be copied between live objects.
void RegisterTestTypes() {
  static bool done = [] {
    Registry& r = Reflection();
    r.Enum<Mood>("Mood", Assembly::Engine, {{"Calm", 0}, {"Angry", 7}});
    r.Class<Marker>("Marker", Assembly::Engine);
    r.Class<Gadget>("Gadget", Assembly::Engine)
        .Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("armed", &Gadget::armed)
        .Field("label", &Gadget::label)
        .Field("tint", &Gadget::tint)
        .Field("mood", &Gadget::mood)
        .Field("steps", &Gadget::steps)
        .Field("target", &Gadget::target)
        .Field("partner", &Gadget::partner)
        .Field("note", &Gadget::note);
    return true;
  }();
  (void)done;
}

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    World::Get().Reset();
    RegisterTestTypes();
  }
  // Runs before assets_ is destroyed, so the objects go while their files still exist.
  ~TemplateTest() override { World::Get().Reset(); }

  // Takes the path as Load wants it, without an extension, and adds ".json" only for the file on
  // disk. Gives null when the template cannot be read.
  std::shared_ptr<Template> Write(std::string_view path, std::string_view json) {
    assets_.Write(std::string(path) + ".json", json);
    return Template::Load(path);
  }

  engine::testing::TempAssets assets_;
};

// The short forms are used on purpose: two numbers for position and scale, one for rotation.
// Reference paths start at the template's root, and "Box" is inactive with a disabled Gadget, to
// cover both switches.
constexpr std::string_view kSwitch = R"({
  "name": "[bind active=isOn]Switch", "layer": "Border", "position": [1, 2], "rotation": 90, "scale": [2, 3],
  "components": [ { "type": "Gadget", "fields": {
      "count": 3, "speed": 2.5, "armed": true, "label": "hi", "tint": "#FF800040",
      "mood": "Angry", "steps": [1, 2, 3],
      "target": { "$ref": "Box/BoxSecond1" }, "partner": { "$ref": "Box" }, "note": { "$res": "Texts/note" } } } ],
  "children": [
    { "name": "Box", "active": false, "components": [ { "type": "Gadget", "enabled": false } ],
      "children": [ { "name": "BoxSecond1" } ] }
  ]
})";

TEST_F(TemplateTest, FieldsOfEveryKindAreSetBeforeAwake) {
  assets_.Write("Texts/note.txt", "remember");
  GameObject* parent = GameObject::Create("parent");
  GameObject* copy = Instantiate(Write("Prefabs/switch", kSwitch), parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->name(), "[bind active=isOn]Switch");
  EXPECT_EQ(copy->layer(), Layers::NameToLayer("Border"));
  // What the file leaves out is filled in: z is 0 for a position but 1 for a scale, and a single
  // rotation number turns about z.
  EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(copy->transform().localEulerAngles(), Vec3(0, 0, 90));
  EXPECT_EQ(copy->transform().localScale(), Vec3(2, 3, 1));

  auto* g = copy->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->count, 3);
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_TRUE(g->armed);
  EXPECT_EQ(g->label, "hi");
  // "#FF800040" is red, green, blue, alpha: FF is 1, 80 is 128/255, 00 is 0 and 40 is 64/255.
  EXPECT_EQ(g->tint, (Color{1, 128 / 255.f, 0, 64 / 255.f}));
  EXPECT_EQ(g->mood, Mood::Angry);
  EXPECT_EQ(g->steps, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_NE(g->note, nullptr);
  EXPECT_EQ(g->note->text(), "remember");
  // Awake already saw 3, and the target too, though that object is a grandchild: waking waits
  // until the whole tree is built and linked.
  EXPECT_EQ(g->countAtAwake, 3);
  EXPECT_TRUE(g->targetAtAwake);

  GameObject* box = copy->Find("Box");
  EXPECT_FALSE(box->activeSelf());
  EXPECT_FALSE(box->GetComponent<Gadget>()->enabled());
  EXPECT_EQ(box->GetComponent<Gadget>()->countAtAwake, -1) << "an inactive object's components do not wake";
}

TEST_F(TemplateTest, ChildPathReferencesResolveToTheCopyNotTheTemplate) {
  auto t = Write("Prefabs/switch", kSwitch);
  GameObject* first = Instantiate(t);
  GameObject* second = Instantiate(t);
  ASSERT_TRUE(first && second);
  auto* g1 = first->GetComponent<Gadget>();
  auto* g2 = second->GetComponent<Gadget>();
  EXPECT_EQ(g1->target.get(), first->Find("Box/BoxSecond1"));
  EXPECT_EQ(g2->target.get(), second->Find("Box/BoxSecond1"));
  EXPECT_EQ(g1->partner, first->Find("Box")->GetComponent<Gadget>()) << "a component field takes that object's component";
  EXPECT_EQ(g2->partner, second->Find("Box")->GetComponent<Gadget>());
  // A change to one copy's list must not reach the other, which keeps its three steps.
  g1->steps.push_back(4);
  EXPECT_EQ(g2->steps.size(), 3u) << "copies share no list";
}

TEST_F(TemplateTest, BadContentIsLoggedAndConfinedToItsItem) {
  // Opened before the template is written and loaded, so that it catches messages from loading as
  // well as from instantiating.
  LogCapture log;
  GameObject* o = Instantiate(Write("Prefabs/bad", R"({
    "name": "Bad", "position": "left",
    "components": [
      { "type": "NoSuchComponent" },
      { "type": "Gadget", "fields": {
          "count": 5, "mood": "Sleepy", "tint": "#GG0000", "label": 12, "nope": 1,
          "target": { "$ref": "Missing/Child" }, "note": { "$res": "Texts/none" } } } ]
  })"));
  ASSERT_NE(o, nullptr);
  auto* g = o->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->count, 5) << "good fields beside bad ones are still set";
  // Each rejected value leaves the field as the component's constructor set it.
  EXPECT_EQ(g->mood, Mood::Calm);
  EXPECT_EQ(g->tint, Color{});
  EXPECT_EQ(g->label, "");
  EXPECT_FALSE(g->target);
  EXPECT_EQ(g->note, nullptr);
  EXPECT_EQ(o->transform().localPosition(), Vec3());
  for (const char* text : {"'position' expects [x, y] or [x, y, z], found \"left\"",
                           "unknown component type 'NoSuchComponent'",
                           "field 'mood' (Mood) expects one of its constant names, found \"Sleepy\"",
                           "field 'tint' (Color) expects", "field 'label' (String) expects a string, found 12",
                           "Gadget has no settable field 'nope'", "no object at \"$ref\" path 'Missing/Child'",
                           "no TextAsset at \"$res\" path 'Texts/none'"})
    EXPECT_TRUE(log.Contains(text)) << text;
}

TEST_F(TemplateTest, ABrokenTemplateIsLoggedAndGivesNull) {
  struct Case {
    const char* json;
    const char* logged;
  };
  std::string deepChildren, deepField = R"({"components": [{"type": "Text", "fields": {"text": )";
  // Each round opens an object and an array, two levels, so the limit of 256 is passed in round
  // 129. Nothing is ever closed, yet the depth is what gets reported, not the missing end.
  for (int i = 0; i < 20000; ++i) deepChildren += R"({"children": [)";
  // The opposite case: the brackets balance and the text is valid JSON, so only its depth can be
  // the reason to reject it.
  deepField += std::string(20000, '[') + std::string(20000, ']') + "}}]}";
  const Case cases[] = {
      {R"({"name": "Cut", "children": [)", "not valid JSON"},
      // a number too large for a double is out of range, not a syntax error
      {R"({"name": "Huge", "scale": 0.6e71875})", "not valid JSON"},
      {R"([{"name": "List"}])", "a template must be one object node"},
      // deep enough to exhaust the stack if it were read
      {deepChildren.c_str(), "arrays and objects nest deeper than 256 levels"},
      {deepField.c_str(), "arrays and objects nest deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a message from an earlier case cannot satisfy this one.
    LogCapture log;
    // The same path is written over each time; the differing messages show that a failed load is
    // not remembered for it.
    std::shared_ptr<Template> t = Write("Prefabs/broken", c.json);
    // Cut to 60 characters because the deep cases are many thousands long.
    EXPECT_EQ(t, nullptr) << std::string(c.json).substr(0, 60);
    EXPECT_TRUE(log.Contains(c.logged)) << std::string(c.json).substr(0, 60);
    EXPECT_EQ(Instantiate(t), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: the template is null"));
  }
  EXPECT_EQ(Template::Load("Prefabs/absent"), nullptr);
}

TEST_F(TemplateTest, ARootWithoutANameIsNamedAfterItsFile) {
  // An empty node is a complete template: nothing in it is required.
  GameObject* o = Instantiate(Write("Prefabs/GUI/Panels/PanelWin", "{}"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "PanelWin");
  // Without a parent, the new object becomes part of the active scene.
  EXPECT_EQ(o->scene(), World::Get().activeScene());
}

TEST_F(TemplateTest, TemplateInstancesInsideATreeTakeTheNodesOverrides) {
  // Only written here; the templates below use it by its path. Its reference to "Core" must keep
  // working wherever the ball is placed.
  Write("Prefabs/ball", R"({"name": "Ball", "position": [5, 5],
    "components": [ { "type": "Gadget", "fields": { "count": 1, "label": "ball", "target": { "$ref": "Core" } } } ],
    "children": [ { "name": "Core" } ]})");
  LogCapture log;
  // "Left" overrides parts of the ball and adds to it, "Right" changes only the name, and "Again"
  // names the rack's own file.
  GameObject* o = Instantiate(Write("Prefabs/rack", R"({"name": "Rack", "children": [
      { "template": "Prefabs/ball", "name": "Left", "position": [-1, 0],
        "components": [ { "type": "Gadget", "fields": { "count": 2, "partner": { "$ref": "Right" } } },
                        { "type": "Marker" } ],
        "children": [ { "name": "Extra" } ] },
      { "template": "Prefabs/ball", "name": "Right" },
      { "template": "Prefabs/rack", "name": "Again" } ]})"));
  ASSERT_NE(o, nullptr);
  GameObject* left = o->Find("Left");
  ASSERT_NE(left, nullptr);
  auto* g = left->GetComponent<Gadget>();
  // The node's Gadget entry is merged into the Gadget the ball already has, while its Marker,
  // which the ball lacks, is added as a new component.
  EXPECT_EQ(g->count, 2) << "the node's fields go over the template's";
  EXPECT_EQ(g->label, "ball") << "fields the node does not name keep the template's values";
  // The node's value is in place before Awake, so the ball's own count of 1 is never seen there.
  EXPECT_EQ(g->countAtAwake, 2);
  EXPECT_EQ(g->target.get(), left->Find("Core")) << "refs inside the template start at the instance's root";
  EXPECT_EQ(g->partner, o->Find("Right")->GetComponent<Gadget>()) << "refs on the node start at the outer root";
  EXPECT_NE(left->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(left->transform().localPosition(), Vec3(-1, 0, 0));
  EXPECT_EQ(o->Find("Right")->transform().localPosition(), Vec3(5, 5, 0));
  EXPECT_NE(left->Find("Extra"), nullptr);
  // Only the instance that would nest without end is left out; the rest of the rack is built.
  EXPECT_EQ(o->Find("Again"), nullptr);
  EXPECT_TRUE(log.Contains("template 'Prefabs/rack' contains itself"));

  GameObject* variant = Instantiate(Write("Prefabs/ball_big", R"({"template": "Prefabs/ball", "scale": 2,
    "components": [ { "type": "Gadget", "fields": { "partner": { "$ref": "" } } } ]})"));
  ASSERT_NE(variant, nullptr) << "a template may be a variant of another";
  EXPECT_EQ(variant->name(), "ball_big") << "a root without a name is named after its file";
  // A single number scales all three axes, unlike a pair, which leaves z at 1.
  EXPECT_EQ(variant->transform().localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(variant->GetComponent<Gadget>()->partner, variant->GetComponent<Gadget>());
}

TEST_F(TemplateTest, CopyingALiveTreeRedirectsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* original = Instantiate(Write("Prefabs/switch", kSwitch));
  auto* g = original->GetComponent<Gadget>();
  // Changed after loading, so the copy's 42 below can only come from the live object; the template
  // says 3.
  g->count = 42;
  auto* boxGadget = original->Find("Box")->GetComponent<Gadget>();
  // A reference out of the tree: it has no counterpart in the copy and must stay as it is.
  boxGadget->target = outside;
  original->SetActive(false);

  GameObject* copy = Instantiate(original, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), outside);
  EXPECT_FALSE(copy->activeSelf());
  auto* c = copy->GetComponent<Gadget>();
  EXPECT_EQ(c->count, 42);
  EXPECT_EQ(c->label, "hi");
  EXPECT_EQ(c->mood, Mood::Angry);
  EXPECT_EQ(c->note, g->note) << "resources are shared";
  EXPECT_EQ(c->target.get(), copy->Find("Box/BoxSecond1"));
  EXPECT_EQ(c->partner, copy->Find("Box")->GetComponent<Gadget>());
  EXPECT_EQ(copy->Find("Box")->GetComponent<Gadget>()->target.get(), outside);
  EXPECT_FALSE(copy->Find("Box")->GetComponent<Gadget>()->enabled());
  // The original did wake, with a count of 3, so -1 also shows that the unregistered field was not
  // copied.
  EXPECT_EQ(c->countAtAwake, -1) << "an inactive copy does not wake";
  copy->SetActive(true);
  EXPECT_EQ(c->countAtAwake, 42);

  EXPECT_NE(Instantiate(copy, copy), nullptr) << "a copy may go under its own original";
  // "Box" and the new copy. The source is taken as it was before the copy was added, or it would
  // go on copying itself.
  EXPECT_EQ(copy->childCount(), 2u);
}

}  // namespace
