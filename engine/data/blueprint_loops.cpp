/*
 * Finds loops in scene data by turning it into a directed graph and reporting one ring per looping
 * group. The two public functions differ only in what they feed the graph: control events whose
 * called methods raise further events, or template files whose components name other templates.
 * The graph first isolates groups of vertices that can all reach one another, then walks
 * breadth-first inside each group for a short ring to show. Each edge carries the file and line it
 * was written at, so a ring can point to its first edge's place.
 */
#include "engine/data/blueprint_loops.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "engine/data/component_type.h"
#include "engine/data/field_reading.h"
#include "engine/data/template_file.h"
#include "engine/data/template_library.h"

namespace engine {
namespace {

// A directed graph of numbered vertices whose edges say where they are written.
struct Edge {
  std::size_t to = 0;
  std::string file;
  int line = 0;
  std::string via;  // what the edge goes through, for the ring's text ("" for none)
};

// Vertices are plain indices handed out in order of first mention, and names_ and edges_ grow
// together so that one index fits both. Building comes first, then Rings, which changes nothing.
class LoopGraph {
 public:
  // The vertex of `key`, shown as `shown` (the key itself when empty) in rings.
  std::size_t Vertex(const std::string& key, const std::string& shown = {}) {
    // emplace leaves an existing key alone, so asking again returns the old number and keeps the
    // text shown the first time.
    const auto [it, added] = ids_.emplace(key, names_.size());
    if (added) {
      names_.push_back(shown.empty() ? key : shown);
      edges_.emplace_back();
    }
    return it->second;
  }
  void AddEdge(std::size_t from, Edge edge) { edges_[from].push_back(std::move(edge)); }

