/*
 * Scans a fixture folder of media into an asset catalogue, runs the media check on it, and
 * compares the sorted findings, as text, with one exact list. Since the whole list is compared, a
 * fixture that gains, loses or changes a finding fails the test, and a file added to the folder
 * needs an entry here if the check reports it. The limits on size, length, channels and sample
 * rate are spelled out in the expected texts, so changing one in the check means changing it here
 * too.
 */
#include "game/content/tool/media_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Each file of the fixture that the game cannot use, with what the designer is told; the ones
// that decode (Fine.png, Fine.wav, Fine.ogg) are not named.
TEST(MediaCheckTest, NamesEveryFileTheGameCannotUseAndWhatToDo) {
  const std::filesystem::path folder = content_testing::FixturesDir() / "media";
  // The switch belongs to the log class and not to an object of this test, so it is turned back on
  // straight after the scan; left off, it would silence the tests that run later in the same
  // process.
  engine::Log::SetConsoleEnabled(false);
  const engine::AssetCatalogue catalogue = engine::AssetCatalogue::Scan(folder);
  engine::Log::SetConsoleEnabled(true);

  ContentCheckReport report{CheckMediaFiles(catalogue)};
  // The comparison below depends on order, and the expected list goes by path: audio before
  // pictures, then by file name.
  report.Sort();
  std::vector<std::string> texts;
  for (const ContentFinding& finding : report.findings) {
    // Errors and warnings alike must leave the game able to start.
    EXPECT_FALSE(finding.RefusesStart());
    // The text starts with the file's full path. Cutting the folder's length plus one for the
    // separator turns "<folder>/audio/Many.wav: ..." into "audio/Many.wav: ...", so the list holds
    // wherever the fixtures lie.
    texts.push_back(finding.ToString().substr(folder.string().size() + 1));
  }
  // Wide.png is one pixel over on one side only, 4097 x 1, which shows that each side is measured
  // and not the area. The 16 channels are tried in both WAV and Ogg.
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "audio/Broken.wav: error: the game cannot decode this sound (damaged WAV file: no "
                "data chunk within the file): save it again as Ogg Vorbis or WAV, at 1000 to 384000 "
                "samples a second, 1 to 8 channels, at most 10 minutes",
                "audio/Endless.ogg: error: the game cannot decode this sound (it lasts 11 min 0 s by "
                "its header, and a clip may last at most 10 min 0 s): save it again as Ogg Vorbis or "
                "WAV, at 1000 to 384000 samples a second, 1 to 8 channels, at most 10 minutes",
                "audio/Many.wav: error: the game cannot decode this sound (it has 16 channels, and "
                "the game plays 1 to 8): save it again as Ogg Vorbis or WAV, at 1000 to 384000 "
                "samples a second, 1 to 8 channels, at most 10 minutes",
                "audio/Sixteen.ogg: error: the game cannot decode this sound (it has 16 channels, and "
                "the game plays 1 to 8): save it again as Ogg Vorbis or WAV, at 1000 to 384000 "
                "samples a second, 1 to 8 channels, at most 10 minutes",
                "audio/Slow.wav: error: the game cannot decode this sound (unsupported sample rate): "
                "save it again as Ogg Vorbis or WAV, at 1000 to 384000 samples a second, 1 to 8 "
                "channels, at most 10 minutes",
                "audio/Song.mp3: warning: the game does not read .mp3 files, so this one is left "
                "out of the assets: save it as Ogg Vorbis",
                "pictures/Cut.png: error: the game cannot show this picture (the file ends "
                "before its last chunk, IEND: it was cut short or damaged): save it again as PNG "
                "or JPEG, at most 4096 pixels on a side",
                "pictures/Garbage.png: error: the game cannot show this picture (the file is not "
                "a PNG, JPEG or BMP picture): save it again as PNG or JPEG, at most 4096 pixels "
                "on a side",
                "pictures/Huge.png: error: the game cannot show this picture (the picture is "
                "30000 x 30000 pixels, and the game shows pictures of at most 4096 pixels on a "
                "side): save it again as PNG or JPEG, at most 4096 pixels on a side",
                "pictures/Moving.gif: warning: the game does not read .gif files, so this one is "
                "left out of the assets: save it as PNG",
                "pictures/Wide.png: error: the game cannot show this picture (the picture is "
                "4097 x 1 pixels, and the game shows pictures of at most 4096 pixels on a side): "
                "save it again as PNG or JPEG, at most 4096 pixels on a side",
            }));
}

}  // namespace
}  // namespace game
