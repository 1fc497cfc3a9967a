// save_once FILE TEXT: replaces FILE with TEXT once. Exits 0 when the write is reported done,
// 1 when it is reported failed (the reason on standard output), 2 on bad arguments.
#include <cstdio>

#include "engine/io/text_file.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const engine::IoResult result = engine::WriteTextFileAtomic(argv[1], argv[2]);
  if (result.ok) return 0;
  std::fputs(result.error.c_str(), stdout);
  return 1;
}
