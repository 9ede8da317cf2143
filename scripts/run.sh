#!/usr/bin/env bash
# Installs what is missing, builds and starts the program from its build folder.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_program
cd "$BUILD"
exec ./xingsuo "$@"
