#!/usr/bin/env python3
"""A local icon-advert server for QA.

    tools/advert_server/serve.py [--port 8765]
    build/app/korokuji --advert-list http://127.0.0.1:8765/list.txt --scene Demo

Serves the files of site/ on 127.0.0.1. In list.txt, "{base}" stands for this server's own
address, so the list's icon addresses point back here. The game's "?p=" time stamp is ignored.
"""
import argparse
import http.server
import pathlib

SITE = pathlib.Path(__file__).resolve().parent / "site"


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path = self.path.split("?", 1)[0].lstrip("/")
        file = (SITE / path).resolve()
        if SITE not in file.parents or not file.is_file():
            self.send_error(404)
            return
        body = file.read_bytes()
        if file.suffix == ".txt":
            base = f"http://{self.server.server_address[0]}:{self.server.server_address[1]}"
            body = body.replace(b"{base}", base.encode())
        self.send_response(200)
        self.send_header("Content-Type",
                         "image/png" if file.suffix == ".png" else "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"serving {SITE} at http://127.0.0.1:{args.port}/list.txt", flush=True)
    server.serve_forever()
