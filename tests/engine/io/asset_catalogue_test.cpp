/*
 * Checks how an assets folder becomes an index of files by kind and key, and how names are looked
 * up in it. The fixture writes a real folder tree with links into a temporary directory; its tests
 * scan that tree anew and compare keys, chosen files and logged warnings. Two further tests go
 * without it: one scans a root that does not exist, the other fills a catalogue by hand through
 * Add. Console logging is a switch shared by the whole process, so whatever turns it off has to
 * turn it on again.
 */
#include "engine/io/asset_catalogue.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

// Keeps the order given, so comparing the result also checks the catalogue's order.
std::vector<std::string> Keys(const std::vector<const AssetFile*>& assets) {
  std::vector<std::string> keys;
  for (const AssetFile* asset : assets) keys.push_back(asset->key);
  return keys;
}

// A vector of PictureAsset pointers does not convert to one of AssetFile pointers, though each
// pointer does, so it is built anew from the range.
std::vector<std::string> Keys(const std::vector<const PictureAsset*>& assets) {
  return Keys(std::vector<const AssetFile*>(assets.begin(), assets.end()));
}

// A small assets folder with the traps a scan must not fall into: links out of the root
// (one into a sibling folder whose name starts like the root's), a linked folder, files of
// other kinds, a scene below the top level and two files that would share one key.
class AssetCatalogueTest : public ::testing::Test {
 protected:
  AssetCatalogueTest() {
    // The members are built before this body runs, so log_ already captures and only the console
    // goes quiet.
    Log::SetConsoleEnabled(false);
    // Among these are two files for one key (Office), an extension in capitals (Beach.JPG) and a
    // name with a single backslash, written as two here.
    for (const char* file : {"pictures/GalleryImages/Office.png",
                             "pictures/GalleryImages/Office.jpg",
                             "pictures/GalleryImages/Beach.JPG",
                             "pictures/GalleryImages/b.jpeg",
                             "pictures/GalleryImages/Zed.bmp",
                             "pictures/GalleryImages/sub/Deep.png",
                             "pictures/GalleryImages/x.png",
                             "pictures/GalleryImages/notes.txt",
                             "pictures/GalleryImagesExtra/Other.png",
                             "pictures/x.png",
                             "pictures/a/b.png",
                             "pictures/etc/passwd.png",
                             "pictures/back\\slash.png",
                             "audio/calls/MiaWelcome.ogg",
                             "audio/click.wav",
                             "audio/readme.md",
                             "scenes/TitleScene.yaml",
                             "scenes/nested/NotAScene.yaml",
                             "templates/InboxEntry.yaml",
                             "templates/bubbles/Text.yaml",
                             "content/conversations/Welcome.yaml"}) {
      WriteRaw(Root() / file, "data");
    }
    WriteRaw(dir_ / "outside" / "secret.png", "secret");
    // The path of assets-evil begins with all the characters of the root's path, so comparing
    // paths as plain text would take it for a part of the root.
    WriteRaw(dir_ / "assets-evil" / "pic.png", "evil");
    const auto gallery = Root() / "pictures" / "GalleryImages";
    std::filesystem::create_symlink(dir_ / "outside" / "secret.png", gallery / "Escape.png");
    std::filesystem::create_symlink(dir_ / "assets-evil" / "pic.png", gallery / "Sibling.png");
    // This link ends inside the root, so it counts as a picture with a key of its own, unlike the
    // two above.
    std::filesystem::create_symlink(gallery / "Office.png", gallery / "Alias.png");
    std::filesystem::create_symlink(dir_ / "outside", Root() / "pictures" / "Linked");
    std::filesystem::create_symlink(dir_ / "outside", Root() / "audio" / "music");
  }
  ~AssetCatalogueTest() override { Log::SetConsoleEnabled(true); }

  std::filesystem::path Root() const { return dir_ / "assets"; }

  TempDir dir_;
  LogCapture log_;
};

