# Everyday commands: `make run` builds the program alone and starts it,
# `make test` builds and runs every test. Each target installs only what it
# needs, when it is missing (scripts/install_deps.sh names the sets).
# CI runs `make test`, then `make check`.
BUILD        := build
JOBS         := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
PREFIX       ?= /usr/local
DESTDIR      ?=
# Warnings stop the build in CI only (.ci/run sets FRQ_WERROR=ON).
FRQ_WERROR   ?= OFF

MAKEFLAGS += --no-print-directory

CONFIGURE := bash scripts/configure.sh
OPTIONS   := -DCMAKE_BUILD_TYPE=Release -DFRQ_WERROR=$(FRQ_WERROR)
# A folder first configured for the program alone needs no GoogleTest or
# Google Benchmark; the targets that run them switch them on.
PROGRAM_ONLY := first:-DFRQ_BUILD_TESTS=OFF first:-DFRQ_BUILD_BENCHMARKS=OFF

# `make` alone builds the program.
.DEFAULT_GOAL := program

.PHONY: all run program test benchmark sanitize fuzz lint windows windows-test install uninstall package package-test \
	check clean

# Everything in $(BUILD): the program, the tests and the benchmarks.
all:
	@$(CONFIGURE) $(BUILD) "program tests benchmarks" $(OPTIONS) -DFRQ_BUILD_TESTS=ON -DFRQ_BUILD_BENCHMARKS=ON
	@cmake --build $(BUILD) -j $(JOBS)

program:
	@$(CONFIGURE) $(BUILD) program $(OPTIONS) $(PROGRAM_ONLY)
	@cmake --build $(BUILD) --target frq_ratio -j $(JOBS)

# The program's exit status is told in one plain line rather than as a
# failure of make's own.
run: program
	@./$(BUILD)/frq_ratio || echo "make run: frq_ratio ended with exit status $$?" >&2

test:
	@$(CONFIGURE) $(BUILD) "program tests" $(OPTIONS) -DFRQ_BUILD_TESTS=ON first:-DFRQ_BUILD_BENCHMARKS=OFF
	@cmake --build $(BUILD) --target all_tests -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

benchmark:
	@$(CONFIGURE) $(BUILD) "program benchmarks" $(OPTIONS) -DFRQ_BUILD_BENCHMARKS=ON first:-DFRQ_BUILD_TESTS=OFF
	@cmake --build $(BUILD) --target all_benchmarks -j $(JOBS)
	@bash benchmarks/run_benchmarks.sh

# The whole test suite again, with the library, the program and the tests
# built under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@$(CONFIGURE) build-sanitize "program tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRQ_SANITIZE=ON \
	  -DFRQ_BUILD_TESTS=ON -DFRQ_BUILD_BENCHMARKS=OFF -DFRQ_WERROR=$(FRQ_WERROR)
	@cmake --build build-sanitize -j $(JOBS)
	@bash scripts/check_instrumentation.sh build-sanitize sanitize
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz:
	@CC=clang CXX=clang++ $(CONFIGURE) build-fuzz "program fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRQ_FUZZ=ON \
	  -DFRQ_BUILD_TESTS=OFF -DFRQ_BUILD_BENCHMARKS=OFF -DFRQ_WERROR=$(FRQ_WERROR)
	@cmake --build build-fuzz -j $(JOBS)
	@bash scripts/check_instrumentation.sh build-fuzz fuzz
	@bash fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)

lint:
	@bash scripts/install_deps.sh lint
	@$(CONFIGURE) $(BUILD) program $(OPTIONS) $(PROGRAM_ONLY)
	@bash scripts/lint.sh $(BUILD)

# A static Windows program, cross-built with mingw-w64.
windows:
	@$(CONFIGURE) build-windows windows first:-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DFRQ_BUILD_TESTS=OFF -DFRQ_BUILD_BENCHMARKS=OFF -DFRQ_WERROR=$(FRQ_WERROR)
	@cmake --build build-windows -j $(JOBS)

# The Windows program under Wine, checked against the Linux build.
windows-test: all windows
	@bash scripts/install_deps.sh wine
	@bash tests/windows/run_wine_tests.sh $(BUILD) build-windows

# The program and its manual page under $(DESTDIR)$(PREFIX).
install:
	@$(CONFIGURE) $(BUILD) program $(OPTIONS) $(PROGRAM_ONLY)
	@cmake --build $(BUILD) --target frq_ratio manual -j $(JOBS)
	@bash scripts/install_program.sh $(BUILD) "$(PREFIX)" "$(DESTDIR)"

# What make install installed under $(DESTDIR)$(PREFIX), removed again.
uninstall:
	@bash scripts/uninstall_program.sh "$(PREFIX)" "$(DESTDIR)"

# $(BUILD)/packages: a Debian package and a zip of the Windows program.
package: windows
	@bash scripts/install_deps.sh package
	@$(CONFIGURE) $(BUILD) program $(OPTIONS) $(PROGRAM_ONLY)
	@cmake --build $(BUILD) --target frq_ratio manual -j $(JOBS)
	@bash scripts/make_packages.sh $(BUILD) build-windows

# The Debian package installed, run on a small case and removed again.
package-test: package
	@bash tests/package/run_install_test.sh $(BUILD)
	@bash tests/package/run_package_test.sh $(BUILD)/packages

# Everything CI checks beyond the tests.
check: sanitize fuzz lint windows-test package-test

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz build-windows
