#!/usr/bin/env bash
# The arm64 build's saves compared with the native build's (scripts/compare-saves.sh).
exec bash "$(dirname "$0")/compare-saves.sh" arm64
