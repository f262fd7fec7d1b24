#!/usr/bin/env python3
"""`make online`: starts the local peers, then the game with their config; stops the peers when the
game ends. Extra arguments after `--` go to the game."""
import argparse
import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("game_args", nargs="*")
    args = ap.parse_args()
    config = os.path.abspath(os.path.join(args.build, "online", "peers.json"))
    if os.path.exists(config):
        os.remove(config)
    peers = subprocess.Popen([sys.executable, os.path.join(HERE, "start_peers.py"), "--config",
                              config])
    try:
        while not os.path.exists(config):
            if peers.poll() is not None:
                print("the online peers did not start", file=sys.stderr)
                return 1
            time.sleep(0.2)
        data = os.path.abspath(os.path.join(args.build, "online", "data"))
        return subprocess.call([os.path.join(args.build, "lanerush"), "--config", config,
                                "--data-dir", data] + args.game_args)
    finally:
        if peers.poll() is None:
            peers.send_signal(signal.SIGTERM)
            peers.wait()


if __name__ == "__main__":
    sys.exit(main())
