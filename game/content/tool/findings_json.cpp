#include "game/content/tool/findings_json.h"

#include "engine/io/json.h"

namespace game {

std::string FindingsJson(const ContentCheckReport& report) {
  engine::Json findings = engine::Json::array();
  for (const ContentFinding& finding : report.findings) {
    findings.push_back(
        {{"severity", finding.severity == FindingSeverity::Error ? "error" : "warning"},
         {"file", finding.file},
         {"line", finding.line},
         {"message", finding.message}});
  }
  const engine::Json document{{"findings", std::move(findings)},
                              {"errors", report.Errors()},
                              {"warnings", report.Warnings()}};
  // A file or record name that is not UTF-8 is written with replacement characters: a reader
  // of the JSON gets every finding rather than none.
  return document.dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
}

}  // namespace game
