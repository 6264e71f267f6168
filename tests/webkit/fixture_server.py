#!/usr/bin/env python3
"""Ad pages for the web view tests, served on 127.0.0.1 only.

One port speaks both https (with the test's own certificate) and plain http, as the game asks
for both forms of the same host. Test pages answer under any folder (the game asks for /ad/android/lumipo/NAME), the game's
own ad pages under /ad/ only. Prints "port N" first, then "GET <path>" for every request, so
a test can see which pages the views really fetched. Stops when its standard input closes (the
test ended, however it ended) or after --lifetime seconds.
"""
import argparse
import http.server
import os
import socket
import ssl
import sys
import threading

# Page colours a test looks for on screen; none of them appears in the game's art.
GAME_PAGES = {
    "ad.html": ("#1e50c8", "#ff00ff"),
    "ad2.html": ("#1e50c8", "#ff00ff"),
    "ad7.html": ("#1ea03c", "#ffff00"),
    "ad8.html": ("#c81e64", "#00ffff"),
    "cm1.html": ("#c8781e", "#00ffff"),
}

PAGE = """<!doctype html><html><head><meta charset="utf-8"><style>
html,body{{margin:0;height:100%;overflow:hidden;background:{fill}}}
{style}</style></head><body>{body}</body></html>"""

# A game ad: the whole view is one link, its outermost pixel ring in the edge colour.
GAME_AD = """<a id="ad" href="/out/{name}?from=ad" style="display:block;position:fixed;left:0;top:0;
right:0;bottom:0;background:{fill};box-shadow:inset 0 0 0 1px {edge}"></a>"""

CELL = "position:absolute;display:block;width:100px;height:100px;margin:0;padding:0;border:0;"

TEST_PAGES = {
    # Everything a user can follow, each in its own 100 x 100 cell (CSS pixels):
    # row 0: link, target=_blank link, window.open, five window.open at once; row 1: form, a
    # link inside an iframe.
    "links.html": ("#283c50", "", f"""
<a href="/out/main" style="{CELL}left:0;top:0;background:#a03030"></a>
<a href="/out/blank" target="_blank" style="{CELL}left:100px;top:0;background:#30a030"></a>
<div onclick="window.open('/out/open')" style="{CELL}left:200px;top:0;background:#3030a0"></div>
<div onclick="for (let i = 1; i <= 5; i++) window.open('/out/many' + i)"
 style="{CELL}left:300px;top:0;background:#a030a0"></div>
<form action="/out/form" method="get" style="{CELL}left:0;top:100px">
<input type="hidden" name="k" value="v">
<button type="submit" style="{CELL}left:0;top:0;background:#a0a030"></button></form>
<iframe src="/t/inner.html" style="{CELL}left:100px;top:100px;width:200px"></iframe>"""),
    "inner.html": ("#30a0a0", "", """
<a href="/out/inner" style="display:block;position:fixed;left:0;top:0;right:0;bottom:0"></a>"""),
    # An ad that keeps rotating its own iframe after load, as real ad pages do.
    "rotate.html": ("#505050", "", """
<iframe id="f" src="/t/frame.html?n=0" style="width:200px;height:100px;border:0"></iframe>
<script>let n = 0; setInterval(() => { document.getElementById('f').src = '/t/frame.html?n=' + (++n); }, 200);
</script>"""),
    # Tells the server it really showed (a refused frame fetches its page but never runs it).
    "frame.html": ("#707070", "", "<script>new Image().src = '/t/shown' + location.search;</script>"),
    # Saves a file by itself, with no click: a scripted <a download> of a data: URL.
    "download.html": ("#405060", "", """
<script>window.addEventListener('load', () => { const a = document.createElement('a');
a.href = 'data:text/plain,unasked'; a.download = 'unasked.txt'; document.body.appendChild(a); a.click();
new Image().src = '/t/downloaded'; });</script>"""),
    # Sends itself elsewhere once it has loaded: a page must not open the browser by itself.
    "redirect-late.html": ("#604020", "", """
<script>window.addEventListener('load', () => setTimeout(() => { location.href = '/t/late-target.html'; }, 300));
</script>"""),
    "late-target.html": ("#ffffff", "", ""),
    # Names in its title what the engine lends a page: its script runs, the rest should be off.
    "features.html": ("#506070", "", """
<script>const c = document.createElement('canvas'), v = document.createElement('video');
document.title = ['script', 'canvas:' + !!c.getContext('2d'),
  'webgl:' + !!(c.getContext('webgl') || c.getContext('webgl2')),
  'audio:' + (typeof AudioContext !== 'undefined'), 'calls:' + (typeof RTCPeerConnection !== 'undefined'),
  'video:' + (typeof v.canPlayType === 'function' && v.canPlayType('video/webm') !== ''),
  'indexeddb:' + !!window.indexedDB].join(' ');
</script>"""),
    # Where the server sends moved.html: a redirect inside the game's own load.
    "early-target.html": ("#204060", "", ""),
}


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        print("GET " + self.path, flush=True)
        path = self.path.split("?", 1)[0]
        name = path.rsplit("/", 1)[-1]
        if path.startswith("/ad/") and name in GAME_PAGES:
            fill, edge = GAME_PAGES[name]
            self.send_page(200, PAGE.format(fill=fill, style="", body=GAME_AD.format(name=name, fill=fill, edge=edge)))
        elif name in TEST_PAGES:
            fill, style, body = TEST_PAGES[name]
            self.send_page(200, PAGE.format(fill=fill, style=style, body=body))
        elif name == "moved.html":
            self.send_response(302)
            self.send_header("Location", "/t/early-target.html")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_page(404, PAGE.format(fill="#000000", style="", body="not here"))

    def send_page(self, status, text):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, tls):
        super().__init__(("127.0.0.1", 0), Handler)
        self.tls = tls

    def finish_request(self, request, client_address):
        # A TLS client speaks first with a handshake record (0x16); anything else is plain http.
        try:
            request.settimeout(10)
            first = request.recv(1, socket.MSG_PEEK)
            if first == b"\x16":
                request = self.tls.wrap_socket(request, server_side=True)
            super().finish_request(request, client_address)
        except (OSError, ssl.SSLError):
            pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cert", required=True)
    ap.add_argument("--key", required=True)
    ap.add_argument("--lifetime", type=float, default=900)
    a = ap.parse_args()
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(a.cert, a.key)
    server = Server(tls)
    print("port %d" % server.server_address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Timer(a.lifetime, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
