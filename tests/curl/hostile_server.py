#!/usr/bin/env python3
"""The web server of the web-request tests, on 127.0.0.1 at a free port: well-behaved pages and
hostile ones. Prints "port N" once it listens; serves until killed."""
import http.server
import pathlib
import struct
import sys
import time
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "advert_server"))
from png import chunk, png, whale_icon  # noqa: E402

ICON_A = whale_icon(32, (70, 140, 230), (220, 240, 255))
ICON_B = whale_icon(32, (225, 80, 90), (255, 232, 230))
# A picture whose header claims 100,000 x 100,000 pixels (checksum correct), then junk.
HUGE_PNG = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100000, 100000, 8, 6, 0,
                                                              0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\x00" * 4096)) + chunk(b"IEND", b""))
TRUNCATED_PNG = png(16, 16, lambda x, y: (x * 16, y * 16, 0, 255))[:60]


def advert_list(base, lines):
    return ("text,iconURL,iOSURL,androidURL\n" + "".join(line.format(base=base) + "\n"
                                                          for line in lines)).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, body, status=200, kind="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, where):
        self.send_response(302)
        self.send_header("Location", where)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        base = f"http://127.0.0.1:{self.server.server_address[1]}"
        path = self.path.split("?", 1)[0]
        two = ["A#first,{base}/a.png,https://ios.example/a,https://android.example/a",
               "B,{base}/b.png,https://ios.example/b,https://android.example/b"]
        if path == "/hello.txt":
            self.send(b"hello, whale\n")
        elif path == "/a.png":
            self.send(ICON_A, kind="image/png")
        elif path == "/b.png":
            self.send(ICON_B, kind="image/png")
        elif path == "/list.txt":
            self.send(advert_list(base, two))
        elif path == "/list-bad-icon.txt":
            self.send(advert_list(base, [
                "A,{base}/a.png,https://ios.example/a,https://android.example/a",
                "B,{base}/not-image,https://ios.example/b,https://android.example/b"]))
        elif path == "/list-huge-icon.txt":
            self.send(advert_list(base, [
                "A,{base}/huge.png,https://ios.example/a,https://android.example/a",
                "B,{base}/empty,https://ios.example/b,https://android.example/b"]))
        elif path == "/list-unsafe-links.txt":
            self.send(advert_list(base, [
                "A,{base}/a.png,file:///etc/passwd,file:///etc/passwd",
                "B,{base}/b.png,javascript:alert(1),javascript:alert(1)"]))
        elif path == "/list-invalid-utf8.txt":
            body = advert_list(base, two).replace(b"A#first", b"A\xff\xc3#fi\xe0\x80rst")
            self.send(body)
        elif path == "/list-100k.txt":
            # 100,000 adverts within the cap: all but two lack a store link for every platform.
            filler = "x,y,z,\n" * 99998
            body = ("head\n" + filler + "".join(line.format(base=base) + "\n" for line in two))
            self.send(body.encode())
        elif path == "/big.txt":
            self.send(b"x" * (3 << 20))
        elif path == "/big-chunked.txt":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            piece = b"y" * 65536
            try:
                for _ in range(64):  # 4 MiB, no length announced
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.write(b"0\r\n\r\n")
            except OSError:
                pass
        elif path == "/silent":
            time.sleep(60)  # accepted, never answered
        elif path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b"z")
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
        elif path == "/to-file":
            self.redirect("file:///etc/passwd")
        elif path == "/to-other-scheme":
            self.redirect("ftp://127.0.0.1/etc/passwd")
        elif path == "/to-hello":
            self.redirect(base + "/hello.txt")
        elif path.startswith("/loop"):
            self.redirect(base + "/loop" + str(len(path)))
        elif path == "/not-image":
            self.send(b"<html>not a picture</html>", kind="image/png")
        elif path == "/huge.png":
            self.send(HUGE_PNG, kind="image/png")
        elif path == "/truncated.png":
            self.send(TRUNCATED_PNG, kind="image/png")
        elif path == "/empty":
            self.send(b"", kind="image/png")
        else:
            self.send(b"not here", status=404)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are what the tests are about


if __name__ == "__main__":
    server = Server(("127.0.0.1", 0), Handler)
    print("port", server.server_address[1], flush=True)
    server.serve_forever()
