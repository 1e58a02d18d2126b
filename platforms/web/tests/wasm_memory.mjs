// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a WebAssembly module declares, read from its bytes: the
// initial and the maximum size in bytes (the maximum null when there is
// none), whether the module defines its memory or imports it.
const kPage = 65536;

function reader(bytes) {
  let at = 0;
  const r = {
    get at() { return at; },
    set at(to) { at = to; },
    byte: () => bytes[at++],
    uleb() {
      let value = 0, shift = 0, b;
      do {
        b = bytes[at++];
        value += (b & 0x7f) * 2 ** shift;
        shift += 7;
      } while (b & 0x80);
      return value;
    },
    name() {
      const length = r.uleb();
      at += length;
    },
    limits() {
      const flags = r.byte();
      const initial = r.uleb();
      const maximum = flags & 1 ? r.uleb() : null;
      return { initial: initial * kPage, maximum: maximum === null ? null : maximum * kPage };
    },
  };
  return r;
}

export function declaredMemory(bytes) {
  const r = reader(bytes);
  r.at = 8;
  while (r.at < bytes.length) {
    const id = r.byte();
    const size = r.uleb();
    const end = r.at + size;
    if (id === 5) {
      r.uleb(); // one memory
      return r.limits();
    }
    if (id === 2) {
      for (let count = r.uleb(); count > 0; --count) {
        r.name();
        r.name();
        const kind = r.byte();
        if (kind === 2) return r.limits();
        if (kind === 0) r.uleb();
        else if (kind === 1) { r.byte(); r.limits(); }
        else if (kind === 3) { r.byte(); r.byte(); }
        else if (kind === 4) { r.byte(); r.uleb(); }
      }
    }
    r.at = end;
  }
  return null;
}
