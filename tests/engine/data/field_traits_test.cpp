/*
 * Checks how text in a scene file becomes the value of a component's field, and which message
 * comes back when it cannot. Two tests run tables of cases: SceneWith puts a row's lines into a
 * small scene, LoadEverything loads it and looks up the nodes, and the test then examines either
 * the component or the single error. The other tests cover event calls, a loader without a content
 * resolver and a field type that the tests define themselves.
 */
#include "engine/data/field_traits.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/data/component_registry.h"
#include "tests/engine/data/data_test_support.h"

namespace engine {

// A field kind of the tests' own, to show that one specialisation is all a new kind needs.
struct TestRange {
  float min = 0.0f;
  float max = 0.0f;
};

// PlainFieldTraits supplies the rest of what a field kind needs, so Parse is all that is written
// here. The specialisation has to stand before the Field call that names a TestRange member, since
// the compiler picks the traits there.
template <>
struct FieldTraits<TestRange> : PlainFieldTraits<TestRange> {
  static std::optional<TestRange> Parse(const YamlNode& yaml, ParseContext& context) {
    // Takes the two numbers in the [x, y] form of a Vec2, with x as the minimum and y as the
    // maximum.
    const std::optional<Vec2> pair = ReadVec2(yaml, context);
    if (!pair) return std::nullopt;
    // Equal ends pass, so [2, 2] is a valid range, while [3, 2] is refused.
    if (pair->x > pair->y) {
      context.Error(yaml.line, "the minimum is above the maximum");
      return std::nullopt;
    }
    return TestRange{pair->x, pair->y};
  }
};

namespace {

using samples::Counter;
using samples::Everything;
using samples::MessageType;
using samples::TestImage;
using testing::DataFixture;

class Ranged : public Component {
 public:
  TestRange pause;
};

// A scene with one Everything on "Holder" (beside a TestImage) and a Counter on "Other"; the
// case's lines are the Everything's fields.
std::string SceneWith(std::string_view fields) {
  return "nodes:\n"
         "  - name: Holder\n"
         "    components:\n"
         "      - type: Everything\n"
         "        " +
         std::string(fields) +
         "\n"
         "      - type: TestImage\n"
         "  - name: Other\n"
         "    components:\n"
         "      - type: Counter\n";
}

// What a case's load gave. The pointers lead into the scene that result owns, so they are valid
// only while this object keeps it; they stay null when the load failed.
struct Loaded {
  SceneLoadResult result;
  Everything* everything = nullptr;
  SceneNode* holder = nullptr;
  SceneNode* other = nullptr;
};

Loaded LoadEverything(DataFixture& data, std::string_view fields) {
  Loaded loaded{data.Load(SceneWith(fields))};
  if (loaded.result.scene) {
    loaded.holder = loaded.result.scene->Find("Holder");
    loaded.other = loaded.result.scene->Find("Other");
    loaded.everything = loaded.holder->GetComponent<Everything>();
  }
  return loaded;
}

// One accepted value: the lines for the Everything, and what must hold in the scene loaded from
// them.
struct ValueCase {
  const char* fields;
  std::function<void(const Loaded&)> check;
};

TEST(FieldTraitsTest, ReadsEveryFieldKind) {
  const std::vector<ValueCase> cases = {
      {"flag: true", [](const Loaded& l) { EXPECT_TRUE(l.everything->flag); }},
      {"count: -42", [](const Loaded& l) { EXPECT_EQ(l.everything->count, -42); }},
      {"count: +7", [](const Loaded& l) { EXPECT_EQ(l.everything->count, 7); }},
      {"count: 2147483647", [](const Loaded& l) { EXPECT_EQ(l.everything->count, 2147483647); }},
      {"speed: 0.5", [](const Loaded& l) { EXPECT_FLOAT_EQ(l.everything->speed, 0.5f); }},
      {"speed: 3", [](const Loaded& l) { EXPECT_FLOAT_EQ(l.everything->speed, 3.0f); }},
      {"precise: 1.0e-9", [](const Loaded& l) { EXPECT_DOUBLE_EQ(l.everything->precise, 1e-9); }},
      {"title: 'Hello, world'",
       [](const Loaded& l) { EXPECT_EQ(l.everything->title, "Hello, world"); }},
      {"title: 123", [](const Loaded& l) { EXPECT_EQ(l.everything->title, "123"); }},
      {"title:", [](const Loaded& l) { EXPECT_EQ(l.everything->title, ""); }},
      {"offset: [1.5, -2]",
       [](const Loaded& l) {
         EXPECT_EQ(l.everything->offset, (Vec2{1.5f, -2}));
       }},
      {"tint: '#FF000080'",
       [](const Loaded& l) {
         // Eight digits carry alpha last: 80 in hex is 128, so alpha is 128/255, about 0.5.
         EXPECT_EQ(l.everything->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
       }},
      {"tint: \"#00ff00\"",
       [](const Loaded& l) {
         // Six digits leave alpha at 1. The quotes matter, since an unquoted # after a space
         // starts a YAML comment.
         EXPECT_EQ(l.everything->tint, (Color{0, 1, 0, 1}));
       }},
      {"tint: [0.25, 0.5, 0.75]",
       [](const Loaded& l) {
         // A list holds channels from 0 to 1 rather than 0 to 255, and alpha is 1 when the fourth
         // is left out.
         EXPECT_EQ(l.everything->tint, (Color{0.25f, 0.5f, 0.75f, 1}));
       }},
      {"tint: [0, 0, 0, 0]",
       [](const Loaded& l) { EXPECT_EQ(l.everything->tint, Color::Clear()); }},
      {"kind: Choice", [](const Loaded& l) { EXPECT_EQ(l.everything->kind, MessageType::Choice); }},
      {"target: {node: Other}",
       [](const Loaded& l) { EXPECT_EQ(l.everything->target.Get(), l.other); }},
      {"target: ~", [](const Loaded& l) { EXPECT_FALSE(l.everything->target.IsSet()); }},
      {"anyComponent: {node: Other}",
       [](const Loaded& l) {
         // With no component named, the node's first component that fits the field is taken; Other
         // holds just the Counter.
         EXPECT_EQ(l.everything->anyComponent.Get(), l.other->GetComponent<Counter>());
       }},
      {"anyComponent: {node: Holder, component: TestImage}",
       [](const Loaded& l) {
         // Holder's Everything comes before its TestImage, so naming the component is what picks
         // the second one.
         EXPECT_EQ(l.everything->anyComponent.Get(), l.holder->GetComponent<TestImage>());
       }},
      // The first component that is a Graphic: the TestImage, which derives from it.
      {"graphic: {node: Holder}",
       [](const Loaded& l) {
         EXPECT_EQ(l.everything->graphic.Get(), l.holder->GetComponent<TestImage>());
       }},
      {"graphic: {node: Holder, component: Graphic}",
       [](const Loaded& l) {
         EXPECT_EQ(l.everything->graphic.Get(), l.holder->GetComponent<TestImage>());
       }},
      {"entryTemplate: {template: InboxEntry}",
       [](const Loaded& l) { EXPECT_EQ(l.everything->entryTemplate->Name(), "InboxEntry"); }},
      {"scene: PlayFixture",
       [](const Loaded& l) { EXPECT_EQ(l.everything->scene.name, "PlayFixture"); }},
      {"entryTemplate: Chat/Bubble",
       [](const Loaded& l) { EXPECT_EQ(l.everything->entryTemplate->Name(), "Bubble"); }},
      {"picture: GalleryImages/Office",
       [](const Loaded& l) { EXPECT_EQ(l.everything->picture->key, "GalleryImages/Office"); }},
      {"picture: {picture: GalleryImages/Beach}",
       [](const Loaded& l) { EXPECT_EQ(l.everything->picture->name, "Beach"); }},
      {"clip: {clip: calls/MiaWelcome}",
       [](const Loaded& l) { EXPECT_EQ(l.everything->clip->key, "calls/MiaWelcome"); }},
      {"message: Welcome",
       [](const Loaded& l) { EXPECT_EQ(l.everything->message->name, "Welcome"); }},
      {"character: {content: Mia}",
       [](const Loaded& l) { EXPECT_EQ(l.everything->character->name, "Mia"); }},
      {"numbers: [1, 2, 3]",
       [](const Loaded& l) {
         EXPECT_EQ(l.everything->numbers, (std::vector<std::int32_t>{1, 2, 3}));
       }},
      {"numbers: []", [](const Loaded& l) { EXPECT_TRUE(l.everything->numbers.empty()); }},
      {"texts: [a, 'b c']",
       [](const Loaded& l) {
         EXPECT_EQ(l.everything->texts, (std::vector<std::string>{"a", "b c"}));
       }},
      {"pictures: [GalleryImages/Office, {picture: GalleryImages/Beach}]",
       [](const Loaded& l) {
         // Short and long forms may be mixed within one list. A failed ASSERT leaves just this
         // lambda, which is enough to keep the index below in bounds.
         ASSERT_EQ(l.everything->pictures.size(), 2u);
         EXPECT_EQ(l.everything->pictures[1]->name, "Beach");
       }},
      {"nodes: [{node: Other}, {node: Holder}]",
       [](const Loaded& l) {
         ASSERT_EQ(l.everything->nodes.size(), 2u);
         // Other is written after Holder in the text, so a reference can only be resolved once the
         // nodes exist, not as it is read.
         EXPECT_EQ(l.everything->nodes[0].Get(), l.other);
         EXPECT_EQ(l.everything->nodes[1].Get(), l.holder);
       }},
      {"enabled: false", [](const Loaded& l) { EXPECT_FALSE(l.everything->Enabled()); }},
  };
  // One fixture serves the whole table: each load builds a scene of its own, so no case sees
  // another's values.
  DataFixture data;
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.fields);
    const Loaded loaded = LoadEverything(data, c.fields);
    // Stops the test at the first case that does not load, as check would follow a null pointer.
    ASSERT_NE(loaded.everything, nullptr) << JoinErrors(loaded.result.errors);
    c.check(loaded);
  }
}

TEST(FieldTraitsTest, ControlEventsCallBoundMethodsWithOrWithoutTheEventsValue) {
  DataFixture data;
  // onValue is given two calls with different needs: SetNumber takes the event's number, Increment
  // takes nothing. The later fields carry eight spaces of indent to line up with the first one
  // inside SceneWith's text.
  const Loaded loaded =
      LoadEverything(data,
                     "onClick: [{node: Other, component: Counter, method: Increment}]\n"
                     "        onValue: [{node: Other, component: Counter, method: SetNumber},"
                     " {node: Other, component: Counter, method: Increment}]\n"
                     "        onText: [{node: Other, component: Counter, method: SetText}]\n"
                     "        onToggle: [{node: Other, component: Counter, method: SetFlag}]");
  ASSERT_NE(loaded.everything, nullptr) << JoinErrors(loaded.result.errors);
  Everything& e = *loaded.everything;
  const Counter& counter = *loaded.other->GetComponent<Counter>();

  e.onClick.Invoke();
  e.onValue.Invoke(0.75f);
  e.onText.Invoke("typed");
  e.onToggle.Invoke(true);
  // Increment ran twice, once from onClick and once from onValue, where it ignored the 0.75. The
  // setters do not add to the count.
  EXPECT_EQ(counter.calls, 2);
  EXPECT_FLOAT_EQ(counter.lastNumber, 0.75f);
  EXPECT_EQ(counter.lastText, "typed");
  EXPECT_TRUE(counter.lastFlag);
  // Scene-bound calls are not run-time listeners: removing those leaves them.
  e.onClick.RemoveAllListeners();
  // Raises the count from 2 to 3, which shows that the bound call is still there.
  e.onClick.Invoke();
  EXPECT_EQ(counter.calls, 3);
}

struct ErrorCase {
  const char* fields;
  const char* field;  // the label the error names
  // Needs to be just a part of the error's text, so a row can leave out the rest, as the one for
  // an unknown field does with its list of names.
  const char* message;
};

// A refused value must come with the place where it stands. In a list the label carries the item's
// index, counted from 0: the x in [1, x, 3] is reported as Everything.numbers[1].
TEST(FieldTraitsTest, RefusesValuesOfTheWrongKindNamingFileLineAndField) {
  const std::vector<ErrorCase> cases = {
      {"flag: maybe", "Everything.flag", "expected true or false, got 'maybe'"},
      {"count: 1.5", "Everything.count", "expected a whole number, got '1.5'"},
      {"count: 2147483648", "Everything.count",
       "'2147483648' is out of range for a 32-bit whole number"},
      {"speed: fast", "Everything.speed", "expected a number, got 'fast'"},
      {"speed: nan", "Everything.speed", "expected a finite number, got 'nan'"},
      {"speed: -inf", "Everything.speed", "expected a finite number, got '-inf'"},
      {"precise: 1e400", "Everything.precise", "'1e400' is out of range"},
      {"title: [a]", "Everything.title", "expected a text, got a list"},
      {"offset: [1]", "Everything.offset", "expected [x, y], got a list"},
      {"tint: '#GG0000'", "Everything.tint", "expected a colour"},
      {"tint: [2, 0, 0]", "Everything.tint", "a colour channel goes from 0 to 1, got '2'"},
      {"tint: #FF0000", "Everything.tint", "an unquoted # starts a comment"},
      {"kind: 1", "Everything.kind", "expected one of Text, Image, Choice, Audio, got '1'"},
      {"target: Other", "Everything.target", "expected {node: path}, got 'Other'"},
      {"target: {node: Other, extra: 1}", "Everything.target",
       "unknown key 'extra'; expected node"},
      {"target: {node: Nowhere/Else}", "Everything.target", "no node at path 'Nowhere/Else'"},
      {"target: {node: Other/}", "Everything.target", "no node at path 'Other/'"},
      {"graphic: {node: Other}", "Everything.graphic", "the node at 'Other' has no Graphic"},
      {"graphic: {node: Holder, component: Counter}", "Everything.graphic",
       "a Counter is not a Graphic"},
      {"graphic: {node: Holder, component: Nope}", "Everything.graphic",
       "unknown component type 'Nope'"},
      {"anyComponent: {node: Other, component: TestImage}", "Everything.anyComponent",
       "the node at 'Other' has no TestImage"},
      {"entryTemplate: {template: Nope}", "Everything.entryTemplate",
       "no template 'Nope' in the assets"},
      {"entryTemplate: {name: InboxEntry}", "Everything.entryTemplate",
       "unknown key 'name'; expected template"},
      {"scene: Nowhere", "Everything.scene", "no scene 'Nowhere' in the assets"},
      {"scene: [PlayFixture]", "Everything.scene", "expected the name of a scene, got a list"},
      {"picture: GalleryImages/Nope", "Everything.picture",
       "no picture 'GalleryImages/Nope' in the assets"},
      {"picture: ../../etc/passwd", "Everything.picture",
       "no picture '../../etc/passwd' in the assets"},
      {"clip: [calls/MiaWelcome]", "Everything.clip",
       "expected an audio clip ({clip: Name} or a name)"},
      // A record of another type by that name is not this field's record.
      {"message: Mia", "Everything.message", "no content record 'Mia'"},
      {"numbers: 5", "Everything.numbers", "expected a list, got '5'"},
      {"numbers: [1, x, 3]", "Everything.numbers[1]", "expected a whole number, got 'x'"},
      {"onClick: {node: Other, component: Counter, method: Increment}", "Everything.onClick",
       "expected a list of calls"},
      {"onClick: [{node: Other, component: Counter}]", "Everything.onClick[0]", "missing 'method'"},
      {"onClick: [{node: Other, component: Counter, method: Nope}]", "Everything.onClick[0]",
       "Counter has no bound method 'Nope'"},
      {"onClick: [{node: Other, component: Counter, method: SetFlag}]", "Everything.onClick[0]",
       "Counter.SetFlag takes true or false; this event gives nothing"},
      {"onText: [{node: Other, component: Counter, method: SetNumber}]", "Everything.onText[0]",
       "Counter.SetNumber takes a number; this event gives a text"},
      {"onClick: [{node: Holder, component: Counter, method: Increment}]", "Everything.onClick[0]",
       "the node at 'Holder' has no Counter"},
      {"enabled: no", "Everything.enabled", "expected true or false, got 'no'"},
      {"speeed: 1", "Everything.speeed", "unknown field (Everything has flag, count, speed,"},
  };
  DataFixture data;
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.fields);
    const Loaded loaded = LoadEverything(data, c.fields);
    // One bad field costs the whole scene; no half-filled scene is handed out.
    EXPECT_EQ(loaded.result.scene, nullptr);
    // Exactly one: a mistake must not set off further errors, and front() below needs at least
    // one.
    ASSERT_EQ(loaded.result.errors.size(), 1u) << JoinErrors(loaded.result.errors);
    const DataError& error = loaded.result.errors.front();
    EXPECT_EQ(error.file, "test.yaml");
    EXPECT_EQ(error.line, 5);
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
  }
}

