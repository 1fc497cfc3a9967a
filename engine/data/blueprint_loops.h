#pragma once

#include <string>
#include <vector>

#include "engine/data/node_blueprint.h"
#include "engine/data/parse_context.h"

namespace engine {

class TemplateLibrary;

// A loop that a file's data builds, found before anything runs: control events whose bound
// calls raise each other again (a button whose click presses that button), or templates whose
// components name their own template to copy. The game stops both at run time with an error
// line (ControlEvent, Engine::kMaxCopyDepth); the checker tells the designer where they are.
struct DataLoop {
  std::string file;  // where the first step of the loop is written
  int line = 0;
  // "Phone/Lock Button.onClick -> Phone/Lock/Button.Press -> Phone/Lock Button.onClick", or
  // "Bomb -> Bomb" for templates.
  std::string ring;
};

// The loops of control events in one file's node tree, one per group of events that reach each
// other, in the order of the tree. A call into the scene ({scene: path, ...}) is followed where
// the tree is a scene's (a template's copy placed in the scene file calls into it); in a
// template's own tree it leads nowhere known. A call leads on to the events its method raises
// (MethodInfo::raises).
std::vector<DataLoop> FindEventLoops(const NodeTreeBlueprint& tree, PathRoot root);

// The rings of templates that name each other in template fields (InboxManager's
// tutorialMessageTemplate naming the template the InboxManager is in), one per ring, among the
// templates of `templates` read without errors, in key order.
std::vector<DataLoop> FindTemplateRings(TemplateLibrary& templates);

}  // namespace engine
