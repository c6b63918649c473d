#!/usr/bin/env python3
"""Two board servers on one PostgreSQL behind a real nginx with TLS, all on loopback.

Run by tests/boards/with-postgres (HOVERBOARD_TEST_POSTGRES names the cluster). Makes a
certificate authority and a certificate for 127.0.0.1 with openssl for the run, starts two
hoverboard-boards on free ports with the service's boards.toml, and an unprivileged nginx
in a temporary prefix with the shipped site (packaging/boards/nginx/hoverboard-boards.conf)
pointed at them. Then through nginx over TLS: the bad-request table, registration, a
signed post and its replay, the servers sharing the boards, and, when given, a program
run with HOVERBOARD_TEST_BOARDS_SERVER and HOVERBOARD_TEST_BOARDS_CA set (the game's own
end-to-end board test).

    proxy.py SERVER_PROGRAM SITE_CONF SERVICE_BOARDS_TOML [--servers N] [--bench] [-- COMMAND ...]

With --bench the table is left out and every rate and connection limit of nginx and the
servers is lifted (one loopback address stands for many players): COMMAND measures the
path through nginx with TLS, not the limits (bench/boards/run.sh).
"""

import hashlib
import hmac
import http.client
import json
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time

BOARD = "board-lab-hard-wins"


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def run(arguments, folder):
    subprocess.run(arguments, cwd=folder, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificates(folder):
    """A CA of the run's own and a certificate it signed for 127.0.0.1 and localhost."""
    run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
         "-subj", "/CN=Hover Rider test CA", "-keyout", "ca.key", "-out", "ca.pem",
         "-addext", "basicConstraints=critical,CA:TRUE",
         "-addext", "keyUsage=critical,keyCertSign,cRLSign"], folder)
    run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
         "-keyout", "server.key", "-out", "server.csr"], folder)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                  "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    run(["openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-days", "1", "-extfile", "server.ext", "-out", "server.pem"],
        folder)
    return os.path.join(folder, "ca.pem")


class BoardServer:
    def __init__(self, program, database, config, folder, index):
        self.ready = os.path.join(folder, f"server{index}.port")
        self.log = open(os.path.join(folder, f"server{index}.log"), "w")
        self.process = subprocess.Popen(
            [program, "--database", database, "--config", config, "--listen", "127.0.0.1",
             "--port", "0", "--ready-file", self.ready],
            stdout=self.log, stderr=self.log)
        until = time.time() + 20
        while not os.path.exists(self.ready):
            if self.process.poll() is not None or time.time() > until:
                raise SystemExit(f"proxy: board server {index} did not start")
            time.sleep(0.02)
        time.sleep(0.05)
        self.port = int(open(self.ready).read())

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


def site_for_test(site, folder, port, servers, bench):
    """The shipped site with the run's address, certificate and servers; rates raised so
    the table's requests from one address are not what is limited (removed for a bench)."""
    text = open(site).read()
    text = re.sub(r"\n\s*listen \[::\]:443 ssl;", "", text)
    text = text.replace("listen 443 ssl;", f"listen 127.0.0.1:{port} ssl;")
    text = text.replace("/etc/ssl/certs/hoverboard-boards.pem", os.path.join(folder, "server.pem"))
    text = text.replace("/etc/ssl/private/hoverboard-boards.key",
                        os.path.join(folder, "server.key"))
    lines = "\n".join(f"    server 127.0.0.1:{server.port} max_fails=2 fail_timeout=5s;"
                      for server in servers)
    text = re.sub(r"(upstream hoverboard_boards \{\n)(.*?\n)(    keepalive)",
                  lambda match: match.group(1) + "    # the run's servers\n" + lines + "\n"
                  + match.group(3), text, flags=re.S)
    text = re.sub(r"rate=\d+r/s", "rate=1000r/s", text)
    text = text.replace("limit_conn boards_connections 16;", "limit_conn boards_connections 64;")
    if bench:
        text = re.sub(r"\n\s*limit_(req|conn) [^\n]*;", "", text)
    return text


def config_for_bench(config, folder):
    text = open(config).read()
    for key in ("posts_per_minute", "post_burst", "registrations_per_minute",
                "reads_per_minute", "read_burst"):
        text = re.sub(rf"(?m)^{key} = [0-9.]+", f"{key} = 1000000000", text)
    return plain_scores_taken(text, folder, "bench.toml")


def config_for_test(config, folder):
    return plain_scores_taken(open(config).read(), folder, "test.toml")


def plain_scores_taken(text, folder, name):
    """The table and the game copies here post plain scores: the servers take them, as
    the tests of the post path do (the service itself ranks checked runs only)."""
    text = re.sub(r"(?m)^plain_scores = false", "plain_scores = true", text)
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write(text)
    return path


