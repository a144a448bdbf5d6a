# Entry points. `make test` is all a fresh Debian 12 machine needs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?=
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
# `make fuzz`: its own clang build, seconds per fuzz program, and what it needs beyond `make deps`.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
# A single input that runs longer than the timeout or asks for more memory than the limits is a
# finding too: what a reader spends must stay bounded by what its input holds.
FUZZ_OPTIONS ?= -timeout=25 -rss_limit_mb=2048 -malloc_limit_mb=512
# Sanitizer options of the fuzz runs (none by default: every library lives once in a process,
# so a global defined twice is a finding too).
FUZZ_ASAN_OPTIONS ?=
FUZZ_PACKAGES = clang libclang-rt-14-dev

.PHONY: all deps configure build test bench soak fuzz clean run

all: build

deps:
	scripts/install-deps

# cmake configures the build folder when it has no build yet or was configured with other
# settings; otherwise the build itself runs cmake again when a CMakeLists.txt changed (ninja looks),
# so that a built tree's `make build` and `make run` take a fraction of a second, not the seconds
# of a configure.
CONFIGURE_ARGS = -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSANITIZE=$(SANITIZE) $(CMAKE_ARGS)
configure: export WQ_CONFIGURE_ARGS = $(CONFIGURE_ARGS)
configure:
	@if [ ! -f $(BUILD_DIR)/build.ninja ] || [ "$$(cat $(BUILD_DIR)/configure-args 2>/dev/null)" != "$$WQ_CONFIGURE_ARGS" ]; then \
	  echo cmake -S . -B $(BUILD_DIR) -G Ninja $(CONFIGURE_ARGS); \
	  cmake -S . -B $(BUILD_DIR) -G Ninja $(CONFIGURE_ARGS) && printf '%s\n' "$$WQ_CONFIGURE_ARGS" > $(BUILD_DIR)/configure-args; \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps
	$(MAKE) build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf $(BUILD_DIR)

# The suite on this computer: the recorder simulator (broker port 60003, live test cameras that
# it records, RING=SECONDS:MB of them) and the main program, configured to sign in to it.
RING ?=
run: deps
	$(MAKE) build
	RING="$(RING)" scripts/run-pelion $(BUILD_DIR)

# Builds every benchmark program (<name>_bench, see wq_add_bench) and runs each in turn.
bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@set -e; found=""; \
	for b in $(BUILD_DIR)/bench/*_bench $(BUILD_DIR)/bin/*_bench; do \
	  if [ -x "$$b" ]; then found=1; echo "== $$b"; $$b; fi; \
	done; \
	if [ -z "$$found" ]; then echo "bench: no benchmark programs (is libbenchmark-dev installed?)"; exit 1; fi

# The long run of the main program (not part of `make test`, which runs its three-minute form):
# four simulated recorders of sixteen cameras and the real program on a private X server, worked
# for SOAK_MINUTES; one line of figures a minute (memory, the heap's own, threads, files, sockets,
# processes, X windows, live tiles) and a summary of growth per hour after a ten-minute warm-up.
# After the warm-up, SOAK_TOUR_MINUTES (a sixth of the run, 3 to 10, unless set; 0: none) of a
# tour of four patterns.
SOAK_MINUTES ?= 60
soak: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target e2e_tests
	cd $(BUILD_DIR) && SOAK_MINUTES=$(SOAK_MINUTES) tests/e2e_tests --gtest_filter='Soak.*'

# Builds the libFuzzer programs with clang, sanitizers on, and runs each for FUZZ_SECONDS from a
# corpus seeded with the program's own valid inputs and every past finding of it (the files in
# <module>/fuzz/findings/<program>/). Inputs that crash are left in $(FUZZ_DIR)/crashes; the run
# fails when any program found one.
fuzz:
	@missing=""; for p in $(FUZZ_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "fuzz: installing$$missing"; SUDO=""; if [ "$$(id -u)" -ne 0 ]; then SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DWQ_FUZZ=ON -DSANITIZE=address,undefined $(CMAKE_ARGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@failed=""; mkdir -p $(FUZZ_DIR)/crashes; \
	for f in $(FUZZ_DIR)/fuzzers/*; do \
	  name=$$(basename $$f); corpus=$(FUZZ_DIR)/corpus/$$name; mkdir -p $$corpus; \
	  for d in $$(find . -path ./$(FUZZ_DIR) -prune -o -type d -path "*/fuzz/findings/$$name" -print); do \
	    cp $$d/* $$corpus/ 2>/dev/null || true; done; \
	  echo "== $$name: $(FUZZ_SECONDS) s"; \
	  WQ_FUZZ_SEEDS=$$corpus ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) QT_QPA_PLATFORM=offscreen $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $(FUZZ_OPTIONS) \
	    -artifact_prefix=$(FUZZ_DIR)/crashes/$$name- $$corpus 2>$(FUZZ_DIR)/$$name.log \
	    || { failed="$$failed $$name"; tail -40 $(FUZZ_DIR)/$$name.log; }; \
	  grep -E "^stat::number_of_executed_units|^stat::new_units_added" $(FUZZ_DIR)/$$name.log || true; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: findings in$$failed (inputs in $(FUZZ_DIR)/crashes)"; exit 1; fi; \
	echo "fuzz: no findings"

# Draws each common control and dialog off-screen and writes one PNG per picture into
# $(SCREENSHOT_DIR).
SCREENSHOT_DIR ?= $(BUILD_DIR)/screenshots
# The programs that draw them, one a line (in alphabetical order, so that programs added on
# different branches land on different lines).
SCREENSHOT_PROGRAMS := \
  controls_screenshots \
  daskel_screenshots \
  fenwick_screenshots \
  layer_screenshots \
  lumoplayer_screenshots \
  nimbra_screenshots \
  pattern_screenshots \
  pelion_alarm_screenshots \
  pelion_alarm_wizard_screenshots \
  pelion_autofind_screenshots \
  pelion_camera_dialog_screenshots \
  pelion_camera_page_b_screenshots \
  pelion_camera_page_screenshots \
  pelion_common_screenshots \
  pelion_event_screenshots \
  pelion_manual_add_screenshots \
  pelion_map_screenshots \
  pelion_motion_screenshots \
  pelion_object_search_screenshots \
  pelion_overview_page_screenshots \
  pelion_panoramic_screenshots \
  pelion_recorder_pages_screenshots \
  pelion_schedule_storage_screenshots \
  pelion_screenshots \
  pelion_settings_screenshots \
  pelion_shell_screenshots \
  pelion_spooler_screenshots \
  pelion_video_pages_b_screenshots \
  pelion_video_pages_c_screenshots \
  pelion_video_pages_d_screenshots \
  pelion_video_pages_e_screenshots \
  pelion_video_pages_l_screenshots \
  pelion_video_pages_q_screenshots \
  pelion_video_pages_v_screenshots \
  pelion_video_pages_screenshots \
  pelion_viewer_screenshots \
  toolkit_screenshots
.PHONY: screenshots
screenshots: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target pictures $(foreach p,$(SCREENSHOT_PROGRAMS),--target $(p))
	set -e; for p in $(SCREENSHOT_PROGRAMS); do QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/$$p $(SCREENSHOT_DIR); done
