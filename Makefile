# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# make run: install what is missing, build and start the game.
# make test: install what is missing, build and run every test.
.PHONY: deps run test

deps:
	scripts/install-deps

run: deps
	cmake --preset default
	cmake --build --preset default
	build/default/app/zorvat

test: deps
	scripts/run-tests