TEST_F(AssetCatalogueTest, ScanIndexesEachKindByKeyAndStaysInsideTheRoot) {
  const AssetCatalogue catalogue = AssetCatalogue::Scan(Root());
  EXPECT_EQ(catalogue.Root(), Root());
  // A key is the path below the kind's folder, without the extension. Order is by byte: capitals
  // come before small letters (Zed before b), and '/' before 'E', which puts GalleryImages/x ahead
  // of GalleryImagesExtra.
  EXPECT_EQ(Keys(catalogue.All(AssetKind::Picture)),
            (std::vector<std::string>{
                "GalleryImages/Alias", "GalleryImages/Beach", "GalleryImages/Office",
                "GalleryImages/Zed", "GalleryImages/b", "GalleryImages/sub/Deep", "GalleryImages/x",
                "GalleryImagesExtra/Other", "a/b", "etc/passwd", "x"}));
  EXPECT_EQ(Keys(catalogue.All(AssetKind::Clip)),
            (std::vector<std::string>{"calls/MiaWelcome", "click"}));
  // Scenes are taken from the top level only, while templates and content keep their subfolders in
  // the key.
  EXPECT_EQ(Keys(catalogue.All(AssetKind::Scene)), std::vector<std::string>{"TitleScene"});
  EXPECT_EQ(Keys(catalogue.All(AssetKind::Template)),
            (std::vector<std::string>{"InboxEntry", "bubbles/Text"}));
  EXPECT_EQ(Keys(catalogue.All(AssetKind::Content)),
            std::vector<std::string>{"conversations/Welcome"});

  const PictureAsset* office = catalogue.FindPicture("GalleryImages/Office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->name, "Office");
  // Of the two Office files, .jpg sorts before .png; the one passed over is named in a warning
  // below.
  EXPECT_EQ(office->file, Root() / "pictures" / "GalleryImages" / "Office.jpg");  // first wins
  ASSERT_NE(catalogue.FindClip("calls/MiaWelcome"), nullptr);
  EXPECT_EQ(catalogue.FindClip("calls/MiaWelcome")->name, "MiaWelcome");
  EXPECT_NE(catalogue.FindScene("TitleScene"), nullptr);
  EXPECT_NE(catalogue.FindTemplate("bubbles/Text"), nullptr);
  EXPECT_NE(catalogue.FindContent("conversations/Welcome"), nullptr);

  for (const char* fragment :
       {"Escape.png", "Sibling.png", "Linked", "music", "back\\slash.png", "Office.png"}) {
    EXPECT_TRUE(log_.ContainsFragment(LogLevel::Warning, fragment)) << fragment;
  }
}

TEST_F(AssetCatalogueTest, PicturesUnderAFolderComeInKeyOrderAndNotFromLookalikeFolders) {
  const AssetCatalogue catalogue = AssetCatalogue::Scan(Root());
  const std::vector<std::string> gallery = {
      "GalleryImages/Alias", "GalleryImages/Beach",    "GalleryImages/Office", "GalleryImages/Zed",
      "GalleryImages/b",     "GalleryImages/sub/Deep", "GalleryImages/x"};
  EXPECT_EQ(Keys(catalogue.PicturesUnder("GalleryImages")), gallery);
  EXPECT_EQ(Keys(catalogue.PicturesUnder("GalleryImages/")), gallery);
  EXPECT_EQ(Keys(catalogue.PicturesUnder("GalleryImages/sub")),
            std::vector<std::string>{"GalleryImages/sub/Deep"});
  // Gallery is the start of a folder's name but not a folder, so it matches nothing.
  EXPECT_TRUE(catalogue.PicturesUnder("Gallery").empty());
  EXPECT_TRUE(catalogue.PicturesUnder("Nothing").empty());
}

// Names read from save files are outside input; each of these sits next to a real key.
TEST_F(AssetCatalogueTest, NamesThatLookLikePathsMatchNothing) {
  const AssetCatalogue catalogue = AssetCatalogue::Scan(Root());
  // The explicit lengths 20 and 16 keep the zero byte inside the string: GalleryImages/x is 15
  // characters, then comes the zero, then .png. Without them the constructor would stop at the
  // zero and give the real key.
  const std::string names[] = {
      "../x",
      "/etc/passwd",
      "etc/passwd.png",
      "a\\b",
      "back\\slash",
      "",
      std::string("GalleryImages/x\0.png", 20),
      std::string("GalleryImages/x\0", 16),
      "GalleryImages/../GalleryImages/x",
      "GalleryImages/./x",
      "GalleryImages//x",
      "/GalleryImages/x",
      "GalleryImages/x/",
      "galleryimages/x",
      "GalleryImages/Escape",
      "GalleryImages/Sibling",
      "Linked/secret",
      (Root() / "pictures" / "x").string(),
  };
  // Shows that real keys are there to be found, so the misses below do not come from an empty
  // catalogue.
  ASSERT_NE(catalogue.FindPicture("GalleryImages/x"), nullptr);
  ASSERT_NE(catalogue.FindPicture("etc/passwd"), nullptr);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(catalogue.FindPicture(name), nullptr);
    EXPECT_EQ(catalogue.FindClip(name), nullptr);
    EXPECT_EQ(catalogue.FindScene(name), nullptr);
    EXPECT_EQ(catalogue.FindTemplate(name), nullptr);
    EXPECT_EQ(catalogue.FindContent(name), nullptr);
  }
}

TEST(AssetCatalogueScanTest, AMissingRootGivesAnEmptyCatalogueAndAnError) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  TempDir dir;
  const AssetCatalogue catalogue = AssetCatalogue::Scan(dir / "missing");
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(catalogue.All(AssetKind::Picture).empty());
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(AssetCatalogueAddTest, AddedEntriesAreFoundAndKeepTheirAddress) {
  AssetCatalogue catalogue;
  const AssetFile& first = catalogue.Add(AssetKind::Picture, "GalleryImages/Office", "a.png");
  // Enough entries to make a container that keeps its elements side by side move them as it grows,
  // which would leave first dangling.
  for (int i = 0; i < 100; ++i) {
    catalogue.Add(AssetKind::Picture, "GalleryImages/P" + std::to_string(i), "p.png");
  }
  // The same kind and key replaces the file in place, so first, taken earlier, now reads b.png.
  const AssetFile& again = catalogue.Add(AssetKind::Picture, "GalleryImages/Office", "b.png");
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(catalogue.FindPicture("GalleryImages/Office"), &first);
  EXPECT_EQ(first.file, "b.png");
  EXPECT_EQ(first.name, "Office");
  // Each kind has its own keys, so a picture's key finds no clip.
  EXPECT_EQ(catalogue.FindClip("GalleryImages/Office"), nullptr);
  EXPECT_EQ(catalogue.Add(AssetKind::Scene, "PlayScene", "p.yaml").key, "PlayScene");
  EXPECT_NE(catalogue.FindScene("PlayScene"), nullptr);
}

}  // namespace
}  // namespace engine::testing