  // One ring per strongly connected group that holds a loop (a vertex with an edge to itself
  // counts), starting at the group's first vertex in numbering order.
  std::vector<DataLoop> Rings() const {
    std::vector<DataLoop> rings;
    for (const std::vector<std::size_t>& group : Groups()) {
      // Groups lists members in stack order, so the smallest number is picked to make the ring's
      // starting point independent of the search.
      const std::size_t start = *std::min_element(group.begin(), group.end());
      if (std::optional<DataLoop> ring = RingFrom(start, group)) rings.push_back(*ring);
    }
    std::sort(rings.begin(), rings.end(), [](const DataLoop& a, const DataLoop& b) {
      return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return rings;
  }

 private:
  // Tarjan's strongly connected components, without recursion: a file's tree may be deep.
  std::vector<std::vector<std::size_t>> Groups() const {
    // index is the order of discovery; low is the smallest index known to be reachable through
    // vertices still on the stack. With edges 0 -> 1 and 1 -> 0, vertex 1 ends with low 0 and
    // index 1, so it closes no group; vertex 0 ends with low 0 and index 0, and pops both.
    const std::size_t n = names_.size();
    constexpr std::size_t kUnseen = static_cast<std::size_t>(-1);
    std::vector<std::size_t> index(n, kUnseen), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<std::size_t> stack;
    std::vector<std::vector<std::size_t>> groups;
    std::size_t next = 0;
    for (std::size_t root = 0; root < n; ++root) {
      if (index[root] != kUnseen) continue;
      // Each entry is a vertex and the position of its next edge to look at, which takes the place
      // of a recursive call's frame.
      std::vector<std::pair<std::size_t, std::size_t>> work = {{root, 0}};
      index[root] = low[root] = next++;
      stack.push_back(root);
      onStack[root] = true;
      while (!work.empty()) {
        // Both names refer into work, so nothing may read them after the emplace_back below, which
        // can move the entries.
        auto& [v, edge] = work.back();
        if (edge < edges_[v].size()) {
          const std::size_t w = edges_[v][edge++].to;
          if (index[w] == kUnseen) {
            index[w] = low[w] = next++;
            stack.push_back(w);
            onStack[w] = true;
            work.emplace_back(w, 0);
          } else if (onStack[w]) {
            low[v] = std::min(low[v], index[w]);
          }
          continue;
        }
        // Copied before pop_back, which ends the entry that v refers to.
        const std::size_t done = v;
        work.pop_back();
        if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
        if (low[done] != index[done]) continue;
        std::vector<std::size_t> group;
        std::size_t member = 0;
        do {
          member = stack.back();
          stack.pop_back();
          onStack[member] = false;
          group.push_back(member);
        } while (member != done);
        // A group of one is a loop only if its vertex has an edge to itself; other single vertices
        // are dropped here.
        const bool loops =
            group.size() > 1 || std::any_of(edges_[done].begin(), edges_[done].end(),
                                            [done](const Edge& e) { return e.to == done; });
        if (loops) groups.push_back(std::move(group));
      }
    }
    return groups;
  }

  // The shortest way from `start` back to itself inside `group`.
  std::optional<DataLoop> RingFrom(std::size_t start, const std::vector<std::size_t>& group) const {
    // A way from start back to itself can't leave its group, so skipping other vertices loses no
    // ring and saves the walk.
    std::vector<bool> inGroup(names_.size(), false);
    for (std::size_t member : group) inGroup[member] = true;
    std::vector<const Edge*> reachedBy(names_.size(), nullptr);
    std::vector<std::size_t> from(names_.size(), 0);
    std::vector<std::size_t> queue = {start};
    const Edge* closing = nullptr;
    std::size_t closingFrom = 0;
    // The break below leaves only the inner loop; testing closing here ends the outer one. With
    // edges 0 -> 1, 1 -> 2, 2 -> 0 and 1 -> 0, the walk closes at vertex 1 and yields 0 -> 1 -> 0,
    // not the longer way through 2.
    for (std::size_t head = 0; head < queue.size() && !closing; ++head) {
      const std::size_t v = queue[head];
      for (const Edge& edge : edges_[v]) {
        if (!inGroup[edge.to]) continue;
        if (edge.to == start) {
          closing = &edge;
          closingFrom = v;
          break;
        }
        if (reachedBy[edge.to] || edge.to == start) continue;
        reachedBy[edge.to] = &edge;
        from[edge.to] = v;
        queue.push_back(edge.to);
      }
    }
    if (!closing) return std::nullopt;
    // Collected backwards from the closing edge to start, then reversed. A vertex with an edge to
    // itself has closingFrom equal to start, so the path is that one edge.
    std::vector<const Edge*> path = {closing};
    for (std::size_t v = closingFrom; v != start; v = from[v]) path.push_back(reachedBy[v]);
    std::reverse(path.begin(), path.end());
    DataLoop ring;
    ring.file = path.front()->file;
    ring.line = path.front()->line;
    ring.ring = names_[start];
    for (const Edge* edge : path) {
      if (!edge->via.empty()) ring.ring += " -> " + edge->via;
      ring.ring += " -> " + names_[edge->to];
    }
    return ring;
  }

  std::map<std::string, std::size_t> ids_;
  std::vector<std::string> names_;
  std::vector<std::vector<Edge>> edges_;
};

std::string PathOf(const NodeTreeBlueprint& tree, std::size_t node) {
  std::string path = tree.nodes[node].name;
  for (std::size_t up = tree.nodes[node].parent; up != kNoParent; up = tree.nodes[up].parent)
    path = tree.nodes[up].name + "/" + path;
  return path;
}

// "Button.onClick" -> "onClick".
std::string FieldOf(const std::string& event) {
  const std::size_t dot = event.find('.');
  return dot == std::string::npos ? event : event.substr(dot + 1);
}

// Takes the first component whose type is the asked one or derives from it; slots without a type
// are passed over.
std::optional<std::size_t> SlotOf(const NodeBlueprint& node, const ComponentType& type) {
  for (std::size_t slot = 0; slot < node.components.size(); ++slot) {
    const ComponentType* own = node.components[slot].type;
    if (own && own->IsA(type)) return slot;
  }
  return std::nullopt;
}

}  // namespace

// A vertex is one event field of one component, and an edge says that raising it calls a method
// that raises another. Methods that raise nothing add no edge, since they can't continue a loop.
std::vector<DataLoop> FindEventLoops(const NodeTreeBlueprint& tree, PathRoot root) {
  LoopGraph graph;
  const auto vertex = [&](std::size_t node, std::size_t slot, const std::string& field) {
    const ComponentBlueprint& component = tree.nodes[node].components[slot];
    const std::string type = component.type ? component.type->Name() : std::string("?");
    // Keyed by position: two nodes may have the same path.
    return graph.Vertex(std::to_string(node) + "." + std::to_string(slot) + "." + field,
                        PathOf(tree, node) + " " + type + "." + field);
  };
  for (std::size_t node = 0; node < tree.nodes.size(); ++node) {
    const NodeBlueprint& blueprint = tree.nodes[node];
    for (std::size_t slot = 0; slot < blueprint.components.size(); ++slot) {
      const ComponentBlueprint& component = blueprint.components[slot];
      if (!component.fields) continue;
      for (const auto& setter : *component.fields) {
        const std::vector<BoundMethod>* calls = setter->BoundCalls();
        if (!calls) continue;
        for (const BoundMethod& call : *calls) {
          if (!call.method || call.method->raises.empty()) continue;
          std::optional<std::size_t> targetNode;
          std::optional<std::size_t> targetSlot;
          if (call.inScene) {
            // A call into the scene is looked up by path, which works only when this tree is
            // itself the scene's top.
            if (root != PathRoot::SceneTop || !call.inScene->type) continue;
            targetNode = FindInBlueprint(tree, call.inScene->path);
            if (targetNode) targetSlot = SlotOf(tree.nodes[*targetNode], *call.inScene->type);
          } else {
            // Positions are counted from where the file that wrote them starts in the tree.
            targetNode = component.base + call.target.node;
            targetSlot = call.target.slot;
          }
          // Node is checked before slot, as the slot test indexes nodes. With base 10 and target
          // node 2, the tree needs at least 13 nodes.
          if (!targetNode || !targetSlot || *targetNode >= tree.nodes.size() ||
              *targetSlot >= tree.nodes[*targetNode].components.size())
            continue;
          // Vertices are made only once the target is resolved, so calls that lead nowhere leave
          // no trace in the graph.
          const std::size_t from = vertex(node, slot, FieldOf(call.event));
          for (const std::string& raised : call.method->raises) {
            graph.AddEdge(
                from, {vertex(*targetNode, *targetSlot, raised), call.file, call.line, call.label});
          }
        }
      }
    }
  }
  return graph.Rings();
}

// Here a vertex is a template's key, and an edge means that a component in its file names another
// template. Only templates listed as ready contribute edges, and lookup errors are dropped because
// this pass reports nothing but rings.
std::vector<DataLoop> FindTemplateRings(TemplateLibrary& templates) {
  LoopGraph graph;
  for (const std::string& key : templates.ReadyKeys()) {
    DataErrors ignored;
    const TemplateFile* file = templates.Find(key, ignored);
    if (!file) continue;
    const std::size_t from = graph.Vertex(key);
    const NodeTreeBlueprint& tree = file->Blueprint();
    for (const NodeBlueprint& node : tree.nodes) {
      for (const ComponentBlueprint& component : node.components) {
        if (!component.fields || component.base != 0) continue;  // others are the instances'
        std::vector<const Template*> named;
        for (const auto& setter : *component.fields) setter->NamedTemplates(named);
        for (const Template* target : named) {
          const auto* targetFile = dynamic_cast<const TemplateFile*>(target);
          // Other kinds of Template have no key or file to follow, so they can't be part of a
          // ring.
          if (!targetFile) continue;
          const std::string via =
              component.type ? "its " + component.type->Name() + " copies" : std::string();
          graph.AddEdge(from, {graph.Vertex(targetFile->Key()), file->File(), component.line, via});
        }
      }
    }
  }
  return graph.Rings();
}

}  // namespace engine
