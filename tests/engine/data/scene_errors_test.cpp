// What a broken scene file gives: no scene, and errors that name the file, the line and the
// field. The broken files are under tests/fixtures/scenes/broken/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/data/file_parser.h"
#include "engine/data/scene_file_source.h"
#include "engine/data/scene_loader.h"
#include "fuzz/scene_loader_properties.h"
#include "tests/engine/data/data_test_support.h"

namespace engine::testing {
namespace {

// Loads one file of the broken/ folder under the short name "broken/<name>", so errors name the
// same path on every machine. A missing fixture is only an EXPECT, since an ASSERT cannot stand in
// a function that returns a value.
SceneLoadResult LoadBroken(DataFixture& data, const std::string& name) {
  const std::filesystem::path file = SceneFixtures() / "broken" / name;
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  return data.loader.LoadFromText(ReadFixture(file), "broken/" + name, "Broken");
}

// The first error a fixture must give; others may follow it. The message is a fragment to be found
// in the real one, the rest must match exactly. The field is empty where the trouble is the file
// itself, and the line is 0 for an empty file.
struct BrokenCase {
  const char* file;
  int line;
  const char* field;
  const char* message;
};

TEST(SceneErrorsTest, EachKindOfErrorNamesFileLineAndField) {
  // A component's field reads as Component.field, and a place in a list ends in a zero-based
  // index: Inbox.messages[1] is the second message.
  const std::vector<BrokenCase> cases = {
      {"unknown_type.yaml", 4, "type", "unknown component type 'Inbx'"},
      {"unknown_field.yaml", 5, "Inbox.inboxParnt", "unknown field (Inbox has messageTemplate, "},
      {"wrong_kind.yaml", 5, "Inbox.phoneCallQueued", "expected true or false, got a list"},
      {"dangling_node.yaml", 5, "Inbox.inboxParent", "no node at path 'Phone/X'"},
      {"missing_component.yaml", 5, "Inbox.chat", "the node at 'Managers' has no Chat"},
      {"unknown_method.yaml", 6, "TestButton.onClick[0]",
       "Inbox has no bound method 'MarkAllUnread'"},
      {"wrong_method_argument.yaml", 6, "TestButton.onClick[0]",
       "Counter.SetNumber takes a number; this event gives nothing"},
      {"unknown_template.yaml", 5, "Inbox.messageTemplate", "no template 'Nope' in the assets"},
      {"unknown_picture.yaml", 5, "Everything.picture",
       "no picture 'GalleryImages/Nope' in the assets"},
      {"unknown_content.yaml", 7, "Inbox.messages[1]", "no content record 'Nope'"},
      {"unknown_enum_value.yaml", 5, "Everything.kind",
       "expected one of Text, Image, Choice, Audio"},
      {"unquoted_colour.yaml", 5, "Everything.tint", "an unquoted # starts a comment"},
      {"int_out_of_range.yaml", 5, "Everything.count", "out of range for a 32-bit whole number"},
      {"unknown_anchor.yaml", 3, "rect.anchor", "unknown anchor 'middle'"},
      {"missing_name.yaml", 4, "name", "a node needs a name"},
      {"slash_in_name.yaml", 2, "name", "a node's name cannot be '.' or contain '/'"},
      {"unknown_node_key.yaml", 3, "node", "unknown key 'nmae'; expected name, active, rect"},
      {"not_a_scene.yaml", 1, "", "a scene file is a map with a list of nodes under 'nodes'"},
      {"empty.yaml", 0, "", "the file is empty"},
      {"malformed.yaml", 3, "", "the list opened with '[' here is never closed: end it with ']'"},
      {"too_deep.yaml", 1, "", "nested more than 100 levels deep"},
      {"alias.yaml", 5, "", "aliases (*name) are not supported"},
      {"duplicate_key.yaml", 4, "", "duplicate key 'name'"},
      {"two_documents.yaml", 3, "", "one document per file"},
      {"self_instance.yaml", 4, "template", "template 'SelfInstance' has errors"},
      {"broken_template.yaml", 5, "Inbox.messageTemplate", "template 'BrokenEntry' has errors"},
  };
  // One fixture serves every case, so a file that fails must leave the loader fit to read the next
  // one.
  DataFixture data;
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.file);
    const SceneLoadResult result = LoadBroken(data, c.file);
    EXPECT_EQ(result.scene, nullptr);
    // Calling front() on an empty vector is undefined, so the test stops here; the cases after
    // this one are then not run.
    ASSERT_FALSE(result.errors.empty());
    const DataError& error = result.errors.front();
    EXPECT_EQ(error.file, std::string("broken/") + c.file);
    EXPECT_EQ(error.line, c.line) << error.ToString();
    EXPECT_EQ(error.field, c.field) << error.ToString();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
  }
  // A default directory_iterator is the end, so the distance counts the folder's entries. Each
  // row's file is known to exist, so equal numbers mean that no fixture lacks a row, as long as no
  // row is given twice.
  EXPECT_EQ(cases.size(), static_cast<std::size_t>(std::distance(
                              std::filesystem::directory_iterator(SceneFixtures() / "broken"),
                              std::filesystem::directory_iterator())))
      << "every broken fixture has a case";
}

