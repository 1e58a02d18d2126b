// SPDX-License-Identifier: GPL-3.0-or-later
// A folder served by Debian's nginx on 127.0.0.1, as a school's server would
// serve Zefira: the precompressed .br and .gz files served as they are,
// anything else compressed on the fly, and application/wasm from nginx's
// own types. The configuration is the README's. Every request is logged.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { findFreePort } from 'selenium-webdriver/net/portprober.js';
import { findOnPath } from './browsers.mjs';

const kModules = '/usr/lib/nginx/modules';

// Why nginx cannot serve here, or null.
export function nginxMissing() {
  if (!findOnPath('nginx') && !existsSync('/usr/sbin/nginx')) return 'nginx (Debian\'s nginx-light) is not installed';
  for (const module of ['ngx_http_brotli_static_module.so', 'ngx_http_brotli_filter_module.so'])
    if (!existsSync(join(kModules, module))) return `${module} (libnginx-mod-http-brotli-*) is not installed`;
  return null;
}

// The folder's own lines of the README, for nginx.
export const kSchoolLines = `
    gzip on;
    gzip_types text/css application/javascript application/wasm text/plain;
    gzip_static on;
    brotli on;
    brotli_types text/css application/javascript application/wasm text/plain;
    brotli_static on;
    gzip_vary on;
    add_header Cache-Control no-cache;`;

export async function serveWithNginx(folder) {
  const prefix = mkdtempSync(join(tmpdir(), 'zefira-nginx-'));
  const port = await findFreePort('127.0.0.1');
  const log = join(prefix, 'access.log');
  writeFileSync(join(prefix, 'nginx.conf'), `
load_module ${kModules}/ngx_http_brotli_filter_module.so;
load_module ${kModules}/ngx_http_brotli_static_module.so;
daemon off;
master_process off;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
events {}
http {
    include /etc/nginx/mime.types;
    types { application/javascript js mjs; }
    access_log ${log} combined;
    client_body_temp_path ${prefix}/body;
    proxy_temp_path ${prefix}/proxy;
    fastcgi_temp_path ${prefix}/fastcgi;
    uwsgi_temp_path ${prefix}/uwsgi;
    scgi_temp_path ${prefix}/scgi;
    server {
        listen 127.0.0.1:${port};
        root ${resolve(folder)};
        ${kSchoolLines}
    }
}
`);
  const nginx = spawn(findOnPath('nginx') ?? '/usr/sbin/nginx', ['-p', prefix, '-c', join(prefix, 'nginx.conf')],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  nginx.stderr.on('data', (text) => { errors += text; });
  const origin = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    try {
      await fetch(origin + '/listo', { method: 'HEAD' });
      break;
    } catch (error) {
      if (tries > 100 || nginx.exitCode !== null) throw new Error(`nginx did not start: ${errors}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  return {
    origin,
    // What nginx sent for each request: "GET /zefira.wasm 200 3461635".
    requests: () => (existsSync(log) ? readFileSync(log, 'utf8') : '').split('\n').filter(Boolean)
      .map((line) => line.match(/"(\S+) (\S+) [^"]*" (\d+) (\d+)/)?.slice(1).join(' '))
      .filter((request) => request !== undefined && !request.startsWith('HEAD /listo ')),
    async close() {
      nginx.kill();
      await new Promise((done) => (nginx.exitCode !== null ? done() : nginx.once('exit', done)));
      rmSync(prefix, { recursive: true, force: true });
    },
  };
}
