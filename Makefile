# Lane Rush — the two commands of a fresh machine:
#   make run    installs what is missing, builds, and runs the game (a headless demo without a display)
#   make test   installs what is missing, builds, and runs the whole test suite
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the build, the game and the tests need.
PACKAGES := cmake ninja-build g++ pkg-config \
	libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev libopenal1 \
	libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev libssl-dev libstb-dev libcpp-httplib-dev \
	libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core \
	libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev \
	xvfb xauth libgl1-mesa-dri python3

.PHONY: run test build deps configure clean peers online

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "These Debian packages are missing. Install them, then run make again:"; \
	    echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD_DIR)/lanerush; \
	else \
	  echo "No display: running the headless demo (autoplay, one minute of game time)."; \
	  ./$(BUILD_DIR)/lanerush --headless --autoplay --scene Game_Single_New --frames 3600 --seed 1 \
	    --data-dir $(BUILD_DIR)/demo-data --report $(BUILD_DIR)/demo-report.json; \
	fi

# The local online peers (authentication emulator, realtime-database server) that the online tests
# start: npm packages pinned in tools/peers/package-lock.json. Node and npm come from Debian when
# the machine has none.
peers:
	@if ! command -v npm >/dev/null 2>&1; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm; \
	  else echo "Node and npm are missing: sudo apt-get install -y nodejs npm"; exit 1; fi; \
	fi
	@cd tools/peers && if [ ! -d node_modules/firebase-tools ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then \
	  npm ci --ignore-scripts --no-audit --no-fund; fi

# Starts the peers on free local ports and the game against them, to try every online feature.
online: build peers
	@python3 tools/peers/run_online.py --build $(BUILD_DIR)

# Screenshot tests need an X server: without a display the suite runs inside xvfb-run.
test: build peers
	@cd $(BUILD_DIR) && if [ -n "$$DISPLAY" ]; then \
	  ctest --output-on-failure -j $(JOBS); \
	else \
	  xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(JOBS); \
	fi

clean:
	rm -rf $(BUILD_DIR)
