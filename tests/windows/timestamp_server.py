#!/usr/bin/env python3
"""An RFC 3161 timestamp server on the loopback for signing tests: each
POSTed TimeStampReq is answered by `openssl ts -reply` with the test's own
timestamping certificate. Prints its URL once it listens, serves until it is
ended. Usage: timestamp_server.py FOLDER (holds tsa.cnf, tsa-key.pem,
tsa-cert.pem, written by the caller)."""
import http.server
import os
import subprocess
import sys
import tempfile

folder = sys.argv[1]


class Stamp(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        request = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory(dir=folder) as work:
            query = os.path.join(work, "query.tsq")
            reply = os.path.join(work, "reply.tsr")
            with open(query, "wb") as out:
                out.write(request)
            made = subprocess.run(
                ["openssl", "ts", "-reply", "-config", os.path.join(folder, "tsa.cnf"),
                 "-queryfile", query, "-inkey", os.path.join(folder, "tsa-key.pem"),
                 "-signer", os.path.join(folder, "tsa-cert.pem"), "-out", reply],
                capture_output=True)
            if made.returncode != 0:
                sys.stderr.write(made.stderr.decode(errors="replace"))
                self.send_error(500)
                return
            with open(reply, "rb") as answer:
                body = answer.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Stamp)
print(f"http://127.0.0.1:{server.server_port}/", flush=True)
server.serve_forever()
