# A front end to CMake. Every target first installs the packages that it needs and that are missing.

JOBS ?= $(shell nproc)
SOURCES = $(shell find $(wildcard src tests bench example) -name '*.cpp' -o -name '*.hpp')
MAKEFLAGS += --no-print-directory

# $(call build,FOLDER,CMAKE OPTIONS)
build = cmake -S . -B $(1) $(2) && cmake --build $(1) --parallel $(JOBS)
suite = $(call build,$(1),-DVAROSTAT_TESTS=ON -DVAROSTAT_WERROR=ON $(2)) && \
        ctest --test-dir $(1) --parallel $(JOBS) --output-on-failure --no-tests=error

.PHONY: all example test bench format clean

all:
	@scripts/require-packages g++ cmake
	$(call build,build)

example: all
	rm -rf build/example && mkdir build/example && cp example/ursm2.dat build/example
	cd build/example && ../ursm2 -wd . >console.txt
	@echo; head -n 15 build/example/ursm2.std; echo
	@echo "The results are in build/example: the estimates with their standard deviations in ursm2.std, and"
	@echo "everything else for R, which reads it with dget(\"build/example/ursm2.rdat\")."

test:
	@scripts/require-packages g++ cmake libgtest-dev libbenchmark-dev r-base-core clang-format
	@clang-format --dry-run --Werror $(SOURCES)
	$(call suite,build/optimised,-DVAROSTAT_BENCH=ON)
	cd build/optimised/bench && ./bear_bench --benchmark_min_time=0.01
	$(call suite,build/sanitized,-DVAROSTAT_SANITIZE=ON)

bench:
	@scripts/require-packages g++ cmake libbenchmark-dev
	$(call build,build/benchmarks,-DVAROSTAT_BENCH=ON)
	cd build/benchmarks/bench && ./bear_bench --benchmark_min_time=0.1 --benchmark_repetitions=15 \
	  --benchmark_enable_random_interleaving=true

format:
	@scripts/require-packages clang-format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
