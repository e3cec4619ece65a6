#!/usr/bin/env bash
# Every parameterised suite names its cases (tests/README.md). A case listed
# by its index ("Suite/Test.Case/3") has no name generator: this says which.
# Usage: scripts/check-test-names.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
unnamed=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E '/[0-9]+$' || true)
if [[ -n "$unnamed" ]]; then
  echo "Parameterised cases without a name (give INSTANTIATE_TEST_SUITE_P a name generator):" >&2
  echo "$unnamed" | sed 's/^/  /' >&2
  exit 1
fi
