// save_messages_once DATA_DIR [--load-first] NAME...: saves one MessageCompletionData whose
// completed list is the names, into DATA_DIR, then prints the log lines of the save, one a line.
// With --load-first it loads the file first, as the inbox does at start, and prints that load's
// lines too. Exits 2 on bad arguments, 0 otherwise (the save itself reports only through the
// log).
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "game/save/save_system.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  engine::Log::SetConsoleEnabled(false);
  engine::SetAppDataDirectory(argv[1]);
  int first = 2;
  const bool loadFirst = argc > 2 && std::string(argv[2]) == "--load-first";
  if (loadFirst) ++first;
  game::MessageCompletionData data;
  for (int i = first; i < argc; ++i) data.completedMessages.emplace_back(argv[i]);
  engine::LogCapture capture;
  if (loadFirst) game::SaveSystem::Load();
  game::SaveSystem::Save(data);
  for (const std::string& line : capture.Texts()) std::printf("%s\n", line.c_str());
  return 0;
}
