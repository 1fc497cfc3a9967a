/*
 * Gives the engine tests components whose lifecycle can be read back as a list of strings.
 * Recorders can share one journal, so the order of its entries is the order in which the engine
 * called them, across nodes. FunctionTemplate lets a test supply a node tree from a callable
 * wherever a Template is wanted.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

// A component that writes each of its steps into a shared journal as "<tag>.<Step>".
class Recorder : public Component {
 public:
  Recorder(std::shared_ptr<std::vector<std::string>> journal, std::string tag)
      : journal_(std::move(journal)), tag_(std::move(tag)) {}

  // Optional hooks, left empty by default. Each runs after its step has been journaled, so
  // anything it sets off is written after that entry.
  std::function<void(Recorder&)> onCreate;
  std::function<void(Recorder&)> onUpdate;

 protected:
  void OnCreate() override {
    Write("Create");
    if (onCreate) onCreate(*this);
  }
  void OnEnable() override { Write("Enable"); }
  void OnStart() override { Write("Start"); }
  void OnUpdate() override {
    Write("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Write("Disable"); }
  void OnDestroy() override { Write("Destroy"); }

 private:
  void Write(const char* step) { journal_->push_back(tag_ + "." + step); }
  // Shared ownership, so a Disable or Destroy written after the test has dropped its own pointer
  // still has a journal to go to.
  std::shared_ptr<std::vector<std::string>> journal_;
  std::string tag_;
};

// A template built by a function, as a template file would be.
class FunctionTemplate : public Template {
 public:
  FunctionTemplate(std::string name, std::function<std::unique_ptr<SceneNode>()> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& Name() const override { return name_; }
  std::unique_ptr<SceneNode> Build() const override { return build_(); }

 private:
  std::string name_;
  std::function<std::unique_ptr<SceneNode>()> build_;
};

using Journal = std::shared_ptr<std::vector<std::string>>;
inline Journal NewJournal() { return std::make_shared<std::vector<std::string>>(); }

}  // namespace engine::testing