TEST(SceneErrorsTest, ABrokenTemplatesOwnErrorsFollowOnceWithItsFileAndLine) {
  DataFixture data;
  const SceneLoadResult result = data.Load(
      "nodes:\n"
      "  - name: A\n"
      "    components:\n"
      "      - {type: Inbox, messageTemplate: {template: BrokenEntry}}\n"
      "      - {type: Everything, entryTemplate: BrokenEntry}\n");
  EXPECT_EQ(JoinErrors(result.errors),
            "test.yaml:4: Inbox.messageTemplate: template 'BrokenEntry' has errors\n"
            "assets/templates/BrokenEntry.yaml:4: Label.txt: unknown field (Label has text)\n"
            "test.yaml:5: Everything.entryTemplate: template 'BrokenEntry' has errors");
}

// A bad value does not end the reading: one load gives seven errors, in line order.
TEST(SceneErrorsTest, CollectsEveryErrorOfAFileInOneLoad) {
  DataFixture data;
  const SceneLoadResult result = data.Load(
      "nodes:\n"
      "  - name: Managers\n"
      "    active: sometimes\n"
      "    components:\n"
      "      - type: Inbx\n"
      "      - type: Inbox\n"
      "        inboxParent: {node: Nowhere}\n"
      "        messages: [Welcome, Nope, AlsoNope]\n"
      "    children:\n"
      "      - rect: {anchor: middle}\n");
  EXPECT_EQ(result.scene, nullptr);
  EXPECT_EQ(
      JoinErrors(result.errors),
      "test.yaml:3: active: expected true or false, got 'sometimes'\n"
      "test.yaml:5: type: unknown component type 'Inbx'\n"
      "test.yaml:7: Inbox.inboxParent: no node at path 'Nowhere'\n"
      "test.yaml:8: Inbox.messages[1]: no content record 'Nope'\n"
      "test.yaml:8: Inbox.messages[2]: no content record 'AlsoNope'\n"
      "test.yaml:10: name: a node needs a name\n"
      "test.yaml:10: rect.anchor: unknown anchor 'middle'; expected stretch, top-left, top, "
      "top-right, left, center, right, bottom-left, bottom, bottom-right, stretch-top, "
      "stretch-middle, stretch-bottom, stretch-left, stretch-center, stretch-right or a point "
      "[x, y]");
}

// The result keeps all 60 errors, one for each node. The limit is in JoinErrors, which writes 50
// and a closing line that counts the rest: 60 - 50 = 10.
TEST(SceneErrorsTest, AFileFullOfErrorsIsReportedInFullButLoggedInPart) {
  DataFixture data;
  std::string text = "nodes:\n";
  for (int i = 0; i < 60; ++i) text += "  - {name: N" + std::to_string(i) + ", active: maybe}\n";
  const SceneLoadResult result = data.Load(text);
  EXPECT_EQ(result.errors.size(), 60u);
  const std::string joined = JoinErrors(result.errors);
  // 50 lines have 49 newlines between them, and one more stands before the closing line.
  EXPECT_EQ(std::count(joined.begin(), joined.end(), '\n'), 50);
  EXPECT_TRUE(joined.ends_with("\n... and 10 more errors")) << joined;
}

