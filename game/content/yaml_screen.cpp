/*
 * Runs the yaml-cpp parser over a text with an event handler that builds nothing and only counts
 * nesting and documents. A forbidden construct throws out of the handler, which stops the parse at
 * that point; ScreenYaml turns this and the parser's own exceptions into one YamlProblem. No value
 * returned means the whole text was read without a refusal.
 */
#include "game/content/yaml_screen.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <sstream>

namespace game {
namespace {

// Not derived from YAML::Exception, so the handlers for parser errors cannot catch it and prefix
// its message with "malformed YAML".
struct Refusal {
  YAML::Mark mark;
  std::string message;
};

// yaml-cpp counts lines from 0 and people from 1; a null mark has no position and gives 0.
int LineOf(const YAML::Mark& mark) {
  return mark.is_null() ? 0 : mark.line + 1;
}

class ScreeningHandler : public YAML::EventHandler {
 public:
  void OnDocumentStart(const YAML::Mark& mark) override {
    if (++documents_ > 1) throw Refusal{mark, "one record per file: a second document starts here"};
  }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    throw Refusal{mark, "aliases (*name) are not supported: write the value out"};
  }
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string&) override {}
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {
    Enter(mark);
  }
  void OnSequenceEnd() override { --depth_; }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {
    Enter(mark);
  }
  void OnMapEnd() override { --depth_; }

 private:
  void Enter(const YAML::Mark& mark) {
    // Sequences and maps share one counter, lowered again at their ends. With a limit of 32, the
    // 33rd collection open at once is refused, while any number of siblings may follow one
    // another.
    if (++depth_ > kMaxContentNesting) {
      throw Refusal{mark, "nested more than " + std::to_string(kMaxContentNesting) +
                              " levels deep; no record needs that"};
    }
  }

  int depth_ = 0;
  int documents_ = 0;
};

}  // namespace

std::optional<YamlProblem> ScreenYaml(std::string_view text) {
  std::istringstream stream{std::string(text)};
  ScreeningHandler handler;
  try {
    YAML::Parser parser(stream);
    // Each call handles one document, so the loop must go on past the first for a second to be
    // noticed.
    while (parser.HandleNextDocument(handler)) {
    }
  } catch (const Refusal& refusal) {
    return YamlProblem{LineOf(refusal.mark), refusal.message};
  } catch (const YAML::DeepRecursion& e) {
    // DeepRecursion is itself a YAML::Exception, so it must be caught before the general case to
    // keep its own message.
    return YamlProblem{LineOf(e.mark), "nested too deeply; no record needs that"};
  } catch (const YAML::Exception& e) {
    return YamlProblem{LineOf(e.mark), "malformed YAML: " + e.msg};
  }
  return std::nullopt;
}

}  // namespace game
