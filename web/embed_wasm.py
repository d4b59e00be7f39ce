"""Writes the core's WebAssembly into a plain script as base64 that starts compiling it as
soon as it runs, beside the page's own scripts; the page hands the compiled module to the
core's start. A page opened from file:// may fetch nothing, and a data: URL costs more to
fetch than to decode.   embed_wasm.py MODULE.wasm OUTPUT.js"""
import base64
import sys

with open(sys.argv[1], 'rb') as module:
    encoded = base64.b64encode(module.read()).decode('ascii')
with open(sys.argv[2], 'w', encoding='ascii') as out:
    out.write(f"""// The exact core as WebAssembly, generated at build time: compiled off the main thread
// while the page's own scripts run.
'use strict';
var MantikaModule = (() => {{
  const text = '{encoded}';
  let bytes;
  if (typeof Uint8Array.fromBase64 === 'function') {{
    bytes = Uint8Array.fromBase64(text);
  }} else {{
    const binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  }}
  return WebAssembly.compile(bytes);
}})();
""")
