# SPDX-License-Identifier: MIT
"""A web server for a folder of static files that sends every file compressed
with gzip, as most hosts do, saying only its compressed length.
usage: gzipserver.py FOLDER (prints the port it listens on, of 127.0.0.1)"""

import functools
import gzip
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        with open(path, 'rb') as f:
            body = gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        return None


def main():
    handler = functools.partial(Handler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler) as server:
        print('port', server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
