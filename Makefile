# Entry points. `make run` sets up and runs the program; `make test` sets up,
# builds with AddressSanitizer and UndefinedBehaviorSanitizer (at -Og, the
# console stand-in at -O1, unity batches, the GoogleTest header and each
# library's common headers precompiled) and runs every test: each test
# program runs whole or in a few shards, never one process per case.
JOBS ?= $(shell nproc)
BUILD_DEBUG := build/debug-asan
BUILD_RELEASE := build/release

.PHONY: help setup run play video readme-images test bench tsan fuzz clean

# The targets, from the "## " line above each.
help:
	@sed -n 's/^## \([a-z-]*\): /  make \1\t/p' $(MAKEFILE_LIST) | expand -t 20

## setup: installs the missing build packages (apt-get) and nothing more
setup:
	@./scripts/setup.sh

# The demo data tool writes the demo level into build/demo-data, then the
# program loads it and runs frames on it: the logo screen first, skipped by
# the scripted controller once both logos have shown, then the level, where
# Home opens and closes the home-button menu. build/nand stands for the
# console's storage (the menu stages its files there); build/run.wav holds
# what the audio stand-in mixed.
# ARGS adds options to the program's command line (zok --help lists them),
# e.g. make run ARGS='--frame-every 30 --language 3'.
DEMO_DATA := build/demo-data
ARGS ?=

## run: writes the demo data and runs the program on it, frames to build/frames, sound to build/run.wav (ARGS='...' adds options)
run: setup
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOK_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target zok demo_data
	./$(BUILD_RELEASE)/tools/demo_data --replace $(DEMO_DATA)
	rm -rf build/nand && mkdir -p build/nand
	./$(BUILD_RELEASE)/zok --data $(DEMO_DATA) --nand build/nand --pads $(DEMO_DATA)/demo_pads.txt \
		--frames-out build/frames --audio-out build/run.wav fastexit=0 $(ARGS)

# The game in a window (docs/play.md has the keys): the demo data written
# as for make run, then the program from the title screen on the real clock,
# its sound on the sound device, remote 0 on the keyboard and remotes 1-3 on
# gamepads; build/nand-play keeps its saves from one play to the next. ARGS
# takes the program's options as make run's does, and the demo's sections
# (demo_data's options): make play ARGS='--bestiary'. Without a display it
# stops before anything else, saying so.
## play: writes the demo data and plays the game in a window from the title screen (keys: docs/play.md; ARGS='...' as make run, and the demo's sections)
play:
	@./scripts/play.sh --check-display
	@./scripts/setup.sh
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOK_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS) --target zok demo_data
	./scripts/play.sh $(BUILD_RELEASE) $(DEMO_DATA) $(ARGS)

# make run's road as a film: its frames (60 a second) and its WAV joined by
# ffmpeg (installed by this target only) into build/run.mp4, at 16:9.
## video: runs make run's road and joins its frames and its sound into build/run.mp4 (ffmpeg)
video:
	@./scripts/setup.sh --video
	$(MAKE) --no-print-directory run JOBS=$(JOBS) ARGS='$(ARGS)'
	ffmpeg -y -loglevel error -framerate 60 -i build/frames/frame_%06d.png -i build/run.wav \
		-vf scale=960:540:flags=bicubic,setsar=1 -c:v libx264 -pix_fmt yuv420p -crf 20 -c:a aac -b:a 128k \
		-shortest build/run.mp4
	@echo "build/run.mp4: $$(ls build/frames | wc -l) frames at 60 a second with build/run.wav"

