// The core's API: started once from its compiled module, then asked one request at a time
// (see web/page_requests.h); every fact and word about a value comes from here.
import { settings } from './settings.mjs';
/* global MantikaModule, createMantikaCore */

const encoder = new TextEncoder();
const decoder = new TextDecoder();
let core = null;

export const coreStarted = () => core !== null;

// The core started from its compiled module, once both of its scripts have run.
export async function startCore() {
  const loaded = (name, file) => typeof window[name] !== 'undefined' ||
      new Promise((resolve) => document.querySelector(`script[src="${file}"]`)
                                   .addEventListener('load', resolve, {once: true}));
  await Promise.all(
      [loaded('MantikaModule', 'mantika_wasm.js'), loaded('createMantikaCore', 'mantika_core.js')]);
  const module = await MantikaModule;
  core = await createMantikaCore({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      return {};
    },
  });
}

// One request to the core; the answer as text.
export function ask(command, type, options, input, mark = settings.mark) {
  const request = encoder.encode(`${command}\n${type}\n${mark}\n${options}\n${input}`);
  const at = core._malloc(Math.max(1, request.length));
  core.HEAPU8.set(request, at);
  const answer = core._mantika_answer(at, request.length) >>> 0;
  core._free(at);
  const size = core._mantika_answer_size() >>> 0;
  return decoder.decode(core.HEAPU8.subarray(answer, answer + size));
}

// The JSON objects of an answer of one or more lines.
export const answerObjects = (text) =>
    text.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));

// The other common mark ("." or ","), where a text that the chosen mark refuses reads with
// it in the kind; else null.
export function otherMarkReads(kind, text) {
  const other = settings.mark === ',' ? '.' : ',';
  const reads = text.includes(other) &&
      answerObjects(ask('to-hex', kind, '', text, other))[0].error === null;
  return reads ? other : null;
}
