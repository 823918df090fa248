# A front end to CMake. Every target first installs the packages that it needs and that are missing.

JOBS ?= $(shell nproc)
SOURCES = $(shell find $(wildcard src tests bench example) -name '*.cpp' -o -name '*.hpp')
MAKEFLAGS += --no-print-directory

# $(call build,FOLDER,CMAKE OPTIONS)
build = cmake -S . -B $(1) $(2) && cmake --build $(1) --parallel $(JOBS)
suite = $(call build,$(1),-DVAROSTAT_TESTS=ON -DVAROSTAT_WERROR=ON $(2)) && \
        ctest --test-dir $(1) --parallel $(JOBS) --output-on-failure --no-tests=error

.PHONY: all test format clean

all:
	@scripts/require-packages g++ cmake
	$(call build,build)

test:
	@scripts/require-packages g++ cmake libgtest-dev r-base-core clang-format
	@clang-format --dry-run --Werror $(SOURCES)
	$(call suite,build/optimised)
	$(call suite,build/sanitized,-DVAROSTAT_SANITIZE=ON)

format:
	@scripts/require-packages clang-format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