class Nginx:
    def __init__(self, site, folder, servers, bench):
        prefix = os.path.join(folder, "nginx")
        os.makedirs(os.path.join(prefix, "logs"), exist_ok=True)
        for attempt in range(5):
            self.port = free_port()
            with open(os.path.join(prefix, "site.conf"), "w") as out:
                out.write(site_for_test(site, folder, self.port, servers, bench))
            user = "user root root;\n" if os.geteuid() == 0 else ""
            temporary = "\n".join(
                f"    {kind}_temp_path {prefix}/{kind}_temp;"
                for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
            with open(os.path.join(prefix, "nginx.conf"), "w") as out:
                # A bench gives nginx 4 workers: one does about 500 TLS handshakes a second.
                workers = 4 if bench else 1
                out.write(f"""{user}worker_processes {workers};
daemon off;
pid {prefix}/nginx.pid;
error_log {prefix}/logs/error.log warn;
events {{ worker_connections 2048; }}
http {{
    access_log {prefix}/logs/access.log;
{temporary}
    include {prefix}/site.conf;
}}
""")
            self.process = subprocess.Popen(
                ["/usr/sbin/nginx", "-p", prefix, "-c", os.path.join(prefix, "nginx.conf"),
                 "-e", os.path.join(prefix, "logs", "error.log")],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            until = time.time() + 10
            while time.time() < until and self.process.poll() is None:
                try:
                    socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
                    return
                except OSError:
                    time.sleep(0.05)
            self.stop()
        print(open(os.path.join(prefix, "logs", "error.log")).read())
        raise SystemExit("proxy: nginx did not start")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGQUIT)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Client:
    def __init__(self, port, ca):
        self.port = port
        self.context = ssl.create_default_context(cafile=ca)

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPSConnection("127.0.0.1", self.port, context=self.context,
                                                 timeout=10)
        connection.request(method, path, body=body, headers=headers or {})
        answer = connection.getresponse()
        data = answer.read()
        connection.close()
        return answer.status, data

    def raw(self, request):
        """Sends bytes as they are over TLS and returns the status nginx or a server gave."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as plain:
            with self.context.wrap_socket(plain, server_hostname="127.0.0.1") as sock:
                sock.sendall(request)
                answer = b""
                try:
                    while b"\r\n" not in answer:
                        piece = sock.recv(4096)
                        if not piece:
                            break
                        answer += piece
                except (OSError, ssl.SSLError):
                    pass
        try:
            return int(answer.split(b" ", 2)[1])
        except (IndexError, ValueError):
            return 0


def sign(secret, time_ms, method, path, body):
    message = f"{time_ms}\n{method}\n{path}\n{body}".encode()
    return hmac.new(secret.encode(), message, hashlib.sha256).hexdigest()


def chunked_over_limit():
    chunk = b"1000\r\n" + b"a" * 0x1000 + b"\r\n"
    return (b"POST /v1/players HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
            + chunk * 64 + b"0\r\n\r\n")


BAD_REQUESTS = [
    ("two lengths", b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 14\r\n"
     b"Content-Length: 2\r\n\r\n{\"name\":\"Ann\"}", {400}),
    ("length and chunked", b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
     b"Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {400}),
    ("a folded framing header", b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 14\r\n"
     b"Transfer-Encoding:\r\n chunked\r\n\r\n{\"name\":\"Ann\"}", {400}),
    ("a folded header", b"GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Thing: a\r\n b\r\n\r\n",
     {400}),
    ("a length over the limit", b"POST /v1/players HTTP/1.1\r\nHost: x\r\n"
     b"Content-Length: 100000\r\n\r\n", {413}),
    ("a chunked body over the limit", chunked_over_limit(), {413}),
    ("a compressed body", b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\n"
     b"Content-Length: 2\r\n\r\n{}", {415}),
    ("an invisible name", b"POST /v1/players HTTP/1.1\r\nHost: x\r\nContent-Length: 25\r\n"
     b"\r\n{\"name\":\"\\u3164\\u200e\"}  ", {422}),
    ("an unsigned post", b"POST /v1/boards/board-lab-hard-wins/scores HTTP/1.1\r\nHost: x\r\n"
     b"Content-Length: 2\r\n\r\n{}", {401}),
    # A run's replay reaches the server, which wants it signed; past the game's largest
    # replay nginx stops it.
    ("an unsigned run with a replay", b"POST /v1/boards/board-survival-seconds/runs HTTP/1.1\r\n"
     b"Host: x\r\nContent-Length: 40000\r\n\r\n" + b" " * 40000, {401}),
    ("a run over the replay bound", b"POST /v1/boards/board-survival-seconds/runs HTTP/1.1\r\n"
     b"Host: x\r\nContent-Length: 5000000\r\n\r\n", {413}),
    ("an unknown board", b"GET /v1/boards/nope HTTP/1.1\r\nHost: x\r\n\r\n", {404}),
    ("a read too costly", b"GET /v1/boards/board-lab-hard-wins?top=50&around=50&player=ab "
     b"HTTP/1.1\r\nHost: x\r\n\r\n", {400}),
    ("outside the boards' paths", b"GET /admin HTTP/1.1\r\nHost: x\r\n\r\n", {404}),
]


def main():
    separator = sys.argv.index("--") if "--" in sys.argv else len(sys.argv)
    program, site, config = sys.argv[1:4]
    options = sys.argv[4:separator]
    command = sys.argv[separator + 1:]
    bench = "--bench" in options
    count = int(options[options.index("--servers") + 1]) if "--servers" in options else 2
    database = os.environ.get("HOVERBOARD_TEST_POSTGRES")
    if not database:
        raise SystemExit("proxy: run me under tests/boards/with-postgres")

    folder = tempfile.mkdtemp(prefix="boards-proxy.")
    os.chmod(folder, 0o755)  # nginx's workers read the certificate and write temp files
    servers, nginx, faults = [], None, []
    try:
        ca = make_certificates(folder)
        config = config_for_bench(config, folder) if bench else config_for_test(config, folder)
        servers = [BoardServer(program, database, config, folder, i) for i in range(count)]
        nginx = Nginx(site, folder, servers, bench)
        client = Client(nginx.port, ca)
        print(f"proxy: nginx with TLS on 127.0.0.1:{nginx.port} in front of servers on "
              f"{[server.port for server in servers]}")
        environment = dict(os.environ,
                           HOVERBOARD_TEST_BOARDS_SERVER=f"https://127.0.0.1:{nginx.port}",
                           HOVERBOARD_TEST_BOARDS_CA=ca)
        if bench:
            return subprocess.run(command, env=environment).returncode

        try:
            plain = http.client.HTTPConnection("127.0.0.1", nginx.port, timeout=5)
            plain.request("GET", "/v1/health")
            if plain.getresponse().status == 200:
                faults.append("plain HTTP was answered on the TLS port")
        except (OSError, http.client.HTTPException):
            pass

        for what, request, expected in BAD_REQUESTS:
            status = client.raw(request)
            print(f"  {what:<32} {status}")
            if status not in expected:
                faults.append(f"{what}: {status}, expected {sorted(expected)}")

        status, body = client.request("POST", "/v1/players", json.dumps({"name": "Ann"}),
                                      {"Content-Type": "application/json"})
        if status != 201:
            raise SystemExit(f"proxy: registration through nginx answered {status}: {body}")
        ann = json.loads(body)

        def post(score, key, time_ms):
            path = f"/v1/boards/{BOARD}/scores"
            text = json.dumps({"score": score, "key": key})
            return client.request("POST", path, text, {
                "Content-Type": "application/json", "X-Board-Player": ann["player"],
                "X-Board-Time": str(time_ms),
                "X-Board-Signature": sign(ann["secret"], time_ms, "POST", path, text)})

        now = int(time.time() * 1000)
        status, body = post(7, "proxy-key-1", now)
        if status != 201:
            faults.append(f"a signed post through nginx: {status} {body}")
        status, body = post(7, "proxy-key-1", now)
        if status != 409 or json.loads(body).get("code") != "replayed":
            faults.append(f"the same signed post again: {status} {body}")
        status, body = post(9, "proxy-key-2", now + 1)
        if status != 201:
            faults.append(f"a second post: {status} {body}")

        # Whichever server took them, both serve the same board.
        for server in servers:
            direct = http.client.HTTPConnection("127.0.0.1", server.port, timeout=5)
            direct.request("GET", f"/v1/boards/{BOARD}?top=3")
            top = json.loads(direct.getresponse().read())["top"]
            if [(entry["name"], entry["score"]) for entry in top] != [("Ann", 9)]:
                faults.append(f"server on {server.port} shows {top}")
        status, _ = client.request("GET", "/v1/ready")
        if status != 200:
            faults.append(f"readiness through nginx: {status}")
        served = [open(server.log.name).read().count("GET /v1/") for server in servers]
        if min(served) == 0:
            faults.append(f"nginx did not share the reads between the servers: {served}")

        if command:
            if subprocess.run(command, env=environment).returncode != 0:
                faults.append("the game's board test through nginx failed")
    finally:
        if nginx is not None:
            nginx.stop()
        for server in servers:
            server.stop()
        if faults:
            for name in os.listdir(folder):
                if name.endswith(".log"):
                    print(f"--- {name}\n" + open(os.path.join(folder, name)).read()[-2000:])
        shutil.rmtree(folder, ignore_errors=True)
    for fault in faults:
        print("proxy: FAULT " + fault)
    if faults:
        return 1
    print("proxy: the table held through nginx with TLS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
