#!/usr/bin/env python3
"""The board server attacked as the open internet would, on loopback only.

Starts hoverboard-boards on 127.0.0.1 and a free port with its boards in a temporary
folder, then runs each attack of the table for a few seconds while a healthy client
(the game's board read, a new connection each time) asks every 20 ms. For each attack:
the healthy client's p99, the server's resident memory above its idle figure, and what
the attack itself got back. Fails when a healthy request takes 100 ms or more at p99,
when memory grows by 64 MB or more, or when an attack gets an answer it must not.

Attackers connect from other loopback addresses (127.0.x.y) than the healthy client
(127.0.0.1), as clients on the internet come from many: the per-address cap then
holds each of them, not the healthy one. Every attack is bounded in connections, bytes
and time; the whole table takes about half a minute.

    attack.py SERVER_PROGRAM BOARDS_TOML [--report-only] [--seconds N]
"""

import argparse
import gzip
import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

HEALTHY_P99_MS = 100.0
MEMORY_GROWTH_MB = 64.0
BOARD = "board-lab-hard-wins"

# Short deadlines so the table runs in seconds; the shipped ones are a few seconds too.
TEST_CONNECTIONS = """
[connections]
total = 4096
per_address = 32
idle_seconds = 2
header_seconds = 2
body_seconds = 2
memory_bytes = 16384
shutdown_seconds = 5
"""


def config_for_test(shipped, folder):
    text = open(shipped).read()
    start = text.index("[connections]")
    end = text.index("[limits]")
    text = text[:start] + TEST_CONNECTIONS.strip() + "\n\n" + text[end:]
    # The healthy client reads far more often than a player: not its limit under test.
    lines = []
    for line in text.splitlines():
        if line.startswith("reads_per_minute"):
            line = "reads_per_minute = 1000000"
        elif line.startswith("read_burst"):
            line = "read_burst = 100000"
        lines.append(line)
    path = os.path.join(folder, "attack.toml")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    return path


class Server:
    def __init__(self, program, config, folder):
        self.ready = os.path.join(folder, "port")
        self.log = open(os.path.join(folder, "server.log"), "w")
        self.process = subprocess.Popen(
            [program, "--data", folder, "--config", config, "--listen", "127.0.0.1",
             "--port", "0", "--ready-file", self.ready, "--quiet"],
            stdout=self.log, stderr=self.log)
        until = time.time() + 15
        while not os.path.exists(self.ready):
            if self.process.poll() is not None or time.time() > until:
                raise SystemExit("attack: the server did not start")
            time.sleep(0.02)
        time.sleep(0.05)
        self.port = int(open(self.ready).read())

    def resident_mb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


def connect(port, source="127.0.0.1", timeout=2.0):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.settimeout(timeout)
    sock.bind((source, 0))
    sock.connect(("127.0.0.1", port))
    return sock


def status_of(answer):
    try:
        return int(answer.split(b" ", 2)[1])
    except (IndexError, ValueError):
        return 0


def exchange(port, request, source="127.0.0.1", timeout=3.0):
    """Sends a whole request and reads until the server closes; returns the status."""
    sock = connect(port, source, timeout)
    try:
        sock.sendall(request)
        answer = b""
        while True:
            piece = sock.recv(65536)
            if not piece:
                break
            answer += piece
            if b"\r\n\r\n" in answer and b"Connection: close" not in request:
                break
        return status_of(answer)
    except OSError:
        return 0
    finally:
        sock.close()


def closed_by_server(sock):
    """Whether the server closed or cut the connection (without waiting)."""
    sock.setblocking(False)
    try:
        return sock.recv(65536) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True
    finally:
        sock.setblocking(True)


def source(group, index):
    return f"127.0.{group}.{index % 250 + 2}"


