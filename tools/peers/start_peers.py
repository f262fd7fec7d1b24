#!/usr/bin/env python3
"""Starts the local online peers on free loopback ports and writes a game config for them.

  python3 tools/peers/start_peers.py --config build/online/peers.json [--install]

Peers: the authentication emulator (firebase-tools, `emulators:start --only auth`) with a
temporary working folder and HOME, and the realtime-database REST server (firebase-server, bound
to 127.0.0.1). When both answer, the config is written (atomically) with the settings the game
reads: online.apiKey, online.databaseUrl, online.emulatorHost and the peers' ports. The script then
stays in the foreground until it gets SIGTERM / SIGINT, stops both peers (their whole process
groups) and removes its temporary folder. If a peer does not come up it exits 1 with the reason.
"""
import argparse
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = "demo-lanerush"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def install():
    if os.path.isdir(os.path.join(HERE, "node_modules", "firebase-tools")):
        return
    subprocess.run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund"], cwd=HERE,
                   check=True)


def answers(url):
    try:
        with urllib.request.urlopen(url, timeout=1) as r:
            return r.status < 500
    except Exception as e:  # refused, not yet listening, or an HTTP error page
        return getattr(e, "code", 500) < 500


def start(cmd, cwd, env, log):
    return subprocess.Popen(cmd, cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL, start_new_session=True)


def stop(procs):
    for p in procs:
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    deadline = time.time() + 10
    for p in procs:
        try:
            p.wait(timeout=max(0.1, deadline - time.time()))
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--config", required=True, help="where to write the game config")
    ap.add_argument("--install", action="store_true", help="npm ci first when needed")
    ap.add_argument("--timeout", type=float, default=90)
    args = ap.parse_args()
    if args.install:
        install()
    bin_dir = os.path.join(HERE, "node_modules", ".bin")
    if not os.path.exists(os.path.join(bin_dir, "firebase")):
        print("peers are not installed: run with --install (npm ci --ignore-scripts)",
              file=sys.stderr)
        return 1

    work = tempfile.mkdtemp(prefix="lanerush-peers-")
    auth_port, hub_port, log_port, db_port = (free_port() for _ in range(4))
    with open(os.path.join(work, "firebase.json"), "w") as f:
        json.dump({"emulators": {
            "auth": {"host": "127.0.0.1", "port": auth_port},
            "hub": {"host": "127.0.0.1", "port": hub_port},
            "logging": {"host": "127.0.0.1", "port": log_port},
            "ui": {"enabled": False}}}, f)
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, ".config"),
               NO_UPDATE_NOTIFIER="1", FIREBASE_CLI_EXPERIMENTS="", CI="true")
    log = open(os.path.join(work, "peers.log"), "w")
    procs = [
        start([os.path.join(bin_dir, "firebase"), "emulators:start", "--only", "auth",
               "--project", PROJECT], work, env, log),
        start([os.path.join(bin_dir, "firebase-server"), "-p", str(db_port), "-a", "127.0.0.1",
               "-e"], work, env, log),
    ]
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(1))
    signal.signal(signal.SIGINT, lambda *_: stopping.append(1))
    try:
        auth_url = "http://127.0.0.1:%d/" % auth_port
        db_url = "http://127.0.0.1:%d/.json" % db_port
        deadline = time.time() + args.timeout
        while not (answers(auth_url) and answers(db_url)):
            if stopping or time.time() > deadline or any(p.poll() is not None for p in procs):
                log.flush()
                with open(os.path.join(work, "peers.log")) as f:
                    sys.stderr.write(f.read()[-4000:])
                print("the online peers did not start", file=sys.stderr)
                return 1
            time.sleep(0.2)
        config = {
            "online.apiKey": "demo-key",
            "online.databaseUrl": "http://127.0.0.1:%d/" % db_port,
            "online.emulatorHost": "127.0.0.1:%d" % auth_port,
            "online.projectId": PROJECT,
            "peers.authPort": auth_port,
            "peers.databasePort": db_port,
        }
        tmp = args.config + ".tmp"
        os.makedirs(os.path.dirname(os.path.abspath(args.config)), exist_ok=True)
        with open(tmp, "w") as f:
            json.dump(config, f, indent=2)
        os.replace(tmp, args.config)
        print("peers ready: auth 127.0.0.1:%d, database 127.0.0.1:%d" % (auth_port, db_port),
              flush=True)
        while not stopping and all(p.poll() is None for p in procs):
            time.sleep(0.2)
        return 0 if stopping else 1
    finally:
        stop(procs)
        log.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