# While CTest runs, the ThreadSanitizer step's build (the programs of
# TEST_TSAN) goes on beside it at the idle priority (SCHED_IDLE, or nice 19
# without chrt), in the time the tests leave a core idle; its log is
# build/tsan/ahead.log. setsid gives that build a session of its own, and
# with the kernel's autogroups (sched_autogroup_enabled) a session is
# scheduled as one group beside the others: an idle-priority build alone in
# its group took an even share of the cores from CTest. The group's nice
# value is set to 19 (/proc/self/autogroup) so that the tests keep the
# cores. When CTest has passed, the build goes on at the normal priority
# (its group back to nice 0, each of its processes to SCHED_OTHER: a compile
# stopped half-way would be made again), and the step after CTest finds
# what it built; where that is not allowed (an unprivileged user may not
# lower a nice value) or without chrt and pgrep, the build is stopped (on a
# busy machine an idle-priority build may hardly move) and the step after
# CTest goes on from what it built, at the normal priority, showing an error
# where it is made.
IDLE_PRIORITY := $(shell command -v chrt >/dev/null 2>&1 && echo chrt --idle 0 || echo nice -n 19)
## test: builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test (JOBS=N)
test: setup
	cmake -S . -B $(BUILD_DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOK_SANITIZE=ON -DZOK_UNITY=ON -DZOK_TEST_PCH=ON \
		-DZOK_LIBRARY_PCH=ON
	cmake --build $(BUILD_DEBUG) -j $(JOBS)
	@$(if $(strip $(TEST_TSAN)),echo "The ThreadSanitizer step builds beside CTest (build/tsan/ahead.log)"; \
		mkdir -p build/tsan; setsid $(IDLE_PRIORITY) sh -c '{ echo 19 > /proc/self/autogroup; } 2>/dev/null; $(TSAN_CONFIGURE) && \
		cmake --build build/tsan -j $(JOBS) --target $(TEST_TSAN)' > build/tsan/ahead.log 2>&1 & ahead=$$!; \
		trap 'kill -TERM -'$$ahead' 2>/dev/null' INT TERM;) \
		cd $(BUILD_DEBUG) && ctest --output-on-failure -j $(JOBS); rc=$$?; \
		$(if $(strip $(TEST_TSAN)),if [ $$rc -eq 0 ] && command -v chrt >/dev/null && command -v pgrep >/dev/null && \
			{ echo 0 > /proc/$$ahead/autogroup; } 2>/dev/null; then \
			for p in $$(pgrep -s $$ahead); do chrt --other -a -p 0 $$p 2>/dev/null; done; \
			echo "CTest is over: the ThreadSanitizer build beside it goes on at the normal priority"; \
		else kill -TERM -$$ahead 2>/dev/null; fi; wait $$ahead;) exit $$rc
	$(if $(strip $(TEST_TSAN)),$(MAKE) tsan TSAN_TESTS='$(TEST_TSAN)' JOBS=$(JOBS))

# The README's four pictures: make run's road again, its stdout kept in
# build/run.log, then four of the frames it wrote, at half size, into docs/images.
## readme-images: runs make run's road and writes four of its frames, at half size, into docs/images (the README's pictures)
readme-images:
	mkdir -p build && $(MAKE) --no-print-directory run JOBS=$(JOBS) ARGS='--frame-line every' > build/run.log || (tail -20 build/run.log; exit 1)
	python3 scripts/readme_images.py build/run.log build/frames docs/images

# Each benchmark program also writes its results as JSON into BENCH_JSON
# (one file a program, the folder emptied first) with machine.txt, the
# machine and its load; scripts/bench_table.py turns one run's files into
# bench/README.md.
BENCH_JSON ?= build/bench/json
## bench: builds the benchmarks in Release and runs them, JSON results to BENCH_JSON (build/bench/json)
bench: setup
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOK_TESTS=OFF -DZOK_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	rm -rf $(BENCH_JSON) && mkdir -p $(BENCH_JSON)
	@{ echo "Machine: $$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $$(nproc) CPUs," \
		"$$(free -g | awk '/^Mem:/ {print $$2}') GiB, $$(uname -sr), $$(g++ --version | head -1)."; \
		echo "Load average at the start: $$(cut -d' ' -f1-3 /proc/loadavg)."; } > $(BENCH_JSON)/machine.txt
	for b in build/bench/bench/bench_*; do \
		$$b --benchmark_out=$(BENCH_JSON)/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@echo "Load average at the end: $$(cut -d' ' -f1-3 /proc/loadavg)." >> $(BENCH_JSON)/machine.txt

# ThreadSanitizer: unity batches, the GoogleTest header and the libraries'
# common headers precompiled and line tables only, as cheap to build as it
# gets. TSAN_TESTS names test programs to build and run instead of all of
# them. `make test` ends with the programs in TEST_TSAN (the console
# stand-in's threads, alarms, retraces and disc reads, and the program's own
# start-up and teardown in app_tests, where the engine's threads meet the
# memory manager); TEST_TSAN= skips that step.
TSAN_TESTS ?=
TSAN_CONFIGURE := cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOK_TSAN=ON -DZOK_UNITY=ON \
	-DZOK_TEST_PCH=ON -DZOK_LIBRARY_PCH=ON -DZOK_SANITIZE_DEBUG_INFO=-g1
TEST_TSAN ?= sdk_tests app_tests
empty :=
space := $(empty) $(empty)
## tsan: builds with ThreadSanitizer in build/tsan and runs every test (TSAN_TESTS='sdk_tests ...': only those)
tsan: setup
	$(TSAN_CONFIGURE)
	cmake --build build/tsan -j $(JOBS) $(if $(TSAN_TESTS),--target $(TSAN_TESTS))
	cd build/tsan && ctest --output-on-failure -j $(JOBS) $(if $(TSAN_TESTS),-R '^($(subst $(space),|,$(strip $(TSAN_TESTS))))')

# Fuzzing: builds the libFuzzer targets with clang in build/fuzz and runs each
# for FUZZ_SECONDS on its corpus (FUZZ_PARALLEL targets at a time).
FUZZ_SECONDS ?= 300
FUZZ_PARALLEL ?= 1
## fuzz: builds the fuzz targets with clang and runs each for FUZZ_SECONDS (FUZZ_PARALLEL at a time)
fuzz:
	@./scripts/setup.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOK_TESTS=OFF -DZOK_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target zok_fuzz_all
	./fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

## clean: removes build/
clean:
	rm -rf build
