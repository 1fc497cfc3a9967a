// reset_save_data_once DATA_DIR: runs the settings screen's reset of the save files in DATA_DIR
// once, as the game does, for tests that kill it part-way under strace. Exits 2 on bad
// arguments, 0 otherwise (the reset itself reports only through the log).
#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "game/save/save_system.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  engine::Log::SetConsoleEnabled(false);
  engine::SetAppDataDirectory(argv[1]);
  game::SaveSystem::DeleteAllSaveData();
  return 0;
}
