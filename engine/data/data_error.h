#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One problem found in a data file: a scene, a template or a content record. Shown as
//   "assets/scenes/PlayScene.yaml:12: Inbox.inboxParent: no node at path 'Phone/X'"
// where the line and the field are left out when none applies (a file that cannot be read).
// The column is kept for tools that place a cursor; the text leaves it out.
struct DataError {
  std::string file;   // "assets/scenes/PlayScene.yaml"
  int line = 0;       // from 1; 0 for the whole file
  std::string field;  // "Inbox.inboxParent", "rect.anchor", "type"; may be empty
  std::string message;
  int column = 0;  // from 1; 0 when not known

  std::string ToString() const;
};

using DataErrors = std::vector<DataError>;

// The errors one per line, at most `limit` of them and then how many more there are: a file of
// garbage can hold many thousands, which nobody reads in a log.
std::string JoinErrors(const DataErrors& errors, std::size_t limit = 50);

}  // namespace engine
