/*
 * Checks that assets packed with an index behave like the same assets in a folder. The index text
 * is parsed first, on its own; the fixture then writes a small asset tree and its index, and the
 * tests list, find and read through a PackedAssetSource. A catalogue built on that source is
 * compared with one scanned from the folder. Damaged or missing parts must cost only themselves: a
 * bad line is skipped, and a missing file fails when it is read. The last test covers the plain
 * folder source.
 */
#include "engine/io/packed_asset_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/folder_asset_source.h"
#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

std::vector<std::string> Paths(const std::vector<AssetListing>& listed) {
  std::vector<std::string> paths;
  for (const AssetListing& entry : listed) paths.push_back(entry.path);
  // Sorted, so the tests do not depend on the order in which a source lists its files.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The catalogue's own order is kept, so comparing two results compares the order of the assets
// too.
std::vector<std::string> Keys(const AssetCatalogue& catalogue, AssetKind kind) {
  std::vector<std::string> keys;
  for (const AssetFile* asset : catalogue.All(kind)) keys.push_back(asset->key);
  return keys;
}

TEST(AssetIndexTest, KeepsPathsInsideTheTreeAndNamesTheLinesItLeavesOut) {
  const struct {
    const char* line;
    const char* problem;  // empty: kept
  } cases[] = {
      {"scenes/PlayScene.yaml", ""},
      {"pictures/Gallery Images/Café.png", ""},
      {"fonts/DejaVuSans.ttf\r", ""},
      {"/etc/passwd", "an absolute path"},
      {"../outside.png", "a '..' in the path"},
      {"pictures/../../x.png", "a '..' in the path"},
      {"pictures/./x.png", "a '.' in the path"},
      {"pictures//x.png", "an empty folder or file name"},
      {"pictures/", "an empty folder or file name"},
      {"pictures\\x.png", "a backslash"},
      {"pictures/\x1b[2Jx.png", "a control character"},
      {"pictures/\xff.png", "not UTF-8"},
  };
  std::string text = "# the index\n\n";
  for (const auto& c : cases) text += std::string(c.line) + "\n";
  // Together with the first case this path now stands in the index three times, yet it must be
  // kept once and reported once.
  text += "scenes/PlayScene.yaml\nscenes/PlayScene.yaml\n";
  const AssetIndex index = ParseAssetIndex(text);

  // The kept paths come back sorted, and the carriage return after the font's name is dropped, so
  // an index with Windows line ends reads the same.
  EXPECT_EQ(index.paths, (std::vector<std::string>{"fonts/DejaVuSans.ttf",
                                                    "pictures/Gallery Images/Café.png",
                                                    "scenes/PlayScene.yaml"}));
  std::vector<std::string> expected;
  int line = 3;
  for (const auto& c : cases) {
    if (*c.problem) {
      // The line is quoted escaped, so the control character and the broken UTF-8 in the cases do
      // not reach the log raw.
      expected.push_back("line " + std::to_string(line) + " (" + EscapeForLog(c.line) + ") is " +
                         c.problem);
    }
    ++line;
  }
  expected.push_back("scenes/PlayScene.yaml is listed more than once");
  EXPECT_EQ(index.problems, expected);
}

// A packed tree laid out on disk as the package holds it: the assets and the index at the top.
class PackedAssetSourceTest : public ::testing::Test {
 protected:
  PackedAssetSourceTest() {
    Log::SetConsoleEnabled(false);
    for (const char* file :
         {"pictures/GalleryImages/Office.png", "pictures/GalleryImages/sub/Deep.png",
          "pictures/UI/Back.png", "audio/ui/Click.wav", "scenes/TitleScene.yaml",
          "scenes/nested/NotAScene.yaml", "templates/Chat/Bubble.yaml",
          "content/conversations/Welcome.yaml", "fonts/fonts.list", "fonts/Face.ttf"}) {
      // Each file holds its own path, so a read shows which file the bytes came from.
      WriteRaw(Root() / file, std::string("bytes of ") + file);
      index_ += std::string(file) + "\n";
    }
  }
  ~PackedAssetSourceTest() override { Log::SetConsoleEnabled(true); }

  std::filesystem::path Root() const { return dir_ / "assets"; }
  // Writes the index beside the asset folder, not in it, and opens a source on both. Tests pass
  // index_ as it is or with a line added.
  std::unique_ptr<PackedAssetSource> Open(const std::string& index) {
    WriteRaw(dir_ / "asset-index.txt", index);
    return std::make_unique<PackedAssetSource>(Root(), dir_ / "asset-index.txt");
  }

  TempDir dir_;
  // As a member it is listening before any test body runs, so it also catches what is logged while
  // a source is opened or indexed.
  LogCapture log_;
  // One line for each file written by the constructor.
  std::string index_;
};

TEST_F(PackedAssetSourceTest, ListsReadsAndFindsWhatTheIndexNames) {
  const std::unique_ptr<PackedAssetSource> source = Open(index_);
  EXPECT_EQ(source->Problem(), "");
  // Without recursion scenes/nested/NotAScene.yaml is left out, though the index names it.
  EXPECT_EQ(Paths(source->List("scenes", false)), std::vector<std::string>{"scenes/TitleScene.yaml"});
  EXPECT_EQ(Paths(source->List("pictures", true)),
            (std::vector<std::string>{"pictures/GalleryImages/Office.png",
                                      "pictures/GalleryImages/sub/Deep.png", "pictures/UI/Back.png"}));
  EXPECT_TRUE(source->List("pic", true).empty()) << "a folder is a whole name";

  const std::vector<AssetListing> clips = source->List("audio", true);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].file, Root() / "audio/ui/Click.wav");
  const ReadResult read = source->Read(clips[0].file, 1000);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "bytes of audio/ui/Click.wav");
  EXPECT_EQ(source->Size(clips[0].file), read.text.size());
  // The file is 27 bytes long, so a limit of 5 has to fail the read instead of cutting the text
  // short.
  const ReadResult tooLarge = source->Read(clips[0].file, 5);
  EXPECT_FALSE(tooLarge.ok);
  EXPECT_EQ(tooLarge.error, "file too large");

  EXPECT_EQ(source->Find("fonts/./Face.ttf"), Root() / "fonts/Face.ttf");
  // The third name would lead to a real file on disk, and "fonts" is a real folder. Neither is an
  // entry of the index, so neither is found.
  for (const char* unlisted : {"fonts/Other.ttf", "fonts", "../assets/fonts/Face.ttf",
                               "/fonts/Face.ttf", ""}) {
    EXPECT_EQ(source->Find(unlisted), std::nullopt) << unlisted;
  }
}

