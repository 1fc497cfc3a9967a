#include "game/content/tool/findings_json.h"

#include "engine/io/json.h"

namespace game {

namespace {

const char* SeverityName(FindingSeverity severity) {
  switch (severity) {
    case FindingSeverity::Error:
      return "error";
    case FindingSeverity::Warning:
      return "warning";
    case FindingSeverity::Note:
      return "note";
  }
  return "error";
}

}  // namespace

std::string FindingsJson(const ContentCheckReport& report) {
  engine::Json findings = engine::Json::array();
  for (const ContentFinding& finding : report.findings) {
    findings.push_back(
        {{"severity", SeverityName(finding.severity)},
         {"file", finding.file},
         {"line", finding.line},
         {"column", finding.column},
         {"field", finding.field},
         {"message", finding.message}});
  }
  const engine::Json document{{"findings", std::move(findings)},
                              {"errors", report.Errors()},
                              {"warnings", report.Warnings()},
                              {"notes", report.Notes()}};
  // A file or record name that is not UTF-8 is written with replacement characters: a reader
  // of the JSON gets every finding rather than none.
  return document.dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
}

}  // namespace game