class Attack(threading.Thread):
    """One kind of attack until stopped; counts what it got back by status."""

    def __init__(self, port, stop):
        super().__init__(daemon=True)
        self.port = port
        self.stop = stop
        self.answers = {}
        self.lock = threading.Lock()

    def got(self, status):
        with self.lock:
            self.answers[status] = self.answers.get(status, 0) + 1

    def open_many(self, count, group, per_source=25):
        sockets = []
        for i in range(count):
            if self.stop.is_set():
                break
            try:
                sockets.append(connect(self.port, source(group, i // per_source), 1.0))
            except OSError:
                self.got("refused")
        return sockets


class SlowHeaders(Attack):
    name = "slow headers (200 connections, a byte a second)"

    def run(self):
        sockets = self.open_many(200, 10)
        header = b"GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"a" * 4000
        at = 0
        while not self.stop.wait(1.0) and sockets:
            for sock in list(sockets):
                try:
                    if closed_by_server(sock):
                        raise OSError
                    sock.send(header[at:at + 1])
                except OSError:
                    self.got("cut")
                    sockets.remove(sock)
            at += 1
        for sock in sockets:
            sock.close()


class SlowBodies(Attack):
    name = "slow bodies (200 connections, a byte a second)"

    def run(self):
        sockets = self.open_many(200, 11)
        for sock in sockets:
            try:
                sock.sendall(b"POST /v1/players HTTP/1.1\r\nHost: x\r\n"
                             b"Content-Type: application/json\r\nContent-Length: 400\r\n\r\n{")
            except OSError:
                self.got("cut")
        while not self.stop.wait(1.0) and sockets:
            for sock in list(sockets):
                try:
                    if closed_by_server(sock):
                        raise OSError
                    sock.send(b" ")
                except OSError:
                    self.got("cut")
                    sockets.remove(sock)
        for sock in sockets:
            sock.close()


class IdleConnections(Attack):
    name = "1,000 idle connections, opened again when closed"

    def run(self):
        sockets = self.open_many(1000, 12)
        self.got("opened %d" % len(sockets))
        while not self.stop.wait(0.5):
            for i, sock in enumerate(sockets):
                sock.setblocking(False)
                try:
                    if sock.recv(1) == b"":
                        raise OSError
                except BlockingIOError:
                    continue
                except OSError:
                    self.got("cut")
                    sock.close()
                    try:
                        sockets[i] = connect(self.port, source(12, i // 25), 1.0)
                    except OSError:
                        self.got("refused")
        for sock in sockets:
            sock.close()


class OneAddressFlood(Attack):
    name = "one address opening 200 connections (per-address cap)"

    def run(self):
        sockets = self.open_many(200, 13, per_source=1000)
        # Past the cap the server closes at once: see which ones it kept.
        time.sleep(0.3)
        kept = 0
        for sock in sockets:
            sock.setblocking(False)
            try:
                if sock.recv(1) == b"":
                    continue
            except BlockingIOError:
                kept += 1
            except OSError:
                continue
        self.got("kept %d" % kept)
        self.kept = kept
        self.stop.wait()
        for sock in sockets:
            sock.close()


class KeepAliveHolders(Attack):
    name = "keep-alive holders (64 connections, a request every 0.8 s)"

    def run(self):
        sockets = self.open_many(64, 14, per_source=16)
        while not self.stop.wait(0.8):
            for i, sock in enumerate(sockets):
                try:
                    sock.settimeout(1.0)
                    sock.sendall(b"GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n")
                    self.got(status_of(sock.recv(4096)))
                except OSError:
                    self.got("cut")
                    sock.close()
                    try:
                        sockets[i] = connect(self.port, source(14, i // 16), 1.0)
                    except OSError:
                        self.got("refused")
        for sock in sockets:
            sock.close()


class ChunkedOverLimit(Attack):
    name = "chunked bodies over the limit (8 at once, up to 64 MB each)"

    def run(self):
        chunk = b"10000\r\n" + b"a" * 0x10000 + b"\r\n"
        index = 0
        while not self.stop.is_set():
            threads = [threading.Thread(target=self.one, args=(index + i, chunk))
                       for i in range(8)]
            index += 8
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()

    def one(self, index, chunk):
        try:
            sock = connect(self.port, source(15, index), 2.0)
            sock.sendall(b"POST /v1/players HTTP/1.1\r\nHost: x\r\n"
                         b"Transfer-Encoding: chunked\r\n\r\n")
            sent = 0
            while sent < 64 << 20 and not self.stop.is_set():
                sock.sendall(chunk)
                sent += len(chunk)
            if sent >= 64 << 20:
                self.got("sent 64 MB")  # the server took it all: a fault
        except OSError:
            self.got("cut")
        try:
            sock.close()
        except (OSError, UnboundLocalError):
            pass


class Compressed(Attack):
    name = "compressed bodies (4 MB inflating from a few KB, plain and chunked)"

    def run(self):
        bomb = gzip.compress(b'{"name":"' + b"a" * (4 << 20) + b'"}')
        plain = (b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\n"
                 b"Content-Length: %d\r\nConnection: close\r\n\r\n" % len(bomb)) + bomb
        chunked = (b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\n"
                   b"Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                   + b"%x\r\n" % len(bomb) + bomb + b"\r\n0\r\n\r\n")
        index = 0
        while not self.stop.is_set():
            for request in (plain, chunked):
                self.got(exchange(self.port, request, source(16, index)))
                index += 1
            self.stop.wait(0.02)


AMBIGUOUS = [
    b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 14\r\nContent-Length: 2\r\n"
    b"Connection: close\r\n\r\n{\"name\":\"Ann\"}",
    b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
    b"Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n0\r\n\r\n",
    b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 14\r\nTransfer-Encoding:\r\n"
    b" chunked\r\nConnection: close\r\n\r\n{\"name\":\"Ann\"}",
    b"POST /v1/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
    b"Transfer-Encoding: identity\r\nConnection: close\r\n\r\n0\r\n\r\n",
]


class AmbiguousFraming(Attack):
    name = "ambiguous framings (two lengths, length with chunked, folded, two codings)"

    def run(self):
        index = 0
        while not self.stop.is_set():
            for request in AMBIGUOUS:
                self.got(exchange(self.port, request, source(17, index)))
                index += 1
            self.stop.wait(0.02)


INVISIBLE_NAMES = ["\\u200e", "\\u2060\\u2060", "\\u3164", "\\udb40\\udc41\\udb40\\udc7f",
                   "\\u200b \\u00a0", "\\u0301"]


class InvisibleNames(Attack):
    name = "invisible names (marks, joiners, fillers, tags)"

    def run(self):
        index = 0
        while not self.stop.is_set():
            for name in INVISIBLE_NAMES:
                body = ('{"name":"%s"}' % name).encode()
                request = (b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: %d\r\n"
                           b"Connection: close\r\n\r\n" % len(body)) + body
                self.got(exchange(self.port, request, source(18, index // 20)))
                index += 1
            self.stop.wait(0.02)


def healthy_client(port, player, stop, timings, failures):
    request = (f"GET /v1/boards/{BOARD}?top=3&around=1&player={player} HTTP/1.1\r\n"
               "Host: 127.0.0.1\r\nConnection: close\r\n\r\n").encode()
    while not stop.is_set():
        began = time.perf_counter()
        status = exchange(port, request, timeout=5.0)
        elapsed = (time.perf_counter() - began) * 1000.0
        if status == 200:
            timings.append(elapsed)
        else:
            failures.append(status)
            timings.append(5000.0)
        stop.wait(0.02)


def p99(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * 0.99))] if ordered else 0.0


def register(port):
    body = b'{"name":"Healthy"}'
    sock = connect(port)
    sock.sendall(b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: %d\r\n"
                 b"Connection: close\r\n\r\n" % len(body) + body)
    answer = b""
    while True:
        piece = sock.recv(65536)
        if not piece:
            break
        answer += piece
    sock.close()
    text = answer.split(b"\r\n\r\n", 1)[1].decode()
    return text.split('"player":"')[1].split('"')[0]


# What each attack may get back (any status not listed is a fault).
ALLOWED = {
    SlowHeaders: {"cut"},
    SlowBodies: {"cut"},
    IdleConnections: None,
    OneAddressFlood: None,
    KeepAliveHolders: {200, "cut", "refused"},
    ChunkedOverLimit: {"cut"},
    Compressed: {415, 0},
    AmbiguousFraming: {400, 0},
    InvisibleNames: {422, 429, 0},
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("config")
    parser.add_argument("--report-only", action="store_true",
                        help="print the figures; fail on nothing (to measure another server)")
    parser.add_argument("--seconds", type=float, default=3.5, help="each attack's length")
    arguments = parser.parse_args()

    # A thousand and more sockets of our own: as many descriptors as the system allows.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft < 4096 and hard > soft:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))

    folder = tempfile.mkdtemp(prefix="boards-attack.")
    server = None
    faults = []
    try:
        server = Server(arguments.program, config_for_test(arguments.config, folder), folder)
        player = register(server.port)
        time.sleep(0.3)
        idle = server.resident_mb()
        print(f"attack: server on 127.0.0.1:{server.port}, idle resident {idle:.1f} MB, "
              f"load {os.getloadavg()[0]:.1f}")
        print(f"{'attack':<76} {'p99 ms':>7} {'max ms':>7} {'+MB':>6}  attack got")
        for kind in ALLOWED:
            stop = threading.Event()
            attack = kind(server.port, stop)
            attack.start()
            time.sleep(0.5)  # let it take hold
            timings, failures = [], []
            healthy = threading.Thread(target=healthy_client,
                                       args=(server.port, player, stop, timings, failures))
            healthy.start()
            peak = server.resident_mb()
            until = time.time() + arguments.seconds
            while time.time() < until:
                peak = max(peak, server.resident_mb())
                time.sleep(0.05)
            stop.set()
            healthy.join()
            attack.join(timeout=10)
            slowest = p99(timings)
            grown = peak - idle
            print(f"{kind.name:<76} {slowest:7.1f} {max(timings or [0]):7.1f} {grown:6.1f}  "
                  f"{dict(sorted(attack.answers.items(), key=str))}")
            if slowest >= HEALTHY_P99_MS:
                faults.append(f"{kind.name}: healthy p99 {slowest:.1f} ms")
            if failures:
                faults.append(f"{kind.name}: healthy requests failed: {failures[:5]}")
            if grown >= MEMORY_GROWTH_MB:
                faults.append(f"{kind.name}: resident memory grew {grown:.1f} MB")
            allowed = ALLOWED[kind]
            if allowed is not None:
                wrong = [status for status in attack.answers if status not in allowed]
                if wrong:
                    faults.append(f"{kind.name}: the attack got {wrong}")
            if kind in (SlowHeaders, SlowBodies) and "cut" not in attack.answers:
                faults.append(f"{kind.name}: no connection was cut at its deadline")
            if kind is OneAddressFlood and getattr(attack, "kept", 0) > 40:
                faults.append(f"{kind.name}: {attack.kept} connections kept from one address")
            time.sleep(0.5)  # what the attack left closes
        if server.process.poll() is not None:
            faults.append("the server died")
    finally:
        if server is not None:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)
    for fault in faults:
        print("attack: FAULT " + fault)
    if faults and not arguments.report_only:
        return 1
    print("attack: every attack held" if not faults else "attack: report only")
    return 0


if __name__ == "__main__":
    sys.exit(main())