TEST_F(PackedAssetSourceTest, TheCatalogueOfAPackedTreeIsTheCatalogueOfTheSameFolder) {
  const AssetCatalogue folder = AssetCatalogue::Scan(Root());
  const AssetCatalogue packed = AssetCatalogue::Index(Open(index_));
  for (AssetKind kind : {AssetKind::Picture, AssetKind::Clip, AssetKind::Scene,
                         AssetKind::Template, AssetKind::Content}) {
    EXPECT_EQ(Keys(packed, kind), Keys(folder, kind));
    // Two empty lists would be equal too, so each kind must have at least one asset for the
    // comparison to mean anything.
    ASSERT_FALSE(Keys(packed, kind).empty());
  }
  const AssetFile* scene = packed.FindScene("TitleScene");
  ASSERT_NE(scene, nullptr);
  // An asset carries the source it came from, which lets ReadAsset and AssetSize work from the
  // asset alone.
  EXPECT_EQ(scene->source, packed.Source());
  const ReadResult read = ReadAsset(*scene, 1000);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, "bytes of scenes/TitleScene.yaml");
  EXPECT_EQ(AssetSize(*scene), read.text.size());
  EXPECT_TRUE(log_.Entries().empty());
}

// The index says what should be there; a file the build forgot to pack fails when it is read,
// with SDL's reason, and everything else plays.
TEST_F(PackedAssetSourceTest, AListedFileThatIsNotThereFailsOnlyWhenRead) {
  // The index gains a line for which no file was written, and the catalogue still takes it in
  // because it goes by the index.
  const AssetCatalogue packed = AssetCatalogue::Index(Open(index_ + "scenes/Missing.yaml\n"));
  const AssetFile* missing = packed.FindScene("Missing");
  ASSERT_NE(missing, nullptr);
  const ReadResult read = ReadAsset(*missing, 1000);
  EXPECT_FALSE(read.ok);
  // A missing file is flagged apart from other failures, and its size is empty, not zero.
  EXPECT_TRUE(read.missing);
  EXPECT_NE(read.error, "");
  EXPECT_EQ(AssetSize(*missing), std::nullopt);
  EXPECT_TRUE(ReadAsset(*packed.FindScene("TitleScene"), 1000).ok);
}

TEST_F(PackedAssetSourceTest, AnUnreadableIndexGivesAnEmptyCatalogueAndOneErrorLine) {
  const AssetCatalogue packed = AssetCatalogue::Index(
      std::make_unique<PackedAssetSource>(Root(), dir_ / "no-such-index.txt"));
  EXPECT_TRUE(packed.All(AssetKind::Scene).empty());
  ASSERT_EQ(log_.Texts(LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log_.ContainsFragment(LogLevel::Error, "no-such-index.txt cannot be read: "));
}

TEST_F(PackedAssetSourceTest, BadLinesOfTheIndexAreWarnedAboutAndSkipped) {
  // The ten good lines before the bad one must still count, as finding TitleScene shows.
  const AssetCatalogue packed = AssetCatalogue::Index(Open(index_ + "../secret.yaml\n"));
  EXPECT_NE(packed.FindScene("TitleScene"), nullptr);
  EXPECT_TRUE(log_.ContainsFragment(LogLevel::Warning, "(../secret.yaml) is a '..' in the path"));
}

TEST(FolderAssetSourceTest, FindsFilesTheAssetsNameAndNothingElse) {
  TempDir dir;
  WriteRaw(dir / "assets/fonts/fonts.list", "regular = Face.ttf\n");
  WriteRaw(dir / "shared/Face.ttf", "face");
  const FolderAssetSource source(dir / "assets");
  EXPECT_EQ(source.Problem(), "");
  EXPECT_EQ(source.Find("fonts/fonts.list"), dir / "assets/fonts/fonts.list");
  // A list may name a face kept beside the assets, as the test fixtures' list does.
  EXPECT_EQ(source.Find("fonts/../../shared/Face.ttf"), dir / "assets/fonts/../../shared/Face.ttf");
  for (const char* absent : {"fonts", "fonts/Missing.ttf", "", "/etc/passwd"})
    EXPECT_EQ(source.Find(absent), std::nullopt) << absent;
  // The length of 18 keeps the zero byte and the "x" after the 16 characters of the name. Read as
  // a C string the name would end at the zero and match the file that exists.
  EXPECT_EQ(source.Find(std::string("fonts/fonts.list\0x", 18)), std::nullopt);
  EXPECT_NE(FolderAssetSource(dir / "missing").Problem(), "");
}

}  // namespace
}  // namespace engine::testing
