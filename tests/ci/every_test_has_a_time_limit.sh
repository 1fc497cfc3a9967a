#!/usr/bin/env bash
# every_test_has_a_time_limit.sh CTEST BUILD_DIR: every test of the build has a TIMEOUT of its
# own, so a hang fails as that test instead of running to CI's limit without a name.
set -euo pipefail
"$1" --test-dir "$2" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
unlimited = [t["name"] for t in tests
             if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0
                        for p in t.get("properties", []))]
for name in unlimited:
    print("no time limit:", name)
print(len(tests), "tests,", len(unlimited), "without a time limit")
sys.exit(1 if unlimited or not tests else 0)
'
