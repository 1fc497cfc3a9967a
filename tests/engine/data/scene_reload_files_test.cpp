// A designer's edit read while the game runs: the scene and template files read again all at
// once, or not at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "tests/engine/data/sample_components.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

using samples::Inbox;
using samples::Label;
using testing::WriteRaw;

constexpr const char* kRoom =
    "nodes:\n"
    "  - name: Managers\n"
    "    components:\n"
    "      - {type: Inbox, messageTemplate: {template: Card}}\n"
    "  - name: Title\n"
    "    components:\n"
    "      - {type: Label, text: Hello}\n";

std::string Card(const std::string& text) {
  return "root:\n  components:\n    - {type: Label, text: " + text + "}\n";
}

class SceneReloadFilesTest : public ::testing::Test {
 protected:
  // Runs after loader_ has been made but before the first load, which is when the types are
  // needed.
  SceneReloadFilesTest() { samples::RegisterSampleComponents(registry_); }

  // Before the catalogue is made, so that it finds them.
  static bool WriteFiles(const testing::TempDir& dir) {
    WriteRaw(dir / "scenes/Room.yaml", kRoom);
    WriteRaw(dir / "templates/Card.yaml", Card("First"));
    return true;
  }

  std::unique_ptr<Scene> LoadRoom() {
    SceneLoadResult result = loader_.Load("Room");
    EXPECT_TRUE(result.scene) << JoinErrors(result.errors);
    return std::move(result.scene);
  }
  static std::string TitleOf(const Scene& scene) {
    return scene.Find("Title")->GetComponent<Label>()->text;
  }
  // Builds a throwaway copy and returns its text by value, so nothing points into the copy once it
  // is gone.
  static std::string CardText(const Template& card) {
    return card.Build()->GetComponent<Label>()->text;
  }

  testing::TempDir dir_;
  // Members are made in the order they are declared, so the files are written after the folder
  // exists and before the catalogue scans it. The returned true serves only to make the call an
  // initializer. Moving this below catalogue_ would leave Room and Card out of the scan.
  bool written_ = WriteFiles(dir_);
  ComponentRegistry registry_;
  AssetCatalogue catalogue_ = AssetCatalogue::Scan(dir_.Path());
  SceneLoader loader_{registry_, catalogue_};
};

TEST_F(SceneReloadFilesTest, LaterLoadsAndTemplatesAlreadyHandedOutBuildTheNewFiles) {
  // Kept alive through both reloads, as a running game would keep its scene.
  const std::unique_ptr<Scene> before = LoadRoom();
  const Template* card = before->Find("Managers")->GetComponent<Inbox>()->messageTemplate;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(CardText(*card), "First");

  // Both files change before a single reload, which has to take them together.
  WriteRaw(dir_ / "scenes/Room.yaml", std::string(kRoom) + "  - name: Footer\n");
  WriteRaw(dir_ / "templates/Card.yaml", Card("Second"));
  DataErrors errors;
  ASSERT_TRUE(loader_.ReloadFiles(errors)) << JoinErrors(errors);
  EXPECT_TRUE(errors.empty());

  EXPECT_EQ(CardText(*card), "Second") << "the pointer a component holds builds the new file";
  const std::unique_ptr<Scene> after = LoadRoom();
  EXPECT_NE(after->Find("Footer"), nullptr);
  // Read from the newly loaded scene, to show that new components and old ones both follow the
  // next reload.
  const Template* newCard = after->Find("Managers")->GetComponent<Inbox>()->messageTemplate;
  EXPECT_EQ(CardText(*newCard), "Second");

  // Twice over: a template handed out before the first reload follows the second one too.
  WriteRaw(dir_ / "templates/Card.yaml", Card("Third"));
  ASSERT_TRUE(loader_.ReloadFiles(errors)) << JoinErrors(errors);
  EXPECT_EQ(CardText(*card), "Third");
  EXPECT_EQ(CardText(*newCard), "Third");
}

TEST_F(SceneReloadFilesTest, ABrokenFileChangesNothingAndIsNamedWithItsLine) {
  const std::unique_ptr<Scene> before = LoadRoom();
  const Template* card = before->Find("Managers")->GetComponent<Inbox>()->messageTemplate;

  WriteRaw(dir_ / "templates/Card.yaml", Card("Second"));
  WriteRaw(dir_ / "scenes/Room.yaml",
           std::string(kRoom) + "  - name: Broken\n    components:\n      - {type: Nothing}\n");
  DataErrors errors;
  EXPECT_FALSE(loader_.ReloadFiles(errors));
  // The good card adds no error of its own.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("Room.yaml:10"), std::string::npos) << errors[0].ToString();
  EXPECT_EQ(CardText(*card), "First") << "nothing of the reload is taken, not even the good file";
  EXPECT_EQ(LoadRoom()->Find("Broken"), nullptr) << "the last good scene is still the one built";

  // Only the scene is put right. The card on disk has said "Second" since the refused reload, and
  // now that both files read well it is taken.
  WriteRaw(dir_ / "scenes/Room.yaml", kRoom);
  errors.clear();
  EXPECT_TRUE(loader_.ReloadFiles(errors)) << JoinErrors(errors);
  EXPECT_EQ(CardText(*card), "Second");
}

TEST_F(SceneReloadFilesTest, ABrokenTemplateIsAsBrokenAsABrokenScene) {
  const std::unique_ptr<Scene> before = LoadRoom();
  WriteRaw(dir_ / "templates/Card.yaml", "root:\n  components:\n    - {type: Label, txt: x}\n");
  DataErrors errors;
  EXPECT_FALSE(loader_.ReloadFiles(errors));
  EXPECT_NE(JoinErrors(errors).find("Card.yaml:3: "), std::string::npos) << JoinErrors(errors);
  // The room names this card, so loading it shows that the last good template is still in use.
  EXPECT_EQ(TitleOf(*LoadRoom()), "Hello");
}

}  // namespace
}  // namespace engine