// Builds the loader by hand because DataFixture installs a resolver. The catalogue may stay empty,
// as content records are looked up through the resolver and not among the assets.
TEST(FieldTraitsTest, ContentFieldsNeedAResolver) {
  ComponentRegistry registry;
  samples::RegisterSampleComponents(registry);
  AssetCatalogue catalogue;
  SceneLoader loader(registry, catalogue);
  const SceneLoadResult result = loader.LoadFromText(SceneWith("message: Welcome"), "t.yaml", "T");
  EXPECT_EQ(
      JoinErrors(result.errors),
      "t.yaml:5: Everything.message: content record 'Welcome' cannot be looked up: no content "
      "resolver is installed");
}

TEST(FieldTraitsTest, ANewKindIsOneSpecialisation) {
  DataFixture data;
  // The loader already exists by now, but it was given the registry itself, so a type registered
  // later can still be loaded.
  data.registry.Register<Ranged>("Ranged").Field("pause", &Ranged::pause);
  const SceneLoadResult good =
      data.Load("nodes: [{name: A, components: [{type: Ranged, pause: [0.5, 2]}]}]");
  ASSERT_TRUE(good.scene) << JoinErrors(good.errors);
  // Refers into the scene that good owns, so good has to stay alive while it is read.
  const TestRange& pause = good.scene->Find("A")->GetComponent<Ranged>()->pause;
  EXPECT_FLOAT_EQ(pause.min, 0.5f);
  EXPECT_FLOAT_EQ(pause.max, 2.0f);

  const SceneLoadResult bad =
      data.Load("nodes: [{name: A, components: [{type: Ranged, pause: [3, 2]}]}]");
  EXPECT_EQ(JoinErrors(bad.errors), "test.yaml:1: Ranged.pause: the minimum is above the maximum");
}

}  // namespace
}  // namespace engine
