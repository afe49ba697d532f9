# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# make run: install what building and playing need, build the game and start it.
# make test: install that and what the tests need, build and run every test.
.PHONY: run test

run:
	scripts/install-deps run
	cmake --preset default -DBUILD_TESTING=OFF
	cmake --build --preset default
	build/default/app/zorvat

test:
	scripts/install-deps test
	scripts/run-tests