TEST(SceneErrorsTest, AFileOverOneMebibyteIsNotRead) {
  DataFixture data;
  // The loop ends at the first size past the limit. Each line adds 17 bytes, so the text is at
  // most 17 bytes too long, which keeps the test close to the limit.
  std::string big = "nodes:\n";
  while (big.size() <= kMaxDataFileBytes) big += "  - name: Filler\n";
  EXPECT_EQ(JoinErrors(data.Load(big).errors),
            "test.yaml: the file is larger than 1 MiB (" + std::to_string(big.size()) + " bytes)");

  // Through the catalogue, as the game loads it.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("unread_big_scene_" + std::to_string(::getpid()) + ".yaml");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the load below sees all of it. The process id in the name keeps test processes that
  // run at once from sharing one file.
  std::ofstream(file) << big;
  data.catalogue.Add(AssetKind::Scene, "Big", file);
  const SceneLoadResult result = data.loader.Load("Big");
  // Removed before the checks, because a failing ASSERT returns at once and would leave the file
  // behind.
  std::filesystem::remove(file);
  EXPECT_EQ(result.scene, nullptr);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].message,
            "the file is larger than 1 MiB (" + std::to_string(big.size()) + " bytes)");
}

TEST(SceneErrorsTest, AMissingSceneFileIsAnErrorNotACrash) {
  DataFixture data;
  // The catalogue takes an entry without looking for its file, so the absence shows only when the
  // loader reads it.
  data.catalogue.Add(AssetKind::Scene, "Gone", SceneFixtures() / "no_such_file.yaml");
  const SceneLoadResult result = data.loader.Load("Gone");
  EXPECT_EQ(result.scene, nullptr);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].message.find("cannot be read: "), std::string::npos);
}

// What a check of the assets finds: every scene and template file read as a load reads it,
// each error once, although a broken template is named by several files.
TEST(SceneErrorsTest, ReadingEveryFileFindsWhatALoadWouldRefuseOnce) {
  DataFixture data;
  data.loader.Templates().Provide("AlsoBroken",
                                  "root:\n  children:\n    - template: BrokenEntry\n"
                                  "    - template: BrokenEntry\n",
                                  "templates/AlsoBroken.yaml");
  // ReadAllFiles goes by the catalogue, so the template must be listed there too. The path is not
  // opened, since the library already has the text; otherwise a read error would stand in the list
  // below.
  data.catalogue.Add(AssetKind::Template, "AlsoBroken", "unused");
  // BrokenEntry's own error comes right after the first use that meets it, and not again when that
  // file's turn arrives. The whole text is compared, so every other file that is read must be free
  // of errors.
  EXPECT_EQ(JoinErrors(data.loader.ReadAllFiles()),
            "templates/AlsoBroken.yaml:3: template: template 'BrokenEntry' has errors\n"
            "assets/templates/BrokenEntry.yaml:4: Label.txt: unknown field (Label has text)\n"
            "templates/AlsoBroken.yaml:4: template: template 'BrokenEntry' has errors\n"
            "assets/templates/SelfInstance.yaml:3: template: template 'SelfInstance' contains an "
            "instance of itself");
  // The scene that read well is kept, and loads.
  EXPECT_NE(data.loader.Load("PlayFixture").scene, nullptr);
}

// The fuzz target's kept corpus, replayed: whatever the input, a scene or errors, never both
// and never neither; a scene that loads runs a frame; the inputs named "ok-" load.
TEST(SceneErrorsTest, FuzzCorpusReplays) {
  const std::filesystem::path corpus =
      std::filesystem::path(UNREAD_SOURCE_DIR) / "tests" / "fuzz_corpus" / "scene_loader";
  const fuzzing::SceneFuzzAssets assets(UNREAD_FIXTURES_DIR);
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    const fuzzing::SceneCheck check = fuzzing::CheckSceneInput(assets, ReadFixture(entry.path()));
    EXPECT_EQ(check.failure, "");
    // The other inputs may load or be refused; either is right so long as no property fails.
    if (entry.path().filename().string().starts_with("ok-")) {
      EXPECT_TRUE(check.loaded) << JoinErrors(check.errors);
    }
    ++replayed;
  }
  // Guards against a pass with nothing tested: a missing folder makes the iterator throw, but an
  // empty one would just skip the loop.
  EXPECT_GE(replayed, 10);
}

}  // namespace
}  // namespace engine::testing
