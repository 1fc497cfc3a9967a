/*
 * Walks a slash-separated path down the tree, narrowing the search to the matched node's children
 * at each part; the first part that matches nothing ends the walk without a result.
 */
#include "engine/data/node_blueprint.h"

namespace engine {

std::optional<std::size_t> FindInBlueprint(const NodeTreeBlueprint& tree, std::string_view path,
                                           std::optional<std::size_t> from) {
  if (path.empty()) return std::nullopt;
  std::optional<std::size_t> at = from;
  std::string_view rest = path;
  while (true) {
    const std::size_t slash = rest.find('/');
    // The last part has no slash: npos as the length takes all that is left.
    const std::string_view part = rest.substr(0, slash);
    const std::vector<std::size_t>& candidates = at ? tree.nodes[*at].children : tree.roots;
    at.reset();
    for (std::size_t index : candidates) {
      if (tree.nodes[index].name == part) {
        at = index;
        break;
      }
    }
    if (!at) return std::nullopt;
    if (slash == std::string_view::npos) return at;
    rest = rest.substr(slash + 1);
    if (rest.empty()) return std::nullopt;  // "A/": a path does not end in a slash
  }
}

}  // namespace engine
